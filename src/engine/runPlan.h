// The order in which a run moves its files, so that a file whose new name is the old name of another file of
// the same run waits for that file, and a ring of such files passes through a temporary name.
#pragma once

#include <QList>
#include <QString>

// One file as the plan sees it: where it is and where it goes, as keys that are equal exactly when the file
// system takes the two paths for the same entry.
struct TPlanFile {
    QString SourceKey;
    QString TargetKey;
    // The file is copied or moved to another name; false for a file that fails or keeps its name.
    bool Moves = false;
};

enum class TPlanStepKind {
    Whole,         // the file goes to its target in one step
    ToTemporary,   // the first file of a ring steps aside to its temporary name
    FromTemporary, // ... and goes on to its target once the rest of the ring has moved
};

struct TPlanStep {
    int File = -1;
    TPlanStepKind Kind = TPlanStepKind::Whole;
};

struct TRunPlan {
    // Per file: an earlier file of the run that gets the same target, or -1. Such a file is skipped.
    QList<int> Holder;
    // Per file: the file of the run whose source is this file's target, or -1 (the file itself never is).
    QList<int> SourceOwner;
    // Per file: the file that has to leave this file's target first, or -1.
    QList<int> Next;
    // Every file once, a ring's first file twice (to and from its temporary name), in processing order: list
    // order, but a chain from its free end and a ring as one piece when its earliest file is reached.
    QList<TPlanStep> Steps;
};

// `ordered`: whether sources are left or overwritten by the run (moves, or copies that overwrite), so that
// their order matters at all.
TRunPlan PlanRun(const QList<TPlanFile>& files, bool ordered);
