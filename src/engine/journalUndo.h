// Undoing a run from its journal: moved files put back, the run's copies removed while still its own, the
// folders it made removed when empty.
#pragma once

#include "engine/runJournal.h"

// What undo did with one file, as a line a person reads.
using TJournalReport = std::function<void(const QString& line)>;

struct TJournalUndoResult {
    int Restored = 0; // files back at their source (moved back, or a copy removed)
    int Failed = 0;   // files found but not put back (a later undo may still do it)
    int Kept = 0; // copies left where they are: they changed since the run made them, or never were its own
    int Missing = 0; // moved files not found, or found changed or not the run's file any more: left alone
    // Files the run replaced at its targets, which no undo brings back; with LostUnknown the run may have
    // replaced more than its journal tells (it was allowed to, and did not reach its end).
    int Lost = 0;
    bool LostUnknown = false;
    // Why the journal could not be marked undone; empty when it was, or when not every file was put back.
    QString MarkError;
    // Stopped by its caller before its end: the files it reached are back, the others as the run left them,
    // and the folders and the journal wait for an undo that finishes.
    bool Cancelled = false;
    // The entries whose file is back at its source or whose copy is gone, in the order of the entries.
    QList<qsizetype> RestoredEntries;
};

// What a caller of a long undo hears and says while it works; both may be left empty.
struct TJournalUndoControl {
    // Asked before each file: true stops the undo there.
    std::function<bool()> CancelRequested;
    // Before each file: how many were handled of how many, where the file is and where it goes.
    std::function<void(qsizetype done, qsizetype count, const QString& from, const QString& to)> BeforeFile;
};

// Reverses a run: every moved file found by its identity (at its target, its temporary name or its source)
// goes back to its source, never over another file; a copy is removed only while it is provably the run's
// copy; new folders are removed when empty. Once nothing is left that a later undo could still put back, the
// journal is marked undone with the number of files missing.
TJournalUndoResult UndoJournalRun(const TJournalRun& run, const TJournalReport& report,
                                  const TJournalUndoControl& control = {});
