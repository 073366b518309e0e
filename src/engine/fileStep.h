// One file of a run taken to its target: where a collision with what is there is decided, and where the file
// is copied or moved. Everything the step needs comes in its context and everything it found out goes back in
// its outcome; it logs nothing and keeps nothing of the file.
#pragma once

#include "engine/runPlan.h"
#include "platform/fileOps.h"
#include "platform/stateFolder.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class TRunFolders;
class TRunMoves;
enum class TOverwriteAnswer;

struct TFileStepContext {
    const TPlannedFile& File;
    // The file is taken from the temporary name it waited under in a ring, not from its source.
    bool FromTemporary = false;
    bool Move = false; // moved, else copied
    bool OverwriteExisting = false;
    // The path of an earlier file of the run that gets the same target, or empty.
    QString HeldBy;
    // The file of the run whose source is the target has not left it.
    bool OwnerStays = false;
    // The identity of a copy is read once it is made (the journal wants it).
    bool IdentifyCopy = false;
    // Asked before an existing target is replaced; unset: replaced without asking.
    std::function<TOverwriteAnswer(const QString& question)> AskOverwrite;

    const QString& From() const { return FromTemporary ? File.Temporary : File.SourcePath; }
};

struct TFileOutcome {
    enum class TKind {
        Done,      // copied or moved
        Skipped,   // left where it is: its target is taken
        Failed,    // the system refused, or its folder could not be opened or made
        Cancelled, // the user cancelled at the question
    };
    TKind Kind = TKind::Failed;
    // Done as a move (a change of letter case included), and whether a file at the target was replaced.
    bool Moved = false;
    bool Replaced = false;
    // Failed: the message of the file's error record, and the system's reason.
    QString Message;
    QString Reason;
    // Skipped: the error record that says why, where one is written.
    QString Note;
    // Copies made with IdentifyCopy: the copy's identity.
    Platform::TFileIdentity Made;
};

class TFileStep {
public:
    TFileStep(TRunFolders& folders, TRunMoves& moves)
        : FFolders(folders)
        , FMoves(moves) {}

    // Takes the file to its target, or decides that it stays.
    TFileOutcome Run(const TFileStepContext& context);

    // The first file of a ring steps aside to its temporary name (moved, or copied in a copying run); Done or
    // Failed.
    TFileOutcome StepAside(const TPlannedFile& file, bool move);
    // A ring that cannot close: a file goes back to its own name, never over another file, or the copy under
    // a temporary name goes.
    static bool MoveBack(const QString& from, const QString& to, Platform::TFileError* error = nullptr);
    static bool RemoveTemporaryCopy(const QString& path, Platform::TFileError* error);

private:
    enum class TTransfer {
        Copy,
        Move,
        SameFile, // a change of letter case only: the file is its own target
    };
    bool OpenTargetFolder(const TFileStepContext& context, TFileOutcome& outcome);
    // With `existingIsOutcome` an existing target (which the no-replace operations refuse by themselves) is
    // handed back as no outcome instead of as a failure.
    std::optional<TFileOutcome> Transfer(const TFileStepContext& context, TTransfer how,
                                         bool existingIsOutcome = false);

    TRunFolders& FFolders;
    TRunMoves& FMoves;
};
