// Letter case and trimming of names.
#include "platform/textCase.h"

namespace Platform {
// Codes 0 to 32 cover the space and every C0 control. When nothing needs trimming, the input is
// returned as it is.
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

QChar UpperChar(QChar c) {
    if (c.isSurrogate())
        return c;
    const char32_t upper = QChar::toUpper(char32_t(c.unicode()));
    // A surrogate half, or a unit whose upper case lies above U+FFFF, is kept unchanged, so one
    // unit always maps to one unit.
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
        // This uses the same rule as UpperChar: a mapping outside the basic plane leaves the unit
        // as it was.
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
        // Subtracting 32 maps a-z onto A-Z, for example 'q' (113) to 'Q' (81); every other unit,
        // non-ASCII letters included, stays.
        if (u >= u'a' && u <= u'z')
            c = QChar(char16_t(u - 32));
    }
    return result;
}
} // namespace Platform
