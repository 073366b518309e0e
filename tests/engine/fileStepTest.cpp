// The per-file step on real files: what it decides where the target is taken, and what is left on disk when
// the system fails it at each of its operations.
#include "engine/fileStep.h"
#include "engine/runFolders.h"
#include "engine/runJob.h"
#include "engine/runMoves.h"
#include "platform/fileOps.h"
#include "tempFolder.h"

#include <cerrno>
#include <gtest/gtest.h>

namespace {
using Platform::Testing::TFaultPoint;

// Plain moves counted on their way to the system: the seam the moves made ahead use.
class TCountingMoves : public TRunMoves {
public:
    // Counts each call and then delegates to the base move, so the test can tell which outcomes
    // went through the run's moves.
    bool MoveNoReplace(const Platform::TFolder& from, const QString& fromName, const Platform::TFolder& to,
                       const QString& toName, Platform::TFileError* error) override {
        ++Count;
        return TRunMoves::MoveNoReplace(from, fromName, to, toName, error);
    }
    int Count = 0;
};

class FileStepTest : public ::testing::Test, protected TTempFolder {
protected:
    // Clears the global fault hook even when a case fails part way, so faults cannot leak into
    // later tests.
    void TearDown() override { Platform::Testing::SetFaultHook(nullptr); }

    // src/a.txt ("A") planned to out/<newName>.
    TPlannedFile Planned(const QString& newName = "n.txt") {
        // Rewrites src/a.txt with "A" on every call, so each case starts from a known source.
        TPlannedFile file;
        file.SourcePath = Write("src/a.txt", "A");
        file.NewFileName = newName;
        file.Target = MakeTargetPath(file.SourcePath, Path("out"), newName);
        return file;
    }

    // Builds a fresh TRunFolders and TFileStep per call, but shares the fixture's Moves.
    // Moves.Count therefore accumulates across calls within one test. The file is never taken from
    // a temporary, and copy identification is always on.
    TFileOutcome RunStep(const TPlannedFile& file, bool move, bool overwrite,
                         std::function<TOverwriteAnswer(const QString&)> ask = {}, QString heldBy = {},
                         bool ownerStays = false) {
        TRunFolders folders;
        TFileStep step(folders, Moves);
        const TFileStepContext context{.File = file,
                                       .FromTemporary = false,
                                       .Move = move,
                                       .OverwriteExisting = overwrite,
                                       .HeldBy = std::move(heldBy),
                                       .OwnerStays = ownerStays,
                                       .IdentifyCopy = true,
                                       .AskOverwrite = std::move(ask)};
        return step.Run(context);
    }

    // Every file with its content, every folder with a slash.
    QStringList Files() const {
        QStringList files;
        for (const QString& entry : Tree())
            files.append(entry.endsWith(u'/') ? entry : entry + '=' + QString::fromUtf8(Read(Path(entry))));
        return files;
    }

