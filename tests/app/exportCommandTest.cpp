// --export on the command line: the project's file list, or the rows of a test run, as an export file.
#include "app/headlessCommand.h"
#include "headlessCapture.h"
#include "project/tobrixProject.h"
#include "tempFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
// Write is called below as TTempFolder::Write, which names that base's member explicitly, and the
// using declaration brings THeadlessCapture's Run into this fixture's scope.
class ExportCommand : public ::testing::Test, protected TTempFolder, protected THeadlessCapture {
protected:
    using THeadlessCapture::Run;

    // The project is always saved as p.tbx in the temporary folder, so a second call in the same
    // test overwrites the first; the path is returned for the command line.
    QString Project(const QStringList& files, const QStringList& actions = {}) {
        TTobrixProject project;
        project.SetFiles(files);
        if (!actions.isEmpty())
            project.SetActions(actions);
        project.SaveToFile(Path("p.tbx"));
        return Path("p.tbx");
    }

    // The lines of an export without its byte-order mark.
    static QStringList Lines(const QString& path) {
        // An export must start with the UTF-8 byte-order mark; the three bytes are checked and
        // then cut off before decoding.
        QByteArray bytes = Read(path);
        EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
        // Lines end in CRLF, so "h\r\nr\r\n" splits into "h", "r" and "", and the empty last piece
        // proves that the final line was terminated too.
        QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
        EXPECT_EQ(lines.takeLast(), ""); // the last line ends too
        return lines;
    }
};

// The switch name is matched in any case, and the value is trimmed but keeps its own case; without
// the switch, ExportFileName stays unset rather than empty.
TEST_F(ExportCommand, TheSwitchInBothSpellings) {
    EXPECT_EQ(ParseCommandLine({"/export=a.csv", "p.tbx"}).ExportFileName, "a.csv");
    EXPECT_EQ(ParseCommandLine({"--save", "--EXPORT= /x/b c.XLSX ", "p.tbx"}).ExportFileName, "/x/b c.XLSX");
    EXPECT_EQ(ParseCommandLine({"--save", "p.tbx"}).ExportFileName, std::nullopt);
}

// The file gone is listed but never written, and b has a comma in its name, so the CSV must quote
// that field.
TEST_F(ExportCommand, WritesTheFileListInEveryFormat) {
    const QString a = TTempFolder::Write("in/a.txt", "data");
    const QString b = TTempFolder::Write("in/b,c.mp3", "hello!");
    const QString gone = Path("in/gone.ogg");
    const QString project = Project({a, b, gone});

    // A plain export is silent: nothing goes to either stream on success.
    ASSERT_EQ(Run({"--export=" + Path("list.csv"), project}), THeadlessStatus::Success) << Err.toStdString();
    EXPECT_EQ(Out, "");
    EXPECT_EQ(Err, "");
    const QStringList lines = Lines(Path("list.csv"));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "FileName,LastModifiedDate,FileType,FileSize,CreatedDate");
    // Splitting on commas works for a's row only because a's path has no comma; fields 2 and 3 are
    // the extension without its dot and the size in bytes, and "data" is 4 bytes.
    const QStringList first = lines[1].split(u',');
    ASSERT_EQ(first.size(), 5);
    EXPECT_EQ(first[0], a);
    EXPECT_FALSE(first[1].isEmpty());
    EXPECT_EQ(first.mid(2, 2), (QStringList{"txt", "4"}));
    // b's name holds a comma, so its field is quoted; "hello!" gives a size of 6.
    EXPECT_TRUE(lines[2].startsWith('"' + b + "\",")) << lines[2].toStdString();
    EXPECT_TRUE(lines[2].contains(",mp3,6,")) << lines[2].toStdString();
    // A file that is not there has the zero dates and size 0, as the grid shows it.
    EXPECT_EQ(lines[3], gone + ",12/30/1899,ogg,0,12/30/1899");

    // The format is picked from the extension in any case, as LIST.TXT shows; Start is checked as
    // the leading bytes and Holds as a fragment anywhere, and for xlsx only the zip signature at
    // the start tells anything, since Holds is empty.
    const struct {
        const char* Name;
        QByteArray Start;
        QByteArray Holds;
    } cases[] = {
        {"list.txt",
         "\xEF\xBB\xBF"
         "FileName\tLastModifiedDate\t",
         "\tmp3\t6\t"},
        {"LIST.TXT",
         "\xEF\xBB\xBF"
         "FileName\t",
         "\tmp3\t6\t"},
        {"list.html", "\xEF\xBB\xBF<!DOCTYPE HTML", "b,c.mp3</span>"},
        {"list.htm", "\xEF\xBB\xBF<!DOCTYPE HTML", "b,c.mp3</span>"},
        {"list.xml", "<?xml version=\"1.0\"", "FileName=\"" + b.toUtf8() + "\""},
        {"list.slk", "ID;PTOBRIX\r\n", "K\"" + b.toUtf8() + "\"\r\nC;X2;K\""},
        {"list.xlsx", "PK\x03\x04", ""},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(Run({"/export=" + Path(c.Name), project}), THeadlessStatus::Success) << c.Name;
        const QByteArray written = Read(Path(c.Name));
        EXPECT_TRUE(written.startsWith(c.Start)) << c.Name;
        EXPECT_TRUE(written.contains(c.Holds)) << c.Name;
    }
}

