// What a real run records for its undo, in its journal and in the project: identities of the right files,
// no record of a file that stayed, the folders it made, and its end marked before anyone hears of it.
#include "runTestSupport.h"

#include "engine/journalFiles.h"
#include "engine/journalUndo.h"
#include "engine/runJournal.h"
#include "engine/undoExecution.h"
#include "platform/fileOps.h"
#include "platform/stateFolder.h"

#include <QBuffer>
#include <QDir>
#include <QHash>

#include <cerrno>
#include <sys/stat.h>

namespace {
using Platform::Testing::TFaultPoint;

class RunRecordsTest : public RunFixture {
protected:
    void TearDown() override { Platform::Testing::SetFaultHook(nullptr); }

    TRunResult RunWithJournal(const std::function<void(TRunJob&)>& connect = {},
                              QIODevice* logStream = nullptr) {
        TRunOptions options = Options();
        options.JournalFolder = Path("journal");
        options.LogStream = logStream;
        TRunJob job(TRunInput::FromProject(Project, false), options);
        if (connect)
            connect(job);
        job.Start();
        ApplyRunResult(Project, job.Result());
        return job.Result();
    }

    TJournalRun NewestRun() {
        const QList<TJournalRun> runs = ListJournalRuns(Path("journal"));
        EXPECT_EQ(runs.size(), 1);
        return runs.value(0);
    }

