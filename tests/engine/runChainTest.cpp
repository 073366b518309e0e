// Runs whose files take each other's names: chains, swaps and rings, with overwriting on and off, and two
// files with one target.
#include "runTestSupport.h"

#include "engine/journalFiles.h"
#include "engine/journalUndo.h"
#include "engine/runJournal.h"
#include "platform/fileOps.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <sys/wait.h>
#include <unistd.h>

namespace {
using Platform::Testing::TFaultPoint;

// TearDown clears the fault hook, so a hook installed by one test never fails renames in the next.
class RunChainTest : public RunFixture {
protected:
    void TearDown() override { Platform::Testing::SetFaultHook(nullptr); }

    // Files "<n>.txt" holding "<n>", listed in the given order, renamed by their place in the list to
    // "<start + place>.txt".
    void ListNumbered(const QList<int>& numbers, int start, const QString& folder = "d") {
        // For example numbers {2, 3, 1} with start 1 give 2.txt -> 1.txt, 3.txt -> 2.txt and 1.txt
        // -> 3.txt. Each file holds its own number, so Contents shows where every file ended up.
        QStringList files;
        for (int n : numbers)
            files.append(Write(QStringLiteral("%1/%2.txt").arg(folder).arg(n), QByteArray::number(n)));
        Project.SetFiles(files);
        Project.SetActions({QStringLiteral("USE_NUMERIC_SCHEMA:%1;APPLYING:REPLACE;SEPARATOR:;").arg(start)});
    }

