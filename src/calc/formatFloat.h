// format_float: a number written with a number pattern (0 # . , E+ E- e+ e- "text" 'text' and ; sections).
#pragma once

#include "platform/localeInfo.h"

#include <QString>

// `value` written with `pattern`, rounded halves away from zero to the digits the pattern shows. The decimal
// point and the thousand separator come from `locale` (an evaluation passes a locale whose decimal separator
// is '.'). An empty pattern gives the general number form: at most 15 significant digits, scientific below
// 0.0001 and from 10^15 on (1.5E-7, 1E20).
//
// Sections: the first is for positive values, the second for negative ones (written without a sign; without
// a second section the first is used and a '-' goes in front), the third for zero and for values that round
// to zero (the first when there is no third). An empty second or third section counts as absent.
QString FormatFloat(const QString& pattern, double value, const TLocaleInfo& locale);

// The general number form of `value` alone, with `decimalSeparator`.
QString FormatFloatGeneral(double value, QChar decimalSeparator);
