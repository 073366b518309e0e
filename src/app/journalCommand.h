// The journal of real runs on the command line: "--journal" lists the kept runs, "--undo" puts the files
// of the last run that is not undone back, and every other command warns of an interrupted run.
#pragma once

#include <QString>
#include <QTextStream>
#include <optional>

// One line per kept run, newest first by the order the journals were written: the id --undo=ID takes, local
// start time, project file, number of files, and whether it finished, was interrupted or is undone (with
// the files the undo could not find). A journal that cannot be read is listed as such. With `asJson`, the
// same as a JSON array of objects: "id", "start" (ISO 8601 with the local offset), "project" (null for
// none), "files", "state" ("finished", "interrupted", "undone" or "unreadable") and "missing"; an unreadable
// run has its id and state only. Returns 0.
int RunJournalCommand(const QString& folder, QTextStream& out, QTextStream& err, bool asJson = false);

// Undoes the run `id` names, or the newest run that is not undone (never one before a journal that cannot be
// read), one line per file on `out`. Returns 0 when every file is back and the run is marked undone; 1 when
// some file could not be put back or found, the run had replaced files, the mark could not be written, or
// there is no such run.
int RunUndoCommand(const QString& folder, const std::optional<QString>& id, QTextStream& out,
                   QTextStream& err);

// One warning on `err` when the newest run in the folder neither finished nor was undone.
void WarnOfInterruptedRun(const QString& folder, QTextStream& err);
