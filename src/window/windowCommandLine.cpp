// The window's side of the command-line job: its boxes and questions, the scan and the run with their
// progress windows, and the controls brought up to date after each step.
#include "window/windowCommandLine.h"

#include "engine/commandLineJob.h"
#include "ui/mainWindow.h"
#include "ui/projectFilesView.h"
#include "ui/runController.h"
#include "ui/selectFilesPage.h"

#include <QApplication>

namespace {
class TWindowHost : public ICommandLineHost {
public:
    explicit TWindowHost(TMainWindow& window)
        : FWindow(window) {}

    void ShowMessage(TMessageKind kind, const QString& text) override {
        IWindowQuestions& questions = FWindow.Questions();
        switch (kind) {
        case TMessageKind::Error:
            questions.ShowError(text);
            return;
        case TMessageKind::Warning:
            questions.ShowWarning(text);
            return;
        case TMessageKind::Information:
            questions.ShowInformation(text);
            return;
        }
    }

    bool ConfirmAdd(const QString& question) override {
        return FWindow.Questions().Ask(QMessageBox::Question, question, QMessageBox::Yes | QMessageBox::No) ==
               QMessageBox::Yes;
    }

    void AlreadyListed(const QString&) override { QApplication::beep(); }

    // The run goes on in the window as its buttons start it, with their confirmation and progress window.
    bool Run(bool isTest, TPreviewRows*) override {
        if (isTest) {
            FWindow.ShowPage(TPage::Preview);
            FWindow.Runs().StartTestRun();
        } else {
            Q_EMIT FWindow.ExecuteRequested();
        }
        return true;
    }

    // Folders are scanned with the progress window, the window live for its Cancel.
    void AddDropped(TProjectFileList&, const QStringList& paths) override { FWindow.AddDroppedPaths(paths); }

    bool MayReplaceProject() override { return FWindow.AskToSaveChanges(); }
    void ProjectLoaded(bool loaded) override { FWindow.AfterProjectLoaded(loaded); }
    void FilesChanged(std::optional<int> currentRow) override {
        FWindow.SelectFiles().ProjectFiles().AfterListChange(currentRow);
    }
    void SwitchesApplied() override { FWindow.RefreshFromProject(); }
    void ProjectSaved() override { FWindow.AfterProjectSaved(); }

private:
    TMainWindow& FWindow;
};
} // namespace

void ProcessCommandLine(TMainWindow& window, const TCommandLineRequest& request) {
    TWindowHost host(window);
    TCommandLineJob job(window.Project(), window.FileList(), host);
    job.Locale = window.Locale();
    job.GridFollowsProject = true;
    // Started from a file manager with the files chosen there, the window shows them at once.
    job.AddsPathsAtOnce = true;
    // Switch form without a project file does nothing, and says nothing, in the window.
    job.Process(request);
}
