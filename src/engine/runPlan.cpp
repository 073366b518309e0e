// Planning a run: targets, failures known beforehand, and chains and rings of renames, where a file waits for
// the file whose name it takes.
#include "engine/runPlan.h"

#include "base/pathParts.h"
#include "engine/engineStrings.h"
#include "platform/fileInfo.h"
#include "platform/fileOps.h"
#include "platform/fileSystemProbe.h"
#include "platform/pathCompare.h"

#include <QHash>

#include <memory>

using namespace EngineStrings;

namespace {
bool IsSafePart(const QString& part) {
    return !part.isEmpty() && part != QLatin1String(".") && part != QLatin1String("..");
}

QString FolderOfPath(const QString& path) {
    return Base::FolderOfPath(path).toString();
}

// The rules of names per folder, each folder asked once; files of one folder mostly follow each other.
class TFolderRules {
public:
    explicit TFolderRules(const TPlanDisk& disk)
        : FDisk(disk) {}

    const Platform::TFileSystemRules& Of(const QString& folder) {
        if (FLastFolder.isNull() || folder != FLastFolder) {
            FLastFolder = folder;
            auto known = FRules.constFind(folder);
            if (known == FRules.constEnd())
                known = FRules.insert(folder, FDisk.NameRules
                                                  ? FDisk.NameRules(folder)
                                                  : Platform::RulesOfKind(Platform::TFileSystemKind::Posix));
            FLast = *known;
        }
        return FLast;
    }

private:
    const TPlanDisk& FDisk;
    QHash<QString, Platform::TFileSystemRules> FRules;
    QString FLastFolder;
    Platform::TFileSystemRules FLast;
};

// Paths as the plan compares them: exactly, or with the name case-folded (and, where the folder ignores
// that too, in one normal form) in a folder that ignores case. Folders are asked once; files of one folder
// mostly follow each other.
class TPathKeys {
public:
    TPathKeys(const TPlanDisk& disk, TFolderRules& rules)
        : FDisk(disk)
        , FRules(rules) {}

    QString Key(const QString& path, bool sampleIsName) {
        // The key of a file right below the root keeps an empty folder, so that it reads "/name".
        const qsizetype slash = Base::LastSlashOf(path);
        const QStringView folder = QStringView(path).left(std::max<qsizetype>(slash, 0));
        if (folder != FLastFolder || FLastFolder.isNull()) {
            FLastFolder = folder.toString();
            auto known = FFolders.constFind(FLastFolder);
            if (known == FFolders.constEnd())
                known = FFolders.insert(FLastFolder, Ask(sampleIsName ? path.mid(slash + 1) : QString()));
            FLast = *known;
        }
        if (FLast.IgnoresNormalization)
            return FLastFolder + u'/' +
                   path.mid(slash + 1).normalized(QString::NormalizationForm_D).toCaseFolded();
        return FLast.IgnoresCase ? FLastFolder + u'/' + path.mid(slash + 1).toCaseFolded() : path;
    }

private:
    struct TComparison {
        bool IgnoresCase = false;
        bool IgnoresNormalization = false;
    };

    TComparison Ask(const QString& sampleName) {
        const QString folder = FLastFolder.isEmpty() ? QStringLiteral("/") : FLastFolder;
        const std::optional<bool> probed = FDisk.IgnoresCase(folder, sampleName);
        const Platform::TFileSystemRules& rules = FRules.Of(folder);
        return {probed.value_or(rules.IgnoresCase), rules.IgnoresNormalization};
    }

