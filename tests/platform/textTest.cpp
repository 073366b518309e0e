// Legacy code pages, text-file decoding and the locale object.
#include "platform/codePage.h"
#include "platform/localeInfo.h"

#include <gtest/gtest.h>

// DecodeLegacy maps each byte through the named Windows code page. In the 1252 case, the expected
// text keeps byte 0x81 as U+0081, so a byte with no assigned character comes through as the same
// code point instead of being dropped or replaced.
TEST(CodePage, DecodesLegacyAndTextFiles) {
    EXPECT_EQ(Platform::DecodeLegacy("\x80\xE9\x81", TLegacyCodePage::Windows1252),
              QString::fromUtf8("€é\u0081"));
    EXPECT_EQ(Platform::DecodeLegacy("\xD9\xE8\xF2", TLegacyCodePage::Windows1251), QString::fromUtf8("Щит"));
    EXPECT_EQ(Platform::DecodeLegacy("\x8A", TLegacyCodePage::Windows1250), QString::fromUtf8("Š"));

    // DecodeTextFile follows the same order as reading a file: byte-order mark, then valid UTF-8,
    // then the fallback page. The last two cases differ only in whether é is written as two UTF-8
    // bytes or as one legacy byte.
    EXPECT_EQ(Platform::DecodeTextFile("\xEF\xBB\xBFh\xC3\xA9", TLegacyCodePage::Windows1252),
              QString::fromUtf8("hé"));
    EXPECT_EQ(Platform::DecodeTextFile(QByteArray("\xFF\xFEh\0i\0", 6), TLegacyCodePage::Windows1252), "hi");
    EXPECT_EQ(Platform::DecodeTextFile(QByteArray("\xFE\xFF\0h\0i", 6), TLegacyCodePage::Windows1252), "hi");
    EXPECT_EQ(Platform::DecodeTextFile("h\xC3\xA9", TLegacyCodePage::Windows1252), QString::fromUtf8("hé"));
    EXPECT_EQ(Platform::DecodeTextFile("h\xE9", TLegacyCodePage::Windows1252), QString::fromUtf8("hé"));
    // The code page is looked up by its number as text; an unknown name falls back to Windows1252
    // instead of failing.
    EXPECT_EQ(Platform::LegacyCodePageFromName("1251"), TLegacyCodePage::Windows1251);
    EXPECT_EQ(Platform::LegacyCodePageFromName("bogus"), TLegacyCodePage::Windows1252);
}

// Qt letters are rewritten: month MM becomes mm and minute mm becomes nn. H and HH both become
// lower case. AP becomes ampm. The zone letter t is dropped, together with its parentheses when it
// has them. A single-quoted literal becomes double-quoted.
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
    // Only checks that the date separator is not an invisible format character, whatever separator
    // the locale data picks.
    EXPECT_NE(arabic.DateSeparator.category(), QChar::Other_Format);
}
