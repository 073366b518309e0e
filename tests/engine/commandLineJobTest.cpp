// The command-line job on real files, with a host that records what it is told and asked.
#include "engine/commandLineJob.h"
#include "files/projectFileList.h"
#include "project/projectFileListBinding.h"
#include "project/tobrixProject.h"
#include "tempFolder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
// Stands in for the window. It logs each step it is told about into Events, in call order, and
// logs each message it is shown into Messages. It answers questions with the flags below, so a
// test can steer the job's choices and then compare the whole log.
class TRecordingHost : public ICommandLineHost {
public:
    QStringList Events;
    // Any kind other than Error is logged with the "warning: " prefix.
    QStringList Messages;
    // ConfirmAdd's reply; false means the offered paths are not added, though the job still ends
    // Done.
    bool Answer = true;
    // MayReplaceProject's reply; false makes the job stop as Refused, with no message.
    bool MayReplace = true;
    // Run's reply; false turns the outcome into RunFailed rather than Refused.
    bool RunGoesThrough = true;
    // Copied out only when the job passes a row pointer, which the export test uses to give the
    // job rows to write.
    TPreviewRows RowsOfTestRun;

    void ShowMessage(TMessageKind kind, const QString& text) override {
        Messages.append((kind == TMessageKind::Error ? "error: " : "warning: ") + text);
    }
    bool ConfirmAdd(const QString& question) override {
        Events.append("ask: " + question);
        return Answer;
    }
    void AlreadyListed(const QString& path) override { Events.append("listed: " + path); }
    bool Run(bool isTest, TPreviewRows* previewRows) override {
        Events.append(isTest ? "test run" : "run");
        if (previewRows)
            *previewRows = RowsOfTestRun;
        return RunGoesThrough;
    }
    // Logs the paths joined by commas, then forwards them to the base method so they really reach
    // the list; the file counts the tests expect depend on this.
    void AddDropped(TProjectFileList& list, const QStringList& paths) override {
        Events.append("dropped: " + paths.join(','));
        ICommandLineHost::AddDropped(list, paths);
    }
    bool MayReplaceProject() override { return MayReplace; }
    void ProjectLoaded(bool loaded) override { Events.append(loaded ? "loaded" : "not loaded"); }
    // With no row, "files -" is logged, as happens after a file is refused as already listed.
    void FilesChanged(std::optional<int> row) override {
        Events.append("files " + (row ? QString::number(*row) : QString("-")));
    }
    void SwitchesApplied() override { Events.append("switches"); }
    void ProjectSaved() override { Events.append("saved"); }
};

// TTempFolder gives each test its own folder: Write creates a file there and returns its path,
// Path builds a path inside it, and Read returns a file's bytes.
class CommandLineJob : public ::testing::Test, protected TTempFolder {
protected:
    // A new job is built on each call, but over the fixture's shared project, list and host, so
    // state set by one call is seen by the next call in the same test.
    TCommandLineOutcome Process(const TCommandLineRequest& request) {
        TCommandLineJob job(Project, FileList, Host);
        job.Locale = TLocaleInfo::Fixed();
        return job.Process(request);
    }

    // A project file listing `files`.
    QString SaveProject(const QString& name, const QStringList& files) {
        // A separate project, so saving a file never touches the fixture's Project.
        TTobrixProject project;
        for (const QString& file : files)
            project.FileList().Add(file);
        project.SaveToFile(Path(name));
        return Path(name);
    }

    // A switch-form request that only names the project to open; every other field keeps its
    // default.
    static TCommandLineRequest Switches(const QString& project) {
        TCommandLineRequest request;
        request.ProjectFileName = project;
        return request;
    }

    // Members are initialised in declaration order, so Project must stay above Binding and Binding
    // above FileList: each is built from the one before it.
    TTobrixProject Project;
    TProjectFileListBinding Binding{Project};
    TProjectFileList FileList{Binding, TLocaleInfo::Fixed()};
    TRecordingHost Host;
};

