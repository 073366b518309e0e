// Number patterns of format_float.
#include "calc/formatFloat.h"

#include "calc/decimalDigits.h"

#include <array>
#include <cmath>

namespace {
// At most four '0's after E+ or E- are read as the exponent's least digits; further zeros stay
// plain text, so "0E+000000" writes two literal zeros after the exponent.
constexpr int MaxExponentZeros = 4;

bool IsQuote(QChar c) {
    return c == u'\'' || c == u'"';
}

// Index just past the quoted text that starts at `from` (an unclosed quote runs to the end).
qsizetype SkipQuoted(QStringView text, qsizetype from) {
    const qsizetype close = text.indexOf(text.at(from), from + 1);
    return close < 0 ? text.size() : close + 1;
}

bool IsExponentAt(QStringView text, qsizetype i) {
    return (text.at(i) == u'E' || text.at(i) == u'e') && i + 1 < text.size() &&
           (text.at(i + 1) == u'+' || text.at(i + 1) == u'-');
}

// Up to three sections separated by ';' outside quotes.
std::array<QStringView, 3> SplitSections(QStringView pattern, int& count) {
    std::array<QStringView, 3> sections;
    count = 0;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < pattern.size() && count < 2) {
        if (IsQuote(pattern.at(i))) {
            i = SkipQuoted(pattern, i);
        } else if (pattern.at(i) == u';') {
            sections[count++] = pattern.mid(start, i - start);
            start = ++i;
        } else {
            ++i;
        }
    }
    // The third section ends at a further ';'; anything after it is ignored.
    i = start;
    while (i < pattern.size() && pattern.at(i) != u';')
        i = IsQuote(pattern.at(i)) ? SkipQuoted(pattern, i) : i + 1;
    sections[count++] = pattern.mid(start, i - start);
    return sections;
}

// What a section asks for, from one pass over it.
struct TSectionShape {
    int IntPlaces = 0;
    int FracPlaces = 0;
    int IntZeroPlace = 0;  // place of the leftmost integer '0' (1 = units), 0 when none
    int FracZeroPlace = 0; // place of the rightmost fraction '0' (1 = tenths), 0 when none
    bool Thousands = false;
    bool Scientific = false;
};

// Only the first '.' starts the fraction, and a ',' anywhere before it turns grouping on. Example:
// "#,##0.0#" gives IntPlaces 4, IntZeroPlace 1, FracPlaces 2, FracZeroPlace 1 and Thousands.
TSectionShape ScanSection(QStringView section) {
    TSectionShape shape;
    bool seenPoint = false;
    int firstIntZeroIndex = -1;
    qsizetype i = 0;
    while (i < section.size()) {
        const QChar c = section.at(i);
        if (IsQuote(c)) {
            i = SkipQuoted(section, i);
            continue;
        }
        if (c == u'0' || c == u'#') {
            if (seenPoint) {
                ++shape.FracPlaces;
                if (c == u'0')
                    shape.FracZeroPlace = shape.FracPlaces;
            } else {
                if (c == u'0' && firstIntZeroIndex < 0)
                    firstIntZeroIndex = shape.IntPlaces;
                ++shape.IntPlaces;
            }
        } else if (c == u'.') {
            seenPoint = true;
        } else if (c == u',') {
            if (!seenPoint)
                shape.Thousands = true;
        } else if (IsExponentAt(section, i)) {
            // Placeholders after the exponent are plain text.
            shape.Scientific = true;
            break;
        }
        ++i;
    }
    if (firstIntZeroIndex >= 0)
        shape.IntZeroPlace = shape.IntPlaces - firstIntZeroIndex;
    // A mantissa is not grouped.
    if (shape.Scientific)
        shape.Thousands = false;
    return shape;
}

// Write appends to FOut and advances counters that nothing resets, so each instance serves one
// Write call; the shape and number it refers to must outlive it.
class TSectionWriter {
public:
    TSectionWriter(const TSectionShape& shape, const TDecimalDigits& number, int exponent, QChar decimalSep,
                   QChar thousandSep)
        : FShape(shape)
        , FNumber(number)
        , FExponent(exponent)
        , FDecimalSep(decimalSep)
        , FThousandSep(thousandSep) {
        // Digits read as 0.d1d2... times ten to the Exponent, so integer digits are max(Exponent,
        // 0): 123.45 has 3, 0.05 has none.
        FIntDigits = number.IsZero() ? 0 : std::max(number.Exponent, 0);
        int lastSig = 0;
        if (!number.IsZero())
            lastSig = int(number.Digits.size()) - number.Exponent;
        // Fraction digits shown reach at least the rightmost '0' placeholder and at most the
        // placeholders there are. With "0.0##", 1.25 shows two (1.25) and 2 shows one (2.0).
        FFracShown = std::min(std::max(lastSig, FShape.FracZeroPlace), FShape.FracPlaces);
    }

