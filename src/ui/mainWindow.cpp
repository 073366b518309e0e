// The main window: its layout, the project commands and the refresh of its controls from the project.
#include "ui/mainWindow.h"

#include "ui/runController.h"
#include "ui/selectFilesPage.h"

#include "base/stringList.h"
#include "base/tobrixError.h"
#include "engine/commandLineStrings.h"
#include "export/exportTable.h"
#include "platform/codePage.h"
#include "platform/pathCompare.h"
#include "platform/pathNames.h"
#include "platform/platformStrings.h"
#include "platform/settingsKeys.h"
#include "platform/userSettings.h"
#include "project/projectStrings.h"
#include "project/undoRedoSteps.h"
#include "ui/aboutBox.h"
#include "ui/accessStrings.h"
#include "ui/actionListPanel.h"
#include "ui/appIcon.h"
#include "ui/executionOptionsPage.h"
#include "ui/fileGridView.h"
#include "ui/folderPanelView.h"
#include "ui/helpTopics.h"
#include "ui/listMenu.h"
#include "ui/listStrings.h"
#include "ui/optionsDialog.h"
#include "ui/previewGrid.h"
#include "ui/projectFilesView.h"
#include "ui/scanRunner.h"
#include "ui/uiStrings.h"
#include "ui/widgetHints.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStringListModel>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

namespace {
using namespace UiStrings;

// The sizes the window and its splitters keep at least.
constexpr int MinimumWidth = 535;
constexpr int MinimumHeight = 558;
// The floor of the group boxes on the Actions page and of the run panel, so that a splitter can
// never squeeze them below a usable height.
constexpr int UpperSplitterMinimum = 170;
// The floor of the preview grid and of the log list below the run panel in their splitters.
constexpr int LogSplitterMinimum = 70;
// The hint panel has a fixed width, so a long hint is cut rather than pushing the count panel
// along the status bar.
constexpr int HintPanelWidth = 200;
constexpr int CountPanelWidth = 50;

// Sets a flag for one refresh and puts back what it was, also when an error leaves the refresh.
class TRefreshScope {
public:
    // The old value is kept so that scopes can nest. RefreshAll sets the flag (old false) and then
    // calls RefreshProjectControls, which opens its own scope (old true). Leaving the inner scope
    // puts back true, so the outer refresh stays marked; only the outer scope's end puts back
    // false.
    explicit TRefreshScope(bool& flag)
        : FFlag(flag)
        , FOld(flag) {
        FFlag = true;
    }
    ~TRefreshScope() { FFlag = FOld; }
    // A copy would hold the same flag and put back its old value a second time, so copying is not
    // allowed.
    TRefreshScope(const TRefreshScope&) = delete;
    TRefreshScope& operator=(const TRefreshScope&) = delete;

private:
    bool& FFlag;
    bool FOld;
};

// Uses the desktop theme's icon when the theme has one by that name; otherwise QIcon::fromTheme
// hands back the style's standard pixmap.
QIcon ThemeIcon(const char* name, QStyle::StandardPixmap fallback) {
    return QIcon::fromTheme(QString::fromLatin1(name), QApplication::style()->standardIcon(fallback));
}

// A page around a splitter, with the margins the other pages have.
QWidget* SplitterPage(QSplitter* splitter) {
    // The layout is set on the page, and adding the splitter makes the page its parent, so the
    // page owns it.
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(splitter);
    return page;
}

// Enter presses a button of `window` that has the focus, as Space does (outside a dialog Qt's buttons take
// only Space); a button with a drop-down opens it.
bool PressOnEnter(QObject* watched, QEvent* event, const QWidget* window) {
    // Returning true tells the event filter the key was used, and the widget never sees it. Every
    // other event and key passes through untouched.
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // The keypad's Enter carries KeypadModifier, so that bit is masked out. Any other modifier,
    // such as Ctrl+Enter, leaves the key alone.
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    // Only enabled push or tool buttons of this window are pressed. Check boxes and radio buttons
    // are buttons as well but are left to Qt, and so are buttons in the window's dialogs.
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (!button || button->window() != window || !button->isEnabled() ||
        !(qobject_cast<QPushButton*>(button) || qobject_cast<QToolButton*>(button)))
        return false;
    // A tool button whose menu pops up at once has no click of its own, so its menu opens. A
    // MenuButtonPopup button, such as the Open button, is clicked instead, and animateClick shows
    // the press before it emits clicked.
    auto* tool = qobject_cast<QToolButton*>(button);
    if (tool && tool->menu() && tool->popupMode() == QToolButton::InstantPopup)
        tool->showMenu();
    else
        button->animateClick();
    return true;
}

[[maybe_unused]] QWidget* Pane(const QString& objectName, int minimumHeight, QWidget* parent) {
    auto* pane = new QWidget(parent);
    pane->setObjectName(objectName);
    pane->setMinimumHeight(minimumHeight);
    return pane;
}
} // namespace

