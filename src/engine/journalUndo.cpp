// Undo of a journal run: moved files straight home where their place is free, the others in two passes
// through fixed undo names, so that it may stop anywhere and run again; folders opened once for the files
// that follow in them.
#include "engine/journalUndo.h"

#include "base/pathParts.h"
#include "engine/folderOfPaths.h"

#include "engine/engineStrings.h"
#include "platform/fileOps.h"
#include "platform/stateFolder.h"

#include <QHash>
#include <algorithm>

namespace {
// What sets a journal's undo names apart from those of every other journal.
QString JournalId(const TJournalRun& run) {
    QString name = Base::NameOfPath(run.Path).toString();
    if (name.endsWith(EngineStrings::JournalSuffix))
        name.chop(EngineStrings::JournalSuffix.size());
    return name.isEmpty() ? QString::number(run.StartedMs) : name;
}

QString UndoPath(const TJournalEntry& entry, const QString& id, qsizetype index) {
    return entry.Source.left(entry.Source.lastIndexOf(u'/') + 1) + EngineStrings::UndoNamePrefix + id + u'-' +
           QString::number(index);
}

// Whether two birth times may be of the same file: equal, or one of them not known.
bool SameBirth(qint64 recorded, qint64 found) {
    return recorded < 0 || found < 0 || recorded == found;
}

enum class TMatch {
    None,    // nothing of the entry's there (no file, a folder, another inode)
    Changed, // its inode, but not its size, time or birth: the inode was reused, or the file was changed
    Entry,
};

// Whether the file at a place is the entry's moved file: its device, inode, size, modification and birth
// time; a file moved to another file system (copied there, so with a new inode) by its size and times.
TMatch MatchMoved(const TJournalEntry& entry, const Platform::TFileIdentity& found) {
    if (!found.Exists || found.IsDir)
        return TMatch::None;
    const TJournalIdentity& id = entry.Identity;
    const bool facts =
        (id.Size < 0 || found.Size == id.Size) && (id.ModifiedNs < 0 || found.ModifiedNs == id.ModifiedNs);
    if (found.Device == id.Device && found.Inode == id.Inode)
        return facts && SameBirth(id.BirthNs, found.BirthNs) ? TMatch::Entry : TMatch::Changed;
    const bool crossed = found.Device != id.Device && found.IsFile && id.Size >= 0 && id.ModifiedNs >= 0;
    return crossed && facts ? TMatch::Entry : TMatch::None;
}

enum class TUndoState {
    Untouched, // nothing to do, or not reached before a cancel
    AtSource,  // moved back, already in place, or the copy is gone
    AtUndoName,
    Failed,
    Missing, // not found, or not the run's file any more: left alone
    Kept,    // a copy left where it is
};

struct TUndoFile {
    TUndoState State = TUndoState::Untouched;
    QString FoundAt;
    QString Line;
};

// The common case of phase 1: the moved file is at its target and nothing is at its source, so it goes
// straight home (never over another file). False leaves everything to the careful way.
bool MoveStraightBack(const TJournalEntry& entry, TFolderOfPaths& targets, TFolderOfPaths& sources,
                      TUndoFile& file) {
    if (entry.Target == entry.Source)
        return false;
    QString targetName;
    QString sourceName;
    const Platform::TFolder* const from = targets.Open(entry.Target, targetName);
    const Platform::TFolder* const to = from ? sources.Open(entry.Source, sourceName) : nullptr;
    if (!to || MatchMoved(entry, Platform::FileIdentityIn(*from, targetName)) != TMatch::Entry ||
        !Platform::MoveFileNoReplaceInto(*from, targetName, *to, sourceName))
        return false;
    file.State = TUndoState::AtSource;
    file.Line = EngineStrings::UndoMovedBack.arg(entry.Target, entry.Source);
    return true;
}

// Phase 1 for one moved file the short way could not take: out of every place another file may need, onto
// its undo name; or found at home already.
void ParkMovedFile(const TJournalEntry& entry, const QString& undoPath, TUndoFile& file) {
    if (MatchMoved(entry, Platform::FileIdentity(entry.Source)) == TMatch::Entry) {
        file.State = TUndoState::AtSource;
        file.Line = EngineStrings::UndoAlreadyInPlace.arg(entry.Source);
        return;
    }
    if (MatchMoved(entry, Platform::FileIdentity(undoPath)) == TMatch::Entry) {
        file.State = TUndoState::AtUndoName;
        file.FoundAt = undoPath;
        return;
    }
    bool changed = false;
    for (const QString& place : {entry.Temporary, entry.Target}) {
        if (place.isEmpty() || place == entry.Source)
            continue;
        const TMatch match = MatchMoved(entry, Platform::FileIdentity(place));
        changed = changed || match == TMatch::Changed;
        if (match != TMatch::Entry)
            continue;
        Platform::TFileError error;
        if (Platform::MoveFileNoReplace(place, undoPath, &error)) {
            file.State = TUndoState::AtUndoName;
            file.FoundAt = place;
        } else {
            file.State = TUndoState::Failed;
            file.Line = EngineStrings::UndoMoveFailed.arg(place, entry.Source, error.Reason);
        }
        return;
    }
    file.State = TUndoState::Missing;
    file.Line = changed ? EngineStrings::UndoNotTheRunsFile.arg(entry.Target)
                        : EngineStrings::UndoNotFound.arg(entry.Source, entry.Target);
}

// A file waiting under its undo name goes home once its home is free; false, with nothing changed, while
// another file is still there.
bool ReturnedHome(const TJournalEntry& entry, const QString& undoPath, TUndoFile& file) {
    Platform::TFileError error;
    if (Platform::MoveFileNoReplace(undoPath, entry.Source, &error)) {
        file.State = TUndoState::AtSource;
        file.Line = EngineStrings::UndoMovedBack.arg(file.FoundAt, entry.Source);
        return true;
    }
    if (error.Kind == Platform::TFileErrorKind::TargetExists)
        return false;
    file.State = TUndoState::Failed;
    file.Line = EngineStrings::UndoMoveFailed.arg(undoPath, entry.Source, error.Reason);
    return true;
}

// Phase 2 for one moved file still under its undo name: home, never over another file.
void ReturnMovedFile(const TJournalEntry& entry, const QString& undoPath, TUndoFile& file) {
    if (!ReturnedHome(entry, undoPath, file)) {
        file.State = TUndoState::Failed;
        file.Line = EngineStrings::UndoSourceTaken.arg(undoPath, entry.Source);
    }
}

// Whether the file at a copy's target is the copy the run made and recorded: the same inode, size and times
// (the change time too: a copy written to or renamed since is no longer only the run's).
bool IsRecordedCopy(const TJournalIdentity& made, const Platform::TFileIdentity& found) {
    return found.IsFile && found.Device == made.Device && found.Inode == made.Inode &&
           found.Size == made.Size && found.ModifiedNs == made.ModifiedNs &&
           found.ChangedNs == made.ChangedNs && SameBirth(made.BirthNs, found.BirthNs);
}

// Journals of older versions: a copy goes only while it has the size and time its source had, and is not
// the source itself.
bool IsPlannedCopy(const TJournalEntry& entry, const Platform::TFileIdentity& found) {
    const TJournalIdentity& id = entry.Identity;
    const Platform::TFileIdentity source = Platform::FileIdentity(entry.Source);
    const bool isSource = (found.Device == id.Device && found.Inode == id.Inode) ||
                          (source.Exists && found.Device == source.Device && found.Inode == source.Inode);
    return found.IsFile && !isSource && found.Size == id.Size && found.ModifiedNs == id.ModifiedNs;
}

void RemoveCopy(const TJournalEntry& entry, TUndoFile& file) {
    const Platform::TFileIdentity found = Platform::FileIdentity(entry.Target);
    if (!found.Exists) {
        file.State = TUndoState::AtSource;
        file.Line = EngineStrings::UndoCopyGone.arg(entry.Target);
        return;
    }
    if (entry.Made ? !IsRecordedCopy(*entry.Made, found) : !IsPlannedCopy(entry, found)) {
        file.State = TUndoState::Kept;
        file.Line = EngineStrings::UndoCopyChanged.arg(entry.Target);
        return;
    }
    Platform::TFileError error;
    if (Platform::DeleteFile(entry.Target, &error)) {
        file.State = TUndoState::AtSource;
        file.Line = EngineStrings::UndoCopyRemoved.arg(entry.Target);
    } else {
        file.State = TUndoState::Failed;
        file.Line = EngineStrings::UndoCopyFailed.arg(entry.Target, error.Reason);
    }
}

// What undo does with an entry: everything of a journal that records no outcomes; of one that does, what the
// run did, and where it did not reach its end also every move (found by its identity, wherever the kill
// left it) and every copy it may have made.
bool Considered(const TJournalRun& run, const TJournalEntry& entry) {
    return !run.RecordsOutcomes || entry.Done || !run.Finished;
}

// Where an undo stands, told to its caller's progress, and whether it is to stop.
class TUndoSteps {
public:
    TUndoSteps(const TJournalUndoControl& control, qsizetype count)
        : FControl(control)
        , FCount(count) {}