    // Every name in the folder with its content.
    QMap<QString, QByteArray> Contents(const QString& folder) const {
        QMap<QString, QByteArray> contents;
        // Hidden and system files are listed too, so a temporary name starting with '.' left
        // behind by a ring shows up in the map.
        const QDir dir(Path(folder));
        for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
            contents.insert(name, Read(dir.filePath(name)));
        return contents;
    }
};

// One chain scenario: the numbers of the files in list order, the number the first place is
// renamed to, and the expected name-to-content map.
struct TChainCase {
    const char* Name;
    QList<int> Listed;
    int Start;
    QMap<QString, QByteArray> Expected;
};

TEST_F(RunChainTest, ChainsSwapsAndRingsEndWithEveryFileAtItsNewName) {
    // In "shift up" every target but 4.txt is held by a file of the run, so the run has to start
    // at the free end. In "shift up, listed backwards" place 0 holds 3.txt, which goes to 2.txt,
    // while 1.txt at place 2 goes to 4.txt.
    const TChainCase cases[] = {
        {"shift up", {1, 2, 3}, 2, {{"2.txt", "1"}, {"3.txt", "2"}, {"4.txt", "3"}}},
        {"shift down", {2, 3, 4}, 1, {{"1.txt", "2"}, {"2.txt", "3"}, {"3.txt", "4"}}},
        {"shift up, listed backwards", {3, 2, 1}, 2, {{"2.txt", "3"}, {"3.txt", "2"}, {"4.txt", "1"}}},
        {"swap", {2, 1}, 1, {{"1.txt", "2"}, {"2.txt", "1"}}},
        {"ring of three", {2, 3, 1}, 1, {{"1.txt", "2"}, {"2.txt", "3"}, {"3.txt", "1"}}},
    };
    for (const bool overwrite : {false, true}) {
        for (const TChainCase& c : cases) {
            SCOPED_TRACE(std::string(c.Name) + (overwrite ? ", overwriting" : ""));
            // Each case starts from an empty folder, so files left by the previous case cannot act
            // as strangers holding a target.
            QDir(Path("d")).removeRecursively();
            ListNumbered(c.Listed, c.Start);
            Project.SetRenaming(true);
            Project.SetOverwriteExisting(overwrite);
            QStringList screen;
            QString error;
            // Every file of the case is renamed, and the run reports no error.
            EXPECT_EQ(Run(&screen, &error), int(c.Listed.size()));
            EXPECT_TRUE(error.isEmpty()) << error.toStdString();
            EXPECT_EQ(Contents("d"), c.Expected);
            // Targets held by files of the run are not existing files: nothing is skipped and
            // nothing is replaced, whether overwriting is on or off.
            EXPECT_TRUE(screen.filter("SKIPPED_EXISTING").isEmpty());
            EXPECT_TRUE(screen.filter("REPLACED_OLD").isEmpty());
        }
    }
}

// 1.txt -> 2.txt and 2.txt -> 3.txt: 3.txt is free, so 2.txt has to move first, and the log shows
// it first.
TEST_F(RunChainTest, AChainIsLoggedFromItsFreeEndAndEachRecordGroupStaysWhole) {
    ListNumbered({1, 2}, 2);
    Project.SetRenaming(true);
    QStringList screen;
    EXPECT_EQ(Run(&screen), 2);
    const int start = screen.indexOf(QRegularExpression("StartTime: .*"));
    ASSERT_GE(start, 0);
    // The line right after StartTime is passed over; each source and target pair is followed by
    // its own separator line.
    EXPECT_EQ(screen.mid(start + 2, 6), (QStringList{
                                            "Source2: " + Path("d/2.txt"),
                                            "Target2: " + Path("d/3.txt"),
                                            "-------",
                                            "Source1: " + Path("d/1.txt"),
                                            "Target1: " + Path("d/2.txt"),
                                            "-------",
                                        }));
}

// Numbering by place in the list, the outer file (place 0) takes t/1.txt and the inner one (place
// 1) moves on to t/2.txt. The outer move can only happen after the inner one has left.
TEST_F(RunChainTest, AChainIntoTheTargetFolderAcrossFolders) {
    // x/1.txt goes to t/1.txt, which is itself moving on to t/2.txt.
    const QString outer = Write("x/1.txt", "outer");
    const QString inner = Write("t/1.txt", "inner");
    Project.SetFiles({outer, inner});
    Project.SetActions({"USE_NUMERIC_SCHEMA:1;APPLYING:REPLACE;SEPARATOR:;"});
    Project.SetTargetDir(Path("t"));
    Project.SetRenaming(true);
    for (const bool overwrite : {false, true}) {
        SCOPED_TRACE(overwrite);
        Project.SetOverwriteExisting(overwrite);
        EXPECT_EQ(Run(), 2);
        EXPECT_EQ(Contents("t"), (QMap<QString, QByteArray>{{"1.txt", "outer"}, {"2.txt", "inner"}}));
        EXPECT_TRUE(Contents("x").isEmpty());
        // Back for the second round.
        QFile::rename(Path("t/1.txt"), outer);
        QFile::rename(Path("t/2.txt"), inner);
    }
}

// Copying 2.txt onto 1.txt and 1.txt onto 2.txt: each target is the other copy's source. Each
// content must be read before its file is overwritten, or one content would be lost.
TEST_F(RunChainTest, CopiesThatOverwriteTheirOwnSourcesKeepEveryContent) {
    ListNumbered({2, 1}, 1);
    Project.SetRenaming(false);
    Project.SetOverwriteExisting(true);
    EXPECT_EQ(Run(), 2);
    EXPECT_EQ(Contents("d"), (QMap<QString, QByteArray>{{"1.txt", "2"}, {"2.txt", "1"}}));

    // Without overwriting both targets exist and stay.
    QDir(Path("d")).removeRecursively();
    ListNumbered({2, 1}, 1);
    Project.SetOverwriteExisting(false);
    // Both targets are the sources themselves; without overwriting both count as existing, so
    // nothing is copied and the contents stay as they were.
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(Contents("d"), (QMap<QString, QByteArray>{{"1.txt", "1"}, {"2.txt", "2"}}));
}

// Both files want same.txt. Even with overwriting on, the first keeps the name and the second is
// skipped instead of replacing it.
TEST_F(RunChainTest, TwoFilesWithOneTargetNeverReplaceEachOther) {
    const QString a = Write("d/a.txt", "A");
    const QString b = Write("d/b.txt", "B");
    Project.SetFiles({a, b});
    Project.SetActions({"EXPRESSION:'same';"});
    Project.SetRenaming(true);
    Project.SetOverwriteExisting(true);
    Project.SetBreakOnError(false);

    // Both rows tell of the other file; only the later one is skipped.
    const TPreviewRows rows = Preview();
    // Two files give four preview rows; rows 1 and 3 carry the notes, and each names the other
    // file.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows.at(1).at(4), "Another file of this run gets the same name (file 2).");
    EXPECT_EQ(rows.at(3).at(4), "Another file of this run gets the same name (file 1).");

    QStringList screen;
    EXPECT_EQ(Run(&screen), 1);
    // a.txt, first in the list, takes same.txt; b.txt stays, and the log tells of its skip once.
    EXPECT_EQ(Contents("d"), (QMap<QString, QByteArray>{{"b.txt", "B"}, {"same.txt", "A"}}));
    EXPECT_EQ(screen.filter("SKIPPED_EXISTING").size(), 1);
    EXPECT_EQ(screen.filter("The file '" + a + "' of this run already gets this name").size(), 1);
}

// The rule sends a and b to "same", c to "taken", e to "f" and f to "g". e needs no warning,
// because f leaves its name before e arrives.
TEST_F(RunChainTest, TheTestRunWarnsOfEveryFileTheRunWillSkipAndCountsThem) {
    // a and b get one name, c a name a stranger holds; e takes f's name while f moves on to g.
    QStringList files;
    for (const char* name : {"a", "b", "c", "e", "f"})
        files.append(Write(QStringLiteral("d/%1.txt").arg(name), name));
    Write("d/taken.txt", "stranger");
    Project.SetFiles(files);
    Project.SetActions({"EXPRESSION:iif(<CURRENT_NAME> = 'e', 'f', iif(<CURRENT_NAME> = 'f', 'g', "
                        "iif(<CURRENT_NAME> = 'c', 'taken', 'same')));"});
    Project.SetRenaming(true);
    Project.SetBreakOnError(false);

    // The test run of TRunKind::Test yields preview rows and counts; the real run that follows
    // must skip the same number of files.
    const TRunResult preview = RunProject(Project, Options(TRunKind::Test));
    QStringList notes;
    // Rows with an empty first column are collected; their column 4 gives one note per file in
    // list order: b and a name each other, c hits the stranger, and e and f need no note.
    for (const QStringList& row : preview.PreviewRows) {
        if (row.at(0).isEmpty())
            notes.append(row.at(4));
    }
    EXPECT_EQ(notes, (QStringList{"Another file of this run gets the same name (file 2).",
                                  "Another file of this run gets the same name (file 1).",
                                  "File already exists.", "", ""}));
    // b.txt and c.txt are the two skipped files; a, e and f are the three the real run renames.
    EXPECT_EQ(preview.SkippedCount, 2);
    EXPECT_EQ(preview.FailedCount, 0);

    const TRunResult run = RunProject(Project, Options());
    EXPECT_EQ(run.Count, 3);
    EXPECT_EQ(run.SkippedCount, preview.SkippedCount);
    EXPECT_EQ(Contents("d"), (QMap<QString, QByteArray>{{"b.txt", "b"},
                                                        {"c.txt", "c"},
                                                        {"f.txt", "e"},
                                                        {"g.txt", "f"},
                                                        {"same.txt", "a"},
                                                        {"taken.txt", "stranger"}}));
}

// REPLACE_SUBSTRING turns 1.txt into 2.txt and leaves 2.txt as it is. Because 2.txt never moves,
// its name stays taken, even with overwriting on, and 1.txt is not renamed.
TEST_F(RunChainTest, AFileThatStaysKeepsItsNameEvenWithOverwritingOn) {
    // File 2 keeps its name, so file 1's target stays taken by a file of the run.
    const QString one = Write("d/1.txt", "1");
    const QString two = Write("d/2.txt", "2");
    Project.SetFiles({one, two});
    Project.SetActions({"REPLACE_SUBSTRING:1;REPLACE_WITH:2;"});
    Project.SetRenaming(true);
    Project.SetOverwriteExisting(true);
    Project.SetBreakOnError(false);
    const TPreviewRows rows = Preview();
    EXPECT_EQ(rows.at(1).at(4), "File already exists.");
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(Contents("d"), (QMap<QString, QByteArray>{{"1.txt", "1"}, {"2.txt", "2"}}));
}

TEST_F(RunChainTest, TheTestRunShowsAChainAsTheRunWillDoIt) {
    ListNumbered({1, 2, 3}, 2);
    Project.SetRenaming(true);
    Write("d/9.txt", "stranger");
    // One entry per file: a row with a non-empty first column starts a new entry, and a non-empty
    // column 4 on that row or a following row becomes its warning.
    const auto warnings = [this] {
        QStringList column;
        for (const QStringList& row : Preview()) {
            if (!row.at(0).isEmpty())
                column.append(QString());
            if (!row.at(4).isEmpty())
                column.last() = row.at(4);
        }
        return column;
    };
    // The chain 1 -> 2, 2 -> 3, 3 -> 4 has a free end, and the stranger at 9.txt is no target, so
    // no file is warned of.
    EXPECT_EQ(warnings(), (QStringList{"", "", ""}));
    // A stranger at the free end keeps the whole chain where it is, as the run will.
    Write("d/4.txt", "stranger");
    // With 4.txt taken, 3.txt cannot move, so neither can 2.txt or 1.txt; all three are warned of,
    // and the run renames none.
    EXPECT_EQ(warnings(), QStringList(3, "File already exists."));
    EXPECT_EQ(Run(), 0);
}
// The same ring is run with break-on-error on and off. Whatever the hook makes fail, no content
// may be lost or left under a temporary name, and the run must still log its finish once.
TEST_F(RunChainTest, ARingThatBreaksHalfWayLeavesNoFileUnderATemporaryName) {
    for (const bool breakOnError : {true, false}) {
        SCOPED_TRACE(breakOnError);
        QDir(Path("d")).removeRecursively();
        // 2 -> 1, 3 -> 2, 1 -> 3: 2.txt steps aside, 3.txt follows, then 1.txt cannot move.
        ListNumbered({2, 3, 1}, 1);
        Project.SetRenaming(true);
        Project.SetBreakOnError(breakOnError);
        // Only 1.txt's own move fails; the way back into 3.txt stays open.
        int failures = 0;
        // The hook fails only the first rename it is asked about for d/3.txt, with EACCES; later
        // renames on that path go through.
        Platform::Testing::SetFaultHook([this, &failures](TFaultPoint point, const QString& path) {
            return point == TFaultPoint::Rename && path == Path("d/3.txt") && failures++ == 0 ? EACCES : 0;
        });
        QStringList screen;
        // The count is not checked, since it differs between breaking on the error and going on.
        Run(&screen);
        Platform::Testing::SetFaultHook(nullptr);
        const QMap<QString, QByteArray> contents = Contents("d");
        // Every content is there once, none under a name of the run's own.
        QList<QByteArray> kept = contents.values();
        std::sort(kept.begin(), kept.end());
        EXPECT_EQ(kept, (QList<QByteArray>{"1", "2", "3"}));
        // Temporary names of the run start with '.', and none of them may survive.
        for (const QString& name : contents.keys())
            EXPECT_FALSE(name.startsWith(u'.')) << name.toStdString();
        EXPECT_EQ(screen.filter("FinishTime").size(), 1);
    }
}

// The temporary name of a ring is built from the process id and a counter; a stranger already
// sitting on that name must be left alone, so the run has to pick another one.
TEST_F(RunChainTest, TheTemporaryNameOfARingIsOneThatNoFileHas) {
    const QString taken = QStringLiteral("d/.tobrix-ring-%1-1.tmp").arg(QCoreApplication::applicationPid());
    Write(taken, "someone else's");
    ListNumbered({2, 1}, 1);
    Project.SetRenaming(true);
    EXPECT_EQ(Run(), 2);
    EXPECT_EQ(Contents("d"),
              (QMap<QString, QByteArray>{{"1.txt", "2"}, {"2.txt", "1"}, {taken.mid(2), "someone else's"}}));
}
// {2, 3, 1, 5} from 1: 2.txt, 3.txt and 1.txt form a ring, and 5.txt simply moves to 4.txt. The
// journal lists the entries in the order the run performs them.
TEST_F(RunChainTest, TheJournalHoldsThePlanAndTheRunMarksItsEnd) {
    ListNumbered({2, 3, 1, 5}, 1);
    Project.SetRenaming(true);
    TRunOptions options = Options();
    options.JournalFolder = Path("journal");
    EXPECT_EQ(Run(nullptr, nullptr, {}, options), 4);
    const QList<TJournalRun> runs = ListJournalRuns(Path("journal"));
    ASSERT_EQ(runs.size(), 1);
    EXPECT_TRUE(runs[0].Finished);
    QStringList plan;
    for (const TJournalEntry& entry : runs[0].Entries)
        plan.append(QFileInfo(entry.Source).fileName() + "->" + QFileInfo(entry.Target).fileName() +
                    (entry.Temporary.isEmpty() ? "" : " via temporary"));
    // The ring's first file steps aside first; the others follow from the one that takes its name.
    EXPECT_EQ(plan,
              (QStringList{"2.txt->1.txt via temporary", "3.txt->2.txt", "1.txt->3.txt", "5.txt->4.txt"}));
}

// The ring takes four renames (into the temporary name, two within the ring, and out of the
// temporary name), and 5.txt -> 4.txt makes five. With k = 6 the hook never fires, so the run
// finishes normally.
TEST_F(RunChainTest, AfterACrashAtAnyStepTheJournalPutsEveryFileBack) {
    const QMap<QString, QByteArray> original{{"1.txt", "1"}, {"2.txt", "2"}, {"3.txt", "3"}, {"5.txt", "5"}};
    // The run makes five renames (a ring of three through its temporary name, and one more file); it is
    // killed before each of them in turn, and once it is not.
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        QDir(Path("d")).removeRecursively();
        QDir(Path("journal")).removeRecursively();
        ListNumbered({2, 3, 1, 5}, 1);
        Project.SetRenaming(true);
        TRunOptions options = Options();
        options.JournalFolder = Path("journal");
        // The crash is simulated in a forked child, so the parent survives and inspects the
        // journal and the files the child left behind.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int renames = 0;
            // The hook ends the child at the k-th rename before it happens; _exit skips
            // destructors and exit handlers, so nothing is tidied or reported after the kill.
            Platform::Testing::SetFaultHook([&renames, k](TFaultPoint point, const QString&) {
                if (point == TFaultPoint::Rename && ++renames == k)
                    ::_exit(9);
                return 0;
            });
            Run(nullptr, nullptr, {}, options);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        const bool killed = WEXITSTATUS(status) == 9;
        // Status 9 comes from the hook alone, so it marks a killed run; k from 1 to 5 must each
        // kill.
        EXPECT_EQ(killed, k <= 5);
        const QList<TJournalRun> runs = ListJournalRuns(Path("journal"));
        ASSERT_EQ(runs.size(), 1);
        // A killed run never wrote its finish marker, yet its plan alone is enough for undo to
        // restore the original four files.
        EXPECT_EQ(runs[0].Finished, !killed);
        const TJournalUndoResult undone = UndoJournalRun(runs[0], {});
        EXPECT_EQ(undone.Failed, 0);
        EXPECT_EQ(Contents("d"), original);
    }
}
} // namespace
