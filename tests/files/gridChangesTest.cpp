// What the file grids announce of each change, seen by a view that follows them alone; values, not texts.
#include "files/folderPanel.h"
#include "files/projectFileList.h"
#include "tempFolder.h"

#include <QDate>
#include <QDateTime>
#include <ctime>
#include <functional>
#include <gtest/gtest.h>

namespace {
// A view that knows nothing but what the grid tells it: it mirrors the rows through the announced ranges
// alone and checks after each change that it still shows what the grid holds. The log keeps the changes.
class TMirrorView : public IGridObserver {
public:
    // The mirror starts from a copy of the grid's texts and afterwards learns of changes only
    // through these callbacks. It must therefore be built after the grid is loaded and before it
    // is set as the observer, or a change made in between would be missing from it.
    explicit TMirrorView(const TSortableGrid& grid)
        : FGrid(grid)
        , FRows(grid.Texts()) {}

    // Each finished announcement adds one entry such as "insert 3-4", "move 1-1 before 5" or
    // "layout". A change, which has no beginning, adds "change a-b". The tests compare this list
    // with the log they expect.
    QStringList Log;

    void RowsAboutToBeInserted(int first, int last) override { Begin("insert", first, last); }
    // When this arrives the grid already holds the new rows, so the mirror copies rows first to
    // last from the grid into the same places and pushes later rows down. For example, inserting
    // 3-4 into three rows appends two.
    void RowsInserted(int first, int last) override {
        End("insert", first, last);
        for (int r = first; r <= last; ++r)
            FRows.insert(r, FGrid.RowAt(r));
        Check();
    }
    void RowsAboutToBeRemoved(int first, int last) override { Begin("remove", first, last); }
    // The count is last - first + 1, so "remove 1-2" drops two rows and leaves the mirror's
    // indexes matching the grid's again.
    void RowsRemoved(int first, int last) override {
        End("remove", first, last);
        FRows.remove(first, last - first + 1);
        Check();
    }
    void RowsAboutToBeMoved(int first, int last, int destination) override {
        Begin("move", first, last, destination);
        // A destination from first to last + 1 would leave every row where it is, so the grid is
        // expected never to announce such a move.
        EXPECT_TRUE(destination < first || destination > last + 1) << "a move that moves nothing";
    }
    // The destination is the row, counted before the move, ahead of which the block lands.
    void RowsMoved(int first, int last, int destination) override {
        End("move", first, last, destination);
        const TStringMatrix moved = FRows.mid(first, last - first + 1);
        // When the destination lies past the block, taking the block out first shifts it down by
        // the block's size. For "move 1-1 before 5" over a to f, moved is {b} and to is 5 - 1 = 4.
        // After the removal the rows are a c d e f, and inserting at 4 gives a c d e b f.
        const int to = destination > last ? destination - int(moved.size()) : destination;
        FRows.remove(first, moved.size());
        for (qsizetype i = 0; i < moved.size(); ++i)
            FRows.insert(to + i, moved[i]);
        Check();
    }
    // A change keeps every row in its place and only refreshes the texts of first to last. It
    // comes without a beginning, so no announcement may be open while it arrives.
    void RowsChanged(int first, int last) override {
        EXPECT_TRUE(FPending.isEmpty());
        Log.append(QStringLiteral("change %1-%2").arg(first).arg(last));
        for (int r = first; r <= last; ++r)
            FRows[r] = FGrid.RowAt(r);
        Check();
    }
    void LayoutAboutToBeChanged() override { Begin("layout", 0, 0); }
    // newRowOf[r] is the new position of the row that stood at r, so the vector must hold one
    // entry per row and reach each position once. A target named twice leaves a row empty in the
    // mirror, and the check below then fails.
    void LayoutChanged(const std::vector<int>& newRowOf) override {
        End("layout", 0, 0);
        ASSERT_EQ(newRowOf.size(), size_t(FRows.size()));
        TStringMatrix rows(FRows.size());
        for (size_t r = 0; r < newRowOf.size(); ++r)
            rows[newRowOf[r]] = FRows[qsizetype(r)];
        FRows = rows;
        Check();
    }
    void AboutToBeReset() override { Begin("reset", 0, 0); }
    // After a reset the mirror simply re-reads everything. A check here would only compare the
    // grid with itself.
    void Reset() override {
        End("reset", 0, 0);
        FRows = FGrid.Texts();
    }

private:
    // At most one announcement may be open at a time. Its description waits in FPending until End
    // matches it. The check makes sure the grid has not changed yet when it announces.
    void Begin(const char* what, int first, int last, int destination = -1) {
        EXPECT_TRUE(FPending.isEmpty()) << "nested announcement " << what;
        EXPECT_LE(first, last);
        FPending = Describe(what, first, last, destination);
        // Before a change the grid still holds what the view shows.
        Check();
    }
    // End rebuilds the description from its own arguments. An end whose kind or range differs from
    // its beginning, or that had no beginning, fails the comparison before the entry is logged.
    void End(const char* what, int first, int last, int destination = -1) {
        const QString done = Describe(what, first, last, destination);
        EXPECT_EQ(FPending, done) << "an end without its beginning";
        FPending.clear();
        Log.append(done);
    }
    // Layout and reset are logged by their kind alone, whatever range is passed. The default
    // destination of -1 leaves out the "before" part.
    static QString Describe(const char* what, int first, int last, int destination) {
        if (QLatin1StringView(what) == "layout" || QLatin1StringView(what) == "reset")
            return QString::fromLatin1(what);
        QString text = QStringLiteral("%1 %2-%3").arg(QLatin1StringView(what)).arg(first).arg(last);
        if (destination >= 0)
            text += QStringLiteral(" before %1").arg(destination);
        return text;
    }
    // The whole mirrored matrix is compared with the grid. Any row that the announcements failed
    // to cover therefore shows up at the next check.
    void Check() const { EXPECT_EQ(FRows, FGrid.Texts()); }

