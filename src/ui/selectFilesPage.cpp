// The page puts the two halves together and runs the drop path's scans.
#include "ui/selectFilesPage.h"

#include "base/tobrixError.h"
#include "files/fileGridRow.h"
#include "ui/fileGridView.h"
#include "ui/folderPanelView.h"
#include "ui/projectFilesView.h"
#include "ui/scanRunner.h"
#include "ui/windowQuestions.h"
#include "ui/windowSettings.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QSplitter>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// The sizes the two halves keep at least.
constexpr int PaneMinimum = 170;
} // namespace

// FPanel is built from the locale. The views get the panel, the list, the shared icon cache and
// the scan runner by reference, so those must outlive them.
TSelectFilesPage::TSelectFilesPage(TProjectFileList& list, const TLocaleInfo& locale,
                                   std::function<IWindowQuestions&()> questions, QWidget* parent)
    : QWidget(parent)
    , FList(list)
    , FQuestions(std::move(questions))
    , FPanel(locale) {
    setObjectName(QStringLiteral("TabSelectFiles"));
    // The runner is made before the views because the folder view takes it in its constructor.
    FScans = new TScanRunner(this);
    FFolderView = new TFolderPanelView(FPanel, FIcons, *FScans, locale.DecimalSeparator);
    FFolderView->setObjectName(QStringLiteral("PnlFolder"));
    FFolderView->setMinimumHeight(PaneMinimum);
    FFilesView = new TProjectFilesView(FList, FIcons, locale.DecimalSeparator, FQuestions);
    FFilesView->setObjectName(QStringLiteral("PnlProjectFiles"));
    FFilesView->setMinimumHeight(PaneMinimum);
    FSplitter = new QSplitter(Qt::Vertical, this);
    FSplitter->setObjectName(QStringLiteral("SplSelectFiles"));
    // With collapsing off, neither half can be dragged below PaneMinimum, which is 170 px.
    FSplitter->setChildrenCollapsible(false);
    FSplitter->addWidget(FFolderView);
    FSplitter->addWidget(FFilesView);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FSplitter);
    // Tab moves from the folder panel to the file list.
    setTabOrder(FFolderView, FFilesView);

    // The default opens paths with the desktop's programs; tests call SetOpenPath again to replace
    // it.
    SetOpenPath([](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); });
    FFolderView->OnWarnings = [this](const QStringList& warnings) { ShowWarnings(warnings); };
    connect(FFolderView, &TFolderPanelView::AddRequested, FFilesView, &TProjectFilesView::AddFromFolderGrid);
    // Rows dragged from the folder grid are added from the folder that is shown, limited to the
    // rows that the panel allows out of the grid's selection.
    connect(FFilesView, &TProjectFilesView::FolderRowsDropped, this, [this] {
        FFilesView->AddFromFolderGrid(FFolderView->ShownFolder(),
                                      FPanel.RowsToAdd(FFolderView->Grid().Selection()));
    });
    connect(FFilesView, &TProjectFilesView::PathsDropped, this, &TSelectFilesPage::PathsDropped);
    connect(FFilesView, &TProjectFilesView::CountChanged, this, &TSelectFilesPage::CountChanged);
    connect(FScans, &TScanRunner::StatusText, this, &TSelectFilesPage::StatusText);
    // The page passes on the runner's status text and its Idle signal as its own signals.
    connect(FScans, &TScanRunner::Idle, this, &TSelectFilesPage::ScansIdle);
}

TSelectFilesPage::~TSelectFilesPage() {
    // Drops the running job's result, so no Done callback reaches the page while it is being taken
    // apart.
    FScans->CancelAll();
    // The views and the scans go before the folder panel and the icons they use.
    delete FSplitter;
    // Members such as FPanel and FIcons are destroyed right after this body. QWidget deletes its
    // children only later, in its own destructor, so the splitter, which holds both views, and the
    // runner are deleted here by hand.
    delete FScans;
}

void TSelectFilesPage::SetOpenPath(const std::function<void(const QString&)>& open) {
    FFolderView->OpenPath = open;
    FFilesView->OpenPath = open;
}

void TSelectFilesPage::SetNaturalOrder(bool natural) {
    // Both lists are given the same order, so header sorting behaves the same in each.
    FList.SetNaturalOrder(natural);
    FPanel.SetNaturalOrder(natural);
}

void TSelectFilesPage::Restore(const TWindowSettings& settings) {
    // The sort order is set before the column widths and the folder panel are restored.
    SetNaturalOrder(settings.NaturalOrder);
    FFilesView->Grid().SetColumnWidths(settings.ProjectColumnWidths);
    FFolderView->Restore(settings);
}

void TSelectFilesPage::Store(TWindowSettings& settings) const {
    FFolderView->Store(settings);
    settings.ProjectColumnWidths = FFilesView->Grid().ColumnWidths();
}

bool TSelectFilesPage::IsScanning() const {
    return FScans->IsRunning();
}

void TSelectFilesPage::AddDroppedPaths(const QStringList& paths) {
    // An empty list starts no scan at all.
    if (paths.isEmpty())
        return;
    QEventLoop loop;
    // done covers a callback that has already run before exec is reached; without it, exec would
    // wait for a quit that never comes.
    bool done = false;
    // The callback holds the local loop and flag by reference; this works because the function
    // does not return until the callback has run.
    FScans->Start(std::make_unique<TDropScanJob>(paths), [this, &loop, &done](TScanJobResult result) {
        QStringList warnings;
        // Warnings from AddDropped are collected here, and OnWarning is cleared afterwards, so
        // later warnings do not go into this finished list.
        FList.OnWarning = [&warnings](const QString& text) { warnings.append(text); };
        int added = 0;
        {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            // Repaints are turned off during the bulk add and turned back on after a caught
            // ETobrixError too, whose message becomes one more warning.
            FFilesView->Grid().setUpdatesEnabled(false);
            try {
                added = FList.AddDropped(std::move(result));
            } catch (const ETobrixError& error) {
                warnings.append(error.Message());
            }
            FFilesView->Grid().setUpdatesEnabled(true);
            QApplication::restoreOverrideCursor();
        }
        FList.OnWarning = nullptr;
        // The view is refreshed only when at least one file was added.
        if (added > 0)
            FFilesView->AfterListChange();
        done = true;
        loop.quit();
        // The warnings box comes after the list has been updated.
        ShowWarnings(warnings);
    });
    // The window stays live while the folders are scanned, so that the progress window's Cancel works; the
    // window holds its own commands off meanwhile.
    if (!done)
        loop.exec();
}

void TSelectFilesPage::AfterRun(const QString& targetFolder) {
    // The list's view is refreshed whatever the target folder is.
    FFilesView->AfterListChange();
    if (targetFolder.isEmpty())
        FFolderView->RefreshFolderFiles();
    else
        FFolderView->RescanIfShowing(targetFolder);
}

void TSelectFilesPage::ShowWarnings(const QStringList& warnings) {
    if (warnings.isEmpty())
        return;
    // One box for all of them: a folder may hold many names a project cannot keep.
    constexpr int MaxShown = 20;
    // At most 20 lines are shown: 25 warnings give the first 20, one per line, followed by a line
    // reading "...".
    FQuestions().ShowWarning(warnings.mid(0, MaxShown).join(u'\n') +
                             (warnings.size() > MaxShown ? QStringLiteral("\n...") : QString()));
}
