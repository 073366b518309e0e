// --journal and --undo on real files, and the warning every other command gives after an interrupted run.
#include "app/headlessCommand.h"
#include "engine/journalFiles.h"
#include "engine/journalUndo.h"
#include "engine/runJournal.h"
#include "headlessCapture.h"
#include "platform/fileOps.h"
#include "platform/stateFolder.h"
#include "tempFolder.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cerrno>
#include <gtest/gtest.h>

namespace {
// Fixture for the journal commands: each test gets its own temporary folder and captured Out/Err,
// and SetUp redirects XDG_STATE_HOME into that folder so every journal a test writes or reads lies
// under it.
class JournalCommand : public ::testing::Test, protected TTempFolder, protected THeadlessCapture {
protected:
    using THeadlessCapture::Run;
    // Saves the variable before overwriting it so that TearDown can put it back.
    void SetUp() override {
        // Whether the variable was set is kept apart from its value because unset and set-to-empty
        // differ; TearDown unsets it in the first case instead of writing back an empty value.
        FHadStateHome = qEnvironmentVariableIsSet("XDG_STATE_HOME");
        FStateHome = qgetenv("XDG_STATE_HOME");
        // encodeName turns the path into the local 8-bit file-name encoding that environment
        // variables hold.
        qputenv("XDG_STATE_HOME", QFile::encodeName(Path("state")));
        // If the journal folder were not derived as XDG_STATE_HOME plus "tobrix/journal", tests
        // would touch journals outside the temporary folder, so the test stops here instead.
        ASSERT_EQ(DefaultJournalFolder(), Path("state/tobrix/journal"));
    }

    void TearDown() override {
        if (FHadStateHome)
            qputenv("XDG_STATE_HOME", FStateHome);
        else
            qunsetenv("XDG_STATE_HOME");
    }

    // A run that moved each file to its name with "1" appended, as far as it got.
    TJournalRun MovedRun(const QStringList& sources, const QString& project, bool finished) {
        // The entries are filled before Begin so the journal on disk lists every planned move
        // before the first file is touched; the returned run's StartedMs and Path are what the
        // tests compare with the listing and reopen.
        TJournalRun run;
        run.ProjectFileName = project;
        for (const QString& source : sources) {
            TJournalEntry entry;
            entry.Source = source;
            // For example "f/a" gets the target "f/a1".
            entry.Target = source + "1";
            run.Entries.append(entry);
        }
        // DefaultJournalFolder now resolves under the temporary folder because SetUp redirected
        // XDG_STATE_HOME.
        TRunJournal journal(DefaultJournalFolder());
        // EXPECT rather than ASSERT, since gtest's ASSERT macros only compile in functions that
        // return void.
        EXPECT_TRUE(journal.Begin(run, nullptr));
        // The no-replace move fails if the target name is already taken, so a test that left a
        // stale "1" file shows up as a failed expectation here.
        for (const QString& source : sources)
            EXPECT_TRUE(Platform::MoveFileNoReplace(source, source + "1"));
        // Without MarkFinished the journal stays without its end marker, which is how the tests
        // stage an interrupted run.
        if (finished)
            journal.MarkFinished();
        return run;
    }