// FFileListBinding is built on *FProject and FFileList on the binding, so both rely on those
// members being built first, which the class's order of declaration has to keep. FDialogsView
// starts as a plain view of the dialogs that FDialogs owns.
TMainWindow::TMainWindow(Platform::TUserSettings& store, QWidget* parent)
    : QMainWindow(parent)
    , FStore(store)
    , FSettings(LoadWindowSettings(store, Platform::CurrentFolder()))
    , FLocale(TLocaleInfo::FromSystem())
    , FProject(std::make_unique<TTobrixProject>())
    , FFileListBinding(*FProject)
    , FFileList(FFileListBinding, FLocale)
    , FQuestions(std::make_unique<TMessageBoxQuestions>(this))
    , FDialogs(std::make_unique<TFileDialogs>(this))
    , FDialogsView(FDialogs.get()) {
    setObjectName(QStringLiteral("MainWindow"));
    setWindowIcon(TobrixIcon());
    setMinimumSize(MinimumWidth, MinimumHeight);
    resize(800, 640);
    // The stored name of the legacy code page overrides what the system locale gave. FLocale is
    // copied into the run controller, the list menu and the action editors later on, so it has to
    // be set before they are built.
    FLocale.LegacyCodePage = Platform::LegacyCodePageFromName(
        FStore.Value(SettingsKeys::KeySettings, SettingsKeys::ValueLegacyCodePage));
    FFileList.AllowAddDuplicates = FSettings.AllowAddDuplicates;

    // Order matters: the menus and the tool bar add the actions made here. CreateMenus also makes
    // FReopenMenu, which the tool bar's Open button uses as its drop-down.
    CreateActions();
    CreateMenus();
    CreateToolBar();

    FPages = new QTabWidget(this);
    FPages->setObjectName(QStringLiteral("Pages"));
    // The tabs are added in the order of TPage, because CurrentPage and ShowPage turn a tab index
    // straight into a TPage and back.
    FPages->addTab(CreateSelectFilesPage(), PageSelectFiles);
    FPages->addTab(CreateActionsPage(), PageActions);
    // The options page gets the window's refresh flag, so it can tell the window's own refresh
    // from an edit by the user.
    FOptionsPage = new TExecutionOptionsPage(*FProject, FRefreshing, FDialogsView);
    auto* scroll = new QScrollArea(FPages);
    scroll->setObjectName(QStringLiteral("ScrParameters"));
    scroll->setWidget(FOptionsPage);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Tab goes straight to the options; the area scrolls to the one that takes the focus.
    scroll->setFocusPolicy(Qt::NoFocus);
    FPages->addTab(scroll, PageParameters);

    // The run panel has no parent yet. PageChanged puts it into the splitter of the Preview or
    // Execute page, whichever one is shown.
    FRunPanel = CreateRunPanel();
    FPreviewGrid = new QTableView;
    FPreviewGrid->setObjectName(QStringLiteral("PreviewGrid"));
    FPreviewGrid->setAccessibleName(PagePreview);
    FPreviewGrid->setMinimumHeight(LogSplitterMinimum);
    SetUpPreviewGrid(FPreviewGrid);
    // The grid's columns appear once ConnectRuns gives it its model. The stored widths are applied
    // whenever the number of columns changes.
    connect(FPreviewGrid->horizontalHeader(), &QHeaderView::sectionCountChanged, this,
            [this] { ApplyPreviewColumnWidths(); });
    FPreviewSplitter = new QSplitter(Qt::Vertical);
    FPreviewSplitter->setObjectName(QStringLiteral("SplPreview"));
    FPreviewSplitter->setChildrenCollapsible(false);
    FPreviewSplitter->addWidget(FPreviewGrid);
    FPages->addTab(SplitterPage(FPreviewSplitter), PagePreview);

    // A list box of lines. A tree view without branches rather than a list view: a list view lays out all of
    // its rows again whenever some are added, and shows none of a long run's log while the run adds them.
    FLogList = new QTreeView;
    FLogList->setObjectName(QStringLiteral("LstLog"));
    FLogList->setMinimumHeight(LogSplitterMinimum);
    FLogList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FLogList->setHeaderHidden(true);
    FLogList->setRootIsDecorated(false);
    FLogList->setItemsExpandable(false);
    FLogList->setUniformRowHeights(true);
    SetHint(FLogList, HintLog);
    FExecuteSplitter = new QSplitter(Qt::Vertical);
    FExecuteSplitter->setObjectName(QStringLiteral("SplExecute"));
    FExecuteSplitter->setChildrenCollapsible(false);
    FExecuteSplitter->addWidget(FLogList);
    FPages->addTab(SplitterPage(FExecuteSplitter), PageExecute);
    setCentralWidget(FPages);
    connect(FPages, &QTabWidget::currentChanged, this, [this] { PageChanged(); });
    CreatePageKeys();

    CreateStatusBar();

    // Any change of the project updates the Undo, Redo and Save commands.
    connect(FProject.get(), &TTobrixProject::OnChange, this, [this] { UpdateUndoRedoState(); });
    connect(FProject.get(), &TTobrixProject::OnUndoRedoChange, this, [this] {
        UpdateUndoRedoState();
        // A change of the files changes what the actions show; the lists skip the work when it did not.
        FNameActions->RefillPreview();
        FExtActions->RefillPreview();
    });
    // The Actions page counts the list that has the focus, so moving between its two lists changes
    // the count. The destructor cuts this connection before the pages go.
    connect(qApp, &QApplication::focusChanged, this, [this] {
        if (CurrentPage() == TPage::Actions)
            UpdateCountPanel();
    });
    connect(FProject.get(), &TTobrixProject::OnUndoRedo, this,
            [this](const QString& data) { RefreshAfterUndoRedo(data); });
    // Must come before CreateListMenu, which reads FRuns->PreviewModel(), before
    // ConnectSelectFiles, which connects to FRuns, and before RefreshAll, which calls FRuns.
    ConnectRuns();
    CreateListMenu();
    ConnectSelectFiles();
    RefreshAll();
    RebuildRecentMenu();
    PageChanged();
    // The filter is installed on the application, so it sees the events of every object, including
    // the window's dialogs. That lets eventFilter hide tooltips everywhere and press buttons on
    // Enter.
    qApp->installEventFilter(this);
}

void TMainWindow::ConnectRuns() {
    // Both models belong to the run controller; the views only show them, so the controller has to
    // outlive the views' use of them.
    FRuns = new TRunController(*FProject, *FQuestions, this);
    FRuns->UseTargetFolder = [this] { return FOptionsPage->UsesTargetFolder(); };
    FRuns->ScreenLogXml = FSettings.XmlLog;
    FRuns->Locale = FLocale;
    FPreviewGrid->setModel(&FRuns->PreviewModel());
    FLogList->setModel(&FRuns->LogModel());
    // A run shows its own page first, as the Execute command does.
    connect(FTestButton, &QPushButton::clicked, this, [this] {
        ShowPage(TPage::Preview);
        FRuns->StartTestRun();
    });
    connect(FExecuteButton, &QPushButton::clicked, this, [this] {
        ShowPage(TPage::Execute);
        FRuns->StartExecution();
    });
    connect(this, &TMainWindow::ExecuteRequested, this, [this] {
        ShowPage(TPage::Execute);
        FRuns->StartExecution();
    });
    connect(FUndoExecutionButton, &QPushButton::clicked, this, [this] { FRuns->UndoLastRun(); });
    connect(FRuns, &TRunController::UndoFinished, this, [this] {
        // After an undo the files page is told about the target folder only when the options use
        // one; otherwise it gets an empty path.
        FSelectFiles->AfterRun(FOptionsPage->UsesTargetFolder() ? FProject->TargetDir() : QString());
    });
    connect(FRuns, &TRunController::UndoStateChanged, this, [this](bool enabled, const QString& hint) {
        FUndoExecutionButton->setEnabled(enabled);
        FUndoExecutionButton->setToolTip(hint);
        // A screen reader tells it from the tool bar's Undo of edits by the run it names.
        FUndoExecutionButton->setAccessibleName(hint);
    });
    connect(FRuns, &TRunController::StatusText, this,
            [this](const QString& text) { FHintPanel->setText(text); });
    // While a run works, the project commands and the pages are off; they come back when it stops.
    connect(FRuns, &TRunController::RunningChanged, this,
            [this](bool running) { SetCommandsEnabled(!running); });
    // ConnectSelectFiles connects a second handler to RunFinished, and both handlers run. A test
    // run that reports 2 failed and 5 skipped shows "Would fail: 2, would be skipped: 5"; a
    // cancelled test run clears the text.
    connect(FRuns, &TRunController::RunFinished, this, [this](bool isTest) {
        if (isTest) {
            const TExecuteResult& result = FRuns->LastResult();
            FPreviewOutcome =
                result.Cancelled
                    ? QString()
                    : ListStrings::PreviewOutcome.arg(result.FailedCount).arg(result.SkippedCount);
            UpdateCountPanel();
        }
        // The first data row of the preview, or the last line of the log.
        if (isTest && FRuns->PreviewModel().rowCount() > 0)
            FPreviewGrid->setCurrentIndex(FRuns->PreviewModel().index(0, 0));
        else if (!isTest && FRuns->LogModel().rowCount() > 0)
            FLogList->setCurrentIndex(FRuns->LogModel().index(FRuns->LogModel().rowCount() - 1, 0));
    });
}