TEST_F(CommandLineJob, SwitchFormStepsComeInTheirOrderAndTheHostSeesEach) {
    const QString old = Write("old.txt");
    const QString a = Write("a.txt");
    Write("dir/b.txt");
    // The saved project lists only "old", which the clear switch must drop before anything is
    // added.
    TCommandLineRequest request = Switches(SaveProject("p.tbx", {old}));
    request.ClearFilesRequested = true;
    request.AddFileName = a;
    request.AddFolderName = Path("dir");
    request.AddActions = {"ADD_PREFIX:x_;"};
    request.SaveAsFileName = Path("q.tbx");
    request.ExecuteRequested = true;
    EXPECT_EQ(Process(request), TCommandLineOutcome::Done) << Host.Messages.join('\n').toStdString();
    // The expected order is: load, clear, add the file, add the folder, apply actions, save as,
    // then run. Both clear and add report row 0, and the folder goes through AddDropped.
    EXPECT_EQ(Host.Events, (QStringList{"loaded", "files 0", "files 0", "dropped: " + Path("dir"), "switches",
                                        "saved", "run"}));
    EXPECT_TRUE(Host.Messages.isEmpty());
    TTobrixProject saved;
    saved.LoadFromFile(Path("q.tbx"));
    // "old" is gone and the folder's file follows the single file, so the clear ran before both
    // adds.
    EXPECT_EQ(saved.FileList().Items(), (QStringList{a, Path("dir/b.txt")}));
    EXPECT_EQ(saved.FilenameActionList().Items(), QStringList{"ADD_PREFIX:x_;"});

    // The same file again is refused as listed; a run that fails is told apart from a refusal.
    Host.Events.clear();
    Host.RunGoesThrough = false;
    request.ClearFilesRequested = false;
    request.AddFolderName.clear();
    request.AddActions.clear();
    request.SaveAsFileName.clear();
    // q.tbx already lists a, so adding it again only reports "listed"; nothing is saved, and the
    // failed run gives RunFailed.
    request.ProjectFileName = Path("q.tbx");
    EXPECT_EQ(Process(request), TCommandLineOutcome::RunFailed);
    EXPECT_EQ(Host.Events, (QStringList{"listed: " + a, "files -", "run"}));
}

