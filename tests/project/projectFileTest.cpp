// The ".tbx" file: byte-exact writing, every reading variant, and the errors of bad files.
#include "project/projectFile.h"
#include "base/stringList.h"
#include "base/tobrixError.h"
#include "project/tobrixProject.h"
#include "tempFolder.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// The UTF-8 byte-order mark that SaveToData puts in front of every project it writes.
const QByteArray Bom = QByteArrayLiteral("\xEF\xBB\xBF");

// Reads a fixture from the folder named by TOBRIX_TEST_DATA. A file that cannot be opened records
// a failure and yields an empty array, so the comparison that follows fails too.
QByteArray Fixture(const char* name) {
    QFile file(QStringLiteral(TOBRIX_TEST_DATA "/project/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// Runs the call and returns the ETobrixError message, or "(no error)" when the call returns
// normally; other exception types are not caught.
QString ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const ETobrixError& e) {
        return e.Message();
    }
    return QStringLiteral("(no error)");
}

// The project of the example file, built through edits as a user would.
void MakeExampleProject(TTobrixProject& project) {
    // Only these properties are set and all others stay at their defaults, which
    // ExpectExampleProject checks, for example, for BreakOnError being true.
    project.AddFiles({"C:\\Photos\\Trip\\IMG_0001.jpg", "C:\\Photos\\Trip\\IMG_0002.jpg",
                      "C:\\Photos\\Trip\\Kid's dog.jpg"});
    project.AddActions({"ADD_PREFIX:Trip_;"});
    project.AddExtActions({"CHANGE_EXTENSION:jpeg;"});
    project.SetTargetDir("D:\\Sorted");
    project.SetDescription("Photos from the trip");
    project.SetOverwritePrompt(false);
    project.SetRenaming(true);
    project.SetLogFile("D:\\Sorted\\rename.log");
    project.SetLogType(1);
}

// Besides the values, this checks that the project is unmodified and has no undo steps, which
// holds both for the edited project after the fixture is compared and for a freshly loaded one.
void ExpectExampleProject(const TTobrixProject& project) {
    EXPECT_EQ(project.FileList().Items(),
              QStringList({"C:\\Photos\\Trip\\IMG_0001.jpg", "C:\\Photos\\Trip\\IMG_0002.jpg",
                           "C:\\Photos\\Trip\\Kid's dog.jpg"}));
    EXPECT_EQ(project.FilenameActionList().Items(), QStringList({"ADD_PREFIX:Trip_;"}));
    EXPECT_EQ(project.ExtensionActionList().Items(), QStringList({"CHANGE_EXTENSION:jpeg;"}));
    EXPECT_EQ(project.TargetDir(), "D:\\Sorted");
    EXPECT_EQ(project.Description(), "Photos from the trip");
    EXPECT_FALSE(project.OverwritePrompt());
    EXPECT_TRUE(project.BreakOnError());
    EXPECT_TRUE(project.Renaming());
    EXPECT_EQ(project.LogFile(), "D:\\Sorted\\rename.log");
    EXPECT_EQ(project.LogType(), 1);
    EXPECT_FALSE(project.Modified());
    EXPECT_FALSE(project.CanUndo());
}

TEST(ProjectFileWriting, NewProjectHasThreeLines) {
    TTobrixProject project;
    EXPECT_EQ(project.SaveToData(), Bom + "object TTobrixProject\r\n  EngineVersion = '1.0.0.0'\r\nend\r\n");
}

TEST(ProjectFileWriting, ExampleProjectByteForByte) {
    TTobrixProject project;
    MakeExampleProject(project);
    // A byte-for-byte comparison with the fixture, so any change in quoting, property order,
    // indentation or line ends shows up here.
    EXPECT_EQ(project.SaveToData(), Fixture("example.tbx"));
}

// With every property away from its default, each one is written, which shows the fixed table
// order. Lists end with #13#10 because each item is followed by CR LF. Booleans are written True
// or False, and integers in decimal with a sign when negative.
TEST(ProjectFileWriting, EveryPropertyInTableOrder) {
    TTobrixProject project;
    project.SetEngineVersion("2.1");
    project.AddFiles({"/f"});
    project.AddActions({"TO_UPPER"});
    project.AddExtActions({"TO_LOWER"});
    project.SetTargetDir("/t");
    project.SetDescription("d");
    project.SetAuthor("a");
    project.SetModifier("m");
    project.SetOverwritePrompt(false);
    project.SetBreakOnError(false);
    project.SetOverwriteExisting(true);
    project.SetRenaming(true);
    project.SetLogFile("/l");
    project.SetAppendLog(true);
    project.SetLogType(-2);
    project.SetExtendedLogFile("/x");
    project.SetAppendExtendedLog(true);
    project.SetExtendedLogScript("s");
    EXPECT_EQ(project.SaveToData(), Bom + "object TTobrixProject\r\n"
                                          "  EngineVersion = '2.1'\r\n"
                                          "  Files = '/f'#13#10\r\n"
                                          "  FilenameActions = 'TO_UPPER'#13#10\r\n"
                                          "  ExtensionActions = 'TO_LOWER'#13#10\r\n"
                                          "  TargetDir = '/t'\r\n"
                                          "  Description = 'd'\r\n"
                                          "  Author = 'a'\r\n"
                                          "  Modifier = 'm'\r\n"
                                          "  OverwritePrompt = False\r\n"
                                          "  BreakOnError = False\r\n"
                                          "  OverwriteExisting = True\r\n"
                                          "  Renaming = True\r\n"
                                          "  LogFile = '/l'\r\n"
                                          "  AppendLog = True\r\n"
                                          "  LogType = -2\r\n"
                                          "  ExtendedLogFile = '/x'\r\n"
                                          "  AppendExtendedLog = True\r\n"
                                          "  ExtendedLogScript = 's'\r\n"
                                          "end\r\n");
}

// FormatString writes runs of plain characters inside single quotes and every other character as
// #code. A value longer than 64 UTF-16 units starts on its own line, indented four spaces, with
// one piece of 64 units per line joined by " +". For example, 64 a's plus "b" gives a line of 64
// a's ending with " +", then 'b'; exactly 64 a's stay on one line.
TEST(ProjectFileWriting, StringsBreakAfterSixtyFourUnits) {
    const QString a64(64, 'a');
    const QString e233(1, QChar(0xE9));
    // The quote in "Kid's" becomes #39 between closed and reopened runs rather than a doubled
    // quote; tab becomes #9 and é #233. DEL, ~ and space stay inside quotes. The emoji is written
    // as its two surrogate codes. An empty value is written ''. 128 x's give exactly two pieces,
    // with no empty third one.
    const struct {
        QString value;
        QString written;
    } cases[] = {
        {"", "''"},
        {a64, "'" + a64 + "'"},
        {a64 + "b", "\r\n    '" + a64 + "' +\r\n    'b'"},
        {"Kid's\tdog" + e233, "'Kid'#39's'#9'dog'#233"},
        {"\x7f~ ", "'\x7f~ '"},
        {QString::fromUtf16(u"\U0001F600"), "#55357#56832"},
        // A code can end a line: the break counts units, not the characters written for them.
        {QString(63, 'a') + e233 + "bbb", "\r\n    '" + QString(63, 'a') + "'#233 +\r\n    'bbb'"},
        {QString(65, QChar(0xE9)), "\r\n    " + QString("#233").repeated(64) + " +\r\n    #233"},
        {QString(128, 'x'), "\r\n    '" + QString(64, 'x') + "' +\r\n    '" + QString(64, 'x') + "'"},
    };
    // toStdString gives the value as UTF-8, so a failing case is printed readably.
    for (const auto& c : cases)
        EXPECT_EQ(ProjectFile::FormatString(c.value), c.written) << c.value.toStdString();
}

// A list is written from its items; the bytes must be those of the joined text, wherever a line's CR LF,
// a code or a quote meets the break after 64 units.
TEST(ProjectFileWriting, ListsAreWrittenAsTheirJoinedText) {
    const QString e233(1, QChar(0xE9));
    QStringList many;
    for (int i = 0; i < 3000; ++i)
        many.append(QStringLiteral("/home/ann/%1/it's %2").arg(QString(i % 97, 'd')).arg(i) +
                    (i % 5 == 0 ? e233 : QString()));
    // The cases cover an empty list, one empty item and two empty items. 62 a's plus CR LF fill
    // exactly 64 units; with 63 a's the CR LF straddles the break. 61 a's plus a quote put #39 at
    // the edge. Codes run across a break, and a surrogate pair and a tab appear. 3000 mixed lines
    // test long output.
    const QList<QStringList> cases = {
        {},
        {""},
        {"", ""},
        {QString(62, 'a')},
        {QString(63, 'a')},
        {QString(64, 'a'), "b"},
        {QString(61, 'a') + "'", "x"},
        {QString(63, 'a') + e233, QString(130, QChar(0xE9))},
        {QString::fromUtf16(u"/\U0001F600 smile.png"), "/tab\there"},
        many,
    };
    // AppendString on the joined text is the reference; AppendLines must give the same bytes from
    // the items alone.
    for (const QStringList& lines : cases) {
        // Both start from the same prefix, so any difference comes from how the list itself is
        // written.
        QByteArray joined = "  Files = ";
        ProjectFile::AppendString(joined, TStringList::JoinLines(lines));
        QByteArray written = "  Files = ";
        ProjectFile::AppendLines(written, lines);
        EXPECT_EQ(written, joined) << lines.size() << " lines";
    }
}

// A long list goes to the file in blocks; the file must hold the same bytes as SaveToData gives.
TEST(ProjectFileWriting, ALongListIsSavedAsItsData) {
    // The é in every path forces codes into each item, and 4000 items push the file past 128 KiB.
    QStringList paths;
    for (int i = 0; i < 4000; ++i)
        paths.append(QStringLiteral("/photos/%1/IMG_%2 caf").arg(i % 13).arg(i) + QChar(0xE9) + ".jpg");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fileName = dir.filePath("long.tbx");
    TTobrixProject project;
    project.AddFiles(paths);
    project.AddActions({"TO_UPPER"});
    project.SaveToFile(fileName);
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    // The file is more than 128 KiB, so SaveToFile's block-by-block writing is really used before
    // its bytes are compared with SaveToData.
    EXPECT_GT(saved.size(), 128 * 1024); // more than one block
    EXPECT_EQ(saved, project.SaveToData());
    // Reloading shows the items come back exactly, including the #233 codes and the line breaks
    // between items.
    TTobrixProject loaded;
    loaded.LoadFromFile(fileName);
    EXPECT_EQ(loaded.FileList().Items(), paths);
}

TEST(ProjectFileReading, ExampleInEveryEncodingAndLineEnd) {
    const QByteArray example = Fixture("example.tbx");
    // mid(3) removes the three-byte UTF-8 mark, leaving the unmarked UTF-8 variant; the LF, CR and
    // UTF-16 variants are built from it.
    const QByteArray plain = example.mid(3);
    QByteArray lf = plain;
    lf.replace("\r\n", "\n");
    QByteArray cr = plain;
    cr.replace("\r\n", "\r");
    const QString text = QString::fromUtf8(plain);
    const QByteArray utf16le =
        QByteArrayLiteral("\xFF\xFE") + QByteArray(QStringEncoder(QStringEncoder::Utf16LE).encode(text));
    const QByteArray utf16be =
        QByteArrayLiteral("\xFE\xFF") + QByteArray(QStringEncoder(QStringEncoder::Utf16BE).encode(text));
    // Six forms: marked UTF-8, unmarked UTF-8, LF only, CR only, and UTF-16LE and UTF-16BE each
    // with its own mark. All must load to the same project and save back to the original marked
    // UTF-8 with CR LF, so how a file was read never changes how it is written.
    for (const QByteArray& bytes : {example, plain, lf, cr, utf16le, utf16be}) {
        TTobrixProject project;
        // The file name is passed separately from the data, and FileName reports it after a
        // successful load.
        project.LoadFromData(bytes, "/p/example.tbx");
        ExpectExampleProject(project);
        EXPECT_EQ(project.FileName(), "/p/example.tbx");
        EXPECT_EQ(project.SaveToData(), example);
    }
}

TEST(ProjectFileReading, VariantsTheReaderAllows) {
    TTobrixProject project;
    // Keywords and property names are matched in any case. The object line may carry a name and
    // any class. Tabs count as blanks and blank lines are skipped. A value may start on the next
    // line and continue with "+" across a blank line. Inside quotes '' is a quote. $1F is
    // hexadecimal. A code and a quoted run next to each other join without "+".
    project.LoadFromData("OBJECT Project1: TSomethingElse\n"
                         "\trenaming\t=\tTRUE\n"
                         "  LOGTYPE = $1F\n"
                         "  overwriteprompt = false\n"
                         "  targetdir = '/first'\n"
                         "\n\n"
                         "  TargetDir =\n"
                         "    '/photos/' +\n"
                         "\n"
                         "    'Kid''s'#9'dog'+#233'x'\n"
                         "  LogFile = #47'l'\n"
                         "END\n",
                         "/p.tbx");
    EXPECT_TRUE(project.Renaming());
    // $1F in hexadecimal is 1*16+15 = 31.
    EXPECT_EQ(project.LogType(), 31);
    EXPECT_FALSE(project.OverwritePrompt());
    // TargetDir appears twice and the second one replaces the first: '/photos/' joined with
    // Kid''s, #9, dog, #233 and 'x'.
    EXPECT_EQ(project.TargetDir(), QString("/photos/Kid's\tdog") + QChar(0xE9) + "x"); // last one wins
    // #47 followed by 'l' gives "/l", so a code and a quoted run join directly.
    EXPECT_EQ(project.LogFile(), "/l");
    // A load, however lenient, leaves the project unmodified with no undo history.
    EXPECT_FALSE(project.Modified());
    EXPECT_FALSE(project.CanUndo());

    // A final "end" with no line break after it is accepted, and so is a negative decimal number.
    project.LoadFromData("object TTobrixProject\r\n  Renaming = tRuE\r\n  LogType = -7\r\nend", "/q.tbx");
    EXPECT_TRUE(project.Renaming());
    EXPECT_EQ(project.LogType(), -7);
}

// Unmarked text is checked as a whole. Valid UTF-8 is decoded as UTF-8, and anything else falls
// back to a code page, Windows1252 unless another is passed. With Windows1251 the same byte
// becomes U+0439 instead of é.
TEST(ProjectFileReading, TextWithoutMarkIsUtf8WhenValidElseLegacy) {
    const QByteArray utf8 = "object TTobrixProject\r\n  TargetDir = '/Caf\xC3\xA9'\r\nend\r\n";
    const QByteArray legacy = "object TTobrixProject\r\n  TargetDir = '/Caf\xE9'\r\nend\r\n";
    TTobrixProject project;
    project.LoadFromData(utf8, "/p.tbx");
    EXPECT_EQ(project.TargetDir(), QString("/Caf") + QChar(0xE9));
    project.LoadFromData(legacy, "/p.tbx");
    EXPECT_EQ(project.TargetDir(), QString("/Caf") + QChar(0xE9));
    project.LoadFromData(legacy, "/p.tbx", TLegacyCodePage::Windows1251);
    EXPECT_EQ(project.TargetDir(), QString("/Caf") + QChar(0x439));
}

// List texts are split on CR LF, a lone LF or a lone CR. Two LFs in a row give an empty middle
// item, and a trailing break adds no empty last item.
TEST(ProjectFileReading, ListsAreRebuiltFromTheirTexts) {
    TTobrixProject project;
    project.LoadFromData("object TTobrixProject\n"
                         "  Files = '/a'#13#10'/b'\n"
                         "  FilenameActions = 'TO_UPPER'#10#10'TO_LOWER'#13\n"
                         "end\n",
                         "/p.tbx");
    EXPECT_EQ(project.FileList().Items(), QStringList({"/a", "/b"}));
    EXPECT_EQ(project.FilenameActionList().Items(), QStringList({"TO_UPPER", "", "TO_LOWER"}));
    // FilesText is rebuilt from the items with CR LF after each one, so the trailing break missing
    // in the file is present in the text and in the next save.
    EXPECT_EQ(project.FilesText(), "/a\r\n/b\r\n");
    EXPECT_TRUE(project.SaveToData().contains("  Files = '/a'#13#10'/b'#13#10\r\n"));
}

// Before the load the project has a description, a file and LogType 1. After it, the file list,
// LogType and EngineVersion are back at their defaults while Description keeps its earlier value.
// The history is emptied and the project counts as unmodified.
TEST(ProjectFileReading, OnlyTargetDirLeavesEverythingElseAtDefaults) {
    TTobrixProject project;
    project.SetDescription("kept from before");
    project.AddFiles({"/old"});
    project.SetLogType(1);
    project.LoadFromData("object TTobrixProject\r\n  TargetDir = '/out'\r\nend\r\n", "/p.tbx");
    EXPECT_EQ(project.TargetDir(), "/out");
    EXPECT_EQ(project.Description(), "kept from before");
    EXPECT_TRUE(project.FileList().IsEmpty());
    EXPECT_EQ(project.LogType(), 0);
    EXPECT_EQ(project.EngineVersion(), "1.0.0.0");
    EXPECT_FALSE(project.CanUndo());
    EXPECT_FALSE(project.Modified());
}

TEST(ProjectFileReading, PathsSurviveSavingAndLoading) {
    // The paths cover a quote, a tab, Cyrillic and accented Latin letters, a surrogate pair, a
    // 164-unit name that must break across lines, the format's own = ; # characters, and an empty
    // item.
    const QStringList paths{
        "/home/ann/Kid's dog.jpg",
        "/home/ann/tab\there.txt",
        QString::fromUtf8("/home/ann/Отпуск/café ß.mp3"),
        QString::fromUtf16(u"/home/ann/\U0001F600 smile.png"),
        "/home/ann/" + QString(150, 'n') + ".txt",
        "/home/ann/a=b;c#13.txt",
        "",
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fileName = dir.filePath("paths.tbx");
    TTobrixProject project;
    project.AddFiles(paths);
    project.SetTargetDir(paths.at(2));
    project.SaveToFile(fileName);
    EXPECT_EQ(project.FileName(), fileName);
    EXPECT_FALSE(project.Modified());
    // Saving clears Modified but keeps the undo history, unlike loading, which empties it.
    EXPECT_TRUE(project.CanUndo()); // saving keeps the history

    const QByteArray bytes = project.SaveToData();
    // Every non-ASCII character is written as a #code, so no byte after the mark may be a high
    // byte; NUL is rejected as well.
    for (const char c : bytes.mid(3))
        ASSERT_TRUE(c > 0) << "only ASCII after the byte-order mark";

    TTobrixProject loaded;
    loaded.LoadFromFile(fileName);
    EXPECT_EQ(loaded.FileList().Items(), paths);
    EXPECT_EQ(loaded.TargetDir(), paths.at(2));
    EXPECT_EQ(loaded.FileName(), fileName);
}

TEST(ProjectFileReading, SyntaxAndValueErrors) {
    const struct {
        const char* text;
        const char* message;
        int line;
    } cases[] = {
        {"", "Syntax error on line 1: unexpected end of file", 1},
        {"objekt TTobrixProject\r\nend", "Syntax error on line 1: 'object' expected", 1},
        {"object\r\n", "Syntax error on line 2: unexpected end of file", 2},
        {"object TTobrixProject\r\n  TargetDir 'x'\r\nend", "Syntax error on line 2: '=' expected", 2},
        {"object T\r\n  object Child: TChild\r\n  end\r\nend", "Syntax error on line 2: '=' expected", 2},
        {"object T\r\n  TargetDir = 'abc\r\n'\r\nend", "Syntax error on line 2: unterminated string", 2},
        {"object T\r\n  TargetDir = 'a' +\r\nend", "Syntax error on line 3: value expected", 3},
        {"object T\r\n  TargetDir = 'a' 'b'\r\nend", "Syntax error on line 2: identifier expected", 2},
        {"object T\r\n  TargetDir = = 'a'\r\nend", "Syntax error on line 2: value expected", 2},
        {"object T\n\n  TargetDir = #65536\nend", "Syntax error on line 3: invalid character code", 3},
        {"object T\n  TargetDir = #\nend", "Syntax error on line 2: invalid character code", 2},
        {"object T\n  LogType = 1.5\nend", "Syntax error on line 2: invalid number", 2},
        {"object T\n  LogType = -\nend", "Syntax error on line 2: invalid number", 2},
        {"object T\n  LogType = 12345678901234567890\nend", "Syntax error on line 2: number out of range", 2},
        {"object T\n  TargetDir = '/a'\n", "Syntax error on line 3: unexpected end of file", 3},
        {"object T\nend\nend", "Syntax error on line 3: end of file expected after 'end'", 3},
        {"object T\n  TargetDir = '/a'\x0c\nend", "Syntax error on line 2: identifier expected", 2},
        {"object T\n  Colour = 'red'\nend", "Property Colour does not exist (line 2)", 2},
        {"object T\n  Font.Name = 'x'\nend", "Property Font.Name does not exist (line 2)", 2},
        {"object T\n  Renaming = 'True'\nend", "Property Renaming takes the value True or False (line 2)", 2},
        {"object T\n  Renaming = Yes\nend", "Property Renaming takes the value True or False (line 2)", 2},
        {"object T\n  Renaming = 1\nend", "Property Renaming takes the value True or False (line 2)", 2},
        {"object T\n  TargetDir = 5\nend", "Property TargetDir takes a string value (line 2)", 2},
        {"object T\n  Files = False\nend", "Property Files takes a string value (line 2)", 2},
        {"object T\n  LogType = True\nend", "Property LogType takes an integer value (line 2)", 2},
        {"object T\n  LogType = '1'\nend", "Property LogType takes an integer value (line 2)", 2},
        {"object T\n  LogType = $80000000\nend", "Property LogType takes an integer value (line 2)", 2},
    };
    // A nested object reads as a property missing its '='. A line break inside quotes ends the
    // string unterminated. Two values without "+" make the second one a misplaced property name.
    // #65536 does not fit 16 bits. A form feed is not a blank. $80000000 parses as a number but
    // does not fit LogType, which is reported differently from a decimal too large to read at all.
    for (const auto& c : cases) {
        TTobrixProject project;
        try {
            project.LoadFromData(c.text, "/p.tbx");
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const ProjectFile::EProjectFileError& e) {
            EXPECT_EQ(e.Message(), c.message) << c.text;
            EXPECT_EQ(e.Line(), c.line) << c.text;
        }
        // Every failed load leaves FileName empty, so the project is never tied to a file it could
        // not read.
        EXPECT_EQ(project.FileName(), "");
    }
}

// Properties before the failing line take effect and those after it do not. The TargetDir change
// made before the error also stays as an undo step.
TEST(ProjectFileReading, FailedLoadKeepsWhatWasReadBeforeTheError) {
    TTobrixProject project;
    EXPECT_THROW(project.LoadFromData("object TTobrixProject\n"
                                      "  Files = '/a'#13#10'/b'#13#10\n"
                                      "  TargetDir = '/t'\n"
                                      "  Bogus = 1\n"
                                      "  LogFile = '/never'\n"
                                      "end\n",
                                      "/p.tbx"),
                 ETobrixError);
    EXPECT_EQ(project.TargetDir(), "/t");
    EXPECT_EQ(project.LogFile(), "");
    EXPECT_EQ(project.FileName(), "");
    EXPECT_TRUE(project.CanUndo()); // the TargetDir step
    // The file list was reset and not rebuilt; its text says the same, so a save cannot resurrect it.
    EXPECT_TRUE(project.FileList().IsEmpty());
    EXPECT_EQ(project.FilesText(), "");
    EXPECT_FALSE(project.SaveToData().contains("Files"));
}

// A missing file and a folder both fail on opening, with the quoted name at the start of the
// message. The TargetDir set earlier survives, so nothing is reset before the file has been
// opened.
TEST(ProjectFileReading, UnreadableFileNamesItAndChangesNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TTobrixProject project;
    project.SetTargetDir("/kept");
    for (const QString& fileName : {dir.filePath("missing.tbx"), dir.path()}) {
        const QString message = ErrorOf([&] { project.LoadFromFile(fileName); });
        EXPECT_TRUE(message.startsWith("Cannot open file \"" + fileName + "\".")) << message.toStdString();
        EXPECT_EQ(project.TargetDir(), "/kept");
    }
}

// Saving into a folder that does not exist fails while creating the file. FileName stays empty and
// Modified stays true, so the project still counts as unsaved.
TEST(ProjectFileWriting, UnwritableFileNamesItAndKeepsTheProjectState) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TTobrixProject project;
    project.SetTargetDir("/t");
    const QString fileName = dir.filePath("no/such/folder/p.tbx");
    const QString message = ErrorOf([&] { project.SaveToFile(fileName); });
    EXPECT_TRUE(message.startsWith("Cannot create file \"" + fileName + "\".")) << message.toStdString();
    EXPECT_EQ(project.FileName(), "");
    EXPECT_TRUE(project.Modified());
}

TEST(ProjectFilePaths, TheProjectKnowsItsFolderAndResolvesListedPathsAgainstIt) {
    TTempFolder temp;
    // Creates the listed file so that, after the folder is moved, the resolved path can be checked
    // to exist.
    temp.Write("trip/photos/a.jpg");
    TTobrixProject project;
    project.AddFiles({"photos/a.jpg", "/abs/b.jpg"});
    {
        // A relative name is made absolute against the current folder at the time of the save.
        TCurrentFolderScope scope(temp.Path("trip"));
        // "./p.tbx" is stored as the absolute path inside trip, without the "./".
        project.SaveToFile("./p.tbx");
    }
    EXPECT_EQ(project.FileName(), temp.Path("trip/p.tbx"));
    EXPECT_TRUE(QFile::exists(temp.Path("trip/p.tbx")));

    // The project and its files move together; loaded from elsewhere by a relative name, it still finds them.
    ASSERT_TRUE(QDir().rename(temp.Path("trip"), temp.Path("moved")));
    TTobrixProject loaded;
    {
        TCurrentFolderScope scope(temp.Path(""));
        // The doubled slash and the relative name are cleaned, so FileName becomes a plain
        // absolute path in moved.
        loaded.LoadFromFile("moved//p.tbx");
    }
    EXPECT_EQ(loaded.FileName(), temp.Path("moved/p.tbx"));
    // ResolvePath joins a relative entry to the project's folder and removes "." and doubled
    // slashes but keeps "..". Absolute paths and the empty string pass through unchanged.
    const struct {
        const char* path;
        QString resolved;
    } cases[] = {
        {"photos/a.jpg", temp.Path("moved/photos/a.jpg")},
        {"./x//y.txt", temp.Path("moved/x/y.txt")},
        {"../up.txt", temp.Path("moved/../up.txt")},
        {"/abs/b.jpg", "/abs/b.jpg"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(loaded.ResolvePath(c.path), c.resolved) << c.path;
    // The list's first entry, "photos/a.jpg", resolves to the file that moved with the project.
    EXPECT_TRUE(QFile::exists(loaded.ResolvePath(loaded.FileList().At(0))));

    // Without a file name a relative path means no folder at all, never the current one of whoever runs it.
    TTobrixProject unsaved;
    // With no file name, a relative entry resolves to the empty string, while an absolute one is
    // still returned as it is.
    EXPECT_EQ(unsaved.ResolvePath("photos/a.jpg"), "");
    EXPECT_EQ(unsaved.ResolvePath("/abs/b.jpg"), "/abs/b.jpg");
}

TEST(ProjectFilePaths, ARelativeNameNeedsACurrentFolderThatCanBeNamed) {
    TTempFolder temp;
    TTobrixProject project;
    project.SetTargetDir("/t");
    {
        TCurrentFolderScope scope(temp.Path(""));
        // Removing the current folder while inside it leaves a current folder with no name, so
        // "p.tbx" cannot be made absolute.
        ASSERT_TRUE(QDir().rmdir(temp.Path("")));
        const QString message = ErrorOf([&] { project.SaveToFile("p.tbx"); });
        EXPECT_TRUE(message.startsWith("The relative path \"p.tbx\" cannot be made absolute"))
            << message.toStdString();
        // LoadFromData with the same relative name fails with the same message, before anything is
        // parsed, so TargetDir keeps "/t".
        EXPECT_EQ(ErrorOf([&] { project.LoadFromData("object T\nend\n", "p.tbx"); }), message);
    }
    EXPECT_EQ(project.FileName(), "");
    EXPECT_EQ(project.TargetDir(), "/t"); // the failed load changed nothing
}

TEST(ProjectFileWriting, AnItemWithALineBreakIsNeverWritten) {
    // Every list is stored one item a line; such an item would read back as other items.
    const struct {
        TProjectListKind list;
        const char* item;
        const char* message;
    } cases[] = {
        {TProjectListKind::Files, "/in/two\nlines.txt",
         "The project cannot be saved: item 2 of the file list contains a line break, which a project file "
         "cannot keep: '/in/two\\nlines.txt'."},
        {TProjectListKind::Files, "/in/return\r", "item 2 of the file list"},
        {TProjectListKind::FilenameActions, "EXPRESSION:upper(<CURRENT_NAME>) // shout\r\n+ 'x';",
         "item 2 of the file name actions"},
        {TProjectListKind::ExtensionActions, "ADD_SUFFIX:\n;", "item 2 of the extension actions"},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fileName = dir.filePath("p.tbx");
    for (const auto& c : cases) {
        TTobrixProject project;
        // The clean project is saved first, so a known file is on disk to compare against after
        // the refused save.
        project.SaveToFile(fileName);
        const QByteArray before = project.SaveToData();
        // "fine" is item 1, so the bad item is item 2, counting from one.
        project.List(c.list).AddStrings({"fine", c.item});
        // SaveToFile and SaveToData refuse with the same message. It quotes the item with its
        // breaks escaped as \n, and a lone CR counts as a break too.
        const QString message = ErrorOf([&] { project.SaveToFile(fileName); });
        EXPECT_TRUE(message.contains(c.message)) << message.toStdString();
        EXPECT_EQ(ErrorOf([&] { project.SaveToData(); }), message);
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // A refused save leaves the earlier file byte for byte, and the project stays modified.
        EXPECT_EQ(file.readAll(), before) << "the file on disk stays as it was";
        EXPECT_TRUE(project.Modified());
    }
}
} // namespace