    // Formats a start time in local time to whole seconds, the form the listing and the warning
    // print; the milliseconds are dropped.
    static QString Local(qint64 ms) {
        return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }

private:
    bool FHadStateHome = false;
    QByteArray FStateHome;
};

// Ids count up in the order the runs were begun, and the listing prints the highest id first.
TEST_F(JournalCommand, ListsTheKeptRunsNewestFirst) {
    EXPECT_EQ(Run({"--journal"}), THeadlessStatus::Success);
    EXPECT_EQ(Out, "");
    // The note about an empty folder goes to Err, so Out stays empty for anything that parses the
    // listing.
    EXPECT_EQ(Err, "information: No runs are kept in " + DefaultJournalFolder() + ".\n");

    const TJournalRun done = MovedRun({Write("f/a"), Write("f/b")}, Path("one.tbx"), true);
    const TJournalRun cut = MovedRun({Write("f/c")}, QString(), false);
    const TJournalRun undone = MovedRun({Write("f/d")}, Path("three.tbx"), true);
    // Undone directly through the engine, not the command, so the listing below is the only
    // command output being tested.
    ASSERT_EQ(UndoJournalRun(undone, {}).Failed, 0);
    // The slash form and upper case are taken the same as "--journal".
    EXPECT_EQ(Run({"/JOURNAL"}), THeadlessStatus::Success);
    // Tab-separated columns: id, local start, project path or "(no project file)", file count with
    // "file" or "files", and the state.
    EXPECT_EQ(Out, "3\t" + Local(undone.StartedMs) + "\t" + Path("three.tbx") + "\t1 file\tundone\n" + "2\t" +
                       Local(cut.StartedMs) + "\t(no project file)\t1 file\tinterrupted\n" + "1\t" +
                       Local(done.StartedMs) + "\t" + Path("one.tbx") + "\t2 files\tfinished\n");
    EXPECT_EQ(Err, "");
}

TEST_F(JournalCommand, ListsTheKeptRunsAsJson) {
    // An empty folder gives an empty JSON array on Out rather than the information note.
    EXPECT_EQ(Run({"--journal", "--json"}), THeadlessStatus::Success);
    EXPECT_EQ(Out, "[]\n");

    // Quotes in the project path check that the JSON escapes them; the parsed value must equal the
    // path as written.
    const TJournalRun done = MovedRun({Write("f/a"), Write("f/b")}, Path("one \"1\".tbx"), true);
    const TJournalRun cut = MovedRun({Write("f/c")}, QString(), false);
    const TJournalRun undone = MovedRun({Write("f/d")}, Path("three.tbx"), true);
    // With its target gone, the undone run below reports "missing" 1 while Failed stays 0.
    ASSERT_TRUE(QFile::remove(Path("f/d1"))); // the undo cannot find it
    ASSERT_EQ(UndoJournalRun(undone, {}).Failed, 0);
    // The switches are accepted in either order.
    EXPECT_EQ(Run({"--json", "--journal"}), THeadlessStatus::Success);
    EXPECT_EQ(Err, "");
    QJsonParseError error;
    // array() of text that did not parse yields an empty array, so the parse error is checked
    // first and Out is printed with it.
    const QJsonArray runs = QJsonDocument::fromJson(Out.toUtf8(), &error).array();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << Out.toStdString();
    // The expected runs in listing order, newest first, with one row per run.
    const struct {
        const TJournalRun& Run;
        // A run without a project file has JSON null here, not an empty string.
        QJsonValue Project;
        int Files;
        const char* State;
        int Missing;
    } cases[] = {
        {undone, Path("three.tbx"), 1, "undone", 1},
        {cut, QJsonValue::Null, 1, "interrupted", 0},
        {done, Path("one \"1\".tbx"), 2, "finished", 0},
    };
    ASSERT_EQ(runs.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QJsonObject run = runs.at(i).toObject();
        // The id is a JSON string, hence the comparison with QString::number; ids run 3, 2, 1.
        EXPECT_EQ(run.value("id"), QString::number(3 - i));
        // The offset makes the start the very instant the run began.
        const QDateTime start = QDateTime::fromString(run.value("start").toString(), Qt::ISODate);
        // Compared in whole seconds because the string carries no milliseconds; StartedMs
        // 1700000000999 gives 1700000000.
        EXPECT_EQ(start.toSecsSinceEpoch(), cases[i].Run.StartedMs / 1000)
            << run.value("start").toString().toStdString();
        EXPECT_EQ(run.value("project"), cases[i].Project);
        EXPECT_EQ(run.value("files"), cases[i].Files);
        EXPECT_EQ(run.value("state"), cases[i].State);
        EXPECT_EQ(run.value("missing"), cases[i].Missing);
    }
}

// --json is refused with every command but the listing, and also when a project file is named with
// it; the moved file still under its "1" name shows no undo or run took place.
TEST_F(JournalCommand, JsonGoesOnlyWithTheListing) {
    MovedRun({Write("f/a")}, Path("p.tbx"), true);
    for (const QStringList& arguments :
         {QStringList{"--json"}, QStringList{"--undo", "--json"}, QStringList{"--json", Path("p.tbx")}}) {
        EXPECT_EQ(Run(arguments), THeadlessStatus::Usage) << arguments.join(' ').toStdString();
        EXPECT_EQ(Err, "error: '--json' goes only with '--journal'\n");
        EXPECT_EQ(Out, "");
    }
    EXPECT_EQ(Run({"--journal", "--json", Path("p.tbx")}), THeadlessStatus::Usage);
    EXPECT_TRUE(QFile::exists(Path("f/a1"))); // nothing undone
}

TEST_F(JournalCommand, UndoTakesTheNewestRunNotUndoneEachTime) {
    const QString a = Write("f/a", "A");
    const QString x = Write("f/x", "X");
    MovedRun({a}, Path("p.tbx"), true);
    // The interrupted run is the newer one, so the first undo takes it: undo does not skip
    // unfinished runs.
    MovedRun({x}, Path("p.tbx"), false);

    EXPECT_EQ(Run({"--undo"}), THeadlessStatus::Success);
    EXPECT_EQ(Out, "moved back: " + x + "1 -> " + x + "\n");
    EXPECT_EQ(Err, "");
    // The second undo passes over the run already undone and takes the older one.
    EXPECT_EQ(Run({"/undo"}), THeadlessStatus::Success);
    EXPECT_EQ(Out, "moved back: " + a + "1 -> " + a + "\n");
    // Only the original names remain in f/, so both runs were fully taken back.
    EXPECT_EQ(Tree().filter("f/"), (QStringList{"f/", "f/a", "f/x"}));

    // Nothing left to undo is a failed run, not a usage error.
    EXPECT_EQ(Run({"--undo"}), THeadlessStatus::RunFailed);
    EXPECT_EQ(Out, "");
    EXPECT_EQ(Err, "error: There is no run to undo in " + DefaultJournalFolder() + ".\n");

    // Each stands alone.
    EXPECT_EQ(Run({"--undo", Path("p.tbx")}), THeadlessStatus::Usage);
    // Combining --undo with another switch is refused like combining it with a project file.
    EXPECT_EQ(Run({"--undo", "--journal"}), THeadlessStatus::Usage);
    EXPECT_EQ(Err, "error: '--undo' stands alone: no project file and no other switch go with it\n");
}

// The original name is occupied again before the undo, so the first file cannot go back while the
// second still can.
TEST_F(JournalCommand, UndoThatCannotPutAFileBackFails) {
    const QString a = Write("f/a", "ours");
    MovedRun({a, Write("f/b")}, QString(), true);
    // A different file now holds the name that the first entry would be moved back to.
    Write("f/a", "stranger");

    EXPECT_EQ(Run({"--undo"}), THeadlessStatus::RunFailed);
    // SkipEmptyParts drops the empty piece after the final newline, so exactly two report lines
    // are expected.
    const QStringList lines = Out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    // The temporary name has an unpredictable tail, so only its start and the reason at its end
    // are checked.
    EXPECT_TRUE(lines.at(0).startsWith("left under a temporary name: " + Path("f/.tobrix-undo-")));
    EXPECT_TRUE(lines.at(0).endsWith("(" + a + " is taken by another file)"));
    // The failure on the first entry does not stop the undo; the second entry is still moved back
    // after it.
    EXPECT_EQ(lines.at(1), "moved back: " + Path("f/b1") + " -> " + Path("f/b"));
    EXPECT_EQ(Err, "error: Not every file is back: 1 could not be put back (see above).\n");
    // The file that took the name is left as it was.
    EXPECT_EQ(Read(a), "stranger");
}

TEST_F(JournalCommand, OtherCommandsWarnOnceOfAnInterruptedRun) {
    const TJournalRun cut = MovedRun({Write("f/a")}, Path("p.tbx"), false);
    // The warning names the interrupted run by its local start and project path and points to the
    // undo command.
    const QString warning = "warning: The last run (" + Local(cut.StartedMs) + ", " + Path("p.tbx") +
                            ") was interrupted; 'tobrix --undo' puts its files back.\n";
    // Even a command that fails on its arguments prints the warning first.
    EXPECT_EQ(Run({"/save", "/e"}), THeadlessStatus::Usage);
    EXPECT_EQ(Err, warning + "error: no project file is named on the command line\n");
    // A command that succeeds gives the warning as its only output on Err.
    EXPECT_EQ(Run({Path("f")}), THeadlessStatus::Success);
    EXPECT_EQ(Err, warning);
    // The listing prints no warning.
    EXPECT_EQ(Run({"--journal"}), THeadlessStatus::Success);
    EXPECT_EQ(Err, "");

    // Undone, or followed by a run that finished, it is no longer the last word.
    EXPECT_EQ(Run({"--undo"}), THeadlessStatus::Success);
    // Once the interrupted run is undone, the warning is gone.
    EXPECT_EQ(Err, "");
    EXPECT_EQ(Run({"/save", "/e"}), THeadlessStatus::Usage);
    EXPECT_EQ(Err, "error: no project file is named on the command line\n");
    // An interrupted run followed by a finished one: only the newest run decides, so no warning
    // follows.
    MovedRun({Write("f/b")}, QString(), false);
    MovedRun({Write("f/c")}, QString(), true);
    EXPECT_EQ(Run({Path("f")}), THeadlessStatus::Success);
    EXPECT_EQ(Err, "");

    // Its end marker cut short by a crash, a run of many files is interrupted all the same.
    QStringList many;
    // Thirty entries give the journal a body long enough for the cut marker to sit at its end.
    for (int i = 0; i < 30; ++i)
        many.append(Write(QStringLiteral("g/%1.f").arg(i)));
    const TJournalRun cutMarker = MovedRun(many, QString(), false);
    QFile journal(cutMarker.Path);
    // Append opens at the end of the file without truncating the entries.
    ASSERT_TRUE(journal.open(QIODevice::Append));
    // A fragment of the end marker does not count as one, as the warning below shows.
    journal.write("finis");
    journal.close();
    EXPECT_EQ(Run({Path("f")}), THeadlessStatus::Success);
    EXPECT_TRUE(Err.startsWith("warning: The last run (" + Local(cutMarker.StartedMs))) << Err.toStdString();
    ASSERT_TRUE(journal.open(QIODevice::Append));
    // Completing the marker on a line of its own makes the run count as finished again.
    journal.write("\nfinished\n");
    journal.close();
    EXPECT_EQ(Run({Path("f")}), THeadlessStatus::Success);
    EXPECT_EQ(Err, "");
}

// A journal that cannot be read is named, and the run before it is not undone in its place unless asked for.
TEST_F(JournalCommand, ADamagedNewestJournalStopsUndoUntilARunIsNamed) {
    // The older run stays intact and can still be undone by its id.
    const QString a = Write("f/a");
    const TJournalRun older = MovedRun({a}, QString(), true);
    const TJournalRun newer = MovedRun({Write("f/b")}, QString(), true);
    // Write takes a path relative to the temporary folder, so the folder's prefix is cut from the
    // journal path; the newer journal is overwritten with only a header and an empty project
    // field.
    Write(newer.Path.mid(Path("").size()), "tobrix-journal 1\nproject\t\n");

    // The damaged journal is the newest, so undo refuses rather than falling back to the older
    // run.
    EXPECT_EQ(Run({"--undo"}), THeadlessStatus::RunFailed);
    EXPECT_EQ(Out, "");
    EXPECT_EQ(Err,
              "error: The journal " + newer.Path +
                  " cannot be read, so its run cannot be undone; nothing was changed. 'tobrix --undo=ID' "
                  "undoes another run ('tobrix --journal' lists them).\n");
    EXPECT_EQ(Run({"--journal"}), THeadlessStatus::Success);
    // The unreadable journal is listed with its id and empty date, project and count columns.
    EXPECT_TRUE(Out.startsWith("2\t\t\t\tcannot be read\n1\t")) << Out.toStdString();

    // Naming a run by id undoes it even though a newer journal exists.
    EXPECT_EQ(Run({"--undo=1"}), THeadlessStatus::Success);
    EXPECT_EQ(Out, "moved back: " + a + "1 -> " + a + "\n");
    // A run is undone at most once.
    EXPECT_EQ(Run({"--undo=1"}), THeadlessStatus::RunFailed);
    EXPECT_EQ(Err, "error: The run '1' is already undone.\n");
    EXPECT_EQ(Run({"/undo=9"}), THeadlessStatus::RunFailed);
    EXPECT_EQ(Err, "error: There is no run '9' in " + DefaultJournalFolder() +
                       " ('tobrix --journal' lists them).\n");
    // "--undo=" with no id is a usage error, not a lookup.
    EXPECT_EQ(Run({"--undo="}), THeadlessStatus::Usage);
    // Naming the damaged run by id fails with the same message as the plain undo.
    EXPECT_EQ(Run({"--undo=2"}), THeadlessStatus::RunFailed);
    EXPECT_TRUE(Err.startsWith("error: The journal " + newer.Path + " cannot be read")) << Err.toStdString();
    // The older run is kept only for its journal on disk; Q_UNUSED silences the unused-variable
    // warning.
    Q_UNUSED(older);
}

// A clock that was ahead once: its journals are older than every new one, whatever their names say.
TEST_F(JournalCommand, JournalsDatedInTheFutureAreNeitherNewestNorPushNewOnesOut) {
    const QString x = Write("f/x");
    // This run's journal is only a template for the copies below.
    const TJournalRun future = MovedRun({x}, QString(), true);
    // Twenty copies under names dated far ahead, with a three-digit zero-padded counter, 000 to
    // 019.
    for (int i = 0; i < 20; ++i)
        Write(
            QStringLiteral("state/tobrix/journal/run-20991231-235959-%1-1.journal").arg(i, 3, 10, QChar('0')),
            Read(future.Path));
    // The template journal is removed and its move taken back by hand, so only the dated copies
    // refer to x.
    ASSERT_TRUE(QFile::remove(future.Path));
    ASSERT_TRUE(Platform::MoveFileNoReplace(x + "1", x));

    const QString a = Write("f/a");
    const TJournalRun run = MovedRun({a}, QString(), true);
    // The new run's journal is still on disk beside the twenty dated copies.
    EXPECT_TRUE(QFile::exists(run.Path));
    // value(0) gives an empty string on an empty list, so an empty folder fails the comparison
    // instead of crashing.
    EXPECT_EQ(JournalFilesNewestFirst(DefaultJournalFolder()).value(0), run.Path);
    // Undo takes the new run, not a dated copy, although their names sort later.
    EXPECT_EQ(Run({"--undo"}), THeadlessStatus::Success);
    EXPECT_EQ(Out, "moved back: " + a + "1 -> " + a + "\n");
}

// A file gone since the run: the undo puts back the rest, says what is missing and marks the run undone, so
// the next undo goes on to the run before.
TEST_F(JournalCommand, AFileGoneLeavesTheRunUndoneAndTheNextUndoGoesOn) {
    const QString a = Write("f/a");
    MovedRun({a}, QString(), true);
    const QString b = Write("f/b");
    const QString c = Write("f/c");
    // The newer run moves two files; one of its targets is deleted so the undo cannot find it.
    MovedRun({b, c}, QString(), true);
    ASSERT_TRUE(QFile::remove(c + "1"));

    // Still a failed run, though the run is marked undone.
    EXPECT_EQ(Run({"--undo"}), THeadlessStatus::RunFailed);
    // The "not found" line names the original path and where the run had left the file.
    EXPECT_EQ(Out,
              "moved back: " + b + "1 -> " + b + "\nnot found: " + c + " (it is no longer at " + c + "1)\n");
    EXPECT_EQ(Err,
              "error: Not every file is back: 1 could not be found as the run left it (see above); the run "
              "is marked undone, and the next undo goes on to the run before it.\n");
    EXPECT_EQ(Run({"--journal"}), THeadlessStatus::Success);
    EXPECT_TRUE(Out.startsWith("2\t")) << Out.toStdString();
    // The listing marks the run undone and counts the missing file.
    EXPECT_TRUE(Out.section('\n', 0, 0).endsWith("\t2 files\tundone, 1 file missing")) << Out.toStdString();

    // The next undo takes the older run, since the newer one is marked undone.
    EXPECT_EQ(Run({"--undo"}), THeadlessStatus::Success);
    EXPECT_EQ(Out, "moved back: " + a + "1 -> " + a + "\n");
}

TEST_F(JournalCommand, UndoThatCannotMarkTheRunUndoneSaysSo) {
    const QString a = Write("f/a");
    MovedRun({a}, QString(), true);
    // Every Append fault point fails with EROFS and every other point passes, so the moves succeed
    // but marking the journal does not.
    Platform::Testing::SetFaultHook([](Platform::Testing::TFaultPoint point, const QString&) {
        return point == Platform::Testing::TFaultPoint::Append ? EROFS : 0;
    });
    const THeadlessStatus status = Run({"--undo"});
    // Cleared right after the run so that the later runs write the journal normally.
    Platform::Testing::SetFaultHook(nullptr);
    EXPECT_EQ(status, THeadlessStatus::RunFailed);
    // The files are back even though the marking failed.
    EXPECT_EQ(Out, "moved back: " + a + "1 -> " + a + "\n");
    // The message names the journal file and then the reason for the failed write.
    EXPECT_TRUE(Err.startsWith("error: The files are back, but the journal could not be marked undone (" +
                               DefaultJournalFolder() + "/run-1.journal: "))
        << Err.toStdString();
    // The next undo takes the same run: it finds every file in place and marks it now.
    EXPECT_EQ(Run({"--undo"}), THeadlessStatus::Success);
    // Each file is already at its source, so nothing moves and this time the run is marked undone.
    EXPECT_EQ(Out, "already in place: " + a + "\n");
    // With the run now marked, no run is left to undo.
    EXPECT_EQ(Run({"--undo"}), THeadlessStatus::RunFailed);
    EXPECT_TRUE(Err.startsWith("error: There is no run to undo")) << Err.toStdString();
}

// The target already holds a file, and the run overwrites it; the undo moves the file back but
// cannot bring back what was overwritten.
TEST_F(JournalCommand, UndoOfARunThatReplacedFilesSaysWhatIsLost) {
    const QString a = Write("f/a", "new");
    Write("f/a1", "old");
    TJournalRun run;
    run.RecordsOutcomes = true;
    run.MayOverwrite = true;
    run.Entries = {{a, a + "1", QString(), true, {}}};
    TRunJournal journal(DefaultJournalFolder());
    ASSERT_TRUE(journal.Begin(run, nullptr));
    // Replaces the old content of the "1" file with the moved file.
    ASSERT_TRUE(Platform::MoveFileReplace(a, a + "1"));
    // Records entry 0's outcome in the journal before the run is marked finished.
    journal.RecordDone(0, nullptr, true);
    journal.MarkFinished();

    // A failed run because the overwritten content is lost for good.
    EXPECT_EQ(Run({"--undo"}), THeadlessStatus::RunFailed);
    EXPECT_EQ(Out, "moved back: " + a + "1 -> " + a + "\ncannot be restored: " + a +
                       "1 (the run replaced the file that was there)\n");
    EXPECT_EQ(Err, "error: The run replaced files that were at its targets; they cannot be restored (see "
                   "above). Everything else that could be put back is back.\n");
    // The moved file is back under its name; the overwritten content is gone.
    EXPECT_EQ(Read(a), "new");
}

// A run that skipped every file: its undo touches nothing, and says so.
TEST_F(JournalCommand, UndoOfARunThatDidNothingSaysSo) {
    const QString a = Write("f/a", "ours");
    // The target exists before the run, and the run moves nothing onto it.
    Write("f/a1", "there before");
    TJournalRun run;
    run.RecordsOutcomes = true;
    run.Entries = {{a, a + "1", QString(), false, {}}};
    TRunJournal journal(DefaultJournalFolder());
    ASSERT_TRUE(journal.Begin(run, nullptr));
    // No outcome is recorded for the entry and no file is moved before the run is marked finished.
    journal.MarkFinished();

    // Nothing to undo still succeeds, with nothing on Out and a note on Err.
    EXPECT_EQ(Run({"--undo"}), THeadlessStatus::Success);
    EXPECT_EQ(Out, "");
    EXPECT_EQ(Err, "information: The run '1' copied or moved no file; it is marked undone.\n");
    EXPECT_EQ(Tree().filter("f/"), (QStringList{"f/", "f/a", "f/a1"}));
    // The file that was at the target beforehand keeps its content.
    EXPECT_EQ(Read(a + "1"), "there before");
}
} // namespace