    const TSortableGrid& FGrid;
    TStringMatrix FRows;
    QString FPending;
};

// Every call that would change the project does nothing, and each path resolves to itself, so only
// the list and its grid take part in these tests.
class TNoProject : public IFileListProject {
public:
    void SetFiles(const QStringList&) override {}
    void AddFiles(const QStringList&) override {}
    void RemoveFiles(const QStringList&) override {}
    void RemoveAllFiles() override {}
    QString ResolvePath(const QString& path) const override { return path; }
};

// Turns a local date and time into the value that date cells hold, for use in building rows and in
// expectations.
Platform::TDateTimeValue ValueOf(const QDateTime& local) {
    return Platform::ToDateTimeValue(local);
}
} // namespace

// Each case loads its files into a fresh list, attaches a new mirror, runs one operation and
// compares the logged announcements with the expected ones.
TEST(GridChanges, OperationsAnnounceOnlyTheRowsTheyTouch) {
    TTempFolder temp;
    struct Case {
        const char* name;
        QStringList files; // the list before, as files a, b, ... in the temporary folder
        std::function<void(TProjectFileList&, const TTempFolder&)> run;
        QStringList log;
    };
    // Selects row 0 only; the move cases capture it.
    const TGridSelection first = TGridSelection::Single(0);
    const Case cases[] = {
        {"folder add to an empty list fills the blank row first",
         {},
         [](TProjectFileList& l, const TTempFolder& t) {
             // An empty list shows one blank row. Of the two added files, the second is inserted
             // as row 1 and the first fills row 0, which is announced as a change.
             l.AddFromFolderGrid(t.Dir.path(),
                                 {FileList::FileRow("x", 1, 0, 0), FileList::FileRow("y", 2, 0, 0)});
         },
         {"insert 1-1", "change 0-0"}},
        {"folder add appends",
         {"a", "b", "c"},
         [](TProjectFileList& l, const TTempFolder& t) {
             // The two new rows go after a, b and c, at rows 3 and 4.
             l.AddFromFolderGrid(t.Dir.path(),
                                 {FileList::FileRow("x", 1, 0, 0), FileList::FileRow("y", 2, 0, 0)});
         },
         {"insert 3-4"}},
        {"folder add to a sorted list inserts, then sorts",
         {"b", "c"},
         [](TProjectFileList& l, const TTempFolder& t) {
             // Sorting by path announces one layout. The added row is then inserted at the end, as
             // row 2, and a second layout moves it into its sorted place.
             l.HeaderClick(FileColumn::Path, false, 0);
             l.AddFromFolderGrid(t.Dir.path(), {FileList::FileRow("a", 1, 0, 0)});
         },
         {"layout", "insert 2-2", "layout"}},
        {"drop appends",
         {"a"},
         [](TProjectFileList& l, const TTempFolder& t) {
             // The file is named directly and found again inside the dropped folder, yet the log
             // shows only one row inserted, after a.
             l.AddDropped({t.Write("tree/x"), t.Path("tree")});
         },
         {"insert 1-1"}},
        {"single add after a row",
         {"a", "b"},
         [](TProjectFileList& l, const TTempFolder& t) { l.CheckAddFileToProject(0, t.Path("new")); },
         {"insert 1-1"}},
        {"remove a block",
         {"a", "b", "c", "d"},
         [](TProjectFileList& l, const TTempFolder&) {
             // Rows 1 and 2 (b and c) go as one block in a single announcement.
             l.RemoveSelected({.Current = 1, .Top = 1, .Bottom = 2});
         },
         {"remove 1-2"}},
        {"removing every row leaves the first one blank",
         {"a", "b"},
         [](TProjectFileList& l, const TTempFolder&) {
             // The list keeps one row even when it is emptied, so only row 1 is removed and row 0
             // is cleared as a change.
             l.RemoveSelected({.Current = 0, .Top = 0, .Bottom = 1});
         },
         {"remove 1-1", "change 0-0"}},
        {"missing files go run by run, the last first",
         {"a", "b", "c", "d", "e"},
         [](TProjectFileList& l, const TTempFolder& t) {
             // With b, d and e gone, the missing rows form two runs: 3-4 (d and e) and 1-1 (b).
             // Removing the later run first keeps the earlier run's row numbers valid.
             QFile::remove(t.Path("b"));
             QFile::remove(t.Path("d"));
             QFile::remove(t.Path("e"));
             l.RemoveNonExisting(0);
         },
         {"remove 3-4", "remove 1-1"}},
        {"move up: the row above the block goes below it",
         {"a", "b", "c", "d", "e", "f"},
         [](TProjectFileList& l, const TTempFolder&) { l.MoveUp({.Current = 2, .Top = 2, .Bottom = 4}); },
         {"move 1-1 before 5"}},
        {"move down: the row below the block goes above it",
         {"a", "b", "c", "d", "e", "f"},
         [](TProjectFileList& l, const TTempFolder&) { l.MoveDown({.Current = 1, .Top = 1, .Bottom = 3}); },
         {"move 4-4 before 1"}},
        {"move to a later position",
         {"a", "b", "c", "d"},
         [first](TProjectFileList& l, const TTempFolder&) { l.MoveToPosition(first, 3); },
         {"move 0-0 before 3"}},
        {"move to an earlier position",
         {"a", "b", "c", "d"},
         [](TProjectFileList& l, const TTempFolder&) { l.MoveToPosition(TGridSelection::Single(3), 2); },
         {"move 3-3 before 1"}},
        {"move to where the row is",
         {"a", "b"},
         [first](TProjectFileList& l, const TTempFolder&) { l.MoveToPosition(first, 1); },
         {}},
        {"sort",
         {"c", "a", "b"},
         [](TProjectFileList& l, const TTempFolder&) { l.HeaderClick(0, false, 0); },
         {"layout"}},
        {"randomize",
         {"a", "b", "c", "d", "e", "f"},
         [](TProjectFileList& l, const TTempFolder&) { l.Randomize(0, 5); },
         {"layout"}},
        {"reload",
         {"a", "b"},
         [](TProjectFileList& l, const TTempFolder& t) { l.ReloadFileGrid({t.Path("c")}); },
         {"reset"}},
        {"remove all", {"a", "b"}, [](TProjectFileList& l, const TTempFolder&) { l.RemoveAll(); }, {"reset"}},
    };
    // Every case gets its own project, list and view. Its files are written into the shared
    // temporary folder and deleted at the end, so the next case starts from its own names only.
    for (const Case& c : cases) {
        TNoProject project;
        TProjectFileList list(project, TLocaleInfo::Fixed());
        QStringList paths;
        for (const QString& name : c.files)
            paths.append(temp.Write(name));
        // The list is loaded before the view is attached, so the initial load is not logged.
        list.ReloadFileGrid(paths);
        TMirrorView view(list.Grid());
        list.Grid().SetObserver(&view);
        c.run(list, temp);
        EXPECT_EQ(view.Log, c.log) << c.name;
        // The observer is detached so that the grid holds no pointer to the view once this
        // iteration's view is gone.
        list.Grid().SetObserver(nullptr);
        for (const QString& path : paths)
            QFile::remove(path);
    }
}

