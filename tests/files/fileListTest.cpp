// The file-list operations against a recording stand-in for the project, on real files in a temporary folder.
#include "files/dateTimeText.h"
#include "files/fileExtBitmaps.h"
#include "files/folderPanel.h"
#include "files/projectFileList.h"
#include "tempFolder.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {
// Stands in for the project until it is bound: applies each call to its list and can undo it.
class TRecordingProject : public IFileListProject {
public:
    // The project's current list; ExpectInStep compares it with the grid after every operation.
    QStringList Files;
    QStringList Calls; // "SetFiles", "AddFiles", "RemoveFiles", "RemoveAllFiles"
    // The argument of each recorded call, at the same index as its name in Calls.
    QList<QStringList> Arguments;

    // SetFiles replaces the whole list, so one call can record any new order.
    void SetFiles(const QStringList& list) override { Record("SetFiles", list, list); }
    // AddFiles appends to the end, so the grid must also add these files at its end to stay in
    // step.
    void AddFiles(const QStringList& list) override { Record("AddFiles", list, Files + list); }
    // Entries are "index=path", and every index refers to the list as it was before this call, so
    // removals are collected first and applied together; e.g. "1=b" and "3=d" on a,b,c,d leave
    // a,c.
    void RemoveFiles(const QStringList& entries) override {
        QStringList after = Files;
        QSet<int> gone;
        for (const QString& entry : entries) {
            // The text before the first '=' is the row index and the text after it is the path.
            const qsizetype eq = entry.indexOf(u'=');
            const int index = entry.left(eq).toInt();
            // Every entry must name the item at its index before the removal.
            EXPECT_EQ(Files.value(index), entry.mid(eq + 1)) << entry.toStdString();
            gone.insert(index);
        }
        after.clear();
        // Survivors keep their old order.
        for (int i = 0; i < Files.size(); ++i) {
            if (!gone.contains(i))
                after.append(Files.at(i));
        }
        Record("RemoveFiles", entries, after);
    }
    // A call that empties the list is still recorded, so Undo can bring the files back.
    void RemoveAllFiles() override { Record("RemoveAllFiles", {}, {}); }
    // The stand-in has no file of its own, so only absolute paths name files.
    QString ResolvePath(const QString& Path) const override {
        // Relative paths resolve to an empty string.
        return Path.startsWith(u'/') ? Path : QString();
    }

    // Undo pops one snapshot, so it restores the list as it was before the latest recorded call;
    // it leaves Calls and Arguments as they are.
    void Undo() {
        ASSERT_FALSE(FHistory.isEmpty());
        Files = FHistory.takeLast();
    }
    // Files and the undo history are kept, so a test can count the calls of one operation and
    // still undo steps taken before Forget.
    void Forget() {
        Calls.clear();
        Arguments.clear();
    }

private:
    // The snapshot is taken before Files changes, which is what lets Undo return to the state
    // before this call.
    void Record(const QString& name, const QStringList& argument, const QStringList& after) {
        Calls.append(name);
        Arguments.append(argument);
        FHistory.append(Files);
        Files = after;
    }
    // One snapshot per recorded call, newest last.
    QList<QStringList> FHistory;
};

// Each test gets its own temporary folder, recording project and file list bound to that project.
class FileListTest : public ::testing::Test {
protected:
    // Every file that Make writes goes into this folder, so the test cannot go on without it.
    void SetUp() override { ASSERT_TRUE(FDir.isValid()); }

    // Writes size bytes of 'x' and creates the parent folders first, so names such as "sub/c.txt"
    // work; the byte count is what the Size column and size sorts see.
    QString Make(const QString& name, qint64 size = 1) {
        const QString path = FDir.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(size, 'x'));
        return path;
    }

    // A list filled with real files a, b, c, ... in this order, without project calls recorded.
    void Fill(const QStringList& names) {
        QStringList paths;
        for (const QString& name : names)
            paths.append(Make(name));
        // The project's list is set directly and not through a call, so Calls stays empty and the
        // undo history gets no step.
        FProject.Files = paths;
        // The grid is rebuilt from the same paths, so the grid and the project start in step.
        FList.ReloadFileGrid(paths);
    }

    // Grid order, file names only, so expectations can skip the temporary folder's path.
    QStringList Names() const {
        QStringList names;
        for (const QString& path : FList.Files())
            names.append(QFileInfo(path).fileName());
        return names;
    }

    // The grid and the project agree, as every operation must leave them.
    void ExpectInStep() const { EXPECT_EQ(FList.Files(), FProject.Files); }

    // QTemporaryDir removes the folder and its contents when the fixture is destroyed.
    QTemporaryDir FDir;
    TRecordingProject FProject;
    // Members are built in the order they are declared, so FProject exists before FList takes a
    // reference to it.
    TProjectFileList FList{FProject, TLocaleInfo::Fixed()};
};

