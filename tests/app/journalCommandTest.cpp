// --journal and --undo on real files, and the warning every other command gives after an interrupted run.
#include "app/headlessCommand.h"
#include "engine/runJournal.h"
#include "headlessCapture.h"
#include "platform/fileOps.h"
#include "platform/stateFolder.h"
#include "tempFolder.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {
class JournalCommand : public ::testing::Test, protected TTempFolder, protected THeadlessCapture {
protected:
    using THeadlessCapture::Run;
    void SetUp() override {
        FHadStateHome = qEnvironmentVariableIsSet("XDG_STATE_HOME");
        FStateHome = qgetenv("XDG_STATE_HOME");
        qputenv("XDG_STATE_HOME", QFile::encodeName(Path("state")));
        ASSERT_EQ(DefaultJournalFolder(), Path("state/tobrix/journal"));
    }

    void TearDown() override {
        if (FHadStateHome)
            qputenv("XDG_STATE_HOME", FStateHome);
        else
            qunsetenv("XDG_STATE_HOME");
    }

    // A run that moved each file to its name with "1" appended, as far as it got.
    TJournalRun MovedRun(const QStringList& sources, const QString& project, bool finished) {
        TJournalRun run;
        run.ProjectFileName = project;
        for (const QString& source : sources) {
            TJournalEntry entry;
            entry.Source = source;
            entry.Target = source + "1";
            run.Entries.append(entry);
        }
        TRunJournal journal(DefaultJournalFolder());
        EXPECT_TRUE(journal.Begin(run, nullptr));
        for (const QString& source : sources)
            EXPECT_TRUE(Platform::MoveFileNoReplace(source, source + "1"));
        if (finished)
            journal.MarkFinished();
        return run;
    }

    static QString Local(qint64 ms) {
        return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }

private:
    bool FHadStateHome = false;
    QByteArray FStateHome;
};

TEST_F(JournalCommand, ListsTheKeptRunsNewestFirst) {
    EXPECT_EQ(Run({"--journal"}), THeadlessStatus::Success);
    EXPECT_EQ(Out, "");
    EXPECT_EQ(Err, "information: No runs are kept in " + DefaultJournalFolder() + ".\n");

    const TJournalRun done = MovedRun({Write("f/a"), Write("f/b")}, Path("one.tbx"), true);
    const TJournalRun cut = MovedRun({Write("f/c")}, QString(), false);
    const TJournalRun undone = MovedRun({Write("f/d")}, Path("three.tbx"), true);
    ASSERT_EQ(UndoJournalRun(undone, {}).Failed, 0);
    EXPECT_EQ(Run({"/JOURNAL"}), THeadlessStatus::Success);
    EXPECT_EQ(Out, Local(undone.StartedMs) + "\t" + Path("three.tbx") + "\t1 file\tundone\n" +
                       Local(cut.StartedMs) + "\t(no project file)\t1 file\tinterrupted\n" +
                       Local(done.StartedMs) + "\t" + Path("one.tbx") + "\t2 files\tfinished\n");
    EXPECT_EQ(Err, "");
}

TEST_F(JournalCommand, UndoTakesTheNewestRunNotUndoneEachTime) {
    const QString a = Write("f/a", "A");
    const QString x = Write("f/x", "X");
    MovedRun({a}, Path("p.tbx"), true);
    MovedRun({x}, Path("p.tbx"), false);

    EXPECT_EQ(Run({"--undo"}), THeadlessStatus::Success);
    EXPECT_EQ(Out, "moved back: " + x + "1 -> " + x + "\n");
    EXPECT_EQ(Err, "");
    EXPECT_EQ(Run({"/undo"}), THeadlessStatus::Success);
    EXPECT_EQ(Out, "moved back: " + a + "1 -> " + a + "\n");
    EXPECT_EQ(Tree().filter("f/"), (QStringList{"f/", "f/a", "f/x"}));

    EXPECT_EQ(Run({"--undo"}), THeadlessStatus::RunFailed);
    EXPECT_EQ(Out, "");
    EXPECT_EQ(Err, "error: There is no run to undo in " + DefaultJournalFolder() + ".\n");

    // Each stands alone.
    EXPECT_EQ(Run({"--undo", Path("p.tbx")}), THeadlessStatus::Usage);
    EXPECT_EQ(Run({"--undo", "--journal"}), THeadlessStatus::Usage);
    EXPECT_EQ(Err, "error: '--undo' stands alone: no project file and no other switch go with it\n");
}

TEST_F(JournalCommand, UndoThatCannotPutAFileBackFails) {
    const QString a = Write("f/a", "ours");
    MovedRun({a, Write("f/b")}, QString(), true);
    Write("f/a", "stranger");

    EXPECT_EQ(Run({"--undo"}), THeadlessStatus::RunFailed);
    const QStringList lines = Out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines.at(0).startsWith("left under a temporary name: " + Path("f/.tobrix-undo-")));
    EXPECT_TRUE(lines.at(0).endsWith("(" + a + " is taken by another file)"));
    EXPECT_EQ(lines.at(1), "moved back: " + Path("f/b1") + " -> " + Path("f/b"));
    EXPECT_EQ(Err, "error: Not every file is back: 1 could not be put back (see above).\n");
    EXPECT_EQ(Read(a), "stranger");
}

TEST_F(JournalCommand, OtherCommandsWarnOnceOfAnInterruptedRun) {
    const TJournalRun cut = MovedRun({Write("f/a")}, Path("p.tbx"), false);
    const QString warning = "warning: The last run (" + Local(cut.StartedMs) + ", " + Path("p.tbx") +
                            ") was interrupted; 'tobrix --undo' puts its files back.\n";
    EXPECT_EQ(Run({"/save", "/e"}), THeadlessStatus::Usage);
    EXPECT_EQ(Err, warning + "error: no project file is named on the command line\n");
    EXPECT_EQ(Run({Path("f")}), THeadlessStatus::Success);
    EXPECT_EQ(Err, warning);
    EXPECT_EQ(Run({"--journal"}), THeadlessStatus::Success);
    EXPECT_EQ(Err, "");

    // Undone, or followed by a run that finished, it is no longer the last word.
    EXPECT_EQ(Run({"--undo"}), THeadlessStatus::Success);
    EXPECT_EQ(Err, "");
    EXPECT_EQ(Run({"/save", "/e"}), THeadlessStatus::Usage);
    EXPECT_EQ(Err, "error: no project file is named on the command line\n");
    MovedRun({Write("f/b")}, QString(), false);
    MovedRun({Write("f/c")}, QString(), true);
    EXPECT_EQ(Run({Path("f")}), THeadlessStatus::Success);
    EXPECT_EQ(Err, "");

    // Its end marker cut short by a crash, a run of many files is interrupted all the same.
    QStringList many;
    for (int i = 0; i < 30; ++i)
        many.append(Write(QStringLiteral("g/%1.f").arg(i)));
    const TJournalRun cutMarker = MovedRun(many, QString(), false);
    QFile journal(cutMarker.Path);
    ASSERT_TRUE(journal.open(QIODevice::Append));
    journal.write("finis");
    journal.close();
    EXPECT_EQ(Run({Path("f")}), THeadlessStatus::Success);
    EXPECT_TRUE(Err.startsWith("warning: The last run (" + Local(cutMarker.StartedMs))) << Err.toStdString();
    ASSERT_TRUE(journal.open(QIODevice::Append));
    journal.write("\nfinished\n");
    journal.close();
    EXPECT_EQ(Run({Path("f")}), THeadlessStatus::Success);
    EXPECT_EQ(Err, "");
}
} // namespace
