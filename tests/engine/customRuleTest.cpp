// Custom rules: placeholders, quoting, audio tags, results and errors, also inside a real run.
#include "engine/customRule.h"
#include "base/tobrixError.h"
#include "calc/calcTypes.h"
#include "engine/applyAction.h"
#include "runTestSupport.h"

namespace {
// An ID3v2.3 tag with Latin-1 text frames, in front of a little fake audio.
QByteArray Id3v23(const QList<QPair<QByteArray, QByteArray>>& frames) {
    QByteArray body;
    for (const auto& [id, text] : frames) {
        const QByteArray data = '\0' + text;
        const quint32 size = quint32(data.size());
        body += id;
        body += char(size >> 24);
        body += char(size >> 16);
        body += char(size >> 8);
        body += char(size);
        body += QByteArray(2, '\0');
        body += data;
    }
    const quint32 size = quint32(body.size());
    QByteArray tag("ID3\x03\x00\x00", 6);
    tag += char((size >> 21) & 0x7F);
    tag += char((size >> 14) & 0x7F);
    tag += char((size >> 7) & 0x7F);
    tag += char(size & 0x7F);
    return tag + body + QByteArray(256, '\xFF');
}

class CustomRuleTest : public RunFixture {
protected:
    QString Rule(const QString& expression, const QString& current = "name",
                 const QString& path = "/d/name.txt", const QString& fileNumber = "1") {
        return EvaluateCustomRule(expression, path, current, "initial", fileNumber, Locale);
    }

    QString Failure(const QString& expression, const QString& path = "/d/name.txt") {
        try {
            Rule(expression, "name", path);
        } catch (const ETobrixError& e) {
            return e.Message();
        }
        return "<no failure>";
    }

