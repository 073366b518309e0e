// The run as a job: the logs opened, every new name worked out, the plan made and written to the journal,
// then the files one after the other in the planned order, each through the per-file step, and the end.
#include "engine/runJob.h"

#include "base/parallelFor.h"
#include "base/pathParts.h"
#include "base/tobrixError.h"
#include "calc/formatDateTime.h"
#include "engine/actionStrings.h"
#include "engine/applyAction.h"
#include "engine/engineStrings.h"
#include "engine/executionLog.h"
#include "engine/fileStep.h"
#include "engine/moveAhead.h"
#include "engine/runFolders.h"
#include "engine/runMoves.h"
#include "engine/runPlan.h"
#include "engine/runRecords.h"
#include "engine/undoExecution.h"
#include "platform/dateTime.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaMethod>

#include <algorithm>
#include <memory>
#include <optional>

using namespace EngineStrings;

namespace {
// A log file's path as the run opens it; a relative one that cannot be resolved is refused.
QString ResolvedLogPath(const TRunInput& input, const QString& path) {
    const QString resolved = input.ResolvePath(path);
    if (resolved.isEmpty())
        throw ETobrixError(MsgRelativeWithoutFolder.arg(path));
    return resolved;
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

// Below U+0300 no character decomposes or combines with the one before it: such a name is in NFC as it
// stands, and most names are, at a fraction of the cost of normalising them.
bool IsNfcAlready(const QString& name) {
    return std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() < 0x300; });
}
} // namespace

// One run, from its first log record to its last. What the run knows of each file is in its plan; what
// became of each file so far is in States; the current file is passed from call to call, never kept.
class TRun {
public:
    explicit TRun(TRunJob& job)
        : Job(job)
        , Input(job.Input())
        , Options(job.Options())
        , Result(job.FResult)
        , IsTest(job.Options().Kind == TRunKind::Test)
        , WantRows(IsTest && (job.Options().KeepPreviewRows ||
                              job.isSignalConnected(QMetaMethod::fromSignal(&TRunJob::PreviewRowsReady))))
        , WantScreenLog(!IsTest && (job.Options().KeepScreenLog ||
                                    job.isSignalConnected(QMetaMethod::fromSignal(&TRunJob::LogWritten))))
        , NameOptions{Input.BreakOnError, WantRows}
        , ProjectFolder(Base::FolderOfPath(Input.ProjectFileName).toString())
        , Records(job.FResult, job.Options().JournalFolder) {}

    // The moves made ahead use the open folders and the plan: they end before those go.
    ~TRun() {
        Step.reset();
        Moves.reset();
    }

    enum class TNext {
        NextFile,
        Stop,
    };

