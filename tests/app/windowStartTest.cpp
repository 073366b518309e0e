// Starting with or without a window: which command lines stay in the terminal, the fallback when no window
// can be opened, and the command line carried out by the window.
#include "app/windowStart.h"
#include "headlessCapture.h"
#include "platform/userSettings.h"
#include "project/tobrixProject.h"
#include "tempFolder.h"
#include "ui/mainWindow.h"
#include "widgetTestApplication.h"
#include "window/windowCommandLine.h"

#include <QComboBox>
#include <QProcess>
#include <QTableView>
#include <gtest/gtest.h>

namespace {
TEST(StartMode, TerminalJobsAndMissingDisplaysStayHeadless) {
    struct TCase {
        QStringList Args;
        bool DisplayNamed;
        TStartMode Mode;
    };
    const TCase cases[] = {
        {{}, true, TStartMode::Window},
        {{"p.tbx"}, true, TStartMode::Window},
        {{"--save", "p.tbx"}, true, TStartMode::Window},
        {{"/e", "p.tbx"}, true, TStartMode::Window},
        {{"--addfile=a.txt", "--copy", "p.tbx"}, true, TStartMode::Window},
        {{"-s", "--save", "p.tbx"}, true, TStartMode::Headless},
        {{"/silent", "/e", "p.tbx"}, true, TStartMode::Headless},
        {{"--save", "p.tbx", "/S"}, true, TStartMode::Headless},
        {{"--test", "p.tbx"}, true, TStartMode::Headless},
        {{"--eval", "1+1"}, true, TStartMode::Headless},
        {{"--tags", "a.mp3"}, true, TStartMode::Headless},
        {{"--help"}, true, TStartMode::Headless},
        {{"--version"}, true, TStartMode::Headless},
        {{"--completions=zsh"}, true, TStartMode::Headless},
        {{"--undo"}, true, TStartMode::Headless},
        {{"/journal"}, true, TStartMode::Headless},
        {{"--export=list.csv", "p.tbx"}, true, TStartMode::Headless},
        {{"--frobnicate", "p.tbx"}, true, TStartMode::Headless},
        {{}, false, TStartMode::Headless},
        {{"p.tbx"}, false, TStartMode::Headless},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ChooseStartMode(c.Args, c.DisplayNamed), c.Mode) << c.Args.join(' ').toStdString();
}

struct TRun {
    bool Finished = false;
    int Status = -1;
    QString Out;
    QString Err;
    qint64 Pid = 0;
};

// Runs the program with the window platform given (empty: none named at all).
TRun RunTobrix(const QStringList& args, const QString& platform, int waitMs = 30000,
               const QString& program = QStringLiteral(TOBRIX_EXECUTABLE)) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    if (!platform.isEmpty())
        environment.insert("QT_QPA_PLATFORM", platform);
    process.setProcessEnvironment(environment);
    process.start(program, args);
    TRun run;
    run.Pid = process.processId();
    run.Finished = process.waitForFinished(waitMs);
    if (!run.Finished) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.Status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.Out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.Err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

class StartProcess : public ::testing::Test, protected TTempFolder {};

TEST_F(StartProcess, APlatformThatCannotStartFallsBackToTheTerminal) {
    const TRun run = RunTobrix({"--saveas=" + Path("p.tbx"), Path("p.tbx")}, "no-such-platform");
    ASSERT_TRUE(run.Finished);
    EXPECT_EQ(run.Status, 0) << run.Err.toStdString();
    EXPECT_TRUE(run.Err.startsWith("warning: no window can be opened (")) << run.Err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(Path("p.tbx")));
    // Alone, the program prints its usage, as without a display.
    const TRun alone = RunTobrix({}, "no-such-platform");
    ASSERT_TRUE(alone.Finished);
    EXPECT_EQ(alone.Status, 2);
    EXPECT_TRUE(alone.Err.contains("Usage: tobrix"));
}

// A program whose window module is missing (a broken install) says so and does the job in the terminal.
TEST_F(StartProcess, WithoutItsWindowModuleTheProgramStaysInTheTerminal) {
    const QString lone = Path("bin/tobrix");
    ASSERT_TRUE(QDir().mkpath(Path("bin")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TOBRIX_EXECUTABLE), lone));
    const TRun run = RunTobrix({"--saveas=" + Path("p.tbx"), Path("p.tbx")}, "offscreen", 30000, lone);
    ASSERT_TRUE(run.Finished);
    EXPECT_EQ(run.Status, 0) << run.Err.toStdString();
    EXPECT_TRUE(
        run.Err.startsWith("warning: no window can be opened (tobrix-window.so not found in " + Path("bin")))
        << run.Err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(Path("p.tbx")));
}

