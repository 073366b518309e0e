// The Execute command's checks and flow.
#include "engine/executeProject.h"

#include "engine/applyAction.h"
#include "engine/engineStrings.h"
#include "platform/fileInfo.h"
#include "platform/fileOps.h"
#include "platform/tbxError.h"
#include "platform/textCase.h"
#include "project/tobrixProject.h"

using namespace EngineStrings;

QString FinalMessage(bool IsTest, int Count) {
    if (IsTest)
        return MsgTestFinished;
    if (Count == 1)
        return MsgOneFileProcessed;
    if (Count >= 2)
        return MsgFilesProcessed.arg(Count);
    return MsgNoFilesProcessed;
}

QString OpenLogQuestion(const QString& FinalMessage, const QString& LogFile) {
    return FinalMessage + QStringLiteral("\r\n\r\n") + MsgLogWritten.arg(LogFile) +
           QStringLiteral("\r\n\r\n") + MsgOpenLog;
}

std::optional<QString> UndoHintFromLog(const QStringList& ScreenLog, const QString& ProjectFileName) {
    for (qsizetype i = ScreenLog.size() - 1; i >= 0; --i) {
        const QString& line = ScreenLog.at(i);
        if (!line.startsWith(QLatin1String("finishtime"), Qt::CaseInsensitive))
            continue;
        const qsizetype colon = line.indexOf(u':');
        const QString time = colon < 0 ? QString() : line.mid(colon + 2);
        const QString name = ProjectFileName.mid(ProjectFileName.lastIndexOf(u'/') + 1);
        return UndoCaption + QStringLiteral(" (") + name + QStringLiteral(" - ") + time + u')';
    }
    return std::nullopt;
}

TExecuteResult ExecuteProject(TTobrixProject& Project, const TExecuteRequest& Request, IExecuteUi& Ui) {
    TExecuteResult result;
    const bool isTest = Request.IsTest;
    const auto error = [&](const QString& text) {
        Ui.ShowMessage(TMessageKind::Error, text);
        return result;
    };
    const qsizetype fileCount = Project.FileList().Count();
    if (fileCount == 0)
        return error(MsgNoFiles);
    if (!Request.UseTargetFolder && Project.FilenameActionList().IsEmpty() &&
        Project.ExtensionActionList().IsEmpty())
        return error(MsgNothingToDo);
    const QString schemaMessage = CheckEnumerationSchemas(Project.FilenameActionList().Items(), fileCount);
    if (!schemaMessage.isEmpty())
        return error(schemaMessage);
    // A mistyped keyword would otherwise copy every file under its old name without a word.
    for (const QString& action :
         UnknownActions(Project.FilenameActionList().Items(), Project.ExtensionActionList().Items()))
        Ui.ShowMessage(TMessageKind::Warning, MsgUnknownAction.arg(action));
    if (!isTest) {
        QString question = MsgConfirmExecute.arg(fileCount);
        if (Project.OverwriteExisting())
            question += QStringLiteral("\r\n\r\n") + MsgUndoDisabled;
        if (!Ui.ConfirmExecution(question))
            return result;
        result.UndoEnabled = false;
    }

    QStringList createdFolders;
    if (Request.UseTargetFolder) {
        const QString target = Platform::TrimControl(Project.TargetDir());
        if (target.isEmpty())
            return error(MsgNoTargetLocation);
        const QString targetDir = Project.ResolvePath(Project.TargetDir());
        if (targetDir.isEmpty())
            return error(MsgRelativeWithoutFolder.arg(Project.TargetDir()));
        if (!Platform::DirExists(targetDir) && !Platform::ForceDirectories(targetDir, createdFolders))
            return error(MsgFolderDoesNotExist.arg(Project.TargetDir()));
    }
    if (!isTest) {
        Project.ClearLogs();
        Project.UndoFolderList().AddStrings(createdFolders);
    }

    TRunHooks hooks;
    hooks.Locale = Request.Locale;
    hooks.Now = Request.Now;
    hooks.BeforeProcessingFile = [&Ui](int index, bool& cancel, bool test, const QString& dest,
                                       const QString& src, int count) {
        Ui.BeforeProcessingFile(index, cancel, test, dest, src, count);
    };
    hooks.AskOverwrite = [&Ui](const QString& question) { return Ui.AskOverwrite(question); };
    hooks.FileFailed = [&result, &Ui](int index, const QString& source, const QString& text,
                                      const QString& reason) {
        ++result.FailedCount;
        Ui.FileFailed(index, source, text, reason);
    };
    hooks.FileSkipped = [&result](int) { ++result.SkippedCount; };
    hooks.LogWritten = [&Ui](const QStringList& screenLog, qsizetype from) { Ui.LogWritten(screenLog, from); };

    result.Started = true;
    try {
        result.Count = RunProject(Request.Interactive, isTest, Request.ScreenLogXml, nullptr,
                                  isTest ? &result.PreviewRows : nullptr,
                                  isTest ? nullptr : &result.ScreenLog, result.ErrorText, Project, hooks);
    } catch (const ETobrixError& e) {
        result.Raised = true;
        Ui.ShowMessage(TMessageKind::Error, e.Message());
        return result;
    }
    if (!result.ErrorText.isEmpty())
        Ui.ShowMessage(TMessageKind::Error, result.ErrorText);

    if (!isTest) {
        const bool canUndo = !Project.OverwriteExisting() &&
                             (!Project.UndoFileList().IsEmpty() || !Project.UndoFolderList().IsEmpty());
        result.UndoEnabled = canUndo;
        if (canUndo)
            result.UndoHint = UndoHintFromLog(result.ScreenLog, Project.FileName());
    }

    const QString final = FinalMessage(isTest, result.Count);
    const QString logFile = Project.ResolvePath(Project.LogFile());
    if (isTest || logFile.isEmpty() || !Platform::FileExists(logFile))
        Ui.ShowMessage(TMessageKind::Information, final);
    else
        Ui.OfferLog(final, logFile);
    return result;
}
