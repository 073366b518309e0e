// TMainWindow, the main window: the project's five pages, its commands (new, open, save, undo, redo), the
// option controls as recorded edits, and the user's window settings between runs.
#pragma once

#include "files/projectFileList.h"
#include "platform/localeInfo.h"
#include "project/projectFileListBinding.h"
#include "project/tobrixProject.h"
#include "ui/fileDialogs.h"
#include "ui/windowQuestions.h"
#include "ui/windowSettings.h"

#include <QMainWindow>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QListView;
class QTreeView;
class QMenu;
class QPushButton;
class QSplitter;
class QStringListModel;
class QTabWidget;
class QTableView;
class QToolBar;
class TActionListPanel;
class TExecutionOptionsPage;
class TListMenu;
class TRunController;
struct TActionEditorServices;
class TSelectFilesPage;

namespace Platform {
class TUserSettings;
}

// How a save ended: written, the file dialog cancelled, or an error shown.
enum class TSaveResult { Saved, Cancelled, Failed };

// The pages, in their order.
enum class TPage { SelectFiles, Actions, Parameters, Preview, Execute };

class TMainWindow : public QMainWindow {
    Q_OBJECT

public:
    // Reads the user settings from `store`, which must outlive the window; they are written back when the
    // window ends.
    explicit TMainWindow(Platform::TUserSettings& store, QWidget* parent = nullptr);
    ~TMainWindow() override;

    // Tests answer the questions and the file dialogs themselves.
    void SetQuestions(std::unique_ptr<IWindowQuestions> questions);
    void SetFileDialogs(std::unique_ptr<IFileDialogs> dialogs);
    IWindowQuestions& Questions() { return *FQuestions; }

    TTobrixProject& Project() { return *FProject; }
    TProjectFileList& FileList() { return FFileList; }
    const TWindowSettings& Settings() const { return FSettings; }
    const TLocaleInfo& Locale() const { return FLocale; }
    const QStringList& RecentProjects() const { return FSettings.RecentProjects; }

    // Gives the window its saved place and shows it (maximized when it was).
    void ShowAtSavedPlacement();

    // The project commands.
    void NewProject();
    void OpenProject(const QString& fileName);
    TSaveResult Save();
    TSaveResult SaveAs();
    // Saves under `fileName`, refreshes the controls and puts the path at the top of the recent projects;
    // false when an error was shown.
    bool SaveProject(const QString& fileName);
    void Undo();
    void Redo();
    // Empties the project's file list without asking.
    void ClearFiles();
    // Adds files and folders (folders with every file below them) as if they were dropped on the file list.
    void AddDroppedPaths(const QStringList& paths);
    // Adds one file at the end of the file list; a listed file is refused with a beep.
    void AddFile(const QString& path);
    // Applies changes made to the project from outside the controls (the command line's switches) to them.
    void RefreshFromProject();
    // Whether the flow may go on after the question about a changed project (a Yes saves it first).
    bool AskToSaveChanges();
    // The controls after the project was read from a file, or after it could not be read (`loaded` false;
    // the error was told and the project is as it was).
    void AfterProjectLoaded(bool loaded);
    // The controls and the recent projects after the project was saved.
    void AfterProjectSaved();

    // "New project" without a file name, else the full path or only the file name.
    QString GetProjectName(bool fullPath) const;
    void UpdateTitle();
    void RefreshProjectControls();
    void ShowHelpTopic(const QString& topic);
    void ShowOptions();
    void ShowPage(TPage page);
    TPage CurrentPage() const;