// Folder grid rows dated 1/1/2024, the sizes given or 1.
TGridRows FolderRows(const QStringList& names, const QList<qint64>& sizes = {}) {
    // Both date columns get this value; with TLocaleInfo::Fixed() it shows as "1/1/2024" in RowAt.
    const Platform::TDateTimeValue newYear = Platform::ToDateValue(QDate(2024, 1, 1));
    TGridRows rows;
    // sizes.value(i, 1) gives 1 for each name that has no size, so FolderRows({"a"}) needs no list
    // of sizes.
    for (int i = 0; i < names.size(); ++i)
        rows.append(FileList::FileRow(names[i], sizes.value(i, 1), newYear, newYear));
    return rows;
}
} // namespace

TEST_F(FileListTest, AddFromFolderGridWithAndWithoutDuplicates) {
    const QString folder = FDir.path();
    // The rows hold names relative to the folder and are joined to it with "/". The result {2, 0}
    // means two files were added and row 0 is current.
    EXPECT_EQ(FList.AddFromFolderGrid(folder, FolderRows({"a.txt", "sub/b.doc"})), (TFolderAddResult{2, 0}));
    EXPECT_EQ(FProject.Calls, QStringList{"AddFiles"});
    EXPECT_EQ(FProject.Arguments[0], (QStringList{folder + "/a.txt", folder + "/sub/b.doc"}));
    EXPECT_EQ(FList.Grid().RowCount(), 2) << "the blank row was filled first";
    // The row's columns are path, created date, type without its dot, size, and modified date.
    EXPECT_EQ(FList.Grid().RowAt(1),
              (QStringList{folder + "/sub/b.doc", "1/1/2024", "doc", "1", "1/1/2024"}));
    ExpectInStep();

    // A file already listed is skipped; with duplicates allowed it is added again.
    FProject.Forget();
    // The trailing slash on the folder still gives the same path for a.txt, so the file counts as
    // already listed: nothing is added and the project is not called.
    EXPECT_EQ(FList.AddFromFolderGrid(folder + "/", FolderRows({"a.txt"})).Added, 0);
    EXPECT_TRUE(FProject.Calls.isEmpty());
    FList.AllowAddDuplicates = true;
    // With duplicates allowed the second a.txt goes to the end, so the current row is 2.
    EXPECT_EQ(FList.AddFromFolderGrid(folder, FolderRows({"a.txt"})), (TFolderAddResult{1, 2}))
        << "the first added row becomes current";
    EXPECT_EQ(FList.FileCount(), 3);
    ExpectInStep();

    // Undo in the project and a rebuild give the previous list back.
    FProject.Undo();
    // The list does not change on its own when the project undoes, so the grid is rebuilt from the
    // restored list.
    FList.ReloadFileGrid(FProject.Files);
    EXPECT_EQ(FList.FileCount(), 2);
    ExpectInStep();
}

TEST_F(FileListTest, AddingToASortedListKeepsItSortedAndRecordsOneOrder) {
    // The sizes are 900 and 5, so an ascending size sort must put "small" first.
    FList.AddFromFolderGrid(FDir.path(), FolderRows({"big", "small"}, {900, 5}));
    FList.HeaderClick(FileColumn::Size, false, 0);
    EXPECT_EQ(Names(), (QStringList{"small", "big"}));
    ExpectInStep();

    FProject.Forget();
    // The new sizes 50 and 1 fall inside and below the existing 5 and 900, so a plain append would
    // leave the list unsorted.
    const TFolderAddResult added =
        FList.AddFromFolderGrid(FDir.path(), FolderRows({"middle", "tiny"}, {50, 1}));
    EXPECT_EQ(Names(), (QStringList{"tiny", "small", "middle", "big"}));
    // One undoable step: the sort's SetFiles, no AddFiles and no second, empty step.
    EXPECT_EQ(FProject.Calls, QStringList{"SetFiles"});
    ExpectInStep();
    // Column 0 is the path; the current row follows the first added file, "middle", to its sorted
    // place at row 2.
    EXPECT_EQ(FList.Grid().Cell(0, added.CurrentRow), FDir.path() + "/middle");

    // A sorted grid too short to sort still tells the project.
    TRecordingProject project;
    // An empty list sorted on column 3, the size column, receives one row; the expected SetFiles
    // shows the sort path is taken even when one row cannot be out of order.
    TProjectFileList list(project, TLocaleInfo::Fixed());
    list.Grid().SortBy("3");
    list.AddFromFolderGrid(FDir.path(), FolderRows({"one"}));
    EXPECT_EQ(project.Calls, QStringList{"SetFiles"});
    EXPECT_EQ(project.Files, list.Files());
}

