// Letter case, trimming and printable forms of names.
#include "base/textCase.h"

#include <algorithm>

namespace {
// Indexed by a 4-bit value in AppendHex, so every escape is written with upper-case hex digits.
const char HexDigits[] = "0123456789ABCDEF";

// Writes exactly `digits` hex digits, most significant first and zero-padded. Value 0x1F with
// digits 2 takes shifts 4 and 0 and gives "1F"; with digits 4 it gives "001F".
void AppendHex(QString& out, char32_t value, int digits) {
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        out += QLatin1Char(HexDigits[(value >> shift) & 0xF]);
}

void AppendByteEscape(QString& out, unsigned char byte) {
    out += QStringLiteral("\\x");
    AppendHex(out, byte, 2);
}

// Surrogates are tested by range first, because a lone surrogate from a QString reaches here as
// its own unit value. Utf8Sequence never yields one.
bool IsInvisible(char32_t codePoint) {
    if (codePoint >= 0xD800 && codePoint <= 0xDFFF)
        return true;
    const QChar::Category category = QChar::category(codePoint);
    return category == QChar::Other_Control || category == QChar::Other_Format ||
           category == QChar::Separator_Line || category == QChar::Separator_Paragraph;
}

// The four named escapes are handled first, so \n, \r and \t never take the \x form. A literal
// backslash is doubled before anything could read it as the start of an escape.
void AppendCodePoint(QString& out, char32_t codePoint) {
    switch (codePoint) {
    case u'\n':
        out += QStringLiteral("\\n");
        return;
    case u'\r':
        out += QStringLiteral("\\r");
        return;
    case u'\t':
        out += QStringLiteral("\\t");
        return;
    case u'\\':
        out += QStringLiteral("\\\\");
        return;
    default:
        break;
    }
    // Invisible ASCII (the C0 controls and DEL) gets the same two-digit byte form as an invalid
    // byte: 0x07 becomes \x07.
    if (codePoint < 0x80 && IsInvisible(codePoint)) {
        AppendByteEscape(out, static_cast<unsigned char>(codePoint));
    } else if (IsInvisible(codePoint)) {
        out += codePoint > 0xFFFF ? QStringLiteral("\\U") : QStringLiteral("\\u");
        AppendHex(out, codePoint, codePoint > 0xFFFF ? 8 : 4);
    } else if (codePoint > 0xFFFF) {
        // A visible code point above U+FFFF goes back into the text as its surrogate pair.
        out += QChar(QChar::highSurrogate(codePoint));
        out += QChar(QChar::lowSurrogate(codePoint));
    } else {
        out += QChar(char16_t(codePoint));
    }
}

// The length of the well-formed UTF-8 sequence at `i` and its code point; 0 when the bytes there are not one
// (overlong forms, surrogates and values beyond U+10FFFF are not).
int Utf8Sequence(const QByteArray& bytes, qsizetype i, char32_t& codePoint) {
    const auto at = [&](qsizetype k) { return static_cast<unsigned char>(bytes.at(k)); };
    const unsigned char lead = at(i);
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    // low and high bound only the second byte. The exceptions stop E0 and F0 from taking overlong
    // forms, ED from encoding surrogates and F4 from passing U+10FFFF. Lead bytes C0, C1, F5 to FF
    // and bare continuation bytes fall to the last branch.
    int length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the bytes is not well formed.
    if (i + length > bytes.size())
        return 0;
    // The mask keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four. For C3 A9 the result is (0x03 << 6) | 0x29 = 0xE9.
    char32_t value = lead & (0xFF >> (length + 1));
    for (int k = 1; k < length; ++k) {
        const unsigned char next = at(i + k);
        if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF))
            return 0;
        value = (value << 6) | (next & 0x3F);
    }
    codePoint = value;
    return length;
}
} // namespace

namespace Base {
// When neither end has anything to remove, the text itself is returned.
QString TrimControl(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first).unicode() <= 32)
        ++first;
    while (last > first && text.at(last - 1).unicode() <= 32)
        --last;
    if (first == 0 && last == text.size())
        return text;
    return text.mid(first, last - first);
}

// Surrogates stay as they are, and so do units whose upper case lies beyond U+FFFF. This keeps one
// unit for one unit.
QChar UpperChar(QChar c) {
    if (c.isSurrogate())
        return c;
    const char32_t upper = QChar::toUpper(char32_t(c.unicode()));
    return upper > 0xFFFF ? c : QChar(char16_t(upper));
}

QString UpperCase(const QString& text) {
    QString result = text;
    for (QChar& c : result)
        c = UpperChar(c);
    return result;
}

QString LowerCase(const QString& text) {
    QString result = text;
    for (QChar& c : result) {
        if (c.isSurrogate())
            continue;
        const char32_t lower = QChar::toLower(char32_t(c.unicode()));
        if (lower <= 0xFFFF)
            c = QChar(char16_t(lower));
    }
    return result;
}

QString AsciiUpper(const QString& text) {
    QString result = text;
    for (QChar& c : result) {
        const char16_t u = c.unicode();
        if (u >= u'a' && u <= u'z')
            c = QChar(char16_t(u - 32));
    }
    return result;
}

// keyword must already be upper case, because only text is folded. So "copy_x" starts with "COPY",
// but "copy" does not start with "Copy".
bool AsciiUpperStartsWith(QStringView text, QStringView keyword) {
    if (text.size() < keyword.size())
        return false;
    for (qsizetype i = 0; i < keyword.size(); ++i) {
        char16_t u = text[i].unicode();
        if (u >= u'a' && u <= u'z')
            u = char16_t(u - 32);
        if (u != keyword[i].unicode())
            return false;
    }
    return true;
}

bool AsciiUpperEquals(QStringView text, QStringView keyword) {
    return text.size() == keyword.size() && AsciiUpperStartsWith(text, keyword);
}

bool HasLineBreak(const QString& text) {
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c == u'\r' || c == u'\n'; });
}

QString PrintableName(const QByteArray& nativeName) {
    QString out;
    out.reserve(nativeName.size());
    for (qsizetype i = 0; i < nativeName.size();) {
        char32_t codePoint = 0;
        const int length = Utf8Sequence(nativeName, i, codePoint);
        // An invalid byte is escaped alone and decoding resumes at the next byte, so the bytes 41
        // FF 42 give "A\xFFB". The fixed two digits keep the B apart from the escape.
        if (length == 0) {
            AppendByteEscape(out, static_cast<unsigned char>(nativeName.at(i)));
            ++i;
            continue;
        }
        AppendCodePoint(out, codePoint);
        i += length;
    }
    return out;
}

QString PrintableName(const QString& name) {
    QString out;
    out.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c.isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate()) {
            AppendCodePoint(out, QChar::surrogateToUcs4(c, name.at(i + 1)));
            ++i;
        } else {
            AppendCodePoint(out, c.unicode());
        }
    }
    return out;
}
} // namespace Base