void TMainWindow::CreatePageKeys() {
    // The page control's own keys reach it only when no control takes them first, and grids and choice lists
    // do; as the window's keys they turn the pages from anywhere.
    const auto turn = [this](const QKeySequence& key, int step) {
        // Each shortcut belongs to the window, so it fires whichever child has the focus.
        auto* shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, this, [this, step] {
            if (!FPages->isEnabled())
                return; // a run is going on
            const int count = FPages->count();
            // Adding count keeps the left side from going negative, since % keeps the sign in C++.
            // With 5 pages at index 0 and step -1 this gives (0 - 1 + 5) % 5 = 4, the last page;
            // from index 4 with step 1 it gives 0.
            FPages->setCurrentIndex((FPages->currentIndex() + step + count) % count);
            // When the new page holds no focused widget, the tab bar takes the focus, so the
            // keyboard still reaches the window.
            if (QApplication::focusWidget() == nullptr)
                FPages->tabBar()->setFocus();
        });
    };
    turn(QKeySequence(Qt::CTRL | Qt::Key_Tab), 1);
    turn(QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1);
    turn(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1);
    turn(QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1);
}

void TMainWindow::CreateListMenu() {
    TListMenu::TContext context;
    // The lambdas look at FQuestions and FDialogsView each time they are called. So SetQuestions
    // and SetFileDialogs still reach the menu after it has been built.
    context.Questions = [this]() -> IWindowQuestions& { return *FQuestions; };
    context.Dialogs = [this]() -> IFileDialogs& { return *FDialogsView; };
    context.ProjectFileName = [this] { return FProject->FileName(); };
    context.LoadPrintOptions = [this] {
        return Export::TPrintOptions{FSettings.PrintOptShowFileNumbers, FSettings.PrintOptShowFullPaths,
                                     FSettings.PrintOptOmitExt};
    };
    // The print options live in FSettings and are written out only by SaveSettings, when the
    // window goes.
    context.StorePrintOptions = [this](const Export::TPrintOptions& options) {
        FSettings.PrintOptShowFileNumbers = options.ShowFileNumbers;
        FSettings.PrintOptShowFullPaths = options.ShowFullPaths;
        FSettings.PrintOptOmitExt = options.OmitExt;
    };
    context.Locale = FLocale;
    context.ShowHelp = [this](const QString& topic) { ShowHelpTopic(topic); };
    FListMenu = new TListMenu(std::move(context), this);
    // The lambda keeps a reference to the preview model held by FRuns, so FRuns must not be
    // replaced while the menu is attached.
    const TPreviewTableModel& preview = FRuns->PreviewModel();
    FListMenu->Attach(FPreviewGrid, {.Fields = Export::PreviewFields(),
                                     .FileOfRow = [&preview](int row) { return preview.SourceOfRow(row); }});
    FListMenu->Attach(FLogList, {.SaveSuffix = ListStrings::SuffixLog});
    FListMenu->Attach(FSettingList, {.SaveSuffix = ListStrings::SuffixSettings});
    // The same fields, row paths and emptiness test serve the project's file grid and the folder
    // panel's grid.
    for (TFileGridView* view : {&FSelectFiles->ProjectFiles().Grid(), &FSelectFiles->FolderPanel().Grid()}) {
        TFileGridModel* model = &view->Model();
        FListMenu->Attach(view, {.Fields = Export::FileListFields(),
                                 .FileOfRow = [model](int row) { return model->FullPath(row); },
                                 .Table =
                                     [model](const TLocaleInfo& locale) {
                                         // An empty list is one blank row in the grid, and no record.
                                         const TSortableGrid& grid = model->Grid();
                                         return Export::TableOfCells(
                                             Export::FileListFields(),
                                             grid.IsEmpty() ? TGridRows() : grid.Rows(), locale);
                                     },
                                 .IsEmpty = [model] { return model->Grid().IsEmpty(); }});
    }
    for (TActionListPanel* panel : {FNameActions, FExtActions})
        FListMenu->Attach(panel->Grid(), {.Fields = Export::ActionListFields()});
    // The files page's Copy, Export and Print buttons always work on the project's file grid,
    // whichever list had the focus last.
    QAbstractItemView* files = &FSelectFiles->ProjectFiles().Grid();
    FListMenu->SetDefaultTarget(files);
    TProjectFilesView& list = FSelectFiles->ProjectFiles();
    connect(list.CopyButton(), &QToolButton::clicked, this, [this, files] { FListMenu->CopyAll(files); });
    list.ExportButton()->setMenu(FListMenu->ExportMenu(files, list.ExportButton()));
    connect(list.PrintButton(), &QToolButton::clicked, this, [this, files] { FListMenu->Print(files); });
}

void TMainWindow::ConnectSelectFiles() {
    connect(FSelectFiles, &TSelectFilesPage::CountChanged, this, [this] { UpdateCountPanel(); });
    connect(FSelectFiles, &TSelectFilesPage::StatusText, this,
            [this](const QString& text) { FHintPanel->setText(text); });
    // Queued: the drop has ended before its folders are scanned.
    connect(
        FSelectFiles, &TSelectFilesPage::PathsDropped, this,
        [this](const QStringList& paths) { AddDroppedPaths(paths); }, Qt::QueuedConnection);
    // Runs the command that waited for the scans at most once. std::exchange clears the slot
    // before the call, so the command can queue another one without having it wiped out
    // afterwards.
    connect(FSelectFiles, &TSelectFilesPage::ScansIdle, this, [this] {
        if (FPendingCommandLine)
            std::exchange(FPendingCommandLine, nullptr)();
    });
    // Only a real run refreshes the file views; a test run changes no files.
    connect(FRuns, &TRunController::RunFinished, this, [this](bool isTest) {
        if (!isTest)
            FSelectFiles->AfterRun(FOptionsPage->UsesTargetFolder() ? FProject->TargetDir() : QString());
    });
    auto* findAgain = new QShortcut(QKeySequence(Qt::Key_F3), this);
    findAgain->setObjectName(QStringLiteral("ShcFindAgain"));
    connect(findAgain, &QShortcut::activated, this, [this] { FSelectFiles->ProjectFiles().FindAgain(); });
    // The page's own stored state comes from FSettings, and SaveSettings writes it back through
    // Store.
    FSelectFiles->Restore(FSettings);
}