    TCountingMoves Moves;
};

using TKind = TFileOutcome::TKind;

// The fault hook returns an errno for the named operation and 0 for the rest. Some cases must fail
// with the source intact and no partial target, such as a make-folder, copy-write, publish or
// rename fault. Others fall back and succeed: with no unnamed files, no copy_file_range, or no
// no-replace flag, where a move goes through a link and leaves src/ empty.
TEST_F(FileStepTest, AFaultAtEachOperationLeavesTheSourceAndNoPartialFile) {
    struct TCase {
        const char* Name;
        bool Move;
        bool Overwrite;
        const char* NewName;
        QMap<TFaultPoint, int> Faults;
        TKind Kind;
        const char* Message; // its start; empty for none
        QStringList After;   // out/ and src/, with the contents
    };
    const QStringList untouched{"out/", "out/n.txt=old", "src/", "src/a.txt=A"};
    const TCase cases[] = {
        {"no folder can be made",
         false,
         false,
         "sub\\n.txt",
         {{TFaultPoint::MakeDir, EACCES}},
         TKind::Failed,
         "Folder '",
         {"out/", "out/n.txt=old", "src/", "src/a.txt=A"}},
        {"the disk fills up while copying",
         false,
         false,
         "c.txt",
         {{TFaultPoint::CopyWrite, ENOSPC}},
         TKind::Failed,
         "Unable to copy file",
         {"out/", "out/n.txt=old", "src/", "src/a.txt=A"}},
        {"the copy cannot get its name",
         false,
         true,
         "n.txt",
         {{TFaultPoint::Publish, EIO}},
         TKind::Failed,
         "Unable to copy file",
         untouched},
        {"no unnamed files, replacing",
         false,
         true,
         "n.txt",
         {{TFaultPoint::TmpFile, EOPNOTSUPP}},
         TKind::Done,
         "",
         {"out/", "out/n.txt=A", "src/", "src/a.txt=A"}},
        {"no copy_file_range",
         false,
         false,
         "c.txt",
         {{TFaultPoint::CopyRange, EXDEV}},
         TKind::Done,
         "",
         {"out/", "out/c.txt=A", "out/n.txt=old", "src/", "src/a.txt=A"}},
        {"a refused rename",
         true,
         false,
         "c.txt",
         {{TFaultPoint::Rename, EACCES}},
         TKind::Failed,
         "Unable to rename file",
         {"out/", "out/n.txt=old", "src/", "src/a.txt=A"}},
        {"a refused replacing rename",
         true,
         true,
         "n.txt",
         {{TFaultPoint::Rename, EACCES}},
         TKind::Failed,
         "Unable to rename file",
         untouched},
        {"no no-replace flag: a link instead",
         true,
         false,
         "c.txt",
         {{TFaultPoint::NoReplaceFlag, EINVAL}},
         TKind::Done,
         "",
         {"out/", "out/c.txt=A", "out/n.txt=old", "src/"}},
        {"no no-replace flag and no link",
         true,
         false,
         "c.txt",
         {{TFaultPoint::NoReplaceFlag, EINVAL}, {TFaultPoint::Link, EIO}},
         TKind::Failed,
         "Unable to rename file",
         {"out/", "out/n.txt=old", "src/", "src/a.txt=A"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Every case starts from an empty tree holding only out/n.txt="old", so "After" lists are
        // comparable.
        QDir(Path("")).removeRecursively();
        QDir().mkpath(Path(""));
        Write("out/n.txt", "old");
        const TPlannedFile file = Planned(c.NewName);
        // The hook captures the case by reference and is removed right after the step, before c
        // goes out of scope.
        Platform::Testing::SetFaultHook(
            [&c](TFaultPoint point, const QString&) { return c.Faults.value(point, 0); });
        const TFileOutcome outcome = RunStep(file, c.Move, c.Overwrite);
        Platform::Testing::SetFaultHook(nullptr);
        EXPECT_EQ(outcome.Kind, c.Kind);
        // Only the start of the message is compared. For an empty expected text, left(0) is empty,
        // so the next line checks that no message was given.
        EXPECT_EQ(outcome.Message.left(qstrlen(c.Message)), QString(c.Message));
        EXPECT_EQ(outcome.Message.isEmpty(), QString(c.Message).isEmpty());
        if (outcome.Kind == TKind::Failed) {
            // Every failure must also carry a non-empty reason, not just a message.
            EXPECT_FALSE(outcome.Reason.isEmpty());
        }
        EXPECT_EQ(Files(), c.After);
    }
}

// Where the target is taken: by another file of the run, by a file on disk, with or without asking.
TEST_F(FileStepTest, ACollisionIsSkippedAskedAboutOrReplaced) {
    struct TCase {
        const char* Name;
        bool Overwrite;
        QString HeldBy;
        bool OwnerStays;
        std::optional<TOverwriteAnswer> Answer; // asked, and answered so
        TKind Kind;
        const char* Target; // its content afterwards
    };
    const TCase cases[] = {
        {"held by an earlier file of the run", true, "/x/first.txt", false, {}, TKind::Skipped, "old"},
        {"its owner has not left", true, {}, true, {}, TKind::Skipped, "old"},
        {"an existing target without overwriting", false, {}, false, {}, TKind::Skipped, "old"},
        {"replaced without asking", true, {}, false, {}, TKind::Done, "A"},
        {"asked: yes", true, {}, false, TOverwriteAnswer::Yes, TKind::Done, "A"},
        {"asked: no", true, {}, false, TOverwriteAnswer::No, TKind::Skipped, "old"},
        {"asked: cancel", true, {}, false, TOverwriteAnswer::Cancel, TKind::Cancelled, "old"},
    };
    for (const bool move : {false, true}) {
        for (const TCase& c : cases) {
            SCOPED_TRACE(std::string(c.Name) + (move ? ", move" : ", copy"));
            QDir(Path("")).removeRecursively();
            QDir().mkpath(Path(""));
            const QString target = Write("out/n.txt", "old");
            const TPlannedFile file = Planned();
            QStringList questions;
            std::function<TOverwriteAnswer(const QString&)> ask;
            // The ask callback is set only when a case has an answer, so the step must not ask in
            // the other cases. questions.size() checks exactly one question.
            if (c.Answer)
                ask = [&](const QString& question) {
                    questions.append(question);
                    return *c.Answer;
                };
            const TFileOutcome outcome = RunStep(file, move, c.Overwrite, ask, c.HeldBy, c.OwnerStays);
            EXPECT_EQ(outcome.Kind, c.Kind);
            EXPECT_EQ(Read(target), c.Target);
            // The source is gone only after a move that completed; a skip or cancel leaves it in
            // place.
            EXPECT_EQ(QFile::exists(file.SourcePath), !move || c.Kind != TKind::Done);
            EXPECT_EQ(questions.size(), c.Answer ? 1 : 0);
            // A note is expected exactly when another file of the run holds the target.
            EXPECT_EQ(outcome.Note.isEmpty(), c.HeldBy.isEmpty());
            if (c.Kind == TKind::Done) {
                EXPECT_TRUE(outcome.Replaced);
                EXPECT_EQ(outcome.Moved, move);
            }
        }
    }
}

// A copy is known by the identity it was made with; plain moves, and only those, go through the run's moves.
TEST_F(FileStepTest, ACopyReportsItsIdentityAndPlainMovesGoThroughTheRunsMoves) {
    const TPlannedFile copied = Planned("c.txt");
    const TFileOutcome copy = RunStep(copied, false, false);
    ASSERT_EQ(copy.Kind, TKind::Done);
    EXPECT_TRUE(copy.Made.Exists);
    EXPECT_EQ(copy.Made.Inode, Platform::FileIdentity(copied.Target.Path).Inode);
    EXPECT_EQ(Moves.Count, 0);

    const TFileOutcome move = RunStep(Planned("m.txt"), true, false);
    ASSERT_EQ(move.Kind, TKind::Done);
    EXPECT_FALSE(move.Made.Exists);
    EXPECT_EQ(Moves.Count, 1);

    Write("out/r.txt", "old");
    EXPECT_EQ(RunStep(Planned("r.txt"), true, true).Kind, TKind::Done);
    EXPECT_EQ(Moves.Count, 1); // replacing goes its own way
    EXPECT_EQ(Read(Path("out/r.txt")), "A");
}
} // namespace
