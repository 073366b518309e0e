// The run goes to the worker thread as a job; its signals come back queued, its questions wait for the
// window's answers, and its result is applied to the project here, on the window's thread.
#include "ui/runController.h"

#include "engine/commandLineStrings.h"
#include "engine/engineStrings.h"
#include "engine/journalFiles.h"
#include "engine/journalUndo.h"
#include "engine/runJournal.h"
#include "project/tobrixProject.h"
#include "ui/progressWindow.h"
#include "ui/runStrings.h"
#include "ui/windowQuestions.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>
#include <QWidget>
#include <memory>
#include <tuple>

TRunController::TRunController(TTobrixProject& project, IWindowQuestions& questions, QWidget* window)
    : QObject(window)
    , FProject(project)
    , FQuestions(&questions)
    , FWindow(window)
    , FUndoHint(EngineStrings::UndoCaption) {
    FWorker.setObjectName(QStringLiteral("Run"));
    FOnWorker.moveToThread(&FWorker);
    FWorker.start();
}

TRunController::~TRunController() {
    if (FJob)
        FJob->Cancel();
    if (FUndo)
        FUndo->Cancel();
    FWorker.quit();
    FWorker.wait();
}

bool TRunController::StartTestRun() {
    return Start(true);
}

bool TRunController::StartExecution() {
    return Start(false);
}

bool TRunController::Start(bool isTest) {
    if (IsRunning())
        return false;
    FRequest = TExecuteRequest();
    FRequest.IsTest = isTest;
    FRequest.Interactive = true;
    FRequest.UseTargetFolder = UseTargetFolder ? UseTargetFolder() : !FProject.TargetDir().isEmpty();
    FRequest.ScreenLogXml = ScreenLogXml;
    FRequest.Locale = Locale;
    FRequest.KeepPreviewRows = false; // the model takes them as they come
    // About a screen refresh: one queued batch of log lines, not one event per file.
    FRequest.ScreenLogIntervalMs = 30;
    FResult = TExecuteResult();
    FCancel = false;
    std::unique_ptr<TRunJob> job = PrepareExecution(FProject, FRequest, *this, FResult);
    if (!job)
        return false;
    if (isTest)
        FPreview.Clear();
    else
        FLog.SetLines({});
    FJob = job.release();
    FJob->moveToThread(&FWorker);
    connect(FJob, &TRunJob::Progress, this,
            [this](const TRunProgress& progress) { BeforeProcessingFile(progress); });
    connect(FJob, &TRunJob::LogWritten, this, [this](const QStringList& lines) { FLog.Append(lines); });
    connect(FJob, &TRunJob::PreviewRowsReady, this,
            [this](const TPreviewRows& rows) { FPreview.Append(rows); });
    connect(FJob, &TRunJob::OverwriteQuestion, this,
            [this](const QString& question) { FJob->AnswerOverwrite(AskOverwrite(question)); });
    connect(FJob, &TRunJob::Finished, this, &TRunController::Finish);
    Q_EMIT RunningChanged(true);
    TRunJob* const running = FJob;
    QMetaObject::invokeMethod(
        running, [running] { running->Start(); }, Qt::QueuedConnection);
    return true;
}

void TRunController::Cancel() {
    FCancel = true;
    if (FJob)
        FJob->Cancel();
    if (FUndo)
        FUndo->Cancel();
}

void TRunController::Finish() {
    TRunJob* const job = FJob;
    // The progress window goes before the run's messages are shown.
    if (FProgress) {
        FProgress->hide();
        FProgress->deleteLater();
    }
    FProgress.clear();
    FLauncher.Clear();
    FinishExecution(FProject, FRequest, *this, *job, FResult);
    if (!FRequest.IsTest && !job->Result().JournalPath.isEmpty())
        FJournalPath = job->Result().JournalPath;
    if (FResult.UndoEnabled)
        SetUndoState(*FResult.UndoEnabled, FResult.UndoHint.value_or(FUndoHint));
    FJob = nullptr;
    job->deleteLater(); // on the worker thread, once its Start has returned
    Q_EMIT StatusText(QString());
    Q_EMIT RunningChanged(false);
    Q_EMIT RunFinished(FRequest.IsTest);
}

