// Decimal digits of a number and their rounding.
#include "calc/decimalDigits.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
// Keeps the no-trailing-zeros rule, and gives zero the single form of empty digits with exponent
// 0.
void StripTrailingZeros(TDecimalDigits& number) {
    qsizetype end = number.Digits.size();
    while (end > 0 && number.Digits.at(end - 1) == '0')
        --end;
    number.Digits.truncate(end);
    if (number.Digits.isEmpty())
        number.Exponent = 0;
}

// Keeps the first `kept` digits, rounding half away from zero on the digit that follows.
void RoundAt(TDecimalDigits& number, qint64 kept) {
    if (kept >= number.Digits.size())
        return;
    // A negative count keeps no digit, so the result is zero. For example, 0.06 has Digits "6" and
    // Exponent -1, so 0 places gives -1 and the result is 0.
    if (kept < 0) {
        number.Digits.clear();
        number.Exponent = 0;
        return;
    }
    const bool up = number.Digits.at(kept) >= '5';
    number.Digits.truncate(kept);
    if (up) {
        qsizetype i = number.Digits.size() - 1;
        // The carry runs through trailing 9s. For example, "9996" kept to 3 becomes "000", then
        // "1000" with the exponent one higher; once stripped, that is "1", so 0.9996 rounds to 1.
        while (i >= 0 && number.Digits.at(i) == '9') {
            number.Digits[i] = '0';
            --i;
        }
        if (i >= 0) {
            number.Digits[i] = char(number.Digits.at(i) + 1);
        } else {
            number.Digits.prepend('1');
            ++number.Exponent;
        }
    }
    StripTrailingZeros(number);
}
} // namespace

char TDecimalDigits::DigitAt(int power) const {
    // For 12.5 (Digits "125", Exponent 2), power 0 gives index 1, which is '2'.
    const qint64 index = qint64(Exponent) - 1 - power;
    return index >= 0 && index < Digits.size() ? Digits.at(index) : '0';
}

QByteArray TDecimalDigits::WholeDigits() const {
    if (Exponent <= 0 || Digits.isEmpty())
        return QByteArrayLiteral("0");
    QByteArray whole = Digits.left(Exponent);
    // Pads the missing whole digits. For example, Digits "12" with Exponent 4 gives "1200".
    whole.append(QByteArray(Exponent - whole.size(), '0'));
    return whole;
}

QByteArray TDecimalDigits::FractionDigits(int places) const {
    QByteArray fraction(places, '0');
    for (int i = 0; i < places; ++i)
        fraction[i] = DigitAt(-1 - i);
    return fraction;
}

TDecimalDigits DecimalDigits(double value) {
    TDecimalDigits number;
    number.Negative = std::signbit(value);
    // Zero and non-finite values give empty digits with no sign, so -0 reads as 0.
    if (value == 0 || !std::isfinite(value)) {
        number.Negative = false;
        return number;
    }
    // "%.14e" gives d.dddddddddddddde±x, correctly rounded by the C library.
    char text[40];
    std::snprintf(text, sizeof text, "%.14e", std::fabs(value));
    QByteArray digits;
    const char* p = text;
    for (; *p != 'e' && *p != '\0'; ++p) {
        if (*p >= '0' && *p <= '9')
            digits.append(*p);
    }
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    number.Digits = digits;
    // Moves from d.ddd×10^x to 0.ddd×10^(x+1). For example, 12.5 gives "1.25000000000000e+01",
    // which is digits "125…" and Exponent 2.
    number.Exponent = exponent + 1;
    StripTrailingZeros(number);
    return number;
}

void RoundToDecimals(TDecimalDigits& number, int places) {
    if (!number.IsZero())
        RoundAt(number, qint64(number.Exponent) + places);
    if (number.IsZero())
        number.Negative = false;
}

void RoundToSignificant(TDecimalDigits& number, int count) {
    if (!number.IsZero())
        RoundAt(number, count);
    if (number.IsZero())
        number.Negative = false;
}
