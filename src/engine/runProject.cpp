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

// State of one run, kept for its duration, and its steps.
class TRun {
public:
    TRun(TTobrixProject& project, const TRunHooks& hooks, bool interactive, bool isTest,
         TPreviewRows* previewRows)
        : Project(project)
        , Hooks(hooks)
        , Interactive(interactive)
        , IsTest(isTest)
        , PreviewRows(isTest ? previewRows : nullptr) {}

    enum class TOutcome {
        Done,
        TargetExists, // only when asked to report it: nothing was touched or logged
        Failed,
    };

    enum class TNext {
        NextFile,
        Stop,
    };

    // Works out one file's new name and, in a real run, copies or moves it; writes its records.
    TNext ProcessFile(int index, int fileCount, int& count) {
        ErrorText.clear();
        FileIndex = index;
        // A relative name counts from the project file's folder, never from wherever the run was started.
        const QString& listed = Project.FileList().At(index);
        SourcePath = Project.ResolvePath(listed);
        Log.WriteLogRecord(TagSource + QString::number(index + 1), SourcePath.isEmpty() ? listed : SourcePath);
        if (SourcePath.isEmpty()) {
            SourcePath = listed;
            if (PreviewRows)
                PreviewRows->append({QString::number(index + 1), listed, QString(), QString(),
                                     MsgRelativeWithoutFolder.arg(listed)});
            return FailFile(MsgRelativeWithoutFolder.arg(listed));
        }

        const TNewName newName =
            ComputeNewName(SourcePath, index, Project.FilenameActionList().Items(),
                           Project.ExtensionActionList().Items(), Project.BreakOnError(), PreviewRows, Hooks.Locale);
        qsizetype lastRow = -1;
        if (PreviewRows) {
            PreviewRows->append({QString::number(index + 1), SourcePath, QString(), QString(), QString()});
            for (const TActionStep& step : newName.Steps)
                PreviewRows->append({QString(), QString(), step.ActionText, step.ShownName, step.ErrorText});
            lastRow = PreviewRows->size() - 1;
        }
        QString failure = newName.Failed ? newName.ErrorText : QString();
        if (!newName.Failed) {
            NewFileName = newName.FileName;
            if (!Project.TargetDir().isEmpty() && TargetDir.isEmpty())
                failure = MsgRelativeWithoutFolder.arg(Project.TargetDir());
            Target = MakeTargetPath(SourcePath, TargetDir, newName.FileName);
            if (failure.isEmpty() && (!Target.IsValid() || LeavesRoot()))
                failure = MsgLeavesTarget.arg(newName.FileName);
        }
        if (!failure.isEmpty()) {
            if (lastRow >= 0 && !newName.Failed)
                (*PreviewRows)[lastRow][4] = failure;
            return FailFile(failure);
        }

        if (lastRow >= 0 && !Project.OverwriteExisting() && (*PreviewRows)[lastRow][4].isEmpty() &&
            Platform::FileExists(Target.Path))
            (*PreviewRows)[lastRow][4] = FileAlreadyExists;

        if (Hooks.BeforeProcessingFile) {
            bool cancel = false;
            Hooks.BeforeProcessingFile(index, cancel, IsTest, Target.Path, SourcePath, fileCount);
            if (cancel) {
                Log.WriteLogRecord(QString(), LogUserAbort);
                return TNext::Stop;
            }
        }
        if (IsTest || Target.Path == SourcePath) {
            Log.WriteSeparator();
            return TNext::NextFile;
        }
        Log.WriteLogRecord(TagTarget + QString::number(index + 1), Target.Path);

        TOutcome outcome = TOutcome::Failed;
        if (!Project.OverwriteExisting()) {
            // Most targets do not exist yet: the no-replace operation itself finds out, in one call.
            outcome = CopyOrMoveFile(Project.Renaming(), false, true);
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
            if (Platform::EntryExistsIn(Folder, Target.Name) && Interactive && Project.OverwritePrompt() &&
                Hooks.AskOverwrite) {
                const TOverwriteAnswer answer = Hooks.AskOverwrite(MsgOverwrite.arg(Target.Path));
                if (answer == TOverwriteAnswer::No)
                    return Skip();
                if (answer == TOverwriteAnswer::Cancel) {
                    Log.WriteLogRecord(QString(), LogUserAbort);
                    return TNext::Stop;
                }
            }
            outcome = CopyOrMoveFile(Project.Renaming(), false);
        }
        const bool done = outcome == TOutcome::Done;
        if (!done && Project.BreakOnError())
            return TNext::Stop;
        if (done)
            ++count;
        Log.WriteSeparator();
        return TNext::NextFile;
    }

    // After the records of one file: the log file goes to the system and the caller sees the new lines.
    void ReportWritten() {
        if (LogFile.IsOpen() && !LogStreamAttached)
            LogFile.Flush();
        if (Hooks.LogWritten && Log.ScreenLog && Log.ScreenLog->size() > ReportedLines) {
            Hooks.LogWritten(*Log.ScreenLog, ReportedLines);
            ReportedLines = Log.ScreenLog->size();
        }
    }

    TTobrixProject& Project;
    const TRunHooks& Hooks;
    TLogWriter Log;
    TLogFile LogFile;
    bool LogStreamAttached = false;
    QString ErrorText;

    // The target folder as the run uses it: relative to the project file's folder; empty when unknown.
    QString TargetDir;

private:
    // A file that fails before anything was done with it.
    TNext FailFile(const QString& message) {
        Fail(message);
        Log.WriteSeparator();
        return Project.BreakOnError() ? TNext::Stop : TNext::NextFile;
    }

