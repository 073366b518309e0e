// The command line without a window, on real files: open, change, save, test and run projects.
#include "app/headlessCommand.h"
#include "project/tobrixProject.h"
#include "tempFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
class Headless : public ::testing::Test, protected TTempFolder {
protected:
    // A saved project over the given files with the given filename actions.
    QString Project(const QStringList& files, const QStringList& actions, bool move = false) {
        TTobrixProject project;
        project.SetFiles(files);
        if (!actions.isEmpty())
            project.SetActions(actions);
        project.SetRenaming(move);
        project.SetBreakOnError(false);
        project.SaveToFile(Path("p.tbx"));
        return Path("p.tbx");
    }

    THeadlessStatus Run(const QStringList& args) { return RunRequest(ParseCommandLine(args)); }

    // Arguments as the process receives them, bytes that are not valid text included.
    THeadlessStatus RunNative(const QList<QByteArray>& native) {
        QStringList args;
        for (const QByteArray& arg : native)
            args.append(QFile::decodeName(arg));
        return RunRequest(ParseCommandLine(args, native));
    }

    THeadlessStatus RunRequest(const TCommandLineRequest& request) {
        Out.clear();
        Err.clear();
        QTextStream out(&Out);
        QTextStream err(&Err);
        THeadlessOptions options;
        options.Locale = TLocaleInfo::Fixed();
        options.CancelRequested = &Cancel;
        const THeadlessStatus status = RunHeadless(request, out, err, options);
        out.flush();
        err.flush();
        return status;
    }

    // A path below the temporary folder from bytes that need not be valid text.
    QByteArray Native(const QByteArray& relative) const {
        return QFile::encodeName(Dir.path()) + '/' + relative;
    }

    QString Out;
    QString Err;
    std::atomic<bool> Cancel{false};
};

TEST_F(Headless, OpensChangesAndSavesProjects) {
    const QString a = Write("in/a.txt");
    const QString b = Write("in/b.txt");
    const QString project = Project({a}, {"ADD_PREFIX:x;"});
    EXPECT_EQ(Run({"--addfile=" + b, "--saveas=" + Path("q.tbx"), project}), THeadlessStatus::Success)
        << Err.toStdString();
    TTobrixProject saved;
    saved.LoadFromFile(Path("q.tbx"));
    EXPECT_EQ(saved.FileList().Items(), (QStringList{a, b}));
    EXPECT_EQ(saved.FilenameActionList().Items(), QStringList{"ADD_PREFIX:x;"});

    // A file already listed is refused with a warning; /clearfiles and /save rewrite the project itself.
    EXPECT_EQ(Run({"/addfile=" + a, Path("q.tbx")}), THeadlessStatus::Success);
    EXPECT_TRUE(Err.startsWith("warning: File '" + a + "' is already in the project."));
    EXPECT_EQ(Run({"/clearfiles", "/save", Path("q.tbx")}), THeadlessStatus::Success);
    saved.LoadFromFile(Path("q.tbx"));
    EXPECT_TRUE(saved.FileList().IsEmpty());

    // A folder's files are added as a dropped folder would add them, in name order.
    const QString c = Write("in/sub/c.txt");
    EXPECT_EQ(Run({"--addfilesfromfolder=" + Path("in"), "--save", Path("q.tbx")}), THeadlessStatus::Success);
    saved.LoadFromFile(Path("q.tbx"));
    EXPECT_EQ(saved.FileList().Items(), (QStringList{a, b, c}));
}

TEST_F(Headless, ErrorsAndWrongUsage) {
    // A project that does not exist is not opened: saving the new project under no name fails.
    EXPECT_EQ(Run({"/save", Path("missing.tbx")}), THeadlessStatus::Usage);
    EXPECT_TRUE(Err.startsWith("error: ")) << Err.toStdString();
    EXPECT_FALSE(QFile::exists(Path("missing.tbx")));
    EXPECT_EQ(Run({"/saveas=" + Path("new.tbx"), Path("new.tbx")}), THeadlessStatus::Success);
    EXPECT_TRUE(QFile::exists(Path("new.tbx")));

    Write("bad.tbx", "object TTobrixProject\n  Nonsense = 1\nend\n");
    EXPECT_EQ(Run({"-e", Path("bad.tbx")}), THeadlessStatus::Usage);
    EXPECT_TRUE(Err.contains("Nonsense")) << Err.toStdString();

    EXPECT_EQ(Run({"--frobnicate", Path("new.tbx")}), THeadlessStatus::Usage);
    EXPECT_EQ(Run({Path("nothing here")}), THeadlessStatus::Usage);
    EXPECT_EQ(Err, "error: File '" + Path("nothing here") + "' does not exist.\n");
    EXPECT_EQ(Run({"--addfilesfromfolder=" + Path("nope"), Path("new.tbx")}), THeadlessStatus::Usage);
    EXPECT_EQ(Run({"/save", "/e"}), THeadlessStatus::Usage); // no project named: nothing is done
    EXPECT_EQ(Err, "error: no project file is named on the command line\n");
}

