// The steps of a command line, written once for the terminal and the window: every value checked first,
// then open, clear and add files, apply the switches, save, export and run, an error ending the rest.
#pragma once

#include "engine/commandLineRequest.h"
#include "engine/executeProject.h"
#include "platform/localeInfo.h"

#include <QString>
#include <QStringList>
#include <optional>

class TTobrixProject;
class TProjectFileList;

// What the job asks of the side that carries it out. The terminal prints and takes the command line as the
// user's yes; the window shows boxes and asks, scans folders and runs the project with its progress window,
// and shows each change of the project.
class ICommandLineHost {
public:
    virtual ~ICommandLineHost() = default;
    virtual void ShowMessage(TMessageKind kind, const QString& text) = 0;
    // The plain form's offer to add the paths named to a new project; true adds them.
    virtual bool ConfirmAdd(const QString& question) = 0;
    // The file named to be added is listed already (the window beeps).
    virtual void AlreadyListed(const QString& path) = 0;
    // A test run or a real run of the project, as the window's buttons start them; false when it did not go
    // through (a check stopped it, a file failed, it was cancelled). A test run's rows go to `previewRows`
    // where it is given.
    virtual bool Run(bool isTest, TPreviewRows* previewRows) = 0;
    // Adds files and folders as if they were dropped onto the file list; by default here and now, scanning
    // folders on this thread.
    virtual void AddDropped(TProjectFileList& list, const QStringList& paths);
    // Before another project file replaces the project in hand; false keeps it and ends the job.
    virtual bool MayReplaceProject() { return true; }
    // The project changed: read from a file (or not, when `loaded` is false and the error was told), its
    // file list (with the row to show), its actions and options, its file on disk.
    virtual void ProjectLoaded(bool /*loaded*/) {}
    virtual void FilesChanged(std::optional<int> /*currentRow*/) {}
    virtual void SwitchesApplied() {}
    virtual void ProjectSaved() {}
};

enum class TCommandLineOutcome {
    Done,
    NothingNamed, // switch form without a project file, plain form without a path that can be read
    Refused,      // a value, path or project that cannot be used, told before anything after it was done
    RunFailed,    // the run was started and did not go through
};

class TCommandLineJob {
public:
    // `fileList` is the list over `project`; both and `host` outlive the job.
    TCommandLineJob(TTobrixProject& project, TProjectFileList& fileList, ICommandLineHost& host);

    // Reads projects in its legacy code page, and writes exports in its formats.
    TLocaleInfo Locale = TLocaleInfo::FromSystem();
    // The window keeps the list's grid in step with the project; otherwise the grid is read from disk once,
    // when a list operation or an export of the list needs it.
    bool GridFollowsProject = false;
    // The window opened on paths a file manager passed (`tobrix a.jpg b.jpg Folder/`): they go into the new
    // project without a question, and a single file is opened as a project only when it is one.
    bool AddsPathsAtOnce = false;

    TCommandLineOutcome Process(const TCommandLineRequest& request);

private:
    TCommandLineOutcome SwitchForm(const TCommandLineRequest& request);
    TCommandLineOutcome PlainForm(const TCommandLineRequest& request);
    // Why the switches' values cannot be used as given; empty when they can.
    QString SwitchesError(const TCommandLineRequest& request) const;
    // Why the project's own log files cannot be written; empty when they can.
    QString LogFilesError() const;
    bool OpenProject(const QString& fileName);
    void AddFile(const QString& path);
    TCommandLineOutcome Refuse(const QString& text);

    TTobrixProject& FProject;
    TProjectFileList& FFileList;
    ICommandLineHost& FHost;
};
