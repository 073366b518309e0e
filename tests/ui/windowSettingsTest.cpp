// The window's user settings in a temporary store: defaults, the rules for masks, recent projects, column
// widths and placement, and what a second start reads back.
#include "ui/windowSettings.h"
#include "platform/settingsKeys.h"
#include "platform/userSettings.h"
#include "tempFolder.h"
#include "ui/uiStrings.h"

#include <gtest/gtest.h>

namespace {
using namespace SettingsKeys;
using namespace UiStrings;

// Path and Write come from TTempFolder, so the settings file and any project files a test makes
// sit in that temporary folder.
class WindowSettingsStore : public ::testing::Test, protected TTempFolder {
protected:
    // Each store opened on this same file sees what an earlier store wrote there, so opening a
    // second TUserSettings on it plays the part of a later start.
    QString Ini() const { return Path("settings.ini"); }
};

TEST_F(WindowSettingsStore, FirstStartTakesTheDefaults) {
    const Platform::TUserSettings store(Ini());
    // The second argument is what LastFolder takes when the store holds no folder.
    const TWindowSettings s = LoadWindowSettings(store, "/start/folder");
    EXPECT_EQ(s.LastFolder, "/start/folder");
    EXPECT_TRUE(s.Masks.isEmpty());
    EXPECT_TRUE(s.RecentProjects.isEmpty());
    EXPECT_TRUE(s.ShowHints);
    EXPECT_FALSE(s.FullPathInTitleBar);
    EXPECT_TRUE(s.PrintOptShowFileNumbers);
    EXPECT_TRUE(s.PrintOptOmitExt);
    EXPECT_FALSE(s.AllowAddDuplicates);
    EXPECT_EQ(s.ProjectColumnWidths, (QList<int>{280, 110, 42, 72, 110}));
    EXPECT_EQ(s.SelFolderColumnWidths, (QList<int>{180, 110, 42, 72, 110}));
    EXPECT_EQ(s.PreviewColumnWidths, (QList<int>{43, 122, 126, 160, 115}));
    // Placement and Mask test false when nothing is stored, so the caller can tell an unset value
    // from a set one.
    EXPECT_FALSE(s.Placement);
    EXPECT_FALSE(s.Maximized);
    EXPECT_FALSE(s.Mask);
}

TEST_F(WindowSettingsStore, BadValuesTakeTheirDefaults) {
    {
        // The writer lives only inside this block, so it is gone before a fresh store reads the
        // file.
        Platform::TUserSettings store(Ini());
        // Neither "yes" nor "2" is accepted as a flag, so ShowHints keeps true and
        // FullPathInTitleBar keeps false.
        store.SetValue(KeySettings, ValueShowHints, "yes");
        store.SetValue(KeySettings, ValueFullPathInTitleBar, "2");
        store.SetValue(KeyPlacement, ValueLeft, "10");
        // One edge that is not a number drops the whole placement, not only its top.
        store.SetValue(KeyPlacement, ValueTop, "x");
        store.SetValue(KeyPlacement, ValueRight, "600");
        store.SetValue(KeyPlacement, ValueBottom, "700");
        // An empty Maximized value reads as false.
        store.SetValue(KeyPlacement, ValueMaximized, "");
    }
    const TWindowSettings s = LoadWindowSettings(Platform::TUserSettings(Ini()), "/");
    EXPECT_TRUE(s.ShowHints);
    EXPECT_FALSE(s.FullPathInTitleBar);
    EXPECT_FALSE(s.Placement);
    EXPECT_FALSE(s.Maximized);
}

TEST(ColumnWidths, EachIntegerPartSetsItsColumn) {
    const QList<int> defaults{280, 110, 42, 72, 110};
    struct TCase {
        const char* Text;
        QList<int> Widths;
    };
    // Parts are matched to columns by position, and a part that is not a non-negative integer
    // keeps that column's default. For "a;20;-5;;9;99;100", "a", "-5" and the empty part keep 280,
    // 42 and 72, while "9" sets the fifth column. The extra parts 99 and 100 fall beyond the five
    // columns and are dropped.
    const TCase cases[] = {
        {"1;2;3;4;5", {1, 2, 3, 4, 5}},
        {"300", {300, 110, 42, 72, 110}},
        {";;50", {280, 110, 50, 72, 110}},
        {"a;20;-5;;9;99;100", {280, 20, 42, 72, 9}},
        {"", defaults},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ParseColumnWidths(defaults, c.Text), c.Widths) << c.Text;
}

TEST(RecentProjects, NewestFirstNoDuplicatesAtMostTwelve) {
    QStringList recent;
    for (int i = 1; i <= 12; ++i)
        recent = AddRecentProject(recent, QString("/p/%1.tbx").arg(i));
    ASSERT_EQ(recent.size(), 12);
    EXPECT_EQ(recent.first(), "/p/12.tbx");
    EXPECT_EQ(recent.last(), "/p/1.tbx");

    // A thirteenth entry goes to the front and pushes the oldest off the end.
    recent = AddRecentProject(recent, "/p/13.tbx");
    EXPECT_EQ(recent.size(), 12);
    EXPECT_EQ(recent.first(), "/p/13.tbx");
    EXPECT_FALSE(recent.contains("/p/1.tbx")); // the oldest went

    // Adding a path that is already listed moves it to the front instead of adding it twice. The
    // size stays 12, and the former newest entry moves to index 1.
    recent = AddRecentProject(recent, "/p/5.tbx");
    EXPECT_EQ(recent.size(), 12);
    EXPECT_EQ(recent.first(), "/p/5.tbx");
    EXPECT_EQ(recent.count("/p/5.tbx"), 1);
    EXPECT_EQ(recent.at(1), "/p/13.tbx");
}

TEST_F(WindowSettingsStore, WrittenValuesReadBack) {
    // These files are really created, because loading leaves out recent projects whose file does
    // not exist. gone.tbx is never written.
    const QString a = Write("a.tbx");
    const QString b = Write("b.tbx");
    TWindowSettings s;
    s.LastFolder = "/data/photos";
    s.Mask = "*.jpg";
    s.IncludeSubDirs = true;
    s.ShowHints = false;
    s.FullPathInTitleBar = true;
    s.PrintOptOmitExt = false;
    s.AllowAddDuplicates = true;
    // Twenty masks are saved, but only the first 16 come back.
    for (int i = 0; i < 20; ++i)
        s.Masks.append(QString("*.m%1").arg(i));
    s.RecentProjects = {b, Path("gone.tbx"), a};
    s.ProjectColumnWidths = {1, 2, 3, 4, 5};
    s.SelFolderSortOrder = "2 desc;0";
    s.Placement = QRect(10, 20, 600, 580);
    s.Maximized = true;
    {
        Platform::TUserSettings store(Ini());
        SaveWindowSettings(s, store);
    }
    const Platform::TUserSettings store(Ini());
    const TWindowSettings r = LoadWindowSettings(store, "/");
    EXPECT_EQ(r.LastFolder, "/data/photos");
    EXPECT_EQ(r.Mask, "*.jpg");
    EXPECT_TRUE(r.IncludeSubDirs);
    EXPECT_FALSE(r.ShowHints);
    EXPECT_TRUE(r.FullPathInTitleBar);
    EXPECT_FALSE(r.PrintOptOmitExt);
    EXPECT_TRUE(r.AllowAddDuplicates);
    // The first 16 masks in their saved order, although "10" sorts before "2" as text.
    ASSERT_EQ(r.Masks.size(), 16);
    EXPECT_EQ(r.Masks.first(), "*.m0");
    EXPECT_EQ(r.Masks.at(2), "*.m2");
    EXPECT_EQ(r.Masks.last(), "*.m15");
    EXPECT_EQ(r.RecentProjects, (QStringList{b, a})); // a file that is gone is left out
    EXPECT_EQ(r.ProjectColumnWidths, (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(r.SelFolderSortOrder, "2 desc;0");
    EXPECT_EQ(r.Placement, QRect(10, 20, 600, 580));
    EXPECT_TRUE(r.Maximized);
    EXPECT_EQ(store.Value(KeyPlacement, ValueRight), "610");
    // Columns are stored by name in the order shown.
    EXPECT_EQ(store.Value(KeyProjectFilesGrid, ValueColumns), "Path;LastModifiedDate;Type;Size;CreatedDate");
    EXPECT_EQ(store.Value(KeyPreviewGrid, ValueColumns), "FileNo;SourcePath;Action;TargetPath;Error");
    // A false flag is written as "0".
    EXPECT_EQ(store.Value(KeySettings, ValueShowHints), "0");
    // Writing a shorter list erases the longer one that was there.
    {
        Platform::TUserSettings again(Ini());
        TWindowSettings fewer = r;
        fewer.Masks = {"*.a"};
        SaveWindowSettings(fewer, again);
    }
    EXPECT_EQ(LoadWindowSettings(Platform::TUserSettings(Ini()), "/").Masks, QStringList{"*.a"});
}

// A first start fills most of the screen, never less than the window's minimum, and stays on the screen.
TEST(FirstStartGeometry, MostOfTheScreenCentred) {
    const QSize minimum(535, 558);
    struct TCase {
        QRect Available;
        QRect Expected;
    };
    // Case one, 70% of 1280 is 896, which is below 960, so the width is 960. The height is 70% of
    // 1024, which is 716.8, kept as 716. It is centred at x = (1280 − 960) / 2 = 160 and y = (1024
    // − 716) / 2 = 154.
    const TCase cases[] = {
        {QRect(0, 0, 1280, 1024), QRect(160, 154, 960, 716)},       // 70% is narrower than 960
        {QRect(0, 32, 1920, 1048), QRect(288, 189, 1344, 733)},     // a panel above: centred below it
        {QRect(1920, 0, 2560, 1440), QRect(2304, 216, 1792, 1008)}, // the second of two screens
        {QRect(0, 0, 1024, 600), QRect(32, 0, 960, 600)},           // 700 does not fit: the whole height
        {QRect(0, 0, 800, 500), QRect(0, 0, 800, 558)},             // below the minimum: from the top left
    };
    // On failure the available size is printed, so the failing case can be told apart.
    for (const TCase& c : cases)
        EXPECT_EQ(FirstStartGeometry(c.Available, minimum), c.Expected)
            << c.Available.width() << "x" << c.Available.height();
}
} // namespace
