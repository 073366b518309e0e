// Real and test runs on real files: copies, moves, skipped and failed files, subfolders, logs and cancel.
#include "runTestSupport.h"
#include "testApplication.h"

#include "engine/applyAction.h"
#include "platform/fileOps.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QRegularExpression>
#include <QThread>

#include <cerrno>

namespace {
using Platform::Testing::TFaultPoint;

// Each test installs its own fault hook, and the hooks capture the test's locals by reference, so
// TearDown clears the hook to keep it from firing in later tests after those locals are gone.
class RunProjectTest : public RunFixture {
protected:
    void TearDown() override { Platform::Testing::SetFaultHook(nullptr); }
};

// Three copies into out with a prefix: new_b.txt is already there, so only a and c are copied and
// b is logged as skipped.
TEST_F(RunProjectTest, CopiesIntoTheTargetFolderAndSkipsExistingTargets) {
    Project.SetFiles({Write("src/a.txt", "A"), Write("src/b.txt", "B"), Write("src/c.txt", "C")});
    Project.SetActions({"ADD_PREFIX:new_;"});
    Project.SetTargetDir(Path("out"));
    // No overwrite option is set here, so this existing target keeps its content and the second
    // file is logged SKIPPED_EXISTING rather than replaced.
    Write("out/new_b.txt", "old");
    QDir().mkpath(Path("out"));

    QStringList screen;
    QString error;
    // Run returns the number of files done, here 2 of 3, because the skipped file is not counted;
    // a skip is not an error, so the error text stays empty.
    EXPECT_EQ(Run(&screen, &error), 2);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(Read(Path("out/new_a.txt")), "A");
    EXPECT_EQ(Read(Path("out/new_b.txt")), "old");
    EXPECT_EQ(Read(Path("out/new_c.txt")), "C");
    EXPECT_EQ(Read(Path("src/a.txt")), "A"); // copies leave the sources

    // The screen log has project lines before StartTime, so the comparison starts there; each file
    // then gets a block of Source<n>, Target<n> and an optional status line, closed by "-------".
    const int start = screen.indexOf(QRegularExpression("StartTime: .*"));
    ASSERT_GE(start, 0);
    EXPECT_EQ(screen.mid(start), (QStringList{
                                     "StartTime: 3/12/2024 10:15:02 AM",
                                     "-------",
                                     "Source1: " + Path("src/a.txt"),
                                     "Target1: " + Path("out/new_a.txt"),
                                     "-------",
                                     "Source2: " + Path("src/b.txt"),
                                     "Target2: " + Path("out/new_b.txt"),
                                     "SKIPPED_EXISTING",
                                     "-------",
                                     "Source3: " + Path("src/c.txt"),
                                     "Target3: " + Path("out/new_c.txt"),
                                     "-------",
                                     "FinishTime: 3/12/2024 10:15:02 AM",
                                 }));
    // The first screen line is the project line, with an empty value for this project.
    EXPECT_EQ(screen.first(), "Project: ");
    // The undo list holds only the two copies written, not the skipped file.
    EXPECT_EQ(Project.UndoFileList().Count(), 2);
}

// Copies into the sources' own folder, because no target folder is set, so the second file's
// target is xbb.txt beside bb.txt.
TEST_F(RunProjectTest, BreakOnErrorStopsAtTheFailingFile) {
    Project.SetFiles({Write("a.txt"), Write("bb.txt"), Write("c.txt")});
    Project.SetActions({"ADD_PREFIX:x;"});

    // The second file's copy fails half-way.
    Platform::Testing::SetFaultHook([this](TFaultPoint point, const QString& path) {
        // The hook answers an errno for a fault point and path, and 0 means no fault; only the
        // copy write of xbb.txt gets EIO.
        return point == TFaultPoint::CopyWrite && path == Path("xbb.txt") ? EIO : 0;
    });
    QStringList screen;
    QString error;
    Project.SetBreakOnError(true);
    // With BreakOnError only a.txt is copied before the stop, so the count is 1 and c is never
    // reached.
    EXPECT_EQ(Run(&screen, &error), 1);
    // The returned error puts a line break before the quoted path, while the screen's Error line
    // keeps the message on one line.
    EXPECT_EQ(error, "Unable to copy file\n'" + Path("bb.txt") + "'.");
    EXPECT_TRUE(screen.contains("Error: Unable to copy file '" + Path("bb.txt") + "'."));
    EXPECT_TRUE(screen.last().startsWith("FinishTime: "));
    EXPECT_FALSE(QFile::exists(Path("xc.txt")));
    EXPECT_FALSE(QFile::exists(Path("xbb.txt"))); // no partial copy

    // Without BreakOnError the run goes on; the failed file is not counted.
    QFile::remove(Path("xa.txt"));
    // xa.txt from the first run was removed just before this line, so the second run copies a
    // again instead of skipping it; a and c give the count of 2.
    Project.SetBreakOnError(false);
    EXPECT_EQ(Run(&screen, &error), 2);
    EXPECT_TRUE(QFile::exists(Path("xc.txt")));
    EXPECT_TRUE(error.isEmpty()); // the last file succeeded
}

// 'z' is not an integer, so CUT_PREFIX fails on the first file, and BreakOnError stops the run
// after that file's Source line with nothing done.
TEST_F(RunProjectTest, FailingActionsAndNamesThatLeaveTheTarget) {
    Project.SetFiles({Write("a.txt"), Write("b.txt"), Write("c.txt")});
    Project.SetActions({"CUT_PREFIX:z;"});
    Project.SetBreakOnError(true);
    QStringList screen;
    QString error;
    EXPECT_EQ(Run(&screen, &error), 0);
    EXPECT_EQ(error, "'z' is not a valid integer value");
    EXPECT_EQ(screen.filter(QRegularExpression("^Source")).size(), 1);

    // Each prefix makes a name that escapes the target: a parent step with either separator, an
    // absolute path, a '.' segment or an empty segment; each one fails every file.
    for (const char* prefix : {"..\\", "../", "/abs/", "a\\.\\", "a//"}) {
        Project.SetActions({QStringLiteral("ADD_PREFIX:%1;").arg(prefix)});
        Project.SetBreakOnError(false);
        EXPECT_EQ(Run(&screen, &error), 0) << prefix;
        EXPECT_TRUE(error.contains("does not stay inside the target location")) << prefix;
    }
    // Nothing was copied by any of these runs, so the folder holds only the three sources.
    EXPECT_EQ(Tree(), (QStringList{"a.txt", "b.txt", "c.txt"}));
}

TEST_F(RunProjectTest, SubfoldersFromNamesAreCreatedAndLogged) {
    Project.SetFiles({Write("in/song.mp3"), Write("in/other.mp3")});
    Project.SetActions({"ADD_PREFIX:Artist \\ Album\\ ;"});
    Project.SetTargetDir(Path("out"));
    Project.SetRenaming(true);
    QDir().mkpath(Path("out"));
    QStringList screen;
    EXPECT_EQ(Run(&screen), 2);
    EXPECT_EQ(Tree(), (QStringList{"in/", "out/", "out/Artist/", "out/Artist/Album/",
                                   "out/Artist/Album/other.mp3", "out/Artist/Album/song.mp3"}));
    // Each new folder is recorded once, parent before child, although both files pass through
    // them.
    EXPECT_EQ(Project.UndoFolderList().Items(), (QStringList{Path("out/Artist"), Path("out/Artist/Album")}));
    EXPECT_TRUE(screen.contains("CreatedFolder1: " + Path("out/Artist")));
    EXPECT_TRUE(screen.contains("CreatedFolder2: " + Path("out/Artist/Album")));
}

// a/x.txt and b/x.txt both map to out/x.txt: the first is copied with content "1" and the second
// is skipped, and c/same.txt is copied as well, giving 2.
TEST_F(RunProjectTest, TwoFilesToOneTargetAndTargetEqualToSource) {
    Project.SetFiles({Write("a/x.txt", "1"), Write("b/x.txt", "2"), Write("c/same.txt", "3")});
    Project.SetTargetDir(Path("out"));
    // CHANGE_EXTENSION:txt leaves these names as they are, so only the folder changes.
    Project.SetExtActions({"CHANGE_EXTENSION:txt;"});
    QDir().mkpath(Path("out"));
    QStringList screen;
    EXPECT_EQ(Run(&screen), 2);
    EXPECT_EQ(Read(Path("out/x.txt")), "1");
    EXPECT_EQ(screen.filter("SKIPPED_EXISTING").size(), 1);

    // A target equal to its source is left alone and not counted.
    Project.SetTargetDir(QString());
    // With no target folder and an unchanged name, the target is the source itself, so no Target
    // line is logged and the count is 0.
    Project.SetFiles({Path("c/same.txt")});
    EXPECT_EQ(Run(&screen), 0);
    EXPECT_FALSE(screen.join("\n").contains("Target1"));
}

// A move with overwriting replaces the existing ba.txt with the source's content, the source
// disappears, and the log says REPLACED_OLD.
TEST_F(RunProjectTest, MoveWithOverwriteReplacesAtomically) {
    Project.SetFiles({Write("a.txt", "new")});
    Project.SetActions({"ADD_PREFIX:b;"});
    Project.SetRenaming(true);
    Project.SetOverwriteExisting(true);
    Write("ba.txt", "old");
    QStringList screen;
    EXPECT_EQ(Run(&screen), 1);
    EXPECT_EQ(Read(Path("ba.txt")), "new");
    EXPECT_FALSE(QFile::exists(Path("a.txt")));
    EXPECT_TRUE(screen.contains("REPLACED_OLD"));

    // The question is asked only in an interactive run; Cancel aborts, No skips.
    Project.SetFiles({Write("a.txt", "again"), Write("c.txt", "c")});
    // a.txt and c.txt now map to ba.txt (left by the first run) and bc.txt, so both targets exist
    // and both questions come up.
    Project.SetOverwritePrompt(true);
    Write("bc.txt", "keep");
    TRunOptions interactive = Options();
    interactive.Interactive = true;
    QStringList asked;
    TOverwriteAnswer answer = TOverwriteAnswer::No;
    // The slot answers straight from inside the job's question signal, with whatever answer holds
    // at that moment.
    const auto answerWith = [&](TRunJob& job) {
        QObject::connect(&job, &TRunJob::OverwriteQuestion, [&](const QString& q) {
            asked.append(q);
            job.AnswerOverwrite(answer);
        });
    };
    // Answering No to both keeps both targets, so the count is 0 and the questions come in list
    // order.
    EXPECT_EQ(Run(&screen, nullptr, answerWith, interactive), 0);
    EXPECT_EQ(asked, (QStringList{"File '" + Path("ba.txt") + "' already exists. Overwrite it?",
                                  "File '" + Path("bc.txt") + "' already exists. Overwrite it?"}));
    EXPECT_EQ(Read(Path("bc.txt")), "keep");
    // Cancel at the first question ends the run: one USER_ABORT and only the first file's Source
    // line.
    answer = TOverwriteAnswer::Cancel;
    EXPECT_EQ(Run(&screen, nullptr, answerWith, interactive), 0);
    EXPECT_EQ(screen.filter("USER_ABORT").size(), 1);
    EXPECT_EQ(screen.filter(QRegularExpression("^Source")).size(), 1);
}

TEST_F(RunProjectTest, CancelEndsTheRunBeforeTheFileIsTouched) {
    QStringList files;
    for (int i = 1; i <= 10; ++i)
        files.append(Write(QStringLiteral("f%1.txt").arg(i)));
    Project.SetFiles(files);
    Project.SetActions({"ADD_PREFIX:n;"});
    TRunOptions options = Options();
    int asked = 0;
    // CancelRequested is polled once before each file and returns true on the fifth poll, so f1 to
    // f4 are copied and f5 is never touched.
    options.CancelRequested = [&] { return ++asked == 5; };
    QList<TRunProgress> seen;
    const auto watch = [&](TRunJob& job) {
        QObject::connect(&job, &TRunJob::Progress,
                         [&](const TRunProgress& progress) { seen.append(progress); });
    };
    QStringList screen;
    EXPECT_EQ(Run(&screen, nullptr, watch, options), 4);
    EXPECT_EQ(asked, 5);
    ASSERT_FALSE(seen.isEmpty());
    // The first progress report describes file 0 with its source, its target and the list's size.
    EXPECT_EQ(seen.first().Index, 0);
    EXPECT_EQ(seen.first().FileCount, 10);
    EXPECT_EQ(seen.first().Source, Path("f1.txt"));
    EXPECT_EQ(seen.first().Target, Path("nf1.txt"));
    EXPECT_FALSE(QFile::exists(Path("nf5.txt")));
    // USER_ABORT comes straight after Source5 with no Target5 line, and FinishTime follows it.
    const int abort = screen.indexOf("USER_ABORT");
    ASSERT_GT(abort, 0);
    EXPECT_EQ(screen.at(abort - 1), "Source5: " + Path("f5.txt"));
    EXPECT_TRUE(screen.at(abort + 1).startsWith("FinishTime"));
}

// Each file gets a header row with its number and source, then one row per name action and per
// extension action, with columns number, source, action, name after it and note.
TEST_F(RunProjectTest, TestRunFillsThePreviewAndTouchesNothing) {
    Project.SetFiles({Write("a.txt"), Write("b.txt"), Write("c")});
    Project.SetActions({"ADD_PREFIX:b;", "CUT_SUFFIX:x;"});
    Project.SetExtActions({"TO_UPPER"});
    Project.SetBreakOnError(false);
    Project.SetLogFile(Path("log.txt"));
    // bb.TXT already exists, so the second file's final name gets the "File already exists." note
    // on its last row.
    Write("bb.TXT");
    // This replaces the earlier action list, so the first preview runs ADD_PREFIX only.
    Project.SetActions({"ADD_PREFIX:b;"});
    TPreviewRows rows;
    QString error;
    rows = Preview(&error);
    const TPreviewRows expected{
        {"1", Path("a.txt"), "", "", ""},
        {"", "", "ADD_PREFIX:b;", "ba.txt", ""},
        {"", "", "TO_UPPER", "ba.TXT", ""},
        {"2", Path("b.txt"), "", "", ""},
        {"", "", "ADD_PREFIX:b;", "bb.txt", ""},
        {"", "", "TO_UPPER", "bb.TXT", "File already exists."},
        {"3", Path("c"), "", "", ""},
        {"", "", "ADD_PREFIX:b;", "bc", ""},
        {"", "", "TO_UPPER", "bc", ""},
    };
    EXPECT_EQ(rows, expected);
    // A test run writes neither the log file nor any copies.
    EXPECT_EQ(Tree(), (QStringList{"a.txt", "b.txt", "bb.TXT", "c"})); // no log, no copies

    Project.SetActions({"ADD_PREFIX:b;", "CUT_SUFFIX:x;"});
    rows = Preview(&error);
    EXPECT_EQ(rows.at(2), (QStringList{"", "", "CUT_SUFFIX:x;", "???", "'x' is not a valid integer value"}));
    // 9 rows are three files times a header row, an ADD_PREFIX row and a CUT_SUFFIX row.
    EXPECT_EQ(rows.size(), 9); // without BreakOnError every action row is there, no extension rows
}

// Log type 1 is XML, written as UTF-8 with a byte order mark and CRLF line ends.
TEST_F(RunProjectTest, LogFileAndItsFailure) {
    Project.SetFiles({Write("a.txt")});
    Project.SetActions({"ADD_PREFIX:n;"});
    Project.SetLogFile(Path("run.xml"));
    Project.SetLogType(1);
    EXPECT_EQ(Run(), 1);
    const QByteArray log = Read(Path("run.xml"));
    EXPECT_TRUE(
        log.startsWith("\xEF\xBB\xBF<?xml version=\"1.0\" ?>\r\n<ExecutionLog>\r\n<StartTime>3/12/2024"));
    EXPECT_TRUE(log.contains(
        QByteArray("<Target1>" + Path("na.txt").toUtf8() + "</Target1>\r\n<!-- -->\r\n<FinishTime>")));
    EXPECT_TRUE(log.endsWith("</ExecutionLog>\r\n"));

    // A log file in a folder that does not exist fails the whole run: count 0, an error that names
    // the path, and a screen log that ends with an Error line.
    Project.SetLogFile(Path("missing/run.xml"));
    QStringList screen;
    QString error;
    EXPECT_EQ(Run(&screen, &error), 0);
    EXPECT_TRUE(error.contains("missing/run.xml"));
    EXPECT_TRUE(screen.last().startsWith("Error: "));
    EXPECT_FALSE(QFile::exists(Path("nna.txt")));
}
} // namespace