TEST_F(Headless, TestRunPrintsThePreviewAndChangesNothing) {
    const QString a = Write("a.txt");
    const QString project = Project({a}, {"TO_UPPER"});
    EXPECT_EQ(Run({"--test", project}), THeadlessStatus::Success);
    EXPECT_EQ(Out, "1\t" + a + "\t\t\t\n\t\tTO_UPPER\tA.txt\t\n");
    EXPECT_EQ(Err, "information: Test finished. Please see log for details.\n");
    EXPECT_TRUE(QFile::exists(a));
}

TEST_F(Headless, RealRunsAndTheirExitStatus) {
    const QString a = Write("a.txt");
    const QString b = Write("b.txt");
    QString project = Project({a, b}, {"ADD_PREFIX:n_;"}, true);
    EXPECT_EQ(Run({"/e", project}), THeadlessStatus::Success) << Err.toStdString();
    EXPECT_TRUE(QFile::exists(Path("n_a.txt")));
    EXPECT_TRUE(Out.contains("Target2: " + Path("n_b.txt")));
    EXPECT_EQ(Err, "information: 2 files successfully processed.\n"
                   "information: Files failed: 0, skipped because the target exists: 0.\n");

    // Again: a's target exists (skipped, no failure); b is gone, so its move fails, and says why.
    QFile::remove(Path("n_b.txt"));
    EXPECT_EQ(Run({"/e", project}), THeadlessStatus::RunFailed);
    EXPECT_EQ(Err, "error: Unable to rename file '" + b +
                       "': No such file or directory\n"
                       "information: 0 files processed.\n"
                       "information: Files failed: 1, skipped because the target exists: 1.\n");

    // A log file that cannot be written stops the run before its first file.
    TTobrixProject withLog;
    withLog.LoadFromFile(project);
    withLog.SetLogFile(Path("no/such/folder/run.log"));
    withLog.SaveToFile(project);
    EXPECT_EQ(Run({"/e", project}), THeadlessStatus::RunFailed);
    EXPECT_TRUE(Err.startsWith("error: Cannot open file")) << Err.toStdString();

    // A pre-run check stops the run.
    project = Project({}, {"ADD_PREFIX:n_;"});
    EXPECT_EQ(Run({"/e", project}), THeadlessStatus::RunFailed);
    EXPECT_EQ(Err, "error: Please select files to rename or copy.\n");

    // Ctrl+C: the run stops before the next file, and says so.
    project = Project({Path("n_a.txt")}, {"ADD_PREFIX:x;"});
    Cancel = true;
    EXPECT_EQ(Run({"/e", project}), THeadlessStatus::RunFailed);
    EXPECT_TRUE(Out.contains("USER_ABORT"));
    EXPECT_TRUE(QFile::exists(Path("n_a.txt")));
}

// --quiet leaves out the lines of the files only: the messages stay, the log file is written as ever.
TEST_F(Headless, QuietRunsPrintNoLinePerFile) {
    for (const char* quiet : {"-q", "--quiet", "/quiet"}) {
        SCOPED_TRACE(quiet);
        QDir(Path("in")).removeRecursively();
        const QString a = Write("in/a.txt");
        TTobrixProject project;
        project.SetFiles({a});
        project.SetActions({"ADD_PREFIX:n_;"});
        project.SetRenaming(true);
        project.SetLogFile(Path("run.log"));
        project.SaveToFile(Path("p.tbx"));
        EXPECT_EQ(Run({"-s", quiet, "-e", Path("p.tbx")}), THeadlessStatus::Success) << Err.toStdString();
        EXPECT_EQ(Out, "");
        EXPECT_TRUE(Err.startsWith("information: 1 file successfully processed.")) << Err.toStdString();
        EXPECT_TRUE(QFile::exists(Path("in/n_a.txt")));
        EXPECT_TRUE(Read(Path("run.log"))
                        .contains(QByteArray(QByteArray("Target1: ") + Path("in/n_a.txt").toUtf8())));
    }
}