TEST_F(FileListTest, DroppedFilesAndFolders) {
    const QString a = Make("a.txt", 3);
    Make("tree/x.txt");
    Make("tree/deep/y.txt");
    Make("tree/.hidden.txt");
    const QString locked = Make("tree/locked.txt");
    // Neither locked.txt nor .hidden.txt appears in the expected names below, so the drop does not
    // take them from the dropped folder.
    QFile::setPermissions(locked, QFileDevice::ReadOwner);
    FList.AllowAddDuplicates = true; // does not apply to drops
    // a.txt is dropped twice and the tree gives x.txt and y.txt, so 3 counts a.txt once.
    EXPECT_EQ(FList.AddDropped({a, FDir.filePath("tree"), a}), 3);
    EXPECT_EQ(FProject.Calls, QStringList{"AddFiles"});
    QStringList names = Names();
    // Only the first place is fixed, since a.txt was dropped first; the order of the folder's
    // files is not, so the names are sorted before they are compared.
    EXPECT_EQ(names.first(), "a.txt");
    names.sort();
    EXPECT_EQ(names, (QStringList{"a.txt", "x.txt", "y.txt"}));
    // Make wrote 3 bytes to a.txt.
    EXPECT_EQ(FList.Grid().Cell(FileColumn::Size, 0), "3");
    EXPECT_EQ(FList.Grid().Cell(FileColumn::Type, 0), "txt");
    ExpectInStep();

    // Dropping them again adds nothing and calls nothing.
    FProject.Forget();
    // Every dropped file is already listed.
    EXPECT_EQ(FList.AddDropped({a, FDir.filePath("tree")}), 0);
    EXPECT_TRUE(FProject.Calls.isEmpty());
}

TEST_F(FileListTest, CheckAddFileToProject) {
    Fill({"a", "b"});
    FProject.Forget();
    const QString missing = FDir.filePath("gone.mp3");
    // The file is inserted below row 0, and the call returns its new row, 1. Insertion in the
    // middle cannot be expressed by AddFiles, which only appends, so the project receives
    // SetFiles.
    EXPECT_EQ(FList.CheckAddFileToProject(0, missing), 1);
    EXPECT_EQ(Names(), (QStringList{"a", "gone.mp3", "b"}));
    // The file does not exist, so its size shows as "0" and both dates show "12/30/1899".
    EXPECT_EQ(FList.Grid().RowAt(1), (QStringList{missing, "12/30/1899", "mp3", "0", "12/30/1899"}));
    EXPECT_EQ(FProject.Calls, QStringList{"SetFiles"});
    ExpectInStep();

    // gone.mp3 is already listed and duplicates are off, so the add is refused without a project
    // call.
    EXPECT_FALSE(FList.CheckAddFileToProject(-1, missing));
    EXPECT_EQ(FProject.Calls.size(), 1);
    FList.AllowAddDuplicates = true;
    // Row -1 appends: the file lands at row 3, after a, gone.mp3 and b.
    EXPECT_EQ(FList.CheckAddFileToProject(-1, missing), 3);
    EXPECT_EQ(Names().last(), "gone.mp3");
    ExpectInStep();
}

TEST_F(FileListTest, NamesAProjectCannotKeepAreSkippedWithAWarning) {
    QStringList warnings;
    // Warnings are collected in order of occurrence so the test can check their texts.
    FList.OnWarning = [&](const QString& text) { warnings.append(text); };
    const QByteArray root = QFile::encodeName(FDir.path());
    const TNativeTreeRemover remover{root};
    const QString a = Make("a.txt");
    Make("tree/good.txt");
    // The name is written as raw bytes; the expected warning shows this byte cannot be read as
    // text in the system's encoding.
    WriteNativeFile(root + "/tree/bad\xff.txt");
    WriteNativeFile(root + "/two\nlines/inside.txt");
    const QString twoLines = FDir.filePath("two\nlines");
    // QChar(0xD800) is an unpaired UTF-16 high surrogate, which cannot be encoded into a file
    // name.
    const QString lone = FDir.filePath("lone") + QChar(0xD800);
    // Of the four dropped names, only a.txt and tree/good.txt are added. The folder with a line
    // break in its name is skipped as a whole, inside.txt included.
    EXPECT_EQ(FList.AddDropped({twoLines, a, FDir.filePath("tree"), lone}), 2);
    EXPECT_EQ(Names(), (QStringList{"a.txt", "good.txt"}));
    ExpectInStep();
    const QString path = FDir.path();
    EXPECT_EQ(warnings, (QStringList{
                            "The name '" + path +
                                "/two\\nlines' contains a line break and cannot be kept in a project; "
                                "it was skipped.",
                            "The name '" + path +
                                "/tree/bad\\xFF.txt' is not valid text in this system's encoding and "
                                "was skipped.",
                            "The name '" + path +
                                "/lone\\uD800' is not valid text in this system's encoding and was "
                                "skipped.",
                        }));

    // The single adds refuse them as well, and record nothing.
    warnings.clear();
    FProject.Forget();
    FList.AllowAddDuplicates = true;
    EXPECT_FALSE(FList.CheckAddFileToProject(-1, twoLines));
    // Both names are refused, so the three warnings are one from the single add and one for each
    // of these rows; "\r" counts as a line break as well.
    EXPECT_EQ(FList.AddFromFolderGrid(path, FolderRows({"x\ry.txt", "good\n.txt"})).Added, 0);
    EXPECT_TRUE(FProject.Calls.isEmpty());
    EXPECT_EQ(warnings.size(), 3);
    ExpectInStep();
}