namespace {
// Failures injected half-way: nothing is lost, nothing partial stays, each failure is logged, and the count
// and the undo records tell the truth.
TEST_F(RunProjectTest, InjectedFaultsLoseNothing) {
    // a.txt is 3 << 20 = 3,145,728 bytes, so its copy needs more than one write and the second
    // write can fail; all four files move into sub.
    Project.SetFiles({Write("a.txt", QByteArray(3 << 20, 'a')), Write("b.txt", "B"), Write("c.txt", "C"),
                      Write("d.txt", "D")});
    Project.SetActions({"ADD_PREFIX:sub\\;"});
    Project.SetBreakOnError(false);
    Project.SetRenaming(true);
    int chunks = 0;
    // a: rename refused as cross-device, then the copy runs out of space half-way; b: a target
    // appears at rename time; c: moved normally; d: cross-device, then copied and its source
    // deleted.
    Platform::Testing::SetFaultHook([&](TFaultPoint point, const QString& path) {
        if (point == TFaultPoint::Rename && path.endsWith("/a.txt"))
            return EXDEV; // another file system: copied, then the source deleted
        if (point == TFaultPoint::CopyWrite && path.endsWith("/a.txt") && ++chunks == 2)
            return ENOSPC; // and the disk fills up half-way
        if (point == TFaultPoint::Rename && path.endsWith("/b.txt")) {
            // The racer writes to the path given at the Rename point, and the file ends up in
            // sub/b.txt while b.txt keeps "B", so that path is the target.
            QFile racer(path); // someone else creates the target just before the move
            racer.open(QIODevice::WriteOnly);
            racer.write("racer");
        }
        if (point == TFaultPoint::Rename && path.endsWith("/d.txt"))
            return EXDEV;
        return 0;
    });
    QStringList screen;
    // Only c and d are moved, so the count is 2.
    EXPECT_EQ(Run(&screen), 2);
    EXPECT_EQ(Read(Path("a.txt")).size(), 3 << 20); // the failed cross-device move kept its source
    EXPECT_EQ(Read(Path("sub/b.txt")), "racer");    // the racer's file was not replaced
    EXPECT_EQ(Read(Path("b.txt")), "B");
    EXPECT_EQ(Read(Path("sub/c.txt")), "C");
    EXPECT_EQ(Read(Path("sub/d.txt")), "D");
    // There is no sub/a.txt, so the half-written copy was removed.
    EXPECT_EQ(Tree(), (QStringList{"a.txt", "b.txt", "sub/", "sub/b.txt", "sub/c.txt", "sub/d.txt"}));
    EXPECT_TRUE(screen.contains("Error: Unable to rename file '" + Path("a.txt") + "'."));
    EXPECT_EQ(screen.filter("SKIPPED_EXISTING").size(), 1);
    // Undo records are "source*target" pairs, one for each file that really moved.
    EXPECT_EQ(Project.UndoFileList().Items(), (QStringList{Path("c.txt") + "*" + Path("sub/c.txt"),
                                                           Path("d.txt") + "*" + Path("sub/d.txt")}));

    // A folder that cannot be created fails its files and touches nothing.
    Platform::Testing::SetFaultHook(
        [](TFaultPoint point, const QString&) { return point == TFaultPoint::MakeDir ? EACCES : 0; });
    // Every MakeDir gets EACCES, so the folder new cannot be made and a.txt fails while staying
    // where it is.
    Project.SetActions({"ADD_PREFIX:new\\;"});
    Project.SetFiles({Path("a.txt")});
    QString error;
    EXPECT_EQ(Run(&screen, &error), 0);
    EXPECT_EQ(error, "Folder '" + Path("new") + "' does not exist.");
    EXPECT_TRUE(QFile::exists(Path("a.txt")));
}
} // namespace

