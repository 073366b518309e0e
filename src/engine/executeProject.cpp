// The Execute command's checks and flow.
#include "engine/executeProject.h"

#include "base/pathParts.h"
#include "base/textCase.h"
#include "base/tobrixError.h"
#include "engine/applyAction.h"
#include "engine/engineStrings.h"
#include "platform/fileInfo.h"
#include "platform/fileOps.h"
#include "project/tobrixProject.h"

using namespace EngineStrings;

// A test run always gets the test-finished text, whatever the count; a real run gets the processed
// count only from 1 up, so 0 (or less) gives the no-files text. For example, (false, 3) gives
// MsgFilesProcessed.Text(3).
QString FinalMessage(bool isTest, int count) {
    if (isTest)
        return MsgTestFinished;
    if (count >= 1)
        return MsgFilesProcessed.Text(count);
    return MsgNoFilesProcessed;
}

// The three parts are joined with a blank line between each: the final message, the line naming
// the written log, and the question itself.
QString OpenLogQuestion(const QString& finalMessage, const QString& logFile) {
    return finalMessage + QStringLiteral("\n\n") + MsgLogWritten.arg(logFile) + QStringLiteral("\n\n") +
           MsgOpenLog.Text();
}

// The list is walked from its end, so the last FinishTime line wins; the prefix is matched without
// regard to case, and a log without such a line gives no hint.
std::optional<QString> UndoHintFromLog(const QStringList& screenLog, const QString& projectFileName) {
    for (qsizetype i = screenLog.size() - 1; i >= 0; --i) {
        const QString& line = screenLog.at(i);
        if (!line.startsWith(QLatin1String("finishtime"), Qt::CaseInsensitive))
            continue;
        // indexOf finds the first colon, so colons inside the time stay in it: "FinishTime: 12:30"
        // has its colon at 10, and mid(12) skips ": " to give "12:30". Without a colon the time is
        // empty.
        const qsizetype colon = line.indexOf(u':');
        const QString time = colon < 0 ? QString() : line.mid(colon + 2);
        const QStringView name = Base::NameOfPath(projectFileName);
        return UndoCaption.Text() + QStringLiteral(" (") + name + QStringLiteral(" - ") + time + u')';
    }
    return std::nullopt;
}

// The checks run in a fixed order, and the first that fails shows its error and returns no job;
// result.Started then stays false. Results go to the caller only through `result`.
std::unique_ptr<TRunJob> PrepareExecution(TTobrixProject& project, const TExecuteRequest& request,
                                          IExecuteUi& ui, TExecuteResult& result) {
    const bool isTest = request.IsTest;
    // The lambda's nullptr becomes the empty unique_ptr returned by each failed check.
    const auto error = [&](const QString& text) {
        ui.ShowMessage(TMessageKind::Error, text);
        return nullptr;
    };
    const qsizetype fileCount = project.FileList().Count();
    if (fileCount == 0)
        return error(MsgNoFiles);
    // There is nothing to do only when files stay in their folders and both action lists are
    // empty.
    if (!request.UseTargetFolder && project.FilenameActionList().IsEmpty() &&
        project.ExtensionActionList().IsEmpty())
        return error(MsgNothingToDo);
    // The schema check is given the file count; an empty message means it passed.
    const QString schemaMessage = CheckEnumerationSchemas(project.FilenameActionList().Items(), fileCount);
    if (!schemaMessage.isEmpty())
        return error(schemaMessage);
    // A mistyped keyword would otherwise copy every file under its old name without a word.
    for (const QString& action :
         UnknownActions(project.FilenameActionList().Items(), project.ExtensionActionList().Items()))
        ui.ShowMessage(TMessageKind::Warning, MsgUnknownAction.arg(action));
    // Only a real run asks. Declining returns no job without a message. Once confirmed, the result
    // reports undo off unless FinishExecution turns it back on.
    if (!isTest) {
        QString question = MsgConfirmExecute.arg(fileCount);
        if (project.OverwriteExisting())
            question += QStringLiteral("\n\n") + MsgUndoDisabled.Text();
        if (!ui.ConfirmExecution(question))
            return nullptr;
        result.UndoEnabled = false;
    }

    QStringList createdFolders;
    if (request.UseTargetFolder) {
        // A target made only of control characters counts as none. An empty resolved path is
        // reported as a relative target that has no folder to resolve against.
        const QString target = Base::TrimControl(project.TargetDir());
        if (target.isEmpty())
            return error(MsgNoTargetLocation);
        const QString targetDir = project.ResolvePath(project.TargetDir());
        if (targetDir.isEmpty())
            return error(MsgRelativeWithoutFolder.arg(project.TargetDir()));
        // A test run touches nothing on disk: a target folder still missing is made by the real run.
        if (!isTest && !Platform::DirExists(targetDir) &&
            !Platform::ForceDirectories(targetDir, createdFolders))
            return error(MsgFolderDoesNotExist.arg(project.TargetDir()));
    }
    // The created folders are added after the records are cleared, so they survive the clearing
    // and an undo can remove them.
    if (!isTest) {
        project.ClearLogs();
        project.UndoFolderList().AddStrings(createdFolders);
    }

    TRunOptions options;
    options.Kind = isTest ? TRunKind::Test : TRunKind::Real;
    options.Interactive = request.Interactive;
    options.ScreenLogXml = request.ScreenLogXml;
    options.Locale = request.Locale;
    options.Now = request.Now;
    // Both callbacks hold `ui` by reference, so the interface must outlive the job.
    options.CancelRequested = [&ui] { return ui.CancelRequested(); };
    options.FilesAtStake = [&ui] { ui.FilesAtStake(); };
    options.KeepPreviewRows = request.KeepPreviewRows;
    // The caller takes every line as it comes (LogWritten); a run of 100,000 files need not keep them all.
    options.KeepScreenLog = false;
    options.ScreenLogIntervalMs = request.ScreenLogIntervalMs;
    // Started is set only here, once every check has passed.
    result.Started = true;
    return std::make_unique<TRunJob>(TRunInput::FromProject(project, request.ScreenLogXml), options);
}