TEST_F(FileListTest, RemoveSelectedRowOrBlock) {
    Fill({"a", "b", "c", "d", "e"});
    FProject.Forget();
    // Removing the last row makes the new last row, 3, current; the project gets the removed row
    // as "4=path".
    EXPECT_EQ(FList.RemoveSelected(TGridSelection::Single(4)), 3) << "past the end: the new last row";
    EXPECT_EQ(FProject.Arguments.last(), QStringList{"4=" + FDir.filePath("e")});
    ExpectInStep();

    // A block removal sends one entry per row in a single call, and the current row stays at 1,
    // now holding d.
    EXPECT_EQ(FList.RemoveSelected({.Current = 1, .Top = 1, .Bottom = 2}), 1);
    EXPECT_EQ(FProject.Arguments.last(), (QStringList{"1=" + FDir.filePath("b"), "2=" + FDir.filePath("c")}));
    EXPECT_EQ(Names(), (QStringList{"a", "d"}));
    ExpectInStep();

    // Undo reverses only the last removal, so e, removed first, stays gone.
    FProject.Undo();
    FList.ReloadFileGrid(FProject.Files);
    EXPECT_EQ(Names(), (QStringList{"a", "b", "c", "d"}));
}

TEST_F(FileListTest, RemovingTheOnlyFileLeavesABlankRow) {
    Fill({"only.txt"});
    // The grid keeps one row, but that row is blank, so RowCount is 1 while FileCount is 0.
    ASSERT_TRUE(FList.RemoveSelected(TGridSelection::Single(0)));
    EXPECT_EQ(FList.Grid().RowCount(), 1);
    EXPECT_TRUE(FList.Grid().IsEmpty());
    EXPECT_EQ(FList.FileCount(), 0);
    // With no files, the status shows the count and total only, with no position.
    EXPECT_EQ(FList.StatusText(std::nullopt), " 0  (0 b)");
    EXPECT_FALSE(FList.RemoveSelected(TGridSelection::Single(0))) << "nothing left to remove";
    EXPECT_EQ(FProject.Calls, QStringList{"RemoveFiles"});
    ExpectInStep();
}

TEST_F(FileListTest, RemoveNonExisting) {
    Fill({"a", "b", "c", "d"});
    QFile::remove(FDir.filePath("b"));
    QFile::remove(FDir.filePath("d"));
    FProject.Forget();
    // Row 3 held d, which is now gone; the result is 2 removed and current row 1, the last row
    // left.
    EXPECT_EQ(FList.RemoveNonExisting(3), (TRemoveResult{2, 1}));
    EXPECT_EQ(FProject.Arguments.last(), (QStringList{"1=" + FDir.filePath("b"), "3=" + FDir.filePath("d")}));
    EXPECT_EQ(Names(), (QStringList{"a", "c"}));
    ExpectInStep();
    // Nothing missing: no project call.
    EXPECT_EQ(FList.RemoveNonExisting(1).Removed, 0);
    // The call count is unchanged because nothing was missing.
    EXPECT_EQ(FProject.Calls.size(), 1);

    QFile::remove(FDir.filePath("a"));
    // Row 0 now holds c, so the current row number does not change.
    EXPECT_EQ(FList.RemoveNonExisting(0).CurrentRow, 0) << "the current row number stays";
}

TEST_F(FileListTest, RemoveAll) {
    Fill({"a", "b"});
    // Setting a sort here lets the test check that the rebuild after Undo clears it.
    FList.Grid().SortBy("0");
    FProject.Forget();
    FList.RemoveAll();
    EXPECT_EQ(FProject.Calls, QStringList{"RemoveAllFiles"});
    EXPECT_TRUE(FList.Grid().IsEmpty());
    ExpectInStep();
    FProject.Undo();
    FList.ReloadFileGrid(FProject.Files);
    EXPECT_EQ(Names(), (QStringList{"a", "b"}));
    EXPECT_FALSE(FList.Grid().IsSorted()) << "a rebuild clears the sort columns";
}

