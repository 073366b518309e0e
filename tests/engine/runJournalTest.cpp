// The journal of real runs on real files: what is written reads back, damaged journals are refused, and undo
// puts every file back from wherever a run or an earlier undo stopped.
#include "engine/journalFiles.h"
#include "engine/journalUndo.h"
#include "engine/runJournal.h"
#include "platform/fileOps.h"
#include "platform/stateFolder.h"
#include "tempFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
using Platform::Testing::TFaultPoint;

// A move entry; an empty Temporary means the file goes straight to its target.
TJournalEntry Move(const QString& source, const QString& target, const QString& temporary = {}) {
    TJournalEntry entry;
    entry.Source = source;
    entry.Target = target;
    entry.Temporary = temporary;
    return entry;
}

// Copy differs from Move only in Moved being false.
TJournalEntry Copy(const QString& source, const QString& target) {
    TJournalEntry entry = Move(source, target);
    entry.Moved = false;
    return entry;
}

// Only what the plan itself stores is compared: Path, the finish and undo markers, and outcomes
// are left out. The ASSERT on the entry counts ends this helper only, before entries would be
// indexed out of range.
void ExpectSameRun(const TJournalRun& read, const TJournalRun& written) {
    EXPECT_EQ(read.ProjectFileName, written.ProjectFileName);
    EXPECT_EQ(read.StartedMs, written.StartedMs);
    EXPECT_EQ(read.NewFolders, written.NewFolders);
    ASSERT_EQ(read.Entries.size(), written.Entries.size());
    for (qsizetype i = 0; i < read.Entries.size(); ++i) {
        const TJournalEntry& a = read.Entries.at(i);
        const TJournalEntry& b = written.Entries.at(i);
        EXPECT_EQ(a.Source, b.Source) << i;
        EXPECT_EQ(a.Target, b.Target) << i;
        EXPECT_EQ(a.Temporary, b.Temporary) << i;
        EXPECT_EQ(a.Moved, b.Moved) << i;
        EXPECT_EQ(a.Identity.Device, b.Identity.Device) << i;
        EXPECT_EQ(a.Identity.Inode, b.Identity.Inode) << i;
        EXPECT_EQ(a.Identity.Size, b.Identity.Size) << i;
        EXPECT_EQ(a.Identity.ModifiedNs, b.Identity.ModifiedNs) << i;
        EXPECT_EQ(a.Identity.BirthNs, b.Identity.BirthNs) << i;
    }
}

class Journal : public ::testing::Test, protected TTempFolder {
protected:
    void TearDown() override { Platform::Testing::SetFaultHook(nullptr); }

    QString Folder() const { return Path("journal"); }

    // Begin receives the run by value and fills in its Path (and, as later tests show, identities
    // and the start time); the filled copy is returned. The journal object goes away at return,
    // but its file stays, as the listings afterwards find it.
    TJournalRun Begin(TJournalRun run) {
        TRunJournal journal(Folder());
        QString error;
        EXPECT_TRUE(journal.Begin(run, &error)) << error.toStdString();
        EXPECT_EQ(run.Path, journal.Path());
        return run;
    }

    TJournalUndoResult Undo(const TJournalRun& run, QStringList* lines = nullptr) {
        // Undo lines are collected only when a list is given; otherwise the callback drops them.
        return UndoJournalRun(run, [lines](const QString& line) {
            if (lines)
                lines->append(line);
        });
    }

    // The files below "f/" with their contents, and every other name there; a stray undo name, temporary
    // or new folder shows up in it.
    QStringList Files() const {
        // Folders keep their trailing slash and files become "name=content", so one list compare
        // catches both a wrong content and a stray name.
        QStringList files;
        for (const QString& entry : Tree()) {
            if (!entry.startsWith("f/"))
                continue;
            files.append(entry.endsWith(u'/') ? entry : entry + '=' + QString::fromUtf8(Read(Path(entry))));
        }
        return files;
    }
};

