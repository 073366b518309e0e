// The command line without a window.
#include "app/headlessCommand.h"

#include "app/appStrings.h"
#include "app/exportCommand.h"
#include "app/journalCommand.h"
#include "app/projectSwitches.h"
#include "base/tbxError.h"
#include "engine/actionStrings.h"
#include "engine/engineStrings.h"
#include "engine/executeProject.h"
#include "engine/runJournal.h"
#include "files/filesStrings.h"
#include "files/nameWarnings.h"
#include "files/projectFileList.h"
#include "platform/fileInfo.h"
#include "platform/pathNames.h"
#include "platform/terminal.h"
#include "project/projectFileListBinding.h"
#include "project/projectStrings.h"

#include <QElapsedTimer>

namespace {
// Lines to a pipe or file go out at least this often.
constexpr int ScreenBlockIntervalMs = 100;

QString KindName(TMessageKind kind) {
    switch (kind) {
    case TMessageKind::Error:
        return AppStrings::KindError;
    case TMessageKind::Warning:
        return AppStrings::KindWarning;
    case TMessageKind::Information:
        break;
    }
    return AppStrings::KindInformation;
}

void Message(QTextStream& err, TMessageKind kind, const QString& text) {
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    err << KindName(kind) << ": " << lines << Qt::endl;
}

// Messages to the error stream, the progress line, and cancelling from a signal.
class TTerminalUi : public IExecuteUi {
public:
    TTerminalUi(QTextStream& out, QTextStream& err, const THeadlessOptions& options, bool isTest)
        : FOut(out)
        , FErr(err)
        , FOptions(options)
        , FIsTest(isTest) {}

    ~TTerminalUi() override { ClearProgress(); }

    // Off when the rows go to an export file instead.
    bool PrintPreview = true;

    void ShowMessage(TMessageKind kind, const QString& text) override {
        // The failure of the last file was already told with its reason.
        if (kind == TMessageKind::Error && text == FLastFailure)
            return;
        ClearProgress();
        Message(FErr, kind, text);
    }

    bool ConfirmExecution(const QString&) override { return true; }

    TOverwriteAnswer AskOverwrite(const QString&) override { return TOverwriteAnswer::Yes; }

    bool CancelRequested() override {
        return (FOptions.CancelRequested && FOptions.CancelRequested->load()) || FOutputClosed;
    }

    // From here on a signal asks the run to stop after the file in hand.
    void FilesAtStake() override { Platform::StopAtOnceOnCancel(false); }

    void BeforeProcessingFile(const TRunProgress& progress) override {
        // A few files finish before anyone could read a progress line.
        if (!FOptions.ShowProgress || progress.FileCount <= 5)
            return;
        if (FShown && FTimer.elapsed() < 100)
            return;
        FTimer.start();
        QString line =
            AppStrings::Progress.arg(progress.Index + 1).arg(progress.FileCount).arg(progress.Source);
        if (line.size() > 100)
            line = line.left(48) + QStringLiteral("...") + line.right(49);
        FErr << '\r' << line << QStringLiteral("\x1b[K") << Qt::flush;
        FShown = true;
    }

    void OfferLog(const QString& finalMessage, const QString& logFile) override {
        ShowMessage(TMessageKind::Information,
                    finalMessage + QStringLiteral("\r\n") + EngineStrings::MsgLogWritten.arg(logFile));
    }

    void FileFailed(int, const QString& source, const QString& text, const QString& reason) override {
        FLastFailure = text;
        if (FIsTest)
            return; // the preview shows it
        // The file's own message names it where the system refused; otherwise the name goes first.
        QString line = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        if (reason.isEmpty()) {
            line = source + QStringLiteral(": ") + line;
        } else {
            if (line.endsWith(u'.'))
                line.chop(1);
            line += QStringLiteral(": ") + reason;
        }
        ClearProgress();
        Message(FErr, TMessageKind::Error, line);
    }

    // The lines come as whole records, and go out in one write: a killed run still shows what it did,
    // and no reader sees half a record.
    void LogWritten(const QStringList& lines) override {
        if (FOutputClosed)
            return;
        FBlock.clear();
        for (const QString& line : lines) {
            FBlock += line;
            FBlock += u'\n';
        }
        FOut << FBlock;
        Flush();
    }