// The switches change the loaded project before the export: a is cleared, then b and the folder's
// c are added, and the rows follow that order.
TEST_F(ExportCommand, AfterTheFileListSwitches) {
    const QString a = TTempFolder::Write("in/a.txt");
    const QString b = TTempFolder::Write("in/b.txt");
    TTempFolder::Write("more/c.txt");
    const QString project = Project({a});
    ASSERT_EQ(Run({"/clearfiles", "/addfile=" + b, "/addfilesfromfolder=" + Path("more"),
                   "/export=" + Path("l.csv"), project}),
              THeadlessStatus::Success)
        << Err.toStdString();
    const QStringList lines = Lines(Path("l.csv"));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[1].startsWith(b + ','));
    EXPECT_TRUE(lines[2].startsWith(Path("more/c.txt") + ','));
    // Without --save the project stays as it was.
    TTobrixProject saved;
    // Reloading from disk shows that the export used the changed project in memory only.
    saved.LoadFromFile(project);
    EXPECT_EQ(saved.FileList().Items(), QStringList{a});

    // An empty list gives the field names alone.
    ASSERT_EQ(Run({"--clearfiles", "--export=" + Path("none.csv"), project}), THeadlessStatus::Success);
    EXPECT_EQ(Lines(Path("none.csv")),
              QStringList{"FileName,LastModifiedDate,FileType,FileSize,CreatedDate"});
}

// With --test, the rows go to the file instead of Out, while the closing message still goes to
// Err. Each file has one row with its number and source, and then one row per action with the name
// after that action: TO_UPPER makes a.txt into A.txt, and ADD_PREFIX:x; then makes xA.txt.
TEST_F(ExportCommand, WritesTheRowsOfATestRunInsteadOfPrintingThem) {
    const QString a = TTempFolder::Write("a.txt");
    const QString project = Project({a}, {"TO_UPPER", "ADD_PREFIX:x;"});
    ASSERT_EQ(Run({"--test", "--export=" + Path("plan.csv"), project}), THeadlessStatus::Success)
        << Err.toStdString();
    EXPECT_EQ(Out, "");
    EXPECT_EQ(Err, "information: Test finished. Please see log for details.\n");
    EXPECT_EQ(Lines(Path("plan.csv")),
              (QStringList{"FileNo,SourceFileName,Action,TargetFileName,ErrorOrWarning", "1," + a + ",,,",
                           ",,TO_UPPER,A.txt,", ",,ADD_PREFIX:x;,xA.txt,"}));
    // A test run renames nothing, so a is still in place.
    EXPECT_TRUE(QFile::exists(a));

    ASSERT_EQ(Run({"-t", "/export=" + Path("plan.slk"), project}), THeadlessStatus::Success);
    // In the SLK, the action row has an empty cell in column 1 before its action in column 3.
    EXPECT_TRUE(Read(Path("plan.slk")).contains("C;X1;Y3;K\"\"\r\nC;X3;K\"TO_UPPER\"\r\n"));
    for (const char* name : {"plan.txt", "plan.html", "plan.xml", "plan.xlsx"}) {
        ASSERT_EQ(Run({"--test", "--export=" + Path(name), project}), THeadlessStatus::Success) << name;
        EXPECT_TRUE(QFile::exists(Path(name))) << name;
    }

    // A run that does not start (no files) writes nothing.
    ASSERT_EQ(Run({"--clearfiles", "--test", "--export=" + Path("empty.csv"), project}),
              THeadlessStatus::RunFailed);
    // With no files the run fails before it starts, so not even an empty export is created.
    EXPECT_FALSE(QFile::exists(Path("empty.csv")));
}

// A file number only the file's own row has: null in the action rows, where the text fields are "".
TEST_F(ExportCommand, WritesTheRowsOfATestRunAsJson) {
    const QString a = TTempFolder::Write("a.txt");
    const QString project = Project({a}, {"TO_UPPER", "ADD_PREFIX:x;"});
    ASSERT_EQ(Run({"--test", "--export=" + Path("plan.json"), project}), THeadlessStatus::Success)
        << Err.toStdString();
    EXPECT_EQ(Out, "");
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(Read(Path("plan.json")), &error);
    // The parse error is checked first, so a broken file reports the parser's message instead of a
    // confusing array mismatch.
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    const QJsonArray expected = {
        QJsonObject{{"FileNo", 1},
                    {"SourceFileName", a},
                    {"Action", ""},
                    {"TargetFileName", ""},
                    {"ErrorOrWarning", ""}},
        QJsonObject{{"FileNo", QJsonValue::Null},
                    {"SourceFileName", ""},
                    {"Action", "TO_UPPER"},
                    {"TargetFileName", "A.txt"},
                    {"ErrorOrWarning", ""}},
        QJsonObject{{"FileNo", QJsonValue::Null},
                    {"SourceFileName", ""},
                    {"Action", "ADD_PREFIX:x;"},
                    {"TargetFileName", "xA.txt"},
                    {"ErrorOrWarning", ""}},
    };
    // The array is compared element by element, so the row order and every field, null FileNo
    // included, must match.
    EXPECT_EQ(document.array(), expected) << document.toJson().toStdString();
    EXPECT_TRUE(QFile::exists(a));
}