// A downloaded project may name any file as its log: only a log of ours is written, and anything else stops
// the run before its first file.
TEST_F(Headless, AProjectsLogNeverReplacesAnotherFile) {
    const QString a = Write("in/a.txt");
    const QByteArray bashrc = "export PATH=$HOME/bin:$PATH\n";
    Write("home/.bashrc", bashrc);
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("fifo")).constData(), 0600), 0);
    const struct {
        QString LogFile;
        bool Append;
        THeadlessStatus Status;
        QString Message;
    } cases[] = {
        {"../home/.bashrc", false, THeadlessStatus::RunFailed,
         "error: Cannot open file \"" + Path("in/../home/.bashrc") + "\". It is not a log file of Tobrix"},
        {"../home/.bashrc", true, THeadlessStatus::RunFailed, "It is not a log file of Tobrix"},
        // Checked before the run as --log= is: a FIFO would block the run for ever.
        {"../fifo", true, THeadlessStatus::Usage,
         "error: Tobrix does not write to '" + Path("in/../fifo") + "': Not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.LogFile.toStdString());
        TTobrixProject project;
        project.SetFiles({a});
        project.SetActions({"ADD_PREFIX:n_;"});
        project.SetRenaming(true);
        project.SetLogFile(c.LogFile);
        project.SetAppendLog(c.Append);
        project.SaveToFile(Path("in/p.tbx"));
        EXPECT_EQ(Run({"-s", "-e", Path("in/p.tbx")}), c.Status);
        EXPECT_TRUE(Err.startsWith("error: ") && Err.contains(c.Message)) << Err.toStdString();
        EXPECT_FALSE(Err.contains("Execution log written")) << Err.toStdString();
        EXPECT_EQ(Read(Path("home/.bashrc")), bashrc);
        EXPECT_TRUE(QFile::exists(a));
    }
}

TEST_F(Headless, RelativePathsAreStoredAbsoluteAndRunFromAnywhere) {
    Write("c.txt");
    Write("in/d.txt");
    Write("in/sub/e.txt");
    {
        TCurrentFolderScope here(Path("in"));
        EXPECT_EQ(Run({"--saveas=../q.tbx", "--addfile=./../c.txt", "--addfilesfromfolder=sub", "../q.tbx"}),
                  THeadlessStatus::Success)
            << Err.toStdString();
        // The plain form adds its files and folders the same way.
        EXPECT_EQ(Run({"d.txt", "sub/"}), THeadlessStatus::Success);
        EXPECT_TRUE(
            Out.contains("  File1: " + Path("in/d.txt") + "\n  File2: " + Path("in/sub/e.txt") + "\n"))
            << Out.toStdString();
    }
    TTobrixProject saved;
    saved.LoadFromFile(Path("q.tbx"));
    EXPECT_EQ(saved.FileList().Items(), (QStringList{Path("in/../c.txt"), Path("in/sub/e.txt")}));

    // Run from another folder, the files are renamed where they are, not below the current folder.
    saved.SetActions({"ADD_PREFIX:x_;"});
    saved.SaveToFile(saved.FileName());
    {
        TCurrentFolderScope elsewhere(Path("in/sub"));
        EXPECT_EQ(Run({"-e", "../../q.tbx"}), THeadlessStatus::Success) << Err.toStdString();
    }
    EXPECT_TRUE(QFile::exists(Path("x_c.txt")));
    EXPECT_TRUE(QFile::exists(Path("in/sub/x_e.txt")));
    EXPECT_FALSE(QFile::exists(Path("in/sub/x_c.txt")));
}

TEST_F(Headless, NamesAProjectCannotKeepAreSkippedWithAWarning) {
    const TNativeTreeRemover remover{Native("in")};
    Write("in/good.txt");
    WriteNativeFile(Native("in") + "/bad\xff.txt");
    WriteNativeFile(Native("in") + "/two\nlines.txt");
    const QString project = Path("p.tbx");
    EXPECT_EQ(Run({"--addfile=" + Path("new\nline.txt"), "--addfilesfromfolder=" + Path("in"),
                   "--saveas=" + project, project}),
              THeadlessStatus::Success);
    EXPECT_EQ(Err, "warning: The name '" + Path("new\\nline.txt") +
                       "' contains a line break and cannot be kept in a project; it was skipped.\n"
                       "warning: The name '" +
                       Path("in/bad\\xFF.txt") +
                       "' is not valid text in this system's encoding and was skipped.\n"
                       "warning: The name '" +
                       Path("in/two\\nlines.txt") +
                       "' contains a line break and cannot be kept in a project; it was skipped.\n");
    TTobrixProject saved;
    saved.LoadFromFile(project);
    EXPECT_EQ(saved.FileList().Items(), QStringList{Path("in/good.txt")});
}

