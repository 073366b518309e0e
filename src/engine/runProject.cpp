// The execution run: every new name worked out first, then the files one after the other, in list order
// but for files that take each other's names.
#include "engine/runProject.h"

#include "base/parallelFor.h"
#include "base/tbxError.h"
#include "calc/kxFormatDateTime.h"
#include "engine/actionStrings.h"
#include "engine/applyAction.h"
#include "engine/engineStrings.h"
#include "engine/executionLog.h"
#include "engine/moveAhead.h"
#include "engine/runJournal.h"
#include "engine/runPlan.h"
#include "engine/undoExecution.h"
#include "platform/dateTime.h"
#include "platform/fileInfo.h"
#include "platform/fileOps.h"
#include "platform/pathCompare.h"
#include "platform/stateFolder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QMetaMethod>
#include <QSet>

#include <future>
#include <optional>

using namespace EngineStrings;

namespace {
// The folder part of a path as a view ("/" for files right below it); empty without a slash.
QStringView FolderView(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? QStringView() : QStringView(path).left(slash == 0 ? 1 : slash);
}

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
// The log file's records go to the system in blocks at least this often: a block per file would cost a
// system call per file.
constexpr qint64 LogFileIntervalMs = 100;
// Preview rows go out in pieces of this many files.
constexpr int PreviewChunkFiles = 256;
// Fewer files than this are named on one thread: a thread costs more than naming them.
constexpr int MinNamesPerThread = 4096;
// Fewer files than this are listed by the journal itself.
constexpr int MinFilesToListAhead = 256;
// Fewer plain moves in a row than this are not worth a thread of their own.
constexpr int MinMovesAhead = 8;
} // namespace

// State of one run, kept for its duration, and its steps.
// One file of a run, from its new name to what became of it.
struct TPlannedFile {
    enum class TState {
        Pending,
        AtTemporary, // stepped aside for a ring
        Done,        // copied or moved
        Left,        // failed, skipped or kept its name: still where it was
    };

    QString SourcePath; // resolved; the listed text when it cannot be
    bool Unresolved = false;
    bool NameFailed = false; // an action failed: Failure says why
    QString NewFileName;
    TTargetPath Target;
    QString Failure; // the file fails before anything is done with it
    QString Temporary;
    // The new name is the old one in another letter case, in a folder that does not tell them apart.
    bool SameEntry = false;
    TState State = TState::Pending;