namespace {
// A folder of the target that is a link to somewhere else cannot carry files out of the target.
TEST_F(RunProjectTest, ALinkedSubfolderCannotLeadOutOfTheTarget) {
    // out/sub is a link to a separate temporary folder, while out/real is an ordinary folder.
    QTemporaryDir elsewhere;
    QDir().mkpath(Path("out/real"));
    ASSERT_TRUE(QFile::link(elsewhere.path(), Path("out/sub")));
    Project.SetFiles({Write("a.txt", "A"), Write("b.txt", "B")});
    Project.SetActions({"EXPRESSION:iif(<FILENO> = 1, 'sub\\', 'real\\') + <CURRENT_NAME>;"});
    Project.SetTargetDir(Path("out"));
    Project.SetBreakOnError(false);

    QString error;
    TPreviewRows rows = Preview(&error);
    // Row 1 is file 1's action row and column 4 its note: the link is caught in the test run, and
    // file 2's note stays empty.
    EXPECT_EQ(rows.at(1).at(4), "The new name 'sub\\a.txt' does not stay inside the target location.");
    EXPECT_EQ(rows.at(3).at(4), "");

    // Both a copy and a move must refuse the linked folder.
    for (const bool move : {false, true}) {
        Project.SetRenaming(move);
        QStringList failed;
        const auto watch = [&](TRunJob& job) {
            QObject::connect(&job, &TRunJob::FileFailed,
                             [&](int index, const QString&, const QString& text, const QString&) {
                                 failed << QString::number(index) + ": " + text;
                             });
        };
        // Only b.txt is done; a.txt fails with the same text in both passes.
        EXPECT_EQ(Run(nullptr, &error, watch), 1);
        EXPECT_EQ(failed,
                  QStringList{"0: The new name 'sub\\a.txt' does not stay inside the target location."});
        // Nothing reached the folder the link points to.
        EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
        // b's copy or move into out/real is removed so the next pass can place it again instead of
        // skipping it.
        QFile::remove(Path("out/real/b.txt"));
    }
    // After the move pass a.txt is still in place, because its move failed.
    EXPECT_EQ(Read(Path("a.txt")), "A");
}

// The log file goes out in blocks that end with a file's records: before a file it never names that file, and
// the caller sees lines only once the log file holds them. The screen log is handed over file by file, or in
// batches where the caller asks for them, complete either way.
TEST_F(RunProjectTest, TheLogIsWrittenOutInWholeFiles) {
    Project.SetActions({"ADD_PREFIX:n_;"});
    Project.SetLogFile(Path("run.log"));
    // Interval 0 hands the screen log over after each file; 60000 ms batches it, so the run ends
    // before the interval is up.
    for (const int interval : {0, 60000}) {
        SCOPED_TRACE(interval);
        for (const char* name : {"n_a.txt", "n_b.txt", "n_c.txt"})
            QFile::remove(Path(name));
        Project.SetFiles({Write("a.txt"), Write("b.txt"), Write("c.txt")});
        TRunOptions options = Options();
        options.ScreenLogIntervalMs = interval;
        QList<QByteArray> logBeforeFile;
        // The poll runs before each file, so reading the log here shows what is on disk just
        // before that file is handled.
        options.CancelRequested = [&] {
            logBeforeFile << Read(Path("run.log"));
            return false;
        };
        QStringList streamed;
        int batches = 0;
        const auto watch = [&](TRunJob& job) {
            QObject::connect(&job, &TRunJob::LogWritten, [&](const QStringList& lines) {
                const QByteArray log = Read(Path("run.log"));
                for (const QString& line : lines) {
                    // Lines that start with "Target" and a digit are file records, and each must
                    // already be in the log file when the signal arrives.
                    if (line.startsWith("Target") && line.size() > 6 && line.at(6).isDigit()) {
                        EXPECT_TRUE(log.contains(QByteArray(line.toUtf8() + "\r\n"))) << line.toStdString();
                    }
                }
                streamed << lines;
                ++batches;
            });
        };
        QStringList screen;
        EXPECT_EQ(Run(&screen, nullptr, watch, options), 3);
        // Three polls, one before each file.
        ASSERT_EQ(logBeforeFile.size(), 3);
        for (int k = 0; k < 3; ++k) {
            // Each snapshot ends at a file's separator and never names the file about to be
            // handled, so blocks end with whole files.
            EXPECT_TRUE(logBeforeFile.at(k).endsWith("-------\r\n")) << k;
            EXPECT_FALSE(logBeforeFile.at(k).contains(QByteArray("Source" + QByteArray::number(k + 1)))) << k;
        }
        // Before the second file, the first file's record is complete in the log file.
        EXPECT_TRUE(logBeforeFile.at(1).endsWith(
            QByteArray("Target1: " + Path("n_a.txt").toUtf8() + "\r\n-------\r\n")));
        EXPECT_TRUE(Read(Path("run.log")).contains("Target3: "));
        // The batched lines together equal the screen log, in order.
        EXPECT_EQ(streamed, screen);
        // Start, three files, end; batched: the start, the first file, the rest with the end.
        EXPECT_EQ(batches, interval == 0 ? 5 : 3);
    }
}

// Why each file failed reaches the caller in the system's words; a mistyped action is shown, not hidden.
TEST_F(RunProjectTest, FailuresCarryTheirReasonAndUnknownActionsAreShown) {
    // gone.txt is never written, and ADD_PREFX is a misspelled action name.
    Project.SetFiles({Write("a.txt"), Path("gone.txt")});
    Project.SetActions({"ADD_PREFX:new_;", "ADD_SUFFIX:_2;"});
    Project.SetBreakOnError(false);
    QStringList reasons;
    const auto watch = [&](TRunJob& job) {
        QObject::connect(&job, &TRunJob::FileFailed,
                         [&](int, const QString& source, const QString&, const QString& reason) {
                             reasons << source + " | " + reason;
                         });
    };
    // The unknown action is skipped and ADD_SUFFIX still applies, so a.txt gives a_2.txt; gone.txt
    // fails, so the count is 1.
    EXPECT_EQ(Run(nullptr, nullptr, watch), 1);
    // The reason is the system's own text for the missing file.
    EXPECT_EQ(reasons, QStringList{Path("gone.txt") + " | No such file or directory"});
    EXPECT_EQ(Tree(), (QStringList{"a.txt", "a_2.txt"}));

    const TPreviewRows rows = Preview();
    EXPECT_EQ(rows.at(1),
              (QStringList{"", "", "ADD_PREFX:new_;", "a.txt",
                           "The action 'ADD_PREFX:new_;' names no known kind of action and is skipped."}));
    // UnknownActions checks name actions and extension actions and returns the unknown ones in
    // order; the blank entry is not reported.
    EXPECT_EQ(UnknownActions({"ADD_PREFX:new_;", " ", "TO_UPPER"}, {"CHANGE_EXTENSION:x;", "TO_LOWR"}),
              (QStringList{"ADD_PREFX:new_;", "TO_LOWR"}));
}
} // namespace

