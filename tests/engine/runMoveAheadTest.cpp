// Long runs of plain moves, whose renames are made on a thread of their own ahead of the records: the
// records, the count and the undo records still say exactly what happened on disk, however the run ends.
#include "runTestSupport.h"
#include "testApplication.h"

#include "engine/journalFiles.h"
#include "engine/runJournal.h"
#include "platform/fileOps.h"
#include "platform/stateFolder.h"

#include <QBuffer>
#include <QRegularExpression>

#include <cerrno>

namespace {
using Platform::Testing::TFaultPoint;

constexpr int FileCount = 40;

class RunMoveAhead : public RunFixture {
protected:
    void SetUp() override {
        for (int i = 1; i <= FileCount; ++i)
            Files.append(Write(QStringLiteral("f%1.txt").arg(i, 2, 10, QLatin1Char('0'))));
        Project.SetFiles(Files);
        Project.SetActions({"ADD_PREFIX:n_;"});
        Project.SetRenaming(true);
    }
    void TearDown() override { Platform::Testing::SetFaultHook(nullptr); }

    static QString Moved(const QString& source) {
        return source.left(source.lastIndexOf('/') + 1) + "n_" + source.mid(source.lastIndexOf('/') + 1);
    }

    // The files the log reports as moved: a target record without an error or a skip after it.
    static QStringList LoggedMoves(const QStringList& screen) {
        QStringList moved;
        for (qsizetype i = 0; i < screen.size(); ++i) {
            if (!screen.at(i).startsWith("Target"))
                continue;
            const QString next = i + 1 < screen.size() ? screen.at(i + 1) : QString();
            if (next == "-------")
                moved.append(screen.at(i).mid(screen.at(i).indexOf(": ") + 2));
        }
        return moved;
    }

    QStringList MovedOnDisk() const {
        QStringList moved;
        for (const QString& file : Files) {
            if (QFile::exists(Moved(file)) && !QFile::exists(file))
                moved.append(Moved(file));
        }
        return moved;
    }

    QStringList UndoTargets() const {
        QStringList targets;
        for (const TUndoFileRecord& record : Project.UndoFileRecords())
            targets.append(record.Target);
        return targets;
    }

    // Whatever stopped the run, the moved files are the first ones of the list, all recorded.
    void ExpectRecordsMatchTheDisk(const QStringList& screen, int count, bool logComplete = true) {
        const QStringList onDisk = MovedOnDisk();
        EXPECT_EQ(count, onDisk.size());
        EXPECT_EQ(UndoTargets(), onDisk);
        if (logComplete) {
            EXPECT_EQ(LoggedMoves(screen), onDisk);
        }
    }

    QStringList Files;
};

TEST_F(RunMoveAhead, EveryFileIsMovedAndRecordedInListOrder) {
    QStringList screen;
    EXPECT_EQ(Run(&screen), FileCount);
    QStringList expected;
    for (const QString& file : Files)
        expected.append(Moved(file));
    EXPECT_EQ(MovedOnDisk(), expected);
    ExpectRecordsMatchTheDisk(screen, FileCount);
    const QStringList sources = screen.filter(QRegularExpression("^Source\\d+: "));
    ASSERT_EQ(sources.size(), FileCount);
    for (int i = 0; i < FileCount; ++i)
        EXPECT_EQ(sources.at(i), QStringLiteral("Source%1: ").arg(i + 1) + Files.at(i));
}

// A move refused by the system, or a target that is there already, half-way through the run.
TEST_F(RunMoveAhead, AFailedOrSkippedFileInTheMiddle) {
    struct TCase {
        const char* Name;
        bool Stranger;
        bool BreakOnError;
        int Count;
        const char* Record; // what follows the target record of the 20th file
    };
    const TCase cases[] = {
        {"refused, break on error", false, true, 19, "Error: Unable to rename file '%1'."},
        {"refused, go on", false, false, 39, "Error: Unable to rename file '%1'."},
        {"target exists", true, true, 39, "SKIPPED_EXISTING"},
    };
    const QString twentieth = Files.at(19);
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        for (const QString& file : Files)
            QFile::rename(Moved(file), file);
        Project.UndoFileRecords().clear();
        if (test.Stranger)
            Write("n_f20.txt", "stranger");
        else
            Platform::Testing::SetFaultHook([&](TFaultPoint point, const QString& path) {
                return point == TFaultPoint::Rename && path == Moved(twentieth) ? EACCES : 0;
            });
        Project.SetBreakOnError(test.BreakOnError);
        QStringList screen;
        const int count = Run(&screen);
        Platform::Testing::SetFaultHook(nullptr);
        EXPECT_EQ(count, test.Count);
        const qsizetype target = screen.indexOf("Target20: " + Moved(twentieth));
        ASSERT_GT(target, 0);
        const QString record = QString::fromLatin1(test.Record);
        EXPECT_EQ(screen.at(target + 1), test.Stranger ? record : record.arg(twentieth));
        if (test.Stranger) {
            EXPECT_EQ(Read(Moved(twentieth)), "stranger");
            QFile::remove(Moved(twentieth));
        }
        EXPECT_TRUE(QFile::exists(twentieth));
        ExpectRecordsMatchTheDisk(screen, count);
        if (test.BreakOnError && !test.Stranger) {
            EXPECT_FALSE(screen.join('\n').contains("Source21"));
        }
    }
}

