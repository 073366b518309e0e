// The command-line job: the order of the steps, their checks and their errors.
#include "engine/commandLineJob.h"

#include "base/tobrixError.h"
#include "engine/commandLineStrings.h"
#include "engine/engineStrings.h"
#include "engine/exportCommand.h"
#include "engine/projectSwitches.h"
#include "files/filesStrings.h"
#include "files/nameWarnings.h"
#include "files/projectFileList.h"
#include "platform/fileInfo.h"
#include "platform/pathCompare.h"
#include "platform/pathNames.h"
#include "project/tobrixProject.h"

#include <utility>

void ICommandLineHost::AddDropped(TProjectFileList& list, const QStringList& paths) {
    list.AddDropped(paths);
}

namespace {
// The list's warnings go to the host while the job runs; the window's list has none of its own otherwise.
class TWarningsToHost {
public:
    TWarningsToHost(TProjectFileList& list, ICommandLineHost& host)
        : FList(list)
        , FSaved(std::exchange(list.OnWarning, [&host](const QString& text) {
            host.ShowMessage(TMessageKind::Warning, text);
        })) {}
    ~TWarningsToHost() { FList.OnWarning = std::move(FSaved); }
    TWarningsToHost(const TWarningsToHost&) = delete;
    TWarningsToHost& operator=(const TWarningsToHost&) = delete;

private:
    TProjectFileList& FList;
    decltype(TProjectFileList::OnWarning) FSaved;
};
} // namespace

TCommandLineJob::TCommandLineJob(TTobrixProject& project, TProjectFileList& fileList, ICommandLineHost& host)
    : FProject(project)
    , FFileList(fileList)
    , FHost(host) {}

TCommandLineOutcome TCommandLineJob::Process(const TCommandLineRequest& request) {
    const TWarningsToHost warnings(FFileList, FHost);
    try {
        return request.IsPlainForm() ? PlainForm(request) : SwitchForm(request);
    } catch (const ETobrixError& error) {
        // A project that cannot be read or written, an export that fails, a path without a current folder.
        return Refuse(error.Message());
    }
}

TCommandLineOutcome TCommandLineJob::Refuse(const QString& text) {
    FHost.ShowMessage(TMessageKind::Error, text);
    return TCommandLineOutcome::Refused;
}

QString TCommandLineJob::SwitchesError(const TCommandLineRequest& request) const {
    if (const QString error = ProjectSwitchError(request); !error.isEmpty())
        return error;
    if (request.ExportFileName) {
        if (const QString error = ExportCommand::FileNameError(*request.ExportFileName); !error.isEmpty())
            return error;
    }
    if (!request.SaveAsFileName.isEmpty())
        return WriteTargetError(request.SaveAsFileName);
    return {};
}

QString TCommandLineJob::LogFilesError() const {
    // A project's log that names a device, FIFO or folder is refused as a --log switch naming it is.
    for (const QString& log : {FProject.LogFile(), FProject.ExtendedLogFile()}) {
        const QString path = log.isEmpty() ? QString() : FProject.ResolvePath(log);
        if (const QString error = path.isEmpty() ? QString() : WriteTargetError(path); !error.isEmpty())
            return error;
    }
    return {};
}

bool TCommandLineJob::OpenProject(const QString& fileName) {
    const QString current = FProject.FileName();
    if (!current.isEmpty() && (Platform::SamePath(current, fileName) ||
                               Platform::SamePath(current, Platform::AbsolutePath(fileName))))
        return true;
    if (!FHost.MayReplaceProject())
        return false;
    try {
        FProject.LoadFromFile(fileName, Locale.LegacyCodePage);
    } catch (const ETobrixError& error) {
        FHost.ShowMessage(TMessageKind::Error, error.Message());
        FHost.ProjectLoaded(false);
        return false;
    }
    FHost.ProjectLoaded(true);
    return true;
}

void TCommandLineJob::AddFile(const QString& path) {
    const std::optional<int> row = FFileList.CheckAddFileToProject(-1, path);
    // A refusal of a name that can be kept means the file is listed already.
    if (!row && FileNames::SkipWarning(path).isEmpty())
        FHost.AlreadyListed(path);
    FHost.FilesChanged(row);
}

