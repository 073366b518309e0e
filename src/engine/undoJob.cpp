// The undo of the last run as a job.
#include "engine/undoJob.h"

#include "engine/journalFiles.h"
#include "project/tobrixProject.h"

#include <QElapsedTimer>
#include <QSet>

namespace {
// About a screen refresh: no more progress than a window can show.
constexpr qint64 ProgressIntervalMs = 33;
} // namespace

TUndoJob::TUndoJob(QString journalPath, TUndoRecords records)
    : FJournalPath(std::move(journalPath))
    , FRecords(std::move(records)) {}

TUndoJob::~TUndoJob() = default;

void TUndoJob::Cancel() {
    FCancel = true;
}

void TUndoJob::Start() {
    // The result is reset at each Start, so lines and counts from an earlier Start never carry
    // into this one.
    FResult = TUndoJobResult();
    QElapsedTimer clock;
    // A value of -1 makes the first BeforeFile call always send Progress. Later calls are dropped
    // until 33 ms have passed since the last one sent: calls at 0, 10 and 40 ms send at 0 and 40.
    qint64 lastProgress = -1;
    TJournalUndoControl control;
    control.CancelRequested = [this] { return FCancel.load(std::memory_order_relaxed); };
    // The lambda holds the clock and lastProgress by reference, so `control` is only usable while
    // Start runs.
    control.BeforeFile = [this, &clock, &lastProgress](qsizetype done, qsizetype count, const QString& from,
                                                       const QString& to) {
        if (lastProgress >= 0 && clock.elapsed() - lastProgress < ProgressIntervalMs)
            return;
        lastProgress = clock.elapsed();
        Q_EMIT Progress({int(done), int(count), from, to});
    };
    clock.start();
    TJournalRun run;
    // The journal comes first. An empty path or a journal that cannot be read falls back to the
    // records copied at construction.
    if (!FJournalPath.isEmpty() && ReadJournalFile(FJournalPath, run)) {
        FResult.FromJournal = true;
        FResult.Journal = UndoJournalRun(
            run, [this](const QString& line) { FResult.Lines.append(line); }, control);
        FResult.RestoredSources.reserve(FResult.Journal.RestoredEntries.size());
        // RestoredEntries are indices into run.Entries. They are turned into source paths so that
        // ApplyUndoResult can match them against the project's records.
        for (const qsizetype index : std::as_const(FResult.Journal.RestoredEntries))
            FResult.RestoredSources.append(run.Entries.at(index).Source);
    } else {
        FResult.Records = UndoRecords(FRecords, control);
        // From the records, only the copies that were kept give log lines.
        FResult.Lines = FResult.Records.KeptLines;
    }
    Q_EMIT Finished();
}

void ApplyUndoResult(TTobrixProject& project, const TUndoJobResult& result) {
    if (!result.FromJournal) {
        ApplyUndoRecordsResult(project, result.Records);
        return;
    }
    const TJournalUndoResult& undone = result.Journal;
    // Not cancelled: the logs are cleared only when no file failed and no mark error was reported.
    // Otherwise the records stay as they are for the next undo.
    if (!undone.Cancelled) {
        // Undone as far as it can be; files still to put back keep the journal, and the records, for the
        // next undo.
        if (undone.Failed == 0 && undone.MarkError.isEmpty())
            project.ClearLogs();
        return;
    }
    const QSet<QString> restored(result.RestoredSources.cbegin(), result.RestoredSources.cend());
    const QList<TUndoFileRecord>& records = project.UndoFileRecords();
    const QStringList& entries = project.UndoFileList().Items();
    // When the records run in step with the list, the source comes from the record. Otherwise it
    // is the list entry's text before its first "*": "a.txt*b.txt" gives "a.txt", and an entry
    // without "*" is taken whole.
    const bool inStep = records.size() == entries.size();
    QList<TUndoFileRecord> keptRecords;
    QStringList keptEntries;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString source =
            inStep ? records.at(i).Source : entries.at(i).left(entries.at(i).indexOf(u'*'));
        if (restored.contains(source))
            continue;
        keptEntries.append(entries.at(i));
        // Records are kept only when in step. Otherwise keptRecords stays empty, and FromProject
        // falls back to splitting the list.
        if (inStep)
            keptRecords.append(records.at(i));
    }
    project.UndoFileList().Assign(keptEntries);
    project.UndoFileRecords() = keptRecords;
}