// A cancel at any moment: the run stops before a file it has not moved yet, and reports each one it moved.
// The moves ahead may have taken some files more by the time the cancel is seen, so the list is longer than
// they may run ahead.
TEST_F(RunMoveAhead, ACancelAtAnyFileLeavesTheRecordsTrue) {
    for (int i = FileCount + 1; i <= 200; ++i)
        Files.append(Write(QStringLiteral("f%1.txt").arg(i)));
    Project.SetFiles(Files);
    for (const int cancelAt : {1, 2, 9, 10, 11, 25, 37}) {
        SCOPED_TRACE(cancelAt);
        for (const QString& file : Files)
            QFile::rename(Moved(file), file);
        Project.UndoFileRecords().clear();
        TRunOptions options = Options();
        int asked = 0;
        options.CancelRequested = [&] { return ++asked >= cancelAt; };
        QStringList screen;
        const int count = Run(&screen, nullptr, {}, options);
        EXPECT_LT(count, Files.size());
        ExpectRecordsMatchTheDisk(screen, count);
        const qsizetype abort = screen.indexOf("USER_ABORT");
        ASSERT_GT(abort, 0);
        EXPECT_EQ(screen.at(abort - 1), QStringLiteral("Source%1: ").arg(count + 1) + Files.at(count));
    }
}

// A long chain, shifted up by one from its free end: the moves ahead follow it, and a file whose move fails
// keeps the file before it from taking its name.
TEST_F(RunMoveAhead, ALongChainShiftsUpAndStopsAtAFailedLink) {
    for (const bool fail : {false, true}) {
        SCOPED_TRACE(fail);
        QDir(Path("c")).removeRecursively();
        QStringList files;
        for (int n = 1; n <= FileCount; ++n)
            files.append(Write(QStringLiteral("c/%1.txt").arg(n), QByteArray::number(n)));
        Project.SetFiles(files);
        Project.SetActions({"USE_NUMERIC_SCHEMA:2;APPLYING:REPLACE;SEPARATOR:;"});
        Project.SetBreakOnError(false);
        Project.UndoFileRecords().clear();
        if (fail)
            Platform::Testing::SetFaultHook([&](TFaultPoint point, const QString& path) {
                return point == TFaultPoint::Rename && path == Path("c/21.txt") ? EACCES : 0;
            });
        QStringList screen;
        const int count = Run(&screen);
        Platform::Testing::SetFaultHook(nullptr);
        // Every file holds the number before its name's, but those before the failed link (20 -> 21), which
        // kept theirs; the free name is the first one, or the failed link's target.
        QStringList moved;
        for (int n = 1; n <= FileCount + 1; ++n) {
            const QString name = Path(QStringLiteral("c/%1.txt").arg(n));
            const bool stays = fail && n <= 20;
            if (n == (fail ? 21 : 1)) {
                EXPECT_FALSE(QFile::exists(name)) << n;
                continue;
            }
            if (!stays)
                moved.prepend(name);
            EXPECT_EQ(Read(name), QByteArray::number(stays ? n : n - 1)) << n;
        }
        EXPECT_EQ(count, fail ? 20 : FileCount);
        EXPECT_EQ(UndoTargets(), moved);
        EXPECT_EQ(LoggedMoves(screen), moved);
        EXPECT_EQ(screen.filter("SKIPPED_EXISTING").size(), fail ? 19 : 0);
    }
}

