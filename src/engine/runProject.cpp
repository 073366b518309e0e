// The execution run, one file after the other, in the order of the project's file list.
#include "engine/runProject.h"

#include "base/tbxError.h"
#include "calc/kxFormatDateTime.h"
#include "engine/applyAction.h"
#include "engine/engineStrings.h"
#include "engine/executionLog.h"
#include "engine/undoExecution.h"
#include "platform/dateTime.h"
#include "platform/fileInfo.h"
#include "platform/fileOps.h"

#include <QElapsedTimer>
#include <QMetaMethod>
#include <QSet>

using namespace EngineStrings;

namespace {
QString FolderOfPath(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return QString();
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

// The system's reason for a failed operation; the path is left out where it is the file's own.
QString ReasonOf(const Platform::TFileError& error, const QString& sourcePath) {
    return error.Path == sourcePath ? error.Reason : error.Text();
}

// A log file's path as the run opens it; a relative one that cannot be resolved is refused.
QString ResolvedLogPath(const TRunInput& input, const QString& path) {
    const QString resolved = input.ResolvePath(path);
    if (resolved.isEmpty())
        throw ETobrixError(MsgRelativeWithoutFolder.arg(path));
    return resolved;
}

bool IsSafePart(const QString& part) {
    return !part.isEmpty() && part != QLatin1String(".") && part != QLatin1String("..");
}

// Progress reports between the first and the last file are spaced by at least this much.
constexpr qint64 ProgressIntervalMs = 33;
// Preview rows go out in pieces of this many files.
constexpr int PreviewChunkFiles = 256;
} // namespace

// State of one run, kept for its duration, and its steps.
class TRun {
public:
    TRun(TRunJob& job)
        : Job(job)
        , Input(job.Input())
        , Options(job.Options())
        , Result(job.FResult)
        , IsTest(job.Options().Kind == TRunKind::Test)
        , WantRows(IsTest && (job.Options().KeepPreviewRows ||
                              job.isSignalConnected(QMetaMethod::fromSignal(&TRunJob::PreviewRowsReady))))
        , WantScreenLog(!IsTest && (job.Options().KeepScreenLog ||
                                    job.isSignalConnected(QMetaMethod::fromSignal(&TRunJob::LogWritten)))) {}

    enum class TOutcome {
        Done,
        TargetExists, // only when asked to report it: nothing was touched or logged
        Failed,
    };

    enum class TNext {
        NextFile,
        Stop,
    };

    // The whole run: the logs opened, every file, the closing records.
    void Execute() {
        TargetDir = Input.ResolvePath(Input.TargetDir);
        FileXml = Input.LogType == 1;
        // Nobody reads an on-screen log that is neither kept nor handed over: it is not written at all.
        Log.ScreenLog = WantScreenLog ? &ScreenLog : nullptr;
        Log.ScreenXml = Options.ScreenLogXml;
        Log.FileXml = FileXml;
        Log.LogFile = &LogFile;
        if (WantScreenLog) {
            ScreenLog = Input.SettingsSummary;
            if (Options.ScreenLogXml)
                ScreenLog.prepend(XmlLogOpen);
        }
        if (!OpenLogs()) {
            ReportWritten();
            return;
        }
        ReportWritten();

        const int fileCount = int(Input.Files.size());
        for (int i = 0; i < fileCount; ++i) {
            const TNext next = ProcessFile(i, fileCount);
            ReportWritten();
            if (i % PreviewChunkFiles == PreviewChunkFiles - 1)
                SendPreviewRows();
            if (next == TNext::Stop)
                break;
        }
        SendPreviewRows();
        WriteClosingRecords();
        ReportWritten();
        LogFile.AttachStream(nullptr);
        LogFile.Close();
        ExtendedLog.Close();
    }

private:
    // Opens the log files of a real run and writes the start; false when a log file cannot be opened, which
    // ends the run before its first file.
    bool OpenLogs() {
        const QString startTime = LogTimeText(Now(), Options.Locale);
        Log.WriteLogRecord(TagStartTime, startTime);
        try {
            if (!IsTest && Options.LogStream) {
                LogFile.AttachStream(Options.LogStream);
                LogStreamAttached = true;
                LogFile.WriteLogLine(FormatLogRecord(TagStartTime, startTime, FileXml));
            } else if (!IsTest && !Input.LogFile.isEmpty()) {
                LogFile.OpenLogFile(ResolvedLogPath(Input, Input.LogFile),
                                    Input.AppendLog ? TLogOpening::Append : TLogOpening::Create, FileXml);
                LogFile.WriteLogLine(FormatLogRecord(TagStartTime, startTime, FileXml));
            }
            Log.WriteSeparator();
            if (!IsTest && !Input.ExtendedLogFile.isEmpty())
                ExtendedLog.OpenExtendedLogFile(ResolvedLogPath(Input, Input.ExtendedLogFile),
                                                Input.AppendExtendedLog);
        } catch (const ETobrixError& error) {
            LogFile.AttachStream(nullptr);
            LogFile.Close();
            Log.LogFile = nullptr;
            Fail(error.Message());
            return false;
        }
        return true;
    }

