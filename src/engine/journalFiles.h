// Reading journals back and finding them in their folder: every run kept, the newest one a caller takes,
// the one a crash interrupted.
#pragma once

#include "engine/runJournal.h"

#include <QStringView>

// How much of a journal reading keeps: everything, or all but the entries (checked just as closely), which
// is all a listing or a look at the last run needs and reads many times faster for a large run.
enum class TJournalDetail {
    Entries,
    Summary,
};

// The runs kept in the folder, newest first. Unreadable journals are left out.
QList<TJournalRun> ListJournalRuns(const QString& folder, TJournalDetail detail = TJournalDetail::Entries);
// The journal files of the folder, newest first by the order they were written (never by the clock, which
// may have been wrong), and one of them read, for callers that need only the newest runs; false for a file
// that cannot be read or is damaged.
QStringList JournalFilesNewestFirst(const QString& folder);
bool ReadJournalFile(const QString& path, TJournalRun& run, TJournalDetail detail = TJournalDetail::Entries);
// Whether the file is a journal made ahead of a plan that was never written: no run, nothing to undo.
bool IsJournalWithoutPlan(const QString& path);
// What names a run to a person: its journal file's name without "run-" and ".journal".
QString JournalRunId(const QString& path);
// The newest run that `accept` takes, judged from its summary, then read in the detail asked for. The runs
// passed over are only summarised and the older ones not read at all, so large runs cost little. A journal
// that cannot be read is never passed over: nothing is returned, and `unreadable` names it.
std::optional<TJournalRun> NewestJournalRun(const QString& folder,
                                            const std::function<bool(const TJournalRun&)>& accept,
                                            TJournalDetail detail = TJournalDetail::Entries,
                                            QString* unreadable = nullptr);
// The newest run when it neither reached its end nor was undone (summarised); a journal whose last line
// already says so is not read further, and one that cannot be read ends the search.
std::optional<TJournalRun> NewestInterruptedRun(const QString& folder);

// The bytes of a journal file read back. Reading fails on any line that is not exactly what writing makes
// (the plan cut short included), so a damaged journal never drives an undo; only a last marker cut short by
// a crash is passed over.
bool JournalFromBytes(const QByteArray& bytes, TJournalRun& run,
                      TJournalDetail detail = TJournalDetail::Entries);

// The names of the journal files of a folder, oldest first by the order they were written; the name of the
// journal numbered `number`, and the number of a name (0 for the names of older versions, which come
// before). What the writer needs to take the next name and to let the oldest go.
QStringList JournalFileNames(const QString& folder);
QString JournalFileName(quint64 number);
quint64 JournalNumber(QStringView name);