void TMainWindow::ProcessWhenScansDone(std::function<void()> command) {
    // There is only one slot, so a second command that comes while scans are running replaces the
    // first, which then never runs.
    if (FSelectFiles->IsScanning())
        FPendingCommandLine = std::move(command);
    else
        command();
}

void TMainWindow::SetCommandsEnabled(bool enabled) {
    // The actions themselves, so that their keys are off too; Exit, help and About stay.
    for (QAction* action : {FNewAction, FOpenAction, FSaveAction, FSaveAsAction, FEnvironmentAction})
        action->setEnabled(enabled);
    // The Reopen menu is turned off as a whole, since its items are made again by
    // RebuildRecentMenu.
    FReopenMenu->setEnabled(enabled);
    if (FToolBar)
        FToolBar->setEnabled(enabled);
    // Turning the pages off also stops the page keys, which check isEnabled.
    FPages->setEnabled(enabled);
    // On enabling, Undo and Redo take their state from the project rather than being switched on
    // blindly.
    if (enabled) {
        UpdateUndoRedoState();
    } else {
        FUndoAction->setEnabled(false);
        FRedoAction->setEnabled(false);
    }
}

TMainWindow::~TMainWindow() {
    // The filter comes off first, so no event is filtered by a window that is half torn down.
    qApp->removeEventFilter(this);
    // The focus moves while the children go; the window must not look at its pages then.
    disconnect(qApp, nullptr, this, nullptr);
    // Settings are saved while the preview grid and the files page still exist, because
    // SaveSettings reads both.
    SaveSettings();
    // Its views show the file list, which goes with the window's members before the pages would; taking
    // the page out must not refresh the window that is ending.
    disconnect(FPages, nullptr, this, nullptr);
    // Focus moves while the page goes; the count panel must not ask the page that is going.
    FCountPanel = nullptr;
    // The files page goes now, while FFileList, which its views show, still exists. Deleting a
    // child takes it out of its parent, so FPages will not delete it a second time, and the
    // pointer is cleared.
    delete std::exchange(FSelectFiles, nullptr);
}

// The run controller keeps a reference to the questions, so it is given the new one. Moving in the
// new object destroys the old one.
void TMainWindow::SetQuestions(std::unique_ptr<IWindowQuestions> questions) {
    FQuestions = std::move(questions);
    FRuns->SetQuestions(*FQuestions);
}

void TMainWindow::SetFileDialogs(std::unique_ptr<IFileDialogs> dialogs) {
    FDialogs = std::move(dialogs);
    // FDialogsView follows the new owner, so the lambdas that read it use the new dialogs.
    FDialogsView = FDialogs.get();
}

void TMainWindow::CreateActions() {
    // Every action is a child of the window, so Qt deletes it with the window.
    const auto action = [this](const QString& text, const QString& objectName) {
        auto* created = new QAction(text, this);
        created->setObjectName(objectName);
        return created;
    };
    FNewAction = action(MenuNew, QStringLiteral("ActNew"));
    FNewAction->setIcon(ThemeIcon("document-new", QStyle::SP_FileIcon));
    FNewAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    // The hint names the key as well, for example the hint of New followed by its key.
    SetHint(FNewAction, HintNew.Text() + KeyNew, HintNew);
    connect(FNewAction, &QAction::triggered, this, &TMainWindow::NewProject);

    FOpenAction = action(MenuOpen, QStringLiteral("ActOpen"));
    FOpenAction->setIcon(ThemeIcon("document-open", QStyle::SP_DialogOpenButton));
    FOpenAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    SetHint(FOpenAction, HintOpen.Text() + KeyOpen, HintOpen);
    connect(FOpenAction, &QAction::triggered, this, [this] {
        const QString fileName = FDialogsView->OpenProjectFileName();
        if (!fileName.isEmpty())
            OpenProject(fileName);
    });

    FSaveAction = action(MenuSave, QStringLiteral("ActSave"));
    FSaveAction->setIcon(ThemeIcon("document-save", QStyle::SP_DialogSaveButton));
    FSaveAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    SetHint(FSaveAction, HintSave.Text() + KeySave, HintSave);
    connect(FSaveAction, &QAction::triggered, this, [this] { Save(); });

    FSaveAsAction = action(MenuSaveAs, QStringLiteral("ActSaveAs"));
    connect(FSaveAsAction, &QAction::triggered, this, [this] { SaveAs(); });
    FExitAction = action(MenuExit, QStringLiteral("ActExit"));
    // Exit only asks the window to close, so closeEvent still decides: it cancels a run or asks to
    // save.
    connect(FExitAction, &QAction::triggered, this, &QWidget::close);

    FUndoAction = action(ProjectStrings::CaptionUndo, QStringLiteral("ActUndo"));
    FUndoAction->setIcon(ThemeIcon("edit-undo", QStyle::SP_ArrowBack));
    FUndoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    SetHint(FUndoAction, HintUndo.Text() + KeyUndo, HintUndo);
    connect(FUndoAction, &QAction::triggered, this, &TMainWindow::Undo);
    FRedoAction = action(ProjectStrings::CaptionRedo, QStringLiteral("ActRedo"));
    FRedoAction->setIcon(ThemeIcon("edit-redo", QStyle::SP_ArrowForward));
    FRedoAction->setShortcut(QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_Z));
    SetHint(FRedoAction, HintRedo.Text() + KeyRedo, HintRedo);
    connect(FRedoAction, &QAction::triggered, this, &TMainWindow::Redo);

    FEnvironmentAction = action(MenuEnvironment, QStringLiteral("ActEnvironment"));
    connect(FEnvironmentAction, &QAction::triggered, this, &TMainWindow::ShowOptions);
    FContentsAction = action(MenuContents, QStringLiteral("ActContents"));
    FContentsAction->setIcon(ThemeIcon("help-contents", QStyle::SP_DialogHelpButton));
    FContentsAction->setShortcut(QKeySequence(Qt::Key_F1));
    SetHint(FContentsAction, HintHelp.Text() + KeyHelp, HintHelp);
    connect(FContentsAction, &QAction::triggered, this, [this] { ShowHelpTopic(TopicIntroduction); });
    FHowToAction = action(MenuHowTo, QStringLiteral("ActHowTo"));
    connect(FHowToAction, &QAction::triggered, this, [this] { ShowHelpTopic(TopicHowTo); });
    FAboutAction = action(MenuAbout, QStringLiteral("ActAbout"));
    connect(FAboutAction, &QAction::triggered, this, [this] { ShowAboutBox(this); });
}

