// The Execute command: the checks before a run, the run itself and what is shown after it. The main window
// and the command line both call this and only present what it reports.
#pragma once

#include "engine/runJob.h"

#include <memory>
#include <optional>

class TTobrixProject;

enum class TMessageKind {
    Error,
    Warning,
    Information,
};

// What a run needs from whoever shows it: messages, questions and progress.
class IExecuteUi {
public:
    virtual ~IExecuteUi() = default;
    virtual void ShowMessage(TMessageKind kind, const QString& text) = 0;
    // The OK/Cancel question before a real run; true for OK.
    virtual bool ConfirmExecution(const QString& question) = 0;
    // An existing target in an interactive run that asks before overwriting.
    virtual TOverwriteAnswer AskOverwrite(const QString& question) = 0;
    // Before the files of the run, at a bounded rate.
    virtual void BeforeProcessingFile(const TRunProgress& progress) = 0;
    // After a real run that wrote the log file: the final message, and the offer to open the log
    // (OpenLogQuestion gives the window's question text).
    virtual void OfferLog(const QString& finalMessage, const QString& logFile) = 0;
    // A file that failed, with the reason in the operating system's words where it refused.
    virtual void FileFailed(int /*index*/, const QString& /*sourcePath*/, const QString& /*errorText*/,
                            const QString& /*reason*/) {}
    // New lines of the on-screen log of a real run (after each file).
    virtual void LogWritten(const QStringList& /*lines*/) {}
    // New rows of the preview table of a test run, as they are computed.
    virtual void PreviewRowsReady(const TPreviewRows& /*rows*/) {}
    // Asked before every file, on the run's thread: whether to stop as a user's cancel does.
    virtual bool CancelRequested() { return false; }
    // A real run is about to touch its first file; until then nothing is lost by ending the process.
    virtual void FilesAtStake() {}
};

struct TExecuteRequest {
    bool IsTest = false;
    bool Interactive = true;
    // The target-location choice "Use the following folder:"; otherwise every file stays in its folder.
    bool UseTargetFolder = false;
    bool ScreenLogXml = false;
    TLocaleInfo Locale = TLocaleInfo::FromSystem();
    std::function<double()> Now; // the current local time when not set
    // Whether the result keeps the test run's preview rows too; a window that takes them piece by piece as
    // they come does without the second copy.
    bool KeepPreviewRows = true;
    // See TRunOptions::ScreenLogIntervalMs.
    int ScreenLogIntervalMs = 0;
    // Off when nobody shows the on-screen log: it is then not made at all.
    bool ScreenLog = true;
    // Whether the project takes the run's undo records (and the result the undo command's state); a caller
    // that drops the project right after the run has them in the journal alone.
    bool KeepUndoRecords = true;
};

struct TExecuteResult {
    bool Started = false; // the checks passed and the run was called
    bool Raised = false;  // an error escaped the run; its message was shown
    bool Cancelled = false;
    int Count = 0;
    int FailedCount = 0;  // files whose action, target or copy/move failed
    int SkippedCount = 0; // files not touched because their target is taken (a test run: would be)
    QString ErrorText;
    TPreviewRows PreviewRows; // test run
    // The undo command after the call: nothing when it stays as it was.
    std::optional<bool> UndoEnabled;
    // Its new hint when it changes.
    std::optional<QString> UndoHint;
};

// The checks and preparations of the Execute command (messages, confirmation, target folder, undo records
// emptied); the run to start, or nothing when a check stopped it. A window starts the job on a worker thread.
std::unique_ptr<TRunJob> PrepareExecution(TTobrixProject& project, const TExecuteRequest& request,
                                          IExecuteUi& ui, TExecuteResult& result);
// After the job has finished: its records applied to the project, the messages shown, the undo state.
void FinishExecution(TTobrixProject& project, const TExecuteRequest& request, IExecuteUi& ui,
                     const TRunJob& job, TExecuteResult& result);
// Both, with the run on the calling thread and the user interface connected to it.
TExecuteResult ExecuteProject(TTobrixProject& project, const TExecuteRequest& request, IExecuteUi& ui);

// The message after a run: the test run's text, or the count of files processed.
QString FinalMessage(bool isTest, int count);
// The question that offers to open the log file after a real run.
QString OpenLogQuestion(const QString& finalMessage, const QString& logFile);
// "Undo (name - time)" from the last FinishTime line of a text screen log; nothing when there is none.
std::optional<QString> UndoHintFromLog(const QStringList& screenLog, const QString& projectFileName);
