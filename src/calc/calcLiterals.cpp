// Number text with '.' whatever the process locale says, and the quoted form of strings.
#include "calc/calcLiterals.h"

#include "base/tobrixError.h"
#include "calc/calcStrings.h"

#include <QVarLengthArray>
#include <charconv>
#include <cmath>
#include <string>

namespace Calc {
// Copies the accepted characters into an ASCII buffer without the sign and hands them to
// std::from_chars, so the process locale never affects the result; the sign is applied to the
// parsed value at the end.
bool TextToFloat(QStringView text, double& value) {
    const qsizetype n = text.size();
    qsizetype i = 0;
    // Only the space character counts as a blank here, before and after the number; tabs make the
    // text fail.
    while (i < n && text[i] == u' ')
        ++i;
    // Short numbers, nearly all of them, need no allocation.
    QVarLengthArray<char, 64> ascii;
    bool negative = false;
    // The sign is stripped here because std::from_chars does not accept a leading '+'.
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Decimal exponent of the leading digit, to tell an overflow from an underflow when from_chars refuses.
    qint64 magnitude = 0;
    // magnitude ends as the number of digits before the leading significant one's position plus
    // one: "12.5" gives 2, "0.5" gives 0 and "0.001" gives -2 (two zeros after the point before
    // the '1').
    bool significant = false;
    bool point = false;
    int digits = 0;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            ++digits;
            if (c != u'0')
                significant = true;
            if (significant && !point)
                ++magnitude;
            if (!significant && point)
                --magnitude;
            ascii.push_back(char(c.unicode()));
        } else if (c == u'.' && !point) {
            point = true;
            ascii.push_back('.');
        } else {
            break;
        }
    }
    // A lone "." or an empty text has no digits and is refused before any exponent is read.
    if (digits == 0)
        return false;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        ascii.push_back('e');
        bool expNegative = false;
        if (i < n && (text[i] == u'+' || text[i] == u'-')) {
            expNegative = text[i] == u'-';
            ascii.push_back(char(text[i].unicode()));
            ++i;
        }
        qint64 exponent = 0;
        int expDigits = 0;
        for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i) {
            ++expDigits;
            // Capping at one billion keeps exponent * 10 inside qint64 however many digits follow;
            // any exponent that large is out of a double's range anyway.
            exponent = qMin<qint64>(exponent * 10 + (text[i].unicode() - u'0'), 1000000000);
            ascii.push_back(char(text[i].unicode()));
        }
        if (expDigits == 0)
            return false;
        magnitude += expNegative ? -exponent : exponent;
    }
    while (i < n && text[i] == u' ')
        ++i;
    // Anything left after the trailing blanks, such as a second '.', makes the whole text invalid.
    if (i != n)
        return false;
    double result = 0;
    const auto [ptr, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), result);
    // from_chars leaves result untouched when out of range, so the leading-digit position decides:
    // "1e400" has magnitude 401 and is refused, "1e-400" has magnitude -399 and reads as zero.
    if (ec == std::errc::result_out_of_range) {
        if (significant && magnitude > 0)
            return false;
        result = 0;
    } else if (ec != std::errc() || ptr != ascii.data() + ascii.size()) {
        return false;
    }
    value = negative ? -result : result;
    return true;
}

double TextToFloatOrThrow(const QString& text) {
    double value = 0;
    if (!TextToFloat(text, value))
        throw ETobrixError(CalcStrings::MsgInvalidFloat.arg(text));
    return value;
}

bool TextToInteger(QStringView text, qint32& value) {
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        text = text.sliced(1);
    }
    const bool hex = text.startsWith(u'$');
    if (hex)
        text = text.sliced(1);
    if (text.isEmpty())
        return false;
    const int base = hex ? 16 : 10;
    // The decimal limit is one above INT_MAX so that -2147483648 can be read; a positive value
    // that large is refused further down.
    const qint64 limit = hex ? 0xFFFFFFFFLL : 0x80000000LL;
    qint64 magnitude = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        int digit = -1;
        if (u >= u'0' && u <= u'9')
            digit = u - u'0';
        else if (hex && u >= u'a' && u <= u'f')
            digit = u - u'a' + 10;
        else if (hex && u >= u'A' && u <= u'F')
            digit = u - u'A' + 10;
        if (digit < 0)
            return false;
        magnitude = magnitude * base + digit;
        // Checking after every digit keeps magnitude far below qint64 overflow, whatever the
        // text's length.
        if (magnitude > limit)
            return false;
    }
    if (hex) {
        const qint32 pattern = qint32(quint32(magnitude));
        // Negation is done on unsigned values to avoid signed overflow: "-$1" gives -1,
        // "-$FFFFFFFF" gives 1 and "-$80000000" stays INT_MIN.
        value = negative ? qint32(0u - quint32(pattern)) : pattern;
        return true;
    }
    if (!negative && magnitude > 0x7FFFFFFFLL)
        return false;
    value = qint32(negative ? -magnitude : magnitude);
    return true;
}

