// The window's part of the command line: the same steps as the terminal, with questions and error boxes.
#include "window/windowCommandLine.h"

#include "app/appStrings.h"
#include "app/projectSwitches.h"
#include "base/tbxError.h"
#include "engine/engineStrings.h"
#include "files/filesStrings.h"
#include "platform/fileInfo.h"
#include "platform/pathCompare.h"
#include "platform/pathNames.h"
#include "ui/mainWindow.h"

namespace {
// A name that exists as a file, tested as given and then against the current folder.
bool FileExists(const QString& name) {
    return Platform::FileExists(name) || Platform::FileExists(Platform::AbsolutePath(name));
}

bool FolderExists(const QString& name) {
    return Platform::DirExists(name) || Platform::DirExists(Platform::AbsolutePath(name));
}

bool PathExists(const QString& name) {
    return FileExists(name) || FolderExists(name);
}

void SwitchForm(TForm1& window, const TCommandLineRequest& request) {
    IWindowQuestions& questions = window.Questions();
    // Without a project file the switches have nothing to work on.
    if (request.ProjectFileName.isEmpty() && request.UnreadableProjectFileName.isEmpty())
        return;
    // Such a name would open, write or scan another file or folder than the one meant.
    if (const QString unreadable = request.UnreadableName(); !unreadable.isEmpty()) {
        questions.ShowError(AppStrings::MsgNameNotText.arg(unreadable));
        return;
    }
    if (const QString error = ProjectSwitchError(request); !error.isEmpty()) {
        questions.ShowError(error);
        return;
    }
    TTobrixProject& project = window.Project();
    if (FileExists(request.ProjectFileName)) {
        window.OpenProject(request.ProjectFileName);
        // A project that could not be read was told about; nothing is done to the other one.
        if (!Platform::SamePath(project.FileName(), Platform::AbsolutePath(request.ProjectFileName)))
            return;
    }
    if (request.ClearFilesRequested)
        window.ClearFiles();
    if (!request.UnreadableAddFileName.isEmpty())
        questions.ShowWarning(FilesStrings::MsgNameNotText.arg(request.UnreadableAddFileName));
    else if (!request.AddFileName.isEmpty())
        window.AddFile(CommandLinePath(request.AddFileName));
    if (!request.AddFolderName.isEmpty()) {
        if (!FolderExists(request.AddFolderName)) {
            questions.ShowError(EngineStrings::MsgFolderDoesNotExist.arg(request.AddFolderName));
            return;
        }
        window.AddDroppedPaths({CommandLinePath(request.AddFolderName)});
    }
    if (request.ChangesProject()) {
        ApplyProjectSwitches(request, project);
        window.RefreshFromProject();
    }
    if (request.SaveRequested && !window.SaveProject(project.FileName()))
        return;
    if (!request.SaveAsFileName.isEmpty() && !window.SaveProject(request.SaveAsFileName))
        return;
    if (request.ExecuteRequested)
        Q_EMIT window.ExecuteRequested();
}

void PlainForm(TForm1& window, const TCommandLineRequest& request) {
    IWindowQuestions& questions = window.Questions();
    if (!request.UnreadablePlainArguments.isEmpty()) {
        QStringList lines;
        for (const QString& name : request.UnreadablePlainArguments)
            lines.append(FilesStrings::MsgNameNotText.arg(name));
        questions.ShowWarning(lines.join(u'\n'));
    }
    if (request.PlainArguments.isEmpty())
        return;
    // A path with blanks may arrive split into several arguments; joined, they name it again.
    const QString joined = request.PlainArguments.join(u' ');
    const bool allRead = request.UnreadablePlainArguments.isEmpty();
    if (allRead && FileExists(joined)) {
        window.OpenProject(joined);
    } else if (allRead && FolderExists(joined)) {
        if (questions.Ask(QMessageBox::Question, AppStrings::MsgAddFolder.arg(joined, AppStrings::NewProject),
                          QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
            window.AddDroppedPaths({CommandLinePath(joined)});
    } else if (PathExists(request.PlainArguments.first())) {
        if (questions.Ask(QMessageBox::Question, AppStrings::MsgAddFiles.arg(AppStrings::NewProject),
                          QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
            window.AddDroppedPaths(CommandLinePaths(request.PlainArguments));
    } else {
        questions.ShowError(AppStrings::MsgFileDoesNotExist.arg(joined));
    }
}
} // namespace

void ProcessCommandLine(TForm1& window, const TCommandLineRequest& request) {
    try {
        if (request.IsPlainForm())
            PlainForm(window, request);
        else
            SwitchForm(window, request);
    } catch (const ETobrixError& error) {
        // The remaining steps are not carried out.
        window.Questions().ShowError(error.Message());
    }
}