    // Before the next file; false when the undo may stop there and its caller wants it to.
    bool Next(const QString& from, const QString& to, bool mayStop) {
        if (mayStop && FControl.CancelRequested && FControl.CancelRequested())
            return false;
        if (FControl.BeforeFile)
            FControl.BeforeFile(FDone, FCount, from, to);
        ++FDone;
        return true;
    }

private:
    const TJournalUndoControl& FControl;
    const qsizetype FCount;
    qsizetype FDone = 0;
};

// The files waiting under their undo names for their homes, by home: each goes there as soon as the file
// that holds it has left. While any waits, the undo does not stop: a file of a ring half put back could go
// neither home nor back where the run left it.
class TWaitingFiles {
public:
    TWaitingFiles(const TJournalRun& run, const QString& id, QList<TUndoFile>& files)
        : FRun(run)
        , FId(id)
        , FFiles(files) {}

    bool IsEmpty() const { return FByHome.isEmpty(); }

    // Entry `index` is under its undo name: home at once where that is free, else it waits.
    void Parked(qsizetype index) {
        const TJournalEntry& entry = FRun.Entries.at(index);
        if (!ReturnedHome(entry, UndoPath(entry, FId, index), FFiles[index]))
            FByHome.insert(entry.Source, index);
    }

    // A file has left `place`: the one waiting for it goes home.
    void Left(const QString& place) {
        const auto waiting = FByHome.constFind(place);
        if (waiting == FByHome.cend())
            return;
        const qsizetype index = waiting.value();
        FByHome.erase(waiting);
        const TJournalEntry& entry = FRun.Entries.at(index);
        ReturnMovedFile(entry, UndoPath(entry, FId, index), FFiles[index]);
    }

private:
    const TJournalRun& FRun;
    const QString& FId;
    QList<TUndoFile>& FFiles;
    QHash<QString, qsizetype> FByHome;
};
} // namespace

