// Letter case of names unit by unit, trimming of control codes, and names made printable for messages.
#include "base/textCase.h"

#include <gtest/gtest.h>

TEST(TextCase, MapsUnitByUnitAndTrimsControlCodes) {
    EXPECT_EQ(Base::UpperCase(QString::fromUtf8("straße äöü щит")), QString::fromUtf8("STRAßE ÄÖÜ ЩИТ"));
    EXPECT_EQ(Base::LowerCase(QString::fromUtf8("ÀBÇ ЩИТ")), QString::fromUtf8("àbç щит"));
    const QString emoji = QString::fromUtf8("a\U0001F600b");
    EXPECT_EQ(Base::UpperCase(emoji).size(), emoji.size());
    EXPECT_EQ(Base::AsciiUpper(QString::fromUtf8("to_upper é")), QString::fromUtf8("TO_UPPER é"));
    EXPECT_EQ(Base::TrimControl(QString::fromUtf8("\t\x01 a b \r\n")), "a b");
    EXPECT_EQ(Base::TrimControl(QString::fromUtf8("\u00A0a\u00A0")), QString::fromUtf8("\u00A0a\u00A0"));
    EXPECT_EQ(Base::TrimControl(" \t "), "");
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
        EXPECT_EQ(Base::PrintableName(c.bytes), QString::fromUtf8(c.shown)) << c.shown;

    // Text that cannot be written as bytes shows what it holds.
    EXPECT_EQ(Base::PrintableName(QString::fromUtf8("a\nb\\c 😀")), QString::fromUtf8("a\\nb\\\\c 😀"));
    EXPECT_EQ(Base::PrintableName(QStringLiteral("x") + QChar(0xD800) + QStringLiteral("y")), "x\\uD800y");
}
