// Undoing the last real run from the project's records: copies deleted, moved files moved back, created
// folders removed.
#pragma once

#include "engine/journalUndo.h"

#include <QList>
#include <QString>
#include <QStringList>

class TTobrixProject;
struct TUndoFileRecord;

// Records one file the run copied or moved, with how it got there, so that undo never deletes a moved file
// whatever the main action is by then.
void AppendUndoFile(TTobrixProject& project, const QString& source, const QString& target, bool moved);

// The project's undo records as an undo works through them, copied so that it can work on another thread.
struct TUndoRecords {
    QList<TUndoFileRecord> Files;
    QStringList Folders;

    static TUndoRecords FromProject(const TTobrixProject& project);
};

struct TUndoResult {
    int Count = 0;     // files put back
    QString ErrorText; // empty when everything was reversed
    // What became of the copies the user changed since the run: left where they are, a line each.
    QStringList KeptLines;
    // Stopped by its caller: the last Handled records were reversed (or their copy kept), the rest not.
    bool Cancelled = false;
    qsizetype Handled = 0;
};

// Reverses the records, files last to first, then folders innermost first. The first failure stops it. A
// copy that no longer has its source's size and modification time (or whose source is gone) was changed
// since the run: it stays, and so do the folders that hold it. Only `control`'s cancel and progress are
// used.
TUndoResult UndoRecords(const TUndoRecords& records, const TJournalUndoControl& control = {});

// The project's records brought up to date after an undo: emptied when it reversed everything, without the
// records it reversed when it was cancelled, as they were after a failure.
void ApplyUndoRecordsResult(TTobrixProject& project, const TUndoResult& result);

// UndoRecords over the project's records, on the calling thread, the result applied.
TUndoResult UndoExecution(TTobrixProject& project);