    bool Moves() const { return Failure.isEmpty() && Target.Path != SourcePath; }
    // Whether the file's old name is free: it has moved on, or waits under a temporary name.
    bool HasLeft() const { return State == TState::Done || State == TState::AtTemporary; }
};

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

    // However the run ends, short of a crash, its journal says it reached its end.
    ~TRun() {
        if (Journal)
            Journal->MarkFinished();
    }

    enum class TOutcome {
        Done,
        TargetExists, // only when asked to report it: nothing was touched or logged
        Failed,
    };

    enum class TNext {
        NextFile,
        Stop,
    };

    // The whole run: the logs opened, every new name worked out and the order planned, every file, the
    // closing records.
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
            ReportWritten(true);
            return;
        }
        ReportWritten(true);

        // Meanwhile the journal's file is made and the identities of the sources are read.
        if (!IsTest && Options.WriteJournal && Input.Files.size() >= MinFilesToListAhead) {
            Journal.emplace(JournalFolder());
            SourceFacts =
                std::async(std::launch::async, [this, startedMs = QDateTime::currentMSecsSinceEpoch()] {
                    Journal->Prepare(startedMs);
                    QStringList sources;
                    sources.reserve(Input.Files.size());
                    for (const QString& listed : Input.Files)
                        sources.append(Input.ResolvePath(listed));
                    return SourceIdentities(sources);
                });
        }
        if (NameFiles()) {
            PlanOrder();
            if (IsTest)
                ShowFiles();
            else
                ProcessFiles();
        } else {
            Log.WriteLogRecord(QString(), LogUserAbort);
            Result.Cancelled = true;
        }
        SendPreviewRows();
        WriteClosingRecords();
        ReportWritten(true);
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
                Result.LogFileWritten = true;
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
        if (WantScreenLog && !ScreenLog.isEmpty())
            Result.FinishLine = ScreenLog.last();
        if (Options.ScreenLogXml && WantScreenLog)
            ScreenLog.append(XmlLogClose);
        if (FileXml && LogFile.IsOpen())
            LogFile.WriteLogLine(XmlLogClose);
    }

    double Now() const { return Options.Now ? Options.Now() : Platform::Now(); }

    // Every file's new name and target, before any file is touched; false when the run was cancelled.
    bool NameFiles() {
        const int fileCount = int(Input.Files.size());
        Files.resize(fileCount);
        if (WantRows)
            StepsOf.resize(fileCount);
        std::atomic<bool> cancelled{false};
        const auto nameRange = [&](qsizetype first, qsizetype last) {
            QString lastFolder;
            for (qsizetype index = first; index < last; ++index) {
                if (Job.FCancel.load(std::memory_order_relaxed)) {
                    cancelled = true;
                    return;
                }
                NameFile(int(index), lastFolder);
            }
        };
        // Names made of the names alone are worked out on every core; rules that read the files' facts and
        // tags go through the libraries that read them one file at a time.
        if (NamesFromNamesAlone())
            Base::ParallelFor(fileCount, MinNamesPerThread, nameRange);
        else
            nameRange(0, fileCount);
        if (cancelled)
            return false;
        // In list order, so that each folder is looked at once.
        for (TPlannedFile& file : Files) {
            if (file.Failure.isEmpty() && LeavesRoot(file.Target))
                file.Failure = MsgLeavesTarget.arg(file.NewFileName);
        }
        return true;
    }

    bool NamesFromNamesAlone() const {
        const auto plain = [](const QStringList& actions, bool isExtension) {
            return std::none_of(actions.begin(), actions.end(), [isExtension](const QString& action) {
                return RecognizeActionKind(action, isExtension) == TActionKind::Expression;
            });
        };
        return plain(Input.FilenameActions, false) && plain(Input.ExtensionActions, true);
    }

    // One file's new name and target; any thread may do it for its own files. `lastFolder` is the thread's
    // own: the files of one folder share the string of its path.
    void NameFile(int index, QString& lastFolder) {
        TPlannedFile& file = Files[index];
        const QString& listed = Input.Files.at(index);
        // A relative name counts from the project file's folder, never from wherever the run was started.
        file.SourcePath = Input.ResolvePath(listed);
        if (file.SourcePath.isEmpty()) {
            file.SourcePath = listed;
            file.Unresolved = true;
            file.Failure = MsgRelativeWithoutFolder.arg(listed);
            return;
        }
        TNewName name = ComputeNewName(file.SourcePath, index, Input.FilenameActions, Input.ExtensionActions,
                                       {Input.BreakOnError, WantRows}, Options.Locale);
        if (WantRows)
            StepsOf[index] = std::move(name.Steps);
        file.NewFileName = std::move(name.FileName);
        if (name.Failed) {
            file.NameFailed = true;
            file.Failure = name.ErrorText;
            return;
        }
        if (!Input.TargetDir.isEmpty() && TargetDir.isEmpty()) {
            file.Failure = MsgRelativeWithoutFolder.arg(Input.TargetDir);
            return;
        }
        file.Target = MakeTargetPath(
            file.SourcePath, TargetDir.isEmpty() ? SharedFolder(file.SourcePath, lastFolder) : TargetDir,
            file.NewFileName);
        if (!file.Target.IsValid())
            file.Failure = MsgLeavesTarget.arg(file.NewFileName);
    }

    // The folder of `path` (empty when it has none), in `last` when that holds it already.
    static const QString& SharedFolder(const QString& path, QString& last) {
        const QStringView folder = FolderView(path);
        if (folder.isNull())
            last.clear();
        else if (last.isNull() || folder != last)
            last = folder.toString();
        return last;
    }

    // A path as the plan compares it: exactly, or with its name case-folded in a folder that ignores case.
    // Folders are asked once; files of one folder mostly follow each other.
    QString PathKey(const QString& path, bool sampleIsName) {
        const qsizetype slash = path.lastIndexOf(u'/');
        const QStringView folder = QStringView(path).left(std::max<qsizetype>(slash, 0));
        if (folder != LastFolder || LastFolder.isNull()) {
            LastFolder = folder.toString();
            auto known = IgnoresCase.constFind(LastFolder);
            if (known == IgnoresCase.constEnd())
                known = IgnoresCase.insert(
                    LastFolder,
                    Platform::FolderIgnoresCase(LastFolder.isEmpty() ? QStringLiteral("/") : LastFolder,
                                                sampleIsName ? path.mid(slash + 1) : QString()));
            LastIgnores = *known;
        }
        return LastIgnores ? LastFolder + u'/' + path.mid(slash + 1).toCaseFolded() : path;
    }

    void PlanOrder() {
        QList<TPlanFile> planFiles(Files.size());
        // Sources first: a folder is best asked about through a file it holds.
        for (qsizetype i = 0; i < Files.size(); ++i) {
            if (!Files[i].Unresolved)
                planFiles[i].SourceKey = PathKey(Files[i].SourcePath, true);
            planFiles[i].Moves = Files[i].Moves();
        }
        for (qsizetype i = 0; i < Files.size(); ++i) {
            if (!planFiles[i].Moves)
                continue;
            planFiles[i].TargetKey = PathKey(Files[i].Target.Path, false);
            Files[i].SameEntry = planFiles[i].TargetKey == planFiles[i].SourceKey;
        }
        Plan = PlanRun(planFiles, Input.Renaming || Input.OverwriteExisting);
        // A ring's temporary name is part of the plan, so that the journal knows it.
        if (!IsTest) {
            for (const TPlanStep& step : std::as_const(Plan.Steps)) {
                if (step.Kind == TPlanStepKind::ToTemporary)
                    Files[step.File].Temporary = TemporaryNameIn(FolderOfPath(Files[step.File].SourcePath));
            }
        }
    }

    // The test run: the preview rows in list order, each file with the outcome the real run will have.
    void ShowFiles() {
        PredictWarnings();
        const int fileCount = int(Files.size());
        for (int index = 0; index < fileCount; ++index) {
            Result.ErrorText.clear();
            FileIndex = index;
            const TPlannedFile& file = Files[index];
            SourcePath = file.SourcePath;
            Log.WriteLogRecord(TagSource + QString::number(index + 1), file.SourcePath);
            if (WantRows) {
                AddPreviewRows(index);
                // The rows hold what is shown; the steps of 100,000 files need not wait for the run's end.
                StepsOf[index] = QList<TActionStep>();
            }
            if (!file.Failure.isEmpty()) {
                Fail(file.Failure);
                Log.WriteSeparator();
                if (Input.BreakOnError)
                    break;
                continue;
            }
            Target = file.Target;
            if (file.Moves() && Skips[index])
                ++Result.SkippedCount;
            ReportProgress(index, fileCount);
            if (Job.CancelRequested()) {
                Log.WriteLogRecord(QString(), LogUserAbort);
                Result.Cancelled = true;
                break;
            }
            Log.WriteSeparator();
            if (index % PreviewChunkFiles == PreviewChunkFiles - 1)
                SendPreviewRows();
        }
    }

    void AddPreviewRows(int index) {
        const TPlannedFile& file = Files[index];
        if (file.Unresolved) {
            PreviewRows.append(
                {QString::number(index + 1), file.SourcePath, QString(), QString(), file.Failure});
            return;
        }
        PreviewRows.append({QString::number(index + 1), file.SourcePath, QString(), QString(), QString()});
        for (const TActionStep& step : StepsOf.at(index))
            PreviewRows.append({QString(), QString(), step.ActionText, step.ShownName, step.ErrorText});
        QString& note = PreviewRows.last()[4];
        if (!note.isEmpty())
            return;
        if (!file.NameFailed && !file.Failure.isEmpty())
            note = file.Failure;
        else if (file.Failure.isEmpty() && file.Moves())
            note = Warnings[index];
    }

    // What the real run will do with each file whose target is taken, in the order it will meet them: skip it
    // where another file of the run gets the same target first, or where the target exists and is not a file
    // of the run that leaves it first. A file whose target a later file also wants is noted as well, though
    // it moves.
    void PredictWarnings() {
        Warnings.resize(Files.size());
        Skips.fill(false, Files.size());
        QList<bool> stays(Files.size(), true);
        for (const TPlanStep& step : std::as_const(Plan.Steps)) {
            const int index = step.File;
            const TPlannedFile& file = Files[index];
            if (step.Kind == TPlanStepKind::ToTemporary)
                stays[index] = false; // it steps aside for the ring
            if (step.Kind == TPlanStepKind::ToTemporary || !file.Failure.isEmpty() || !file.Moves())
                continue;
            QString& warning = Warnings[index];
            const int owner = Plan.SourceOwner[index];
            if (Plan.Holder[index] >= 0)
                warning = MsgSameNameInRun.arg(Plan.Holder[index] + 1);
            else if (owner >= 0 && Input.Renaming && stays[owner])
                warning = FileAlreadyExists;
            else if (owner >= 0 && !Input.Renaming && !Input.OverwriteExisting)
                warning = FileAlreadyExists;
            else if (owner < 0 && !Input.OverwriteExisting && Platform::FileExists(file.Target.Path))
                warning = FileAlreadyExists;
            Skips[index] = !warning.isEmpty();
            stays[index] = Skips[index];
        }
        for (qsizetype index = 0; index < Files.size(); ++index) {
            const int holder = Plan.Holder[index];
            if (holder >= 0 && Warnings[holder].isEmpty())
                Warnings[holder] = MsgSameNameInRun.arg(index + 1);
        }
    }

    // The real run: the plan written to the journal, then every file in the planned order.
    void ProcessFiles() {
        if (Options.FilesAtStake)
            Options.FilesAtStake();
        if (Options.WriteJournal && !BeginJournal())
            return;
        const int fileCount = int(Files.size());
        Result.UndoFiles.reserve(fileCount);
        try {
            ProcessSteps(fileCount);
        } catch (...) {
            SettleMovesAhead();
            throw;
        }
        SettleMovesAhead();
    }

    void ProcessSteps(int fileCount) {
        int processed = 0;
        for (qsizetype s = 0; s < Plan.Steps.size(); ++s) {
            const TPlanStep& step = Plan.Steps[s];
            Step = s;
            TNext next = TNext::NextFile;
            switch (step.Kind) {
            case TPlanStepKind::Whole:
                next = ProcessFile(step.File, processed++, fileCount);
                break;
            case TPlanStepKind::ToTemporary:
                next = StepAside(step.File, processed, fileCount);
                break;
            case TPlanStepKind::FromTemporary:
                next = ReturnFromTemporary(step.File, processed++, fileCount);
                break;
            }
            ReportWritten();
            if (Ahead && s >= AheadFirstStep) {
                Ahead->Written(int(s - AheadFirstStep));
                if (s == AheadFirstStep + Ahead->Size() - 1)
                    SettleMovesAhead();
            }
            if (next == TNext::Stop) {
                // A ring that stops half-way still brings its first file out of its temporary name.
                FinishOpenRing(processed, fileCount);
                break;
            }
            if (!Ahead)
                StartMovesAhead(s + 1);
        }
    }

    // Whether the step is a plain move that nothing of the run decides on: no failure known before, no file
    // of the run that holds its target, not asked about, not replacing. A file of the run that leaves the
    // target first has to have left, or be an earlier move of the same piece: those stop at the first
    // failure.
    bool MovesPlainly(const TPlanStep& step) const {
        if (step.Kind != TPlanStepKind::Whole)
            return false;
        const TPlannedFile& file = Files[step.File];
        const int owner = Plan.SourceOwner[step.File];
        return file.Failure.isEmpty() && file.Moves() && !file.SameEntry && Plan.Holder[step.File] < 0 &&
               (owner < 0 || Files[owner].State == TPlannedFile::TState::Done || InAhead[size_t(owner)]);
    }

    // Whether the file goes from the source folder open now into the target folder open now.
    bool InOpenFolders(const TPlannedFile& file) const {
        const QStringView folder = FolderView(file.SourcePath);
        if (folder.isNull() || folder != SourceFolderPath)
            return false;
        const TTargetPath& target = file.Target;
        return FolderKey.size() == target.Root.size() + 1 + target.SubFolder.size() &&
               FolderKey.startsWith(target.Root) && FolderKey.at(target.Root.size()) == u'/' &&
               FolderKey.endsWith(target.SubFolder);
    }

    // Plain moves from step `first` on, between the folders the run has open, go to a thread of their own
    // that keeps a file ahead of the records.
    void StartMovesAhead(qsizetype first) {
        if (!Input.Renaming || Input.OverwriteExisting || OpenRing >= 0 || MoveOperation ||
            !SourceFolder.IsOpen() || !Folder.IsOpen())
            return;
        std::vector<TMoveAhead::TItem> items;
        InAhead.resize(size_t(Files.size()));
        qsizetype last = first;
        for (; last < Plan.Steps.size(); ++last) {
            const TPlanStep& step = Plan.Steps[last];
            if (!MovesPlainly(step) || !InOpenFolders(Files[step.File]))
                break;
            const TPlannedFile& file = Files[step.File];
            items.push_back({file.SourcePath.mid(file.SourcePath.lastIndexOf(u'/') + 1), file.Target.Name});
            InAhead[size_t(step.File)] = true;
        }
        for (qsizetype s = first; s < last; ++s)
            InAhead[size_t(Plan.Steps[s].File)] = false;
        if (items.size() < size_t(MinMovesAhead))
            return;
        AheadFirstStep = first;
        AheadRecorded = 0;
        Ahead.emplace(SourceFolder, Folder, std::move(items));
    }

    // The outcome of the current step's move where it was made ahead; null where the run makes it itself.
    const TMoveAhead::TOutcome* TakeMoveAhead() {
        if (!Ahead || Step < AheadFirstStep)
            return nullptr;
        // A cancel stops the moves ahead; the ones already made are recorded as usual.
        if (Job.CancelRequested())
            Ahead->RequestStop();
        return Ahead->Take(int(Step - AheadFirstStep));
    }

    // The moves ahead end; those made but not yet recorded (a run ended by its log) are recorded now.
    void SettleMovesAhead() {
        if (!Ahead)
            return;
        const int tried = Ahead->Stop();
        for (int k = AheadRecorded; k < tried; ++k) {
            if (!Ahead->Outcome(k).Ok)
                continue;
            const int index = Plan.Steps[AheadFirstStep + k].File;
            TPlannedFile& file = Files[index];
            file.State = TPlannedFile::TState::Done;
            Result.UndoFiles.append({file.SourcePath, file.Target.Path, true});
            if (Journal && EntryOf[index] >= 0)
                Journal->RecordDone(EntryOf[index], nullptr, false);
            ++Result.Count;
        }
        Ahead.reset();
        AheadOutcome = nullptr;
    }

    // The first records of a file and the checks before it is touched; false when the file is done with.
    std::optional<TNext> BeginFile(int index, int processed, int fileCount, bool askCancel) {
        Result.ErrorText.clear();
        AheadOutcome = nullptr;
        FileIndex = index;
        TPlannedFile& file = Files[index];
        SourcePath = file.SourcePath;
        OperationSource = file.SourcePath;
        Log.WriteLogRecord(TagSource + QString::number(index + 1), file.SourcePath);
        if (!file.Failure.isEmpty()) {
            file.State = TPlannedFile::TState::Left;
            return FailFile(file.Failure);
        }
        NewFileName = file.NewFileName;
        Target = file.Target;
        ReportProgress(processed, fileCount);
        AheadOutcome = TakeMoveAhead();
        // A file moved ahead was past the question already.
        if (askCancel && !AheadOutcome && Job.CancelRequested()) {
            Log.WriteLogRecord(QString(), LogUserAbort);
            Result.Cancelled = true;
            return TNext::Stop;
        }
        if (!file.Moves()) {
            file.State = TPlannedFile::TState::Left;
            Log.WriteSeparator();
            return TNext::NextFile;
        }
        Log.WriteLogRecord(TagTarget + QString::number(index + 1), Target.Path);
        return std::nullopt;
    }

    TNext ProcessFile(int index, int processed, int fileCount) {
        // Inside a ring nothing is asked: the ring is finished once begun.
        if (const std::optional<TNext> done = BeginFile(index, processed, fileCount, OpenRing < 0))
            return *done;
        return MoveToTarget(index);
    }

    // A file of the run's own that still holds the target keeps it, whatever the overwrite option says.
    TNext MoveToTarget(int index) {
        TPlannedFile& file = Files[index];
        const int holder = Plan.Holder[index];
        if (holder >= 0) {
            Log.WriteError(MsgSameTarget.arg(Files[holder].SourcePath));
            file.State = TPlannedFile::TState::Left;
            return Skip();
        }
        const int owner = Plan.SourceOwner[index];
        if (owner >= 0 && Input.Renaming && !Files[owner].HasLeft()) {
            file.State = TPlannedFile::TState::Left;
            return Skip();
        }
        const qsizetype before = Result.UndoFiles.size();
        const TNext next = file.SameEntry ? RenameSameEntry() : CopyOrMoveWithExistingTarget();
        const bool moved = Result.UndoFiles.size() > before;
        file.State = moved ? TPlannedFile::TState::Done : TPlannedFile::TState::Left;
        if (moved && OpenRing >= 0)
            RingMoved.append(index);
        return next;
    }

    // The first file of a ring steps aside to a temporary name in its own folder.
    TNext StepAside(int index, int processed, int fileCount) {
        TPlannedFile& file = Files[index];
        FileIndex = index;
        SourcePath = file.SourcePath;
        Target = file.Target;
        ReportProgress(processed, fileCount);
        if (Job.CancelRequested()) {
            Log.WriteLogRecord(TagSource + QString::number(index + 1), file.SourcePath);
            Log.WriteLogRecord(QString(), LogUserAbort);
            Result.Cancelled = true;
            return TNext::Stop;
        }
        const QString folderPath = FolderOfPath(file.SourcePath);
        Platform::TFolder folder;
        Platform::TFileError error;
        bool ok = Platform::OpenFolder(folderPath, folder, &error);
        if (ok) {
            const QString temporaryName = file.Temporary.mid(file.Temporary.lastIndexOf(u'/') + 1);
            ok = Input.Renaming
                     ? Platform::MoveFileNoReplaceInto(file.SourcePath, folder, temporaryName, &error)
                     : Platform::CopyFileInto(file.SourcePath, folder, temporaryName, false, &error);
        }
        if (!ok) {
            file.State = TPlannedFile::TState::Left;
            Log.WriteLogRecord(TagSource + QString::number(index + 1), file.SourcePath);
            Log.WriteLogRecord(TagTarget + QString::number(index + 1), Target.Path);
            Fail((Input.Renaming ? MsgUnableToRename : MsgUnableToCopy).arg(file.SourcePath),
                 ReasonOf(error, file.SourcePath));
            Log.WriteSeparator();
            return Input.BreakOnError ? TNext::Stop : TNext::NextFile;
        }
        file.State = TPlannedFile::TState::AtTemporary;
        OpenRing = index;
        return TNext::NextFile;
    }

    // The first file of a ring takes its target once the file that held it has moved on; where that file
    // stayed, it goes back to its own name, and only where that is taken as well, it stays where it waits.
    TNext ReturnFromTemporary(int index, int processed, int fileCount) {
        OpenRing = -1;
        TPlannedFile& file = Files[index];
        if (file.State != TPlannedFile::TState::AtTemporary)
            return TNext::NextFile;
        if (const std::optional<TNext> done = BeginFile(index, processed, fileCount, false))
            return *done;
        OperationSource = file.Temporary;
        const int owner = Plan.SourceOwner[index];
        if (owner >= 0 && Files[owner].State == TPlannedFile::TState::Done) {
            const bool wasMoving = MoveOperation;
            MoveOperation = true;
            const qsizetype before = Result.UndoFiles.size();
            const TNext next = CopyOrMoveWithExistingTarget();
            MoveOperation = wasMoving;
            if (Result.UndoFiles.size() > before) {
                Result.UndoFiles.last().Source = file.SourcePath;
                Result.UndoFiles.last().Moved = Input.Renaming;
                file.State = TPlannedFile::TState::Done;
                RingMoved.clear();
                return next;
            }
        }
        return PutBack(index);
    }

    // The ring could not close: the first file leaves its temporary name again. Where a file of the ring
    // already took its old name, the ring's files go back to theirs first, the last one moved first.
    TNext PutBack(int index) {
        TPlannedFile& file = Files[index];
        Platform::TFileError error;
        bool back = Input.Renaming ? Platform::MoveFileNoReplace(file.Temporary, file.SourcePath, &error)
                                   : Platform::DeleteFile(file.Temporary, &error);
        if (!back && Input.Renaming && error.Kind == Platform::TFileErrorKind::TargetExists) {
            RollBackRing();
            back = Platform::MoveFileNoReplace(file.Temporary, file.SourcePath, &error);
            if (back)
                Log.WriteError(MsgRingRolledBack);
        }
        RingMoved.clear();
        file.State = TPlannedFile::TState::Left;
        if (back)
            return Skip();
        Fail(MsgLeftAtTemporary.arg(file.SourcePath, file.Temporary), ReasonOf(error, file.Temporary));
        Log.WriteSeparator();
        return Input.BreakOnError ? TNext::Stop : TNext::NextFile;
    }

    void RollBackRing() {
        for (qsizetype k = RingMoved.size() - 1; k >= 0; --k) {
            TPlannedFile& member = Files[RingMoved[k]];
            if (!Platform::MoveFileNoReplace(member.Target.Path, member.SourcePath))
                return;
            member.State = TPlannedFile::TState::Left;
            --Result.Count;
            for (qsizetype r = Result.UndoFiles.size() - 1; r >= 0; --r) {
                if (Result.UndoFiles[r].Source == member.SourcePath) {
                    Result.UndoFiles.removeAt(r);
                    break;
                }
            }
        }
    }

    // The plan on disk before the first file is touched: every file that will be copied or moved, in the
    // order it will be, with the temporary name of a ring's first file and the folders the run may make (and
    // those made for it before). What becomes of each file follows the plan as the run goes.
    bool BeginJournal() {
        TJournalRun run;
        run.ProjectFileName = Input.ProjectFileName;
        run.StartedMs = QDateTime::currentMSecsSinceEpoch();
        run.RecordsOutcomes = true;
        run.MayOverwrite = Input.OverwriteExisting;
        run.NewFolders = Input.UndoFolders;
        run.Entries.reserve(Files.size());
        EntryOf.fill(-1, Files.size());
        // The journal made ahead is used once the helper is done with it, or dropped.
        const QList<TJournalIdentity> identities =
            SourceFacts.valid() ? SourceFacts.get() : QList<TJournalIdentity>();
        QSet<QString> seenFolders(run.NewFolders.cbegin(), run.NewFolders.cend());
        QStringView lastFolder;
        for (const TPlanStep& step : std::as_const(Plan.Steps)) {
            const TPlannedFile& file = Files[step.File];
            if (step.Kind == TPlanStepKind::FromTemporary || !file.Moves() || Plan.Holder[step.File] >= 0)
                continue;
            EntryOf[step.File] = int(run.Entries.size());
            // A change of letter case is a move in a copying run as well.
            run.Entries.append(
                {file.SourcePath, file.Target.Path, file.Temporary, Input.Renaming || file.SameEntry, {}});
            if (step.File < identities.size())
                run.Entries.last().Identity = identities.at(step.File);
            const QStringView folder = FolderView(file.Target.Path);
            if (lastFolder.isNull() || folder != lastFolder)
                AddMissingFolders(folder.toString(), seenFolders, run.NewFolders);
            lastFolder = folder;
        }
        if (run.Entries.isEmpty() && run.NewFolders.isEmpty()) {
            Journal.reset();
            return true;
        }
        if (!Journal)
            Journal.emplace(JournalFolder());
        QString error;
        if (Journal->Begin(run, &error)) {
            Result.JournalPath = Journal->Path();
            return true;
        }
        Journal.reset();
        Fail(MsgJournalFailed.arg(error));
        return false;
    }

    // The journal learns that the current file was copied or moved: a copy with the identity it was made
    // with, which alone lets undo remove it.
    void RecordOutcome(bool moved, bool replaced) {
        if (!Journal || FileIndex < 0 || FileIndex >= EntryOf.size() || EntryOf[FileIndex] < 0)
            return;
        // A ring's first file in a copying run comes out of its temporary name as the copy it is.
        if (moved && !(MoveOperation && !Input.Renaming)) {
            Journal->RecordDone(EntryOf[FileIndex], nullptr, replaced);
            return;
        }
        const Platform::TFileIdentity found = Platform::FileIdentityIn(Folder, Target.Name);
        const TJournalIdentity made{found.Device,     found.Inode,   found.Size,
                                    found.ModifiedNs, found.BirthNs, found.ChangedNs};
        Journal->RecordDone(EntryOf[FileIndex], found.Exists ? &made : nullptr, replaced);
    }

    QString JournalFolder() const {
        return Options.JournalFolder.isEmpty() ? DefaultJournalFolder() : Options.JournalFolder;
    }

    // The folders from `folder` up that do not exist yet, outer ones first; each folder is looked at once
    // however many files go there.
    void AddMissingFolders(const QString& folder, QSet<QString>& seen, QStringList& missing) {
        QStringList chain;
        for (QString f = folder; !f.isEmpty() && f != QLatin1String("/") && !seen.contains(f);
             f = FolderOfPath(f)) {
            seen.insert(f);
            if (Platform::DirExists(f))
                break;
            chain.prepend(f);
        }
        missing.append(chain);
    }

    // A run that stops inside a ring: the ring's first file is brought out of its temporary name.
    void FinishOpenRing(int processed, int fileCount) {
        if (OpenRing < 0)
            return;
        ReturnFromTemporary(OpenRing, processed, fileCount);
        ReportWritten();
    }

    // A name in the folder that no file there and no file of the run has.
    QString TemporaryNameIn(const QString& folder) {
        static const qint64 pid = QCoreApplication::applicationPid();
        for (;;) {
            const QString path = (folder.endsWith(u'/') ? folder : folder + u'/') +
                                 QStringLiteral(".tobrix-ring-%1-%2.tmp").arg(pid).arg(++TemporaryCount);
            if (!Platform::EntryExists(path))
                return path;
        }
    }

    // A change of letter case only: the file is its own target, whatever the overwrite option says.
    TNext RenameSameEntry() { return Conclude(CopyOrMoveFile(true, true)); }

    // The end of a file that was copied or moved, or failed trying.
    TNext Conclude(TOutcome outcome) {
        const bool done = outcome == TOutcome::Done;
        if (!done && Input.BreakOnError)
            return TNext::Stop;
        if (done)
            ++Result.Count;
        Log.WriteSeparator();
        return TNext::NextFile;
    }

    // Step 11 of a file: an existing target is skipped, asked about or replaced as the project says.
    TNext CopyOrMoveWithExistingTarget() {
        TOutcome outcome = TOutcome::Failed;
        const bool move = MoveOperation || Input.Renaming;
        if (!Input.OverwriteExisting) {
            // Most targets do not exist yet: the no-replace operation itself finds out, in one call.
            outcome = CopyOrMoveFile(move, false, true);
            if (outcome == TOutcome::TargetExists) {
                if (!Platform::SameFileIn(OperationSource, Folder, Target.Name))
                    return Skip();
                outcome = CopyOrMoveFile(true, true);
            }
        } else if (!OpenTargetFolder()) {
            outcome = TOutcome::Failed;
        } else if (Platform::SameFileIn(OperationSource, Folder, Target.Name)) {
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
            outcome = CopyOrMoveFile(move, false);
        }
        return Conclude(outcome);
    }

    void ReportProgress(int index, int fileCount) {
        if (index > 0 && index < fileCount - 1 && ProgressTimer.isValid() &&
            ProgressTimer.elapsed() < ProgressIntervalMs)
            return;
        ProgressTimer.start();
        Q_EMIT Job.Progress({index, fileCount, SourcePath, Target.Path});
    }

    // After the records of one file: they may end a block. The log file goes to the system in blocks, at
    // least every LogFileIntervalMs, before the caller sees lines it holds, and at the end.
    void ReportWritten(bool always = false) {
        const bool screenDue = always || Options.ScreenLogIntervalMs <= 0 || !ScreenLogTimer.isValid() ||
                               ScreenLogTimer.elapsed() >= Options.ScreenLogIntervalMs;
        if (LogFile.IsOpen() && !LogStreamAttached) {
            LogFile.EndRecords();
            if (always || (screenDue && ScreenLog.size() > ReportedLines) || !LogFileTimer.isValid() ||
                LogFileTimer.elapsed() >= LogFileIntervalMs) {
                LogFile.Flush();
                LogFileTimer.start();
            }
        }
        if (!screenDue)
            return;
        if (!always && Options.ScreenLogIntervalMs > 0)
            ScreenLogTimer.start();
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
    bool LeavesRoot(const TTargetPath& target) {
        if (target.SubFolder.isEmpty())
            return false;
        const QString key = target.Root + u'/' + target.SubFolder;
        if (key == CheckedFolder)
            return false;
        Platform::TFolder probe;
        Platform::TFileError error;
        if (!Platform::OpenFolderBeneath(target.Root, target.SubFolder, probe, nullptr, &error) &&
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
        bool replacesCopy = false;
        bool ok = true;
        Platform::TFileError error;
        if (sameFile) {
            ok = Platform::RenameSameFileInto(OperationSource, Folder, Target.Name, &error);
        } else if (move) {
            // Replacing goes through one atomic rename, so the old file is never lost to a failed move.
            replaced = Input.OverwriteExisting && Platform::EntryExistsIn(Folder, Target.Name);
            QString sourceName;
            if (AheadOutcome && !replaced) {
                ok = AheadOutcome->Ok;
                error = AheadOutcome->Error;
                AheadOutcome = nullptr;
                AheadRecorded = int(Step - AheadFirstStep) + 1;
            } else if (const Platform::TFolder* from = SourceFolderOf(OperationSource, sourceName))
                ok = replaced
                         ? Platform::MoveFileReplaceInto(*from, sourceName, Folder, Target.Name, &error)
                         : Platform::MoveFileNoReplaceInto(*from, sourceName, Folder, Target.Name, &error);
            else
                ok = replaced ? Platform::MoveFileReplaceInto(OperationSource, Folder, Target.Name, &error)
                              : Platform::MoveFileNoReplaceInto(OperationSource, Folder, Target.Name, &error);
        } else {
            // What a copy replaces is gone for good: the journal says so, for the undo to tell.
            replacesCopy = Input.OverwriteExisting && Platform::EntryExistsIn(Folder, Target.Name);
            ok =
                Platform::CopyFileInto(OperationSource, Folder, Target.Name, Input.OverwriteExisting, &error);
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
        RecordOutcome(move || sameFile, replaced || replacesCopy);
        if (replaced)
            Log.WriteLogRecord(QString(), LogReplacedOld);
        return TOutcome::Done;
    }

    // The folder of a file to move, opened once for all its files; null where it cannot be opened.
    const Platform::TFolder* SourceFolderOf(const QString& path, QString& name) {
        const QStringView folder = FolderView(path);
        if (folder.isNull())
            return nullptr;
        if (!SourceFolder.IsOpen() || SourceFolderPath != folder) {
            SourceFolder.Close();
            SourceFolderPath = folder.toString();
            if (!Platform::OpenFolder(SourceFolderPath, SourceFolder))
                return nullptr;
        }
        name = path.mid(path.lastIndexOf(u'/') + 1);
        return &SourceFolder;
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
    QList<TPlannedFile> Files;
    QList<QList<TActionStep>> StepsOf; // each file's steps, for the rows of a test run only
    TRunPlan Plan;
    // Test run: per file, what the real run would say of its target, and whether it would skip the file.
    QStringList Warnings;
    QList<bool> Skips;
    QHash<QString, bool> IgnoresCase;
    std::optional<TRunJournal> Journal;
    // Per file, its entry in the journal's plan; -1 for files the plan does not hold.
    QList<int> EntryOf;
    // The identity of each listed file (by its index), read meanwhile.
    std::future<QList<TJournalIdentity>> SourceFacts;
    QString LastFolder;
    bool LastIgnores = false;
    int TemporaryCount = 0;
    // The first file of the ring being processed, waiting under its temporary name; -1 outside rings.
    int OpenRing = -1;
    // The files of the open ring that have taken their new names, in the order they did.
    QList<int> RingMoved;
    // The step from a temporary name is a move also in a copying run: the copy is already made.
    bool MoveOperation = false;
    int FileIndex = -1;
    qsizetype ReportedLines = 0;
    qsizetype SentRows = 0;
    QElapsedTimer ProgressTimer;
    QElapsedTimer ScreenLogTimer;
    QElapsedTimer LogFileTimer;
    QString SourcePath;
    // Where the current file is taken from: its source, or the temporary name it waited under.
    QString OperationSource;
    QString NewFileName;
    TTargetPath Target;
    Platform::TFolder Folder;
    QString FolderKey;
    Platform::TFolder SourceFolder;
    QString SourceFolderPath;
    // Plain moves made on a thread of their own, from step AheadFirstStep on, between the two folders above;
    // the first AheadRecorded of them are recorded, the current step's is AheadOutcome.
    std::optional<TMoveAhead> Ahead;
    qsizetype AheadFirstStep = 0;
    // Per file, while the moves ahead are chosen: already one of them.
    std::vector<bool> InAhead;
    int AheadRecorded = 0;
    const TMoveAhead::TOutcome* AheadOutcome = nullptr;
    qsizetype Step = 0;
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
    project.UndoFileRecords().reserve(project.UndoFileRecords().size() + result.UndoFiles.size());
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
    // Most new names are a plain name: no separators to clean, no parts to check beyond the name itself.
    if (!newName.contains(u'/') && !newName.contains(u'\\')) {
        if (!IsSafePart(newName))
            return target;
        target.Root = targetDir.isEmpty() ? FolderOfPath(sourcePath) : targetDir;
        target.Name = newName;
        target.Path = target.Root.endsWith(u'/') ? QString(target.Root + newName)
                                                 : QString(target.Root + u'/' + newName);
        return target;
    }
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
