// Case mapping, trimming, legacy code pages and text-file decoding.
#include "platform/codePage.h"
#include "platform/localeInfo.h"
#include "platform/textCase.h"

#include <gtest/gtest.h>

TEST(TextCase, MapsUnitByUnitAndTrimsControlCodes) {
    EXPECT_EQ(Platform::UpperCase(QString::fromUtf8("straße äöü щит")), QString::fromUtf8("STRAßE ÄÖÜ ЩИТ"));
    EXPECT_EQ(Platform::LowerCase(QString::fromUtf8("ÀBÇ ЩИТ")), QString::fromUtf8("àbç щит"));
    const QString emoji = QString::fromUtf8("a\U0001F600b");
    EXPECT_EQ(Platform::UpperCase(emoji).size(), emoji.size());
    EXPECT_EQ(Platform::AsciiUpper(QString::fromUtf8("to_upper é")), QString::fromUtf8("TO_UPPER é"));
    EXPECT_EQ(Platform::TrimControl(QString::fromUtf8("\t\x01 a b \r\n")), "a b");
    EXPECT_EQ(Platform::TrimControl(QString::fromUtf8("\u00A0a\u00A0")), QString::fromUtf8("\u00A0a\u00A0"));
    EXPECT_EQ(Platform::TrimControl(" \t "), "");
}

TEST(CodePage, DecodesLegacyAndTextFiles) {
    EXPECT_EQ(Platform::DecodeLegacy("\x80\xE9\x81", TLegacyCodePage::Windows1252),
              QString::fromUtf8("€é\u0081"));
    EXPECT_EQ(Platform::DecodeLegacy("\xD9\xE8\xF2", TLegacyCodePage::Windows1251), QString::fromUtf8("Щит"));
    EXPECT_EQ(Platform::DecodeLegacy("\x8A", TLegacyCodePage::Windows1250), QString::fromUtf8("Š"));

    EXPECT_EQ(Platform::DecodeTextFile("\xEF\xBB\xBFh\xC3\xA9", TLegacyCodePage::Windows1252),
              QString::fromUtf8("hé"));
    EXPECT_EQ(Platform::DecodeTextFile(QByteArray("\xFF\xFEh\0i\0", 6), TLegacyCodePage::Windows1252), "hi");
    EXPECT_EQ(Platform::DecodeTextFile(QByteArray("\xFE\xFF\0h\0i", 6), TLegacyCodePage::Windows1252), "hi");
    EXPECT_EQ(Platform::DecodeTextFile("h\xC3\xA9", TLegacyCodePage::Windows1252), QString::fromUtf8("hé"));
    EXPECT_EQ(Platform::DecodeTextFile("h\xE9", TLegacyCodePage::Windows1252), QString::fromUtf8("hé"));
    EXPECT_EQ(Platform::LegacyCodePageFromName("1251"), TLegacyCodePage::Windows1251);
    EXPECT_EQ(Platform::LegacyCodePageFromName("bogus"), TLegacyCodePage::Windows1252);
}

TEST(LocaleInfo, ConvertsQtFormatsToPatterns) {
    EXPECT_EQ(QtFormatToPattern("dd.MM.yyyy"), "dd.mm.yyyy");
    EXPECT_EQ(QtFormatToPattern("h:mm:ss AP t"), "h:nn:ss ampm");
    EXPECT_EQ(QtFormatToPattern("HH:mm:ss"), "hh:nn:ss");
    EXPECT_EQ(QtFormatToPattern("H:mm:ss (t)"), "h:nn:ss");
    EXPECT_EQ(QtFormatToPattern("dddd, d 'de' MMMM"), "dddd, d \"de\" mmmm");
    const TLocaleInfo german = TLocaleInfo::FromQLocale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(german.DecimalSeparator, u',');
    EXPECT_EQ(german.DateSeparator, u'.');
    EXPECT_EQ(german.LongDayNames[0], "Sonntag");
    EXPECT_EQ(german.LongMonthNames[2], QString::fromUtf8("März"));
    const TLocaleInfo arabic = TLocaleInfo::FromQLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
    EXPECT_NE(arabic.DateSeparator.category(), QChar::Other_Format);
}

TEST(TextCase, PrintableNamesAreOneLineAndNameOneFile) {
    const struct {
        QByteArray bytes;
        const char* shown;
    } cases[] = {
        {"plain name.txt", "plain name.txt"},
        {"two\nlines\r.txt", "two\\nlines\\r.txt"},
        {"tab\there\x01\x7f", "tab\\there\\x01\\x7F"},
        {"back\\slash", "back\\\\slash"},
        {"caf\xc3\xa9 \xf0\x9f\x98\x80", "café 😀"},
        {"bad\xff\xfe.txt", "bad\\xFF\\xFE.txt"},
        {"cut\xc3", "cut\\xC3"},                               // a sequence that ends too early
        {"over\xc0\xaf", "over\\xC0\\xAF"},                    // an overlong "/"
        {"surrogate\xed\xa0\x80", "surrogate\\xED\\xA0\\x80"}, // UTF-8 may not encode surrogates
        {"zero\xe2\x80\x8bwidth\xe2\x80\xa8", "zero\\u200Bwidth\\u2028"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Platform::PrintableName(c.bytes), QString::fromUtf8(c.shown)) << c.shown;

    // Text that cannot be written as bytes shows what it holds.
    EXPECT_EQ(Platform::PrintableName(QString::fromUtf8("a\nb\\c 😀")), QString::fromUtf8("a\\nb\\\\c 😀"));
    EXPECT_EQ(Platform::PrintableName(QStringLiteral("x") + QChar(0xD800) + QStringLiteral("y")),
              "x\\uD800y");
}