    void WriteClosingRecords() {
        const QStringList folders = Input.UndoFolders + Result.UndoFolders;
        if (!folders.isEmpty()) {
            for (qsizetype k = 0; k < folders.size(); ++k)
                Log.WriteLogRecord(TagCreatedFolder + QString::number(k + 1), folders.at(k));
            Log.WriteSeparator();
        }
        Log.WriteLogRecord(TagFinishTime, LogTimeText(Now(), Options.Locale));
        if (Options.ScreenLogXml && WantScreenLog)
            ScreenLog.append(XmlLogClose);
        if (FileXml && LogFile.IsOpen())
            LogFile.WriteLogLine(XmlLogClose);
    }

    double Now() const { return Options.Now ? Options.Now() : Platform::Now(); }

    // Works out one file's new name and, in a real run, copies or moves it; writes its records.
    TNext ProcessFile(int index, int fileCount) {
        Result.ErrorText.clear();
        FileIndex = index;
        // A relative name counts from the project file's folder, never from wherever the run was started.
        const QString& listed = Input.Files.at(index);
        SourcePath = Input.ResolvePath(listed);
        Log.WriteLogRecord(TagSource + QString::number(index + 1),
                           SourcePath.isEmpty() ? listed : SourcePath);
        if (SourcePath.isEmpty()) {
            SourcePath = listed;
            if (WantRows)
                PreviewRows.append({QString::number(index + 1), listed, QString(), QString(),
                                    MsgRelativeWithoutFolder.arg(listed)});
            return FailFile(MsgRelativeWithoutFolder.arg(listed));
        }

        const TNewName newName =
            ComputeNewName(SourcePath, index, Input.FilenameActions, Input.ExtensionActions,
                           {Input.BreakOnError, WantRows}, Options.Locale);
        qsizetype lastRow = -1;
        if (WantRows) {
            PreviewRows.append({QString::number(index + 1), SourcePath, QString(), QString(), QString()});
            for (const TActionStep& step : newName.Steps)
                PreviewRows.append({QString(), QString(), step.ActionText, step.ShownName, step.ErrorText});
            lastRow = PreviewRows.size() - 1;
        }
        QString failure = newName.Failed ? newName.ErrorText : QString();
        if (!newName.Failed) {
            NewFileName = newName.FileName;
            if (!Input.TargetDir.isEmpty() && TargetDir.isEmpty())
                failure = MsgRelativeWithoutFolder.arg(Input.TargetDir);
            Target = MakeTargetPath(SourcePath, TargetDir, newName.FileName);
            if (failure.isEmpty() && (!Target.IsValid() || LeavesRoot()))
                failure = MsgLeavesTarget.arg(newName.FileName);
        }
        if (!failure.isEmpty()) {
            if (lastRow >= 0 && !newName.Failed)
                PreviewRows[lastRow][4] = failure;
            return FailFile(failure);
        }

        if (lastRow >= 0 && !Input.OverwriteExisting && PreviewRows[lastRow][4].isEmpty() &&
            Platform::FileExists(Target.Path))
            PreviewRows[lastRow][4] = FileAlreadyExists;

        ReportProgress(index, fileCount);
        if (Job.CancelRequested()) {
            Log.WriteLogRecord(QString(), LogUserAbort);
            Result.Cancelled = true;
            return TNext::Stop;
        }
        if (IsTest || Target.Path == SourcePath) {
            Log.WriteSeparator();
            return TNext::NextFile;
        }
        Log.WriteLogRecord(TagTarget + QString::number(index + 1), Target.Path);
        return CopyOrMoveWithExistingTarget();
    }