    QString Write(QStringView section) {
        qsizetype i = 0;
        while (i < section.size()) {
            const QChar c = section.at(i);
            if (IsQuote(c)) {
                const qsizetype close = section.indexOf(c, i + 1);
                const qsizetype stop = close < 0 ? section.size() : close;
                FOut += section.mid(i + 1, stop - i - 1);
                i = close < 0 ? section.size() : close + 1;
            } else if ((c == u'0' || c == u'#') && !FExponentDone) {
                if (FSeenPoint)
                    WriteFracPlace();
                else
                    WriteIntPlace();
                ++i;
            } else if (c == u'.' && !FExponentDone) {
                if (!FSeenPoint)
                    WritePoint();
                ++i;
            } else if (c == u',' && !FExponentDone) {
                ++i;
            } else if (FShape.Scientific && !FExponentDone && IsExponentAt(section, i)) {
                i = WriteExponent(section, i);
            } else {
                FOut += c;
                ++i;
            }
        }
        return FOut;
    }

private:
    void PutIntDigit(int place) {
        FOut += QChar(u'0' + (FNumber.DigitAt(place - 1) - '0'));
        PutGroupSeparator(place);
    }

    void PutGroupSeparator(int place) {
        // A separator follows the digit of places 4, 7, 10 and so on: 1234567 with "#,##0" gives
        // 1,234,567. A null separator turns grouping off.
        if (FShape.Thousands && place > 1 && (place - 1) % 3 == 0 && !FThousandSep.isNull())
            FOut += FThousandSep;
    }

    // Digits the placeholders leave no room for go in front of the first one.
    void WriteExtraIntDigits(int fromPlace) {
        // With "0", 1234 writes places 4, 3 and 2 here before place 1 fills the placeholder.
        for (int place = FIntDigits; place > fromPlace; --place)
            PutIntDigit(place);
    }

    void WriteIntPlace() {
        // The leftmost placeholder stands for place IntPlaces. A place holding a digit writes it;
        // an empty place writes '0' only at or right of the leftmost '0' placeholder: "#00" with 5
        // gives "05".
        const int place = FShape.IntPlaces - FIntIndex;
        if (FIntIndex == 0)
            WriteExtraIntDigits(place);
        ++FIntIndex;
        if (place <= FIntDigits) {
            PutIntDigit(place);
        } else if (place <= FShape.IntZeroPlace) {
            FOut += u'0';
            PutGroupSeparator(place);
        }
    }

    void WritePoint() {
        FSeenPoint = true;
        // Without integer placeholders the integer digits still come first: ".00" with 12.5 gives
        // "12.50".
        if (FShape.IntPlaces == 0)
            WriteExtraIntDigits(0);
        if (FFracShown > 0)
            FOut += FDecimalSep;
    }

    void WriteFracPlace() {
        ++FFracIndex;
        // Every '0' fraction placeholder lies within FFracShown, so only '#' places past it stay
        // empty.
        if (FFracIndex <= FFracShown)
            FOut += QChar(u'0' + (FNumber.DigitAt(-FFracIndex) - '0'));
    }

    qsizetype WriteExponent(QStringView section, qsizetype i) {
        FExponentDone = true;
        if (FShape.IntPlaces == 0 && !FSeenPoint)
            WriteExtraIntDigits(0);
        FOut += section.at(i);
        const bool plus = section.at(i + 1) == u'+';
        i += 2;
        int zeros = 0;
        while (i < section.size() && section.at(i) == u'0' && zeros < MaxExponentZeros) {
            ++zeros;
            ++i;
        }
        // A negative exponent always gets '-', a positive one '+' only with E+; the zeros are a
        // least digit count, so "E+00" with exponent 4 writes E+04 and "e-0" writes e4.
        if (FExponent < 0)
            FOut += u'-';
        else if (plus)
            FOut += u'+';
        const QString digits = QString::number(std::abs(FExponent));
        FOut += QString(std::max<qsizetype>(zeros - digits.size(), 0), u'0') + digits;
        return i;
    }

