// Undoing the last real run.
#include "engine/undoExecution.h"

#include "engine/engineStrings.h"
#include "platform/fileOps.h"
#include "project/tobrixProject.h"

using namespace EngineStrings;

void AppendUndoFile(TTobrixProject& project, const QString& source, const QString& target, bool moved) {
    project.UndoFileList().Add(source + u'*' + target);
    project.UndoFileRecords().append({source, target, moved});
}

TUndoResult UndoExecution(TTobrixProject& project) {
    TUndoResult result;
    const TStringList& entries = project.UndoFileList();
    const QList<TUndoFileRecord>& records = project.UndoFileRecords();
    // The records know the exact paths and how each file got there; an entry without its record (the list
    // was filled some other way) is split at its first "*" and judged by the main action.
    const bool recorded = records.size() == entries.Count();
    for (qsizetype i = entries.Count() - 1; i >= 0; --i) {
        TUndoFileRecord record;
        if (recorded) {
            record = records.at(i);
        } else {
            const QString& entry = entries.At(i);
            const qsizetype star = entry.indexOf(u'*');
            record = {entry.left(star), star < 0 ? QString() : entry.mid(star + 1), project.Renaming()};
        }
        if (record.Moved) {
            const bool back = Platform::SameFile(record.Target, record.Source)
                                  ? Platform::RenameSameFile(record.Target, record.Source)
                                  : Platform::MoveFileNoReplace(record.Target, record.Source);
            if (!back) {
                result.ErrorText = MsgUnableToRename.arg(record.Target);
                return result;
            }
        } else if (!Platform::DeleteFile(record.Target)) {
            result.ErrorText = MsgUnableToDelete.arg(record.Target);
            return result;
        }
        ++result.Count;
    }
    const TStringList& folders = project.UndoFolderList();
    for (qsizetype k = folders.Count() - 1; k >= 0; --k) {
        if (!Platform::RemoveFolder(folders.At(k))) {
            result.ErrorText = MsgUnableToDeleteFolder.arg(folders.At(k));
            return result;
        }
    }
    project.ClearLogs();
    return result;
}