    void PreviewRowsReady(const TPreviewRows& rows) override {
        if (FOutputClosed || !PrintPreview)
            return;
        for (const QStringList& row : rows)
            FOut << row.join(u'\t') << '\n';
        Flush();
    }

private:
    void Flush() {
        if (FOutputClosed)
            return;
        FOut.flush();
        // Nobody reads the output any more (a closed pipe): stop as if cancelled, the log file keeps it.
        if (FOut.status() != QTextStream::Ok)
            FOutputClosed = true;
    }

    void ClearProgress() {
        if (!FShown)
            return;
        FErr << QStringLiteral("\r\x1b[K") << Qt::flush;
        FShown = false;
    }

    QTextStream& FOut;
    QTextStream& FErr;
    const THeadlessOptions& FOptions;
    const bool FIsTest;
    bool FOutputClosed = false;
    QString FLastFailure;
    QString FBlock;
    QElapsedTimer FTimer;
    bool FShown = false;
};

bool PathExists(const QString& path) {
    return Platform::StatFile(path).Exists;
}

bool IsFile(const QString& path) {
    const Platform::TFileFacts facts = Platform::StatFile(path);
    return facts.Exists && !facts.IsDir;
}

bool IsFolder(const QString& path) {
    return Platform::DirExists(path);
}

void PrintSummary(const TTobrixProject& project, QTextStream& out) {
    TStringList summary;
    project.GetSettings({.IncludeFiles = true, .IncludeActions = true}, summary);
    for (const QString& line : summary.Items())
        out << line << '\n';
    out.flush();
}

// With `previewRows`, a test run's rows go there instead of to `out`, once the run has gone through.
THeadlessStatus Execute(TTobrixProject& project, bool isTest, QTextStream& out, QTextStream& err,
                        const THeadlessOptions& options, TPreviewRows* previewRows = nullptr) {
    TTerminalUi ui(out, err, options, isTest);
    ui.PrintPreview = previewRows == nullptr;
    TExecuteRequest request;
    request.IsTest = isTest;
    request.Interactive = false;
    request.UseTargetFolder = !project.TargetDir().isEmpty();
    request.Locale = options.Locale;
    request.ScreenLogXml = options.ScreenLogXml;
    request.ScreenLog = !options.Quiet;
    // Someone at a terminal watches the files go by; a pipe or a file takes the lines in blocks, which
    // costs a system call per block instead of one per file.
    request.ScreenLogIntervalMs = options.OutputIsTerminal ? 0 : ScreenBlockIntervalMs;
    // The project ends with the command; `tobrix --undo` takes the run back from its journal.
    request.KeepUndoRecords = false;
    // Until the run touches a file (a test run never does), a signal ends the command at once.
    Platform::StopAtOnceOnCancel(true);
    const TExecuteResult result = ExecuteProject(project, request, ui);
    Platform::StopAtOnceOnCancel(false);
    if (previewRows && result.Started && !result.Cancelled && !result.Raised)
        *previewRows = result.PreviewRows;
    if (!isTest && result.Started) {
        ui.ShowMessage(TMessageKind::Information,
                       AppStrings::MsgRunCounts.arg(result.FailedCount).arg(result.SkippedCount));
    }
    // ErrorText also carries a log file that could not be opened, which ends the run before its first file.
    const bool failed = !result.Started || result.Raised || result.FailedCount > 0 ||
                        !result.ErrorText.isEmpty() || result.Cancelled;
    return failed ? THeadlessStatus::RunFailed : THeadlessStatus::Success;
}

THeadlessStatus PlainForm(const TCommandLineRequest& request, QTextStream& out, QTextStream& err,
                          const THeadlessOptions& options) {
    for (const QString& name : request.UnreadablePlainArguments)
        Message(err, TMessageKind::Warning, FilesStrings::MsgNameNotText.arg(name));
    if (request.PlainArguments.isEmpty()) {
        Message(err, TMessageKind::Error, AppStrings::MsgNoReadablePath);
        return THeadlessStatus::Usage;
    }
    TTobrixProject project;
    TProjectFileListBinding binding(project);
    TProjectFileList fileList(binding, options.Locale);
    fileList.OnWarning = [&err](const QString& text) { Message(err, TMessageKind::Warning, text); };
    // Joined with an argument that cannot be read, the text would name something the user never meant.
    const bool allRead = request.UnreadablePlainArguments.isEmpty();
    const QString joined = request.PlainArguments.join(u' ');
    if (allRead && IsFile(joined)) {
        project.LoadFromFile(joined, options.Locale.LegacyCodePage);
    } else if (allRead && IsFolder(joined)) {
        fileList.AddDropped({CommandLinePath(joined)});
    } else if (PathExists(request.PlainArguments.first())) {
        fileList.AddDropped(CommandLinePaths(request.PlainArguments));
    } else {
        Message(err, TMessageKind::Error, AppStrings::MsgFileDoesNotExist.arg(joined));
        return THeadlessStatus::Usage;
    }
    PrintSummary(project, out);
    return THeadlessStatus::Success;
}

// --undo and --journal act on the journal alone; anything else with them would be left undone unseen.
bool StandsAlone(const TCommandLineRequest& request) {
    return request.UndoRequested != request.JournalRequested && request.ProjectFileName.isEmpty() &&
           !request.ClearFilesRequested && !request.SaveRequested && !request.ExecuteRequested &&
           !request.TestRequested && request.SaveAsFileName.isEmpty() && request.AddFileName.isEmpty() &&
           request.AddFolderName.isEmpty() && !request.ExportFileName &&
           request.UnreadableAddFileName.isEmpty() && request.UnreadableSaveAsFileName.isEmpty() &&
           request.UnreadableAddFolderName.isEmpty();
}

THeadlessStatus JournalCommand(const TCommandLineRequest& request, QTextStream& out, QTextStream& err) {
    if (!StandsAlone(request)) {
        const QString name = request.UndoRequested ? QStringLiteral("--undo") : QStringLiteral("--journal");
        Message(err, TMessageKind::Error, AppStrings::MsgStandsAlone.arg(name));
        return THeadlessStatus::Usage;
    }
    if (request.UndoRunId && request.UndoRunId->isEmpty()) {
        Message(err, TMessageKind::Error, AppStrings::MsgOptionNeedsValue.arg(QStringLiteral("--undo")));
        return THeadlessStatus::Usage;
    }
    const QString folder = DefaultJournalFolder();
    if (request.JournalRequested)
        return THeadlessStatus(RunJournalCommand(folder, out, err));
    return RunUndoCommand(folder, request.UndoRunId, out, err) == 0 ? THeadlessStatus::Success
                                                                    : THeadlessStatus::RunFailed;
}

THeadlessStatus SwitchForm(const TCommandLineRequest& request, QTextStream& out, QTextStream& err,
                           const THeadlessOptions& options) {
    if (request.ProjectFileName.isEmpty()) {
        Message(err, TMessageKind::Error, AppStrings::MsgNoProjectNamed);
        return THeadlessStatus::Usage;
    }
    // Such a name would open, write or scan another file or folder than the one meant; nothing is done.
    if (const QString unreadable = request.UnreadableName(); !unreadable.isEmpty()) {
        Message(err, TMessageKind::Error, AppStrings::MsgNameNotText.arg(unreadable));
        return THeadlessStatus::Usage;
    }
    // Every value is checked before anything is read, scanned, saved or run.
    QString error = ProjectSwitchError(request);
    if (error.isEmpty() && request.ExportFileName)
        error = ExportCommand::FileNameError(*request.ExportFileName);
    if (error.isEmpty() && !request.SaveAsFileName.isEmpty())
        error = WriteTargetError(request.SaveAsFileName);
    if (!error.isEmpty()) {
        Message(err, TMessageKind::Error, error);
        return THeadlessStatus::Usage;
    }
    TTobrixProject project;
    project.SetModified(false);
    TProjectFileListBinding binding(project);
    TProjectFileList fileList(binding, options.Locale);
    fileList.AllowAddDuplicates = options.AllowAddDuplicates;
    fileList.OnWarning = [&err](const QString& text) { Message(err, TMessageKind::Warning, text); };
    if (IsFile(request.ProjectFileName))
        project.LoadFromFile(request.ProjectFileName, options.Locale.LegacyCodePage);
    // The grid reads every file's facts from disk; only the list operations need it.
    if (request.ClearFilesRequested || !request.AddFileName.isEmpty() || !request.AddFolderName.isEmpty() ||
        (request.ExportFileName && !request.TestRequested))
        fileList.ReloadFileGrid(project.FileList().Items());
    if (request.ClearFilesRequested)
        fileList.RemoveAll();
    if (!request.UnreadableAddFileName.isEmpty()) {
        Message(err, TMessageKind::Warning, FilesStrings::MsgNameNotText.arg(request.UnreadableAddFileName));
    } else if (!request.AddFileName.isEmpty()) {
        const QString path = CommandLinePath(request.AddFileName);
        // A refusal of a name that can be kept means the file is listed already.
        if (!fileList.CheckAddFileToProject(-1, path) && FileNames::SkipWarning(path).isEmpty())
            Message(err, TMessageKind::Warning, AppStrings::MsgAlreadyListed.arg(path));
    }
    if (!request.AddFolderName.isEmpty()) {
        if (!IsFolder(request.AddFolderName)) {
            Message(err, TMessageKind::Error,
                    EngineStrings::MsgFolderDoesNotExist.arg(request.AddFolderName));
            return THeadlessStatus::Usage;
        }
        fileList.AddDropped({CommandLinePath(request.AddFolderName)});
    }
    ApplyProjectSwitches(request, project);
    if (request.SaveRequested)
        project.SaveToFile(project.FileName());
    if (!request.SaveAsFileName.isEmpty())
        project.SaveToFile(request.SaveAsFileName);
    // The list as it stands before a run changes any file.
    if (request.ExportFileName && !request.TestRequested)
        ExportCommand::ExportFileGrid(fileList.Grid(), *request.ExportFileName, options.Locale);
    if (request.TestRequested && request.ExportFileName) {
        TPreviewRows rows;
        const THeadlessStatus status = Execute(project, true, out, err, options, &rows);
        if (!rows.isEmpty())
            ExportCommand::ExportPreviewRows(rows, *request.ExportFileName, options.Locale);
        return status;
    }
    if (request.TestRequested)
        return Execute(project, true, out, err, options);
    if (request.ExecuteRequested) {
        // A project's log that names a device, FIFO or folder is refused as a --log switch naming it is.
        for (const QString& log : {project.LogFile(), project.ExtendedLogFile()}) {
            const QString path = log.isEmpty() ? QString() : project.ResolvePath(log);
            if (const QString error = path.isEmpty() ? QString() : WriteTargetError(path); !error.isEmpty()) {
                Message(err, TMessageKind::Error, error);
                return THeadlessStatus::Usage;
            }
        }
        return Execute(project, false, out, err, options);
    }
    return THeadlessStatus::Success;
}
} // namespace