// The names are chosen to contain tabs, backslashes, a backslash followed by 't', CR and LF,
// non-Latin letters and padding spaces; the identities include the largest 64-bit inode and -1 for
// missing values.
TEST_F(Journal, AwkwardNamesReadBackAsWritten) {
    TJournalRun run;
    run.ProjectFileName = "/home/me/projects/tab\there\\and back.tbx";
    run.StartedMs = 1700000000123;
    TJournalEntry moved = Move("/photos/tab\tname.jpg", "/photos/back\\slash\\t.jpg", "/photos/cr\rlf\n.tmp");
    moved.Identity = {2049, 18446744073709551615ull, -1, -1, -1};
    TJournalEntry copied = Copy("/Фото/Ünïcödé 日本.jpg", "/out/  spaces  in name .jpg");
    copied.Identity = {66306, 42, 4096, 1700000000123456789, 1600000000000000001};
    run.Entries = {moved, copied};
    run.NewFolders = {"/out/new\\t folder", "/out/new\\t folder/\n"};
    run = Begin(run);

    QList<TJournalRun> runs = ListJournalRuns(Folder());
    ASSERT_EQ(runs.size(), 1);
    ExpectSameRun(runs.first(), run);
    EXPECT_EQ(runs.first().Path, run.Path);
    EXPECT_FALSE(runs.first().Finished);
    EXPECT_FALSE(runs.first().Undone);
    // A summary keeps the project name and the file count but reads no entries.
    const QList<TJournalRun> summaries = ListJournalRuns(Folder(), TJournalDetail::Summary);
    ASSERT_EQ(summaries.size(), 1);
    EXPECT_TRUE(summaries.first().Entries.isEmpty());
    EXPECT_EQ(summaries.first().FileCount, 2);
    EXPECT_EQ(summaries.first().ProjectFileName, run.ProjectFileName);
    // The names count the journals written, and the plan is for the user's eyes only.
    EXPECT_EQ(run.Path, Folder() + "/run-1.journal");
    EXPECT_EQ(JournalRunId(run.Path), "1");
    EXPECT_EQ(QFile(run.Path).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::ReadOwner | QFile::WriteOwner);

    TRunJournal marker(Folder());
    TJournalRun again = run;
    // A start time of 0 makes Begin take the current time, so the newer journal is listed first
    // with a later StartedMs.
    again.StartedMs = 0; // now
    ASSERT_TRUE(marker.Begin(again, nullptr));
    marker.MarkFinished();
    runs = ListJournalRuns(Folder());
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs.first().Path, again.Path); // newest first
    EXPECT_TRUE(runs.first().Finished);
    EXPECT_GT(runs.first().StartedMs, run.StartedMs);

    // A folder that cannot be made: the plan is not written and the caller learns why.
    Write("blocked", "a file");
    TRunJournal blocked(Path("blocked/journal"));
    TJournalRun refused = run;
    QString error;
    EXPECT_FALSE(blocked.Begin(refused, &error));
    EXPECT_TRUE(error.contains(Path("blocked"))) << error.toStdString();
    EXPECT_TRUE(refused.Path.isEmpty());
}