namespace {
// Relative names in a project count from the project file's folder, so a project moved together with its
// files keeps working, and never from the folder the run happens to be started in.
TEST_F(RunProjectTest, RelativePathsCountFromTheProjectsFolder) {
    // The project has no file yet, so every relative path fails; the errors show the log path
    // checked first, then the files, then the target folder.
    Write("proj/c.txt", "C");
    Project.SetFiles({"c.txt"});
    Project.SetActions({"ADD_PREFIX:x_;"});
    Project.SetTargetDir("out");
    Project.SetLogFile("run.log");
    QString error;
    EXPECT_EQ(Run(nullptr, &error), 0); // no project file yet: no folder to count from
    EXPECT_EQ(error,
              "The path 'run.log' is relative, and the project has no folder it could be relative to.");
    Project.SetLogFile(QString());
    EXPECT_EQ(Run(nullptr, &error), 0);
    EXPECT_EQ(error, "The path 'c.txt' is relative, and the project has no folder it could be relative to.");
    Project.SetFiles({Path("proj/c.txt")});
    EXPECT_EQ(Run(nullptr, &error), 0);
    EXPECT_EQ(error, "The path 'out' is relative, and the project has no folder it could be relative to.");
    // None of these failed runs created anything.
    EXPECT_EQ(Tree(), (QStringList{"proj/", "proj/c.txt"}));

    Project.SetFiles({"c.txt"});
    Project.SetLogFile("run.log");
    // Once the project is saved, c.txt, out and run.log all count from proj, so the same relative
    // settings work.
    Project.SaveToFile(Path("proj/p.tbx"));
    EXPECT_EQ(Run(nullptr, &error), 1) << error.toStdString();
    EXPECT_EQ(Tree(), (QStringList{"proj/", "proj/c.txt", "proj/out/", "proj/out/x_c.txt", "proj/p.tbx",
                                   "proj/run.log"}));
    EXPECT_EQ(Project.UndoFileList().Items(),
              QStringList{Path("proj/c.txt") + "*" + Path("proj/out/x_c.txt")});
}
} // namespace

