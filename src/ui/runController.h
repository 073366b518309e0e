// Runs from the window: the Execute command, the test run and the undo of the last run on a worker thread,
// with the progress window, the questions of the run, and the preview and log models.
#pragma once

#include "engine/executeProject.h"
#include "engine/undoJob.h"
#include "ui/launcherProgress.h"
#include "ui/listModels.h"

#include <QObject>
#include <QPointer>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>

class TTobrixProject;
class IWindowQuestions;
class TRunProgressWindow;
class QWidget;

class TRunController : public QObject, private IExecuteUi {
    Q_OBJECT
public:
    TRunController(TTobrixProject& project, IWindowQuestions& questions, QWidget* window);
    ~TRunController() override;

    // The window's target-location choice "Use the following folder:".
    std::function<bool()> UseTargetFolder;
    bool ScreenLogXml = false;
    TLocaleInfo Locale = TLocaleInfo::FromSystem();
    // Where the journals are read from for the undo; the user's state folder when empty.
    QString JournalFolder;

    bool IsRunning() const { return FJob != nullptr || FUndo != nullptr; }
    // The window's questions changed hands (tests answer them themselves).
    void SetQuestions(IWindowQuestions& questions) { FQuestions = &questions; }
    // The test run (preview) and the real run; false when a run is going on or a check stopped it.
    bool StartTestRun();
    bool StartExecution();
    // As the progress window's Cancel: the run, or the undo, stops before its next file.
    void Cancel();

    // Starts putting the files of the last run back on the worker thread, with the progress window: from its
    // journal where it left one, else from the project's undo records. False while a run or an undo is going
    // on. UndoFinished tells its end.
    bool UndoLastRun();
    // After a project was opened: the undo of its last run is offered when that run's journal is there.
    void OfferUndoFromJournal();
    // At start: when the newest run in the journal never reached its end (a crash, a kill, a power cut), asks
    // whether to put its files back, and does so on Yes. True when it asked.
    bool AskAboutInterruptedRun();

    TPreviewTableModel& PreviewModel() { return FPreview; }
    TLogListModel& LogModel() { return FLog; }
    bool UndoEnabled() const { return FUndoEnabled; }
    const QString& UndoHint() const { return FUndoHint; }
    const TExecuteResult& LastResult() const { return FResult; }

Q_SIGNALS:
    void RunningChanged(bool running);
    // A text for the status bar's first panel.
    void StatusText(const QString& text);
    void UndoStateChanged(bool enabled, const QString& hint);
    void RunFinished(bool isTest);
    void UndoFinished();

private:
    bool Start(bool isTest);
    void Finish();
    void FinishUndo();
    void ShowUndoOutcome(const TUndoJobResult& result);
    void SetUndoState(bool enabled, const QString& hint);

    // What the run asks of the window, on the window's thread; CancelRequested on the run's thread.
    void ShowMessage(TMessageKind kind, const QString& text) override;
    bool ConfirmExecution(const QString& question) override;
    TOverwriteAnswer AskOverwrite(const QString& question) override;
    void BeforeProcessingFile(const TRunProgress& progress) override;
    void OfferLog(const QString& finalMessage, const QString& logFile) override;
    bool CancelRequested() override { return FCancel.load(); }

    TTobrixProject& FProject;
    IWindowQuestions* FQuestions;
    QWidget* FWindow;
    QThread FWorker;
    TRunJob* FJob = nullptr;   // lives on the worker thread while it runs
    TUndoJob* FUndo = nullptr; // likewise
    QObject FOnWorker;         // lives on the worker thread: what is let go there
    TExecuteRequest FRequest;
    TExecuteResult FResult;
    QPointer<TRunProgressWindow> FProgress;
    TLauncherProgress FLauncher;
    std::atomic<bool> FCancel{false};
    TPreviewTableModel FPreview;
    TLogListModel FLog;
    bool FUndoEnabled = false;
    QString FUndoHint;
    // The journal of this window's last real run; found again by project after a restart.
    QString FJournalPath;
};
