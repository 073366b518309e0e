// The action and option switches of the command line applied to a project.
#include "engine/projectSwitches.h"

#include "base/textCase.h"
#include "base/tobrixError.h"
#include "engine/actionStrings.h"
#include "engine/commandLineStrings.h"
#include "platform/fileInfo.h"
#include "platform/fileOpen.h"
#include "platform/pathNames.h"
#include "project/projectStrings.h"
#include "project/tobrixProject.h"

#include <algorithm>

// An empty result for a non-empty path raises; an empty path is returned as AbsolutePath gives it,
// without that check.
QString CommandLinePath(const QString& path) {
    const QString absolute = Platform::AbsolutePath(path);
    if (absolute.isEmpty() && !path.isEmpty())
        throw ETobrixError(ProjectStrings::MsgNoCurrentFolder.arg(path));
    return absolute;
}

// Paths are converted in order; the first one that raises ends the call, so no partly converted
// list is ever returned.
QStringList CommandLinePaths(const QStringList& paths) {
    QStringList absolute;
    absolute.reserve(paths.size());
    for (const QString& path : paths)
        absolute.append(CommandLinePath(path));
    return absolute;
}

namespace {
// Only C0 controls (below 0x20) and DEL count here; characters above 0x7F pass, whatever their
// kind.
bool HasControlCharacter(const QString& text) {
    return std::any_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
}
} // namespace

// The message names the path in printable form and adds the reason RegularFileToWrite gave for
// refusing it.
QString WriteTargetError(const QString& path) {
    Platform::TFileError error;
    if (Platform::RegularFileToWrite(path, &error))
        return {};
    return CommandLineStrings::MsgCannotWriteFile.arg(Base::PrintableName(path), error.Reason);
}

// Only the first problem is reported, checked in this order: the first bad switch value, the
// target, the log, the filename actions, then the extension actions. An empty target or log clears
// the setting and is not checked.
QString ProjectSwitchError(const TCommandLineRequest& request) {
    if (!request.BadValues.isEmpty())
        return CommandLineStrings::MsgBadSwitchValue.arg(request.BadValues.first());
    if (request.TargetDir && !request.TargetDir->isEmpty()) {
        const QString& target = *request.TargetDir;
        if (HasControlCharacter(target))
            return CommandLineStrings::MsgPathHasControl.arg(Base::PrintableName(target),
                                                             QStringLiteral("--target="));
        const Platform::TFileFacts facts = Platform::StatFile(target);
        // Only something that exists and is not a folder is refused; a target that does not exist
        // yet passes.
        if (facts.Exists && !facts.IsDir)
            return CommandLineStrings::MsgTargetNotFolder.arg(Base::PrintableName(target));
    }
    if (request.LogFile && !request.LogFile->isEmpty()) {
        const QString& log = *request.LogFile;
        if (HasControlCharacter(log))
            return CommandLineStrings::MsgPathHasControl.arg(Base::PrintableName(log),
                                                             QStringLiteral("--log="));
        if (const QString error = WriteTargetError(log); !error.isEmpty())
            return error;
    }
    // The second argument tells ActionStringError which list the action belongs to: false for
    // filename actions, true for extension actions.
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

void ApplyProjectSwitches(const TCommandLineRequest& request, TTobrixProject& project) {
    // Clearing comes before adding, so a clear and an add given together leave only the added
    // actions. An already empty list gets no edit call at all.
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
    // An empty value clears the target. Any other value is made absolute here, which can raise;
    // the settings applied before that point stay changed.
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
    if (request.NormalizeToNfc)
        project.SetNormalizeToNfc(*request.NormalizeToNfc);
}