namespace {
// A window runs the job on a worker thread and stays live: the signals reach it queued, it answers the
// overwrite question from its own thread while the job waits, and its cancel stops the run before the next
// file; the records are applied on its thread afterwards.
TEST_F(RunProjectTest, AJobOnAWorkerThreadAsksWaitsAndCancels) {
    // The application object gives the event loop that the queued signals below need.
    const TTestApplication app;

    QStringList files;
    // Names are zero-padded to three digits, so f000 to f299; the targets n_f000 and n_f150 exist
    // beforehand, so both raise the question.
    for (int i = 0; i < 300; ++i)
        files.append(Write(QStringLiteral("f%1.txt").arg(i, 3, 10, QLatin1Char('0'))));
    Write("n_f000.txt", "old");
    Write("n_f150.txt", "old");
    Project.SetFiles(files);
    Project.SetActions({"ADD_PREFIX:n_;"});
    Project.SetOverwriteExisting(true);
    Project.SetOverwritePrompt(true);
    TRunOptions options = Options();
    options.Interactive = true;
    TRunJob job(TRunInput::FromProject(Project, false), options);
    QThread worker;
    // The job lives on the worker, so Start, connected to the thread's started signal, runs there.
    job.moveToThread(&worker);
    QObject::connect(&worker, &QThread::started, &job, &TRunJob::Start);

    QStringList questions;
    int progressReports = 0;
    bool onOwnThread = true;
    // A receiver on this thread makes the connections queued, so the lambdas run here while the
    // job waits for an answer.
    QObject receiver; // lives on this thread: the lambdas run here
    QObject::connect(&job, &TRunJob::Progress, &receiver, [&](const TRunProgress&) {
        ++progressReports;
        onOwnThread = onOwnThread && QThread::currentThread() == QCoreApplication::instance()->thread();
    });
    // Yes to the first question overwrites n_f000.txt; at the second the cancel stops the run,
    // leaving n_f150.txt as it was.
    QObject::connect(&job, &TRunJob::OverwriteQuestion, &receiver, [&](const QString& question) {
        questions.append(question);
        if (questions.size() == 1)
            job.AnswerOverwrite(TOverwriteAnswer::Yes);
        else
            job.Cancel();
    });
    QEventLoop loop;
    // Finished comes from the worker, so a queued connection quits this loop on this thread.
    QObject::connect(&job, &TRunJob::Finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    QElapsedTimer timer;
    timer.start();
    worker.start();
    loop.exec();
    worker.quit();
    worker.wait();

    const TRunResult& result = job.Result();
    EXPECT_EQ(questions, (QStringList{"File '" + Path("n_f000.txt") + "' already exists. Overwrite it?",
                                      "File '" + Path("n_f150.txt") + "' already exists. Overwrite it?"}));
    EXPECT_TRUE(result.Cancelled);
    // f000 to f149 are done, 150 files, with the overwritten n_f000 among them.
    EXPECT_EQ(result.Count, 150);
    EXPECT_EQ(Read(Path("n_f150.txt")), "old");
    EXPECT_TRUE(onOwnThread);
    EXPECT_GE(progressReports, 1);
    // Progress is limited to at most 3 reports plus one per 33 ms of running time.
    EXPECT_LE(progressReports, 3 + timer.elapsed() / 33); // a bounded rate, not one report per file
    // The job does not touch the project's undo list; ApplyRunResult copies the records in on this
    // thread.
    EXPECT_TRUE(Project.UndoFileList().IsEmpty());
    ApplyRunResult(Project, result);
    EXPECT_EQ(Project.UndoFileList().Count(), 150);
}
} // namespace

namespace {
// A list long enough to be named on several threads: every file gets the name of its own place, and a name
// that leaves the target is still caught.
TEST_F(RunProjectTest, ALongListIsNamedFileByFileInItsOwnPlaces) {
    // The files are never written; a preview only computes names.
    constexpr int Count = 9000;
    QStringList files;
    for (int i = 0; i < Count; ++i)
        files.append(Path(QStringLiteral("d/%1.txt").arg(i)));
    Project.SetFiles(files);
    // A numeric schema in replace mode with an empty separator names each file by its place in the
    // list, counting from 1.
    Project.SetActions({"USE_NUMERIC_SCHEMA:1;APPLYING:REPLACE;SEPARATOR:;"});
    const TPreviewRows rows = Preview();
    // Each file has a header row and one action row, so file i's new name is in row 2i+1, column
    // 3.
    ASSERT_EQ(rows.size(), 2 * Count);
    for (int i = 0; i < Count; ++i) {
        ASSERT_EQ(rows.at(2 * i).at(1), files.at(i));
        ASSERT_EQ(rows.at(2 * i + 1).at(3), QStringLiteral("%1.txt").arg(i + 1)) << i;
    }
    // Every name now leaves the target; each file fails, and still all 2 × 9000 rows are filled
    // and the error is reported.
    Project.SetActions({"ADD_PREFIX:..\\;"});
    Project.SetBreakOnError(false);
    QString error;
    EXPECT_EQ(Preview(&error).size(), 2 * Count);
    EXPECT_TRUE(error.contains("does not stay inside the target location"));
}
} // namespace