    // Step 11 of a file: an existing target is skipped, asked about or replaced as the project says.
    TNext CopyOrMoveWithExistingTarget() {
        TOutcome outcome = TOutcome::Failed;
        if (!Input.OverwriteExisting) {
            // Most targets do not exist yet: the no-replace operation itself finds out, in one call.
            outcome = CopyOrMoveFile(Input.Renaming, false, true);
            if (outcome == TOutcome::TargetExists) {
                if (!Platform::SameFileIn(SourcePath, Folder, Target.Name))
                    return Skip();
                outcome = CopyOrMoveFile(true, true);
            }
        } else if (!OpenTargetFolder()) {
            outcome = TOutcome::Failed;
        } else if (Platform::SameFileIn(SourcePath, Folder, Target.Name)) {
            outcome = CopyOrMoveFile(true, true);
        } else {
            if (Platform::EntryExistsIn(Folder, Target.Name) && Options.Interactive &&
                Input.OverwritePrompt) {
                const TOverwriteAnswer answer = Job.AskOverwrite(MsgOverwrite.arg(Target.Path));
                if (answer == TOverwriteAnswer::No)
                    return Skip();
                if (answer == TOverwriteAnswer::Cancel) {
                    Log.WriteLogRecord(QString(), LogUserAbort);
                    Result.Cancelled = true;
                    return TNext::Stop;
                }
            }
            outcome = CopyOrMoveFile(Input.Renaming, false);
        }
        const bool done = outcome == TOutcome::Done;
        if (!done && Input.BreakOnError)
            return TNext::Stop;
        if (done)
            ++Result.Count;
        Log.WriteSeparator();
        return TNext::NextFile;
    }

    void ReportProgress(int index, int fileCount) {
        if (index > 0 && index < fileCount - 1 && ProgressTimer.isValid() &&
            ProgressTimer.elapsed() < ProgressIntervalMs)
            return;
        ProgressTimer.start();
        Q_EMIT Job.Progress({index, fileCount, SourcePath, Target.Path});
    }

    // After the records of one file: the log file goes to the system and the caller sees the new lines.
    void ReportWritten() {
        if (LogFile.IsOpen() && !LogStreamAttached)
            LogFile.Flush();
        if (ScreenLog.size() > ReportedLines) {
            Q_EMIT Job.LogWritten(ScreenLog.mid(ReportedLines));
            ReportedLines = ScreenLog.size();
        }
        if (!Options.KeepScreenLog) {
            ScreenLog.clear();
            ReportedLines = 0;
        }
    }

    void SendPreviewRows() {
        if (PreviewRows.size() <= SentRows)
            return;
        Q_EMIT Job.PreviewRowsReady(PreviewRows.mid(SentRows));
        SentRows = PreviewRows.size();
        if (!Options.KeepPreviewRows) {
            PreviewRows.clear();
            SentRows = 0;
        }
    }

    // A file that fails before anything was done with it.
    TNext FailFile(const QString& message) {
        Fail(message);
        Log.WriteSeparator();
        return Input.BreakOnError ? TNext::Stop : TNext::NextFile;
    }

    TNext Skip() {
        Log.WriteLogRecord(QString(), LogSkippedExisting);
        Log.WriteSeparator();
        ++Result.SkippedCount;
        return TNext::NextFile;
    }

    // Whether a folder of the new name is a link that leads out of the target location. Checked once per
    // folder, before anything is written, so a test run shows it too.
    bool LeavesRoot() {
        if (Target.SubFolder.isEmpty())
            return false;
        const QString key = Target.Root + u'/' + Target.SubFolder;
        if (key == CheckedFolder)
            return false;
        Platform::TFolder probe;
        Platform::TFileError error;
        if (!Platform::OpenFolderBeneath(Target.Root, Target.SubFolder, probe, nullptr, &error) &&
            error.Kind == Platform::TFileErrorKind::LeavesFolder)
            return true;
        CheckedFolder = key;
        return false;
    }

