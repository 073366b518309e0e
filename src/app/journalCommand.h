// The journal of real runs on the command line: "--journal" lists the kept runs, "--undo" puts the files
// of the last run that is not undone back, and every other command warns of an interrupted run.
#pragma once

#include <QString>
#include <QTextStream>

// One line per kept run, newest first: local start time, project file, number of files, and whether it
// finished, was interrupted or is undone. Returns 0.
int RunJournalCommand(const QString& folder, QTextStream& out, QTextStream& err);

// Undoes the newest run that is not undone, one line per file on `out`. Returns 0 when every file is back,
// 1 when some file could not be put back or there is no run to undo.
int RunUndoCommand(const QString& folder, QTextStream& out, QTextStream& err);

// One warning on `err` when the newest run in the folder neither finished nor was undone.
void WarnOfInterruptedRun(const QString& folder, QTextStream& err);