TEST_F(Journal, DamagedJournalsAreLeftOut) {
    TJournalRun run;
    run.ProjectFileName = "/p.tbx";
    run.StartedMs = 1700000000000;
    run.Entries = {Move("/a/x", "/a/y", "/a/t"), Copy("/a/c", "/b/c")};
    run.Entries[0].Identity = {1, 2, -1, -1};
    run.Entries[1].Identity = {1, 3, 10, 20};
    run.NewFolders = {"/b"};
    const QByteArray good = JournalToBytes(run);
    // The replacements below rely on this exact layout: one tab-separated line per field group and
    // a closing "planned" line.
    ASSERT_TRUE(good.endsWith("folder\t/b\nplanned\n")) << good.constData();

    const auto replaced = [&](const char* from, const char* to) {
        return QByteArray(good).replace(from, to);
    };
    const struct {
        const char* what;
        QByteArray bytes;
    } damaged[] = {
        {"empty", ""},
        {"plan cut at a line end", good.left(good.indexOf("folder"))},
        {"plan cut inside a line", good.left(good.indexOf("/a/y") + 2)},
        {"no end of plan", good.left(good.indexOf("planned"))},
        {"other version", replaced("tobrix-journal 1", "tobrix-journal 2")},
        {"fewer entries than counted", replaced("files\t2", "files\t3")},
        {"more entries than counted", replaced("files\t2", "files\t1")},
        {"unknown escape", replaced("/a/x", "/a/\\q")},
        {"raw carriage return", replaced("/a/x", "/a/\r")},
        {"not a number", replaced("\t2\t-1", "\t2x\t-1")},
        {"size below -1", replaced("\t-1\t-1", "\t-2\t-1")},
        {"relative path", replaced("\t/a/y\t", "\ta/y\t")},
        {"relative folder", replaced("folder\t/b", "folder\tb")},
        {"extra field", replaced("\t/a/t\n", "\t/a/t\t\n")},
        {"unknown kind", replaced("move\t", "mv\t")},
        {"not UTF-8", replaced("/a/x", "/a/\xff")},
        {"unknown marker", good + "paused\n"},
        {"marker with a field", good + "finished\tyes\n"},
        {"outcome of no entry", good + "done\t2\n"},
        {"outcome inside the plan", replaced("planned\n", "done\t0\nplanned\n")},
        {"replaced with more fields", good + "replaced\t0\t1\n"},
        {"copy's identity too long", good + "done\t1\t1\t3\t10\t20\t-1\t30\t7\n"},
    };
    int index = 0;
    for (const auto& d : damaged) {
        // The index is zero-padded to three digits (000, 001, ...), so each damaged variant gets a
        // file of its own.
        Write(QStringLiteral("journal/run-20240101-000000-%1-1.journal").arg(index++, 3, 10, QChar('0')),
              d.bytes);
    }
    Write("journal/run-20240102-000000-000-1.journal", good);
    // A marker cut short by a crash is as if never written, and the next one starts on a line of its own.
    const QString torn =
        Write("journal/run-20240103-000000-000-1.journal", good + QByteArray("undone\n\0\0\0\nfini", 15));
    Write("journal/notes.txt", "not a journal");

    QList<TJournalRun> runs = ListJournalRuns(Folder());
    // Out of the 22 damaged files, the good one, the torn one and notes.txt, only the good and the
    // torn journals are listed.
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs.at(0).Path, torn);
    // The complete "undone" line counts; the NUL line and the partial "fini" do not, so the run is
    // undone but not finished.
    EXPECT_TRUE(runs.at(0).Undone);
    EXPECT_FALSE(runs.at(0).Finished);
    ExpectSameRun(runs.at(1), run);
    // The appended marker must land on a line of its own after the torn "fini" for the run to read
    // as finished.
    ASSERT_TRUE(Platform::AppendLine(torn, "finished"));
    runs = ListJournalRuns(Folder());
    ASSERT_EQ(runs.size(), 2);
    EXPECT_TRUE(runs.at(0).Finished);

    // Every damaged variant is refused by the full reading and by the summary reading alike.
    for (const auto& d : damaged) {
        TJournalRun read;
        EXPECT_FALSE(JournalFromBytes(d.bytes, read)) << d.what;
        EXPECT_FALSE(JournalFromBytes(d.bytes, read, TJournalDetail::Summary)) << d.what;
    }

    // A journal of the version before birth times reads as it did.
    TJournalRun old;
    // Both replacements drop the last -1 (the birth time) from the move and copy lines, producing
    // the older layout, which must read back as the same run.
    ASSERT_TRUE(JournalFromBytes(replaced("move\t1\t2\t-1\t-1\t-1\t", "move\t1\t2\t-1\t-1\t")
                                     .replace("copy\t1\t3\t10\t20\t-1\t", "copy\t1\t3\t10\t20\t"),
                                 old));
    ExpectSameRun(old, run);
}

