// Runs from the window on real files: the job on its worker thread, the questions answered by the test,
// the models filled as the run goes, cancel, and the undo of the last run also after a restart.
#include "ui/runController.h"
#include "engine/engineStrings.h"
#include "engine/journalFiles.h"
#include "engine/runJournal.h"
#include "platform/fileOps.h"
#include "project/tobrixProject.h"
#include "tempFolder.h"
#include "ui/progressWindow.h"
#include "ui/windowQuestions.h"
#include "widgetTestApplication.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
class RunControllerTest : public ::testing::Test, protected TTempFolder {
protected:
    QStringList Numbered(int count) {
        QStringList files;
        for (int i = 1; i <= count; ++i)
            files.append(Write(QStringLiteral("d/f%1.txt").arg(i), QByteArray::number(i)));
        return files;
    }

    // Starts a run and waits for its end.
    bool RunAndWait(TRunController& controller, bool isTest) {
        QSignalSpy finished(&controller, &TRunController::RunFinished);
        if (!(isTest ? controller.StartTestRun() : controller.StartExecution()))
            return false;
        return finished.wait(20000);
    }

    // Starts the undo of the last run and waits for its end.
    static bool UndoAndWait(TRunController& controller) {
        QSignalSpy finished(&controller, &TRunController::UndoFinished);
        return controller.UndoLastRun() && finished.wait(20000);
    }

    QStringList Names(const QString& folder) const {
        return QDir(Path(folder)).entryList(QDir::Files, QDir::Name);
    }

    TWidgetTestApplication Application; // before any widget
    QWidget Window;
    TScriptedQuestions Questions;
    TTobrixProject Project;
};

TEST_F(RunControllerTest, ARealRunFillsTheLogAndItsUndoPutsTheFilesBack) {
    Project.SetFiles(Numbered(3));
    Project.SetActions({"ADD_PREFIX:n_;"});
    Project.SetRenaming(true);
    TRunController controller(Project, Questions, &Window);
    QSignalSpy running(&controller, &TRunController::RunningChanged);
    ASSERT_TRUE(RunAndWait(controller, false));
    EXPECT_EQ(Names("d"), (QStringList{"n_f1.txt", "n_f2.txt", "n_f3.txt"}));
    ASSERT_EQ(running.size(), 2);
    EXPECT_TRUE(running.at(0).at(0).toBool());
    EXPECT_FALSE(running.at(1).at(0).toBool());
    EXPECT_TRUE(Questions.Texts().first().startsWith("Execute specified actions for selected files (3)?"));
    EXPECT_EQ(Questions.Texts().last(), "3 files successfully processed.");
    EXPECT_TRUE(controller.LogModel().Lines().contains("Target1: " + Path("d/n_f1.txt")));
    EXPECT_TRUE(controller.UndoEnabled());
    EXPECT_TRUE(controller.UndoHint().startsWith("Undo")) << controller.UndoHint().toStdString();

    ASSERT_TRUE(UndoAndWait(controller));
    EXPECT_EQ(Names("d"), (QStringList{"f1.txt", "f2.txt", "f3.txt"}));
    EXPECT_FALSE(controller.UndoEnabled());
    EXPECT_EQ(controller.LogModel().rowCount(), 0);
}

TEST_F(RunControllerTest, ATestRunFillsThePreviewAndTouchesNothing) {
    Project.SetFiles(Numbered(300));
    Project.SetActions({"ADD_PREFIX:n_;"});
    TRunController controller(Project, Questions, &Window);
    QSignalSpy inserted(&controller.PreviewModel(), &QAbstractItemModel::rowsInserted);
    ASSERT_TRUE(RunAndWait(controller, true));
    // The rows arrive in pieces, each announced as a range.
    EXPECT_GE(inserted.size(), 2);
    EXPECT_EQ(controller.PreviewModel().rowCount(), 600);
    EXPECT_EQ(controller.PreviewModel().index(1, 3).data().toString(), "n_f1.txt");
    EXPECT_EQ(controller.PreviewModel().headerData(4, Qt::Horizontal).toString(), "Error or warning");
    EXPECT_EQ(Names("d").size(), 300);
    EXPECT_TRUE(Names("d").contains("f1.txt"));
}

TEST_F(RunControllerTest, CancelStopsBeforeTheNextFile) {
    Project.SetFiles(Numbered(200));
    Project.SetActions({"ADD_PREFIX:n_;"});
    Project.SetRenaming(true);
    TRunController controller(Project, Questions, &Window);
    QSignalSpy finished(&controller, &TRunController::RunFinished);
    ASSERT_TRUE(controller.StartExecution());
    // The window's Cancel while the job is on its way on the worker thread: not one file is touched.
    controller.Cancel();
    ASSERT_TRUE(finished.wait(20000));
    EXPECT_TRUE(controller.LastResult().Cancelled);
    EXPECT_EQ(controller.LastResult().Count, 0);
    EXPECT_EQ(Names("d").size(), 200);
    EXPECT_TRUE(Names("d").contains("f1.txt"));
    EXPECT_TRUE(controller.LogModel().Lines().contains("USER_ABORT"));
}

