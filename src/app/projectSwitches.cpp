// The action and option switches of the command line applied to a project.
#include "app/projectSwitches.h"

#include "app/appStrings.h"
#include "base/tbxError.h"
#include "engine/actionStrings.h"
#include "platform/pathNames.h"
#include "project/projectStrings.h"
#include "project/tobrixProject.h"

// An empty path stays empty without an error; only a non-empty path that AbsolutePath cannot
// resolve, which it reports as an empty result, throws, naming the path.
QString CommandLinePath(const QString& path) {
    const QString absolute = Platform::AbsolutePath(path);
    if (absolute.isEmpty() && !path.isEmpty())
        throw ETobrixError(ProjectStrings::MsgNoCurrentFolder.arg(path));
    return absolute;
}

// The first path that cannot be resolved throws, so the caller gets either every path made
// absolute or none.
QStringList CommandLinePaths(const QStringList& paths) {
    QStringList absolute;
    absolute.reserve(paths.size());
    for (const QString& path : paths)
        absolute.append(CommandLinePath(path));
    return absolute;
}

// Returns the first problem only, checking in order the bad switch values, the file-name actions
// and then the extension actions; an empty string means none was found.
QString ProjectSwitchError(const TCommandLineRequest& request) {
    if (!request.BadValues.isEmpty())
        return AppStrings::MsgBadSwitchValue.arg(request.BadValues.first());
    for (const QString& action : request.AddActions) {
        if (const QString error = ActionStringError(action, false); !error.isEmpty())
            return error;
    }
    for (const QString& action : request.AddExtActions) {
        if (const QString error = ActionStringError(action, true); !error.isEmpty())
            return error;
    }
    return {};
}

// Clearing comes before adding, so "--clear-actions --add-action=X" leaves only X; a list that is
// already empty gets no removal call at all.
void ApplyProjectSwitches(const TCommandLineRequest& request, TTobrixProject& project) {
    if (request.ClearActionsRequested && !project.FilenameActionList().Items().isEmpty())
        project.RemoveAllActions();
    if (request.ClearExtActionsRequested && !project.ExtensionActionList().Items().isEmpty())
        project.RemoveAllExtActions();
    if (!request.AddActions.isEmpty())
        project.AddActions(request.AddActions);
    if (!request.AddExtActions.isEmpty())
        project.AddExtActions(request.AddExtActions);
    if (request.Renaming)
        project.SetRenaming(*request.Renaming);
    if (request.TargetDir)
        project.SetTargetDir(request.TargetDir->isEmpty() ? QString() : CommandLinePath(*request.TargetDir));
    if (request.OverwriteExisting)
        project.SetOverwriteExisting(*request.OverwriteExisting);
    if (request.BreakOnError)
        project.SetBreakOnError(*request.BreakOnError);
    if (request.LogFile)
        project.SetLogFile(request.LogFile->isEmpty() ? QString() : CommandLinePath(*request.LogFile));
    if (request.LogType)
        project.SetLogType(*request.LogType);
    if (request.AppendLog)
        project.SetAppendLog(*request.AppendLog);
}