void TMainWindow::CreateMenus() {
    QMenu* project = menuBar()->addMenu(MenuProject);
    project->setObjectName(QStringLiteral("MnuProject"));
    project->addAction(FNewAction);
    project->addAction(FOpenAction);
    // The menu stays empty here; RebuildRecentMenu fills it in the constructor and after every
    // open or save.
    FReopenMenu = project->addMenu(MenuReopen);
    FReopenMenu->setObjectName(QStringLiteral("MnuReopen"));
    project->addAction(FSaveAction);
    project->addAction(FSaveAsAction);
    project->addSeparator();
    project->addAction(FExitAction);
    QMenu* edit = menuBar()->addMenu(MenuEdit);
    edit->setObjectName(QStringLiteral("MnuEdit"));
    edit->addAction(FUndoAction);
    edit->addAction(FRedoAction);
    QMenu* options = menuBar()->addMenu(MenuOptions);
    options->setObjectName(QStringLiteral("MnuOptions"));
    options->addAction(FEnvironmentAction);
    QMenu* help = menuBar()->addMenu(MenuHelp);
    help->setObjectName(QStringLiteral("MnuHelp"));
    help->addAction(FContentsAction);
    help->addAction(FHowToAction);
    help->addSeparator();
    help->addAction(FAboutAction);
}

void TMainWindow::CreateToolBar() {
    QToolBar* bar = addToolBar(QString());
    FToolBar = bar;
    bar->setObjectName(QStringLiteral("ToolBar"));
    bar->setMovable(false);
    bar->setFloatable(false);
    // The bar cannot be hidden: its toggle action is hidden and its context menu is blocked.
    bar->toggleViewAction()->setVisible(false);
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    bar->addAction(FNewAction);
    // Open, with an arrow of its own that lists the recent projects.
    auto* open = new QToolButton(bar);
    open->setObjectName(QStringLiteral("BtnOpen"));
    open->setDefaultAction(FOpenAction);
    open->setMenu(FReopenMenu);
    // A click on the button opens a project; its arrow opens the list of recent projects.
    open->setPopupMode(QToolButton::MenuButtonPopup);
    // Out of the Tab chain like the bar's other buttons: Ctrl+O and Project > Reopen do what it does.
    open->setFocusPolicy(Qt::NoFocus);
    bar->addWidget(open);
    bar->addAction(FSaveAction);
    bar->addSeparator();
    bar->addAction(FUndoAction);
    bar->addAction(FRedoAction);
    bar->addSeparator();
    bar->addAction(FContentsAction);
    // Each button gets the action's status tip as its accessible name, so a screen reader says
    // more than the bare caption.
    for (QAction* action :
         {FNewAction, FOpenAction, FSaveAction, FUndoAction, FRedoAction, FContentsAction}) {
        if (QWidget* button = bar->widgetForAction(action))
            button->setAccessibleName(action->statusTip());
    }
    // Open was added as a widget rather than as an action, so the loop above finds no button for
    // FOpenAction and the name is set here.
    open->setAccessibleName(FOpenAction->statusTip());
    // The arrow the bar shows when the window is too narrow for all its buttons.
    if (auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
        more->setAccessibleName(AccessStrings::ToolBarMore);

    // The expanding spacer pushes the About link to the right end of the bar.
    auto* spacer = new QWidget(bar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(spacer);
    auto* link =
        new QLabel(QStringLiteral("<a href=\"about\">%1</a>").arg(LinkAbout.Text().toHtmlEscaped()), bar);
    link->setObjectName(QStringLiteral("LblWeb"));
    // Mouse only, as the bar's buttons: Help > About... is its way from the keyboard.
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    link->setContentsMargins(0, 0, 6, 0);
    connect(link, &QLabel::linkActivated, this, [this] { ShowAboutBox(this); });
    bar->addWidget(link);
}

QWidget* TMainWindow::CreateSelectFilesPage() {
    // The page is made without a parent; addTab in the constructor makes the tab widget its
    // parent.
    FSelectFiles =
        new TSelectFilesPage(FFileList, FLocale, [this]() -> IWindowQuestions& { return *FQuestions; });
    return FSelectFiles;
}

QWidget* TMainWindow::CreateActionsPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabActions"));
    auto* label = new QLabel(LabelMainAction, page);
    FMainAction = new QComboBox(page);
    FMainAction->setObjectName(QStringLiteral("CmbMainAction"));
    // Item 0 copies and item 1 moves; the handler below turns the index into SetRenaming(index ==
    // 1).
    FMainAction->addItems({MainActionCopy, MainActionMove});
    SetLabel(label, FMainAction);
    connect(FMainAction, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Refreshes set the index from the project, which emits this signal too. The flag keeps
        // that value from being written back into the project.
        if (!FRefreshing)
            FProject->SetRenaming(index == 1);
    });
    auto* top = new QHBoxLayout;
    top->addWidget(label);
    top->addWidget(FMainAction);
    top->addStretch();

    auto* splitter = new QSplitter(Qt::Vertical, page);
    splitter->setObjectName(QStringLiteral("SplActions"));
    splitter->setChildrenCollapsible(false);
    auto* names = new QGroupBox(GroupNameRules, splitter);
    names->setObjectName(QStringLiteral("GrpFilenameActions"));
    names->setMinimumHeight(UpperSplitterMinimum);
    auto* extensions = new QGroupBox(GroupExtRules, splitter);
    extensions->setObjectName(QStringLiteral("GrpExtensionActions"));
    extensions->setMinimumHeight(UpperSplitterMinimum);
    splitter->addWidget(names);
    splitter->addWidget(extensions);
    // Each call builds a fresh set of services, so a panel always sees the current FQuestions
    // through its lambda.
    const auto services = [this] { return ActionEditorServices(); };
    // The second argument picks the list: false for the name actions and true for the extension
    // actions.
    FNameActions = new TActionListPanel(*FProject, false, services, names);
    FExtActions = new TActionListPanel(*FProject, true, services, extensions);
    for (const auto& [group, panel] : {std::pair{names, FNameActions}, std::pair{extensions, FExtActions}}) {
        (new QVBoxLayout(group))->addWidget(panel);
        connect(panel, &TActionListPanel::CountChanged, this, [this] { UpdateCountPanel(); });
    }

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(splitter, 1);
    return page;
}

TActionEditorServices TMainWindow::ActionEditorServices() {
    TActionEditorServices services;
    services.Project = FProject.get();
    services.Locale = FLocale;
    services.Questions = [this]() -> IWindowQuestions& { return *FQuestions; };
    services.ShowHelp = [this](const QString& topic) { ShowHelpTopic(topic); };
    return services;
}

