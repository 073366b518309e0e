// How a run makes its plain moves (no replacing, between open folders): on the spot when the per-file step
// asks. TMoveAhead makes long stretches of them ahead of the step instead; the step cannot tell.
#pragma once

#include "engine/runPlan.h"
#include "platform/fileOps.h"

#include <QList>
#include <functional>

class TRunFolders;

// What the moves may read of the run while it goes: its plan, its folders, and whether a file is done.
struct TRunMovesView {
    const TRunPlan& Plan;
    const TRunFolders& Folders;
    std::function<bool(int file)> IsDone;
};

class TRunMoves {
public:
    virtual ~TRunMoves() = default;

    // Plan step `step` begins; `cancelRequested` tells whether the user asked to stop.
    virtual void Begin(qsizetype step, const std::function<bool()>& cancelRequested) {
        (void)step;
        (void)cancelRequested;
    }
    // Whether the move of the step begun was made already: a cancel no longer holds it back.
    virtual bool MadeAlready() const { return false; }
    virtual bool MoveNoReplace(const Platform::TFolder& from, const QString& fromName,
                               const Platform::TFolder& to, const QString& toName,
                               Platform::TFileError* error) {
        return Platform::MoveFileNoReplaceInto(from, fromName, to, toName, error);
    }
    // The records of step `step` are written; `mayStartNext` whether moves may begin at the next step.
    // Returns the steps whose files were moved but never handed to the step (see Settle).
    virtual QList<qsizetype> Recorded(qsizetype step, bool mayStartNext) {
        (void)step;
        (void)mayStartNext;
        return {};
    }
    // No further moves: the steps whose files were moved but never recorded (a run ended by its log).
    virtual QList<qsizetype> Settle() { return {}; }
};
