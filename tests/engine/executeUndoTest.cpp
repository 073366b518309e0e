// The Execute command's checks and messages, and the undo of a run.
#include "runTestSupport.h"

#include "engine/journalFiles.h"
#include "engine/journalUndo.h"
#include "engine/runJournal.h"
#include "engine/undoExecution.h"
#include "engine/undoJob.h"
#include "platform/fileOps.h"
#include "platform/stateFolder.h"

#include <QFileInfo>
#include <QSet>

namespace {
// Records what the run shows and answers its questions as told.
class TRecordingUi : public IExecuteUi {
public:
    void ShowMessage(TMessageKind kind, const QString& text) override { Messages.append({kind, text}); }
    bool ConfirmExecution(const QString& question) override {
        Questions.append(question);
        return Confirm;
    }
    TOverwriteAnswer AskOverwrite(const QString&) override { return TOverwriteAnswer::Yes; }
    void BeforeProcessingFile(const TRunProgress&) override { ++Files; }
    void OfferLog(const QString& finalMessage, const QString& logFile) override {
        Offered = OpenLogQuestion(finalMessage, logFile);
    }

    QList<QPair<TMessageKind, QString>> Messages;
    QStringList Questions;
    QString Offered;
    bool Confirm = true;
    int Files = 0;
};

class ExecuteTest : public RunFixture {
protected:
    TExecuteResult Execute(bool isTest, bool useTargetFolder = false) {
        TExecuteRequest request;
        request.IsTest = isTest;
        request.UseTargetFolder = useTargetFolder;
        request.Locale = TLocaleInfo::Fixed();
        request.Now = &FixedNow;
        return ExecuteProject(Project, request, Ui);
    }

    QString LastMessage() const { return Ui.Messages.isEmpty() ? QString() : Ui.Messages.last().second; }