    // Opens (and creates) the target's folder; the last one stays open for the next file.
    bool OpenTargetFolder() {
        const QString key = Target.Root + u'/' + Target.SubFolder;
        if (Folder.IsOpen() && FolderKey == key)
            return true;
        Folder.Close();
        FolderKey.clear();
        QStringList created;
        Platform::TFileError error;
        const QString folderPath = Target.SubFolder.isEmpty() ? Target.Root : key;
        bool opened = true;
        if (!KnownRoots.contains(Target.Root) && !Platform::DirExists(Target.Root))
            opened = Platform::ForceDirectories(Target.Root, created, &error);
        if (opened)
            opened = Platform::OpenFolderBeneath(Target.Root, Target.SubFolder, Folder, &created, &error);
        Result.UndoFolders.append(created);
        if (!opened) {
            if (error.Kind == Platform::TFileErrorKind::LeavesFolder)
                Fail(MsgLeavesTarget.arg(NewFileName));
            else
                Fail(MsgFolderDoesNotExist.arg(folderPath), ReasonOf(error, SourcePath));
            return false;
        }
        KnownRoots.insert(Target.Root);
        FolderKey = key;
        // A copy killed in an earlier run may have left its partial file here.
        if (!SweptFolders.contains(key)) {
            Platform::RemoveStaleTemporaries(Folder);
            SweptFolders.insert(key);
        }
        return true;
    }

    // Copies or moves the current file and records the outcome. With `existingIsOutcome` an existing target
    // (which the no-replace operations refuse by themselves) is handed back instead of logged as a failure.
    TOutcome CopyOrMoveFile(bool move, bool sameFile, bool existingIsOutcome = false) {
        if (!OpenTargetFolder())
            return TOutcome::Failed;
        bool replaced = false;
        bool ok = true;
        Platform::TFileError error;
        if (sameFile) {
            ok = Platform::RenameSameFileInto(SourcePath, Folder, Target.Name, &error);
        } else if (move) {
            // Replacing goes through one atomic rename, so the old file is never lost to a failed move.
            replaced = Input.OverwriteExisting && Platform::EntryExistsIn(Folder, Target.Name);
            ok = replaced ? Platform::MoveFileReplaceInto(SourcePath, Folder, Target.Name, &error)
                          : Platform::MoveFileNoReplaceInto(SourcePath, Folder, Target.Name, &error);
        } else {
            ok = Platform::CopyFileInto(SourcePath, Folder, Target.Name, Input.OverwriteExisting, &error);
        }
        if (!ok) {
            // Whatever else went wrong, an existing target is what the file's record reports.
            if (existingIsOutcome && (error.Kind == Platform::TFileErrorKind::TargetExists ||
                                      Platform::EntryExistsIn(Folder, Target.Name)))
                return TOutcome::TargetExists;
            Fail((move || sameFile ? MsgUnableToRename : MsgUnableToCopy).arg(SourcePath),
                 ReasonOf(error, SourcePath));
            return TOutcome::Failed;
        }
        Result.UndoFiles.append({SourcePath, Target.Path, move || sameFile});
        if (replaced)
            Log.WriteLogRecord(QString(), LogReplacedOld);
        return TOutcome::Done;
    }