// Every value is checked before anything is read or written; an error stops the steps after it.
TEST_F(CommandLineJob, ErrorsAreToldAndStopTheRest) {
    const QString project = SaveProject("p.tbx", {Write("a.txt")});
    Write("garbage.tbx", "not a project");
    QDir().mkpath(Path("folder"));
    QString logsToFolder;
    {
        // A project whose log file names a folder. The check on it can only happen after loading,
        // which is why this case expects "loaded" before the error.
        TTobrixProject logging;
        logging.SetLogFile(Path("folder"));
        logging.SaveToFile(logsToFolder = Path("log.tbx"));
    }
    struct TCase {
        const char* Name;
        std::function<void(TCommandLineRequest&)> Change;
        QStringList Events;
        const char* Message; // the start of the error told; empty: none
    };
    // Each case's Events show how far the job got before the error. The value checks produce no
    // event at all, and the missing folder is found only after loading and clearing.
    const TCase cases[] = {
        {"unreadable",
         [](TCommandLineRequest& r) { r.UnreadableTargetDir = "bad\\xFF"; },
         {},
         "The name 'bad\\xFF' is not valid text"},
        {"export format", [](TCommandLineRequest& r) { r.ExportFileName = "list.xyz"; }, {}, "'list.xyz'"},
        {"save as a folder",
         [this](TCommandLineRequest& r) { r.SaveAsFileName = Path("folder"); },
         {},
         "Tobrix does not write to '"},
        {"missing folder",
         [this](TCommandLineRequest& r) {
             r.ClearFilesRequested = true;
             r.AddFolderName = Path("none");
         },
         {"loaded", "files 0"},
         "Folder '"},
        {"unreadable project",
         [this](TCommandLineRequest& r) { r.ProjectFileName = Path("garbage.tbx"); },
         {"not loaded"},
         ""},
        {"project's log is a folder",
         [&](TCommandLineRequest& r) {
             r.ProjectFileName = logsToFolder;
             r.SaveAsFileName.clear();
             r.ExecuteRequested = true;
         },
         {"loaded"},
         "Tobrix does not write to '"},
    };
    // Every case starts from defaults and from the same request saving to out.tbx, so a missing
    // out.tbx shows that no step after the error wrote anything.
    for (const TCase& c : cases) {
        Project.SetToDefaults();
        Host.Events.clear();
        Host.Messages.clear();
        TCommandLineRequest request = Switches(project);
        request.SaveAsFileName = Path("out.tbx");
        c.Change(request);
        EXPECT_EQ(Process(request), TCommandLineOutcome::Refused) << c.Name;
        EXPECT_EQ(Host.Events, c.Events) << c.Name;
        ASSERT_EQ(Host.Messages.size(), 1) << c.Name;
        EXPECT_TRUE(Host.Messages.first().startsWith(QString("error: ") + c.Message))
            << c.Name << ": " << Host.Messages.first().toStdString();
        EXPECT_FALSE(QFileInfo::exists(Path("out.tbx"))) << c.Name;
    }

    // No project named: nothing done and nothing said, the caller decides whether to tell.
    Host.Messages.clear();
    // Neither a project nor a plain argument is named, so SaveRequested alone gives NothingNamed,
    // and the job shows no message.
    TCommandLineRequest unnamed;
    unnamed.SaveRequested = true;
    EXPECT_EQ(Process(unnamed), TCommandLineOutcome::NothingNamed);
    // A host that keeps its project (the window's Cancel on saving changes) ends the job quietly.
    Host.MayReplace = false;
    EXPECT_EQ(Process(Switches(project)), TCommandLineOutcome::Refused);
    EXPECT_TRUE(Host.Messages.isEmpty());
    // The last case loaded log.tbx, which lists no files; the list staying empty shows p.tbx was
    // not loaded.
    EXPECT_TRUE(Project.FileList().Items().isEmpty());
}

TEST_F(CommandLineJob, ExportsTheListOrTheTestRunsRows) {
    const QString a = Write("a.txt");
    TCommandLineRequest request = Switches(SaveProject("p.tbx", {a}));
    request.ExportFileName = Path("list.csv");
    EXPECT_EQ(Process(request), TCommandLineOutcome::Done);
    EXPECT_TRUE(Read(Path("list.csv")).contains("a.txt"));
    // The last event is "loaded", so exporting the list alone ran nothing.
    EXPECT_TRUE(Host.Events.endsWith("loaded"));

    Host.RowsOfTestRun = {{"1", a, "Copy", Path("b.txt"), ""}};
    // With a test run requested, the export writes the rows from Run instead of the file list;
    // b.txt appears only in those rows.
    request.TestRequested = true;
    request.ExportFileName = Path("rows.csv");
    EXPECT_EQ(Process(request), TCommandLineOutcome::Done);
    EXPECT_TRUE(Host.Events.endsWith("test run"));
    EXPECT_TRUE(Read(Path("rows.csv")).contains("b.txt"));
}