QWidget* TMainWindow::CreateRunPanel() {
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("PnlRun"));
    const auto button = [panel](const QString& text, const QString& objectName, const QString& hint,
                                QStyle::StandardPixmap icon) {
        auto* created = new QPushButton(QApplication::style()->standardIcon(icon), text, panel);
        created->setObjectName(objectName);
        SetHint(created, hint);
        return created;
    };
    FTestButton =
        button(ButtonTest, QStringLiteral("TestButton"), HintTest, QStyle::SP_FileDialogContentsView);
    FExecuteButton = button(ButtonExec, QStringLiteral("ExecuteButton"), HintExec, QStyle::SP_MediaPlay);
    FUndoExecutionButton = button(ButtonUndoExecution, QStringLiteral("UndoExecutionButton"),
                                  HintUndoExecution, QStyle::SP_ArrowBack);
    FSettingList = new QListView(panel);
    FSettingList->setObjectName(QStringLiteral("LstSetting"));
    FSettingList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FSettingList->setUniformItemSizes(true);
    SetHint(FSettingList, HintSettings);
    // The model is a child of the window. PageChanged fills it each time the Preview or Execute
    // page is shown.
    FSettingModel = new QStringListModel(this);
    FSettingList->setModel(FSettingModel);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(FTestButton);
    buttons->addWidget(FExecuteButton);
    buttons->addWidget(FUndoExecutionButton);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(buttons);
    layout->addWidget(FSettingList, 1);
    // Keeps the panel from being squeezed in the splitter it is put into.
    panel->setMinimumHeight(UpperSplitterMinimum);
    return panel;
}

void TMainWindow::CreateStatusBar() {
    FHintPanel = new QLabel(this);
    FHintPanel->setObjectName(QStringLiteral("PnlHint"));
    FHintPanel->setFixedWidth(HintPanelWidth);
    FCountPanel = new QLabel(this);
    FCountPanel->setObjectName(QStringLiteral("PnlCount"));
    // At least its width; a long count widens it rather than being cut.
    FCountPanel->setMinimumWidth(CountPanelWidth);
    FCountPanel->setAlignment(Qt::AlignCenter);
    FCountPanel->setFrameShape(QFrame::StyledPanel);
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    statusBar()->addWidget(FHintPanel);
    statusBar()->addWidget(FCountPanel);
}

void TMainWindow::ShowAtSavedPlacement() {
    // A stored place is used only if it overlaps the available area of some screen; otherwise the
    // window keeps the size set in the constructor.
    if (FSettings.Placement) {
        // A place on a screen that is no longer attached would hide the window.
        const QRect placement = *FSettings.Placement;
        const QList<QScreen*> screens = QGuiApplication::screens();
        const bool onScreen = std::any_of(screens.cbegin(), screens.cend(), [&placement](QScreen* screen) {
            return screen->availableGeometry().intersects(placement);
        });
        if (onScreen)
            setGeometry(placement);
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // On a first start, with no stored place, the window is placed from the primary screen's
        // area and the minimum size.
        setGeometry(FirstStartGeometry(screen->availableGeometry(), minimumSize()));
    }
    if (FSettings.Maximized)
        showMaximized();
    else
        show();
    // Brings the window to the front and gives it the keyboard, as a start from the command line
    // would want.
    raise();
    activateWindow();
}

QString TMainWindow::GetProjectName(bool fullPath) const {
    // A project without a file name shows the text for a new project, both in the title and in the
    // question about saving.
    const QString& fileName = FProject->FileName();
    if (fileName.isEmpty())
        return CommandLineStrings::NewProject;
    return fullPath ? fileName : QFileInfo(fileName).fileName();
}

void TMainWindow::UpdateTitle() {
    setWindowTitle(GetProjectName(FSettings.FullPathInTitleBar) + TitleSeparator +
                   PlatformStrings::ProgramName);
}

bool TMainWindow::AskToSaveChanges() {
    // An unchanged project never asks. The result is true when the caller may go on.
    if (!FProject->Modified())
        return true;
    const QMessageBox::StandardButton answer =
        FQuestions->Ask(QMessageBox::Question, MsgProjectChanged.arg(GetProjectName(false)),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Yes)
        return Save() != TSaveResult::Failed; // a cancelled dialog goes on without saving
    // No goes on without saving; Cancel, or any other answer, stops the caller.
    return answer == QMessageBox::No;
}

void TMainWindow::NewProject() {
    if (!AskToSaveChanges())
        return;
    FProject->SetToDefaults();
    RefreshAll();
}

void TMainWindow::OpenProject(const QString& fileName) {
    const QString current = FProject->FileName();
    // Opening the project that is already open, whether named as given or as an absolute path,
    // does nothing and asks nothing.
    if (!current.isEmpty() && (Platform::SamePath(current, fileName) ||
                               Platform::SamePath(current, Platform::AbsolutePath(fileName))))
        return;
    if (!AskToSaveChanges())
        return;
    bool loaded = true;
    try {
        // The wait cursor is taken back on both ways out, by the load's success or by its error.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        FProject->LoadFromFile(fileName, FLocale.LegacyCodePage);
        QApplication::restoreOverrideCursor();
    } catch (const ETobrixError& error) {
        QApplication::restoreOverrideCursor();
        FQuestions->ShowError(error.Message());
        loaded = false;
    }
    AfterProjectLoaded(loaded);
}

void TMainWindow::AfterProjectLoaded(bool loaded) {
    if (!loaded) {
        // A project that could not be read at all is unchanged and keeps its modified state.
        const bool modified = FProject->Modified();
        RefreshAll();
        FProject->SetModified(modified);
        UpdateUndoRedoState();
        return;
    }
    // After a load that worked, the refresh clears the modified flag, PageChanged rebuilds the
    // page's contents, and the file goes to the top of the recent projects.
    RefreshAll();
    PageChanged();
    AddRecentMenu(FProject->FileName());
}

TSaveResult TMainWindow::Save() {
    // A project that was never saved asks for a name first.
    if (FProject->FileName().isEmpty())
        return SaveAs();
    return SaveProject(FProject->FileName()) ? TSaveResult::Saved : TSaveResult::Failed;
}

TSaveResult TMainWindow::SaveAs() {
    // A new project proposes its display name; a saved one proposes its current path.
    const QString proposed = FProject->FileName().isEmpty() ? GetProjectName(false) : FProject->FileName();
    const QString fileName = FDialogsView->SaveProjectFileName(proposed);
    if (fileName.isEmpty())
        return TSaveResult::Cancelled;
    return SaveProject(fileName) ? TSaveResult::Saved : TSaveResult::Failed;
}

bool TMainWindow::SaveProject(const QString& fileName) {
    try {
        FProject->SaveToFile(fileName);
    } catch (const ETobrixError& error) {
        FQuestions->ShowError(error.Message());
        return false;
    }
    AfterProjectSaved();
    return true;
}