// What a run did is read back with its plan; an outcome or mark cut short by a crash only ever takes from
// what undo may touch, never adds to it.
TEST_F(Journal, OutcomesReadBackAndOnesCutShortCountForNothing) {
    TJournalRun run;
    run.ProjectFileName = "/p.tbx";
    run.Entries = {Move("/a/x", "/a/y"), Copy("/a/c", "/b/c"), Copy("/a/d", "/b/d")};
    run.RecordsOutcomes = true;
    run.MayOverwrite = true;
    run.Entries[0].Done = true;
    run.Entries[0].Replaced = true;
    run.Entries[1].Done = true;
    run.Entries[1].Made = TJournalIdentity{7, 18446744073709551615ull, 10, 20, -1, 30};
    run.Finished = true;
    run.Undone = true;
    run.MissingCount = 2;
    // The expected bytes show the layout: after "planned" come the outcome lines by entry index,
    // then "done" with the made copy's identity, then the finish marker and "undone" with the
    // missing count.
    const QByteArray bytes = JournalToBytes(run);
    ASSERT_TRUE(bytes.contains("outcomes\noverwrite\nplanned\ndone\t0\nreplaced\t0\n"
                               "done\t1\t7\t18446744073709551615\t10\t20\t-1\t30\nfinished\nundone\t2\n"))
        << bytes.constData();
    TJournalRun read;
    ASSERT_TRUE(JournalFromBytes(bytes, read));
    EXPECT_TRUE(read.RecordsOutcomes && read.MayOverwrite && read.Finished && read.Undone);
    EXPECT_EQ(read.MissingCount, 2);
    // Writing what was read gives the same bytes, so no flag or count is lost in the round trip.
    EXPECT_EQ(JournalToBytes(read), bytes);
    ASSERT_TRUE(JournalFromBytes(bytes, read, TJournalDetail::Summary));
    EXPECT_EQ(read.MissingCount, 2);

    // Each torn tail follows a whole "done" line for entry 2 and precedes a whole "finished". The
    // whole lines count; the torn one must neither fail the read nor give entry 1 a made identity
    // with inode 1844.
    run.Finished = run.Undone = false;
    const QByteArray cut[] = {"done\t1\t7\t1844\n", "done\t1\t7\n", "repl\n", "undone\t\n",
                              QByteArray(4, '\0') + "\n"};
    for (const QByteArray& tail : cut) {
        ASSERT_TRUE(JournalFromBytes(JournalToBytes(run) + "done\t2\n" + tail + "finished\n", read))
            << tail.constData();
        EXPECT_TRUE(read.Finished);
        EXPECT_TRUE(read.Entries[2].Done);
        EXPECT_FALSE(read.Entries[1].Made.has_value() && read.Entries[1].Made->Inode == 1844);
    }
}

// Twenty journals with names of an older kind, dated far ahead, are made first; 25 Begin calls
// follow. Only the newest twenty of these 25 stay, and all the future-dated ones are removed.
TEST_F(Journal, BeginKeepsTheNewestTwentyByTheOrderWritten) {
    Write("journal/notes.txt", "not a journal");
    TJournalRun run;
    run.Entries = {Move(Path("a"), Path("b"))};
    // Journals of an older version whose clock was years ahead: they come before every new one.
    QStringList future;
    for (int i = 0; i < 20; ++i) {
        future.prepend(
            Write(QStringLiteral("journal/run-20991231-235959-%1-1.journal").arg(i, 3, 10, QChar('0')),
                  JournalToBytes(run)));
    }
    QStringList written;
    for (int i = 0; i < 25; ++i)
        written.prepend(Begin(run).Path);
    // Journals are numbered by how many have been written, so the 25th written is run-25.journal;
    // prepend keeps the list newest first.
    EXPECT_EQ(written.first(), Folder() + "/run-25.journal");
    QStringList listed;
    for (const TJournalRun& kept : ListJournalRuns(Folder()))
        listed.append(kept.Path);
    EXPECT_EQ(listed, written.mid(0, 20));
    // Twenty journals plus notes.txt: the file that is not a journal is never removed.
    EXPECT_EQ(QDir(Folder()).entryList(QDir::Files).size(), 21);
    EXPECT_TRUE(QFile::exists(Path("journal/notes.txt")));

    // A few of them stay while the new ones are fewer than twenty, listed after them.
    QDir(Folder()).removeRecursively();
    for (int i = 0; i < 3; ++i)
        future.prepend(
            Write(QStringLiteral("journal/run-20991231-235959-%1-1.journal").arg(i, 3, 10, QChar('0')),
                  JournalToBytes(run)));
    const QString newest = Begin(run).Path;
    // With fewer than twenty journals nothing is dropped, and the old ones come after the new one.
    EXPECT_EQ(JournalFilesNewestFirst(Folder()), (QStringList{newest}) + future.mid(0, 3));
}

