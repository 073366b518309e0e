// Undoing the last real run: copies deleted, moved files moved back, created folders removed.
#pragma once

#include <QString>

class TTobrixProject;

// Records one file the run copied or moved, with how it got there, so that undo never deletes a moved file
// whatever the main action is by then.
void AppendUndoFile(TTobrixProject& project, const QString& source, const QString& target, bool moved);

struct TUndoResult {
    int Count = 0;     // files put back
    QString ErrorText; // empty when everything was reversed
};

// Reverses the undo records, files last to first, then folders innermost first. The first failure stops it
// and leaves the records as they were; on success they are emptied.
TUndoResult UndoExecution(TTobrixProject& project);