    TNext Skip() {
        Log.WriteLogRecord(QString(), LogSkippedExisting);
        Log.WriteSeparator();
        if (Hooks.FileSkipped)
            Hooks.FileSkipped(FileIndex);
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
        Project.UndoFolderList().AddStrings(created);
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
            replaced = Project.OverwriteExisting() && Platform::EntryExistsIn(Folder, Target.Name);
            ok = replaced ? Platform::MoveFileReplaceInto(SourcePath, Folder, Target.Name, &error)
                          : Platform::MoveFileNoReplaceInto(SourcePath, Folder, Target.Name, &error);
        } else {
            ok = Platform::CopyFileInto(SourcePath, Folder, Target.Name, Project.OverwriteExisting(), &error);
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
        AppendUndoFile(Project, SourcePath, Target.Path, move || sameFile);
        if (replaced)
            Log.WriteLogRecord(QString(), LogReplacedOld);
        return TOutcome::Done;
    }

public:
    void Fail(const QString& message, const QString& reason = QString()) {
        ErrorText = message;
        Log.WriteError(message);
        if (Hooks.FileFailed && FileIndex >= 0)
            Hooks.FileFailed(FileIndex, SourcePath, message, reason);
    }

private:
    const bool Interactive;
    const bool IsTest;
    TPreviewRows* const PreviewRows;
    int FileIndex = -1;
    qsizetype ReportedLines = 0;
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

// A log file's path as the run opens it; a relative one that cannot be resolved is refused.
QString ResolvedLogPath(const TTobrixProject& project, const QString& path) {
    const QString resolved = project.ResolvePath(path);
    if (resolved.isEmpty())
        throw ETobrixError(MsgRelativeWithoutFolder.arg(path));
    return resolved;
}

bool IsSafePart(const QString& part) {
    return !part.isEmpty() && part != QLatin1String(".") && part != QLatin1String("..");
}
} // namespace

QString LogTimeText(double DateTime, const TLocaleInfo& Locale) {
    return Calc::FormatDateTime(QStringLiteral("c"), DateTime, Locale);
}

TTargetPath MakeTargetPath(const QString& SourcePath, const QString& TargetDir, const QString& NewName) {
    TTargetPath target;
    QString relative = NewName;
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
    target.Root = TargetDir.isEmpty() ? FolderOfPath(SourcePath) : TargetDir;
    target.Name = parts.last();
    target.SubFolder = parts.size() > 1 ? relative.left(relative.size() - target.Name.size() - 1) : QString();
    target.Path = target.Root.endsWith(u'/') ? QString(target.Root + relative) : QString(target.Root + u'/' + relative);
    return target;
}

QString BuildTargetPath(const QString& SourcePath, const QString& TargetDir, const QString& NewName) {
    return MakeTargetPath(SourcePath, TargetDir, NewName).Path;
}

int RunProject(bool Interactive, bool IsTest, bool ScreenLogXml, QIODevice* LogStream,
               TPreviewRows* PreviewRows, QStringList* ScreenLog, QString& ErrorText, TTobrixProject& Project,
               const TRunHooks& Hooks) {
    TRun run(Project, Hooks, Interactive, IsTest, PreviewRows);
    run.TargetDir = Project.ResolvePath(Project.TargetDir());
    const auto now = [&] { return Hooks.Now ? Hooks.Now() : Platform::Now(); };
    const auto finish = [&](int count) {
        ErrorText = run.ErrorText;
        return count;
    };
    const bool fileXml = Project.LogType() == 1;

    TLogFile extendedLog;
    run.Log.ScreenLog = ScreenLog;
    run.Log.ScreenXml = ScreenLogXml;
    run.Log.FileXml = fileXml;
    run.Log.LogFile = &run.LogFile;

    if (ScreenLog) {
        ScreenLog->clear();
        TStringList settings;
        Project.GetSettings({.Format = ScreenLogXml ? TSettingsFormat::Xml : TSettingsFormat::Text}, settings);
        ScreenLog->append(settings.Items());
        if (ScreenLogXml)
            ScreenLog->prepend(XmlLogOpen);
    }
    const QString startTime = LogTimeText(now(), Hooks.Locale);
    run.Log.WriteLogRecord(TagStartTime, startTime);
    try {
        if (!IsTest && LogStream) {
            run.LogFile.AttachStream(LogStream);
            run.LogStreamAttached = true;
            run.LogFile.WriteLogLine(FormatLogRecord(TagStartTime, startTime, fileXml));
        } else if (!IsTest && !Project.LogFile().isEmpty()) {
            run.LogFile.OpenLogFile(ResolvedLogPath(Project, Project.LogFile()), Project.AppendLog(), fileXml);
            run.LogFile.WriteLogLine(FormatLogRecord(TagStartTime, startTime, fileXml));
        }
        run.Log.WriteSeparator();
        if (!IsTest && !Project.ExtendedLogFile().isEmpty())
            extendedLog.OpenExtendedLogFile(ResolvedLogPath(Project, Project.ExtendedLogFile()),
                                            Project.AppendExtendedLog());
    } catch (const ETobrixError& error) {
        run.LogFile.Close();
        run.Log.LogFile = nullptr;
        run.Fail(error.Message());
        run.ReportWritten();
        return finish(0);
    }
    run.ReportWritten();

    const int fileCount = int(Project.FileList().Count());
    int count = 0;
    for (int i = 0; i < fileCount; ++i) {
        const TRun::TNext next = run.ProcessFile(i, fileCount, count);
        run.ReportWritten();
        if (next == TRun::TNext::Stop)
            break;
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
    if (fileXml && run.LogFile.IsOpen())
        run.LogFile.WriteLogLine(XmlLogClose);
    run.ReportWritten();
    if (LogStream)
        run.LogFile.AttachStream(nullptr);
    run.LogFile.Close();
    extendedLog.Close();
    return finish(count);
}