TJournalUndoResult UndoJournalRun(const TJournalRun& run, const TJournalReport& report,
                                  const TJournalUndoControl& control) {
    TJournalUndoResult result;
    const QString id = JournalId(run);
    const qsizetype count = run.Entries.size();
    QList<TUndoFile> files(count);
    QList<bool> considered(count);
    qsizetype steps = 0;
    for (qsizetype i = 0; i < count; ++i) {
        considered[i] = Considered(run, run.Entries.at(i));
        steps += considered[i];
    }
    TUndoSteps progress(control, steps);
    TWaitingFiles waiting(run, id, files);
    // Phase 1 from the last file to the first, the run's order backwards: each file's home is freed before
    // it is needed wherever the run made a chain, and the file goes straight there. A file whose home is
    // taken (a ring, a copy on it, a run that stopped anywhere) waits under its undo name until its home is
    // free, or for phase 2, which then needs no order.
    TFolderOfPaths targets;
    TFolderOfPaths sources;
    for (qsizetype i = count - 1; i >= 0; --i) {
        const TJournalEntry& entry = run.Entries.at(i);
        if (!entry.Moved || !considered[i])
            continue;
        if (result.Cancelled || !progress.Next(entry.Target, entry.Source, waiting.IsEmpty())) {
            result.Cancelled = true;
            considered[i] = false;
            continue;
        }
        TUndoFile& file = files[i];
        if (!entry.Identity.IsKnown()) {
            file.Line = EngineStrings::UndoNotRecorded.arg(entry.Source);
        } else if (MoveStraightBack(entry, targets, sources, file)) {
            waiting.Left(entry.Target);
        } else {
            ParkMovedFile(entry, UndoPath(entry, id, i), file);
            if (file.State == TUndoState::AtUndoName) {
                waiting.Parked(i);
                waiting.Left(file.FoundAt);
            }
        }
    }
    // Copies go before the moved files return: a copy may stand where one of them belongs.
    for (qsizetype i = 0; i < count; ++i) {
        const TJournalEntry& entry = run.Entries.at(i);
        if (entry.Moved || !considered[i])
            continue;
        if (result.Cancelled || !progress.Next(entry.Target, entry.Source, waiting.IsEmpty())) {
            result.Cancelled = true;
            considered[i] = false;
            continue;
        }
        if (run.RecordsOutcomes && !entry.Made) {
            // The run did not get to record it: whatever is there now is left as it is.
            considered[i] = Platform::FileIdentity(entry.Target).Exists;
            if (considered[i]) {
                files[i].State = TUndoState::Kept;
                files[i].Line = EngineStrings::UndoCopyUnrecorded.arg(entry.Target);
            }
        } else if (!entry.Made && (entry.Identity.Size < 0 || entry.Identity.ModifiedNs < 0)) {
            files[i].Line = EngineStrings::UndoNotRecorded.arg(entry.Source);
        } else {
            RemoveCopy(entry, files[i]);
            if (files[i].State == TUndoState::AtSource)
                waiting.Left(entry.Target);
        }
    }
    for (qsizetype i = 0; i < count; ++i) {
        if (!considered[i])
            continue;
        TUndoFile& file = files[i];
        const TJournalEntry& entry = run.Entries.at(i);
        if (file.State == TUndoState::AtUndoName)
            ReturnMovedFile(entry, UndoPath(entry, id, i), file);
        switch (file.State) {
        case TUndoState::AtSource:
            ++result.Restored;
            result.RestoredEntries.append(i);
            break;
        case TUndoState::Failed:
            ++result.Failed;
            break;
        case TUndoState::Missing:
            ++result.Missing;
            break;
        case TUndoState::Kept:
            ++result.Kept;
            break;
        case TUndoState::Untouched:
        case TUndoState::AtUndoName:
            break;
        }
        if (report && !file.Line.isEmpty())
            report(file.Line);
        if (entry.Replaced) {
            ++result.Lost;
            if (report)
                report(EngineStrings::UndoReplacedLost.arg(entry.Target));
        }
    }
    // A cancelled undo leaves the folders and the journal for the undo that finishes it.
    if (result.Cancelled)
        return result;
    result.LostUnknown = run.MayOverwrite && run.RecordsOutcomes && !run.Finished;
    if (result.LostUnknown && report)
        report(EngineStrings::UndoMayHaveReplaced);
    for (auto folder = run.NewFolders.crbegin(); folder != run.NewFolders.crend(); ++folder) {
        // A folder that holds anything now is the user's as well; it stays.
        if (Platform::FileIdentity(*folder).IsDir && Platform::RemoveFolder(*folder) && report)
            report(EngineStrings::UndoFolderRemoved.arg(*folder));
    }
    // Files missing stay missing, and what was replaced stays lost: the run is undone as far as it can be,
    // and the next undo goes on to the run before it. A file found but not put back keeps it open.
    if (result.Failed == 0 && !run.Path.isEmpty()) {
        QByteArray mark = EngineStrings::JournalUndone;
        if (result.Missing > 0)
            mark += '\t' + QByteArray::number(result.Missing);
        Platform::TFileError error;
        if (!Platform::AppendLine(run.Path, mark, &error))
            result.MarkError = error.Text();
    }
    return result;
}
