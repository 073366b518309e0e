// Legacy code pages through glibc's iconv, turned once into lookup tables of the 128 upper byte values.
#include "platform/codePage.h"

#include <QStringDecoder>
#include <array>
#include <iconv.h>
#include <mutex>

namespace {
using TUpperHalf = std::array<char16_t, 128>;

// The iconv name of each code page; Windows-1252, and any value the switch does not list, falls
// through to "CP1252".
const char* IconvName(TLegacyCodePage codePage) {
    switch (codePage) {
    case TLegacyCodePage::Windows1250:
        return "CP1250";
    case TLegacyCodePage::Windows1251:
        return "CP1251";
    case TLegacyCodePage::Windows1252:
        break;
    }
    return "CP1252";
}

// Starts from the identity table, so a byte iconv cannot convert keeps its own code (0x81 stays
// U+0081). Each of the 128 bytes is converted alone, and only a result of exactly two bytes, one
// UTF-16 unit, replaces the entry. If iconv_open fails, the whole identity table is returned.
TUpperHalf BuildTable(TLegacyCodePage codePage) {
    TUpperHalf table{};
    for (int i = 0; i < 128; ++i)
        table[i] = char16_t(0x80 + i);
    iconv_t cd = iconv_open("UTF-16LE", IconvName(codePage));
    if (cd == iconv_t(-1))
        return table;
    for (int i = 0; i < 128; ++i) {
        char in = char(0x80 + i);
        unsigned char out[4] = {};
        char* inPtr = &in;
        char* outPtr = reinterpret_cast<char*>(out);
        size_t inLeft = 1;
        size_t outLeft = sizeof out;
        // Resets the conversion state before each byte, so a failure on one byte cannot carry over
        // to the next.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        // The output is little-endian UTF-16, so out[0] is the low byte of the code unit.
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1) && sizeof out - outLeft == 2)
            table[i] = char16_t(out[0] | (out[1] << 8));
    }
    iconv_close(cd);
    return table;
}

// All three tables are built once, on first use, under call_once. The index is the enum's value,
// so this relies on Windows1252, Windows1250 and Windows1251 being 0, 1 and 2 in that order.
const TUpperHalf& Table(TLegacyCodePage codePage) {
    static std::once_flag once;
    static std::array<TUpperHalf, 3> tables;
    std::call_once(once, [] {
        for (int i = 0; i < 3; ++i)
            tables[i] = BuildTable(static_cast<TLegacyCodePage>(i));
    });
    return tables[static_cast<int>(codePage)];
}
} // namespace

namespace Platform {
TLegacyCodePage LegacyCodePageFromName(const QString& name) {
    const QString trimmed = name.trimmed();
    // Matching is on the trimmed text, so " 1250 " selects Windows-1250, while "cp1250" falls back
    // to Windows-1252.
    if (trimmed == QLatin1String("1250"))
        return TLegacyCodePage::Windows1250;
    if (trimmed == QLatin1String("1251"))
        return TLegacyCodePage::Windows1251;
    return TLegacyCodePage::Windows1252;
}

QString LegacyCodePageName(TLegacyCodePage codePage) {
    switch (codePage) {
    case TLegacyCodePage::Windows1250:
        return QStringLiteral("1250");
    case TLegacyCodePage::Windows1251:
        return QStringLiteral("1251");
    case TLegacyCodePage::Windows1252:
        break;
    }
    return QStringLiteral("1252");
}

QString DecodeLegacy(QByteArrayView bytes, TLegacyCodePage codePage) {
    const TUpperHalf& upper = Table(codePage);
    // Each byte gives exactly one QChar, so the string's length equals the byte count. Bytes below
    // 0x80 map to themselves, and 0xC0 reads upper[0x40].
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char b : bytes) {
        const unsigned char u = static_cast<unsigned char>(b);
        *out++ = QChar(u < 0x80 ? char16_t(u) : upper[u - 0x80]);
    }
    return text;
}

bool IsValidUtf8(QByteArrayView bytes) {
    // Strict: no overlong forms, no surrogates, nothing above U+10FFFF, no sequence cut short at the end.
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        // low and high bound only the second byte; any later byte must be in 0x80..0xBF.
        int length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        // 0xC0 and 0xC1 are left out because they could only start overlong two-byte forms.
        // Continuation bytes 0x80..0xBF and 0xF5..0xFF reach the final else and fail.
        if (b >= 0xC2 && b <= 0xDF)
            length = 2;
        else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            // After 0xE0 the second byte must be at least 0xA0, which rules out overlong forms.
            // After 0xED it must be at most 0x9F, which rules out the surrogates U+D800..U+DFFF.
            low = b == 0xE0 ? 0xA0 : 0x80;
            high = b == 0xED ? 0x9F : 0xBF;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            // After 0xF0 the second byte must be at least 0x90, which rules out overlong forms.
            // After 0xF4 it must be at most 0x8F, which keeps the value at or below U+10FFFF.
            low = b == 0xF0 ? 0x90 : 0x80;
            high = b == 0xF4 ? 0x8F : 0xBF;
        } else
            return false;
        // A lead byte whose sequence would run past the end fails; for example, a final lone 0xE2
        // is rejected.
        if (i + length > n)
            return false;
        for (int k = 1; k < length; ++k) {
            const unsigned char c = static_cast<unsigned char>(bytes[i + k]);
            const unsigned char lo = k == 1 ? low : 0x80;
            const unsigned char hi = k == 1 ? high : 0xBF;
            if (c < lo || c > hi)
                return false;
        }
        i += length;
    }
    return true;
}

QString DecodeTextFile(QByteArrayView bytes, TLegacyCodePage codePage) {
    const auto startsWith = [&](std::initializer_list<unsigned char> bom) {
        if (bytes.size() < qsizetype(bom.size()))
            return false;
        qsizetype i = 0;
        for (const unsigned char b : bom) {
            if (static_cast<unsigned char>(bytes[i++]) != b)
                return false;
        }
        return true;
    };
    // The byte-order mark is dropped before decoding, so it never appears in the text.
    if (startsWith({0xEF, 0xBB, 0xBF}))
        return QStringDecoder(QStringDecoder::Utf8).decode(bytes.sliced(3));
    if (startsWith({0xFF, 0xFE}))
        return QStringDecoder(QStringDecoder::Utf16LE).decode(bytes.sliced(2));
    if (startsWith({0xFE, 0xFF}))
        return QStringDecoder(QStringDecoder::Utf16BE).decode(bytes.sliced(2));
    // Pure ASCII also passes this check, so it is decoded as UTF-8 and never reaches the code-page
    // table.
    if (IsValidUtf8(bytes))
        return QStringDecoder(QStringDecoder::Utf8).decode(bytes);
    return DecodeLegacy(bytes, codePage);
}
} // namespace Platform