    void Fail(const QString& message, const QString& reason = QString()) {
        Result.ErrorText = message;
        Log.WriteError(message);
        if (FileIndex >= 0) {
            ++Result.FailedCount;
            Q_EMIT Job.FileFailed(FileIndex, SourcePath, message, reason);
        }
    }

public:
    QStringList ScreenLog;
    TPreviewRows PreviewRows;

private:
    TRunJob& Job;
    const TRunInput& Input;
    const TRunOptions& Options;
    TRunResult& Result;
    const bool IsTest;
    const bool WantRows;
    const bool WantScreenLog;
    bool FileXml = false;
    TLogWriter Log;
    TLogFile LogFile;
    TLogFile ExtendedLog;
    bool LogStreamAttached = false;
    // The target folder as the run uses it: relative to the project file's folder; empty when unknown.
    QString TargetDir;
    int FileIndex = -1;
    qsizetype ReportedLines = 0;
    qsizetype SentRows = 0;
    QElapsedTimer ProgressTimer;
    QString SourcePath;
    QString NewFileName;
    TTargetPath Target;
    Platform::TFolder Folder;
    QString FolderKey;
    QString CheckedFolder;
    // Roots this run found or made and folders it cleaned, so each is looked at once, not once per file.
    QSet<QString> KnownRoots;
    QSet<QString> SweptFolders;
};

TRunInput TRunInput::FromProject(const TTobrixProject& project, bool screenLogXml) {
    TRunInput input;
    input.ProjectFileName = project.FileName();
    input.Files = project.FileList().Items();
    input.FilenameActions = project.FilenameActionList().Items();
    input.ExtensionActions = project.ExtensionActionList().Items();
    input.TargetDir = project.TargetDir();
    input.LogFile = project.LogFile();
    input.ExtendedLogFile = project.ExtendedLogFile();
    input.LogType = project.LogType();
    input.Renaming = project.Renaming();
    input.OverwriteExisting = project.OverwriteExisting();
    input.OverwritePrompt = project.OverwritePrompt();
    input.BreakOnError = project.BreakOnError();
    input.AppendLog = project.AppendLog();
    input.AppendExtendedLog = project.AppendExtendedLog();
    TStringList settings;
    project.GetSettings({.Format = screenLogXml ? TSettingsFormat::Xml : TSettingsFormat::Text}, settings);
    input.SettingsSummary = settings.Items();
    input.UndoFolders = project.UndoFolderList().Items();
    return input;
}

QString TRunInput::ResolvePath(const QString& path) const {
    return ResolveProjectPath(ProjectFileName, path);
}

TRunJob::TRunJob(TRunInput input, TRunOptions options)
    : FInput(std::move(input))
    , FOptions(std::move(options)) {}

TRunJob::~TRunJob() = default;

void TRunJob::Start() {
    FResult = TRunResult();
    TRun run(*this);
    try {
        run.Execute();
    } catch (const ETobrixError& error) {
        // A log file that fails half-way ends the run; what was done stays recorded.
        FResult.RaisedError = error.Message();
    }
    if (FOptions.KeepScreenLog)
        FResult.ScreenLog = std::move(run.ScreenLog);
    if (FOptions.KeepPreviewRows)
        FResult.PreviewRows = std::move(run.PreviewRows);
    Q_EMIT Finished();
}

void TRunJob::Cancel() {
    FCancel = true;
    AnswerOverwrite(TOverwriteAnswer::Cancel); // a question waiting for its answer gets one
}

void TRunJob::AnswerOverwrite(TOverwriteAnswer answer) {
    FAnswer = int(answer);
    FAnswered.release();
}

bool TRunJob::CancelRequested() const {
    return FCancel.load() || (FOptions.CancelRequested && FOptions.CancelRequested());
}

TOverwriteAnswer TRunJob::AskOverwrite(const QString& question) {
    if (!isSignalConnected(QMetaMethod::fromSignal(&TRunJob::OverwriteQuestion)))
        return TOverwriteAnswer::Yes;
    // Answers given before the question (a cancel) do not count for it.
    while (FAnswered.tryAcquire()) {
    }
    if (FCancel.load())
        return TOverwriteAnswer::Cancel;
    Q_EMIT OverwriteQuestion(question);
    FAnswered.acquire();
    return FCancel.load() ? TOverwriteAnswer::Cancel : TOverwriteAnswer(FAnswer.load());
}

void ApplyRunResult(TTobrixProject& project, const TRunResult& result) {
    for (const TUndoFileRecord& record : result.UndoFiles)
        AppendUndoFile(project, record.Source, record.Target, record.Moved);
    project.UndoFolderList().AddStrings(result.UndoFolders);
}

TRunResult RunProject(TTobrixProject& project, const TRunOptions& options) {
    TRunJob job(TRunInput::FromProject(project, options.ScreenLogXml), options);
    job.Start();
    ApplyRunResult(project, job.Result());
    return job.Result();
}

QString LogTimeText(double dateTime, const TLocaleInfo& locale) {
    return Calc::FormatDateTime(QStringLiteral("c"), dateTime, locale);
}

TTargetPath MakeTargetPath(const QString& sourcePath, const QString& targetDir, const QString& newName) {
    TTargetPath target;
    QString relative = newName;
    relative.replace(u'\\', u'/');
    // Blanks next to a separator are dropped, each rule in one pass, as Windows would drop them.
    relative.replace(QStringLiteral(" /"), QStringLiteral("/"));
    relative.replace(QStringLiteral("/ "), QStringLiteral("/"));
    if (relative.startsWith(u'/'))
        return target;
    const QStringList parts = relative.split(u'/');
    for (const QString& part : parts) {
        if (!IsSafePart(part))
            return target;
    }
    target.Root = targetDir.isEmpty() ? FolderOfPath(sourcePath) : targetDir;
    target.Name = parts.last();
    target.SubFolder = parts.size() > 1 ? relative.left(relative.size() - target.Name.size() - 1) : QString();
    target.Path =
        target.Root.endsWith(u'/') ? QString(target.Root + relative) : QString(target.Root + u'/' + relative);
    return target;
}

QString BuildTargetPath(const QString& sourcePath, const QString& targetDir, const QString& newName) {
    return MakeTargetPath(sourcePath, targetDir, newName).Path;
}