qint32 TextToIntegerOrThrow(const QString& text) {
    qint32 value = 0;
    if (!TextToInteger(text, value))
        throw ETobrixError(CalcStrings::MsgInvalidInteger.arg(text));
    return value;
}

QString FloatToText(double value) {
    // Negative zero also compares equal to zero, so it is written as "0" without a sign.
    if (value == 0)
        return QStringLiteral("0");
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    char buffer[64];
    // 15 significant digits, rounded once; the layout is chosen from the exponent after rounding.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    const std::string_view text(buffer, size_t(result.ptr - buffer));
    const size_t ePos = text.find('e');
    std::string mantissa;
    size_t start = 0;
    const bool negative = text.front() == '-';
    if (negative)
        start = 1;
    for (size_t k = start; k < ePos; ++k) {
        if (text[k] != '.')
            mantissa.push_back(text[k]);
    }
    // One digit is always kept, so the mantissa is never empty.
    while (mantissa.size() > 1 && mantissa.back() == '0')
        mantissa.pop_back();
    int exponent = 0;
    // The exponent is read past its '+' sign because from_chars for integers does not accept one.
    std::from_chars(text.data() + ePos + (text[ePos + 1] == '+' ? 2 : 1), text.data() + text.size(),
                    exponent);

    std::string out;
    if (negative)
        out.push_back('-');
    // For 1.5e-7 the mantissa "15" and exponent -7 give "1.5E-7".
    if (exponent < -4 || exponent >= 15) {
        out.push_back(mantissa[0]);
        if (mantissa.size() > 1) {
            out.push_back('.');
            out.append(mantissa, 1);
        }
        out.push_back('E');
        out.append(std::to_string(exponent));
    } else if (exponent < 0) {
        out.append("0.");
        out.append(size_t(-exponent - 1), '0');
        out.append(mantissa);
    } else {
        // For 123456.7 the exponent is 5, so six whole digits: "123456.7". For 1e14 the mantissa
        // "1" is padded with fourteen zeros.
        const size_t whole = size_t(exponent) + 1;
        if (mantissa.size() <= whole) {
            out.append(mantissa);
            out.append(whole - mantissa.size(), '0');
        } else {
            out.append(mantissa, 0, whole);
            out.push_back('.');
            out.append(mantissa, whole);
        }
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

QString Unquote(const QString& text) {
    QString content = text;
    // A text of just one quote is not stripped; doubled quotes are halved in any case, so "a''b"
    // becomes "a'b" even without enclosing quotes.
    if (content.size() >= 2 && content.front() == u'\'' && content.back() == u'\'')
        content = content.mid(1, content.size() - 2);
    if (content.contains(u'\''))
        content.replace(QStringLiteral("''"), QStringLiteral("'"));
    return content;
}

QString Quote(const QString& text) {
    QString inner = text;
    if (inner.contains(u'\''))
        inner.replace(u'\'', QStringLiteral("''"));
    return u'\'' + inner + u'\'';
}
QString ReplaceFirstDot(QString text, QChar separator) {
    // Only the first dot changes; text without a dot comes back unchanged.
    const qsizetype dot = text.indexOf(u'.');
    if (dot >= 0)
        text[dot] = separator;
    return text;
}

[[noreturn]] void Fault(const QString& message) {
    throw ETobrixError(message);
}

// NaN reports an invalid operation and either infinity reports an overflow, both through Fault.
double Checked(double value) {
    if (std::isnan(value))
        Fault(CalcStrings::MsgInvalidOp);
    if (std::isinf(value))
        Fault(CalcStrings::MsgOverflow);
    return value;
}
} // namespace Calc