    const TPlanDisk& FDisk;
    TFolderRules& FRules;
    QHash<QString, TComparison> FFolders;
    QString FLastFolder;
    TComparison FLast;
};

// The folder a target goes into, without a copy where it is the root itself.
QString TargetFolderOf(const TTargetPath& target) {
    if (target.SubFolder.isEmpty())
        return target.Root;
    return target.Root.endsWith(u'/') ? QString(target.Root + target.SubFolder)
                                      : QString(target.Root + u'/' + target.SubFolder);
}

QString NameProblem(QStringView name, const Platform::TFileSystemRules& rules) {
    using Platform::TNameRule;
    const Platform::TNameBreach breach = Platform::CheckName(name, rules);
    switch (breach.Rule) {
    case TNameRule::None:
        return {};
    case TNameRule::ControlCharacter:
        return MsgFileSystemForbidsControl.arg(rules.Name);
    case TNameRule::ForbiddenCharacter:
        return MsgFileSystemForbidsCharacter.arg(rules.Name, QString(breach.Character));
    case TNameRule::TrailingDotOrBlank:
        return MsgFileSystemForbidsTrailing.arg(rules.Name);
    case TNameRule::ReservedName:
        return MsgFileSystemReservedName.arg(name.toString(), rules.Name);
    case TNameRule::TooLong:
        return (rules.LengthUnit == Platform::TNameLengthUnit::Bytes ? MsgNameTooLongBytes
                                                                     : MsgNameTooLongUnits)
            .arg(rules.Name)
            .arg(breach.Length)
            .arg(rules.MaxNameLength);
    }
    return {};
}
} // namespace

TTargetPath MakeTargetPath(const QString& sourcePath, const QString& targetDir, const QString& newName) {
    TTargetPath target;
    // Most new names are a plain name: no separators to clean, no parts to check beyond the name itself.
    if (!newName.contains(u'/') && !newName.contains(u'\\')) {
        if (!IsSafePart(newName))
            return target;
        target.Root = targetDir.isEmpty() ? FolderOfPath(sourcePath) : targetDir;
        target.Name = newName;
        target.Path = target.Root.endsWith(u'/') ? QString(target.Root + newName)
                                                 : QString(target.Root + u'/' + newName);
        return target;
    }
    QString relative = newName;
    relative.replace(u'\\', u'/');
    // Blanks next to a separator are dropped, each rule in one pass, as Windows would drop them.
    relative.replace(QStringLiteral(" /"), QStringLiteral("/"));
    relative.replace(QStringLiteral("/ "), QStringLiteral("/"));
    if (relative.startsWith(u'/'))
        return target;
    const QStringList parts = relative.split(u'/');
    for (const QString& part : parts) {
        if (!IsSafePart(part))
            return target;
    }
    target.Root = targetDir.isEmpty() ? FolderOfPath(sourcePath) : targetDir;
    target.Name = parts.last();
    target.SubFolder = parts.size() > 1 ? relative.left(relative.size() - target.Name.size() - 1) : QString();
    target.Path =
        target.Root.endsWith(u'/') ? QString(target.Root + relative) : QString(target.Root + u'/' + relative);
    return target;
}

QString BuildTargetPath(const QString& sourcePath, const QString& targetDir, const QString& newName) {
    return MakeTargetPath(sourcePath, targetDir, newName).Path;
}

QString TargetNameProblem(const TTargetPath& target, const Platform::TFileSystemRules& rules) {
    if (!target.SubFolder.isEmpty()) {
        for (const QStringView part : QStringView(target.SubFolder).split(u'/')) {
            if (QString problem = NameProblem(part, rules); !problem.isEmpty())
                return problem;
        }
    }
    return NameProblem(target.Name, rules);
}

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

TPlanDisk TPlanDisk::Real() {
    TPlanDisk disk;
    disk.IgnoresCase = &Platform::FolderIgnoresCase;
    disk.LeadsOutOfRoot = [](const QString& root, const QString& subFolder) {
        Platform::TFolder probe;
        Platform::TFileError error;
        return !Platform::OpenFolderBeneath(root, subFolder, probe, nullptr, &error) &&
               error.Kind == Platform::TFileErrorKind::LeavesFolder;
    };
    disk.Exists = [](const QString& path) { return Platform::EntryExists(path); };
    disk.FileExists = [](const QString& path) { return Platform::FileExists(path); };
    // One probe for the run: each device is asked once.
    disk.NameRules = [probe = std::make_shared<Platform::TFileSystemProbe>()](const QString& folder) {
        return probe->RulesOf(folder);
    };
    return disk;
}

