// Whole projects built on the command line: actions and options as switches, checked before anything is
// read or written, applied after the file-list switches and before save and run.
#include "app/headlessCommand.h"
#include "headlessCapture.h"
#include "project/tobrixProject.h"
#include "tempFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

namespace {
// Fixture for project-building switches: each test gets a temporary folder and captured Out/Err,
// and Saved reads back what a command wrote.
class ProjectSwitches : public ::testing::Test, protected TTempFolder, protected THeadlessCapture {
protected:
    using THeadlessCapture::Run;
    // The project as the window's loader reads it.
    std::unique_ptr<TTobrixProject> Saved(const QString& name = "p.tbx") const {
        // A fresh project loaded from disk on each call, so the checks see what the save wrote and
        // nothing held in memory.
        auto project = std::make_unique<TTobrixProject>();
        project->LoadFromFile(Path(name));
        return project;
    }
};

// Every case saves into the same p.tbx, so each starts from the previous case's result;
// --clear-actions leaves only TO_LOWER although the first case had added two actions.
TEST_F(ProjectSwitches, EachSwitchSetsWhatTheWindowWould) {
    // A minimal project file for the first case to load.
    Write("p.tbx", QByteArray("\xEF\xBB\xBF") + "object TTobrixProject\r\nend\r\n");
    struct TCase {
        QStringList Args;
        std::function<void(const TTobrixProject&)> Check;
    };
    const TCase cases[] = {
        {{"--add-action=ADD_PREFIX:a;", "/add-action=ADD_SUFFIX:b;"},
         [](const TTobrixProject& p) {
             // Actions keep the order of their switches, and the slash form adds like "--".
             EXPECT_EQ(p.FilenameActionList().Items(), (QStringList{"ADD_PREFIX:a;", "ADD_SUFFIX:b;"}));
         }},
        {{"--add-ext-action=CHANGE_EXTENSION:txt;", "--add-ext-action=TO_UPPER"},
         [](const TTobrixProject& p) {
             // Extension actions go to their own list; the filename actions from the earlier case
             // are not touched.
             EXPECT_EQ(p.ExtensionActionList().Items(), (QStringList{"CHANGE_EXTENSION:txt;", "TO_UPPER"}));
         }},
        {{"--clear-actions", "--add-action=TO_LOWER"},
         [](const TTobrixProject& p) { EXPECT_EQ(p.FilenameActionList().Items(), QStringList{"TO_LOWER"}); }},
        {{"/clear-ext-actions"},
         [](const TTobrixProject& p) { EXPECT_TRUE(p.ExtensionActionList().IsEmpty()); }},
        {{"--move"}, [](const TTobrixProject& p) { EXPECT_TRUE(p.Renaming()); }},
        {{"/copy"}, [](const TTobrixProject& p) { EXPECT_FALSE(p.Renaming()); }},
        {{"--target=out"},
         [this](const TTobrixProject& p) { EXPECT_EQ(p.TargetDir(), QDir::currentPath() + "/out"); }},
        {{"--target=" + Path("t")}, [this](const TTobrixProject& p) { EXPECT_EQ(p.TargetDir(), Path("t")); }},
        {{"--target="}, [](const TTobrixProject& p) { EXPECT_TRUE(p.TargetDir().isEmpty()); }},
        {{"--overwrite"}, [](const TTobrixProject& p) { EXPECT_TRUE(p.OverwriteExisting()); }},
        {{"--no-overwrite"}, [](const TTobrixProject& p) { EXPECT_FALSE(p.OverwriteExisting()); }},
        {{"--no-break-on-error"}, [](const TTobrixProject& p) { EXPECT_FALSE(p.BreakOnError()); }},
        {{"/break-on-error"}, [](const TTobrixProject& p) { EXPECT_TRUE(p.BreakOnError()); }},
        {{"--nfc"}, [](const TTobrixProject& p) { EXPECT_TRUE(p.NormalizeToNfc()); }},
        {{"--nfc", "/no-nfc"}, [](const TTobrixProject& p) { EXPECT_FALSE(p.NormalizeToNfc()); }},
        {{"--log=" + Path("run.xml"), "--log-type=XML", "--append-log"},
         [this](const TTobrixProject& p) {
             EXPECT_EQ(p.LogFile(), Path("run.xml"));
             // The text "XML" is stored as log type 1, and "text" below as 0.
             EXPECT_EQ(p.LogType(), 1);
             EXPECT_TRUE(p.AppendLog());
         }},
        {{"--log=", "--log-type=text", "/no-append-log"},
         [](const TTobrixProject& p) {
             EXPECT_TRUE(p.LogFile().isEmpty());
             EXPECT_EQ(p.LogType(), 0);
             EXPECT_FALSE(p.AppendLog());
         }},
    };
    for (const TCase& c : cases) {
        // Every failure message carries the switches of its case.
        SCOPED_TRACE(c.Args.join(u' ').toStdString());
        // --save and the project path follow the case's switches, so each case is applied and
        // written.
        EXPECT_EQ(Run(c.Args + QStringList{"--save", Path("p.tbx")}), THeadlessStatus::Success)
            << Err.toStdString();
        // The temporary unique_ptr lives until the end of the full expression, so Check reads a
        // live project.
        c.Check(*Saved());
    }
}

// Each bad switch is refused with a usage error before anything happens: the project bytes stay
// the same, the listed file is not moved, Out stays empty and no log is created.
TEST_F(ProjectSwitches, WrongActionsAndValuesChangeNothing) {
    const QString file = Write("in/a.txt", "A");
    // The exact bytes the project file must still hold after every refused case.
    const QByteArray before = QByteArray("\xEF\xBB\xBF") + "object TTobrixProject\r\nend\r\n";
    Write("p.tbx", before);
    // A FIFO and a link to it stand in for a device.
    const QString fifo = Path("fifo");
    // mkfifo returns 0 on success.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A symbolic link to the FIFO, so the checks are shown to look at what a link leads to.
    QFile::link(fifo, Path("to-fifo"));
    // Message is a substring that Err must contain, not the whole error.
    const struct {
        QString Arg;
        QString Message;
    } cases[] = {
        {"--add-action=ADD_PREFX:x;",
         "error: The action 'ADD_PREFX:x;' names no kind of action that Tobrix knows."},
        {"--add-action=CHANGE_EXTENSION:txt;", "error: The action 'CHANGE_EXTENSION:txt;' names no kind"},
        {"--add-action=CUT_PREFIX:two;",
         "error: The action 'CUT_PREFIX:two;' needs a number where it has none."},
        {"--add-action=USE_NUMERIC_SCHEMA:x1;APPLYING:REPLACE;SEPARATOR:;", "needs a number"},
        {"--add-action=ADD_SUFFIX:;",
         "error: The action 'ADD_SUFFIX:;' lacks the value that its kind needs."},
        {"--add-action=ADD_PREFIX:a*b;", "error: File names must not contain the following characters:"},
        {"--add-ext-action=FOO", "error: The action 'FOO' names no kind"},
        {"--log-type=csv", "error: '--log-type=csv' has a value that it cannot take"},
        {"--sort=random", "error: '--sort=random' has a value that it cannot take"},
        {"--sort=size:up", "error: '--sort=size:up' has a value that it cannot take"},
        // What a run would fail on is refused before it.
        {"--add-action=CUT_PREFIX:99999999999999999999;", "needs a number where it has none"},
        {"--add-action=CUT_SUFFIX:2147483648;", "needs a number where it has none"},
        {"--add-action=USE_NUMERIC_SCHEMA:##99999999999;APPLYING:REPLACE;SEPARATOR:;", "needs a number"},
        {"--add-action=EXPRESSION:((((;", "has an expression that cannot be evaluated: "},
        {"--add-action=EXPRESSION:upper();", "Too few parameters in 'upper' function"},
        {"--add-action=EXPRESSION:'a' <CURRENT_NAME>;", "has an expression that cannot be evaluated"},
        {"--add-action=REPLACE_REGEX:IMG_(\\d;REPLACE_WITH:x;",
         "has a regular expression that is not valid: Missing closing parenthesis at position 7"},
        // Values that the stored action would read back as others.
        {"--add-action=REPLACE_SUBSTRING:REPLACE_WITHab;REPLACE_WITH:Y;", "holds 'REPLACE_WITH'"},
        {"--add-action=REPLACE_SUBSTRING:a;REPLACE_WITH:b_case_sensitive;", "holds 'CASE_SENSITIVE'"},
        // Paths that are no folder or no regular file, or that would land raw in the log.
        {"--target=" + fifo, "error: the target '" + fifo + "' is not a folder"},
        {"--target=" + Path("to-fifo"), "is not a folder"},
        {"--target=" + Path("two\nlines"), "holds a line break or another control character"},
        {"--log=" + fifo, "error: Tobrix does not write to '" + fifo + "': Not a regular file"},
        {"--log=" + Path("to-fifo"), "Not a regular file"},
        {"--log=" + Path("in"), "error: Tobrix does not write to"},
        {"--log=" + Path("nowhere-link"), "A symbolic link that leads to no file"},
        {"--log=" + Path("run\r.log"), "holds a line break or another control character, which a path given "
                                       "to --log= cannot hold"},
    };
    // A dangling link, made before the loop runs the cases that name it.
    QFile::link(Path("gone/x.log"), Path("nowhere-link"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Arg.toStdString());
        // --move, --save and -e come with every case, so a check that came too late would show up
        // as a changed project or a moved file.
        EXPECT_EQ(Run({"--addfile=" + file, c.Arg, "--move", "--save", "-e", Path("p.tbx")}),
                  THeadlessStatus::Usage);
        EXPECT_TRUE(Err.contains(c.Message)) << Err.toStdString();
        EXPECT_EQ(Read(Path("p.tbx")), before);
        EXPECT_EQ(Read(file), "A");
        EXPECT_TRUE(Out.isEmpty());
    }
    // The dangling link's target was never created, so nothing was written through it.
    EXPECT_FALSE(QFile::exists(Path("gone/x.log")));
}

TEST_F(ProjectSwitches, ANewProjectOverAFolderIsBuiltTestedAndRun) {
    Write("trip/b.jpg", "B");
    // Written after b, yet the saved list below has a first.
    Write("trip/a.jpg", "A");
    const QString project = Path("trip.tbx");
    // The file list comes first: the actions and options then apply to it, the save keeps them, the test
    // run sees them.
    EXPECT_EQ(Run({"--saveas=" + project, "--addfilesfromfolder=" + Path("trip"), "--add-action=TO_UPPER",
                   "--add-action=USE_NUMERIC_SCHEMA:01;APPLYING:PREFIX;SEPARATOR:_;",
                   "--target=" + Path("out"), "--copy", "--test", project}),
              THeadlessStatus::Success)
        << Err.toStdString();
    // The actions apply in list order: a.jpg becomes A.jpg under TO_UPPER, then 01_A.jpg under the
    // numbering.
    EXPECT_TRUE(Out.contains("01_A.jpg")) << Out.toStdString();
    // --test printed the new names but copied nothing to the target.
    EXPECT_TRUE(QDir(Path("out")).entryList(QDir::Files).isEmpty());

    const std::unique_ptr<TTobrixProject> saved = Saved("trip.tbx");
    EXPECT_EQ(saved->FileList().Items(), (QStringList{Path("trip/a.jpg"), Path("trip/b.jpg")}));
    EXPECT_EQ(saved->FilenameActionList().Items(),
              (QStringList{"TO_UPPER", "USE_NUMERIC_SCHEMA:01;APPLYING:PREFIX;SEPARATOR:_;"}));
    EXPECT_EQ(saved->TargetDir(), Path("out"));
    // --copy is stored as Renaming off.
    EXPECT_FALSE(saved->Renaming());

    // Only -e and the project: the saved actions, target and copy setting drive this run.
    EXPECT_EQ(Run({"-e", project}), THeadlessStatus::Success) << Err.toStdString();
    EXPECT_EQ(Read(Path("out/01_A.jpg")), "A");
    EXPECT_EQ(Read(Path("out/02_B.jpg")), "B");
    // Copying leaves the source in place.
    EXPECT_EQ(Read(Path("trip/a.jpg")), "A");
}

// A pattern with groups and an escaped ";" goes through the command line, the project file and a run as
// typed; a pattern broken by hand fails each file alone, and nothing of it is moved.
TEST_F(ProjectSwitches, RegexActionsRunAsTypedAndFailAloneWhenBroken) {
    // The lower-case "img_" in the pattern still matches this upper-case name, as the result below
    // shows.
    Write("trip/IMG_20240501_7.jpg", "A");
    Write("trip/notes.txt", "N");
    const QString project = Path("trip.tbx");
    // In the action text "\\;" reads as "\;", which keeps the semicolon from ending the field; the
    // replacement puts the third, second and first groups joined by dots, then a literal ";" and
    // the fourth group.
    const QString action = "REPLACE_REGEX:img_(\\d{4})(\\d\\d)(\\d\\d)_(\\d+);REPLACE_WITH:$3.$2.$1\\;$4;";
    EXPECT_EQ(Run({"--saveas=" + project, "--addfilesfromfolder=" + Path("trip"), "--add-action=" + action,
                   "--move", "-e", project}),
              THeadlessStatus::Success)
        << Err.toStdString();
    // The action is stored exactly as typed, escape included.
    EXPECT_EQ(Saved("trip.tbx")->FilenameActionList().Items(), QStringList{action});
    EXPECT_EQ(Read(Path("trip/01.05.2024;7.jpg")), "A");
    EXPECT_EQ(Read(Path("trip/notes.txt")), "N");

    // Built in code and saved directly, because the switch check would refuse this pattern on the
    // command line.
    TTobrixProject broken;
    broken.SetFiles({Path("trip/notes.txt")});
    broken.SetActions({"REPLACE_REGEX:(notes;REPLACE_WITH:x;"});
    broken.SetRenaming(true);
    broken.SaveToFile(Path("broken.tbx"));
    EXPECT_EQ(Run({"-e", Path("broken.tbx")}), THeadlessStatus::RunFailed);
    // The run reports the pattern error per file and ends as a failed run.
    EXPECT_TRUE(Err.contains("Missing closing parenthesis at position 6")) << Err.toStdString();
    // The file under the broken pattern is neither renamed nor moved.
    EXPECT_EQ(Read(Path("trip/notes.txt")), "N");
}

// --sort orders the list after the file-list switches and before the run, by every key and both ways.
TEST_F(ProjectSwitches, SortOrdersTheListBeforeSaveAndRun) {
    // Sizes of 10, 2, 5 and 3 bytes give the size order a single answer.
    Write("pics/IMG_10.jpg", "1234567890");
    Write("pics/img_2.JPG", "12");
    Write("pics/IMG_1.png", "12345");
    Write("pics/IMG_02.jpg", "123");
    const QString project = Path("pics.tbx");
    // Each call clears the list, adds the folder again, sorts with the given key and saves, then
    // returns the bare file names.
    const auto sortedBy = [&](const QString& key) {
        EXPECT_EQ(Run({"--saveas=" + project, "--clearfiles", "--addfilesfromfolder=" + Path("pics"),
                       "--sort=" + key, project}),
                  THeadlessStatus::Success)
            << Err.toStdString();
        QStringList names;
        for (const QString& file : Saved("pics.tbx")->FileList().Items())
            names.append(file.mid(file.lastIndexOf(u'/') + 1));
        return names;
    };
    // Natural order compares the digit runs as numbers and ignores case: 1, then 2 and 02, then
    // 10.
    EXPECT_EQ(sortedBy("natural"), (QStringList{"IMG_1.png", "img_2.JPG", "IMG_02.jpg", "IMG_10.jpg"}));
    // Spaces around the key and direction and their case are ignored.
    EXPECT_EQ(sortedBy(" Natural : DESC "),
              (QStringList{"IMG_10.jpg", "IMG_02.jpg", "img_2.JPG", "IMG_1.png"}));
    // By name the digits compare character by character, so 02 comes before 1 and 10, and "img_2"
    // comes last.
    EXPECT_EQ(sortedBy("name"), (QStringList{"IMG_02.jpg", "IMG_1.png", "IMG_10.jpg", "img_2.JPG"}));
    // By size: 2, 3, 5 and 10 bytes.
    EXPECT_EQ(sortedBy("size"), (QStringList{"img_2.JPG", "IMG_02.jpg", "IMG_1.png", "IMG_10.jpg"}));
    EXPECT_EQ(sortedBy("size:desc"), (QStringList{"IMG_10.jpg", "IMG_1.png", "IMG_02.jpg", "img_2.JPG"}));
    // The one png sorts after the jpg names by type.
    EXPECT_EQ(sortedBy("type").last(), "IMG_1.png");

    // Numbered after the sort: the enumeration follows the natural order.
    EXPECT_EQ(
        Run({"--sort=natural", "--clear-actions",
             "--add-action=USE_NUMERIC_SCHEMA:1;APPLYING:PREFIX;SEPARATOR:-;", "--move", "-e", project}),
        THeadlessStatus::Success)
        << Err.toStdString();
    EXPECT_EQ(Read(Path("pics/1-IMG_1.png")), "12345");
    EXPECT_EQ(Read(Path("pics/2-img_2.JPG")), "12");
    EXPECT_EQ(Read(Path("pics/3-IMG_02.jpg")), "123");
    EXPECT_EQ(Read(Path("pics/4-IMG_10.jpg")), "1234567890");
}

// Names from a table beside the project: a relative table counts from the project's folder, whatever the
// current folder; a file whose name the table lacks fails alone, visibly (the evaluator names the key).
TEST_F(ProjectSwitches, NamesComeFromATableBesideTheProject) {
    // The second row's value is quoted because it holds a comma; rows end in CR LF.
    Write("job/names.csv", "IMG_1,Rome\r\nIMG_2,\"Forum, at night\"\r\n");
    Write("job/pics/IMG_1.jpg", "1");
    Write("job/pics/IMG_2.jpg", "2");
    Write("job/pics/IMG_3.jpg", "3");
    const QString project = Path("job/p.tbx");
    // The relative table name counts from the project's folder, not the current one;
    // --no-break-on-error lets the other files go on after IMG_3 fails, and the run as a whole
    // reports failure.
    EXPECT_EQ(Run({"--saveas=" + project, "--addfilesfromfolder=" + Path("job/pics"),
                   "--add-action=EXPRESSION:csv_lookup('names.csv', <CURRENT_NAME>, 2);", "--move",
                   "--no-break-on-error", "-e", project}),
              THeadlessStatus::RunFailed)
        << Err.toStdString();
    EXPECT_EQ(Read(Path("job/pics/Rome.jpg")), "1");
    // The quoted table value is used without its quotes, comma included.
    EXPECT_EQ(Read(Path("job/pics/Forum, at night.jpg")), "2");
    // The file with no row in the table keeps its name.
    EXPECT_EQ(Read(Path("job/pics/IMG_3.jpg")), "3");
    // The error shows the expression with <CURRENT_NAME> replaced by the name without its
    // extension.
    EXPECT_TRUE(Err.contains("IMG_3.jpg: Unable to process expression: csv_lookup('names.csv', 'IMG_3', 2)."))
        << Err.toStdString();
}

// A content hash in the name marks copies of one file alike, whatever they were called.
TEST_F(ProjectSwitches, AHashOfTheContentNamesTheFile) {
    Write("dup/a.txt", "abc");
    // The contents differ in one byte only, yet the twelve-character prefixes below differ.
    Write("dup/b.txt", "abd");
    const QString project = Path("dup.tbx");
    // substr from 1 with length 12 keeps the first twelve hex digits of the hash as the new name;
    // the extension stays.
    EXPECT_EQ(Run({"--saveas=" + project, "--addfilesfromfolder=" + Path("dup"),
                   "--add-action=EXPRESSION:substr(file_hash(<FILE_PATH>, 'sha256'), 1, 12);", "--move", "-e",
                   project}),
              THeadlessStatus::Success)
        << Err.toStdString();
    // SHA-256 of "abc" and of "abd".
    EXPECT_EQ(Read(Path("dup/ba7816bf8f01.txt")), "abc");
    EXPECT_EQ(Read(Path("dup/a52d159f262b.txt")), "abd");
}
} // namespace
