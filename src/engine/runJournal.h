// The journal of real runs: each run's plan written to disk before its first file is touched, so that the
// run can be undone after a crash, a kill or a restart.
#pragma once

#include "platform/dirReader.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace Platform {
class TDurableFile;
struct TFileError;
} // namespace Platform

// What identifies a source file wherever the run put it: device and inode (a move keeps them); size and
// modification time (nanoseconds since 1970) tell whether a copy is still the copy the run made.
struct TJournalIdentity {
    quint64 Device = 0;
    quint64 Inode = 0;
    qint64 Size = -1;       // -1: not recorded
    qint64 ModifiedNs = -1; // -1: not recorded
};

// One file of a run, in the order the run processes the files.
struct TJournalEntry {
    QString Source; // absolute path before the run
    QString Target; // absolute path after the run
    // Where the file waits while the run breaks a cycle (same folder as Source); empty for most files.
    QString Temporary;
    bool Moved = true; // false: copied
    TJournalIdentity Identity;
};

struct TJournalRun {
    QString Path; // the journal's own file; set when written or read
    QString ProjectFileName;
    qint64 StartedMs = 0; // UTC milliseconds since 1970
    QList<TJournalEntry> Entries;
    // Folders that did not exist when the run was planned, outer ones first; the run may create them.
    QStringList NewFolders;
    bool Finished = false;   // the run reached its end (with or without failed files)
    bool Undone = false;     // a later undo put every file back
    qsizetype FileCount = 0; // the number of entries, also when they were not kept in reading (a summary)
};

// How much of a journal reading keeps: everything, or all but the entries (checked just as closely), which
// is all a listing or a look at the last run needs and reads many times faster for a large run.
enum class TJournalDetail {
    Entries,
    Summary,
};

// Where the journals are kept: $XDG_STATE_HOME/tobrix/journal, else ~/.local/state/tobrix/journal.
QString DefaultJournalFolder();

// The inodes of a folder's entries by name, from one listing of the folder.
struct TFolderListing {
    quint64 Device = 0;
    Platform::TFolderInodes Listing;
    QHash<QByteArrayView, quint64> Inodes; // views into the listing's names
};
using TFolderListings = QHash<QString, std::shared_ptr<const TFolderListing>>;

// The listings of the folders that hold many of these sources: read before the plan is ready (a run starts
// them with its names), so that the journal finds its identities waiting.
TFolderListings ReadSourceListings(const QStringList& sources);
// The device and inode of each of the sources whose folder the listings hold and whose name is in it, in the
// order of `sources`; an empty identity for the others. What the journal of a run that moves files within
// their folders needs of each source, found meanwhile too.
QList<TJournalIdentity> ListedIdentities(const QStringList& sources, const TFolderListings& listings);

// The journal of one run, open while the run works.
class TRunJournal {
public:
    explicit TRunJournal(QString folder);
    ~TRunJournal();
    TRunJournal(const TRunJournal&) = delete;
    TRunJournal& operator=(const TRunJournal&) = delete;

    // Creates the run's file ahead of its plan: empty, but with its name already durable. Meant for a helper
    // thread while the run works out its names, so that Begin only has to write and flush the plan; Begin
    // must wait for it. A file that never gets its plan is removed again. False with `errorText` when the
    // file cannot be made (Begin then tries again and reports the failure).
    bool Prepare(qint64 startedMs, QString* errorText = nullptr);

    // Writes the plan (entries without identities get them filled in first, from `listings` where they
    // hold the folder) to a new file of the folder, made durable with one fsync of the file and one of its
    // folder. Older journals beyond the last 20 are removed. False with `errorText` when the plan cannot be
    // written; the run then touches nothing. A prepared file takes the plan and its start time.
    bool Begin(TJournalRun& run, QString* errorText, const TFolderListings* listings = nullptr);
    // The run has reached its end.
    void MarkFinished();

    const QString& Path() const { return FPath; }

private:
    bool CreateFile(Platform::TDurableFile& file, qint64 startedMs, Platform::TFileError* error);
    void RemoveOldest();

    QString FFolder;
    QString FPath;
    std::unique_ptr<Platform::TDurableFile> FFile; // prepared, plan not written yet
    QString FPreparedPath;
    qint64 FStartedMs = 0;
};

// Fills the identities of the entries' sources: device and inode of every source, size and time of copies.
// Entries whose source cannot be read keep an empty identity.
void FillJournalIdentities(QList<TJournalEntry>& entries);

// The runs kept in the folder, newest first. Unreadable journals are left out.
QList<TJournalRun> ListJournalRuns(const QString& folder, TJournalDetail detail = TJournalDetail::Entries);
// The journal files of the folder, newest first, and one of them read, for callers that need only the newest
// runs; false for a file that cannot be read or is damaged.
QStringList JournalFilesNewestFirst(const QString& folder);
bool ReadJournalFile(const QString& path, TJournalRun& run, TJournalDetail detail = TJournalDetail::Entries);
// The newest readable run that `accept` takes, judged from its summary, then read in the detail asked for.
// The runs passed over are only summarised and the older ones not read at all, so large runs cost little.
std::optional<TJournalRun> NewestJournalRun(const QString& folder,
                                            const std::function<bool(const TJournalRun&)>& accept,
                                            TJournalDetail detail = TJournalDetail::Entries);
// The newest readable run when it neither reached its end nor was undone (summarised); a journal whose last
// line already says so is not read further.
std::optional<TJournalRun> NewestInterruptedRun(const QString& folder);

// What undo did with one file, as a line a person reads.
using TJournalReport = std::function<void(const QString& line)>;

struct TJournalUndoResult {
    int Restored = 0; // files back at their source (moved back, or a copy removed)
    int Failed = 0;   // files that could not be put back
    int Kept = 0; // copies left where they are: they changed since the run made them, or never were its own
};

// Reverses a run: every moved file found by its identity (at its target, its temporary name or its source)
// goes back to its source, never over another file; a copy is removed only while it is still the run's
// copy; new folders are removed when empty. Marks the journal undone when every file is back.
TJournalUndoResult UndoJournalRun(const TJournalRun& run, const TJournalReport& report);

// The journal file's bytes for a run, and the run read back from them. Reading fails on any line that is
// not exactly what writing makes (the plan cut short included), so a damaged journal never drives an undo;
// only a last marker cut short by a crash is passed over.
QByteArray JournalToBytes(const TJournalRun& run);
bool JournalFromBytes(const QByteArray& bytes, TJournalRun& run,
                      TJournalDetail detail = TJournalDetail::Entries);