// Loads 400 files and deletes every other one, which leaves 200 separate one-row gaps. The mirror
// must then receive a single reset instead of 200 removals.
TEST(GridChanges, ManyScatteredRemovalsAreOneReset) {
    TTempFolder temp;
    TNoProject project;
    TProjectFileList list(project, TLocaleInfo::Fixed());
    QStringList paths;
    for (int i = 0; i < 400; ++i)
        paths.append(temp.Write(QString::number(i)));
    list.ReloadFileGrid(paths);
    TMirrorView view(list.Grid());
    list.Grid().SetObserver(&view);
    // Every other file is gone: 200 runs of one row each.
    for (int i = 0; i < 400; i += 2)
        QFile::remove(paths[i]);
    EXPECT_EQ(list.RemoveNonExisting(0).Removed, 200);
    EXPECT_EQ(view.Log, QStringList{"reset"});
    EXPECT_EQ(list.FileCount(), 200);
    // paths[0] was among the deleted files, so paths[1] is the first one left.
    EXPECT_EQ(list.Files().first(), paths[1]);
}

// The grid is already sorted by column 0, descending, before the folder is read. The rescan must
// still come as a single reset and leave b.txt above a.txt.
TEST(GridChanges, ARescanIsOneResetEvenWhenItSorts) {
    TTempFolder temp;
    temp.Write("b.txt");
    temp.Write("a.txt");
    TFolderPanel panel(TLocaleInfo::Fixed());
    panel.Grid().SortBy("0 desc");
    TMirrorView view(panel.Grid());
    panel.Grid().SetObserver(&view);
    panel.RefreshFolderFiles({.Folder = temp.Dir.path(), .Mask = "*"});
    EXPECT_EQ(view.Log, QStringList{"reset"});
    EXPECT_EQ(panel.Grid().Cell(FileColumn::Path, 0), "b.txt");
}

