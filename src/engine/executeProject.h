// The Execute command: the checks before a run, the run itself and what is shown after it. The main window
// and the command line both call this and only present what it reports.
#pragma once

#include "engine/runProject.h"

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
    virtual void ShowMessage(TMessageKind Kind, const QString& Text) = 0;
    // The OK/Cancel question before a real run; true for OK.
    virtual bool ConfirmExecution(const QString& Question) = 0;
    // An existing target in an interactive run that asks before overwriting.
    virtual TOverwriteAnswer AskOverwrite(const QString& Question) = 0;
    // Before each file; setting Cancel ends the run.
    virtual void BeforeProcessingFile(int Index, bool& Cancel, bool IsTest, const QString& DestFileName,
                                      const QString& SrcFileName, int FileCount) = 0;
    // After a real run that wrote the log file LogFile: the final message, and the offer to open the log
    // (OpenLogQuestion gives the window's question text).
    virtual void OfferLog(const QString& FinalMessage, const QString& LogFile) = 0;
    // A file that failed, with the reason in the operating system's words where it refused.
    virtual void FileFailed(int /*Index*/, const QString& /*SourcePath*/, const QString& /*ErrorText*/,
                            const QString& /*Reason*/) {}
    // The on-screen log of a real run has grown from line From on (after each file).
    virtual void LogWritten(const QStringList& /*ScreenLog*/, qsizetype /*From*/) {}
};

struct TExecuteRequest {
    bool IsTest = false;
    bool Interactive = true;
    // The target-location choice "Use the following folder:"; otherwise every file stays in its folder.
    bool UseTargetFolder = false;
    bool ScreenLogXml = false;
    TLocaleInfo Locale = TLocaleInfo::FromSystem();
    std::function<double()> Now; // the current local time when not set
};

struct TExecuteResult {
    bool Started = false; // the checks passed and the run was called
    bool Raised = false;  // an error escaped the run; its message was shown
    int Count = 0;
    int FailedCount = 0;  // files whose action, target or copy/move failed
    int SkippedCount = 0; // files not touched because their target exists
    QString ErrorText;
    QStringList ScreenLog;    // real run
    TPreviewRows PreviewRows; // test run
    // The undo command after the call: nothing when it stays as it was.
    std::optional<bool> UndoEnabled;
    // Its new hint when it changes.
    std::optional<QString> UndoHint;
};

TExecuteResult ExecuteProject(TTobrixProject& Project, const TExecuteRequest& Request, IExecuteUi& Ui);

// The message after a run: the test run's text, or the count of files processed.
QString FinalMessage(bool IsTest, int Count);
// The question that offers to open the log file after a real run.
QString OpenLogQuestion(const QString& FinalMessage, const QString& LogFile);
// "Undo (name - time)" from the last FinishTime line of a text screen log; nothing when there is none.
std::optional<QString> UndoHintFromLog(const QStringList& ScreenLog, const QString& ProjectFileName);