void TRunController::BeforeProcessingFile(const TRunProgress& progress) {
    if (!FProgress) {
        FProgress = new TRunProgressWindow(FWindow);
        connect(FProgress, &TRunProgressWindow::CancelClicked, this, &TRunController::Cancel);
        FProgress->show();
    }
    FProgress->ShowFile(progress.Index, progress.FileCount, progress.Source, progress.Target);
    if (progress.FileCount > 0)
        FLauncher.SetProgress(double(progress.Index + 1) / progress.FileCount);
    Q_EMIT StatusText(RunStrings::ProcessingFile.arg(progress.Index + 1).arg(progress.FileCount));
}

void TRunController::ShowMessage(TMessageKind kind, const QString& text) {
    switch (kind) {
    case TMessageKind::Error:
        FQuestions->ShowError(text);
        break;
    case TMessageKind::Warning:
        FQuestions->ShowWarning(text);
        break;
    case TMessageKind::Information:
        FQuestions->ShowInformation(text);
        break;
    }
}

bool TRunController::ConfirmExecution(const QString& question) {
    return FQuestions->Ask(QMessageBox::Question, question, QMessageBox::Ok | QMessageBox::Cancel) ==
           QMessageBox::Ok;
}

TOverwriteAnswer TRunController::AskOverwrite(const QString& question) {
    switch (FQuestions->Ask(QMessageBox::Question, question,
                            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        return TOverwriteAnswer::Yes;
    case QMessageBox::No:
        return TOverwriteAnswer::No;
    default:
        return TOverwriteAnswer::Cancel;
    }
}

void TRunController::OfferLog(const QString& finalMessage, const QString& logFile) {
    if (FQuestions->Ask(QMessageBox::Question, OpenLogQuestion(finalMessage, logFile),
                        QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
        QDesktopServices::openUrl(QUrl::fromLocalFile(logFile));
}

void TRunController::SetUndoState(bool enabled, const QString& hint) {
    FUndoEnabled = enabled;
    FUndoHint = hint;
    Q_EMIT UndoStateChanged(enabled, hint);
}

namespace {
QString JournalFolderOr(const QString& folder) {
    return folder.isEmpty() ? DefaultJournalFolder() : folder;
}
} // namespace

void TRunController::OfferUndoFromJournal() {
    if (IsRunning())
        return;
    FJournalPath.clear();
    // Only the project's newest run can be undone: an older one may have been followed by another.
    const QString project = FProject.FileName();
    const std::optional<TJournalRun> run =
        project.isEmpty()
            ? std::nullopt
            : NewestJournalRun(
                  JournalFolderOr(JournalFolder),
                  [&project](const TJournalRun& candidate) { return candidate.ProjectFileName == project; },
                  TJournalDetail::Summary);
    // A run that was allowed to replace files is never offered: what it replaced cannot come back.
    if (!run || run->Undone || run->MayOverwrite) {
        SetUndoState(false, EngineStrings::UndoCaption);
        return;
    }
    FJournalPath = run->Path;
    const QString time = QDateTime::fromMSecsSinceEpoch(run->StartedMs).toString(Qt::ISODate);
    SetUndoState(true, RunStrings::UndoHintOfJournal.arg(QFileInfo(project).fileName(), time));
}

bool TRunController::AskAboutInterruptedRun() {
    if (IsRunning())
        return false;
    const std::optional<TJournalRun> run = NewestInterruptedRun(JournalFolderOr(JournalFolder));
    if (!run || run->MayOverwrite)
        return false;
    const TJournalRun& newest = *run;
    const QString project = newest.ProjectFileName.isEmpty() ? CommandLineStrings::NewProject.Text()
                                                             : QFileInfo(newest.ProjectFileName).fileName();
    const QString time = QDateTime::fromMSecsSinceEpoch(newest.StartedMs).toString(Qt::ISODate);
    if (FQuestions->Ask(QMessageBox::Question, RunStrings::InterruptedRun.arg(time, project),
                        QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return true;
    // A failed undo keeps the journal for the undo button.
    FJournalPath = newest.Path;
    UndoLastRun();
    return true;
}

bool TRunController::UndoLastRun() {
    if (IsRunning())
        return false;
    FCancel = false;
    auto job = std::make_unique<TUndoJob>(FJournalPath, TUndoRecords::FromProject(FProject));
    FUndo = job.release();
    FUndo->moveToThread(&FWorker);
    // The run's progress window and Cancel, as the run shows them.
    connect(FUndo, &TUndoJob::Progress, this,
            [this](const TRunProgress& progress) { BeforeProcessingFile(progress); });
    connect(FUndo, &TUndoJob::Finished, this, &TRunController::FinishUndo);
    Q_EMIT RunningChanged(true);
    TUndoJob* const running = FUndo;
    QMetaObject::invokeMethod(
        running, [running] { running->Start(); }, Qt::QueuedConnection);
    return true;
}

void TRunController::FinishUndo() {
    TUndoJob* const job = FUndo;
    if (FProgress) {
        FProgress->hide();
        FProgress->deleteLater();
    }
    FProgress.clear();
    FLauncher.Clear();
    // The run's records and log are let go on the worker thread: freeing some 100,000 strings here would
    // keep the window from drawing for tens of milliseconds. These copies share them; the last goes there.
    auto released = std::make_shared<std::tuple<QList<TUndoFileRecord>, QStringList, QStringList>>(
        FProject.UndoFileRecords(), FProject.UndoFileList().Items(), FLog.Lines());
    ApplyUndoResult(FProject, job->Result());
    FUndo = nullptr;
    Q_EMIT StatusText(QString());
    Q_EMIT RunningChanged(false);
    ShowUndoOutcome(job->Result());
    QMetaObject::invokeMethod(
        &FOnWorker, [released = std::move(released)]() mutable { released.reset(); }, Qt::QueuedConnection);
    job->deleteLater(); // on the worker thread, once its Start has returned
    Q_EMIT UndoFinished();
}

void TRunController::ShowUndoOutcome(const TUndoJobResult& result) {
    // A cancelled undo says what it did and stays offered for the rest.
    if (result.Cancelled()) {
        FLog.Append(result.Lines);
        return;
    }
    if (result.FromJournal) {
        const TJournalUndoResult& undone = result.Journal;
        if (undone.Failed > 0 || !undone.MarkError.isEmpty() || undone.Missing > 0 || undone.Kept > 0)
            FLog.Append(result.Lines);
        if (undone.Failed > 0) {
            FQuestions->ShowError(RunStrings::UndoIncomplete.arg(undone.Failed));
            return;
        }
        if (!undone.MarkError.isEmpty()) {
            FQuestions->ShowError(RunStrings::UndoNotMarked.arg(undone.MarkError));
            return;
        }
        // The run is undone as far as it can be: what is missing or kept is said, and the log that lists it
        // stays.
        if (undone.Missing > 0 || undone.Kept > 0) {
            FJournalPath.clear();
            SetUndoState(false, EngineStrings::UndoCaption);
            if (undone.Missing > 0)
                FQuestions->ShowError(RunStrings::UndoMissing.arg(undone.Missing));
            else
                FQuestions->ShowWarning(RunStrings::UndoKeptCopies.arg(undone.Kept));
            return;
        }
    } else {
        if (!result.Records.ErrorText.isEmpty()) {
            FLog.Append(result.Lines);
            FQuestions->ShowError(result.Records.ErrorText);
            return;
        }
        if (!result.Lines.isEmpty()) {
            FJournalPath.clear();
            FLog.Append(result.Lines);
            SetUndoState(false, EngineStrings::UndoCaption);
            FQuestions->ShowWarning(RunStrings::UndoKeptCopies.arg(result.Lines.size()));
            return;
        }
    }
    FJournalPath.clear();
    FLog.SetLines({});
    SetUndoState(false, EngineStrings::UndoCaption);
}
