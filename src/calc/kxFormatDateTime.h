// Writes a date-time value with a pattern of the format_date_time language, in a locale's conventions.
#pragma once

#include "platform/dateTime.h"

#include <QString>

struct TLocaleInfo;

namespace Calc {
// True for values from 1 January 0001 to the last millisecond of 31 December 9999.
bool IsValidDateTimeValue(Platform::TDateTimeValue value);

// The value written with pattern (d dd ddd dddd ddddd dddddd, m mm mmm mmmm, yy yyyy, h hh, n nn, s ss,
// z zzz, t tt, c, am/pm a/p ampm, / and :, quoted text). An empty pattern means "c". Throws ETobrixError
// for a value outside the valid range.
QString FormatDateTime(const QString& pattern, Platform::TDateTimeValue value, const TLocaleInfo& locale);
} // namespace Calc