    // The run side's controls: it connects the buttons and gives the views their models.
    QPushButton* TestRunButton() { return FTestButton; }
    QPushButton* ExecuteButton() { return FExecuteButton; }
    QPushButton* UndoExecutionButton() { return FUndoExecutionButton; }
    QTableView* PreviewGrid() { return FPreviewGrid; }
    QTreeView* LogList() { return FLogList; }
    QListView* SettingList() { return FSettingList; }
    // Test runs, real runs and their undo.
    TRunController& Runs() { return *FRuns; }
    // The lists' context menu PopList and the copy, export and print commands (listMenu.h tells how a view
    // is attached).
    TListMenu& ListMenu() { return *FListMenu; }
    // The two action lists of the actions page.
    TActionListPanel& FilenameActions() { return *FNameActions; }
    TActionListPanel& ExtensionActions() { return *FExtActions; }
    TSelectFilesPage& SelectFiles() { return *FSelectFiles; }
    // Runs `command` now, or, while a folder scan is going on, once the scans are done (the start-up
    // command line waits for the scan of the start folder this way).
    void ProcessWhenScansDone(std::function<void()> command);

Q_SIGNALS:
    // The command line asked for a real run of the loaded project, as the Execute button runs it.
    void ExecuteRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    QWidget* CreateSelectFilesPage();
    QWidget* CreateActionsPage();
    QWidget* CreateRunPanel();
    void CreateStatusBar();
    // Ctrl+Tab, Ctrl+PgDn and back turn the pages whichever control has the focus.
    void CreatePageKeys();
    TActionEditorServices ActionEditorServices();

    // The refresh after new and open: every control from the project.
    void RefreshAll();
    void UpdateUndoRedoState();
    void RefreshAfterUndoRedo(const QString& data);
    void AddRecentMenu(const QString& fileName);
    void RebuildRecentMenu();
    void PageChanged();
    void UpdateCountPanel();
    void ApplyPreviewColumnWidths();
    void SaveSettings();
    void ConnectRuns();
    void CreateListMenu();
    void ConnectSelectFiles();
    // While a run works nothing may change the project: every command is off but the progress window.
    void SetCommandsEnabled(bool enabled);

    Platform::TUserSettings& FStore;
    TWindowSettings FSettings;
    TLocaleInfo FLocale;
    std::unique_ptr<TTobrixProject> FProject;
    TProjectFileListBinding FFileListBinding;
    TProjectFileList FFileList;
    std::unique_ptr<IWindowQuestions> FQuestions;
    std::unique_ptr<IFileDialogs> FDialogs;
    // The page reaches the dialogs through this pointer, so that tests can replace them.
    IFileDialogs* FDialogsView = nullptr;
    // While set, the option controls' handlers leave the project alone.
    bool FRefreshing = false;

    QAction* FNewAction = nullptr;
    QAction* FOpenAction = nullptr;
    QAction* FSaveAction = nullptr;
    QAction* FSaveAsAction = nullptr;
    QAction* FExitAction = nullptr;
    QAction* FUndoAction = nullptr;
    QAction* FRedoAction = nullptr;
    QAction* FEnvironmentAction = nullptr;
    QAction* FContentsAction = nullptr;
    QAction* FHowToAction = nullptr;
    QAction* FAboutAction = nullptr;
    QMenu* FReopenMenu = nullptr;
    QTabWidget* FPages = nullptr;
    QComboBox* FMainAction = nullptr;
    TExecutionOptionsPage* FOptionsPage = nullptr;
    QWidget* FRunPanel = nullptr;
    QSplitter* FPreviewSplitter = nullptr;
    QSplitter* FExecuteSplitter = nullptr;
    QPushButton* FTestButton = nullptr;
    QPushButton* FExecuteButton = nullptr;
    QPushButton* FUndoExecutionButton = nullptr;
    QTableView* FPreviewGrid = nullptr;
    QTreeView* FLogList = nullptr;
    QListView* FSettingList = nullptr;
    QStringListModel* FSettingModel = nullptr;
    QLabel* FHintPanel = nullptr;
    QLabel* FCountPanel = nullptr;
    QToolBar* FToolBar = nullptr;
    TRunController* FRuns = nullptr;
    TListMenu* FListMenu = nullptr;
    // After a test run: how many files the run would fail or skip; empty before one.
    QString FPreviewOutcome;
    TActionListPanel* FNameActions = nullptr;
    TActionListPanel* FExtActions = nullptr;
    TSelectFilesPage* FSelectFiles = nullptr;
    // The command line, deferred while a scan was going on.
    std::function<void()> FPendingCommandLine;
};
