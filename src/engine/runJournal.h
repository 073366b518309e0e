// The journal of real runs: each run's plan written to disk before its first file is touched, so that the
// run can be undone after a crash, a kill or a restart. This is the record and its writer; journalFiles.h
// reads and lists journals, journalUndo.h puts a run's files back.
#pragma once

#include <QByteArray>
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

// What identifies a file wherever the run put it: device and inode (a move keeps them), and what tells a file
// that got a reused inode from the one recorded: size, modification and birth time, which a rename keeps. The
// change time is no part of a moved file's identity, as a rename sets it on Linux file systems (ext4, tmpfs,
// btrfs); a copy the run made is still its copy only while its change time, too, is the one it had then.
struct TJournalIdentity {
    quint64 Device = 0;
    quint64 Inode = 0;
    qint64 Size = -1;       // -1: not recorded
    qint64 ModifiedNs = -1; // nanoseconds since 1970; -1: not recorded
    qint64 BirthNs = -1;    // -1: not recorded, or the file system keeps none
    qint64 ChangedNs = -1;  // copies only; -1: not recorded

    // Whether there is an identity at all: a file that could not be read has none.
    bool IsKnown() const { return Device != 0 || Inode != 0; }
};

// One file of a run, in the order the run processes the files.
struct TJournalEntry {
    QString Source; // absolute path before the run
    QString Target; // absolute path after the run
    // Where the file waits while the run breaks a cycle (same folder as Source); empty for most files.
    QString Temporary;
    bool Moved = true; // false: copied
    TJournalIdentity Identity;
    // What the run did, in a journal that records it: the file was copied or moved (a copy with the identity
    // of the copy as it was made), and a file that was at the target was replaced.
    bool Done = false;
    std::optional<TJournalIdentity> Made = std::nullopt;
    bool Replaced = false;
};

struct TJournalRun {
    QString Path; // the journal's own file; set when written or read
    QString ProjectFileName;
    qint64 StartedMs = 0; // UTC milliseconds since 1970
    QList<TJournalEntry> Entries;
    // Folders that did not exist when the run was planned, outer ones first; the run may create them.
    QStringList NewFolders;
    // The run records what became of each file after the plan; an entry it never marked done was skipped or
    // failed once the run has finished. Journals of older versions record nothing: every entry counts.
    bool RecordsOutcomes = false;
    bool MayOverwrite = false; // the run was allowed to replace files at the targets
    bool Finished = false;     // the run reached its end (with or without failed files)
    bool Undone = false;       // a later undo put back every file it could
    int MissingCount = 0;      // undone: files that undo could not find or were not the run's any more
    qsizetype FileCount = 0;   // the number of entries, also when they were not kept in reading (a summary)
};

// Where the journals are kept: $XDG_STATE_HOME/tobrix/journal, else ~/.local/state/tobrix/journal.
QString DefaultJournalFolder();

// The identity of each source in the order of `sources` (an empty one where it cannot be read): what the
// journal of a run needs of its files, found while the run works out their names. Each folder is opened once
// while its files follow each other.
QList<TJournalIdentity> SourceIdentities(const QStringList& sources);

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

    // Writes the plan (entries without identities get them filled in first) to a new file of the folder, made
    // durable with one fsync of the file and one of its folder. Older journals beyond the last 20 in the
    // order they were written are removed. False with `errorText` when the plan cannot be written; the run
    // then touches nothing. A prepared file takes the plan and its start time.
    bool Begin(TJournalRun& run, QString* errorText);
    // Entry `index` of the plan was carried out: `made` is the identity of the copy it made (null for a
    // move), `replaced` whether a file at the target was replaced. Kept in a block and appended when the
    // block is full or the run ends, not flushed to disk: an outcome lost to a crash leaves its copy where it
    // is.
    void RecordDone(qsizetype index, const TJournalIdentity* made, bool replaced);
    // The run has reached its end; the outcomes still held are appended first.
    void MarkFinished();

    const QString& Path() const { return FPath; }

private:
    bool CreateFile(Platform::TDurableFile& file, Platform::TFileError* error);
    void RemoveOldest();
    void AppendOutcomes();

    QString FFolder;
    QString FPath;
    std::unique_ptr<Platform::TDurableFile> FFile; // prepared, plan not written yet
    QString FPreparedPath;
    qint64 FStartedMs = 0;
    QByteArray FOutcomes; // recorded, not appended yet
};

// Fills the identities of the entries' sources. Entries whose source cannot be read keep an empty identity.
void FillJournalIdentities(QList<TJournalEntry>& entries);

// The journal file's bytes for a run, as the journal writes them; reading them back is journalFiles.h's.
QByteArray JournalToBytes(const TJournalRun& run);
