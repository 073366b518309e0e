// Natural order of names: digit runs by value, other text without regard to letter case.
#include "base/naturalOrder.h"

namespace {
bool IsDigit(QChar c) {
    return c.digitValue() >= 0;
}

int Sign(qsizetype value) {
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}
} // namespace

namespace Base {
int NaturalCompare(QStringView a, QStringView b) {
    qsizetype i = 0;
    qsizetype j = 0;
    // The first difference in leading zeros, kept for when everything else is equal.
    int zerosTie = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            const qsizetype startA = i;
            const qsizetype startB = j;
            while (i < a.size() && a[i].digitValue() == 0)
                ++i;
            while (j < b.size() && b[j].digitValue() == 0)
                ++j;
            const qsizetype zerosA = i - startA;
            const qsizetype zerosB = j - startB;
            const qsizetype valueA = i;
            const qsizetype valueB = j;
            while (i < a.size() && IsDigit(a[i]))
                ++i;
            while (j < b.size() && IsDigit(b[j]))
                ++j;
            // Without leading zeros, a longer run is the larger number; runs of any length never overflow.
            if (const qsizetype lengths = (i - valueA) - (j - valueB))
                return Sign(lengths);
            for (qsizetype k = 0; k < i - valueA; ++k) {
                if (const int digits = a[valueA + k].digitValue() - b[valueB + k].digitValue())
                    return Sign(digits);
            }
            if (zerosTie == 0)
                zerosTie = Sign(zerosA - zerosB);
            continue;
        }
        const QChar x = a[i].toCaseFolded();
        const QChar y = b[j].toCaseFolded();
        if (x != y)
            return x.unicode() < y.unicode() ? -1 : 1;
        ++i;
        ++j;
    }
    if (const qsizetype rest = (a.size() - i) - (b.size() - j))
        return Sign(rest);
    return zerosTie;
}
} // namespace Base
