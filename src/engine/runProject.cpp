// The execution run, one file after the other, in the order of the project's file list.
#include "engine/runProject.h"

#include "calc/kxFormatDateTime.h"
#include "engine/applyAction.h"
#include "engine/engineStrings.h"
#include "engine/executionLog.h"
#include "engine/undoExecution.h"
#include "platform/dateTime.h"
#include "platform/fileInfo.h"
#include "platform/fileOps.h"
#include "platform/tbxError.h"
#include "project/tobrixProject.h"

#include <QSet>
#include <cerrno>

using namespace EngineStrings;

namespace {
QString FolderOfPath(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return QString();
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

// State of one run, kept for its duration.
class TRun {
public:
    explicit TRun(TTobrixProject& project)
        : Project(project) {}

    enum class TOutcome {
        Done,
        TargetExists, // only when asked to report it: nothing was touched or logged
        Failed,
    };

    // Copies or moves the current file and records the outcome. With `existingIsOutcome` an existing target
    // (which the no-replace operations refuse by themselves) is handed back instead of logged as a failure.
    TOutcome CopyOrMoveFile(bool move, bool sameFile, bool existingIsOutcome = false) {
        const QString folder = FolderOfPath(TargetPath);
        if (!folder.isEmpty() && !KnownFolders.contains(folder)) {
            if (!Platform::DirExists(folder)) {
                QStringList created;
                const bool made = Platform::ForceDirectories(folder, created);
                Project.UndoFolderList().AddStrings(created);
                if (!made)
                    return Fail(MsgFolderDoesNotExist.arg(folder));
            }
            KnownFolders.insert(folder);
        }
        bool replaced = false;
        bool ok = true;
        QString failure;
        if (sameFile) {
            ok = Platform::RenameSameFile(SourcePath, TargetPath);
            failure = MsgUnableToRename.arg(SourcePath);
        } else if (move) {
            // Replacing goes through one atomic rename, so the old file is never lost to a failed move.
            replaced = Project.OverwriteExisting() && Platform::EntryExists(TargetPath);
            ok = replaced ? Platform::MoveFileReplace(SourcePath, TargetPath)
                          : Platform::MoveFileNoReplace(SourcePath, TargetPath);
            failure = MsgUnableToRename.arg(SourcePath);
        } else {
            ok = Platform::CopyFile(SourcePath, TargetPath, Project.OverwriteExisting());
            failure = MsgUnableToCopy.arg(SourcePath);
        }
        if (!ok) {
            // Whatever else went wrong, an existing target is what the file's record reports.
            if (existingIsOutcome && (errno == EEXIST || Platform::EntryExists(TargetPath)))
                return TOutcome::TargetExists;
            return Fail(failure);
        }
        AppendUndoFile(Project, SourcePath, TargetPath, move || sameFile);
        if (replaced)
            Log.WriteLogRecord(QString(), LogReplacedOld);
        return TOutcome::Done;
    }

    TOutcome Fail(const QString& message) {
        ErrorText = message;
        Log.WriteError(message);
        if (FileFailed && FileIndex >= 0)
            FileFailed(FileIndex, message);
        return TOutcome::Failed;
    }

    TTobrixProject& Project;
    TLogWriter Log;
    std::function<void(int, const QString&)> FileFailed;
    int FileIndex = -1;
    // Folders this run found or made, so a folder is looked at once, not once per file.
    QSet<QString> KnownFolders;
    QString SourcePath;
    QString TargetPath;
    QString ErrorText;
};

bool IsSafePart(const QString& part) {
    return !part.isEmpty() && part != QLatin1String(".") && part != QLatin1String("..");
}
} // namespace

QString LogTimeText(double DateTime, const TLocaleInfo& Locale) {
    return Calc::FormatDateTime(QStringLiteral("c"), DateTime, Locale);
}

QString BuildTargetPath(const QString& SourcePath, const QString& TargetDir, const QString& NewName) {
    QString relative = NewName;
    relative.replace(u'\\', u'/');
    // Blanks next to a separator are dropped, each rule in one pass, as Windows would drop them.
    relative.replace(QStringLiteral(" /"), QStringLiteral("/"));
    relative.replace(QStringLiteral("/ "), QStringLiteral("/"));
    if (relative.startsWith(u'/'))
        return {};
    const QStringList parts = relative.split(u'/');
    for (const QString& part : parts) {
        if (!IsSafePart(part))
            return {};
    }
    QString folder = TargetDir.isEmpty() ? FolderOfPath(SourcePath) : TargetDir;
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder + relative;
}

int RunProject(bool Interactive, bool IsTest, bool ScreenLogXml, QIODevice* LogStream,
               TPreviewRows* PreviewRows, QStringList* ScreenLog, QString& ErrorText, TTobrixProject& Project,
               const TRunHooks& Hooks) {
    TRun run(Project);
    run.FileFailed = Hooks.FileFailed;
    const auto now = [&] { return Hooks.Now ? Hooks.Now() : Platform::Now(); };
    const auto finish = [&](int count) {
        ErrorText = run.ErrorText;
        return count;
    };
    const bool fileXml = Project.LogType() == 1;

    TLogFile logFile;
    TLogFile extendedLog;
    run.Log.ScreenLog = ScreenLog;
    run.Log.ScreenXml = ScreenLogXml;
    run.Log.FileXml = fileXml;
    run.Log.LogFile = &logFile;

    if (ScreenLog) {
        ScreenLog->clear();
        TStringList settings;
        Project.GetSettings(ScreenLogXml, false, false, settings);
        ScreenLog->append(settings.Items());
        if (ScreenLogXml)
            ScreenLog->prepend(XmlLogOpen);
    }
    const QString startTime = LogTimeText(now(), Hooks.Locale);
    run.Log.WriteLogRecord(TagStartTime, startTime);
    try {
        if (!IsTest && LogStream) {
            logFile.AttachStream(LogStream);
            logFile.WriteLogLine(FormatLogRecord(TagStartTime, startTime, fileXml));
        } else if (!IsTest && !Project.LogFile().isEmpty()) {
            logFile.OpenLogFile(Project.LogFile(), Project.AppendLog(), fileXml);
            logFile.WriteLogLine(FormatLogRecord(TagStartTime, startTime, fileXml));
        }
        run.Log.WriteSeparator();
        if (!IsTest && !Project.ExtendedLogFile().isEmpty())
            extendedLog.OpenExtendedLogFile(Project.ExtendedLogFile(), Project.AppendExtendedLog());
    } catch (const ETobrixError& error) {
        logFile.Close();
        run.Log.LogFile = nullptr;
        run.Fail(error.Message());
        return finish(0);
    }

    const QStringList& files = Project.FileList().Items();
    const QStringList& nameActions = Project.FilenameActionList().Items();
    const QStringList& extActions = Project.ExtensionActionList().Items();
    const int fileCount = int(files.size());
    int count = 0;
    for (int i = 0; i < fileCount; ++i) {
        run.ErrorText.clear();
        run.FileIndex = i;
        run.SourcePath = files.at(i);
        run.Log.WriteLogRecord(TagSource + QString::number(i + 1), run.SourcePath);

        const TNewName newName = ComputeNewName(run.SourcePath, i, nameActions, extActions,
                                                Project.BreakOnError(), IsTest && PreviewRows, Hooks.Locale);
        qsizetype lastRow = -1;
        if (IsTest && PreviewRows) {
            PreviewRows->append({QString::number(i + 1), run.SourcePath, QString(), QString(), QString()});
            for (const TActionStep& step : newName.Steps)
                PreviewRows->append({QString(), QString(), step.ActionText, step.ShownName, step.ErrorText});
            lastRow = PreviewRows->size() - 1;
        }
        QString failure = newName.Failed ? newName.ErrorText : QString();
        if (!newName.Failed) {
            run.TargetPath = BuildTargetPath(run.SourcePath, Project.TargetDir(), newName.FileName);
            if (run.TargetPath.isEmpty())
                failure = MsgLeavesTarget.arg(newName.FileName);
        }
        if (!failure.isEmpty()) {
            run.Fail(failure);
            if (lastRow >= 0 && !newName.Failed)
                (*PreviewRows)[lastRow][4] = failure;
            run.Log.WriteSeparator();
            if (Project.BreakOnError())
                break;
            continue;
        }

        if (IsTest && lastRow >= 0 && !Project.OverwriteExisting() && (*PreviewRows)[lastRow][4].isEmpty() &&
            Platform::FileExists(run.TargetPath))
            (*PreviewRows)[lastRow][4] = FileAlreadyExists;

        if (Hooks.BeforeProcessingFile) {
            bool cancel = false;
            Hooks.BeforeProcessingFile(i, cancel, IsTest, run.TargetPath, run.SourcePath, fileCount);
            if (cancel) {
                run.Log.WriteLogRecord(QString(), LogUserAbort);
                break;
            }
        }
        if (IsTest) {
            run.Log.WriteSeparator();
            continue;
        }
        if (run.TargetPath == run.SourcePath) {
            run.Log.WriteSeparator();
            continue;
        }
        run.Log.WriteLogRecord(TagTarget + QString::number(i + 1), run.TargetPath);

        TRun::TOutcome outcome = TRun::TOutcome::Failed;
        if (!Project.OverwriteExisting()) {
            // Most targets do not exist yet: the no-replace operation itself finds out, in one call.
            outcome = run.CopyOrMoveFile(Project.Renaming(), false, true);
            if (outcome == TRun::TOutcome::TargetExists) {
                if (!Platform::SameFile(run.SourcePath, run.TargetPath)) {
                    run.Log.WriteLogRecord(QString(), LogSkippedExisting);
                    run.Log.WriteSeparator();
                    continue;
                }
                outcome = run.CopyOrMoveFile(true, true);
            }
        } else if (Platform::SameFile(run.SourcePath, run.TargetPath)) {
            outcome = run.CopyOrMoveFile(true, true);
        } else {
            if (Platform::EntryExists(run.TargetPath) && Interactive && Project.OverwritePrompt() &&
                Hooks.AskOverwrite) {
                const TOverwriteAnswer answer = Hooks.AskOverwrite(MsgOverwrite.arg(run.TargetPath));
                if (answer == TOverwriteAnswer::No) {
                    run.Log.WriteLogRecord(QString(), LogSkippedExisting);
                    run.Log.WriteSeparator();
                    continue;
                }
                if (answer == TOverwriteAnswer::Cancel) {
                    run.Log.WriteLogRecord(QString(), LogUserAbort);
                    break;
                }
            }
            outcome = run.CopyOrMoveFile(Project.Renaming(), false);
        }
        const bool done = outcome == TRun::TOutcome::Done;
        if (!done && Project.BreakOnError())
            break;
        if (done)
            ++count;
        run.Log.WriteSeparator();
    }

    const TStringList& folders = Project.UndoFolderList();
    if (!folders.IsEmpty()) {
        for (qsizetype k = 0; k < folders.Count(); ++k)
            run.Log.WriteLogRecord(TagCreatedFolder + QString::number(k + 1), folders.At(k));
        run.Log.WriteSeparator();
    }
    run.Log.WriteLogRecord(TagFinishTime, LogTimeText(now(), Hooks.Locale));
    if (ScreenLogXml && ScreenLog)
        ScreenLog->append(XmlLogClose);
    if (fileXml && logFile.IsOpen())
        logFile.WriteLogLine(XmlLogClose);
    if (LogStream)
        logFile.AttachStream(nullptr);
    logFile.Close();
    extendedLog.Close();
    return finish(count);
}
