// The preview window's names, its navigation enabling, and trying a custom rule on one file.
#include "engine/actionPreview.h"
#include "tempFolder.h"

#include <gtest/gtest.h>

namespace {
const TLocaleInfo Locale = TLocaleInfo::Fixed();
const QStringList Five{"ADD_PREFIX:a_;", "ADD_SUFFIX:_b;", "TO_UPPER", "CUT_PREFIX:1;", "ADD_SUFFIX:!;"};

TEST(ActionPreviewTarget, ActionsBeforeTheEditedOneThenIt) {
    // The third of five: the first two, then the edited text in place of the list's third.
    EXPECT_EQ(ActionPreviewTarget("/d/photo.jpg", 0, Five, 2, "ADD_SUFFIX:_x;", false, Locale),
              "a_photo_b_x.jpg");
    // A new action goes after all of them.
    EXPECT_EQ(ActionPreviewTarget("/d/photo.jpg", 0, Five, 5, "TO_LOWER", false, Locale), "_photo_b!.jpg");
    // An empty text (input not valid yet) shows the actions before it alone.
    EXPECT_EQ(ActionPreviewTarget("/d/photo.jpg", 0, Five, 1, "", false, Locale), "a_photo.jpg");
}

TEST(ActionPreviewTarget, ExtensionListKeepsTheName) {
    EXPECT_EQ(ActionPreviewTarget("/d/notes.txt", 0, {}, 0, "CHANGE_EXTENSION:md;", true, Locale),
              "notes.md");
    EXPECT_EQ(ActionPreviewTarget("/d/notes.txt", 0, {"TO_UPPER"}, 1, "ADD_PREFIX:x;", true, Locale),
              "notes.xTXT");
}

TEST(ActionPreviewTarget, FailuresShowTheirMessage) {
    const QString failed =
        ActionPreviewTarget("/d/a.txt", 0, {"CUT_PREFIX:x;"}, 1, "TO_UPPER", false, Locale);
    EXPECT_TRUE(failed.startsWith("ERROR: ")) << failed.toStdString();
    EXPECT_TRUE(ActionPreviewTarget("/d/a.txt", 0, {}, 0,
                                    "USE_NUMERIC_SCHEMA:ab;APPLYING:REPLACE;SEPARATOR:;", false, Locale)
                    .startsWith("ERROR: "));
    // Numbering follows the file's place in the list.
    EXPECT_EQ(ActionPreviewTarget("/d/a.txt", 2, {}, 0, "USE_NUMERIC_SCHEMA:01;APPLYING:REPLACE;SEPARATOR:;",
                                  false, Locale),
              "03.txt");
}

TEST(PreviewNavigation, Enabling) {
    struct Case {
        int count;
        int index;
        TPreviewNavigation expected;
    };
    const Case cases[] = {
        {1, 0, {}},
        {0, 0, {}},
        {3, 0, {false, false, true, true}},
        {3, 1, {true, true, true, true}},
        {3, 2, {true, true, false, false}},
        {2, -1, {false, false, false, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PreviewNavigation(c.count, c.index), c.expected) << c.count << " " << c.index;
}

class ExpressionTrial : public ::testing::Test, protected TTempFolder {};

TEST_F(ExpressionTrial, EvaluatesAsARunWouldOnTheFile) {
    TExpressionTrial trial;
    trial.SourcePath = Write("song.mp3", "12345");
    trial.PriorActions = {"ADD_PREFIX:x_;"};
    trial.Locale = Locale;
    EXPECT_EQ(trial.Evaluate("upper(<CURRENT_NAME>)").Value, "X_SONG");
    EXPECT_EQ(trial.Evaluate("file_size(<FILE_PATH>) * 2").Value, "10");
    EXPECT_EQ(trial.Evaluate("<FILENO>").Value, "1");
    const TExpressionTrialResult failed = trial.Evaluate("upper(");
    EXPECT_TRUE(failed.Failed());
    EXPECT_TRUE(failed.Value.isEmpty());
    // A prior action that fails is the error shown.
    trial.PriorActions = {"CUT_PREFIX:no;"};
    EXPECT_TRUE(trial.Evaluate("'a'").Failed());
    // No file: nothing to show.
    EXPECT_FALSE(TExpressionTrial().HasFile());
    EXPECT_FALSE(TExpressionTrial().Evaluate("1").Failed());
}

// A rule's table beside the project is found from the project's folder in every preview, as in a run.
TEST_F(ExpressionTrial, TablesCountFromTheProjectsFolder) {
    Write("job/names.csv", "song,Anthem\n");
    const QString song = Write("music/song.mp3", "1");
    const QString rule = "csv_lookup('names.csv', <CURRENT_NAME>, 2)";
    TExpressionTrial trial;
    trial.SourcePath = song;
    trial.Locale = Locale;
    trial.ProjectFolder = Path("job");
    EXPECT_EQ(trial.Evaluate(rule).Value, "Anthem");
    EXPECT_EQ(ActionPreviewTarget(song, 0, {}, 0, "EXPRESSION:" + rule + ";", false, Locale, Path("job")),
              "Anthem.mp3");
    EXPECT_EQ(
        RegexPatternStatus("A", true, song, 0, {"EXPRESSION:" + rule + ";"}, 1, false, Locale, Path("job")),
        "1 match in 'Anthem'");
}
} // namespace
