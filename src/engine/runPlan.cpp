// Chains and rings of renames: a file waits for the file whose name it takes.
#include "engine/runPlan.h"

#include <QHash>

TRunPlan PlanRun(const QList<TPlanFile>& files, bool ordered) {
    const int count = int(files.size());
    TRunPlan plan;
    plan.Holder.fill(-1, count);
    plan.SourceOwner.fill(-1, count);
    plan.Next.fill(-1, count);
    QList<int> prev(count, -1);

    // Views into the files' keys, which outlive the tables: no string is copied or counted.
    QHash<QStringView, int> sources;
    sources.reserve(count);
    // A source listed twice counts by its first listing; the second finds it gone. From the end, so that the
    // first listing is the one left, with one look into the table per file.
    for (int i = count - 1; i >= 0; --i)
        sources.insert(files[i].SourceKey, i);

    // The first file of the list that moves to a target keeps it; a later one would replace what the run
    // itself put there.
    QHash<QStringView, int> targets;
    targets.reserve(count);
    for (int i = 0; i < count; ++i) {
        if (!files[i].Moves)
            continue;
        const auto owner = sources.constFind(files[i].TargetKey);
        if (owner != sources.constEnd() && *owner != i)
            plan.SourceOwner[i] = *owner;
        int& held = targets[files[i].TargetKey]; // the holder's index + 1; 0 for a new target
        if (held > 0)
            plan.Holder[i] = held - 1;
        else
            held = i + 1;
    }
    if (ordered) {
        for (int i = 0; i < count; ++i) {
            const int owner = plan.SourceOwner[i];
            if (plan.Holder[i] >= 0 || owner < 0 || !files[owner].Moves || plan.Holder[owner] >= 0)
                continue;
            plan.Next[i] = owner;
            prev[owner] = i;
        }
    }

    // Targets are unique and so are sources: every file has at most one file before and one after it, and the
    // pieces are plain chains or rings.
    QList<bool> planned(count, false);
    plan.Steps.reserve(count);
    for (int i = 0; i < count; ++i) {
        if (planned[i])
            continue;
        if (plan.Next[i] < 0 && prev[i] < 0) {
            plan.Steps.append({i, TPlanStepKind::Whole});
            planned[i] = true;
            continue;
        }
        int head = i;
        while (prev[head] >= 0 && prev[head] != i)
            head = prev[head];
        if (prev[head] == i) {
            // A ring, entered at its earliest file i: i steps aside, the others follow backwards from the
            // file that takes i's name, then i takes its target.
            plan.Steps.append({i, TPlanStepKind::ToTemporary});
            for (int k = prev[i]; k != i; k = prev[k]) {
                plan.Steps.append({k, TPlanStepKind::Whole});
                planned[k] = true;
            }
            plan.Steps.append({i, TPlanStepKind::FromTemporary});
            planned[i] = true;
            continue;
        }
        // A chain: from its free end back to its head.
        QList<int> chain;
        for (int k = head; k >= 0; k = plan.Next[k])
            chain.append(k);
        for (qsizetype k = chain.size() - 1; k >= 0; --k) {
            plan.Steps.append({chain[k], TPlanStepKind::Whole});
            planned[chain[k]] = true;
        }
    }
    return plan;
}
