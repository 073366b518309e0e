// The expression builder's insertion rules, ready-made expressions and expression files.
#include "engine/expressionItems.h"
#include "base/tobrixError.h"
#include "tempFolder.h"

#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
TEST(ExpressionInsertion, BlankAndCaretRules) {
    struct Case {
        const char* text;
        int at;
        const char* item;
        TExpressionInsertion expected;
    };
    const Case cases[] = {
        {"abc", 3, "abs(x)", {" abs(x)", 5}}, // after a word: a blank, the caret after "("
        {"", 0, "abs(x)", {"abs(x)", 4}},     // empty editor
        {"abc ", 4, "abs(x)", {"abs(x)", 4}}, // after a blank (beyond the trimmed text)
        {"a + b", 4, "x", {"x", -1}},         // after a blank inside
        {"abc\nd", 4, "date", {"date", -1}},  // at the start of a line
        {"abc", 1, "date", {"date", -1}},     // after the first character
        {"abc", 2, " date", {" date", -1}},   // the item brings its own blank
        {"abc", 2, "(", {" (", 2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrepareExpressionInsertion(c.text, c.at, c.item), c.expected) << c.text << " @" << c.at;
}

TEST(PredefinedExpressions, DatePatternThenItsSeparatorForm) {
    EXPECT_EQ(PredefinedExpressionText(TPredefinedExpression::FileSizeKb, "x"),
              "round(file_size(<FILE_PATH>) / 1024)");
    EXPECT_EQ(PredefinedExpressionText(TPredefinedExpression::FileNumber, "x"), "<FILENO>");
    EXPECT_EQ(PredefinedExpressionText(TPredefinedExpression::FileLastModifiedDate, "dd/mm/yyyy"),
              "format_date_time(file_last_modified(<FILE_PATH>), 'dd/mm/yyyy')");
    EXPECT_EQ(PredefinedExpressionText(TPredefinedExpression::PhotoDateTaken, "dd/mm/yyyy"),
              "format_date_time(exif_date_time(<FILE_PATH>), 'dd/mm/yyyy')");
    EXPECT_EQ(PredefinedExpressionText(TPredefinedExpression::MediaDateTaken, "dd/mm/yyyy"),
              "format_date_time(date_taken(<FILE_PATH>), 'dd/mm/yyyy')");
    EXPECT_EQ(PredefinedExpressionText(TPredefinedExpression::PdfTitle, "x"),
              "doc_value(<FILE_PATH>, 'Title')");
    EXPECT_EQ(DatePatternWithSeparator("dd/mm/yyyy", u'.'), "dd.mm.yyyy");
}

TEST(ExpressionResult, Trimming) {
    EXPECT_EQ(TrimExpressionResult(" \r\n a b \r\n\t", true), "a b");
    EXPECT_EQ(TrimExpressionResult(" \r\n a b \r\n\t", false), " \r\n a b");
    EXPECT_EQ(TrimExpressionResult(" \n \n", true), "");
}

TEST(ExpressionKeywords, OperatorsAndFunctions) {
    const QStringList keywords = ExpressionKeywords();
    EXPECT_EQ(keywords.first(), "^");
    EXPECT_TRUE(keywords.contains("quantitative_numeral"));
    EXPECT_FALSE(keywords.contains(""));
    EXPECT_EQ(ExpressionFunctionItems().size(), 81);
    // Functions added after the first list are offered and coloured like the others.
    for (const char* name : {"regex_match", "regex_replace", "regex_extract", "file_hash", "csv_lookup",
                             "date_taken", "media_value", "doc_value", "safe_name", "normalize"}) {
        EXPECT_TRUE(keywords.contains(name)) << name;
        EXPECT_EQ(ExpressionFunctionItems().filter(QString::fromLatin1(name) + u'(').size(), 1) << name;
    }
    EXPECT_EQ(ExpressionOperatorItems().size(), 18);
}

class ExpressionFiles : public ::testing::Test, protected TTempFolder {};

TEST_F(ExpressionFiles, LoadDecodesAndSaveWritesUtf8WithBom) {
    // Without a byte-order mark: UTF-8 when valid, else the legacy code page.
    EXPECT_EQ(
        LoadExpressionFile(Write("u.txt", "upper('\xC3\xA9t\xC3\xA9')\r\n+ 1"), TLegacyCodePage::Windows1252),
        "upper('\u00E9t\u00E9')\n+ 1");
    EXPECT_EQ(LoadExpressionFile(Write("l.txt", "'\xE9t\xE9'"), TLegacyCodePage::Windows1252),
              "'\u00E9t\u00E9'");
    EXPECT_EQ(LoadExpressionFile(Write("c.txt", "'\xE9'"), TLegacyCodePage::Windows1251), "'\u0439'");
    EXPECT_THROW(LoadExpressionFile(Path("missing.txt"), TLegacyCodePage::Windows1252), ETobrixError);

    SaveExpressionFile(Path("out.txt"), "a\n'\u00E9'");
    EXPECT_EQ(Read(Path("out.txt")), QByteArray("\xEF\xBB\xBF"
                                                "a\n'\xC3\xA9'\n"));
    EXPECT_EQ(LoadExpressionFile(Path("out.txt"), TLegacyCodePage::Windows1252), "a\n'\u00E9'\n");
    EXPECT_THROW(SaveExpressionFile(Path("no/such/folder/x.txt"), "a"), ETobrixError);

    // A link to a FIFO is refused without waiting for a reader; a link to a file keeps the link.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("pipe")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(Path("pipe"), Path("to-pipe.txt")));
    EXPECT_THROW(SaveExpressionFile(Path("to-pipe.txt"), "a"), ETobrixError);
    ASSERT_TRUE(QFile::link(Path("out.txt"), Path("to-out.txt")));
    SaveExpressionFile(Path("to-out.txt"), "b");
    EXPECT_TRUE(QFileInfo(Path("to-out.txt")).isSymLink());
    EXPECT_EQ(Read(Path("out.txt")), QByteArray("\xEF\xBB\xBF"
                                                "b\n"));
}
} // namespace