// A journal made ahead of its plan: empty and not a run until the plan is written into it, gone when the run
// never gets that far; only a plan written takes the oldest journal's place.
TEST_F(Journal, AJournalMadeAheadTakesThePlanOrGoes) {
    TJournalRun run;
    run.Entries = {Move(Path("a"), Path("b"))};
    // Twenty-two runs are begun, so the folder holds the twenty kept.
    for (int i = 0; i < 22; ++i)
        Begin(run);
    const QStringList before = JournalFilesNewestFirst(Folder());
    ASSERT_EQ(before.size(), 20);
    {
        TRunJournal dropped(Folder());
        // Prepare makes an empty journal ahead of its plan, so there are 21 files, the new one
        // listed first; the runs listed stay 20, and the newest run found is still the one before
        // it.
        ASSERT_TRUE(dropped.Prepare(QDateTime::currentMSecsSinceEpoch()));
        const QStringList during = JournalFilesNewestFirst(Folder());
        ASSERT_EQ(during.size(), 21);
        EXPECT_EQ(during.mid(1), before);
        EXPECT_TRUE(IsJournalWithoutPlan(during.first()));
        EXPECT_EQ(ListJournalRuns(Folder()).size(), 20);
        // No run to undo, and none that hides the runs before it.
        EXPECT_EQ(NewestJournalRun(Folder(), [](const TJournalRun&) { return true; })->Path, before.first());
    }
    // A prepared journal whose Begin never came is removed when its object goes away, and the
    // folder is as before.
    EXPECT_EQ(JournalFilesNewestFirst(Folder()), before);

    TRunJournal journal(Folder());
    const qint64 startedMs = QDateTime::currentMSecsSinceEpoch();
    ASSERT_TRUE(journal.Prepare(startedMs));
    run.StartedMs = 0;
    QString error;
    ASSERT_TRUE(journal.Begin(run, &error)) << error.toStdString();
    // With StartedMs at 0, Begin takes the time given to Prepare; only now does the oldest of the
    // twenty make room.
    EXPECT_EQ(run.StartedMs, startedMs);
    const QList<TJournalRun> runs = ListJournalRuns(Folder());
    ASSERT_EQ(runs.size(), 20);
    EXPECT_EQ(runs.first().Path, journal.Path());
    ExpectSameRun(runs.first(), run);
}

// Every source's identity, moved or copied, read through its folder: a reused inode shows in its size, time
// or birth.
TEST_F(Journal, IdentitiesMatchTheFiles) {
    QList<TJournalEntry> entries;
    QStringList sources;
    // The second folder name has a space, a tab and a non-ASCII letter. The sizes 0 to 4 bytes
    // tell the files apart, and even indexes are copies, odd ones moves.
    for (const QString& folder : {QStringLiteral("one"), QStringLiteral("two \tä")}) {
        for (int i = 0; i < 5; ++i) {
            sources.append(Write(folder + QStringLiteral("/file %1.txt").arg(i), QByteArray(i, 'x')));
            entries.append(i % 2 == 0 ? Copy(sources.last(), sources.last() + ".copy")
                                      : Move(sources.last(), sources.last() + ".new"));
        }
    }
    // One source is missing in an existing folder and one in a folder that does not exist; both
    // must get inode 0.
    entries.append(Move(Path("one/missing"), Path("one/other")));
    entries.append(Copy(Path("gone/missing"), Path("gone/other")));
    FillJournalIdentities(entries);
    const QList<TJournalIdentity> read =
        SourceIdentities(sources + QStringList{Path("gone/missing"), "name"});
    ASSERT_EQ(read.size(), sources.size() + 2);

    for (qsizetype i = 0; i < entries.size(); ++i) {
        const TJournalEntry& entry = entries.at(i);
        SCOPED_TRACE(entry.Source.toStdString());
        const Platform::TFileIdentity file = Platform::FileIdentity(entry.Source);
        EXPECT_EQ(entry.Identity.Device, file.Device);
        EXPECT_EQ(entry.Identity.Inode, file.Inode);
        // A missing source stores -1 for size and modification time instead of the values of a
        // file that is not there.
        EXPECT_EQ(entry.Identity.Size, file.Exists ? file.Size : -1);
        EXPECT_EQ(entry.Identity.ModifiedNs, file.Exists ? file.ModifiedNs : -1);
        EXPECT_EQ(entry.Identity.BirthNs, file.BirthNs);
        if (i < sources.size()) {
            EXPECT_EQ(read.at(i).Inode, file.Inode);
            EXPECT_EQ(read.at(i).ModifiedNs, file.ModifiedNs);
        }
    }
    EXPECT_EQ(entries.last().Identity.Inode, 0u);
    EXPECT_EQ(read.at(sources.size()).Inode, 0u);
    EXPECT_EQ(read.last().Inode, 0u);

    // Begin keeps the identities given (read ahead) and reads those missing.
    TJournalRun run;
    run.Entries = {Move(sources.at(1), Path("x")), Move(sources.at(3), Path("y"))};
    // The identity given is kept as it stands (inode 2); the entry without one is read from its
    // file.
    run.Entries[0].Identity = {1, 2, 3, 4, 5};
    run = Begin(run);
    EXPECT_EQ(run.Entries[0].Identity.Inode, 2u);
    EXPECT_EQ(run.Entries[1].Identity.Inode, Platform::FileIdentity(sources.at(3)).Inode);
}

