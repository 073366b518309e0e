// The plan of a run as data, with the disk's answers given by the test: the order of chains and rings, files
// that want one target, what a test run warns of, names in folders that ignore case, ring temporaries and
// links that lead out of the target.
#include "engine/runPlan.h"
#include "engine/engineStrings.h"

#include <QHash>
#include <QSet>
#include <gtest/gtest.h>

namespace {
// A disk that holds what the test says and nothing else.
struct TFakeDisk {
    QSet<QString> Entries;
    QSet<QString> CaseBlindFolders;
    QSet<QString> LinksOut; // "root/sub" whose way out of root leads elsewhere
    QStringList Asked;      // the folders asked about their letter case, in order
    // Folders that cannot tell their letter case (not made yet), and the kind of file system of folders
    // (ext4 where not named).
    QSet<QString> UntoldFolders;
    QHash<QString, Platform::TFileSystemKind> Kinds;

    TPlanDisk Disk() {
        TPlanDisk disk;
        disk.IgnoresCase = [this](const QString& folder, const QString&) -> std::optional<bool> {
            Asked.append(folder);
            if (UntoldFolders.contains(folder))
                return std::nullopt;
            return CaseBlindFolders.contains(folder);
        };
        disk.NameRules = [this](const QString& folder) {
            return Platform::RulesOfKind(Kinds.value(folder, Platform::TFileSystemKind::Ext));
        };
        disk.LeadsOutOfRoot = [this](const QString& root, const QString& sub) {
            return LinksOut.contains(root + '/' + sub);
        };
        disk.Exists = [this](const QString& path) { return Entries.contains(path); };
        disk.FileExists = disk.Exists;
        return disk;
    }
};

TPlanSettings Settings(bool renaming, bool overwrite = false, const QString& temporaryTag = QString()) {
    TPlanSettings settings;
    settings.Renaming = renaming;
    settings.OverwriteExisting = overwrite;
    settings.NameTemporaries = !temporaryTag.isEmpty();
    settings.TemporaryTag = temporaryTag;
    return settings;
}

TPlannedFile Named(const QString& source, const QString& newName, const QString& targetDir = QString()) {
    TPlannedFile file;
    file.SourcePath = source;
    file.NewFileName = newName;
    file.Target = MakeTargetPath(source, targetDir, newName);
    return file;
}

// Files /d/<n>.txt renamed to /d/<m>.txt, given as "n>m" pairs.
QList<TPlannedFile> Renames(const QList<QPair<int, int>>& pairs) {
    QList<TPlannedFile> files;
    for (const auto& [from, to] : pairs)
        files.append(Named(QStringLiteral("/d/%1.txt").arg(from), QStringLiteral("%1.txt").arg(to)));
    return files;
}

// The steps as text: a file's place in the list, "<" to its temporary name, ">" from it.
QString StepsText(const TRunPlan& plan) {
    QStringList steps;
    for (const TPlanStep& step : plan.Steps) {
        const char* kind = step.Kind == TPlanStepKind::ToTemporary     ? "<"
                           : step.Kind == TPlanStepKind::FromTemporary ? ">"
                                                                       : "";
        steps.append(kind + QString::number(step.File));
    }
    return steps.join(' ');
}

TEST(RunPlan, ChainsRingsAndSharedTargetsAreOrdered) {
    struct TCase {
        const char* Name;
        QList<QPair<int, int>> Renames;
        bool Renaming;
        const char* Steps;
        QList<int> Holder;
    };
    const TCase cases[] = {
        {"unrelated files keep list order", {{1, 5}, {2, 6}}, true, "0 1", {-1, -1}},
        {"shift up goes from the free end", {{1, 2}, {2, 3}, {3, 4}}, true, "2 1 0", {-1, -1, -1}},
        {"shift down is list order", {{2, 1}, {3, 2}, {4, 3}}, true, "0 1 2", {-1, -1, -1}},
        {"swap", {{2, 1}, {1, 2}}, true, "<0 1 >0", {-1, -1}},
        {"ring of three from its earliest file", {{2, 1}, {3, 2}, {1, 3}}, true, "<0 1 2 >0", {-1, -1, -1}},
        {"a ring and a file after it", {{2, 1}, {1, 2}, {5, 4}}, true, "<0 1 >0 2", {-1, -1, -1}},
        {"two files, one target: the later one is held", {{1, 9}, {2, 9}}, true, "0 1", {-1, 0}},
        {"a held file breaks no chain", {{1, 2}, {3, 2}, {2, 4}}, true, "2 0 1", {-1, 0, -1}},
        // Copies that leave their sources never wait for each other.
        {"copies keep list order", {{1, 2}, {2, 3}}, false, "0 1", {-1, -1}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TFakeDisk disk;
        const TRunPlan plan = PlanFiles(Renames(c.Renames), Settings(c.Renaming), disk.Disk());
        EXPECT_EQ(StepsText(plan), QString(c.Steps));
        EXPECT_EQ(plan.Holder, c.Holder);
        EXPECT_EQ(plan.Files.size(), c.Renames.size());
    }
}

// What the test run shows before a real run meets it.
TEST(RunPlan, TheWarningsSayWhichFilesTheRunWillSkip) {
    const QString exists = EngineStrings::FileAlreadyExists;
    struct TCase {
        const char* Name;
        QList<QPair<int, int>> Renames;
        bool Renaming;
        bool Overwrite;
        QStringList OnDisk; // besides the sources
        QStringList Warnings;
    };
    const TCase cases[] = {
        {"a chain that can move", {{1, 2}, {2, 3}, {3, 4}}, true, false, {}, {"", "", ""}},
        {"a stranger at the free end holds the whole chain",
         {{1, 2}, {2, 3}, {3, 4}},
         true,
         false,
         {"/d/4.txt"},
         {exists, exists, exists}},
        {"a stranger is replaced with overwriting on", {{1, 4}}, true, true, {"/d/4.txt"}, {""}},
        {"a copy onto another source without overwriting", {{1, 2}, {2, 3}}, false, false, {}, {exists, ""}},
        {"a ring moves", {{2, 1}, {1, 2}}, true, false, {}, {"", ""}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TFakeDisk disk;
        const QList<TPlannedFile> files = Renames(c.Renames);
        for (const TPlannedFile& file : files)
            disk.Entries.insert(file.SourcePath);
        for (const QString& path : c.OnDisk)
            disk.Entries.insert(path);
        const TPlanSettings settings = Settings(c.Renaming, c.Overwrite);
        const TRunPlan plan = PlanFiles(files, settings, disk.Disk());
        const TPlanWarnings predicted = PredictWarnings(plan, settings, disk.Disk());
        EXPECT_EQ(predicted.Warnings, c.Warnings);
        for (qsizetype i = 0; i < c.Warnings.size(); ++i)
            EXPECT_EQ(predicted.Skips[i], c.Warnings[i] == exists) << i;
    }

    // Two files with one target: the later one is skipped, and each names the other.
    TFakeDisk disk;
    const TRunPlan plan = PlanFiles(Renames({{1, 9}, {2, 9}}), Settings(true), disk.Disk());
    const TPlanWarnings predicted = PredictWarnings(plan, Settings(true), disk.Disk());
    EXPECT_EQ(predicted.Warnings,
              (QStringList{EngineStrings::MsgSameNameInRun.arg(2), EngineStrings::MsgSameNameInRun.arg(1)}));
    EXPECT_EQ(predicted.Skips, (QList<bool>{false, true}));
}

// In a folder that ignores letter case a.txt and A.txt are one entry: a change of case is the file itself,
// and two names that differ in case are one target. Each folder is asked once.
TEST(RunPlan, NamesCompareAsTheirFolderDoes) {
    for (const bool caseBlind : {false, true}) {
        SCOPED_TRACE(caseBlind);
        TFakeDisk disk;
        if (caseBlind)
            disk.CaseBlindFolders.insert("/c");
        const QList<TPlannedFile> files{Named("/c/a.txt", "A.txt"), Named("/c/b.txt", "X.txt"),
                                        Named("/c/c.txt", "x.txt")};
        const TRunPlan plan = PlanFiles(files, Settings(true), disk.Disk());
        EXPECT_EQ(plan.Files[0].SameEntry, caseBlind);
        EXPECT_FALSE(plan.Files[1].SameEntry);
        EXPECT_EQ(plan.Holder, (QList<int>{-1, -1, caseBlind ? 1 : -1}));
        EXPECT_EQ(disk.Asked, QStringList{"/c"});
    }
}

TEST(RunPlan, ARingsTemporaryNameIsFreeInItsFolderAndOnlyARealRunGetsOne) {
    TFakeDisk disk;
    disk.Entries.insert("/d/.tobrix-ring-77-1.tmp");
    const QList<TPlannedFile> ring = Renames({{2, 1}, {1, 2}, {4, 3}, {3, 4}});
    const TRunPlan plan = PlanFiles(ring, Settings(true, false, "77"), disk.Disk());
    EXPECT_EQ(StepsText(plan), "<0 1 >0 <2 3 >2");
    EXPECT_EQ(plan.Files[0].Temporary, "/d/.tobrix-ring-77-2.tmp");
    EXPECT_EQ(plan.Files[2].Temporary, "/d/.tobrix-ring-77-3.tmp");
    EXPECT_TRUE(plan.Files[1].Temporary.isEmpty());

    const TRunPlan shown = PlanFiles(ring, Settings(true), disk.Disk());
    EXPECT_TRUE(shown.Files[0].Temporary.isEmpty());
}

// A subfolder of a new name that is a link out of the target location fails its files before anything is
// done; a file that fails already keeps its failure.
TEST(RunPlan, ALinkOutOfTheTargetFailsItsFilesBeforehand) {
    TFakeDisk disk;
    disk.LinksOut.insert("/out/evil");
    QList<TPlannedFile> files{Named("/in/a.txt", "evil\\a.txt", "/out"),
                              Named("/in/b.txt", "good\\b.txt", "/out"),
                              Named("/in/c.txt", "evil\\c.txt", "/out"), Named("/in/d.txt", "d.txt", "/out")};
    files[2].Failure = "its own failure";
    const TRunPlan plan = PlanFiles(files, Settings(true), disk.Disk());
    EXPECT_EQ(plan.Files[0].Failure, EngineStrings::MsgLeavesTarget.arg("evil\\a.txt"));
    EXPECT_TRUE(plan.Files[1].Failure.isEmpty());
    EXPECT_EQ(plan.Files[2].Failure, "its own failure");
    EXPECT_TRUE(plan.Files[3].Failure.isEmpty());
    EXPECT_FALSE(plan.Files[0].Moves());
    EXPECT_EQ(StepsText(plan), "0 1 2 3");
}

// What the messages say of each rule, the folders of a new name checked as well as its last part.
TEST(RunPlan, ANameTheTargetRefusesIsNamedWithItsRule) {
    using Platform::RulesOfKind;
    using K = Platform::TFileSystemKind;
    const struct {
        const char* NewName;
        K Kind;
        QString Problem;
    } cases[] = {
        {"12:30.jpg", K::Exfat, "The target file system (exfat) does not allow ':' in names."},
        {"NUL.txt", K::Vfat, "'NUL.txt' is a reserved name on the target file system (vfat)."},
        {"end.", K::Cifs, "The target file system (cifs) does not allow names that end in a dot or a blank."},
        {"a\tb", K::Ntfs, "The target file system (ntfs) does not allow control characters in names."},
        {"why?\\ok.jpg", K::Exfat, "The target file system (exfat) does not allow '?' in names."},
        {"aux\\ok.jpg", K::Exfat, "'aux' is a reserved name on the target file system (exfat)."},
        {"ok.jpg", K::Exfat, ""},
    };
    for (const auto& c : cases) {
        const TTargetPath target = MakeTargetPath("/s/x", "/t", QString::fromUtf8(c.NewName));
        EXPECT_EQ(TargetNameProblem(target, RulesOfKind(c.Kind)), c.Problem) << c.NewName;
    }
    const TTargetPath cyrillic = MakeTargetPath("/s/x", "/t", QString(131, QChar(0x0436)));
    EXPECT_EQ(TargetNameProblem(cyrillic, RulesOfKind(K::Ext)),
              "Name too long for the target file system (ext4): 262 bytes, at most 255.");
    EXPECT_EQ(TargetNameProblem(cyrillic, RulesOfKind(K::Exfat)), "");
    EXPECT_EQ(TargetNameProblem(MakeTargetPath("/s/x", "/t", QString(256, u'a')), RulesOfKind(K::Exfat)),
              "Name too long for the target file system (exfat): 256 UTF-16 units, at most 255.");
}

// A refused file fails before the order is planned: the chain behind it waits for a name that stays taken,
// and a ring through it never begins, so no file steps aside for a ring that cannot close.
TEST(RunPlan, ARefusedNameLeavesTheChainOrRingAroundItWhole) {
    const QString colon = "The target file system (exfat) does not allow ':' in names.";
    TFakeDisk disk;
    disk.Kinds.insert("/d", Platform::TFileSystemKind::Exfat);
    const QList<TPlannedFile> files{Named("/d/1.txt", "2.txt"), Named("/d/2.txt", "3:.txt"),
                                    Named("/d/a:b.txt", "c.txt"), Named("/d/c.txt", "a:b.txt"),
                                    Named("/d/k:eep.txt", "k:eep.txt")};
    const TRunPlan plan = PlanFiles(files, Settings(true, false, "7"), disk.Disk());
    EXPECT_EQ(plan.Files[1].Failure, colon);
    EXPECT_EQ(plan.Files[3].Failure, colon);
    // A file that keeps its name is not renamed, so nothing of it is refused.
    for (const int kept : {0, 2, 4})
        EXPECT_TRUE(plan.Files[kept].Failure.isEmpty()) << kept;
    EXPECT_EQ(StepsText(plan), "0 1 2 3 4");
    EXPECT_TRUE(plan.Files[2].Temporary.isEmpty());
    const TPlanWarnings predicted = PredictWarnings(plan, Settings(true), disk.Disk());
    EXPECT_EQ(predicted.Warnings[0], EngineStrings::FileAlreadyExists);
    EXPECT_EQ(predicted.Warnings[2], EngineStrings::FileAlreadyExists);
}

// Where a folder cannot tell (it is made by the run), its file system's rules decide letter case; a folder
// that folds names also makes one of the two Unicode forms of a name.
TEST(RunPlan, NamesCompareAsTheFileSystemOfTheirFolderDoes) {
    const QString same1 = EngineStrings::MsgSameNameInRun.arg(1);
    const QString same2 = EngineStrings::MsgSameNameInRun.arg(2);
    const struct {
        const char* Name;
        Platform::TFileSystemKind Kind;
        QString First;
        QString Second;
        QList<int> Holder;
    } cases[] = {
        {"case on exFAT", Platform::TFileSystemKind::Exfat, "new\\A.txt", "new\\a.txt", {-1, 0}},
        {"case on ext4", Platform::TFileSystemKind::Ext, "new\\A.txt", "new\\a.txt", {-1, -1}},
        {"NFC and NFD on ext4", Platform::TFileSystemKind::Ext, "caf\u00E9", "cafe\u0301", {-1, -1}},
        {"NFC and NFD on exFAT", Platform::TFileSystemKind::Exfat, "caf\u00E9", "cafe\u0301", {-1, -1}},
        {"NFC and NFD casefolded",
         Platform::TFileSystemKind::ExtCasefold,
         "Caf\u00E9",
         "cafe\u0301",
         {-1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TFakeDisk disk;
        disk.UntoldFolders = {"/t", "/t/new"};
        disk.Kinds = {{"/t", c.Kind}, {"/t/new", c.Kind}};
        const QList<TPlannedFile> files{Named("/s/1", c.First, "/t"), Named("/s/2", c.Second, "/t")};
        const TRunPlan plan = PlanFiles(files, Settings(true), disk.Disk());
        EXPECT_EQ(plan.Holder, c.Holder);
        const TPlanWarnings predicted = PredictWarnings(plan, Settings(true), disk.Disk());
        EXPECT_EQ(predicted.Warnings, (c.Holder[1] < 0 ? QStringList{"", ""} : QStringList{same2, same1}));
    }
}
} // namespace