TRunPlan PlanFiles(QList<TPlannedFile> files, const TPlanSettings& settings, const TPlanDisk& disk) {
    // A folder of a new name that leads out of the target location, checked once per folder in list order,
    // so a test run shows it too.
    QString checkedFolder;
    for (TPlannedFile& file : files) {
        if (!file.Failure.isEmpty() || file.Target.SubFolder.isEmpty())
            continue;
        const QString key = file.Target.Root + u'/' + file.Target.SubFolder;
        if (key == checkedFolder)
            continue;
        if (disk.LeadsOutOfRoot(file.Target.Root, file.Target.SubFolder))
            file.Failure = MsgLeavesTarget.arg(file.NewFileName);
        else
            checkedFolder = key;
    }

    // A name that the target's file system refuses fails its file before the order is planned, so that the
    // files around it in a chain or ring see it stay where it is.
    TFolderRules folderRules(disk);
    for (TPlannedFile& file : files) {
        if (!file.Failure.isEmpty() || !file.Target.IsValid() || file.Target.Path == file.SourcePath)
            continue;
        file.Failure = TargetNameProblem(file.Target, folderRules.Of(TargetFolderOf(file.Target)));
    }

    TPathKeys keys(disk, folderRules);
    QList<TPlanFile> planFiles(files.size());
    // Sources first: a folder is best asked about through a file it holds.
    for (qsizetype i = 0; i < files.size(); ++i) {
        if (!files[i].Unresolved)
            planFiles[i].SourceKey = keys.Key(files[i].SourcePath, true);
        planFiles[i].Moves = files[i].Moves();
    }
    for (qsizetype i = 0; i < files.size(); ++i) {
        if (!planFiles[i].Moves)
            continue;
        planFiles[i].TargetKey = keys.Key(files[i].Target.Path, false);
        files[i].SameEntry = planFiles[i].TargetKey == planFiles[i].SourceKey;
    }
    TRunPlan plan = PlanRun(planFiles, settings.Renaming || settings.OverwriteExisting);

    // A ring's temporary name is part of the plan, so that the journal knows it: a name that no file in the
    // folder and no file of the run has.
    if (settings.NameTemporaries) {
        int temporaryCount = 0;
        for (const TPlanStep& step : std::as_const(plan.Steps)) {
            if (step.Kind != TPlanStepKind::ToTemporary)
                continue;
            QString folder = FolderOfPath(files[step.File].SourcePath);
            if (!folder.endsWith(u'/'))
                folder += u'/';
            do {
                files[step.File].Temporary =
                    folder +
                    QStringLiteral(".tobrix-ring-%1-%2.tmp").arg(settings.TemporaryTag).arg(++temporaryCount);
            } while (disk.Exists(files[step.File].Temporary));
        }
    }
    plan.Files = std::move(files);
    return plan;
}

// A file is skipped where another file of the run gets the same target first, or where the target exists and
// is not a file of the run that leaves it first. A file whose target a later file also wants is noted as
// well, though it moves.
TPlanWarnings PredictWarnings(const TRunPlan& plan, const TPlanSettings& settings, const TPlanDisk& disk) {
    const qsizetype count = plan.Files.size();
    TPlanWarnings predicted;
    predicted.Warnings.resize(count);
    predicted.Skips.fill(false, count);
    QList<bool> stays(count, true);
    for (const TPlanStep& step : plan.Steps) {
        const int index = step.File;
        const TPlannedFile& file = plan.Files[index];
        if (step.Kind == TPlanStepKind::ToTemporary)
            stays[index] = false; // it steps aside for the ring
        if (step.Kind == TPlanStepKind::ToTemporary || !file.Failure.isEmpty() || !file.Moves())
            continue;
        QString& warning = predicted.Warnings[index];
        const int owner = plan.SourceOwner[index];
        if (plan.Holder[index] >= 0)
            warning = MsgSameNameInRun.arg(plan.Holder[index] + 1);
        else if (owner >= 0 && settings.Renaming && stays[owner])
            warning = FileAlreadyExists;
        else if (owner >= 0 && !settings.Renaming && !settings.OverwriteExisting)
            warning = FileAlreadyExists;
        else if (owner < 0 && !settings.OverwriteExisting && disk.FileExists(file.Target.Path))
            warning = FileAlreadyExists;
        predicted.Skips[index] = !warning.isEmpty();
        stays[index] = predicted.Skips[index];
    }
    for (qsizetype index = 0; index < count; ++index) {
        const int holder = plan.Holder[index];
        if (holder >= 0 && predicted.Warnings[holder].isEmpty())
            predicted.Warnings[holder] = MsgSameNameInRun.arg(index + 1);
    }
    return predicted;
}