THeadlessOptions HeadlessOptionsFromSettings(const Platform::TUserSettings& settings) {
    THeadlessOptions options;
    options.ScreenLogXml = settings.Flag(AppStrings::SettingsKey, AppStrings::SettingXmlLog, false);
    options.AllowAddDuplicates =
        settings.Flag(AppStrings::SettingsKey, AppStrings::SettingAllowAddDuplicates, false);
    options.Locale.LegacyCodePage = Platform::LegacyCodePageFromName(
        settings.Value(AppStrings::SettingsKey, AppStrings::SettingLegacyCodePage));
    return options;
}

THeadlessStatus RunHeadless(const TCommandLineRequest& request, QTextStream& out, QTextStream& err,
                            const THeadlessOptions& headlessOptions) {
    THeadlessOptions options = headlessOptions;
    options.Quiet = options.Quiet || request.QuietRequested;
    if (!request.IsJournalCommand())
        WarnOfInterruptedRun(DefaultJournalFolder(), err);
    if (!request.UnknownOptions.isEmpty()) {
        Message(err, TMessageKind::Error, AppStrings::MsgUnknownOption.arg(request.UnknownOptions.first()));
        return THeadlessStatus::Usage;
    }
    try {
        if (request.IsJournalCommand())
            return JournalCommand(request, out, err);
        return request.IsPlainForm() ? PlainForm(request, out, err, options)
                                     : SwitchForm(request, out, err, options);
    } catch (const ETobrixError& error) {
        // A project that cannot be read or written; the remaining steps are not carried out.
        Message(err, TMessageKind::Error, error.Message());
        return THeadlessStatus::Usage;
    }
}
