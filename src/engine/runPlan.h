// The plan of a run, worked out before any file is touched: every file's target, the failures known
// beforehand, the files that take each other's names, and the order in which they are copied or moved, so
// that a file whose new name is the old name of another file of the same run waits for that file, and a ring
// of such files passes through a temporary name.
#pragma once

#include "platform/fileSystemRules.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Where a file goes: the folder the user chose (TargetDir, else the source's own folder) and below it the
// new name, whose '\' and '/' name subfolders.
struct TTargetPath {
    QString Root;
    QString SubFolder; // '/'-separated, empty for the root itself
    QString Name;
    QString Path; // the full path; empty when the new name would leave the root

    bool IsValid() const { return !Path.isEmpty(); }
};

// The target of a file; blanks next to the separators of the new name are removed. Invalid when the new
// name would leave the folder (absolute, or an empty, "." or ".." part).
TTargetPath MakeTargetPath(const QString& sourcePath, const QString& targetDir, const QString& newName);
QString BuildTargetPath(const QString& sourcePath, const QString& targetDir, const QString& newName);

// One file of a run as planned, from its new name to its target.
struct TPlannedFile {
    QString SourcePath; // resolved; the listed text when it cannot be
    bool Unresolved = false;
    bool NameFailed = false; // an action failed: Failure says why
    QString NewFileName;
    TTargetPath Target;
    QString Failure; // the file fails before anything is done with it
    // Where the first file of a ring waits while the others move (same folder as its source).
    QString Temporary;
    // The new name is the old one in another letter case, in a folder that does not tell them apart.
    bool SameEntry = false;

    bool Moves() const { return Failure.isEmpty() && Target.Path != SourcePath; }
};

// One file as the ordering sees it: where it is and where it goes, as keys that are equal exactly when the
// file system takes the two paths for the same entry.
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
    // Per file, in list order; filled by PlanFiles (PlanRun leaves it empty).
    QList<TPlannedFile> Files;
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

// What planning asks of the disk; tests answer without one.
struct TPlanDisk {
    // Whether the folder compares names without regard to letter case; `sampleName` is a name it holds, or
    // empty. Nothing when the folder cannot tell (it does not exist yet): its file system's rules decide.
    std::function<std::optional<bool>(const QString& folder, const QString& sampleName)> IgnoresCase;
    // Whether a folder on the way from `root` to its `subFolder` is a link that leads out of `root`.
    std::function<bool(const QString& root, const QString& subFolder)> LeadsOutOfRoot;
    // Whether anything is at the path (links not followed).
    std::function<bool(const QString& path)> Exists;
    // Whether a file (anything but a folder) is at the path.
    std::function<bool(const QString& path)> FileExists;
    // The rules of names in a folder, which may not exist yet; unset: the POSIX rules, which the run
    // itself meets.
    std::function<Platform::TFileSystemRules(const QString& folder)> NameRules;

    static TPlanDisk Real();
};

struct TPlanSettings {
    bool Renaming = false;
    bool OverwriteExisting = false;
    // A real run gives each ring a temporary name that no file has (a test run only shows the order); the tag
    // keeps names of runs of different processes apart.
    bool NameTemporaries = false;
    QString TemporaryTag;
};

// Why the file system of a target refuses its new name (a folder of the name included), or empty.
QString TargetNameProblem(const TTargetPath& target, const Platform::TFileSystemRules& rules);

// The whole plan of named files (each with its new name, target or failure): links that lead out of the
// target location and names that their target's file system refuses fail their files, targets are compared
// as their file systems compare names, and chains and rings are ordered.
TRunPlan PlanFiles(QList<TPlannedFile> files, const TPlanSettings& settings, const TPlanDisk& disk);

// What a real run will say of each file whose target is taken, in the order it will meet them, for a test
// run to show: a warning per file (empty for none), and whether the run will skip it.
struct TPlanWarnings {
    QStringList Warnings;
    QList<bool> Skips;
};
TPlanWarnings PredictWarnings(const TRunPlan& plan, const TPlanSettings& settings, const TPlanDisk& disk);