TEST_F(FileListTest, MovesClearTheSortAndRecordTheOrder) {
    Fill({"1", "2", "3", "4", "5", "6"});
    // The grid is sorted before each move so the test can see the move clear the sort.
    FList.Grid().SortBy("0");
    FProject.Forget();
    // Rows 3 to 5 (1-based) move up: row 2 goes below them and the block stays selected.
    const std::optional<TGridSelection> up = FList.MoveUp({.Current = 2, .Top = 2, .Bottom = 4});
    EXPECT_EQ(Names(), (QStringList{"1", "3", "4", "5", "2", "6"}));
    // The selection moves up one row with the block, so the moved files stay selected.
    EXPECT_EQ(up, (TGridSelection{.Current = 1, .Top = 1, .Bottom = 3}));
    EXPECT_FALSE(FList.Grid().IsSorted());
    ExpectInStep();

    EXPECT_EQ(FList.MoveDown(*up), (TGridSelection{.Current = 2, .Top = 2, .Bottom = 4}));
    EXPECT_EQ(Names(), (QStringList{"1", "2", "3", "4", "5", "6"}));
    ExpectInStep();

    // A block at the top cannot move up, nor one at the bottom down; both return an empty optional
    // and call nothing.
    EXPECT_FALSE(FList.MoveUp(TGridSelection::Single(0)));
    EXPECT_FALSE(FList.MoveDown(TGridSelection::Single(5)));
    EXPECT_EQ(FProject.Calls.size(), 2);

    // Move to position: clamped to 1 .. count.
    EXPECT_EQ(FList.MoveToPosition(TGridSelection::Single(0), 99), 5);
    // Position 99 clamps to 6, the count, so file 1 goes to the last row, 5.
    EXPECT_EQ(Names(), (QStringList{"2", "3", "4", "5", "6", "1"}));
    // Position -3 clamps to 1, so file 1 returns to row 0.
    ASSERT_TRUE(FList.MoveToPosition(TGridSelection::Single(5), -3));
    EXPECT_EQ(Names(), (QStringList{"1", "2", "3", "4", "5", "6"}));
    // Position 3 is 1-based: file 1 lands at row 2.
    ASSERT_TRUE(FList.MoveToPosition(TGridSelection::Single(0), 3));
    EXPECT_EQ(Names(), (QStringList{"2", "3", "1", "4", "5", "6"}));
    ExpectInStep();
    // One SetFiles per move: up, down, and the three moves to a position.
    EXPECT_EQ(FProject.Calls, (QStringList{"SetFiles", "SetFiles", "SetFiles", "SetFiles", "SetFiles"}));

    // Only the last move to a position is undone, and the list before it was 1..6.
    FProject.Undo();
    FList.ReloadFileGrid(FProject.Files);
    EXPECT_EQ(Names(), (QStringList{"1", "2", "3", "4", "5", "6"}));
}

TEST_F(FileListTest, DraggingABlockMovesItAsOneRecordedOrder) {
    struct Case {
        TGridSelection Block;
        int Destination;
        QStringList Names;
        std::optional<TGridSelection> After;
    };
    // The destination is the row, in the old order, that the block goes in front of, and the
    // current row keeps its place in the block. Rows 2-3 to 0 go to the top, current 3 → 1. Rows
    // 1-2 to 6 go below the last row and end at rows 4-5. Rows 4-5 to 99 are already at the end.
    const Case cases[] = {
        {{.Current = 3, .Top = 2, .Bottom = 3}, 0, {"3", "4", "1", "2", "5", "6"}, TGridSelection{1, 0, 1}},
        {{.Current = 1, .Top = 1, .Bottom = 2}, 6, {"1", "4", "5", "6", "2", "3"}, TGridSelection{4, 4, 5}},
        {{.Current = 0, .Top = 0, .Bottom = 0}, 3, {"2", "3", "1", "4", "5", "6"}, TGridSelection::Single(2)},
        {{.Current = 4, .Top = 4, .Bottom = 5}, 99, {"1", "2", "3", "4", "5", "6"}, std::nullopt},
        // Onto the block itself, or just below it: nothing moves and nothing is recorded.
        {{.Current = 2, .Top = 2, .Bottom = 3}, 3, {"1", "2", "3", "4", "5", "6"}, std::nullopt},
        {{.Current = 2, .Top = 2, .Bottom = 3}, 4, {"1", "2", "3", "4", "5", "6"}, std::nullopt},
    };
    for (const Case& c : cases) {
        Fill({"1", "2", "3", "4", "5", "6"});
        // Sorting descending and then ascending ends in the order Fill gave, 1..6, with the grid
        // marked as sorted.
        FList.Grid().SortBy("0 desc");
        FList.Grid().SortBy("0");
        FProject.Forget();
        EXPECT_EQ(FList.MoveBlockTo(c.Block, c.Destination), c.After) << c.Destination;
        EXPECT_EQ(Names(), c.Names);
        EXPECT_EQ(FProject.Calls, c.After ? QStringList{"SetFiles"} : QStringList{});
        // A move clears the sort; a move that does nothing leaves it.
        EXPECT_EQ(FList.Grid().IsSorted(), !c.After);
        ExpectInStep();
    }
}