// A plan that has everything a planner makes: a chain shifted from its free end, a swap through a
// temporary name, a copy and a move into a folder the run creates.
class JournalPlan : public Journal {
protected:
    // Each of the six files holds its name in upper case; Original is the state every undo must
    // return to.
    void MakeFiles() {
        QDir(Path("f")).removeRecursively();
        for (const char* name : {"a", "b", "x", "y", "d", "e"})
            Write(QStringLiteral("f/%1").arg(name), QByteArray(name).toUpper());
        Original = Files();
    }

    // b -> c, then a -> b: a chain started from its free end. x and y swap through .swap; d is
    // copied and e moved into the new folders new and new/sub.
    TJournalRun Plan() {
        TJournalRun run;
        run.ProjectFileName = Path("p.tbx");
        run.Entries = {Move(F("b"), F("c")), Move(F("a"), F("b")),     Move(F("x"), F("y"), F(".swap")),
                       Move(F("y"), F("x")), Copy(F("d"), F("new/d")), Move(F("e"), F("new/sub/e"))};
        run.NewFolders = {F("new"), F("new/sub")};
        return Begin(run);
    }

    // The steps of the plan, in the order the run takes them.
    std::vector<std::function<bool()>> Steps() {
        // Each step returns whether it succeeded. Moves go through MoveFileNoReplace, so no step
        // overwrites anything.
        const auto move = [this](const char* from, const char* to) {
            return [=, this] { return Platform::MoveFileNoReplace(F(from), F(to)); };
        };
        return {move("b", "c"),
                move("a", "b"),
                move("x", ".swap"),
                move("y", "x"),
                move(".swap", "y"),
                [this] { return QDir().mkdir(F("new")); },
                [this] { return Platform::CopyFile(F("d"), F("new/d"), false); },
                [this] { return QDir().mkdir(F("new/sub")); },
                move("e", "new/sub/e")};
    }

    QString F(const char* name) const { return Path("f/") + QString::fromUtf8(name); }

    QStringList Original;
};