    // The whole run but its end: the logs opened, every new name worked out and the order planned, every
    // file, the closing records.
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
            Records.PrepareAhead([&input = Input] {
                QStringList sources;
                sources.reserve(input.Files.size());
                for (const QString& listed : input.Files)
                    sources.append(input.ResolvePath(listed));
                return sources;
            });
        }
        QList<TPlannedFile> named;
        if (NameFiles(named)) {
            Plan = PlanFiles(std::move(named), PlanSettings(), TPlanDisk::Real());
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

    // Where a run ends, however it ended (a log that failed half-way included): every move made is
    // recorded and the journal is marked finished, before anyone is told.
    void End() {
        SettleMoves();
        Result.UndoFolders.append(Folders.TakeCreated());
        Records.Finish();
    }

private:
    TPlanSettings PlanSettings() const {
        return {.Renaming = Input.Renaming,
                .OverwriteExisting = Input.OverwriteExisting,
                .NameTemporaries = !IsTest,
                .TemporaryTag = QString::number(QCoreApplication::applicationPid())};
    }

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
            Fail(-1, QString(), error.Message());
            return false;
        }
        return true;
    }

    void WriteClosingRecords() {
        Result.UndoFolders.append(Folders.TakeCreated());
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
    bool NameFiles(QList<TPlannedFile>& files) {
        const int fileCount = int(Input.Files.size());
        files.resize(fileCount);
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
                NameFile(int(index), files[index], lastFolder);
            }
        };
        // Names made of the names alone are worked out on every core; rules that read the files' facts and
        // tags go through the libraries that read them one file at a time.
        if (NamesFromNamesAlone())
            Base::ParallelFor(fileCount, MinNamesPerThread, nameRange);
        else
            nameRange(0, fileCount);
        return !cancelled;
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
    void NameFile(int index, TPlannedFile& file, QString& lastFolder) {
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
                                       NameOptions, Options.Locale, ProjectFolder);
        if (WantRows)
            StepsOf[index] = std::move(name.Steps);
        file.NewFileName = std::move(name.FileName);
        if (Input.NormalizeToNfc && !IsNfcAlready(file.NewFileName))
            file.NewFileName = file.NewFileName.normalized(QString::NormalizationForm_C);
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
        const QStringView folder = Base::FolderOfPath(path);
        if (folder.isNull())
            last.clear();
        else if (last.isNull() || folder != last)
            last = folder.toString();
        return last;
    }

    // The test run: the preview rows in list order, each file with the outcome the real run will have.
    void ShowFiles() {
        const TPlanWarnings predicted = PredictWarnings(Plan, PlanSettings(), TPlanDisk::Real());
        const int fileCount = int(Plan.Files.size());
        for (int index = 0; index < fileCount; ++index) {
            Result.ErrorText.clear();
            const TPlannedFile& file = Plan.Files[index];
            Log.WriteLogRecord(TagSource + QString::number(index + 1), file.SourcePath);
            if (WantRows) {
                AddPreviewRows(index, predicted.Warnings);
                // The rows hold what is shown; the steps of 100,000 files need not wait for the run's end.
                StepsOf[index] = QList<TActionStep>();
            }
            if (!file.Failure.isEmpty()) {
                Fail(index, file.SourcePath, file.Failure);
                Log.WriteSeparator();
                if (Input.BreakOnError)
                    break;
                continue;
            }
            if (file.Moves() && predicted.Skips[index])
                ++Result.SkippedCount;
            ReportProgress(index, fileCount, file);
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

    void AddPreviewRows(int index, const QStringList& warnings) {
        const TPlannedFile& file = Plan.Files[index];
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
            note = warnings[index];
    }

    // The real run: the plan written to the journal, then every file in the planned order.
    void ProcessFiles() {
        if (Options.FilesAtStake)
            Options.FilesAtStake();
        if (Options.WriteJournal) {
            QString error;
            if (!Records.Begin(Plan, Input, &error)) {
                Fail(-1, QString(), MsgJournalFailed.arg(error));
                return;
            }
        }
        States.fill(TFileState::Pending, Plan.Files.size());
        // Plain moves may be made ahead of the records; with overwriting on, every move depends on what is at
        // its target when the step comes.
        if (Input.Renaming && !Input.OverwriteExisting && Options.MoveAhead)
            Moves = std::make_unique<TMoveAhead>(
                TRunMovesView{Plan, Folders, [this](int file) { return States[file] == TFileState::Done; }});
        else
            Moves = std::make_unique<TRunMoves>();
        Step.emplace(Folders, *Moves);
        Result.UndoFiles.reserve(Plan.Files.size());
        ProcessSteps(int(Plan.Files.size()));
        SettleMoves();
    }

    void ProcessSteps(int fileCount) {
        int processed = 0;
        for (qsizetype s = 0; s < Plan.Steps.size(); ++s) {
            const TPlanStep& step = Plan.Steps[s];
            TNext next = TNext::NextFile;
            switch (step.Kind) {
            case TPlanStepKind::Whole:
                next = ProcessFile(s, step.File, processed++, fileCount);
                break;
            case TPlanStepKind::ToTemporary:
                next = StepAside(step.File, processed, fileCount);
                break;
            case TPlanStepKind::FromTemporary:
                next = ReturnFromTemporary(s, step.File, processed++, fileCount);
                break;
            }
            ReportWritten();
            RecordMovedAhead(Moves->Recorded(s, next != TNext::Stop && OpenRing < 0));
            if (next == TNext::Stop) {
                // A ring that stops half-way still brings its first file out of its temporary name.
                FinishOpenRing(s, processed, fileCount);
                break;
            }
        }
    }

    // The moves ahead end; those made but not yet recorded (a run ended by its log) are recorded now.
    void SettleMoves() {
        if (Moves)
            RecordMovedAhead(Moves->Settle());
    }

    void RecordMovedAhead(const QList<qsizetype>& steps) {
        for (const qsizetype s : steps) {
            const int index = Plan.Steps[s].File;
            States[index] = TFileState::Done;
            Records.Done(index, Plan.Files[index], true, {}, false);
            ++Result.Count;
        }
    }

    // The first records of a file and the checks before it is touched; a value when the file is done with.
    std::optional<TNext> BeginFile(qsizetype step, int index, int processed, int fileCount, bool askCancel) {
        Result.ErrorText.clear();
        const TPlannedFile& file = Plan.Files[index];
        Log.WriteLogRecord(TagSource + QString::number(index + 1), file.SourcePath);
        if (!file.Failure.isEmpty()) {
            States[index] = TFileState::Left;
            return FailFile(index, file.Failure);
        }
        ReportProgress(processed, fileCount, file);
        Moves->Begin(step, [this] { return Job.CancelRequested(); });
        // A file moved ahead was past the question already.
        if (askCancel && !Moves->MadeAlready() && Job.CancelRequested()) {
            Log.WriteLogRecord(QString(), LogUserAbort);
            Result.Cancelled = true;
            return TNext::Stop;
        }
        if (!file.Moves()) {
            States[index] = TFileState::Left;
            Log.WriteSeparator();
            return TNext::NextFile;
        }
        Log.WriteLogRecord(TagTarget + QString::number(index + 1), file.Target.Path);
        return std::nullopt;
    }

    TNext ProcessFile(qsizetype step, int index, int processed, int fileCount) {
        // Inside a ring nothing is asked: the ring is finished once begun.
        if (const std::optional<TNext> done = BeginFile(step, index, processed, fileCount, OpenRing < 0))
            return *done;
        const TFileOutcome outcome = RunStep(index, false);
        const TNext next = Conclude(index, outcome, false);
        const bool moved = outcome.Kind == TFileOutcome::TKind::Done;
        States[index] = moved ? TFileState::Done : TFileState::Left;
        if (moved && OpenRing >= 0)
            RingMoved.append(index);
        return next;
    }

    // The per-file step, with what it needs to know of the run.
    TFileOutcome RunStep(int index, bool fromTemporary) {
        const TPlannedFile& file = Plan.Files[index];
        QString heldBy;
        bool ownerStays = false;
        if (!fromTemporary) {
            const int holder = Plan.Holder[index];
            if (holder >= 0)
                heldBy = Plan.Files[holder].SourcePath;
            const int owner = Plan.SourceOwner[index];
            ownerStays = owner >= 0 && Input.Renaming && !HasLeft(owner);
        }
        std::function<TOverwriteAnswer(const QString&)> ask;
        if (Options.Interactive && Input.OverwritePrompt)
            ask = [this](const QString& question) { return Job.AskOverwrite(question); };
        const TFileStepContext context{
            .File = file,
            .FromTemporary = fromTemporary,
            // The step from a temporary name is a move also in a copying run: the copy is already made.
            .Move = fromTemporary || Input.Renaming,
            .OverwriteExisting = Input.OverwriteExisting,
            .HeldBy = heldBy,
            .OwnerStays = ownerStays,
            .IdentifyCopy = !Input.Renaming && Records.HasEntry(index),
            .AskOverwrite = std::move(ask),
        };
        return Step->Run(context);
    }

    // The records of a file's outcome, and what the run does next.
    TNext Conclude(int index, const TFileOutcome& outcome, bool fromTemporary) {
        const TPlannedFile& file = Plan.Files[index];
        switch (outcome.Kind) {
        case TFileOutcome::TKind::Skipped:
            if (!outcome.Note.isEmpty())
                Log.WriteError(outcome.Note);
            return Skip();
        case TFileOutcome::TKind::Cancelled:
            Log.WriteLogRecord(QString(), LogUserAbort);
            Result.Cancelled = true;
            return TNext::Stop;
        case TFileOutcome::TKind::Failed:
            Fail(index, file.SourcePath, outcome.Message, outcome.Reason);
            if (Input.BreakOnError)
                return TNext::Stop;
            Log.WriteSeparator();
            return TNext::NextFile;
        case TFileOutcome::TKind::Done:
            break;
        }
        // A ring's first file in a copying run comes out of its temporary name as the copy it is.
        Records.Done(index, file, fromTemporary ? Input.Renaming : outcome.Moved, outcome.Made,
                     outcome.Replaced);
        if (outcome.Replaced && outcome.Moved)
            Log.WriteLogRecord(QString(), LogReplacedOld);
        ++Result.Count;
        Log.WriteSeparator();
        return TNext::NextFile;
    }

    // Whether a file's old name is free: it has moved on, or waits under a temporary name.
    bool HasLeft(int index) const {
        return States[index] == TFileState::Done || States[index] == TFileState::AtTemporary;
    }

    // The first file of a ring steps aside to a temporary name in its own folder.
    TNext StepAside(int index, int processed, int fileCount) {
        const TPlannedFile& file = Plan.Files[index];
        ReportProgress(processed, fileCount, file);
        if (Job.CancelRequested()) {
            Log.WriteLogRecord(TagSource + QString::number(index + 1), file.SourcePath);
            Log.WriteLogRecord(QString(), LogUserAbort);
            Result.Cancelled = true;
            return TNext::Stop;
        }
        const TFileOutcome outcome = Step->StepAside(file, Input.Renaming);
        if (outcome.Kind != TFileOutcome::TKind::Done) {
            States[index] = TFileState::Left;
            Log.WriteLogRecord(TagSource + QString::number(index + 1), file.SourcePath);
            Log.WriteLogRecord(TagTarget + QString::number(index + 1), file.Target.Path);
            Fail(index, file.SourcePath, outcome.Message, outcome.Reason);
            Log.WriteSeparator();
            return Input.BreakOnError ? TNext::Stop : TNext::NextFile;
        }
        States[index] = TFileState::AtTemporary;
        OpenRing = index;
        return TNext::NextFile;
    }

    // The first file of a ring takes its target once the file that held it has moved on; where that file
    // stayed, it goes back to its own name, and only where that is taken as well, it stays where it waits.
    TNext ReturnFromTemporary(qsizetype step, int index, int processed, int fileCount) {
        OpenRing = -1;
        if (States[index] != TFileState::AtTemporary)
            return TNext::NextFile;
        if (const std::optional<TNext> done = BeginFile(step, index, processed, fileCount, false))
            return *done;
        const int owner = Plan.SourceOwner[index];
        if (owner >= 0 && States[owner] == TFileState::Done) {
            const TFileOutcome outcome = RunStep(index, true);
            const TNext next = Conclude(index, outcome, true);
            if (outcome.Kind == TFileOutcome::TKind::Done) {
                States[index] = TFileState::Done;
                RingMoved.clear();
                return next;
            }
        }
        return PutBack(index);
    }

    // The ring could not close: the first file leaves its temporary name again. Where a file of the ring
    // already took its old name, the ring's files go back to theirs first, the last one moved first.
    TNext PutBack(int index) {
        const TPlannedFile& file = Plan.Files[index];
        Platform::TFileError error;
        bool back = Input.Renaming ? TFileStep::MoveBack(file.Temporary, file.SourcePath, &error)
                                   : TFileStep::RemoveTemporaryCopy(file.Temporary, &error);
        if (!back && Input.Renaming && error.Kind == Platform::TFileErrorKind::TargetExists) {
            RollBackRing();
            back = TFileStep::MoveBack(file.Temporary, file.SourcePath, &error);
            if (back)
                Log.WriteError(MsgRingRolledBack);
        }
        RingMoved.clear();
        States[index] = TFileState::Left;
        if (back)
            return Skip();
        Fail(index, file.SourcePath, MsgLeftAtTemporary.arg(file.SourcePath, file.Temporary),
             error.Path == file.Temporary ? error.Reason : error.Text());
        Log.WriteSeparator();
        return Input.BreakOnError ? TNext::Stop : TNext::NextFile;
    }

    void RollBackRing() {
        for (qsizetype k = RingMoved.size() - 1; k >= 0; --k) {
            const TPlannedFile& member = Plan.Files[RingMoved[k]];
            if (!TFileStep::MoveBack(member.Target.Path, member.SourcePath))
                return;
            States[RingMoved[k]] = TFileState::Left;
            --Result.Count;
            Records.Undone(member);
        }
    }

    // A run that stops inside a ring: the ring's first file is brought out of its temporary name.
    void FinishOpenRing(qsizetype step, int processed, int fileCount) {
        if (OpenRing < 0)
            return;
        ReturnFromTemporary(step, OpenRing, processed, fileCount);
        ReportWritten();
    }

    void ReportProgress(int index, int fileCount, const TPlannedFile& file) {
        if (index > 0 && index < fileCount - 1 && ProgressTimer.isValid() &&
            ProgressTimer.elapsed() < ProgressIntervalMs)
            return;
        ProgressTimer.start();
        Q_EMIT Job.Progress({index, fileCount, file.SourcePath, file.Target.Path});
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
    TNext FailFile(int index, const QString& message) {
        Fail(index, Plan.Files[index].SourcePath, message);
        Log.WriteSeparator();
        return Input.BreakOnError ? TNext::Stop : TNext::NextFile;
    }

    TNext Skip() {
        Log.WriteLogRecord(QString(), LogSkippedExisting);
        Log.WriteSeparator();
        ++Result.SkippedCount;
        return TNext::NextFile;
    }

    // An error record; with a file (`index` >= 0) it counts as that file's failure.
    void Fail(int index, const QString& source, const QString& message, const QString& reason = QString()) {
        Result.ErrorText = message;
        Log.WriteError(message);
        if (index >= 0) {
            ++Result.FailedCount;
            Q_EMIT Job.FileFailed(index, source, message, reason);
        }
    }

public:
    QStringList ScreenLog;
    TPreviewRows PreviewRows;

private:
    enum class TFileState {
        Pending,
        AtTemporary, // stepped aside for a ring
        Done,        // copied or moved
        Left,        // failed, skipped or kept its name: still where it was
    };

    TRunJob& Job;
    const TRunInput& Input;
    const TRunOptions& Options;
    TRunResult& Result;
    const bool IsTest;
    const bool WantRows;
    const bool WantScreenLog;
    // How every file is named: the run's settings, and the project's folder for the rules' table files.
    const TNameOptions NameOptions;
    const QString ProjectFolder;
    bool FileXml = false;
    TLogWriter Log;
    TLogFile LogFile;
    TLogFile ExtendedLog;
    bool LogStreamAttached = false;
    // The target folder as the run uses it: relative to the project file's folder; empty when unknown.
    QString TargetDir;
    QList<QList<TActionStep>> StepsOf; // each file's steps, for the rows of a test run only
    TRunPlan Plan;
    QList<TFileState> States;
    TRunRecords Records;
    TRunFolders Folders;
    std::unique_ptr<TRunMoves> Moves;
    std::optional<TFileStep> Step;
    // The first file of the ring being processed, waiting under its temporary name; -1 outside rings.
    int OpenRing = -1;
    // The files of the open ring that have taken their new names, in the order they did.
    QList<int> RingMoved;
    qsizetype ReportedLines = 0;
    qsizetype SentRows = 0;
    QElapsedTimer ProgressTimer;
    QElapsedTimer ScreenLogTimer;
    QElapsedTimer LogFileTimer;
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
    input.NormalizeToNfc = project.NormalizeToNfc();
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
    run.End();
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