TEST_F(FileListTest, RandomizeKeepsTheSetAndTheCurrentFile) {
    Fill({"solo"});
    // A single file has nowhere to go.
    FList.Randomize(0, 7);
    EXPECT_EQ(Names(), QStringList{"solo"});

    QStringList names;
    for (int i = 0; i < 40; ++i)
        names.append(QString::number(i));
    Fill(names);
    FList.Grid().SortBy("0");
    const QString current = FList.Grid().Cell(0, 17);
    const QStringList before = Names();
    FProject.Forget();
    // The arguments are the current row and a seed; the call returns the row where the current
    // file ends up. The seed is fixed, so the EXPECT_NE below holds every run.
    const int row = FList.Randomize(17, 42);
    EXPECT_EQ(FProject.Calls, QStringList{"SetFiles"});
    EXPECT_FALSE(FList.Grid().IsSorted());
    // The current file is followed to its new row.
    EXPECT_EQ(FList.Grid().Cell(0, row), current);
    QStringList shuffled = Names();
    EXPECT_NE(shuffled, before);
    shuffled.sort();
    names.sort();
    EXPECT_EQ(shuffled, names);
    ExpectInStep();

    // A list with no files does not call the project when randomized.
    TRecordingProject project;
    TProjectFileList empty(project, TLocaleInfo::Fixed());
    empty.Randomize(0);
    EXPECT_TRUE(project.Calls.isEmpty());
}

TEST_F(FileListTest, HeaderClickRecordsTheSortedOrder) {
    FList.AddFromFolderGrid(FDir.path(), FolderRows({"b.txt", "A.doc", "c.bin"}));
    FProject.Forget();
    FList.HeaderClick(FileColumn::Path, false, 0);
    EXPECT_EQ(Names(), (QStringList{"A.doc", "b.txt", "c.bin"}));
    // The sort by type orders the extensions bin, doc, txt.
    FList.HeaderClick(FileColumn::Type, false, 0);
    EXPECT_EQ(Names(), (QStringList{"c.bin", "A.doc", "b.txt"}));
    EXPECT_EQ(FProject.Calls, (QStringList{"SetFiles", "SetFiles"}));
    ExpectInStep();
}

TEST_F(FileListTest, FindRules) {
    FProject.Files = {"/x/Report.txt", "/x/reports.txt", "/x/report.txt", "/x/my_report.txt", "/x/a-REPORT"};
    FList.ReloadFileGrid(FProject.Files);

    // The search starts at the row after the given one: row 0 also matches "REPORT" without case,
    // yet the result is 1.
    EXPECT_EQ(FList.Find("REPORT", TFindOptions{}, 0), 1);
    EXPECT_EQ(FList.Find("report", TFindOptions{.WholeWord = true}, 1), 2)
        << "reports.txt is skipped by whole word";
    // "_" is a word character, "-" a separator; case matters when asked.
    EXPECT_EQ(FList.Find("REPORT", TFindOptions{.MatchCase = true, .WholeWord = true}, 2), 4);
    // No wrap-around in either direction.
    EXPECT_EQ(FList.Find("report", TFindOptions{}, 4), std::nullopt);
    // The upward search with case passes the lowercase rows 3, 2 and 1 and stops at row 0.
    EXPECT_EQ(FList.Find("Report", TFindOptions{.MatchCase = true, .Down = false}, 4), 0);
    EXPECT_EQ(FList.Find("x", TFindOptions{.Down = false}, 0), std::nullopt)
        << "upwards from the first row finds nothing";
    EXPECT_EQ(FileList::NotFoundMessage("x"), "Text 'x' not found.");

    struct Case {
        const char* cell;
        const char* text;
        bool whole;
        bool matches;
    } cases[] = {
        {"C:\\x\\report.txt", "report", true, true},
        {"C:\\x\\reports.txt", "report", true, false},
        {"report", "report", true, true},
        {"reports report", "report", true, false},
        {"a.b", "", false, false},
        {"été", "t", true, false},
        {"x{report}", "report", true, true},
        {"x`report~", "report", true, true},
        {"1report", "report", true, false},
        {"abc", "d", false, false},
    };
    // The cases show that "\", "{", "}", "`" and "~" separate words while digits and accented
    // letters do not. They also show that an empty search text matches nothing, and that in
    // "reports report" only the first occurrence is tested.
    for (const Case& c : cases) {
        EXPECT_EQ(FileList::FindMatch(QString::fromUtf8(c.cell), QString::fromUtf8(c.text), c.whole),
                  c.matches)
            << c.cell << " / " << c.text;
    }
}

TEST(FileListTexts, SizeTotals) {
    struct Case {
        qint64 total;
        const char* text;
    } cases[] = {
        {0, "0 b"},
        {1023, "1023 b"},
        {1024, "1 Kb"},
        {1536, "1.5 Kb"},
        {1024 + 128, "1.13 Kb"},
        {1048575, "1024 Kb"},
        {1048576, "1 Mb"},
        {5368709120LL, "5120 Mb"},
        {4294967296LL + 1048576LL * 3 / 4, "4096.75 Mb"},
        {9223372036854775807LL, "8796093022208 Mb"},
    };
    // Below 1024 the total is in bytes, below 1048576 in Kb, and above that always in Mb, with up
    // to two decimals and no trailing zeros. So 1152 gives 1.125 Kb, shown as "1.13 Kb", and
    // 1048575 rounds up to "1024 Kb" rather than switching to Mb.
    for (const Case& c : cases)
        EXPECT_EQ(FileList::SizeTotalText(c.total, u'.'), c.text) << c.total;
    EXPECT_EQ(FileList::SizeTotalText(1536, u','), "1,5 Kb");
    // SizeKbText takes the byte count as text and always shows two decimals: 1536 bytes are "1,50"
    // Kb with a comma separator.
    EXPECT_EQ(FileList::SizeKbText("0", u'.'), "0.00");
    EXPECT_EQ(FileList::SizeKbText("1536", u','), "1,50");
    EXPECT_EQ(FileList::SizeKbText("5368709120", u'.'), "5242880.00");
}