TEST_F(JournalPlan, UndoAfterAStopAtEveryStepPutsEveryFileBack) {
    const size_t stepCount = Steps().size();
    // k runs from 0 to the number of steps, so the undo is tried before any step, after every
    // partial run, and after a complete one. Each time all six files are restored and the journal
    // is marked undone.
    for (size_t k = 0; k <= stepCount; ++k) {
        SCOPED_TRACE("steps done: " + std::to_string(k));
        MakeFiles();
        const TJournalRun run = Plan();
        const auto steps = Steps();
        for (size_t i = 0; i < k; ++i)
            ASSERT_TRUE(steps[i]()) << i;
        QStringList lines;
        const TJournalUndoResult result = Undo(run, &lines);
        EXPECT_EQ(result.Failed, 0) << lines.join('\n').toStdString();
        EXPECT_EQ(result.Restored, 6);
        EXPECT_EQ(Files(), Original);
        ASSERT_FALSE(ListJournalRuns(Folder()).isEmpty());
        EXPECT_TRUE(ListJournalRuns(Folder()).first().Undone);
        // Undo of a run already undone changes nothing.
        const TJournalUndoResult again = Undo(run, &lines);
        EXPECT_EQ(again.Failed, 0);
        EXPECT_EQ(Files(), Original);
    }
    // What each file went through, said once per file.
    MakeFiles();
    const TJournalRun run = Plan();
    for (const auto& step : Steps())
        ASSERT_TRUE(step());
    QStringList lines;
    Undo(run, &lines);
    // There is one line per entry in plan order, then the created folders, removed deepest first.
    EXPECT_EQ(lines, (QStringList{
                         "moved back: " + F("c") + " -> " + F("b"), "moved back: " + F("b") + " -> " + F("a"),
                         "moved back: " + F("y") + " -> " + F("x"), "moved back: " + F("x") + " -> " + F("y"),
                         "copy removed: " + F("new/d"), "moved back: " + F("new/sub/e") + " -> " + F("e"),
                         "folder removed: " + F("new/sub"), "folder removed: " + F("new")}));
    lines.clear();
    Undo(run, &lines);
    // The repeated undo reports the first file as already in place and the copy as already gone.
    EXPECT_EQ(lines.first(), "already in place: " + F("b"));
    EXPECT_EQ(lines.at(4), "no copy to remove: " + F("new/d"));
}

TEST_F(JournalPlan, UndoKilledAtEveryFileOperationCompletesWhenRunAgain) {
    // Four steps stop the run with the swap half done (x at .swap, y at x); the other pass is the
    // complete run.
    for (const size_t runSteps : {size_t(4), Steps().size()}) {
        for (int allowed = 0;; ++allowed) {
            SCOPED_TRACE("run steps " + std::to_string(runSteps) + ", undo killed after " +
                         std::to_string(allowed) + " operations");
            MakeFiles();
            const TJournalRun run = Plan();
            const auto steps = Steps();
            for (size_t i = 0; i < runSteps; ++i)
                ASSERT_TRUE(steps[i]());
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                Platform::Testing::SetFaultHook(
                    [allowed, done = 0](TFaultPoint point, const QString&) mutable {
                        if (point == TFaultPoint::Rename || point == TFaultPoint::Unlink) {
                            if (done++ == allowed)
                                ::_exit(3);
                        }
                        return 0;
                    });
                UndoJournalRun(run, {});
                ::_exit(0);
            }
            int status = 0;
            ::waitpid(child, &status, 0);
            ASSERT_TRUE(WIFEXITED(status));
            // A second undo, run in this process, must finish whatever the killed one left behind.
            const TJournalUndoResult result = Undo(run);
            EXPECT_EQ(result.Failed, 0);
            EXPECT_EQ(Files(), Original);
            if (WEXITSTATUS(status) == 0)
                break; // the undo got through without being killed: every moment was tried
            // This bounds the loop in case undo never gets through.
            ASSERT_LT(allowed, 40);
        }
    }
}

TEST_F(Journal, AFileOnTheSourcePathKeepsOursUnderItsUndoName) {
    const QString a = Write("f/a", "ours");
    TJournalRun run;
    run.Entries = {Move(a, Path("f/b"))};
    run = Begin(run);
    ASSERT_TRUE(Platform::MoveFileNoReplace(a, Path("f/b")));
    // A stranger now sits on the source path, so undo cannot move b back to a.
    Write("f/a", "stranger");

    QStringList lines;
    TJournalUndoResult result = Undo(run, &lines);
    EXPECT_EQ(result.Failed, 1);
    EXPECT_EQ(Read(a), "stranger");
    // Our file leaves b but is parked under a name starting with .tobrix-undo-. It is counted as
    // failed, and the run is not marked undone.
    const QStringList parked = QDir(Path("f")).entryList({".tobrix-undo-*"}, QDir::Files | QDir::Hidden);
    ASSERT_EQ(parked.size(), 1);
    EXPECT_EQ(Read(Path("f/" + parked.first())), "ours");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines.first(), "left under a temporary name: " + Path("f/" + parked.first()) + " (" + a +
                                 " is taken by another file)");
    EXPECT_FALSE(ListJournalRuns(Folder()).first().Undone);

    // Once the stranger is gone, the next undo finishes the job from the undo name.
    ASSERT_TRUE(QFile::remove(a));
    result = Undo(run);
    EXPECT_EQ(result.Failed, 0);
    EXPECT_EQ(Read(a), "ours");
    EXPECT_EQ(Tree(), (QStringList{"f/", "f/a", "journal/", "journal/" + run.Path.section('/', -1)}));
    EXPECT_TRUE(ListJournalRuns(Folder()).first().Undone);
}

