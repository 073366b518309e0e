// Fuzz target: format_float patterns and numbers-in-words options on arbitrary text and numbers.
#include "base/tobrixError.h"
#include "calc/formatFloat.h"
#include "calc/numberWords.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Input: eight bytes of a double, one byte choosing language and case letters, then the text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 9)
        return 0;
    double value = 0;
    std::memcpy(&value, data, sizeof value);
    const uint8_t choice = data[8];
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 9), qsizetype(size - 9));
    const QString language = choice & 1 ? QStringLiteral("uk-UA") : QStringLiteral("en-US");
    TLocaleInfo locale = TLocaleInfo::Fixed();
    if (choice & 2) {
        locale.DecimalSeparator = u',';
        locale.ThousandSeparator = u'.';
    }
    FormatFloat(text, value, locale);
    try {
        NumberToWords(value, language, text);
    } catch (const ETobrixError&) {
    }
    const qint64 whole = std::isfinite(value) && std::fabs(value) < 9e18 ? qint64(value) : 0;
    try {
        OrdinalNumber(whole, language, text, text.mid(1));
    } catch (const ETobrixError&) {
    }
    QuantitativeNumeral(whole, language, text, text.mid(1));
    return 0;
}