TEST_F(RunControllerTest, TheOverwriteQuestionIsAnsweredByTheWindow) {
    const QStringList files = Numbered(2);
    Write("d/n_f1.txt", "old");
    Project.SetFiles(files);
    Project.SetActions({"ADD_PREFIX:n_;"});
    Project.SetOverwriteExisting(true);
    Project.SetOverwritePrompt(true);
    TRunController controller(Project, Questions, &Window);
    // OK to run, No to the one existing target, then the final message.
    Questions.Answers = {QMessageBox::Ok, QMessageBox::No};
    ASSERT_TRUE(RunAndWait(controller, false));
    EXPECT_TRUE(
        Questions.Texts().contains("File '" + Path("d/n_f1.txt") + "' already exists. Overwrite it?"));
    EXPECT_EQ(Read(Path("d/n_f1.txt")), "old");
    EXPECT_EQ(Read(Path("d/n_f2.txt")), "2");
}

TEST_F(RunControllerTest, TheUndoOfTheLastRunSurvivesARestart) {
    Project.SetFiles(Numbered(2));
    Project.SetActions({"ADD_PREFIX:n_;"});
    Project.SetRenaming(true);
    Project.SaveToFile(Path("p.tbx"));
    {
        TRunController controller(Project, Questions, &Window);
        ASSERT_TRUE(RunAndWait(controller, false));
    }
    // A new window over the same project: its undo is offered from the journal.
    TTobrixProject reopened;
    reopened.LoadFromFile(Path("p.tbx"));
    TRunController controller(reopened, Questions, &Window);
    EXPECT_FALSE(controller.UndoEnabled());
    controller.OfferUndoFromJournal();
    ASSERT_TRUE(controller.UndoEnabled());
    EXPECT_TRUE(controller.UndoHint().startsWith("Undo (p.tbx - ")) << controller.UndoHint().toStdString();
    ASSERT_TRUE(UndoAndWait(controller));
    EXPECT_EQ(Names("d"), (QStringList{"f1.txt", "f2.txt"}));
    controller.OfferUndoFromJournal();
    EXPECT_FALSE(controller.UndoEnabled());
}

// A file gone since the run: the undo puts back the rest, says what it could not find, and is done.
TEST_F(RunControllerTest, AnUndoThatMissesAFileSaysSoAndIsDone) {
    Project.SetFiles(Numbered(2));
    Project.SetActions({"ADD_PREFIX:n_;"});
    Project.SetRenaming(true);
    TRunController controller(Project, Questions, &Window);
    Questions.Answers = {QMessageBox::Ok};
    ASSERT_TRUE(RunAndWait(controller, false));
    ASSERT_TRUE(QFile::remove(Path("d/n_f2.txt")));
    ASSERT_TRUE(UndoAndWait(controller));
    EXPECT_EQ(Names("d"), QStringList{"f1.txt"});
    EXPECT_EQ(Questions.Texts().last(),
              "1 files of the last run could not be found as the run left them; they "
              "were left alone, and the log lists them.");
    EXPECT_TRUE(controller.LogModel().Lines().contains("not found: " + Path("d/f2.txt") +
                                                       " (it is no longer at " + Path("d/n_f2.txt") + ")"));
    EXPECT_FALSE(controller.UndoEnabled());
}