// Five copies: a made copy left unchanged, one edited afterwards, one whose target held other
// content before the run began, one onto its own source, and one from a source that does not
// exist.
TEST_F(Journal, OnlyTheRunsOwnUnchangedCopyIsRemoved) {
    const QString source = Write("f/src", "same");
    Write("f/kept", "differs");
    TJournalRun run;
    run.Entries = {Copy(source, Path("f/made")), Copy(source, Path("f/edited")), Copy(source, Path("f/kept")),
                   Copy(source, source), Copy(Path("f/unreadable"), Path("f/other"))};
    run = Begin(run);
    ASSERT_TRUE(Platform::CopyFile(source, Path("f/made"), false));
    ASSERT_TRUE(Platform::CopyFile(source, Path("f/edited"), false));
    // "diff" has the same four bytes as "same", so only the new modification time shows that the
    // copy was changed.
    Write("f/edited", "diff"); // same size, new time
    Write("f/other", "not ours");

    QStringList lines;
    const TJournalUndoResult result = Undo(run, &lines);
    // Only f/made is removed; everything else stays, and undo reports no failure.
    EXPECT_EQ(result.Restored, 1);
    EXPECT_EQ(result.Kept, 3);
    EXPECT_EQ(result.Failed, 0);
    EXPECT_FALSE(QFile::exists(Path("f/made")));
    EXPECT_EQ(Read(Path("f/edited")), "diff");
    EXPECT_EQ(Read(Path("f/kept")), "differs");
    EXPECT_EQ(Read(source), "same");
    EXPECT_EQ(Read(Path("f/other")), "not ours");
    EXPECT_TRUE(lines.at(1).startsWith("left in place: " + Path("f/edited")));
    EXPECT_EQ(lines.at(4),
              "left alone: " + Path("f/unreadable") + " (it could not be read when the run began)");
}

TEST_F(Journal, AMoveToAnotherFileSystemIsFoundBySizeAndTime) {
    // /dev/shm serves as a second file system; the test is skipped when there is none, or when it
    // shares a device with the temporary folder.
    QTemporaryDir other(QStringLiteral("/dev/shm/tobrix-test-XXXXXX"));
    if (!other.isValid() ||
        Platform::FileIdentity(other.path()).Device == Platform::FileIdentity(Dir.path()).Device)
        GTEST_SKIP() << "no second file system at /dev/shm";
    const QString source = Write("f/a", "travels");
    const QString target = other.path() + "/sub/a";
    TJournalRun run;
    run.Entries = {Move(source, target)};
    run.NewFolders = {other.path() + "/sub"};
    run = Begin(run);
    // A real modification time is recorded, and after the move it is the only thing besides the
    // size left to recognise the file by.
    EXPECT_GE(run.Entries.first().Identity.ModifiedNs, 0);
    ASSERT_TRUE(QDir().mkdir(other.path() + "/sub"));
    ASSERT_TRUE(Platform::MoveFileNoReplace(source, target));
    // A move across file systems gives the file a new inode, so the identity recorded at Begin
    // cannot match it by inode.
    ASSERT_NE(Platform::FileIdentity(target).Inode, run.Entries.first().Identity.Inode);

    const TJournalUndoResult result = Undo(run);
    EXPECT_EQ(result.Failed, 0);
    EXPECT_EQ(Read(source), "travels");
    // Undo also removes the folder the run created on the other file system.
    EXPECT_FALSE(QFile::exists(other.path() + "/sub"));
}
} // namespace