    const TSectionShape& FShape;
    const TDecimalDigits& FNumber;
    const int FExponent;
    const QChar FDecimalSep;
    const QChar FThousandSep;
    int FIntDigits = 0;
    int FFracShown = 0;
    int FIntIndex = 0;
    int FFracIndex = 0;
    bool FSeenPoint = false;
    bool FExponentDone = false;
    QString FOut;
};

// The number rounded as the section shows it; for scientific sections the mantissa and its exponent.
TDecimalDigits RoundForSection(const TSectionShape& shape, double value, int& exponent) {
    TDecimalDigits number = DecimalDigits(std::fabs(value));
    exponent = 0;
    if (!shape.Scientific) {
        RoundToDecimals(number, shape.FracPlaces);
        return number;
    }
    // Rounds to as many significant digits as there are placeholders, then moves the point so the
    // mantissa has IntPlaces integer digits. Example: "0.00E+00" with 12345 keeps 123, the
    // exponent is 5 - 1 = 4, and the text is 1.23E+04.
    RoundToSignificant(number, std::max(shape.IntPlaces + shape.FracPlaces, 1));
    if (!number.IsZero()) {
        exponent = number.Exponent - shape.IntPlaces;
        number.Exponent = shape.IntPlaces;
    }
    return number;
}
} // namespace

// Plain notation for decimal exponents -4 to 14, scientific otherwise: 0.0001 gives 0.0001,
// 0.00001 gives 1E-5, 123000 gives 123000.
QString FormatFloatGeneral(double value, QChar decimalSeparator) {
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    const TDecimalDigits number = DecimalDigits(value);
    if (number.IsZero())
        return QStringLiteral("0");
    QString text = number.Negative ? QStringLiteral("-") : QString();
    const QString digits = QString::fromLatin1(number.Digits);
    const int power = number.Exponent - 1;
    if (power >= -4 && power < 15) {
        if (number.Exponent <= 0) {
            text += u'0';
            text += decimalSeparator;
            text += QString(-number.Exponent, u'0') + digits;
        } else if (number.Exponent >= digits.size()) {
            text += digits + QString(number.Exponent - digits.size(), u'0');
        } else {
            text += digits.left(number.Exponent) + decimalSeparator + digits.mid(number.Exponent);
        }
        return text;
    }
    text += digits.at(0);
    if (digits.size() > 1)
        text += decimalSeparator + digits.mid(1);
    return text + u'E' + QString::number(power);
}

QString FormatFloat(const QString& pattern, double value, const TLocaleInfo& locale) {
    if (pattern.isEmpty() || !std::isfinite(value))
        return FormatFloatGeneral(value, locale.DecimalSeparator);
    int count = 0;
    const std::array<QStringView, 3> sections = SplitSections(pattern, count);
    const bool hasNegative = count >= 2 && !sections[1].isEmpty();
    const bool hasZero = count >= 3 && !sections[2].isEmpty();

    int index = 0;
    // -0.0 compares equal to zero, so it takes the zero section.
    if (value < 0 && hasNegative)
        index = 1;
    else if (value == 0 && hasZero)
        index = 2;
    // An empty chosen section, as in ";(0)" for a positive value, falls back to the general form.
    if (sections[index].isEmpty())
        return FormatFloatGeneral(value, locale.DecimalSeparator);

    TSectionShape shape = ScanSection(sections[index]);
    int exponent = 0;
    TDecimalDigits number = RoundForSection(shape, value, exponent);
    // A value that rounds to zero is zero: the zero section or else the first, and never "-0".
    bool negativeSign = value < 0 && index == 0;
    // Example: with "0.0;(0.0);zero", -0.04 rounds to zero and writes "zero"; with "0.0;(0.0)" it
    // writes "0.0". The new section is scanned again because its shape may differ.
    if (number.IsZero()) {
        negativeSign = false;
        const int zeroIndex = hasZero ? 2 : 0;
        if (index != zeroIndex) {
            index = zeroIndex;
            shape = ScanSection(sections[index]);
            number = RoundForSection(shape, 0.0, exponent);
        }
    }
    TSectionWriter writer(shape, number, exponent, locale.DecimalSeparator, locale.ThousandSeparator);
    const QString text = writer.Write(sections[index]);
    // The sign goes in front of any literal text: "$0" with -5 gives "-$5".
    return negativeSign ? u'-' + text : text;
}