void FinishExecution(TTobrixProject& project, const TExecuteRequest& request, IExecuteUi& ui,
                     const TRunJob& job, TExecuteResult& result) {
    const bool isTest = request.IsTest;
    // Undo records are taken only from a real run whose caller keeps them. They are applied first,
    // so that the undo lists checked below reflect this run.
    const bool keepsUndo = !isTest && request.KeepUndoRecords;
    const TRunResult& run = job.Result();
    if (keepsUndo)
        ApplyRunResult(project, run);
    // The counts are copied before the raised-error check, so the caller has them even when the
    // run raised.
    result.Count = run.Count;
    result.FailedCount = run.FailedCount;
    result.SkippedCount = run.SkippedCount;
    result.Cancelled = run.Cancelled;
    result.ErrorText = run.ErrorText;
    result.PreviewRows = run.PreviewRows;
    // Returning early leaves UndoEnabled as PrepareExecution set it and UndoHint unset.
    if (!run.RaisedError.isEmpty()) {
        // The run ended with a failure of its log: no results are shown, the undo command stays as it was.
        result.Raised = true;
        ui.ShowMessage(TMessageKind::Error, run.RaisedError);
        return;
    }
    // An error text is shown but does not stop the flow; the final message still follows.
    if (!result.ErrorText.isEmpty())
        ui.ShowMessage(TMessageKind::Error, result.ErrorText);

    if (keepsUndo) {
        // Undo is possible only when nothing was overwritten and some file or folder record
        // exists. The hint comes from the run's single finish line, and it stays unset if that
        // line does not start with FinishTime.
        const bool canUndo = !project.OverwriteExisting() &&
                             (!project.UndoFileList().IsEmpty() || !project.UndoFolderList().IsEmpty());
        result.UndoEnabled = canUndo;
        if (canUndo)
            result.UndoHint = UndoHintFromLog({run.FinishLine}, project.FileName());
    }

    const QString final = FinalMessage(isTest, result.Count);
    const QString logFile = project.ResolvePath(project.LogFile());
    // A file the run refused as its log is no log to offer.
    if (isTest || logFile.isEmpty() || !run.LogFileWritten || !Platform::FileExists(logFile))
        ui.ShowMessage(TMessageKind::Information, final);
    else
        ui.OfferLog(final, logFile);
}

// The signals are connected before Start, and the job runs on this thread. FinishExecution
// therefore sees the finished result, and the job is destroyed when the function returns.
TExecuteResult ExecuteProject(TTobrixProject& project, const TExecuteRequest& request, IExecuteUi& ui) {
    TExecuteResult result;
    const std::unique_ptr<TRunJob> job = PrepareExecution(project, request, ui, result);
    // A refused check returns a result with Started false; UndoEnabled is false only if the
    // confirmation had been given.
    if (!job)
        return result;
    TRunJob* const run = job.get();
    QObject::connect(run, &TRunJob::Progress,
                     [&ui](const TRunProgress& progress) { ui.BeforeProcessingFile(progress); });
    QObject::connect(run, &TRunJob::FileFailed,
                     [&ui](int index, const QString& source, const QString& text, const QString& reason) {
                         ui.FileFailed(index, source, text, reason);
                     });
    // The on-screen log lines are passed on only when the caller shows them.
    if (request.ScreenLog)
        QObject::connect(run, &TRunJob::LogWritten,
                         [&ui](const QStringList& lines) { ui.LogWritten(lines); });
    QObject::connect(run, &TRunJob::PreviewRowsReady,
                     [&ui](const TPreviewRows& rows) { ui.PreviewRowsReady(rows); });
    // The question is answered at once through the job, which owns `run` for as long as this scope
    // lasts.
    QObject::connect(run, &TRunJob::OverwriteQuestion, [&ui, run](const QString& question) {
        run->AnswerOverwrite(ui.AskOverwrite(question));
    });
    run->Start();
    FinishExecution(project, request, ui, *run, result);
    return result;
}