// Photo metadata, audio tags and XLSX files come through the media module, which a command loads only when it
// needs one of them; outside files' metadata is read in the reader process, which loads the module there. A
// program without its reader says why those reads fail and does everything else.
TEST_F(StartProcess, ThePhotoAndMusicLibrariesAreLoadedOnlyWhenNeeded) {
    // The libraries the process `pid` loaded, or any other process when pid is 0, as LD_DEBUG=files tells.
    const auto loaded = [](const QString& err, qint64 pid) {
        QStringList libraries;
        for (const char* name : {"libexiv2.so", "libtag.so", "libxlsxwriter.so", "libpoppler-qt6.so"}) {
            for (const QString& line : err.split(u'\n')) {
                const qint64 by = line.section(u':', 0, 0).trimmed().toLongLong();
                if (line.contains(QLatin1String("file=") + QLatin1String(name)) &&
                    (pid == 0) != (by == pid)) {
                    libraries.append(QString::fromLatin1(name));
                    break;
                }
            }
        }
        return libraries;
    };
    const QString notAnImage = Write("notes.txt", "plain text");
    const QString rule = "exif_date_time('" + notAnImage + "')";
    qputenv("LD_DEBUG", "files");
    const TRun version = RunTobrix({"--version"}, QString());
    const TRun eval = RunTobrix({"--eval", rule}, QString());
    // Videos are read by the program's own code: no library is loaded for them.
    const QString video = Write("clip.mp4", QByteArray::fromHex("0000000c6674797069736f6d00000008") + "moov");
    const TRun videoEval = RunTobrix({"--eval", "media_value('" + video + "', 'Width')"}, QString());
    qunsetenv("LD_DEBUG");
    ASSERT_TRUE(version.Finished && eval.Finished && videoEval.Finished);
    EXPECT_EQ(version.Status, 0);
    EXPECT_EQ(loaded(version.Err, 0), QStringList());
    EXPECT_FALSE(version.Err.contains("tobrix-reader"));
    EXPECT_EQ(loaded(videoEval.Err, 0), QStringList());
    EXPECT_FALSE(videoEval.Err.contains("tobrix-reader"));
    EXPECT_EQ(videoEval.Out, "\n");
    EXPECT_EQ(loaded(eval.Err, eval.Pid), QStringList());
    EXPECT_EQ(loaded(eval.Err, 0),
              (QStringList{"libexiv2.so", "libtag.so", "libxlsxwriter.so", "libpoppler-qt6.so"}));
    EXPECT_EQ(eval.Out,
              "Calculation error: '" + notAnImage + "' is not an image whose metadata can be read\n");

    const QString lone = Path("bin/tobrix");
    ASSERT_TRUE(QDir().mkpath(Path("bin")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TOBRIX_EXECUTABLE), lone));
    const TRun without = RunTobrix({"--eval", rule}, QString(), 30000, lone);
    ASSERT_TRUE(without.Finished);
    EXPECT_EQ(without.Status, 1);
    EXPECT_EQ(without.Out, "Calculation error: Reading the metadata of '" + notAnImage +
                               "' failed: the reader " + Path("bin/tobrix-reader") +
                               " cannot be started: No such file or directory\n");
    const TRun plain = RunTobrix({"--eval", "upper('ok')"}, QString(), 30000, lone);
    ASSERT_TRUE(plain.Finished);
    EXPECT_EQ(plain.Status, 0) << plain.Err.toStdString();
}

TEST_F(StartProcess, SilentStaysInTheTerminalAndAPlainStartOpensAWindow) {
    const TRun silent = RunTobrix({"-s", "--saveas=" + Path("s.tbx"), Path("s.tbx")}, "offscreen");
    ASSERT_TRUE(silent.Finished);
    EXPECT_EQ(silent.Status, 0) << silent.Err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(Path("s.tbx")));
    // The window waits for its user: still running after a while.
    const QString config = Path("config");
    qputenv("XDG_CONFIG_HOME", config.toLocal8Bit());
    const TRun window = RunTobrix({Path("s.tbx")}, "offscreen", 1500);
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_FALSE(window.Finished);
}

class WindowCommandLine : public ::testing::Test, protected TTempFolder, protected TScriptedWindow {
protected:
    void SetUp() override { CreateWindow(Path("settings.ini")); }

    void Process(const QStringList& args) { ProcessCommandLine(*Window, ParseCommandLine(args)); }
};

