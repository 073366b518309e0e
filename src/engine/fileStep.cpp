// The per-file step of a run: an existing target skipped, asked about or replaced, and the file copied or
// moved so that no failure loses it.
#include "engine/fileStep.h"

#include "base/pathParts.h"
#include "engine/engineStrings.h"
#include "engine/runFolders.h"
#include "engine/runJob.h"
#include "engine/runMoves.h"

using namespace EngineStrings;

namespace {
// The system's reason for a failed operation; the path is left out where it is the file's own.
QString ReasonOf(const Platform::TFileError& error, const QString& sourcePath) {
    return error.Path == sourcePath ? error.Reason : error.Text();
}

TFileOutcome Skipped(QString note = QString()) {
    TFileOutcome outcome;
    outcome.Kind = TFileOutcome::TKind::Skipped;
    outcome.Note = std::move(note);
    return outcome;
}
} // namespace

// Where a collision is decided. A file of the run's own that holds the target keeps it, whatever the
// overwrite option says; an existing target is skipped, asked about or replaced as the project says.
TFileOutcome TFileStep::Run(const TFileStepContext& context) {
    if (!context.HeldBy.isEmpty())
        return Skipped(MsgSameTarget.arg(context.HeldBy));
    if (context.OwnerStays)
        return Skipped();
    if (context.File.SameEntry)
        return *Transfer(context, TTransfer::SameFile);
    const TTransfer how = context.Move ? TTransfer::Move : TTransfer::Copy;
    const QString& name = context.File.Target.Name;
    if (!context.OverwriteExisting) {
        // Most targets do not exist yet: the no-replace operation itself finds out, in one call.
        if (std::optional<TFileOutcome> outcome = Transfer(context, how, true))
            return *outcome;
        if (!Platform::SameFileIn(context.From(), FFolders.Target(), name))
            return Skipped();
        return *Transfer(context, TTransfer::SameFile);
    }
    TFileOutcome failed;
    if (!OpenTargetFolder(context, failed))
        return failed;
    if (Platform::SameFileIn(context.From(), FFolders.Target(), name))
        return *Transfer(context, TTransfer::SameFile);
    if (context.AskOverwrite && Platform::EntryExistsIn(FFolders.Target(), name)) {
        const TOverwriteAnswer answer = context.AskOverwrite(MsgOverwrite.arg(context.File.Target.Path));
        if (answer == TOverwriteAnswer::No)
            return Skipped();
        if (answer == TOverwriteAnswer::Cancel) {
            TFileOutcome cancelled;
            cancelled.Kind = TFileOutcome::TKind::Cancelled;
            return cancelled;
        }
    }
    return *Transfer(context, how);
}

bool TFileStep::OpenTargetFolder(const TFileStepContext& context, TFileOutcome& outcome) {
    const TTargetPath& target = context.File.Target;
    Platform::TFileError error;
    if (FFolders.OpenTarget(target, &error))
        return true;
    outcome.Kind = TFileOutcome::TKind::Failed;
    if (error.Kind == Platform::TFileErrorKind::LeavesFolder) {
        outcome.Message = MsgLeavesTarget.arg(context.File.NewFileName);
    } else {
        const QString folderPath =
            target.SubFolder.isEmpty() ? target.Root : target.Root + u'/' + target.SubFolder;
        outcome.Message = MsgFolderDoesNotExist.arg(folderPath);
        outcome.Reason = ReasonOf(error, context.File.SourcePath);
    }
    return false;
}

// Where a file is copied or moved.
std::optional<TFileOutcome> TFileStep::Transfer(const TFileStepContext& context, TTransfer how,
                                                bool existingIsOutcome) {
    TFileOutcome outcome;
    if (!OpenTargetFolder(context, outcome))
        return outcome;
    const Platform::TFolder& folder = FFolders.Target();
    const QString& name = context.File.Target.Name;
    const QString& from = context.From();
    bool ok = true;
    Platform::TFileError error;
    switch (how) {
    case TTransfer::SameFile:
        ok = Platform::RenameSameFileInto(from, folder, name, &error);
        break;
    case TTransfer::Move: {
        // Replacing goes through one atomic rename, so the old file is never lost to a failed move.
        outcome.Replaced = context.OverwriteExisting && Platform::EntryExistsIn(folder, name);
        QString sourceName;
        if (const Platform::TFolder* source = FFolders.SourceOf(from, sourceName))
            ok = outcome.Replaced ? Platform::MoveFileReplaceInto(*source, sourceName, folder, name, &error)
                                  : FMoves.MoveNoReplace(*source, sourceName, folder, name, &error);
        else
            ok = outcome.Replaced ? Platform::MoveFileReplaceInto(from, folder, name, &error)
                                  : Platform::MoveFileNoReplaceInto(from, folder, name, &error);
        break;
    }
    case TTransfer::Copy:
        // What a copy replaces is gone for good: the journal says so, for the undo to tell.
        outcome.Replaced = context.OverwriteExisting && Platform::EntryExistsIn(folder, name);
        ok = Platform::CopyFileInto(from, folder, name, context.OverwriteExisting, &error);
        break;
    }
    outcome.Moved = how != TTransfer::Copy;
    if (!ok) {
        // Whatever else went wrong, an existing target is what the file's record reports.
        if (existingIsOutcome &&
            (error.Kind == Platform::TFileErrorKind::TargetExists || Platform::EntryExistsIn(folder, name)))
            return std::nullopt;
        outcome.Kind = TFileOutcome::TKind::Failed;
        outcome.Message = (outcome.Moved ? MsgUnableToRename : MsgUnableToCopy).arg(context.File.SourcePath);
        outcome.Reason = ReasonOf(error, context.File.SourcePath);
        outcome.Replaced = false;
        return outcome;
    }
    outcome.Kind = TFileOutcome::TKind::Done;
    // A copy is known by the identity it was made with, which alone lets undo remove it; the first file of a
    // copying ring is such a copy when it comes out of its temporary name.
    if (context.IdentifyCopy && (how == TTransfer::Copy || context.FromTemporary))
        outcome.Made = Platform::FileIdentityIn(folder, name);
    return outcome;
}

TFileOutcome TFileStep::StepAside(const TPlannedFile& file, bool move) {
    TFileOutcome outcome;
    outcome.Moved = move;
    Platform::TFolder folder;
    Platform::TFileError error;
    bool ok = Platform::OpenFolder(Base::FolderOfPath(file.Temporary).toString(), folder, &error);
    if (ok) {
        const QString temporaryName = Base::NameOfPath(file.Temporary).toString();
        ok = move ? Platform::MoveFileNoReplaceInto(file.SourcePath, folder, temporaryName, &error)
                  : Platform::CopyFileInto(file.SourcePath, folder, temporaryName, false, &error);
    }
    if (ok) {
        outcome.Kind = TFileOutcome::TKind::Done;
        return outcome;
    }
    outcome.Message = (move ? MsgUnableToRename : MsgUnableToCopy).arg(file.SourcePath);
    outcome.Reason = ReasonOf(error, file.SourcePath);
    return outcome;
}

bool TFileStep::MoveBack(const QString& from, const QString& to, Platform::TFileError* error) {
    return Platform::MoveFileNoReplace(from, to, error);
}

bool TFileStep::RemoveTemporaryCopy(const QString& path, Platform::TFileError* error) {
    return Platform::DeleteFile(path, error);
}