    TRecordingUi Ui;
};

TEST_F(ExecuteTest, ChecksBeforeTheRun) {
    EXPECT_FALSE(Execute(false).Started);
    EXPECT_EQ(LastMessage(), "Please select files to rename or copy.");

    Project.SetFiles({Write("a.txt")});
    EXPECT_FALSE(Execute(true).Started);
    EXPECT_TRUE(LastMessage().startsWith("The project settings do not allow to copy/rename files.\n"));

    Project.SetActions({"USE_NUMERIC_SCHEMA:9;APPLYING:REPLACE;SEPARATOR:;"});
    Project.SetFiles({Write("a.txt"), Write("b.txt")});
    EXPECT_FALSE(Execute(true).Started);
    EXPECT_TRUE(LastMessage().startsWith("Action 1: Enumeration schema dimension"));

    Project.SetActions({"ADD_PREFIX:x;"});
    Project.SetTargetDir(" ");
    EXPECT_FALSE(Execute(true, true).Started);
    EXPECT_EQ(LastMessage(), "Please specify target location.");

    // A real run asks first; Cancel stops before anything changes.
    Ui.Confirm = false;
    Project.SetTargetDir(QString());
    Project.SetOverwriteExisting(true);
    const TExecuteResult cancelled = Execute(false);
    EXPECT_FALSE(cancelled.Started);
    EXPECT_EQ(Ui.Questions.last(), "Execute specified actions for selected files (2)?\n\n"
                                   "Attention! The project parameters will disable undo function.");
    EXPECT_EQ(Tree(), (QStringList{"a.txt", "b.txt"}));
}

TEST_F(ExecuteTest, RunsReportAndOfferUndo) {
    Project.SetFiles({Write("a.txt"), Write("b.txt")});
    Project.SetActions({"ADD_PREFIX:x;"});
    Project.SetTargetDir(Path("out/deep"));

    TExecuteResult test = Execute(true, true);
    EXPECT_TRUE(test.Started);
    EXPECT_EQ(LastMessage(), "Test finished. Please see log for details.");
    EXPECT_FALSE(test.UndoEnabled.has_value());
    EXPECT_EQ(test.PreviewRows.size(), 4);
    // A test run makes no folder, not even the target location.
    EXPECT_TRUE(Project.UndoFolderList().IsEmpty());
    EXPECT_FALSE(QFileInfo::exists(Path("out")));

    TExecuteResult real = Execute(false, true);
    EXPECT_EQ(real.Count, 2);
    EXPECT_EQ(real.FailedCount, 0);
    EXPECT_EQ(LastMessage(), "2 files successfully processed.");
    EXPECT_EQ(Ui.Messages.last().first, TMessageKind::Information);
    EXPECT_EQ(Project.UndoFolderList().Items(), (QStringList{Path("out"), Path("out/deep")}));
    ASSERT_TRUE(real.UndoEnabled.has_value());
    EXPECT_TRUE(*real.UndoEnabled);
    EXPECT_EQ(real.UndoHint.value_or(""), "Undo ( - 3/12/2024 10:15:02 AM)");

    // With a log file the final message offers to open it.
    Project.SetLogFile(Path("run.log"));
    QDir(Path("out")).removeRecursively();
    Execute(false, true);
    EXPECT_EQ(Ui.Offered, "2 files successfully processed.\n\nExecution log written to file '" +
                              Path("run.log") + "'.\n\nDo you want to open log file?");

    // Every target exists: nothing to undo.
    Project.SetLogFile(QString());
    const TExecuteResult skipped = Execute(false, true);
    EXPECT_EQ(LastMessage(), "0 files processed.");
    EXPECT_EQ(skipped.FailedCount, 0); // skipped targets are no failures
    EXPECT_FALSE(skipped.UndoEnabled.value_or(true));

    // A caller that drops the project after the run leaves the files' undo records out; the journal has them.
    QDir(Path("out")).removeRecursively();
    TExecuteRequest request;
    request.UseTargetFolder = true;
    request.Locale = TLocaleInfo::Fixed();
    request.KeepUndoRecords = false;
    const TExecuteResult dropped = ExecuteProject(Project, request, Ui);
    EXPECT_EQ(dropped.Count, 2);
    EXPECT_FALSE(dropped.UndoEnabled.value_or(true));
    EXPECT_TRUE(Project.UndoFileList().IsEmpty());
    EXPECT_TRUE(Project.UndoFileRecords().isEmpty());
    TJournalRun run;
    ASSERT_TRUE(ReadJournalFile(JournalFilesNewestFirst(DefaultJournalFolder()).value(0), run));
    EXPECT_EQ(run.Entries.size(), 2);
}

TEST(ExecuteMessages, FinalMessagesAndHints) {
    EXPECT_EQ(FinalMessage(false, 1), "1 file successfully processed.");
    EXPECT_EQ(FinalMessage(false, 0), "0 files processed.");
    EXPECT_EQ(UndoHintFromLog({"x", "FINISHTIME: 1/2/2024 3:04:05 PM", "y"}, "/p/trip.tbx"),
              "Undo (trip.tbx - 1/2/2024 3:04:05 PM)");
    EXPECT_FALSE(UndoHintFromLog({"<FinishTime>1/2/2024</FinishTime>"}, "/p/trip.tbx").has_value());
}

class UndoTest : public RunFixture {};

TEST_F(UndoTest, UndoOfACopyRunDeletesCopiesAndCreatedFolders) {
    Project.SetFiles({Write("a.txt"), Write("b.txt"), Write("c.txt")});
    Project.SetActions({"ADD_PREFIX:sub\\;"});
    Project.SetTargetDir(Path("out"));
    QStringList created;
    Platform::ForceDirectories(Path("out"), created);
    Project.UndoFolderList().AddStrings(created);
    EXPECT_EQ(Run(), 3);
    const TUndoResult undo = UndoExecution(Project);
    EXPECT_TRUE(undo.ErrorText.isEmpty());
    EXPECT_EQ(undo.Count, 3);
    EXPECT_EQ(Tree(), (QStringList{"a.txt", "b.txt", "c.txt"}));
    EXPECT_TRUE(Project.UndoFileList().IsEmpty());
    EXPECT_TRUE(Project.UndoFolderList().IsEmpty());
}

TEST_F(UndoTest, MovedFilesGoBackEvenWhenTheMainActionChanged) {
    Project.SetFiles({Write("a.txt", "A"), Write("b.txt", "B")});
    Project.SetActions({"TO_UPPER"});
    Project.SetRenaming(true);
    EXPECT_EQ(Run(), 2);
    EXPECT_EQ(Tree(), (QStringList{"A.txt", "B.txt"}));
    Project.SetRenaming(false); // undo must still move, never delete
    EXPECT_TRUE(UndoExecution(Project).ErrorText.isEmpty());
    EXPECT_EQ(Tree(), (QStringList{"a.txt", "b.txt"}));
    EXPECT_EQ(Read(Path("a.txt")), "A");
}

TEST_F(UndoTest, AFailureStopsAndKeepsTheRecords) {
    Project.SetFiles({Write("a.txt"), Write("b.txt")});
    Project.SetActions({"ADD_PREFIX:d\\;"});
    EXPECT_EQ(Run(), 2);
    Write("d/user-file.txt"); // the created folder is not empty any more
    TUndoResult undo = UndoExecution(Project);
    EXPECT_EQ(undo.ErrorText, "Unable to delete folder\n'" + Path("d") + "'.");
    EXPECT_EQ(Project.UndoFileList().Count(), 2);
    EXPECT_EQ(Project.UndoFolderList().Count(), 1);

    // Again: the copies are gone already, so the first reversal fails now.
    undo = UndoExecution(Project);
    EXPECT_EQ(undo.ErrorText, "Unable to delete file\n'" + Path("d/b.txt") + "'.");
}

// Real runs with their journal, and its undo: only what a run did, and only while it is still the run's own.
class JournalUndoTest : public RunFixture {
protected:
    TRunResult RunWithJournal() {
        TRunOptions options = Options();
        options.JournalFolder = Path("journal");
        TRunJob job(TRunInput::FromProject(Project, false), options);
        job.Start();
        return job.Result();
    }

