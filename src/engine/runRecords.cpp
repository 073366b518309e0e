// The run's glue to its journal and to the project's undo records.
#include "engine/runRecords.h"

#include "base/pathParts.h"
#include "engine/runJob.h"
#include "platform/fileInfo.h"

#include <QDateTime>
#include <QSet>

namespace {
// The folders from `folder` up that do not exist yet, outer ones first; each folder is looked at once
// however many files go there.
void AddMissingFolders(const QString& folder, QSet<QString>& seen, QStringList& missing) {
    QStringList chain;
    for (QString f = folder; !f.isEmpty() && f != QLatin1String("/") && !seen.contains(f);
         f = Base::FolderOfPath(f).toString()) {
        seen.insert(f);
        if (Platform::DirExists(f))
            break;
        chain.prepend(f);
    }
    missing.append(chain);
}
} // namespace

TRunRecords::TRunRecords(TRunResult& result, QString journalFolder)
    : FResult(result)
    , FFolder(journalFolder.isEmpty() ? DefaultJournalFolder() : std::move(journalFolder)) {}

TRunRecords::~TRunRecords() {
    WaitForAhead();
}

void TRunRecords::WaitForAhead() {
    if (FSourceFacts.valid())
        FSourceFacts.wait();
}

void TRunRecords::PrepareAhead(std::function<QStringList()> sources) {
    FJournal.emplace(FFolder);
    FSourceFacts = std::async(std::launch::async, [this, sources = std::move(sources),
                                                   startedMs = QDateTime::currentMSecsSinceEpoch()] {
        FJournal->Prepare(startedMs);
        return SourceIdentities(sources());
    });
}

bool TRunRecords::Begin(const TRunPlan& plan, const TRunInput& input, QString* errorText) {
    TJournalRun run;
    run.ProjectFileName = input.ProjectFileName;
    run.StartedMs = QDateTime::currentMSecsSinceEpoch();
    run.RecordsOutcomes = true;
    run.MayOverwrite = input.OverwriteExisting;
    run.NewFolders = input.UndoFolders;
    run.Entries.reserve(plan.Files.size());
    FEntryOf.fill(-1, plan.Files.size());
    // The journal made ahead is used once the helper is done with it, or dropped.
    const QList<TJournalIdentity> identities =
        FSourceFacts.valid() ? FSourceFacts.get() : QList<TJournalIdentity>();
    QSet<QString> seenFolders(run.NewFolders.cbegin(), run.NewFolders.cend());
    QStringView lastFolder;
    for (const TPlanStep& step : plan.Steps) {
        const TPlannedFile& file = plan.Files[step.File];
        if (step.Kind == TPlanStepKind::FromTemporary || !file.Moves() || plan.Holder[step.File] >= 0)
            continue;
        FEntryOf[step.File] = int(run.Entries.size());
        // A change of letter case is a move in a copying run as well.
        run.Entries.append(
            {file.SourcePath, file.Target.Path, file.Temporary, input.Renaming || file.SameEntry, {}});
        if (step.File < identities.size())
            run.Entries.last().Identity = identities.at(step.File);
        const QStringView folder = Base::FolderOfPath(file.Target.Path);
        if (lastFolder.isNull() || folder != lastFolder)
            AddMissingFolders(folder.toString(), seenFolders, run.NewFolders);
        lastFolder = folder;
    }
    if (run.Entries.isEmpty() && run.NewFolders.isEmpty()) {
        FJournal.reset();
        return true;
    }
    if (!FJournal)
        FJournal.emplace(FFolder);
    if (FJournal->Begin(run, errorText)) {
        FResult.JournalPath = FJournal->Path();
        return true;
    }
    FJournal.reset();
    return false;
}

void TRunRecords::Done(int file, const TPlannedFile& planned, bool moved, const Platform::TFileIdentity& made,
                       bool replaced) {
    FResult.UndoFiles.append({planned.SourcePath, planned.Target.Path, moved});
    if (!FJournal || !HasEntry(file))
        return;
    const TJournalIdentity identity{made.Device,     made.Inode,   made.Size,
                                    made.ModifiedNs, made.BirthNs, made.ChangedNs};
    FJournal->RecordDone(FEntryOf[file], made.Exists ? &identity : nullptr, replaced);
}

void TRunRecords::Undone(const TPlannedFile& planned) {
    for (qsizetype r = FResult.UndoFiles.size() - 1; r >= 0; --r) {
        if (FResult.UndoFiles[r].Source == planned.SourcePath) {
            FResult.UndoFiles.removeAt(r);
            return;
        }
    }
}

void TRunRecords::Finish() {
    // The journal's file may still be in the making on the helper thread.
    WaitForAhead();
    if (FJournal)
        FJournal->MarkFinished();
}