TEST_F(FileListTest, StatusBarAndButtons) {
    TRecordingProject project;
    TProjectFileList list(project, TLocaleInfo::Fixed());
    EXPECT_EQ(list.StatusText(0), " 0  (0 b)");
    EXPECT_EQ(list.ButtonStates(TGridSelection::Single(0)), TFileListButtonStates{});

    list.AddFromFolderGrid("/data", FolderRows({"a", "b", "c"}, {3000000000, 3000000000, 100}));
    // The total is 6000000100 bytes, which is 5722.0458... Mb, shown as "5722.05 Mb".
    EXPECT_EQ(list.StatusText(std::nullopt), " 3  (5722.05 Mb)");
    // The position is 1-based: row 1 shows as 2 of 3.
    EXPECT_EQ(list.StatusText(1), " 2/3  (5722.05 Mb)");

    TFileListButtonStates states = list.ButtonStates(TGridSelection::Single(1));
    // A single middle row can move both ways, so every button is on.
    EXPECT_TRUE(states.MoveUp && states.MoveDown && states.MoveToPos && states.Remove && states.Randomize);
    const TGridSelection all{.Current = 0, .Top = 0, .Bottom = 2};
    // A block that covers all rows has no room to move up or down.
    states = list.ButtonStates(all);
    EXPECT_FALSE(states.MoveUp);
    EXPECT_FALSE(states.MoveDown);
    list.RemoveSelected(all);
    EXPECT_EQ(list.StatusText(std::nullopt), " 0  (0 b)");
}

TEST_F(FileListTest, FolderPanel) {
    Make("a.txt", 2048);
    Make("b.doc");
    Make("sub/c.txt");
    TFolderPanel panel(TLocaleInfo::Fixed());
    panel.Masks = {"*.doc", "*.txt"};
    // An empty mask gives "*.*" and leaves the mask history as it was.
    EXPECT_EQ(panel.GetCurrentMask("", true), "*.*");
    EXPECT_EQ(panel.Masks, (QStringList{"*.doc", "*.txt"}));
    // A used mask moves to the front of the history.
    EXPECT_EQ(panel.GetCurrentMask("*.txt", true), "*.txt");
    EXPECT_EQ(panel.Masks, (QStringList{"*.txt", "*.doc"}));
    // With false, the mask is returned but not added to the history.
    EXPECT_EQ(panel.GetCurrentMask("*.mp3", false), "*.mp3");
    EXPECT_EQ(panel.Masks.size(), 2);

    panel.Grid().SortBy("0 desc");
    // The refresh keeps the descending sort set before it, so "sub/c.txt" comes before "a.txt";
    // b.doc fails the mask and is left out.
    panel.RefreshFolderFiles({.Folder = FDir.path(), .Mask = "*.txt", .IncludeSubDirs = true});
    ASSERT_EQ(panel.Grid().RowCount(), 2);
    // With subfolders included, the panel lists paths relative to the folder.
    EXPECT_EQ(panel.Grid().Cell(0, 0), "sub/c.txt");
    EXPECT_EQ(panel.Grid().RowAt(1).mid(2, 2), (QStringList{"txt", "2048"}));
    // a.txt has 2048 bytes, shown as "2.00" Kb.
    EXPECT_EQ(FileList::SizeKbText(panel.Grid().Cell(FileColumn::Size, 1), u'.'), "2.00");
    EXPECT_TRUE(panel.AddButtonsEnabled());
    EXPECT_EQ(panel.RowsToAdd(TGridSelection::Single(1)).size(), 1);
    EXPECT_EQ(panel.AllRowsToAdd().size(), 2);

    // Adding the panel's rows to the project list gives full paths.
    FList.AddFromFolderGrid(FDir.path(), panel.AllRowsToAdd());
    // The files are added in the panel's sorted order, joined to the folder into full paths.
    EXPECT_EQ(FList.Files(), (QStringList{FDir.filePath("sub/c.txt"), FDir.filePath("a.txt")}));

    // A folder that does not exist leaves no rows, so the add buttons go off.
    panel.RefreshFolderFiles({.Folder = FDir.filePath("missing"), .Mask = "*"});
    EXPECT_FALSE(panel.AddButtonsEnabled());

    // The first change has no earlier folder, so Back is off; Up is on because "sub" has a parent.
    TFolderPanel::TFolderChange change = panel.FolderChanged(FDir.filePath("sub"));
    EXPECT_TRUE(change.UpEnabled);
    EXPECT_FALSE(change.BackEnabled);
    // The root has no parent, so Up is off; the earlier folder is remembered, so Back is on.
    change = panel.FolderChanged("/");
    EXPECT_FALSE(change.UpEnabled);
    EXPECT_TRUE(change.BackEnabled);
    EXPECT_EQ(panel.FPreviousFolder, FDir.filePath("sub"));
    // A trailing slash is ignored, the parent of a top folder is "/", and the root's parent is
    // empty.
    EXPECT_EQ(ParentFolder("/a/b/"), "/a");
    EXPECT_EQ(ParentFolder("/a"), "/");
    EXPECT_EQ(ParentFolder("/"), "");
}