TEST_F(WindowCommandLine, SwitchFormOpensChangesSavesAndAsksForTheRun) {
    const QString a = Write("a.txt");
    {
        TTobrixProject project;
        project.SaveToFile(Path("p.tbx"));
    }
    bool executeRequested = false;
    QObject::connect(Window.get(), &TMainWindow::ExecuteRequested, [&] { executeRequested = true; });
    // The run asks its confirmation as the Execute button does; Cancel leaves the file where it is.
    Questions->Answers = {QMessageBox::Cancel};
    Process({"--addfile=" + a, "--add-action=ADD_PREFIX:x_;", "--move", "--target=" + Path("out"), "--save",
             "-e", Path("p.tbx")});
    ASSERT_EQ(Questions->Asked.size(), 1u) << Questions->Texts().join('\n').toStdString();
    EXPECT_TRUE(Questions->Texts().first().startsWith("Execute specified actions for selected files (1)?"));
    EXPECT_TRUE(executeRequested);
    EXPECT_TRUE(QFileInfo::exists(a));
    EXPECT_EQ(Window->Project().FileName(), Path("p.tbx"));
    EXPECT_FALSE(Window->Project().Modified());
    EXPECT_EQ(Window->findChild<QComboBox*>("CmbMainAction")->currentIndex(), 1);
    TTobrixProject saved;
    saved.LoadFromFile(Path("p.tbx"));
    EXPECT_EQ(saved.FileList().Items(), QStringList{a});
    EXPECT_EQ(saved.FilenameActionList().Items(), QStringList{"ADD_PREFIX:x_;"});
    EXPECT_TRUE(saved.Renaming());
    EXPECT_EQ(saved.TargetDir(), Path("out"));
}

TEST_F(WindowCommandLine, ErrorsStopTheRemainingSteps) {
    // A project file that does not exist: nothing is opened, and saving the nameless project fails.
    Process({"/save", Path("missing.tbx")});
    ASSERT_EQ(Questions->Asked.size(), 1u);
    EXPECT_EQ(Questions->Asked.at(0).Icon, QMessageBox::Critical);
    // A wrong action string is told before anything is written.
    Process({"--add-action=NOT_AN_ACTION", "--saveas=" + Path("x.tbx"), Path("x.tbx")});
    EXPECT_EQ(Questions->Asked.size(), 2u);
    EXPECT_FALSE(QFileInfo::exists(Path("x.tbx")));
    // Without a project file the switches do nothing.
    Process({"/save", "/clearfiles"});
    EXPECT_EQ(Questions->Asked.size(), 2u);
}

// The window carries out the terminal's job: what the terminal refuses, it refuses with the same text, before
// anything is written.
TEST_F(WindowCommandLine, RefusesWhatTheTerminalRefusesWithTheSameText) {
    ASSERT_TRUE(QDir().mkpath(Path("folder")));
    const QStringList cases[] = {
        {"--saveas=" + Path("folder"), Path("p.tbx")},
        {"--export=" + Path("list.xyz"), "--saveas=" + Path("p.tbx"), Path("p.tbx")},
    };
    for (const QStringList& args : cases) {
        THeadlessCapture terminal;
        EXPECT_EQ(terminal.Run(args), THeadlessStatus::Usage);
        const size_t asked = Questions->Asked.size();
        Process(args);
        ASSERT_EQ(Questions->Asked.size(), asked + 1) << args.join(' ').toStdString();
        EXPECT_EQ(Questions->Asked.back().Icon, QMessageBox::Critical);
        EXPECT_TRUE(terminal.Err.endsWith("error: " + Questions->Texts().last() + '\n'))
            << terminal.Err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(Path("p.tbx")));
    }
}

// Files and folders from a file manager go into the new project at once, shown in its list; a project
// named alone is opened.
TEST_F(WindowCommandLine, PlainFormAddsThePathsAtOnce) {
    Write("photos/a.jpg");
    Write("photos/b.jpg");
    const QString c = Write("more/c.jpg");
    const QString d = Write("more/d.mp3");
    Process({Path("photos")});
    Process({c, d});
    EXPECT_TRUE(Questions->Texts().isEmpty()) << Questions->Texts().join('\n').toStdString();
    EXPECT_EQ(Window->Project().FileList().Items().size(), 4);
    auto* list = Window->findChild<QTableView*>("ProjectFileList");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->model()->rowCount(), 4);

    TTobrixProject saved;
    saved.SetFiles({c});
    saved.SaveToFile(Path("trip.tbx"));
    Process({Path("trip.tbx")});
    EXPECT_EQ(Window->Project().FileName(), Path("trip.tbx"));

    Process({Path("nothing here")});
    EXPECT_EQ(Questions->Texts().last(), "File '" + Path("nothing here") + "' does not exist.");
    EXPECT_EQ(Questions->Asked.back().Icon, QMessageBox::Critical);
}
} // namespace