void TMainWindow::AfterProjectSaved() {
    // Clears the modified flag, sets the title to the new name, and refreshes Undo, Redo and Save.
    RefreshProjectControls();
    AddRecentMenu(FProject->FileName());
}

void TMainWindow::Undo() {
    try {
        // The controls are refreshed through the OnUndoRedo signal, not here; an error is only
        // shown.
        FProject->Undo();
    } catch (const ETobrixError& error) {
        FQuestions->ShowError(error.Message());
    }
}

void TMainWindow::Redo() {
    try {
        FProject->Redo();
    } catch (const ETobrixError& error) {
        FQuestions->ShowError(error.Message());
    }
}

void TMainWindow::ClearFiles() {
    FFileList.RemoveAll();
    // Tells the files view that the list changed, with row 0 as the row to show.
    FSelectFiles->ProjectFiles().AfterListChange(0);
}

void TMainWindow::AddDroppedPaths(const QStringList& paths) {
    // The window stays live for the scan's Cancel; nothing else may change the project meanwhile.
    SetCommandsEnabled(false);
    FSelectFiles->AddDroppedPaths(paths);
    SetCommandsEnabled(true);
    UpdateCountPanel();
}

void TMainWindow::AddFile(const QString& path) {
    QStringList warnings;
    // The handler captures a local list by reference, so it must be removed right after the one
    // call that uses it. All warnings of that call are shown together.
    FFileList.OnWarning = [&warnings](const QString& text) { warnings.append(text); };
    const std::optional<int> row = FFileList.CheckAddFileToProject(-1, path);
    FFileList.OnWarning = nullptr;
    if (!warnings.isEmpty())
        FQuestions->ShowWarning(warnings.join(u'\n'));
    else if (!row)
        QApplication::beep();
    FSelectFiles->ProjectFiles().AfterListChange(row);
}

void TMainWindow::RefreshAll() {
    TRefreshScope refreshing(FRefreshing);
    // Disabled with its plain hint, unless this project's last run left a journal to undo from.
    FRuns->OfferUndoFromJournal();
    FFileList.ReloadFileGrid(FProject->FileList().Items());
    FNameActions->ReloadActionGrid();
    FExtActions->ReloadActionGrid();
    FSelectFiles->ProjectFiles().AfterListChange(0);
    RefreshProjectControls();
}

void TMainWindow::RefreshFromProject() {
    // Unlike RefreshAll and RefreshProjectControls, this leaves the modified flag, the title and
    // the undo state as they are.
    TRefreshScope refreshing(FRefreshing);
    FFileList.ReloadFileGrid(FProject->FileList().Items());
    FSelectFiles->ProjectFiles().AfterListChange(0);
    FOptionsPage->RefreshFromProject();
    FMainAction->setCurrentIndex(FProject->Renaming() ? 1 : 0);
    FNameActions->ReloadActionGrid();
    FExtActions->ReloadActionGrid();
    UpdateCountPanel();
}

void TMainWindow::RefreshProjectControls() {
    TRefreshScope refreshing(FRefreshing);
    FOptionsPage->RefreshFromProject();
    FMainAction->setCurrentIndex(FProject->Renaming() ? 1 : 0);
    UpdateCountPanel();
    // After new, open or save the project counts as unchanged, so Save is turned off and nothing
    // asks to save.
    FProject->SetModified(false);
    UpdateTitle();
    UpdateUndoRedoState();
}

void TMainWindow::UpdateUndoRedoState() {
    FUndoAction->setEnabled(FProject->CanUndo());
    // The captions name the step that Undo or Redo would take back or do again.
    FUndoAction->setText(UndoCaption(*FProject));
    FRedoAction->setEnabled(FProject->CanRedo());
    FRedoAction->setText(RedoCaption(*FProject));
    FSaveAction->setEnabled(FProject->Modified());
}

void TMainWindow::RefreshAfterUndoRedo(const QString& data) {
    TRefreshScope refreshing(FRefreshing);
    // Only the part of the window that the step touched is refreshed; step kinds not listed here
    // refresh only the count.
    const TUndoRedoStepInfo step = ParseUndoRedoData(data);
    switch (step.Kind) {
    case TUndoRedoStepKind::Property:
        // Renaming is the main action's choice list, not an option of the options page, so it is
        // matched apart, in any letter case.
        if (step.PropertyName.compare(ProjectStrings::PropRenaming, Qt::CaseInsensitive) == 0)
            FMainAction->setCurrentIndex(FProject->Renaming() ? 1 : 0);
        else
            FOptionsPage->RefreshProperty(step.PropertyName);
        break;
    case TUndoRedoStepKind::Files:
        FFileList.ReloadFileGrid(FProject->FileList().Items());
        FSelectFiles->ProjectFiles().AfterListChange(0);
        FNameActions->RefillPreview();
        FExtActions->RefillPreview();
        break;
    case TUndoRedoStepKind::ReplaceAction:
    case TUndoRedoStepKind::ReplaceExtAction: {
        TActionListPanel* panel = step.Kind == TUndoRedoStepKind::ReplaceAction ? FNameActions : FExtActions;
        // A replaced action rewrites just its row; a step without an index rewrites nothing.
        if (step.ActionIndex)
            panel->RewriteRow(*step.ActionIndex);
        break;
    }
    case TUndoRedoStepKind::FilenameActions:
        FNameActions->ReloadActionGrid();
        break;
    case TUndoRedoStepKind::ExtensionActions:
        FExtActions->ReloadActionGrid();
        break;
    default:
        break;
    }
    UpdateCountPanel();
}

void TMainWindow::AddRecentMenu(const QString& fileName) {
    FSettings.RecentProjects = AddRecentProject(FSettings.RecentProjects, fileName);
    RebuildRecentMenu();
}

void TMainWindow::RebuildRecentMenu() {
    // clear removes the items made last time, together with their connections, before new ones are
    // built.
    FReopenMenu->clear();
    for (const QString& path : FSettings.RecentProjects) {
        QAction* item = FReopenMenu->addAction(QFileInfo(path).fileName());
        item->setData(path);
        SetHint(item, path);
        // Each item captures its own path by value, so later changes of the list do not change
        // what an item opens.
        connect(item, &QAction::triggered, this, [this, path] { OpenProject(path); });
    }
    // An empty list shows one disabled placeholder, so the submenu is never blank.
    if (FSettings.RecentProjects.isEmpty()) {
        QAction* empty = FReopenMenu->addAction(MenuEmpty);
        empty->setObjectName(QStringLiteral("ActEmpty"));
        empty->setEnabled(false);
    }
}

TPage TMainWindow::CurrentPage() const {
    return TPage(FPages->currentIndex());
}