TEST_F(ExportCommand, WrongUsageAndFilesThatCannotBeWritten) {
    const QString project = Project({TTempFolder::Write("a.txt")}, {"TO_UPPER"});
    // An unknown extension, no extension and an empty name all give the same usage error; the name
    // is checked before anything runs, so the --saveas target is not written either.
    for (const QString& name : {Path("list.doc"), Path("list"), QString()}) {
        EXPECT_EQ(Run({"--saveas=" + Path("new.tbx"), "--export=" + name, project}), THeadlessStatus::Usage);
        EXPECT_EQ(Err,
                  "error: '" + name +
                      "' names no export format; the file name must end in txt, csv, html, htm, xml, slk, "
                      "xlsx or json.\n");
    }
    // Tree lists the temporary folder, so only these two entries prove that new.tbx was never
    // saved.
    EXPECT_EQ(Tree(), (QStringList{"a.txt", "p.tbx"})); // nothing saved, nothing written

    // A missing parent folder fails the file-list export and the test-run export alike; only the
    // message up to the system's reason is checked.
    const QString missing = Path("no/folder/list.csv");
    for (const QStringList& args :
         {QStringList{"--export=" + missing, project}, {"--test", "--export=" + missing, project}}) {
        EXPECT_EQ(Run(args), THeadlessStatus::Usage);
        EXPECT_TRUE(Err.contains("error: Cannot write the file '" + missing + "': ")) << Err.toStdString();
    }
    EXPECT_EQ(Tree(), (QStringList{"a.txt", "p.tbx"}));
}
// An export or a saved project writes only regular files: through a link its target, never a device (a FIFO
// stands in for one), a folder or a file the link would create elsewhere.
TEST_F(ExportCommand, WritesOnlyRegularFiles) {
    const QString project = Project({TTempFolder::Write("a.txt")});
    // mkfifo creates the FIFO with owner-only read and write access; the two links to it differ
    // only in the extension that selects an export or a project save.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("fifo")).constData(), 0600), 0);
    QFile::link(Path("fifo"), Path("to-fifo.csv"));
    QFile::link(Path("fifo"), Path("to-fifo.tbx"));
    // This link's target lies in a folder that does not exist, so following it would create a file
    // outside the link's place.
    QFile::link(Path("elsewhere/list.csv"), Path("dangling.csv"));
    QDir().mkdir(Path("folder.xlsx"));
    // The snapshot lets each refused case prove that nothing was created, removed or replaced.
    const QStringList before = Tree();
    const struct {
        QStringList Args;
        const char* Reason;
    } refused[] = {
        {{"--export=" + Path("to-fifo.csv"), project}, "Not a regular file"},
        {{"--test", "--export=" + Path("to-fifo.csv"), project}, "Not a regular file"},
        {{"--export=" + Path("dangling.csv"), project}, "A symbolic link that leads to no file"},
        {{"--export=" + Path("folder.xlsx"), project}, "Is a directory"},
        {{"--saveas=" + Path("to-fifo.tbx"), project}, "Not a regular file"},
        {{"--saveas=" + Path("folder.xlsx"), project}, "Is a directory"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.Args.join(' ').toStdString());
        EXPECT_EQ(Run(c.Args), THeadlessStatus::Usage);
        EXPECT_TRUE(Err.contains(c.Reason)) << Err.toStdString();
        EXPECT_EQ(Tree(), before);
    }
    // The FIFO must survive as a FIFO, not be replaced by a regular file.
    EXPECT_TRUE(QFileInfo(Path("fifo")).exists() && !QFileInfo(Path("fifo")).isFile());

    // Through a link to a regular file, the file is replaced and the link kept.
    TTempFolder::Write("real.csv", "old");
    QFile::link(Path("real.csv"), Path("link.csv"));
    EXPECT_EQ(Run({"--export=" + Path("link.csv"), project}), THeadlessStatus::Success) << Err.toStdString();
    EXPECT_TRUE(QFileInfo(Path("link.csv")).isSymLink());
    // Reading real.csv, the link's target, shows that the export replaced "old" with the header.
    EXPECT_TRUE(Lines(Path("real.csv")).first().startsWith("FileName,"));
    QFile::link(Path("p.tbx"), Path("link.tbx"));
    EXPECT_EQ(Run({"--saveas=" + Path("link.tbx"), "--add-action=TO_LOWER", project}),
              THeadlessStatus::Success);
    EXPECT_TRUE(QFileInfo(Path("link.tbx")).isSymLink());
    // The save through the link wrote p.tbx itself, with the added action.
    EXPECT_TRUE(Read(Path("p.tbx")).contains("TO_LOWER"));
}
} // namespace