    // The newest run not undone yet, undone; its lines in `lines`.
    TJournalUndoResult UndoNewest(QStringList& lines) {
        lines.clear();
        const std::optional<TJournalRun> run =
            NewestJournalRun(Path("journal"), [](const TJournalRun& candidate) { return !candidate.Undone; });
        EXPECT_TRUE(run.has_value());
        return run ? UndoJournalRun(*run, [&lines](const QString& line) { lines.append(line); })
                   : TJournalUndoResult();
    }

    // The files and folders outside the journal's folder, with their contents.
    QStringList Files() const {
        QStringList files;
        for (const QString& entry : Tree()) {
            if (!entry.startsWith("journal/"))
                files.append(entry.endsWith(u'/') ? entry
                                                  : entry + '=' + QString::fromUtf8(Read(Path(entry))));
        }
        return files;
    }
};

// The everyday way undo once deleted what it never made: the same copy project run twice, undone once.
TEST_F(JournalUndoTest, UndoOfASecondCopyRunKeepsTheFirstRunsCopiesAndSkippedTargets) {
    Project.SetFiles({Write("src/a.txt", "A"), Write("src/b.txt", "B")});
    Project.SetActions({"ADD_PREFIX:n_;"});
    Project.SetTargetDir(Path("out"));
    Write("out/n_b.txt", "the user's");
    const TRunResult first = RunWithJournal();
    EXPECT_EQ(first.Count, 1);
    EXPECT_EQ(first.SkippedCount, 1);
    const QStringList afterFirst = Files();
    EXPECT_EQ(RunWithJournal().SkippedCount, 2);

    QStringList lines;
    TJournalUndoResult undone = UndoNewest(lines);
    EXPECT_EQ(lines, QStringList());
    EXPECT_EQ(undone.Restored, 0);
    EXPECT_EQ(Files(), afterFirst);

    undone = UndoNewest(lines);
    EXPECT_EQ(lines, QStringList{"copy removed: " + Path("out/n_a.txt")});
    EXPECT_EQ(Files(), (QStringList{"out/", "out/n_b.txt=the user's", "src/", "src/a.txt=A", "src/b.txt=B"}));
    EXPECT_FALSE(NewestJournalRun(Path("journal"), [](const TJournalRun& r) { return !r.Undone; }));
}

// A moved file that is no longer what the run left at its target (another file took its name, perhaps its
// reused inode; or it was written to since) stays where it is, reported; the run is undone as far as it can
// be.
TEST_F(JournalUndoTest, AMovedFileWhoseIdentityChangedIsLeftAlone) {
    Project.SetFiles({Write("d/a.txt", "A"), Write("d/b.txt", "B"), Write("d/c.txt", "C")});
    Project.SetActions({"ADD_PREFIX:n_;"});
    Project.SetRenaming(true);
    EXPECT_EQ(RunWithJournal().Count, 3);
    ASSERT_TRUE(QFile::remove(Path("d/n_a.txt")));
    Write("d/n_a.txt", "stranger"); // a new file, likely on the inode just freed
    Write("d/n_b.txt", "BB");       // the run's file, written to

    QStringList lines;
    const TJournalUndoResult undone = UndoNewest(lines);
    EXPECT_EQ(undone.Missing, 2);
    EXPECT_EQ(undone.Restored, 1);
    EXPECT_EQ(undone.Failed, 0);
    EXPECT_EQ(Files(), (QStringList{"d/", "d/c.txt=C", "d/n_a.txt=stranger", "d/n_b.txt=BB"}));
    EXPECT_EQ(lines.at(1), "left alone: " + Path("d/n_b.txt") +
                               " (it is not the file the run moved there, or it has changed since)");
    EXPECT_TRUE(lines.at(0).startsWith("left alone: ") || lines.at(0).startsWith("not found: "))
        << lines.at(0).toStdString();
    const TJournalRun run = ListJournalRuns(Path("journal"), TJournalDetail::Summary).value(0);
    EXPECT_TRUE(run.Undone);
    EXPECT_EQ(run.MissingCount, 2);
}

TEST_F(JournalUndoTest, AnOverwritingRunSaysWhatItCannotRestore) {
    for (const bool renaming : {true, false}) {
        SCOPED_TRACE(renaming ? "move" : "copy");
        QDir(Path("")).removeRecursively();
        QDir().mkpath(Path(""));
        Project.SetFiles({Write("src/a.txt", "new"), Write("src/b.txt", "B")});
        Project.SetTargetDir(Path("out"));
        Project.SetRenaming(renaming);
        Project.SetOverwriteExisting(true);
        Write("out/a.txt", "old");
        EXPECT_EQ(RunWithJournal().Count, 2);

        QStringList lines;
        const TJournalUndoResult undone = UndoNewest(lines);
        EXPECT_EQ(undone.Lost, 1);
        EXPECT_EQ(undone.Restored, 2);
        ASSERT_EQ(lines.size(), 3);
        EXPECT_EQ(lines.at(1),
                  "cannot be restored: " + Path("out/a.txt") + " (the run replaced the file that was there)");
        EXPECT_EQ(Files(), (QStringList{"out/", "src/", "src/a.txt=new", "src/b.txt=B"}));
        EXPECT_TRUE(ListJournalRuns(Path("journal"), TJournalDetail::Summary).value(0).MayOverwrite);
    }
}

// The folders made for the run before it began (the target location) and those it made itself.
TEST_F(JournalUndoTest, TheFoldersARunMadeAreRemovedWhenEmpty) {
    Project.SetFiles({Write("src/a.txt"), Write("src/b.txt")});
    Project.SetActions({"ADD_PREFIX:sub\\;"});
    Project.SetTargetDir(Path("out/deep"));
    QStringList created;
    ASSERT_TRUE(Platform::ForceDirectories(Path("out/deep"), created));
    Project.UndoFolderList().AddStrings(created);
    EXPECT_EQ(RunWithJournal().Count, 2);
    const TJournalRun run = ListJournalRuns(Path("journal")).value(0);
    EXPECT_EQ(run.NewFolders, (QStringList{Path("out"), Path("out/deep"), Path("out/deep/sub")}));

    QStringList lines;
    EXPECT_EQ(UndoNewest(lines).Restored, 2);
    EXPECT_EQ(lines.mid(2),
              (QStringList{"folder removed: " + Path("out/deep/sub"), "folder removed: " + Path("out/deep"),
                           "folder removed: " + Path("out")}));
    EXPECT_EQ(Files(), (QStringList{"src/", "src/a.txt=data", "src/b.txt=data"}));
}
// A copy run into folders it made, undone by the job from the journal and from the project's records alike:
// the copies and the folders go, the sources stay; a copy the user changed since stays, reported, and so do
// the folders that hold it.
TEST_F(JournalUndoTest, TheUndoJobRemovesACopyRunsFoldersAndKeepsAChangedCopy) {
    for (const bool fromJournal : {true, false}) {
        for (const bool changeCopy : {false, true}) {
            SCOPED_TRACE(std::string(fromJournal ? "journal" : "records") +
                         (changeCopy ? ", changed copy" : ""));
            QDir(Path("")).removeRecursively();
            QDir().mkpath(Path(""));
            Project.ClearLogs();
            Project.SetFiles({Write("src/a.txt", "A"), Write("src/b.txt", "B"), Write("src/c.txt", "C")});
            Project.SetActions({"ADD_PREFIX:new\\sub\\;"});
            Project.SetTargetDir(Path("out/deep"));
            QStringList created;
            ASSERT_TRUE(Platform::ForceDirectories(Path("out/deep"), created));
            Project.UndoFolderList().AddStrings(created);
            const TRunResult run = RunWithJournal();
            ApplyRunResult(Project, run);
            ASSERT_EQ(run.Count, 3);
            if (changeCopy)
                Write("out/deep/new/sub/b.txt", "the user's own words");

            TUndoJob job(fromJournal ? run.JournalPath : QString(), TUndoRecords::FromProject(Project));
            job.Start();
            const TUndoJobResult& result = job.Result();
            ApplyUndoResult(Project, result);
            EXPECT_EQ(result.FromJournal, fromJournal);
            EXPECT_FALSE(result.Cancelled());
            EXPECT_TRUE(result.Records.ErrorText.isEmpty()) << result.Records.ErrorText.toStdString();
            EXPECT_EQ(result.Journal.Failed, 0);
            EXPECT_TRUE(Project.UndoFileList().IsEmpty());
            EXPECT_TRUE(Project.UndoFolderList().IsEmpty());
            const QString kept = "left in place: " + Path("out/deep/new/sub/b.txt") +
                                 " (it is not the copy the run made, or it has changed since)";
            EXPECT_EQ(result.Lines.contains(kept), changeCopy);
            if (changeCopy) {
                EXPECT_EQ(Files(), (QStringList{"out/", "out/deep/", "out/deep/new/", "out/deep/new/sub/",
                                                "out/deep/new/sub/b.txt=the user's own words", "src/",
                                                "src/a.txt=A", "src/b.txt=B", "src/c.txt=C"}));
            } else {
                EXPECT_EQ(Files(), (QStringList{"src/", "src/a.txt=A", "src/b.txt=B", "src/c.txt=C"}));
            }
        }
    }
}

// An undo stopped after any number of files, a ring among them: each file is at its source or where the run
// left it, never under an undo name; the journal waits, and the next undo finishes.
TEST_F(JournalUndoTest, AnUndoCancelledAnywhereIsConsistentAndTheNextFinishes) {
    bool halfWay = false;
    for (int stopAfter = 0; stopAfter <= 5; ++stopAfter) {
        SCOPED_TRACE(stopAfter);
        QDir(Path("")).removeRecursively();
        QDir().mkpath(Path(""));
        // Numbered from 1 in this order: 2 -> 1, 3 -> 2, 1 -> 3 is a ring, 5 -> 4 and 6 -> 5 a chain.
        QStringList files;
        for (const int n : {2, 3, 1, 5, 6})
            files.append(Write(QStringLiteral("d/%1.txt").arg(n), QByteArray::number(n)));
        Project.SetFiles(files);
        Project.SetActions({"USE_NUMERIC_SCHEMA:1;APPLYING:REPLACE;SEPARATOR:;"});
        Project.SetRenaming(true);
        const TRunResult run = RunWithJournal();
        ASSERT_EQ(run.Count, 5) << run.ErrorText.toStdString();
        const QStringList afterRun = Files();
        ASSERT_EQ(afterRun,
                  (QStringList{"d/", "d/1.txt=2", "d/2.txt=3", "d/3.txt=1", "d/4.txt=5", "d/5.txt=6"}));

        TJournalRun journal;
        ASSERT_TRUE(ReadJournalFile(run.JournalPath, journal));
        int asked = 0;
        TJournalUndoControl control;
        control.CancelRequested = [&asked, stopAfter] { return asked++ >= stopAfter; };
        const TJournalUndoResult cancelled = UndoJournalRun(journal, {}, control);
        // A ring is never left half put back: the undo stops once none of its files waits for its home.
        EXPECT_EQ(cancelled.Cancelled, cancelled.Restored < 5);
        halfWay = halfWay || (cancelled.Cancelled && cancelled.Restored > 0);
        EXPECT_EQ(cancelled.Failed, 0);
        EXPECT_EQ(cancelled.Restored, cancelled.RestoredEntries.size());
        // Every file is either back or where the run put it.
        const QStringList now = Files();
        for (const QString& entry : now)
            EXPECT_FALSE(entry.contains(".tobrix-undo-")) << entry.toStdString();
        EXPECT_EQ(now.size(), afterRun.size());
        QSet<QString> back;
        for (const qsizetype index : cancelled.RestoredEntries)
            back.insert(journal.Entries.at(index).Source);
        for (const TJournalEntry& entry : journal.Entries) {
            const QByteArray own = QFileInfo(entry.Source).completeBaseName().toUtf8();
            EXPECT_EQ(back.contains(entry.Source), Read(entry.Source) == own) << entry.Source.toStdString();
        }
        EXPECT_EQ(ListJournalRuns(Path("journal"), TJournalDetail::Summary).value(0).Undone,
                  !cancelled.Cancelled);

        ASSERT_TRUE(ReadJournalFile(run.JournalPath, journal));
        const TJournalUndoResult finished = UndoJournalRun(journal, {});
        EXPECT_FALSE(finished.Cancelled);
        EXPECT_EQ(finished.Restored, 5);
        EXPECT_EQ(Files(),
                  (QStringList{"d/", "d/1.txt=1", "d/2.txt=2", "d/3.txt=3", "d/5.txt=5", "d/6.txt=6"}));
    }
    EXPECT_TRUE(halfWay);
}
} // namespace