    // Every entry below the temporary folder but the journals.
    QStringList FilesOutsideJournal() const {
        QStringList files = Tree();
        files.removeIf([](const QString& entry) { return entry.startsWith("journal/"); });
        return files;
    }
};

// A run long enough to read its sources' identities while it names them, over two folders: the second
// folder's files are known by their own inodes, not by the first folder's.
TEST_F(RunRecordsTest, EveryIdentityIsTheInodeOfItsOwnSourceInEachFolder) {
    QStringList files;
    QHash<QString, struct stat> before;
    for (const char* folder : {"one", "two"}) {
        for (int i = 1; i <= 130; ++i) {
            const QString path = Write(QStringLiteral("%1/f%2").arg(folder).arg(i), QByteArray(i, 'x'));
            files.append(path);
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
            before.insert(path, st);
        }
    }
    Project.SetFiles(files);
    Project.SetActions({"ADD_PREFIX:n_;"});
    Project.SetRenaming(true);
    ASSERT_EQ(RunWithJournal().Count, files.size());
    const TJournalRun run = NewestRun();
    ASSERT_EQ(run.Entries.size(), files.size());
    for (const TJournalEntry& entry : run.Entries) {
        SCOPED_TRACE(entry.Source.toStdString());
        const struct stat& st = before.value(entry.Source);
        EXPECT_EQ(entry.Identity.Inode, quint64(st.st_ino));
        EXPECT_EQ(entry.Identity.Device, quint64(st.st_dev));
        EXPECT_EQ(entry.Identity.Size, qint64(st.st_size));
    }
}

// 2 -> 1, 3 -> 2, 1 -> 3, and 2's step aside, the run's first rename, is refused: nothing moved, nothing
// recorded, and neither undo has anything to do.
TEST_F(RunRecordsTest, ARingWhoseFirstRenameFailsLeavesNoUndoRecord) {
    for (const bool breakOnError : {true, false}) {
        SCOPED_TRACE(breakOnError);
        QDir(Path("")).removeRecursively();
        QDir().mkpath(Path(""));
        Project.UndoFileRecords().clear();
        Project.SetFiles({Write("d/2.txt", "2"), Write("d/3.txt", "3"), Write("d/1.txt", "1")});
        Project.SetActions({"USE_NUMERIC_SCHEMA:1;APPLYING:REPLACE;SEPARATOR:;"});
        Project.SetRenaming(true);
        Project.SetBreakOnError(breakOnError);
        int renames = 0;
        Platform::Testing::SetFaultHook([&renames](TFaultPoint point, const QString&) {
            return point == TFaultPoint::Rename && renames++ == 0 ? EACCES : 0;
        });
        const TRunResult result = RunWithJournal();
        Platform::Testing::SetFaultHook(nullptr);
        const QStringList untouched = FilesOutsideJournal();
        EXPECT_EQ(untouched, (QStringList{"d/", "d/1.txt", "d/2.txt", "d/3.txt"}));
        EXPECT_EQ(result.Count, 0);
        EXPECT_TRUE(Project.UndoFileRecords().isEmpty());

        const TJournalUndoResult undone = UndoJournalRun(NewestRun(), {});
        EXPECT_EQ(undone.Restored, 0);
        EXPECT_EQ(undone.Failed, 0);
        EXPECT_EQ(FilesOutsideJournal(), untouched);
        EXPECT_EQ(Read(Path("d/2.txt")), "2");
        EXPECT_EQ(Read(Path("d/1.txt")), "1");
    }
}

// Past the size at which identities are read ahead: every copy's entry has its source's size and time, and
// undo knows every copy as the run's own.
TEST_F(RunRecordsTest, ALongCopyRunsJournalKnowsEverySourceAndUndoRemovesEveryCopy) {
    QStringList files;
    for (int i = 0; i < 260; ++i)
        files.append(Write(QStringLiteral("src/f%1").arg(i), QByteArray(i + 1, 'c')));
    Project.SetFiles(files);
    Project.SetTargetDir(Path("out"));
    ASSERT_EQ(RunWithJournal().Count, files.size());
    const TJournalRun run = NewestRun();
    ASSERT_EQ(run.Entries.size(), files.size());
    for (const TJournalEntry& entry : run.Entries) {
        SCOPED_TRACE(entry.Source.toStdString());
        const Platform::TFileIdentity source = Platform::FileIdentity(entry.Source, false);
        EXPECT_FALSE(entry.Moved);
        EXPECT_EQ(entry.Identity.Size, source.Size);
        EXPECT_EQ(entry.Identity.ModifiedNs, source.ModifiedNs);
        EXPECT_EQ(entry.Identity.Inode, source.Inode);
        ASSERT_TRUE(entry.Made.has_value());
        EXPECT_EQ(entry.Made->Inode, Platform::FileIdentity(entry.Target, false).Inode);
    }

    const TJournalUndoResult undone = UndoJournalRun(run, {});
    EXPECT_EQ(undone.Restored, files.size());
    EXPECT_EQ(undone.Kept, 0);
    EXPECT_FALSE(QDir(Path("out")).exists()) << QDir(Path("out")).entryList().join(' ').toStdString();
    EXPECT_EQ(QDir(Path("src")).entryList(QDir::Files).size(), files.size());
}

TEST_F(RunRecordsTest, NestedFoldersOfANewNameAreListedOuterFirstAndUndoRemovesThem) {
    Project.SetFiles({Write("d/a.txt"), Write("d/b.txt")});
    Project.SetActions({"ADD_PREFIX:new\\sub\\;"});
    Project.SetRenaming(true);
    ASSERT_EQ(RunWithJournal().Count, 2);
    EXPECT_TRUE(QFile::exists(Path("d/new/sub/a.txt")));
    const TJournalRun run = NewestRun();
    EXPECT_EQ(run.NewFolders, (QStringList{Path("d/new"), Path("d/new/sub")}));
    EXPECT_EQ(Project.UndoFolderList().Items(), (QStringList{Path("d/new"), Path("d/new/sub")}));

    EXPECT_EQ(UndoJournalRun(run, {}).Restored, 2);
    EXPECT_EQ(FilesOutsideJournal(), (QStringList{"d/", "d/a.txt", "d/b.txt"}));
}

// Where the file system refuses unnamed files, a copy goes through a temporary name; whether the copy is
// skipped (an existing target) or replaces the target, no partial file is left behind.
TEST_F(RunRecordsTest, ACopyOntoAnExistingNameWithoutUnnamedFilesLeavesNoPartialFile) {
    for (const bool overwrite : {false, true}) {
        SCOPED_TRACE(overwrite);
        QDir(Path("")).removeRecursively();
        QDir().mkpath(Path(""));
        Project.SetFiles({Write("src/a.txt", "new"), Write("src/b.txt", "B")});
        Project.SetTargetDir(Path("out"));
        Project.SetOverwriteExisting(overwrite);
        Write("out/a.txt", "old");
        Platform::Testing::SetFaultHook(
            [](TFaultPoint point, const QString&) { return point == TFaultPoint::TmpFile ? EOPNOTSUPP : 0; });
        const TRunResult result = RunWithJournal();
        Platform::Testing::SetFaultHook(nullptr);
        EXPECT_EQ(result.Count, overwrite ? 2 : 1);
        EXPECT_EQ(result.FailedCount, 0);
        EXPECT_EQ(QDir(Path("out")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  (QStringList{"a.txt", "b.txt"}));
        EXPECT_EQ(Read(Path("out/a.txt")), overwrite ? "new" : "old");
        EXPECT_EQ(Read(Path("out/b.txt")), "B");
    }
}

// Whoever hears that the run finished finds its journal marked finished, whatever way the run ended.
TEST_F(RunRecordsTest, FinishedIsSentOnlyOnceTheJournalIsMarkedFinished) {
    struct TCase {
        const char* Name;
        bool BreakOnError;
        bool Cancel;
        int LogWrites; // before the log fails; -1: it never does
    };
    for (const TCase& c :
         {TCase{"whole run", false, false, -1}, TCase{"stopped by an error", true, false, -1},
          TCase{"cancelled", false, true, -1}, TCase{"ended by its log", false, false, 4}}) {
        SCOPED_TRACE(c.Name);
        QDir(Path("")).removeRecursively();
        QDir().mkpath(Path(""));
        Project.SetFiles({Write("d/a.txt"), Write("d/b.txt"), Write("d/c.txt")});
        Project.SetActions({"ADD_PREFIX:n_;"});
        Project.SetRenaming(true);
        Project.SetBreakOnError(c.BreakOnError);
        Platform::Testing::SetFaultHook([this](TFaultPoint point, const QString& path) {
            return point == TFaultPoint::Rename && path == Path("d/n_b.txt") ? EACCES : 0;
        });
        std::optional<bool> finishedOnDisk;
        TFailingLog log(c.LogWrites);
        log.open(QIODevice::WriteOnly);
        const TRunResult result = RunWithJournal(
            [&](TRunJob& job) {
                if (c.Cancel)
                    QObject::connect(&job, &TRunJob::Progress, &job, [&job](const TRunProgress& progress) {
                        if (progress.Index == 1)
                            job.Cancel();
                    });
                QObject::connect(&job, &TRunJob::Finished, &job, [&] {
                    TJournalRun run;
                    ASSERT_TRUE(ReadJournalFile(job.Result().JournalPath, run));
                    finishedOnDisk = run.Finished;
                });
            },
            c.LogWrites >= 0 ? &log : nullptr);
        EXPECT_EQ(result.RaisedError.isEmpty(), c.LogWrites < 0);
        ASSERT_TRUE(finishedOnDisk.has_value());
        EXPECT_TRUE(*finishedOnDisk);
    }
}
} // namespace
