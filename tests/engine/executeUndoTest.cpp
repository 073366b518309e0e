// The Execute command's checks and messages, and the undo of a run.
#include "runTestSupport.h"

#include "engine/runJournal.h"
#include "engine/undoExecution.h"
#include "platform/fileOps.h"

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
    EXPECT_TRUE(LastMessage().startsWith("The project settings do not allow to copy/rename files.\r\n"));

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
    EXPECT_EQ(Ui.Questions.last(), "Execute specified actions for selected files (2)?\r\n\r\n"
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
    EXPECT_TRUE(Project.UndoFolderList().IsEmpty()); // a test run that made the folder does not record it

    QDir(Path("out")).removeRecursively();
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
    EXPECT_EQ(Ui.Offered, "2 files successfully processed.\r\n\r\nExecution log written to file '" +
                              Path("run.log") + "'.\r\n\r\nDo you want to open log file?");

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
    EXPECT_EQ(undo.ErrorText, "Unable to delete folder\r\n'" + Path("d") + "'.");
    EXPECT_EQ(Project.UndoFileList().Count(), 2);
    EXPECT_EQ(Project.UndoFolderList().Count(), 1);

    // Again: the copies are gone already, so the first reversal fails now.
    undo = UndoExecution(Project);
    EXPECT_EQ(undo.ErrorText, "Unable to delete file\r\n'" + Path("d/b.txt") + "'.");
}
} // namespace