TCommandLineOutcome TCommandLineJob::SwitchForm(const TCommandLineRequest& request) {
    if (request.ProjectFileName.isEmpty())
        return TCommandLineOutcome::NothingNamed;
    // Such a name would open, write or scan another file or folder than the one meant.
    if (const QString unreadable = request.UnreadableName(); !unreadable.isEmpty())
        return Refuse(CommandLineStrings::MsgNameNotText.arg(unreadable));
    // Every value is checked before anything is read, scanned, saved or run.
    if (const QString error = SwitchesError(request); !error.isEmpty())
        return Refuse(error);
    // A name that is no file leaves the new project in hand, which the steps then change.
    if (Platform::FileExists(request.ProjectFileName) && !OpenProject(request.ProjectFileName))
        return TCommandLineOutcome::Refused;
    const bool exportsList = request.ExportFileName && !request.TestRequested;
    if (!GridFollowsProject && (request.ClearFilesRequested || !request.AddFileName.isEmpty() ||
                                !request.AddFolderName.isEmpty() || exportsList || request.Sort))
        FFileList.ReloadFileGrid(FProject.FileList().Items());
    if (request.ClearFilesRequested) {
        FFileList.RemoveAll();
        FHost.FilesChanged(0);
    }
    if (!request.UnreadableAddFileName.isEmpty()) {
        FHost.ShowMessage(TMessageKind::Warning,
                          FilesStrings::MsgNameNotText.arg(request.UnreadableAddFileName));
    } else if (!request.AddFileName.isEmpty()) {
        AddFile(CommandLinePath(request.AddFileName));
    }
    if (!request.AddFolderName.isEmpty()) {
        if (!Platform::DirExists(request.AddFolderName))
            return Refuse(EngineStrings::MsgFolderDoesNotExist.arg(request.AddFolderName));
        FHost.AddDropped(FFileList, {CommandLinePath(request.AddFolderName)});
    }
    if (request.Sort) {
        FFileList.SortFiles(*request.Sort);
        FHost.FilesChanged(0);
    }
    if (request.ChangesProject()) {
        ApplyProjectSwitches(request, FProject);
        FHost.SwitchesApplied();
    }
    if (request.SaveRequested) {
        FProject.SaveToFile(FProject.FileName());
        FHost.ProjectSaved();
    }
    if (!request.SaveAsFileName.isEmpty()) {
        FProject.SaveToFile(request.SaveAsFileName);
        FHost.ProjectSaved();
    }
    // The list as it stands before a run changes any file.
    if (exportsList)
        ExportCommand::ExportFileGrid(FFileList.Grid(), *request.ExportFileName, Locale);
    if (request.TestRequested) {
        TPreviewRows rows;
        const bool ran = FHost.Run(true, request.ExportFileName ? &rows : nullptr);
        if (request.ExportFileName && !rows.isEmpty())
            ExportCommand::ExportPreviewRows(rows, *request.ExportFileName, Locale);
        return ran ? TCommandLineOutcome::Done : TCommandLineOutcome::RunFailed;
    }
    if (request.ExecuteRequested) {
        if (const QString error = LogFilesError(); !error.isEmpty())
            return Refuse(error);
        return FHost.Run(false, nullptr) ? TCommandLineOutcome::Done : TCommandLineOutcome::RunFailed;
    }
    return TCommandLineOutcome::Done;
}

TCommandLineOutcome TCommandLineJob::PlainForm(const TCommandLineRequest& request) {
    for (const QString& name : request.UnreadablePlainArguments)
        FHost.ShowMessage(TMessageKind::Warning, FilesStrings::MsgNameNotText.arg(name));
    if (request.PlainArguments.isEmpty())
        return TCommandLineOutcome::NothingNamed;
    // A path with blanks may arrive split into several arguments; joined, they name it again. Joined with an
    // argument that cannot be read, the text would name something the user never meant.
    const bool allRead = request.UnreadablePlainArguments.isEmpty();
    const QString joined = request.PlainArguments.join(u' ');
    if (allRead && Platform::FileExists(joined)) {
        if (!AddsPathsAtOnce || LooksLikeProjectFile(joined))
            return OpenProject(joined) ? TCommandLineOutcome::Done : TCommandLineOutcome::Refused;
        FHost.AddDropped(FFileList, {CommandLinePath(joined)});
        return TCommandLineOutcome::Done;
    }
    if (allRead && Platform::DirExists(joined)) {
        if (AddsPathsAtOnce ||
            FHost.ConfirmAdd(CommandLineStrings::MsgAddFolder.arg(joined, CommandLineStrings::NewProject)))
            FHost.AddDropped(FFileList, {CommandLinePath(joined)});
        return TCommandLineOutcome::Done;
    }
    if (Platform::StatFile(request.PlainArguments.first()).Exists) {
        if (AddsPathsAtOnce ||
            FHost.ConfirmAdd(CommandLineStrings::MsgAddFiles.arg(CommandLineStrings::NewProject)))
            FHost.AddDropped(FFileList, CommandLinePaths(request.PlainArguments));
        return TCommandLineOutcome::Done;
    }
    return Refuse(CommandLineStrings::MsgFileDoesNotExist.arg(joined));
}