    TLocaleInfo Locale = TLocaleInfo::Fixed();
};

TEST_F(CustomRuleTest, PlaceholdersAreQuotedAndFoundInAnyCase) {
    EXPECT_EQ(QuoteExpressionText("O'Neil"), "'O''Neil'");
    EXPECT_EQ(QuoteExpressionText(""), "''");
    EXPECT_EQ(Rule("<CURRENT_NAME> + '!'", "it's"), "it's!");
    EXPECT_EQ(Rule("<fileno>", "x", "/d/x", "4"), "4");
    EXPECT_EQ(Rule("<Initial_Name> + <FILE_PATH>"), "initial/d/name.txt");
    EXPECT_EQ(Rule(""), "name");
}

TEST_F(CustomRuleTest, FailuresShowTheFilledText) {
    EXPECT_EQ(Failure("<CURRENT_NAME> +"), "Unable to process expression:\n'name' +.");
    EXPECT_EQ(Failure("max(1, 'x') + <FILENO>"), "Unable to process expression:\nmax(1, 'x') + 1.");
    // A file without tags leaves the tag placeholders in place, and the rule fails showing them.
    const QString untagged = Write("plain.mp3", "no tags here");
    EXPECT_EQ(Failure("<MP3TAG_ARTIST>", untagged), "Unable to process expression:\n<MP3TAG_ARTIST>.");
    // An error raised by the calculator itself keeps its own message.
    EXPECT_EQ(Failure("1/0"), "Floating point division by zero");
    // Both tell where in the filled text the error arose.
    for (const auto& [text, position] : {std::pair{"1 + fooo(2)", 5}, std::pair{"2 * 3 / 0", 7}}) {
        try {
            EvaluateExpression(text, Locale);
            ADD_FAILURE() << text;
        } catch (const ECalcError& e) {
            EXPECT_EQ(e.Position(), position) << text;
        }
    }
}

TEST_F(CustomRuleTest, NamesThatReadLikeErrorTextsAreNames) {
    EXPECT_EQ(Rule("<CURRENT_NAME>", "Calculation error"), "Calculation error");
    EXPECT_EQ(Rule("<CURRENT_NAME> + '_2'", "CalcErr-00001 copy"), "CalcErr-00001 copy_2");
    EXPECT_EQ(Rule("new kxe_expr(<CURRENT_NAME>)", "Calculation error: x"), "new Calculation error: x");

    Project.SetFiles({Write("in/Calculation error.txt", "x")});
    Project.SetActions({"EXPRESSION:'Renamed ' + <CURRENT_NAME>;"});
    QString error;
    EXPECT_EQ(Run(nullptr, &error), 1) << error.toStdString();
    EXPECT_EQ(Tree(), (QStringList{"in/", "in/Calculation error.txt", "in/Renamed Calculation error.txt"}));
}

TEST_F(CustomRuleTest, NumbersUseTheUsersDecimalSeparator) {
    Locale.DecimalSeparator = u',';
    EXPECT_EQ(Rule("1/4"), "0,25");
    EXPECT_EQ(Rule("a.kxe_expr(0.5)"), "a,0,5");
}

TEST_F(CustomRuleTest, TagsFillTheirPlaceholders) {
    const QString song = Write(
        "song.mp3", Id3v23({{"TPE1", "O'Brien"}, {"TIT2", "Two\r\nlines\t!"}, {"TALB", "<MP3TAG_YEAR>"}}));
    // Line breaks and tabs never reach a name; a missing value is an empty string.
    EXPECT_EQ(Rule("<MP3TAG_ARTIST> + ' - ' + <MP3TAG_TITLE> + <MP3TAG_GENRE>", "x", song),
              "O'Brien - Twolines!");
    // "mp3" in a literal loads the tags too.
    EXPECT_EQ(Rule("'mp3_' + <CURRENT_NAME>", "x", song), "mp3_x");
    // A value holding a later placeholder gets it replaced as well, inside its own quotes.
    // The album '<MP3TAG_YEAR>' becomes '''' (one quote), since the year is empty.
    EXPECT_EQ(Rule("<MP3TAG_ALBUM>", "x", song), "'");
}

TEST_F(CustomRuleTest, TagRulesSortFilesIntoFoldersButNeverOutOfTheTarget) {
    Project.SetFiles({Write("in/a.mp3", Id3v23({{"TPE1", "Band"}, {"TIT2", "Song"}})),
                      Write("in/b.mp3", Id3v23({{"TPE1", ".."}, {"TIT2", "Escape"}})),
                      Write("in/c.mp3", Id3v23({{"TPE1", "/etc"}, {"TIT2", "Escape"}}))});
    Project.SetActions({"EXPRESSION:<MP3TAG_ARTIST> + '\\' + <MP3TAG_TITLE>;"});
    Project.SetTargetDir(Path("out"));
    Project.SetBreakOnError(false);
    QDir().mkpath(Path("out"));
    QStringList screen;
    EXPECT_EQ(Run(&screen), 1);
    EXPECT_EQ(Tree(), (QStringList{"in/", "in/a.mp3", "in/b.mp3", "in/c.mp3", "out/", "out/Band/",
                                   "out/Band/Song.mp3"}));
    EXPECT_EQ(screen.filter("does not stay inside the target location").size(), 2);
}

TEST_F(CustomRuleTest, ApplyActionTurnsFailuresIntoErrorTexts) {
    const TActionResult ok = ApplyAction("base", "txt", "/d/base.txt", true, 2, "TXT",
                                         "EXPRESSION:<INITIAL_NAME> + <CURRENT_NAME>;", Locale);
    EXPECT_EQ(ok.Result, "txtTXT");
    const TActionResult bad =
        ApplyAction("base", "txt", "/d/base.txt", false, 0, "keep", "EXPRESSION:max(1, 'x');", Locale);
    EXPECT_EQ(bad.Result, "keep");
    EXPECT_TRUE(bad.ErrorText.startsWith("Unable to process expression:\n")) << bad.ErrorText.toStdString();
}
} // namespace