TEST(GridValues, SizesAndDatesAreValuesShownAsText) {
    TTempFolder temp;
    // The five bytes written here make a size of 5, which is stored as an integer cell rather than
    // as text.
    const QString file = temp.Write("f.txt", "12345");
    const QDateTime modified(QDate(2021, 3, 4), QTime(5, 6, 7));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(modified, QFileDevice::FileModificationTime));
    }
    TNoProject project;
    TProjectFileList list(project, TLocaleInfo::Fixed());
    list.ReloadFileGrid({file, temp.Path("missing")});
    const TSortableGrid& grid = list.Grid();
    EXPECT_EQ(grid.CellAt(FileColumn::Size, 0).Kind(), TGridCell::TKind::Integer);
    EXPECT_EQ(grid.CellAt(FileColumn::Size, 0).IntegerValue(), 5);
    EXPECT_EQ(grid.CellAt(FileColumn::Modified, 0).Kind(), TGridCell::TKind::DateTime);
    EXPECT_DOUBLE_EQ(grid.CellAt(FileColumn::Modified, 0).DateTimeValue(), ValueOf(modified));
    // The fixed locale writes month/day/year followed by a 12-hour time with seconds and AM or PM.
    EXPECT_EQ(grid.Cell(FileColumn::Modified, 0), "3/4/2021 5:06:07 AM");
    // A file that is gone: the zero date and size 0, still values.
    EXPECT_EQ(grid.CellAt(FileColumn::Modified, 1), TGridCell::DateTime(0));
    // These are the cells after the path in the missing file's row. Both date columns show day 0
    // as 12/30/1899, the third cell is empty, and the size shows as "0".
    EXPECT_EQ(grid.RowAt(1).mid(1), (QStringList{"12/30/1899", "", "0", "12/30/1899"}));
}

