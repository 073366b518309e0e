// The undo of the last run as a job: it works on the thread that starts it (a window moves it to a worker
// thread), tells its progress at a bounded rate, stops on Cancel, and leaves a result that the caller
// applies to the project on the project's thread.
#pragma once

#include "engine/journalUndo.h"
#include "engine/runJob.h"
#include "engine/undoExecution.h"

#include <QObject>
#include <atomic>

struct TUndoJobResult {
    // The run was undone from its journal (Journal holds what happened), else from the project's records
    // (Records).
    bool FromJournal = false;
    TJournalUndoResult Journal;
    TUndoResult Records;
    // What became of each file, for the log: every file from a journal, the kept copies from the records.
    QStringList Lines;
    // From a journal: the sources of the files it put back, which the project's records no longer need.
    QStringList RestoredSources;

    bool Cancelled() const { return FromJournal ? Journal.Cancelled : Records.Cancelled; }
};

class TUndoJob : public QObject {
    Q_OBJECT
public:
    // From the journal at `journalPath` where it can be read, else from `records`.
    TUndoJob(QString journalPath, TUndoRecords records);
    ~TUndoJob() override;

    void Start();
    // From any thread: the undo stops before its next file, with everything it did consistent.
    void Cancel();

    // Complete once Finished was sent.
    const TUndoJobResult& Result() const { return FResult; }

Q_SIGNALS:
    // Before a file is put back: always for the first file, then at most about 30 times a second. Source is
    // where the file is, Target where it goes.
    void Progress(const TRunProgress& progress);
    void Finished();

private:
    const QString FJournalPath;
    const TUndoRecords FRecords;
    TUndoJobResult FResult;
    std::atomic<bool> FCancel{false};
};

// The result applied to the project: its records emptied when the undo is complete, without those of the
// files put back when it was cancelled, as they were when it failed.
void ApplyUndoResult(TTobrixProject& project, const TUndoJobResult& result);
