// Undoing the last real run from the project's records.
#include "engine/undoExecution.h"

#include "engine/engineStrings.h"
#include "platform/fileOps.h"
#include "platform/stateFolder.h"
#include "project/tobrixProject.h"

using namespace EngineStrings;

namespace {
// A copy is the run's own while it is another file with its source's size and modification time (a copy
// keeps both); anything else was changed since, or never was the run's.
bool IsUnchangedCopy(const TUndoFileRecord& record) {
    const Platform::TFileIdentity copy = Platform::FileIdentity(record.Target);
    if (!copy.IsFile)
        return !copy.Exists; // nothing there: the delete fails as it always did
    const Platform::TFileIdentity source = Platform::FileIdentity(record.Source, true);
    return source.IsFile && (source.Device != copy.Device || source.Inode != copy.Inode) &&
           source.Size == copy.Size && source.ModifiedNs == copy.ModifiedNs;
}

bool HoldsAny(const QString& folder, const QStringList& paths) {
    for (const QString& path : paths) {
        if (path.size() > folder.size() && path.startsWith(folder) && path.at(folder.size()) == u'/')
            return true;
    }
    return false;
}
} // namespace

void AppendUndoFile(TTobrixProject& project, const QString& source, const QString& target, bool moved) {
    project.UndoFileList().Add(source + u'*' + target);
    project.UndoFileRecords().append({source, target, moved});
}

TUndoRecords TUndoRecords::FromProject(const TTobrixProject& project) {
    TUndoRecords records;
    const TStringList& entries = project.UndoFileList();
    // The records know the exact paths and how each file got there; an entry without its record (the list
    // was filled some other way) is split at its first "*" and judged by the main action.
    if (project.UndoFileRecords().size() == entries.Count()) {
        records.Files = project.UndoFileRecords();
    } else {
        records.Files.reserve(entries.Count());
        for (const QString& entry : entries.Items()) {
            const qsizetype star = entry.indexOf(u'*');
            records.Files.append(
                {entry.left(star), star < 0 ? QString() : entry.mid(star + 1), project.Renaming()});
        }
    }
    records.Folders = project.UndoFolderList().Items();
    return records;
}

TUndoResult UndoRecords(const TUndoRecords& records, const TJournalUndoControl& control) {
    TUndoResult result;
    QStringList kept;
    const qsizetype count = records.Files.size();
    for (qsizetype i = count - 1; i >= 0; --i) {
        const TUndoFileRecord& record = records.Files.at(i);
        if (control.CancelRequested && control.CancelRequested()) {
            result.Cancelled = true;
            return result;
        }
        if (control.BeforeFile)
            control.BeforeFile(count - 1 - i, count, record.Target, record.Source);
        if (record.Moved) {
            const bool back = Platform::SameFile(record.Target, record.Source)
                                  ? Platform::RenameSameFile(record.Target, record.Source)
                                  : Platform::MoveFileNoReplace(record.Target, record.Source);
            if (!back) {
                result.ErrorText = MsgUnableToRename.arg(record.Target);
                return result;
            }
            ++result.Count;
        } else if (!IsUnchangedCopy(record)) {
            kept.append(record.Target);
            result.KeptLines.append(UndoCopyChanged.arg(record.Target));
        } else if (!Platform::DeleteFile(record.Target)) {
            result.ErrorText = MsgUnableToDelete.arg(record.Target);
            return result;
        } else {
            ++result.Count;
        }
        ++result.Handled;
    }
    for (qsizetype k = records.Folders.size() - 1; k >= 0; --k) {
        const QString& folder = records.Folders.at(k);
        // A kept copy keeps the folders it is in.
        if (!kept.isEmpty() && HoldsAny(folder, kept))
            continue;
        if (!Platform::RemoveFolder(folder)) {
            result.ErrorText = MsgUnableToDeleteFolder.arg(folder);
            return result;
        }
    }
    return result;
}

void ApplyUndoRecordsResult(TTobrixProject& project, const TUndoResult& result) {
    if (!result.ErrorText.isEmpty())
        return;
    if (!result.Cancelled) {
        project.ClearLogs();
        return;
    }
    // The records reversed are the last ones: the undo works from the end.
    TStringList& entries = project.UndoFileList();
    QList<TUndoFileRecord>& records = project.UndoFileRecords();
    const qsizetype keep = std::max<qsizetype>(entries.Count() - result.Handled, 0);
    entries.BeginUpdate();
    while (entries.Count() > keep)
        entries.Delete(entries.Count() - 1);
    entries.EndUpdate();
    if (records.size() > keep)
        records.resize(keep);
}

TUndoResult UndoExecution(TTobrixProject& project) {
    const TUndoResult result = UndoRecords(TUndoRecords::FromProject(project));
    ApplyUndoRecordsResult(project, result);
    return result;
}