TEST_F(Headless, ArgumentsThatAreNotValidTextNeverNameAnotherFile) {
    // Traps: the names that the arguments turn into once their bad bytes are replaced.
    const QString trapFile = Write(QString::fromUtf8("bad\uFFFD.txt"));
    const QString trapProject = Project({trapFile}, {"ADD_PREFIX:n_;"}, true);
    ASSERT_TRUE(QFile::rename(trapProject, Path(QString::fromUtf8("bad\uFFFD.tbx"))));
    QDir().mkpath(Path(QString::fromUtf8("bad\uFFFD")));
    const QByteArray project = Native("p.tbx");
    const QString badFile = "warning: The name '" + Path("bad\\xFF.txt") +
                            "' is not valid text in this system's encoding and was skipped.\n";
    const struct {
        QList<QByteArray> args;
        THeadlessStatus status;
        QString err;
    } cases[] = {
        // A file to add is skipped; the rest of the command goes on.
        {{"--addfile=" + Native("bad\xff.txt"), "--saveas=" + project, project},
         THeadlessStatus::Success,
         badFile},
        // A project, a name to save as or a folder to add is an error, and nothing is done.
        {{"-e", Native("bad\xff.tbx")},
         THeadlessStatus::Usage,
         "error: The name '" + Path("bad\\xFF.tbx") +
             "' is not valid text in this system's encoding; Tobrix cannot use it.\n"},
        {{"--saveas=" + Native("new\xff.tbx"), project}, THeadlessStatus::Usage, "error: The name '"},
        {{"--addfilesfromfolder=" + Native("bad\xff"), "--save", project},
         THeadlessStatus::Usage,
         "error: The name '"},
        {{Native("bad\xff.tbx")},
         THeadlessStatus::Usage,
         "warning: The name '" + Path("bad\\xFF.tbx") +
             "' is not valid text in this system's encoding and was skipped.\n"
             "error: None of the paths on the command line is valid text in this system's encoding.\n"},
    };
    for (const auto& c : cases) {
        Write("p.tbx", "object TTobrixProject\nend\n");
        EXPECT_EQ(RunNative(c.args), c.status) << c.args.join(' ').toStdString();
        EXPECT_TRUE(Err.startsWith(c.err)) << Err.toStdString();
        TTobrixProject saved;
        saved.LoadFromFile(Path("p.tbx"));
        EXPECT_TRUE(saved.FileList().IsEmpty());
    }
    // Left out, an argument does not change what the others mean: c.txt is added, not opened as a project.
    const QString c = Write("c.txt");
    EXPECT_EQ(RunNative({Native("bad\xff.txt"), Native("c.txt")}), THeadlessStatus::Success)
        << Err.toStdString();
    EXPECT_EQ(Err, badFile);
    EXPECT_TRUE(Out.contains("  File1: " + c + "\n")) << Out.toStdString();
    EXPECT_FALSE(Out.contains("File2"));
    QFile::remove(c);

    EXPECT_TRUE(QFile::exists(trapFile)) << "the project behind the trap was never run";
    EXPECT_EQ(Tree(), (QStringList{QString::fromUtf8("bad\uFFFD.tbx"), QString::fromUtf8("bad\uFFFD.txt"),
                                   QString::fromUtf8("bad\uFFFD/"), "p.tbx"}));
}

TEST_F(Headless, PlainFormShowsProjectsAndNewFileLists) {
    const QString a = Write("in/a.txt");
    const QString project = Project({a}, {"ADD_PREFIX:x;"});
    EXPECT_EQ(Run({project}), THeadlessStatus::Success);
    EXPECT_TRUE(Out.contains("  Action1: ADD_PREFIX:x;\n"));
    EXPECT_EQ(Run({Path("in")}), THeadlessStatus::Success);
    EXPECT_TRUE(Out.contains("  File1: " + a + "\n"));
    // Arguments that name existing things are added each on its own.
    const QString b = Write("in/b c.txt");
    EXPECT_EQ(Run({a, b}), THeadlessStatus::Success);
    EXPECT_TRUE(Out.contains("  File2: " + b + "\n"));
}
} // namespace