// In the plain form, a folder gets a question naming it and several paths get one shared question.
// A project file loads with no question, and a missing path is refused.
TEST_F(CommandLineJob, PlainFormOpensOrOffersToAdd) {
    Write("photos/a.jpg");
    const QString b = Write("photos/b.jpg");
    const QString project = SaveProject("p.tbx", {b});
    struct TCase {
        QStringList Args;
        bool Answer;
        TCommandLineOutcome Outcome;
        QStringList Events;
        qsizetype Files;
    };
    const QString folderQuestion =
        "ask: Do you wish to add the folder '" + Path("photos") + "' to the project 'New project'?";
    const QString filesQuestion = "ask: Do you wish to add the files/folders to the project 'New project'?";
    // Saying yes to the folder adds both of its files; saying no adds none.
    const TCase cases[] = {
        {{Path("photos")},
         true,
         TCommandLineOutcome::Done,
         {folderQuestion, "dropped: " + Path("photos")},
         2},
        {{Path("photos")}, false, TCommandLineOutcome::Done, {folderQuestion}, 0},
        // Two paths that joined name nothing: each is added.
        {{Path("photos/a.jpg"), b},
         true,
         TCommandLineOutcome::Done,
         {filesQuestion, "dropped: " + Path("photos/a.jpg") + ',' + b},
         2},
        {{project}, true, TCommandLineOutcome::Done, {"loaded"}, 1},
        {{Path("nothing here")}, true, TCommandLineOutcome::Refused, {}, 0},
    };
    for (const TCase& c : cases) {
        Project.SetToDefaults();
        FileList.ReloadFileGrid({});
        Host.Events.clear();
        Host.Messages.clear();
        Host.Answer = c.Answer;
        TCommandLineRequest request;
        request.PlainArguments = c.Args;
        EXPECT_EQ(Process(request), c.Outcome) << c.Args.join(' ').toStdString();
        EXPECT_EQ(Host.Events, c.Events) << c.Args.join(' ').toStdString();
        EXPECT_EQ(Project.FileList().Items().size(), c.Files) << c.Args.join(' ').toStdString();
    }
    // Messages are cleared on each pass, so only the last case, the missing path, is checked here,
    // and it must have told exactly one error.
    EXPECT_EQ(Host.Messages, QStringList{"error: File '" + Path("nothing here") + "' does not exist."});

    // Only names that cannot be read: each is told, and nothing is named.
    Host.Messages.clear();
    TCommandLineRequest unreadable;
    // One message per unreadable name, and with no readable name left the job names nothing.
    unreadable.UnreadablePlainArguments = {"x\\xFF", "y\\xFE"};
    EXPECT_EQ(Process(unreadable), TCommandLineOutcome::NothingNamed);
    EXPECT_EQ(Host.Messages.size(), 2);
}
// Paths a file manager passes: added at once, without a question; a single file opens only as a project,
// by its name or by its text.
TEST_F(CommandLineJob, PathsFromAFileManagerAreAddedAtOnce) {
    const QString a = Write("photos/a.jpg", "\xFF\xD8\xFF\xE0");
    const QString b = Write("photos/b.jpg");
    const QString project = SaveProject("p.tbx", {b});
    // A project under a name without the .tbx ending, which must still load, found by its content.
    QFile::copy(project, Path("saved-project"));
    const QString withoutTbx = Path("saved-project");
    // A text file that is not a project, so it is added as a file rather than opened.
    const QString notAProject = Write("notes.txt", "objection\r\n");
    struct TCase {
        QStringList Args;
        QStringList Events;
        qsizetype Files;
    };
    const TCase cases[] = {
        {{Path("photos")}, {"dropped: " + Path("photos")}, 2},
        {{a, b, Path("photos")}, {"dropped: " + a + ',' + b + ',' + Path("photos")}, 2},
        {{a}, {"dropped: " + a}, 1},
        {{notAProject}, {"dropped: " + notAProject}, 1},
        {{project}, {"loaded"}, 1},
        {{withoutTbx}, {"loaded"}, 1},
    };
    for (const TCase& c : cases) {
        Project.SetToDefaults();
        FileList.ReloadFileGrid({});
        Host.Events.clear();
        Host.Answer = false; // a question asked would add nothing
        TCommandLineRequest request;
        request.PlainArguments = c.Args;
        TCommandLineJob job(Project, FileList, Host);
        job.Locale = TLocaleInfo::Fixed();
        // Paths are handed to AddDropped with no question. Only a single project file is loaded
        // instead, whether or not its name ends in .tbx.
        job.AddsPathsAtOnce = true;
        EXPECT_EQ(job.Process(request), TCommandLineOutcome::Done) << c.Args.join(' ').toStdString();
        EXPECT_EQ(Host.Events, c.Events) << c.Args.join(' ').toStdString();
        EXPECT_EQ(Project.FileList().Items().size(), c.Files) << c.Args.join(' ').toStdString();
    }
    EXPECT_TRUE(Host.Messages.isEmpty()) << Host.Messages.join('\n').toStdString();
}
} // namespace
