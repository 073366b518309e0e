// Numbers and strings as the calculator writes them: number text with '.', quoted string literals.
#pragma once

#include <QString>
#include <QStringView>

namespace Calc {
// Reads blanks, an optional sign, digits with '.' and an optional exponent. False for anything else and for
// a value beyond the range of a double; a value too small for one reads as zero.
bool TextToFloat(QStringView text, double& value);
// As TextToFloat, but a failure throws ETobrixError with the calculator's conversion message.
double TextToFloatOrThrow(const QString& text);
// An integer as function arguments are read: an optional sign, then decimal digits or '$' and hexadecimal
// digits, in the range of a 32-bit integer (hexadecimal is a bit pattern: $FFFFFFFF is -1). False for
// anything else.
bool TextToInteger(QStringView text, qint32& value);
// As TextToInteger, but a failure throws ETobrixError with the calculator's integer conversion message.
qint32 TextToIntegerOrThrow(const QString& text);
// At most 15 significant digits, trailing zeros dropped: plain from 0.0001 up to below 1E15, else 1.5E-7.
QString FloatToText(double value);
// Number text as the user reads it: its first '.' replaced by the decimal separator.
QString ReplaceFirstDot(QString text, QChar separator);

// A string value's content: the enclosing quotes removed when there are both, then doubled quotes halved.
QString Unquote(const QString& text);
// The literal form of a text: enclosed in single quotes, inner quotes doubled.
QString Quote(const QString& text);

// Raises an arithmetic fault with its message; Parse passes it on, a function turns it into its error text.
[[noreturn]] void Fault(const QString& message);
// The value, or the fault the floating-point unit would have reported for a NaN or an infinity.
double Checked(double value);
} // namespace Calc