// Builds three rows by hand. The two December times differ only in their seconds, so under this
// locale both show the same text, as the assertion below confirms.
TEST(GridValues, SortsCompareValuesNotTheirTexts) {
    // A locale whose dates leave out the year and the seconds: the texts alone would put December after
    // January and could not tell two moments of one minute apart.
    TLocaleInfo locale = TLocaleInfo::Fixed();
    locale.ShortDateFormat = QStringLiteral("mmmm d");
    locale.LongTimeFormat = QStringLiteral("h:nn");
    TNoProject project;
    TProjectFileList list(project, locale);
    const auto row = [](const char* name, qint64 size, const QDateTime& modified) {
        return FileList::FileRow(name, size, ValueOf(modified), 0);
    };
    // The folder "/d" is joined to each name, which gives paths such as "/d/jan".
    list.AddFromFolderGrid("/d", {
                                     row("jan", 9, QDateTime(QDate(2024, 1, 1), QTime(10, 0, 0))),
                                     row("dec-late", 10, QDateTime(QDate(2023, 12, 31), QTime(23, 59, 50))),
                                     row("dec-early", 100, QDateTime(QDate(2023, 12, 31), QTime(23, 59, 1))),
                                 });
    ASSERT_EQ(list.Grid().Cell(FileColumn::Modified, 1), list.Grid().Cell(FileColumn::Modified, 2));
    // By value the order is 23:59:01, then 23:59:50 on 31 December 2023, then 1 January 2024.
    // Sorted as texts, "January" would come before "December".
    list.HeaderClick(FileColumn::Modified, false, 0);
    EXPECT_EQ(list.Files(), (QStringList{"/d/dec-early", "/d/dec-late", "/d/jan"}));
    // By value the sizes run 9, 10, 100. Sorted as texts, the order would be "10", "100", "9".
    list.HeaderClick(FileColumn::Size, false, 0);
    EXPECT_EQ(list.Files(), (QStringList{"/d/jan", "/d/dec-late", "/d/dec-early"}));
    // The sizes travel from the folder grid as values, and so does the total.
    EXPECT_EQ(list.TotalSize(), 119);
}

// For each zone this compares values.Of with the direct conversion DateTimeValue at sample
// instants across all of 2024, counting the mismatches.
TEST(GridValues, FileTimesTakeTheZoneAnHourAtATime) {
    // Zones whose offsets change on the hour, in the middle of an hour of UTC, and by half an hour.
    const QByteArray savedZone = qgetenv("TZ");
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    for (const char* zone : {"Europe/Berlin", "America/St_Johns", "Australia/Lord_Howe"}) {
        qputenv("TZ", zone);
        ::tzset();
        FilesDateText::TDateTimeValues values;
        const qint64 start = QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
        int mismatches = 0;
        // 2024 has 366 days, so the loop covers the whole year. The step of 433001 ms (7 minutes
        // plus 13.001 s) shifts the minute and second of every sample, which gives about 73,000
        // instants.
        for (qint64 ms = start; ms < start + 366LL * 86400000; ms += 7 * 60000 + 13001) {
            if (values.Of(ms) != FilesDateText::DateTimeValue(ms))
                ++mismatches;
        }
        EXPECT_EQ(mismatches, 0) << zone;
    }
    if (hadZone)
        qputenv("TZ", savedZone);
    else
        qunsetenv("TZ");
    ::tzset();
}