void TMainWindow::ShowPage(TPage page) {
    FPages->setCurrentIndex(int(page));
}

void TMainWindow::PageChanged() {
    const TPage page = CurrentPage();
    if (page == TPage::SelectFiles)
        FFileList.ListChanged = true;
    if (page == TPage::Actions) {
        // The actions' previews are refilled each time their page is shown, so they follow the
        // files.
        FNameActions->RefillPreview();
        FExtActions->RefillPreview();
    }
    FTestButton->setVisible(page == TPage::Preview);
    FExecuteButton->setVisible(page == TPage::Execute);
    FUndoExecutionButton->setVisible(page == TPage::Execute);
    if (page == TPage::Preview || page == TPage::Execute) {
        QSplitter* splitter = page == TPage::Preview ? FPreviewSplitter : FExecuteSplitter;
        // A widget has one parent. insertWidget moves the panel out of the other page's splitter,
        // and the stretch factors let the grid or log below take the extra height while the panel
        // keeps its own.
        if (FRunPanel->parentWidget() != splitter) {
            splitter->insertWidget(0, FRunPanel);
            splitter->setStretchFactor(0, 0);
            splitter->setStretchFactor(1, 1);
        }
        FRunPanel->show();
        TStringList settings;
        // The settings summary is built again on every visit, in XML or text as the log setting
        // says, with the files and the actions.
        FProject->GetSettings({.Format = FSettings.XmlLog ? TSettingsFormat::Xml : TSettingsFormat::Text,
                               .IncludeFiles = true,
                               .IncludeActions = true},
                              settings);
        FSettingModel->setStringList(settings.Items());
        // The panel comes first: its visible button takes the focus.
        QWidget* first = page == TPage::Preview ? FTestButton : FExecuteButton;
        setTabOrder(first, FSettingList);
        // During construction the window is not shown yet, so no focus is set then.
        if (isVisible())
            first->setFocus();
    }
    UpdateCountPanel();
}

void TMainWindow::UpdateCountPanel() {
    // The constructor's signals can arrive before the status bar exists, and the destructor clears
    // the pointer, so both ends are covered.
    if (FCountPanel == nullptr)
        return; // still being built
    QString text;
    switch (CurrentPage()) {
    case TPage::SelectFiles:
        text = FSelectFiles->ProjectFiles().StatusText();
        break;
    case TPage::Actions:
        // The extension actions' count is shown only while their list has the focus; otherwise the
        // count of the name actions is shown.
        text = (FExtActions->HasListFocus() ? FExtActions : FNameActions)->CountText();
        break;
    case TPage::Preview:
        text = FPreviewOutcome;
        break;
    // The Parameters and Execute pages show an empty count.
    default:
        break;
    }
    FCountPanel->setText(text);
}

void TMainWindow::ApplyPreviewColumnWidths() {
    SetPreviewColumnWidths(FPreviewGrid, FSettings.PreviewColumnWidths);
}

void TMainWindow::ShowHelpTopic(const QString& topic) {
    const THelpPage page = FindHelpPage(topic, HelpFolders());
    // A missing help page is reported only while the window is visible; otherwise the call does
    // nothing.
    if (!page.Exists) {
        if (isVisible())
            FQuestions->ShowError(CommandLineStrings::MsgFileDoesNotExist.arg(page.Path));
        return;
    }
    // The anchor becomes the URL's fragment, so the browser scrolls to that part of the page.
    QUrl url = QUrl::fromLocalFile(page.Path);
    if (!page.Anchor.isEmpty())
        url.setFragment(page.Anchor);
    QDesktopServices::openUrl(url);
}

void TMainWindow::ShowOptions() {
    TOptionsDialog dialog(this);
    dialog.SetShowHints(FSettings.ShowHints);
    dialog.SetFullPathInTitleBar(FSettings.FullPathInTitleBar);
    dialog.SetNaturalOrder(FSettings.NaturalOrder);
    dialog.SetLanguage(FSettings.Language);
    dialog.OnHelp = [this] { ShowHelpTopic(TopicOptions); };
    // A dialog that is cancelled changes nothing.
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Hints take effect at once, because eventFilter reads FSettings.ShowHints on every tooltip.
    // The language is only stored.
    FSettings.ShowHints = dialog.ShowHints();
    FSettings.FullPathInTitleBar = dialog.FullPathInTitleBar();
    FSettings.NaturalOrder = dialog.NaturalOrder();
    FSettings.Language = dialog.Language();
    // The files page sorts again with the new order, and the title follows the choice of a full
    // path.
    FSelectFiles->SetNaturalOrder(FSettings.NaturalOrder);
    UpdateTitle();
}

void TMainWindow::closeEvent(QCloseEvent* event) {
    // A run finishes the file in hand first; the window can be closed once it has stopped.
    if (FRuns->IsRunning()) {
        FRuns->Cancel();
        event->ignore();
        return;
    }
    // Scans stop at their next entry.
    FSelectFiles->Scans().StopAll();
    // Saving that fails keeps the window open, since AskToSaveChanges then returns false.
    if (AskToSaveChanges())
        event->accept();
    else
        event->ignore();
}

bool TMainWindow::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        QString text = static_cast<QStatusTipEvent*>(event)->tip();
        // The hint panel has one line, so a tip with a line break or a tab is not shown there and
        // the panel is left empty.
        if (text.contains(u'\r') || text.contains(u'\n') || text.contains(u'\t'))
            text.clear();
        FHintPanel->setText(text);
        // The event counts as handled, so QMainWindow's own handling of status tips does not run.
        return true;
    }
    return QMainWindow::event(event);
}

bool TMainWindow::eventFilter(QObject* watched, QEvent* event) {
    // Hints switched off: no tooltips in this window and its dialogs.
    if (event->type() == QEvent::ToolTip && !FSettings.ShowHints) {
        if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->window() != nullptr)
            return true;
    }
    if (PressOnEnter(watched, event, this))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

void TMainWindow::SaveSettings() {
    FSettings.Maximized = isMaximized();
    // When the window is maximized or minimized, its normal size is stored, so the next start can
    // restore it and maximize it again.
    const QRect normal = isMaximized() || isMinimized() ? normalGeometry() : geometry();
    if (normal.isValid())
        FSettings.Placement = normal;
    QHeaderView* header = FPreviewGrid->horizontalHeader();
    // Widths are copied only for columns that both the grid and the stored list have; the list
    // never grows here.
    for (int column = 0; column < header->count() && column < FSettings.PreviewColumnWidths.size(); ++column)
        FSettings.PreviewColumnWidths[column] = header->sectionSize(column);
    FSelectFiles->Store(FSettings);
    // Everything the other methods changed in FSettings, such as recent projects, print options
    // and column widths, reaches the store only here.
    SaveWindowSettings(FSettings, FStore);
}