// What a run replaced cannot come back: the window offers no undo of a run that was allowed to replace files,
// neither after a restart nor after a crash.
TEST_F(RunControllerTest, ARunThatMayOverwriteIsNotOfferedForUndo) {
    Project.SetFiles(Numbered(2));
    Project.SetActions({"ADD_PREFIX:n_;"});
    Project.SetRenaming(true);
    Project.SetOverwriteExisting(true);
    Project.SetOverwritePrompt(false);
    Project.SaveToFile(Path("p.tbx"));
    Write("d/n_f1.txt", "old");
    {
        TRunController controller(Project, Questions, &Window);
        Questions.Answers = {QMessageBox::Ok};
        ASSERT_TRUE(RunAndWait(controller, false));
        EXPECT_FALSE(controller.UndoEnabled());
    }
    TTobrixProject reopened;
    reopened.LoadFromFile(Path("p.tbx"));
    TRunController controller(reopened, Questions, &Window);
    controller.OfferUndoFromJournal();
    EXPECT_FALSE(controller.UndoEnabled());

    TJournalRun interrupted;
    interrupted.ProjectFileName = Path("p.tbx");
    interrupted.MayOverwrite = true;
    interrupted.Entries = {{Path("d/n_f2.txt"), Path("d/f2.txt"), QString(), true, {}}};
    TRunJournal journal(DefaultJournalFolder());
    ASSERT_TRUE(journal.Begin(interrupted, nullptr));
    EXPECT_FALSE(controller.AskAboutInterruptedRun());
    EXPECT_EQ(Names("d"), (QStringList{"n_f1.txt", "n_f2.txt"}));
    journal.MarkFinished(); // no other test's last run
}
TEST_F(RunControllerTest, AnInterruptedRunIsOfferedForUndoAtStart) {
    const QStringList files = Numbered(2);
    // The journal of a run that was killed after its first file.
    TJournalRun run;
    run.ProjectFileName = Path("p.tbx");
    run.StartedMs = QDateTime::currentMSecsSinceEpoch();
    run.Entries = {{files[0], Path("d/n_f1.txt"), QString(), true, {}},
                   {files[1], Path("d/n_f2.txt"), QString(), true, {}}};
    TRunJournal journal(DefaultJournalFolder());
    QString error;
    ASSERT_TRUE(journal.Begin(run, &error)) << error.toStdString();
    ASSERT_TRUE(QFile::rename(files[0], Path("d/n_f1.txt")));

    TRunController controller(Project, Questions, &Window);
    Questions.Answers = {QMessageBox::No};
    EXPECT_TRUE(controller.AskAboutInterruptedRun());
    EXPECT_TRUE(Questions.Texts().last().contains("(p.tbx)") || Questions.Texts().last().contains(", p.tbx)"))
        << Questions.Texts().last().toStdString();
    EXPECT_EQ(Names("d"), (QStringList{"f2.txt", "n_f1.txt"}));

    Questions.Answers = {QMessageBox::Yes};
    QSignalSpy undone(&controller, &TRunController::UndoFinished);
    EXPECT_TRUE(controller.AskAboutInterruptedRun());
    ASSERT_TRUE(undone.wait(20000));
    EXPECT_EQ(Names("d"), (QStringList{"f1.txt", "f2.txt"}));
    // Undone: nothing more to ask.
    EXPECT_FALSE(controller.AskAboutInterruptedRun());
}
// Cancel in the undo's progress window half-way, from the journal and from the project's records: the files
// the undo reached are back and their records gone, the others are where the run left them (none under an
// undo name), and the second undo finishes.
TEST_F(RunControllerTest, AnUndoCancelledHalfWayIsConsistentAndTheSecondFinishes) {
    for (const bool fromJournal : {true, false}) {
        SCOPED_TRACE(fromJournal ? "journal" : "records");
        QDir(Path("d")).removeRecursively();
        Project.SetFiles(Numbered(40));
        Project.SetActions({"ADD_PREFIX:n_;"});
        Project.SetRenaming(true);
        TRunController controller(Project, Questions, &Window);
        Questions.Answers = {QMessageBox::Ok};
        ASSERT_TRUE(RunAndWait(controller, false));
        if (!fromJournal) {
            ASSERT_TRUE(QFile::remove(JournalFilesNewestFirst(DefaultJournalFolder()).value(0)));
        }

        // The undo goes from the last file to the first; it waits at f20 until Cancel has been clicked.
        QSemaphore clicked;
        const QString stopAt = Path("d/f20.txt");
        Platform::Testing::SetFaultHook([&](Platform::Testing::TFaultPoint point, const QString& path) {
            if (point == Platform::Testing::TFaultPoint::Rename && path == stopAt)
                clicked.tryAcquire(1, 20000);
            return 0;
        });
        QSignalSpy undone(&controller, &TRunController::UndoFinished);
        ASSERT_TRUE(controller.UndoLastRun());
        // The run's own progress window may still be there, hidden, until its deferred delete.
        const auto shownProgress = [this]() -> TRunProgressWindow* {
            for (TRunProgressWindow* form : Window.findChildren<TRunProgressWindow*>()) {
                if (form->isVisible())
                    return form;
            }
            return nullptr;
        };
        TRunProgressWindow* progress = nullptr;
        for (int i = 0; i < 2000 && !(progress = shownProgress()); ++i)
            QTest::qWait(10);
        ASSERT_NE(progress, nullptr);
        QTest::mouseClick(progress->findChild<QPushButton*>(QStringLiteral("BtnCancel")), Qt::LeftButton);
        clicked.release();
        ASSERT_TRUE(undone.wait(20000));
        Platform::Testing::SetFaultHook(nullptr);

        QStringList expected;
        for (int i = 1; i <= 40; ++i)
            expected.append((i < 20 ? QStringLiteral("n_f%1.txt") : QStringLiteral("f%1.txt")).arg(i));
        expected.sort();
        QStringList names = QDir(Path("d")).entryList(QDir::Files | QDir::Hidden);
        names.sort();
        EXPECT_EQ(names, expected);
        ASSERT_EQ(Project.UndoFileRecords().size(), 19);
        EXPECT_EQ(Project.UndoFileList().Count(), 19);
        EXPECT_EQ(Project.UndoFileRecords().last().Source, Path("d/f19.txt"));
        EXPECT_TRUE(controller.UndoEnabled());
        EXPECT_FALSE(controller.IsRunning());

        ASSERT_TRUE(UndoAndWait(controller));
        EXPECT_EQ(Names("d").size(), 40);
        EXPECT_TRUE(Names("d").contains("f1.txt"));
        EXPECT_FALSE(controller.UndoEnabled());
        EXPECT_TRUE(Project.UndoFileRecords().isEmpty());
    }
}
} // namespace
