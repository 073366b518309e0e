// Natural order of names, as people number files: "IMG_2" before "IMG_10".
#pragma once

#include <QStringView>

namespace Base {
// Negative, zero or positive as a comes before, with or after b. Runs of digits compare by their value and
// other text without regard to letter case; of two runs of the same value, the one with fewer leading zeros
// comes first, decided only when the rest is equal ("a1b" < "a01b" < "a1c"). Zero means the two names are
// the same in this order: a caller that needs one order for all ties them further (by the whole path).
int NaturalCompare(QStringView a, QStringView b);
} // namespace Base