// A log that fails half-way ends the run; the files moved by then are all in the undo records.
TEST_F(RunMoveAhead, ALogThatFailsHalfWayKeepsEveryMoveUndoable) {
    for (const int writes : {30, 61, 90}) {
        SCOPED_TRACE(writes);
        for (const QString& file : Files)
            QFile::rename(Moved(file), file);
        Project.UndoFileRecords().clear();
        TFailingLog log(writes);
        log.open(QIODevice::WriteOnly);
        TRunOptions options = Options();
        options.LogStream = &log;
        TRunJob job(TRunInput::FromProject(Project, false), options);
        job.Start();
        ApplyRunResult(Project, job.Result());
        EXPECT_FALSE(job.Result().RaisedError.isEmpty());
        EXPECT_GT(MovedOnDisk().size(), 0);
        ExpectRecordsMatchTheDisk(job.Result().ScreenLog, job.Result().Count, false);
    }
}
// A run long enough to list its folder while it works out the names: its journal knows every file by its
// inode.
TEST_F(RunMoveAhead, ALongRunsJournalKnowsEveryFileByItsInode) {
    QStringList files;
    for (int i = 0; i < 300; ++i)
        files.append(Write(QStringLiteral("long/f%1.txt").arg(i)));
    Project.SetFiles(files);
    TRunJob job(TRunInput::FromProject(Project, false), Options());
    job.Start();
    ASSERT_EQ(job.Result().Count, files.size());
    TJournalRun run;
    ASSERT_TRUE(ReadJournalFile(job.Result().JournalPath, run));
    ASSERT_EQ(run.Entries.size(), files.size());
    for (const TJournalEntry& entry : run.Entries) {
        const Platform::TFileIdentity moved = Platform::FileIdentity(entry.Target, false);
        ASSERT_TRUE(moved.Exists) << entry.Target.toStdString();
        EXPECT_EQ(entry.Identity.Inode, moved.Inode) << entry.Target.toStdString();
        EXPECT_EQ(entry.Identity.Device, moved.Device) << entry.Target.toStdString();
    }

    // Its journal's file was made ahead; a run whose plan moves nothing leaves none behind.
    const QDir journals = QFileInfo(job.Result().JournalPath).dir();
    const QStringList before = journals.entryList(QDir::Files);
    Project.SetFiles(files.replaceInStrings("/f", "/n_f"));
    Project.RemoveAllActions();
    TRunJob still(TRunInput::FromProject(Project, false), Options());
    still.Start();
    EXPECT_TRUE(still.Result().JournalPath.isEmpty());
    EXPECT_EQ(journals.entryList(QDir::Files), before);
}
} // namespace

namespace {
// The moves ahead are only a speed-up: switched off, a run with a failure and a skip in the middle writes the
// same records and leaves the same files.
TEST_F(RunMoveAhead, SwitchedOffTheRunIsTheSame) {
    const auto runOnce = [this](bool ahead) {
        for (const QString& file : Files)
            QFile::rename(Moved(file), file);
        QFile::remove(Moved(Files.at(30)));
        Project.UndoFileRecords().clear();
        Project.SetBreakOnError(false);
        Write("n_f31.txt", "stranger");
        Platform::Testing::SetFaultHook([this](TFaultPoint point, const QString& path) {
            return point == TFaultPoint::Rename && path == Moved(Files.at(9)) ? EACCES : 0;
        });
        TRunOptions options = Options();
        options.MoveAhead = ahead;
        QStringList screen;
        const int count = Run(&screen, nullptr, {}, options);
        Platform::Testing::SetFaultHook(nullptr);
        EXPECT_EQ(count, FileCount - 2);
        ExpectRecordsMatchTheDisk(screen, count);
        return std::make_pair(screen, MovedOnDisk());
    };
    EXPECT_EQ(runOnce(true), runOnce(false));
}
} // namespace
