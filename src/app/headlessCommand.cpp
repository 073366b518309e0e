// The command line without a window.
#include "app/headlessCommand.h"

#include "app/appStrings.h"
#include "app/journalCommand.h"
#include "base/tobrixError.h"
#include "engine/commandLineJob.h"
#include "engine/engineStrings.h"
#include "engine/executeProject.h"
#include "engine/runJournal.h"
#include "files/projectFileList.h"
#include "platform/settingsKeys.h"
#include "platform/terminal.h"
#include "project/projectFileListBinding.h"
#include "project/tobrixProject.h"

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
                    finalMessage + u'\n' + EngineStrings::MsgLogWritten.arg(logFile));
    }

    void FileFailed(int, const QString& source, const QString& text, const QString& reason) override {
        FLastFailure = text;
        if (FIsTest)
            return; // the preview shows it
        // The file's own message names it where the system refused; otherwise the name goes first.
        QString line =
            QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\n', u' ');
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
    if (request.JsonRequested && (!request.JournalRequested || request.UndoRequested)) {
        Message(err, TMessageKind::Error, AppStrings::MsgJsonOnlyWithJournal);
        return THeadlessStatus::Usage;
    }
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
        return THeadlessStatus(RunJournalCommand(folder, out, err, request.JsonRequested));
    return RunUndoCommand(folder, request.UndoRunId, out, err) == 0 ? THeadlessStatus::Success
                                                                    : THeadlessStatus::RunFailed;
}

// The terminal's side of the command-line job: messages on the error stream, the command line itself as the
// user's yes, runs here and now.
class TTerminalHost : public ICommandLineHost {
public:
    TTerminalHost(TTobrixProject& project, QTextStream& out, QTextStream& err,
                  const THeadlessOptions& options)
        : FProject(project)
        , FOut(out)
        , FErr(err)
        , FOptions(options) {}

    void ShowMessage(TMessageKind kind, const QString& text) override { Message(FErr, kind, text); }
    bool ConfirmAdd(const QString&) override { return true; }
    void AlreadyListed(const QString& path) override {
        Message(FErr, TMessageKind::Warning, AppStrings::MsgAlreadyListed.arg(path));
    }
    bool Run(bool isTest, TPreviewRows* previewRows) override {
        return Execute(FProject, isTest, FOut, FErr, FOptions, previewRows) == THeadlessStatus::Success;
    }

private:
    TTobrixProject& FProject;
    QTextStream& FOut;
    QTextStream& FErr;
    const THeadlessOptions& FOptions;
};

THeadlessStatus ProjectCommand(const TCommandLineRequest& request, QTextStream& out, QTextStream& err,
                               const THeadlessOptions& options) {
    TTobrixProject project;
    project.SetModified(false);
    TProjectFileListBinding binding(project);
    TProjectFileList fileList(binding, options.Locale);
    fileList.AllowAddDuplicates = options.AllowAddDuplicates;
    TTerminalHost host(project, out, err, options);
    TCommandLineJob job(project, fileList, host);
    job.Locale = options.Locale;
    switch (job.Process(request)) {
    case TCommandLineOutcome::Done:
        // Paths named alone: what the project now holds.
        if (request.IsPlainForm())
            PrintSummary(project, out);
        return THeadlessStatus::Success;
    case TCommandLineOutcome::NothingNamed:
        Message(err, TMessageKind::Error,
                request.IsPlainForm() ? AppStrings::MsgNoReadablePath : AppStrings::MsgNoProjectNamed);
        return THeadlessStatus::Usage;
    case TCommandLineOutcome::Refused:
        break;
    case TCommandLineOutcome::RunFailed:
        return THeadlessStatus::RunFailed;
    }
    return THeadlessStatus::Usage;
}
} // namespace

THeadlessOptions HeadlessOptionsFromSettings(const Platform::TUserSettings& settings) {
    THeadlessOptions options;
    options.ScreenLogXml = settings.Flag(SettingsKeys::KeySettings, SettingsKeys::ValueXmlLog, false);
    options.AllowAddDuplicates =
        settings.Flag(SettingsKeys::KeySettings, SettingsKeys::ValueAllowAddDuplicates, false);
    options.Locale.LegacyCodePage = Platform::LegacyCodePageFromName(
        settings.Value(SettingsKeys::KeySettings, SettingsKeys::ValueLegacyCodePage));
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
        return ProjectCommand(request, out, err, options);
    } catch (const ETobrixError& error) {
        // A project that cannot be read or written; the remaining steps are not carried out.
        Message(err, TMessageKind::Error, error.Message());
        return THeadlessStatus::Usage;
    }
}