// Each operation must make exactly one project call that changes the list, and a single Undo
// followed by a rebuild must restore the list.
TEST_F(FileListTest, EveryOperationIsOneStepThatUndoRestores) {
    struct Case {
        const char* name;
        std::function<void(TProjectFileList&, QTemporaryDir&)> run;
        const char* call;
    };
    const Case cases[] = {
        {"folder add",
         [](TProjectFileList& l, QTemporaryDir& d) { l.AddFromFolderGrid(d.path(), FolderRows({"n"})); },
         "AddFiles"},
        {"drop", [](TProjectFileList& l, QTemporaryDir& d) { l.AddDropped({d.filePath("new.txt")}); },
         "AddFiles"},
        {"single add",
         [](TProjectFileList& l, QTemporaryDir& d) { l.CheckAddFileToProject(0, d.filePath("n")); },
         "SetFiles"},
        {"remove selected",
         [](TProjectFileList& l, QTemporaryDir&) { l.RemoveSelected(TGridSelection::Single(0)); },
         "RemoveFiles"},
        {"remove missing",
         [](TProjectFileList& l, QTemporaryDir& d) {
             // b must be missing on disk, or RemoveNonExisting has nothing to remove and makes no
             // call.
             QFile::remove(d.filePath("b"));
             l.RemoveNonExisting(0);
         },
         "RemoveFiles"},
        {"remove all", [](TProjectFileList& l, QTemporaryDir&) { l.RemoveAll(); }, "RemoveAllFiles"},
        {"move down", [](TProjectFileList& l, QTemporaryDir&) { l.MoveDown(TGridSelection::Single(0)); },
         "SetFiles"},
        {"move to position",
         [](TProjectFileList& l, QTemporaryDir&) { l.MoveToPosition(TGridSelection::Single(0), 3); },
         "SetFiles"},
        {"randomize", [](TProjectFileList& l, QTemporaryDir&) { l.Randomize(0, 3); }, "SetFiles"},
        {"sort", [](TProjectFileList& l, QTemporaryDir&) { l.HeaderClick(FileColumn::Path, false, 0); },
         "SetFiles"},
    };
    for (const Case& c : cases) {
        // The files start as c, a, b, so sorting by path also changes the order.
        Fill({"c", "a", "b"});
        const QStringList before = FList.Files();
        FProject.Forget();
        c.run(FList, FDir);
        EXPECT_EQ(FProject.Calls, QStringList{c.call}) << c.name;
        EXPECT_EQ(FList.Files(), FProject.Files) << c.name;
        EXPECT_NE(FList.Files(), before) << c.name;
        // The undo history outlives Forget, so this reverses exactly the call made by the
        // operation.
        FProject.Undo();
        FList.ReloadFileGrid(FProject.Files);
        EXPECT_EQ(FList.Files(), before) << c.name;
    }
}

TEST(FileExtBitmaps, OneSlotPerExtensionAndSelection) {
    TFileExtBitmaps cache;
    // The cache starts empty, so every lookup fails until Add.
    EXPECT_EQ(cache.IndexOf("/a/x.JPG", false), -1);
    EXPECT_EQ(cache.Add("/a/x.JPG", false), 0);
    // Slots are keyed by the extension without regard to case, so x.JPG and y.jpg share slot 0.
    EXPECT_EQ(cache.IndexOf("/b/y.jpg", false), 0);
    // The selected flag is part of the key, so the same extension gets a second slot for the
    // selected look.
    EXPECT_EQ(cache.IndexOf("/b/y.jpg", true), -1);
    EXPECT_EQ(cache.Add("/b/y.jpg", true), 1);
    // The dot in the folder name "c.d" is not taken as an extension, so every file without one
    // shares slot 2, README included.
    EXPECT_EQ(cache.Add("/c.d/noext", false), 2);
    EXPECT_EQ(cache.IndexOf("README", false), 2);
    // Only the last extension counts, lowercased and with its dot.
    EXPECT_EQ(TFileExtBitmaps::ExtOf("/x/a.Tar.GZ"), ".gz");
    // After Clear, lookups fail again, so slot numbers start over.
    cache.Clear();
    EXPECT_EQ(cache.Count(), 0);
    EXPECT_EQ(cache.IndexOf("/a/x.jpg", false), -1);
}
