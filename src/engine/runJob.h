// The execution run as a job: every file of a project gets its new name and is copied or moved, logged and
// recorded, or, in a test run, only shown.
#pragma once

#include "engine/runPlan.h"
#include "platform/localeInfo.h"
#include "project/tobrixProject.h"

#include <QIODevice>
#include <QList>
#include <QObject>
#include <QSemaphore>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>

// Rows of five texts: "File no", "Source file name", "Action", "Target file name", "Error or warning".
using TPreviewRows = QList<QStringList>;

enum class TOverwriteAnswer {
    Yes,
    No,
    Cancel,
};

// What a run reads of the project, copied, so the run can work on another thread while the project lives on.
struct TRunInput {
    QString ProjectFileName;
    QStringList Files;
    QStringList FilenameActions;
    QStringList ExtensionActions;
    QString TargetDir;
    QString LogFile;
    QString ExtendedLogFile;
    int LogType = 0;
    bool Renaming = false;
    bool OverwriteExisting = false;
    bool OverwritePrompt = true;
    bool BreakOnError = true;
    bool AppendLog = false;
    bool AppendExtendedLog = false;
    // Every new name in Unicode normal form C.
    bool NormalizeToNfc = false;
    // The project summary that opens the on-screen log, in that log's form.
    QStringList SettingsSummary;
    // Folders made for this run before it started (the target location); logged at its end.
    QStringList UndoFolders;

    static TRunInput FromProject(const TTobrixProject& project, bool screenLogXml);
    // A path of the project as the run uses it: relative ones count from the project file's folder; empty
    // when there is no such folder.
    QString ResolvePath(const QString& path) const;
};

enum class TRunKind {
    Real, // copies or moves the files, writes the logs and the undo records
    Test, // fills the preview table and touches nothing on disk
};

struct TRunOptions {
    TRunKind Kind = TRunKind::Real;
    // Asks before overwriting where the project says so (OverwriteQuestion); the command line never asks.
    bool Interactive = false;
    bool ScreenLogXml = false;
    // Whether the result keeps the whole on-screen log (real run) and preview table (test run); a caller
    // that takes them piece by piece from the signals can do without.
    bool KeepScreenLog = true;
    bool KeepPreviewRows = true;
    // Written instead of the project's log file; the caller opens and closes it.
    QIODevice* LogStream = nullptr;
    // Asked before every file, on the job's thread, besides Cancel().
    std::function<bool()> CancelRequested;
    // Told on the job's thread just before a real run touches its first file (its journal included): until
    // then, ending the process at once loses nothing.
    std::function<void()> FilesAtStake;
    // Clock of the start and finish records (local time); the current time when not set.
    std::function<double()> Now;
    TLocaleInfo Locale = TLocaleInfo::FromSystem();
    // Where a real run keeps its journal (its plan, for an undo after a crash); empty: the user's state
    // folder.
    QString JournalFolder;
    // Off only to measure what the journal costs.
    bool WriteJournal = true;
    // Long stretches of plain moves are made on a thread of their own, ahead of the records; off, every move
    // is made when its file comes (the outcome is the same).
    bool MoveAhead = true;
    // 0: LogWritten after every file's records. Otherwise at most about once per interval, and always at the
    // end: a window on another thread wants a few large batches, not one queued event per file, and a pipe a
    // few large writes. The log file is handed to the system in blocks of whole records either way.
    int ScreenLogIntervalMs = 0;
};

// Where a run stands: before file Index (0-based) of FileCount.
struct TRunProgress {
    int Index = 0;
    int FileCount = 0;
    QString Source;
    QString Target;
};

struct TRunResult {
    int Count = 0;       // files copied or moved
    int FailedCount = 0; // files whose action, target or copy/move failed
    // Files not touched because their target exists or another file of the run takes it; in a test run,
    // the files the real run would skip so.
    int SkippedCount = 0;
    bool Cancelled = false;
    // The error of the file at which the run ended (the last one, or the one that stopped it).
    QString ErrorText;
    // A failure of the log file during the run, which ended it; empty otherwise.
    QString RaisedError;
    // The run opened its log file and wrote to it (a file it refused, not being a log, was not touched).
    bool LogFileWritten = false;
    QStringList ScreenLog;
    // The finish record as the on-screen log shows it, also when the log is not kept.
    QString FinishLine;
    TPreviewRows PreviewRows;
    // What undo needs: the files copied or moved and the folders this run created, in order.
    QList<TUndoFileRecord> UndoFiles;
    QStringList UndoFolders;
    // The journal that holds the run's plan; empty when the run wrote none.
    QString JournalPath;
};

// One run. Start() does the whole work on the calling thread, so a window moves the job to a worker thread
// and stays live; the signals then reach it queued. The result is applied to the project by the caller, on
// the project's thread (ApplyRunResult).
class TRunJob : public QObject {
    Q_OBJECT
public:
    TRunJob(TRunInput input, TRunOptions options);
    ~TRunJob() override;

    void Start();
    // From any thread: the run ends before the next file, as a user's cancel does.
    void Cancel();
    // From any thread: the answer to OverwriteQuestion, which the job waits for.
    void AnswerOverwrite(TOverwriteAnswer answer);

    const TRunInput& Input() const { return FInput; }
    const TRunOptions& Options() const { return FOptions; }
    // Complete once Finished was sent.
    const TRunResult& Result() const { return FResult; }

Q_SIGNALS:
    // Before a file is copied or moved: always for the first and the last file, in between at most about 30
    // times a second.
    void Progress(const TRunProgress& progress);
    // A file failed; Reason says why in the system's words where the system refused, else it is empty.
    void FileFailed(int index, const QString& source, const QString& errorText, const QString& reason);
    // The on-screen log lines of the run's start, of each file's records (or of a batch of files, see
    // TRunOptions::ScreenLogIntervalMs), and of its end. The log file has been handed to the system by then.
    void LogWritten(const QStringList& lines);
    // Rows of the preview table as they are computed (test run).
    void PreviewRowsReady(const TPreviewRows& rows);
    // Asked in an interactive run; the job waits for AnswerOverwrite. Unconnected, the answer is Yes.
    void OverwriteQuestion(const QString& question);
    // The run has ended: its journal is marked finished and its result is complete.
    void Finished();

private:
    friend class TRun;
    bool CancelRequested() const;
    TOverwriteAnswer AskOverwrite(const QString& question);

    const TRunInput FInput;
    const TRunOptions FOptions;
    TRunResult FResult;
    std::atomic<bool> FCancel{false};
    std::atomic<int> FAnswer{0};
    QSemaphore FAnswered;
};

// A path of a project as runs use it: relative ones count from the folder of the project file; empty when
// the project has no file name to count from.
QString ResolveProjectPath(const QString& projectFileName, const QString& path);

// The undo records of a run added to the project's.
void ApplyRunResult(TTobrixProject& project, const TRunResult& result);

// The whole run on the calling thread, its records applied to the project: for callers that simply wait.
TRunResult RunProject(TTobrixProject& project, const TRunOptions& options);

// Local date and time as the logs write them: short date, a blank, long time (no time at midnight).
QString LogTimeText(double dateTime, const TLocaleInfo& locale);