namespace {
TEST(HeadlessSettings, UserSettingsShapeTheCommandLine) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("tobrix.ini");
    {
        Platform::TUserSettings settings(ini);
        THeadlessOptions defaults = HeadlessOptionsFromSettings(settings);
        EXPECT_FALSE(defaults.ScreenLogXml);
        EXPECT_FALSE(defaults.AllowAddDuplicates);
        EXPECT_EQ(defaults.Locale.LegacyCodePage, TLegacyCodePage::Windows1252);
        settings.SetFlag("Settings", "XMLLog", true);
        settings.SetValue("Settings", "AllowAddDuplicates", "yes"); // malformed: the default stays
        settings.SetValue("Settings", "LegacyCodePage", "1251");
    }
    Platform::TUserSettings settings(ini);
    const THeadlessOptions options = HeadlessOptionsFromSettings(settings);
    EXPECT_TRUE(options.ScreenLogXml);
    EXPECT_FALSE(options.AllowAddDuplicates);
    EXPECT_EQ(options.Locale.LegacyCodePage, TLegacyCodePage::Windows1251);
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("[1]")); // below the major version
}

TEST_F(Headless, XmlLogAndDuplicatesFollowTheSettings) {
    const QString a = Write("a.txt");
    const QString project = Project({a}, {"ADD_PREFIX:n_;"});
    QTextStream out(&Out);
    QTextStream err(&Err);
    THeadlessOptions options;
    options.Locale = TLocaleInfo::Fixed();
    options.ScreenLogXml = true;
    options.AllowAddDuplicates = true;
    EXPECT_EQ(RunHeadless(ParseCommandLine({"--addfile=" + a, "--save", "-e", project}), out, err, options),
              THeadlessStatus::Success);
    out.flush();
    EXPECT_TRUE(Out.startsWith("<ExecutionLog>\n<ProjectSettings>\n")) << Out.toStdString();
    EXPECT_TRUE(Out.endsWith("</ExecutionLog>\n"));
    TTobrixProject saved;
    saved.LoadFromFile(project);
    EXPECT_EQ(saved.FileList().Count(), 2);
}
} // namespace

namespace {
// Nobody reads the log any more (a pipe closed by `head`): the run stops as if cancelled, and the log file
// still says so.
TEST_F(Headless, AClosedOutputStopsTheRunCleanly) {
    const QString project = Project({Write("a.txt"), Write("b.txt")}, {"ADD_PREFIX:n_;"}, true);
    TTobrixProject withLog;
    withLog.LoadFromFile(project);
    withLog.SetLogFile(Path("run.log"));
    withLog.SaveToFile(project);

    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ::close(fds[0]);
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    {
        QFile pipeEnd;
        ASSERT_TRUE(pipeEnd.open(fds[1], QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
        QTextStream out(&pipeEnd);
        QTextStream err(&Err);
        THeadlessOptions options;
        options.Locale = TLocaleInfo::Fixed();
        EXPECT_EQ(RunHeadless(ParseCommandLine({"-e", project}), out, err, options),
                  THeadlessStatus::RunFailed);
    }
    std::signal(SIGPIPE, previous);
    EXPECT_TRUE(Read(Path("run.log")).contains("USER_ABORT"));
    EXPECT_EQ(Tree(), (QStringList{"a.txt", "b.txt", "p.tbx", "run.log"}));
}

TEST_F(Headless, EveryFailureIsToldAndMistypedActionsAreWarned) {
    const QString a = Write("a.txt");
    const QString project =
        Project({Path("gone1.txt"), a, Path("gone2.txt")}, {"ADD_PREFX:x_;", "ADD_SUFFIX:_n;"});
    EXPECT_EQ(Run({"-e", project}), THeadlessStatus::RunFailed);
    EXPECT_EQ(Err, "warning: The action 'ADD_PREFX:x_;' names no known kind of action and is skipped.\n"
                   "error: Unable to copy file '" +
                       Path("gone1.txt") +
                       "': No such file or directory\n"
                       "error: Unable to copy file '" +
                       Path("gone2.txt") +
                       "': No such file or directory\n"
                       "information: 1 file successfully processed.\n"
                       "information: Files failed: 2, skipped because the target exists: 0.\n");
    EXPECT_EQ(Read(Path("a_n.txt")), "data");
}
} // namespace
