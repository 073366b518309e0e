// A number as its decimal digits, rounded in decimal the way people round written numbers.
#pragma once

#include <QByteArray>

// value = 0.Digits × 10^Exponent; Digits holds '0'..'9' without leading or trailing zeros, empty for zero.
// Rounding works on these digits, so 1.005 rounds to 1.01 as written, not to the binary neighbour's 1.00.
struct TDecimalDigits {
    bool Negative = false;
    QByteArray Digits;
    int Exponent = 0;

    bool IsZero() const { return Digits.isEmpty(); }
    // Digit at 10^power (0 for units, -1 for tenths); '0' outside the significant digits.
    char DigitAt(int power) const;
    // The digits of the whole part, "0" for none.
    QByteArray WholeDigits() const;
    // The first `places` digits after the decimal point, zeros where the number has none.
    QByteArray FractionDigits(int places) const;
};

// The 15 significant digits that a number carries as text; value must be finite.
TDecimalDigits DecimalDigits(double value);

// Halves away from zero.
void RoundToDecimals(TDecimalDigits& number, int places);
void RoundToSignificant(TDecimalDigits& number, int count);
