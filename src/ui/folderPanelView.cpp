// The folder panel's widgets over TFolderPanel; scans go through the page's scan runner.
#include "ui/folderPanelView.h"

#include "files/fileGridRow.h"
#include "files/filesStrings.h"
#include "platform/fileInfo.h"
#include "platform/pathCompare.h"
#include "ui/fileGridView.h"
#include "ui/folderTreeModel.h"
#include "ui/scanRunner.h"
#include "ui/schemeColors.h"
#include "ui/selectFilesStrings.h"
#include "ui/widgetHints.h"
#include "ui/windowSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
using namespace FilesStrings;

// Prefers the desktop theme's named icon; the style's standard pixmap is used when the theme has
// none by that name.
QIcon ThemeIcon(const char* name, QStyle::StandardPixmap fallback) {
    return QIcon::fromTheme(QString::fromLatin1(name), QApplication::style()->standardIcon(fallback));
}

// Creates an auto-raised tool button with its icon, object name and hint; `shortHint` is passed on
// to SetHint and is empty by default.
QToolButton* IconButton(QWidget* parent, const QString& objectName, const QIcon& icon, const QString& hint,
                        const QString& shortHint = QString()) {
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setIcon(icon);
    button->setAutoRaise(true);
    SetHint(button, hint, shortHint);
    return button;
}
} // namespace

// Chops trailing slashes but never the last character, so "/home/a//" becomes "/home/a" while "/"
// stays "/".
QString FolderWithoutSlash(const QString& folder) {
    QString path = folder;
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

// The view keeps references to the panel and the scan runner, so both must outlive it.
TFolderPanelView::TFolderPanelView(TFolderPanel& panel, TFileIconCache& icons, TScanRunner& scans,
                                   QChar decimalSeparator, QWidget* parent)
    : QWidget(parent)
    , FPanel(panel)
    , FScans(scans) {
    BuildControls(icons, decimalSeparator);
}

void TFolderPanelView::BuildControls(TFileIconCache& icons, QChar decimalSeparator) {
    FEdtFolder = new QLineEdit(this);
    FEdtFolder->setObjectName(QStringLiteral("EdtFolder"));
    SetHint(FEdtFolder, HintFolder);
    FUpBtn =
        IconButton(this, QStringLiteral("UpBtn"), ThemeIcon("go-up", QStyle::SP_FileDialogToParent), HintUp);
    FBackBtn =
        IconButton(this, QStringLiteral("BackBtn"), ThemeIcon("go-previous", QStyle::SP_ArrowBack), HintBack);
    FExploreBtn = IconButton(this, QStringLiteral("ExploreBtn"),
                             ThemeIcon("system-file-manager", QStyle::SP_DirOpenIcon), HintExplore);
    // Up and Back start disabled; TreeFolderChanged sets them from the panel's answer once a
    // folder is shown.
    FUpBtn->setEnabled(false);
    FBackBtn->setEnabled(false);

    // Folders only; the model reads each level once and follows changes of the folders it has read.
    FFolders = new TFolderTreeModel(this);
    FFolders->setObjectName(QStringLiteral("FolderModel"));
    FFolderBox = new QTreeView(this);
    FFolderBox->setObjectName(QStringLiteral("FolderBox"));
    FFolderBox->setModel(FFolders);
    FFolderBox->setHeaderHidden(true);
    // A long name is cut at its end; its tooltip gives the whole path.
    FFolderBox->setTextElideMode(Qt::ElideRight);
    FFolderBox->setUniformRowHeights(true);
    FFolderBox->setAccessibleName(SelectFilesStrings::FolderTree);
    FFolderBox->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FFolderBox->setMinimumWidth(fontMetrics().averageCharWidth() * 24);

    FMaskEdit = new QComboBox(this);
    FMaskEdit->setObjectName(QStringLiteral("MaskEdit"));
    FMaskEdit->setEditable(true);
    // Typed masks are not added to the list by the box itself; the list is always rebuilt from
    // FPanel.Masks by RefillMasks.
    FMaskEdit->setInsertPolicy(QComboBox::NoInsert);
    FMaskEdit->setMaxVisibleItems(WindowSettings::MaxMasks);
    FMaskEdit->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    FMaskEdit->setMinimumContentsLength(12);
    SetHint(FMaskEdit, HintMask);
    // Copies the box's accessible name to its embedded line edit.
    FMaskEdit->lineEdit()->setAccessibleName(FMaskEdit->accessibleName());
    auto* maskLabel = new QLabel(LabelMask, this);
    maskLabel->setBuddy(FMaskEdit);
    FChkSubDirs = new QCheckBox(CaptionSubDirs, this);
    FChkSubDirs->setObjectName(QStringLiteral("ChkSubDirs"));
    FChkReadOnly = new QCheckBox(CaptionReadOnly, this);
    FChkReadOnly->setObjectName(QStringLiteral("ChkReadOnly"));

    // Full paths are built from FShown, the folder the rows were scanned from, not from the tree's
    // current folder: with FShown "/home/a/" and the name "x.txt" the lambda gives
    // "/home/a/x.txt".
    FModel = new TFileGridModel(
        FPanel.Grid(), {HeaderPath, HeaderModified, HeaderType, HeaderSize, HeaderCreated},
        QColor(0, 0, 0x80), decimalSeparator,
        [this](const QString& name) -> QString { return FolderWithoutSlash(FShown) + u'/' + name; }, this);
    FFileListBox = new TFileGridView(*FModel, icons, this);
    FFileListBox->setObjectName(QStringLiteral("FileListBox"));
    // Rows dragged out of the grid carry FolderRowsMimeType; the grid itself accepts no drops.
    FFileListBox->DragFormat = FolderRowsMimeType;
    FFileListBox->setAcceptDrops(false);
    FFileListBox->setDropIndicatorShown(false);
    auto* filesLabel = new QLabel(LabelFiles, this);
    SetLabel(filesLabel, FFileListBox);

    FBtnAddSelected =
        IconButton(this, QStringLiteral("BtnAddSelected"), ThemeIcon("go-down", QStyle::SP_ArrowDown),
                   HintAddSelected.Text() + HintAddSelectedKey.Text(), HintAddSelected);
    FBtnAddAll = IconButton(this, QStringLiteral("BtnAddAll"),
                            ThemeIcon("go-bottom", QStyle::SP_MediaSkipForward), HintAddAll);
    FBtnAddAll->setProperty("tag", 1);
    for (QToolButton* button : {FBtnAddSelected, FBtnAddAll}) {
        // Both add buttons stay disabled until a rescan's result is applied and UpdateAddButtons
        // enables them.
        button->setEnabled(false);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }

    // The path field with its buttons across the top; below, the tree beside the mask, the check boxes and
    // the grid with the add buttons.
    auto* pathRow = new QHBoxLayout;
    pathRow->setSpacing(2);
    pathRow->addWidget(FEdtFolder, 1);
    pathRow->addWidget(FUpBtn);
    pathRow->addWidget(FBackBtn);
    pathRow->addWidget(FExploreBtn);

    auto* maskRow = new QHBoxLayout;
    maskRow->addWidget(maskLabel);
    maskRow->addWidget(FMaskEdit, 1);
    maskRow->addSpacing(8);
    maskRow->addWidget(FChkSubDirs);
    maskRow->addWidget(FChkReadOnly);
    auto* addButtons = new QVBoxLayout;
    addButtons->setSpacing(2);
    addButtons->addWidget(FBtnAddSelected);
    addButtons->addWidget(FBtnAddAll);
    addButtons->addStretch();
    auto* gridRow = new QHBoxLayout;
    gridRow->setSpacing(2);
    gridRow->addWidget(FFileListBox, 1);
    gridRow->addLayout(addButtons);
    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addLayout(maskRow);
    rightLayout->addWidget(filesLabel);
    rightLayout->addLayout(gridRow, 1);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("SplFolder"));
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(FFolderBox);
    splitter->addWidget(right);
    // Stretch factors of 1 and 3 give most of any extra width to the grid side; the starting sizes
    // are about 32 and 96 average character widths.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 3);
    splitter->setSizes({fontMetrics().averageCharWidth() * 32, fontMetrics().averageCharWidth() * 96});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(pathRow);
    layout->addWidget(splitter, 1);

    // The tab order follows the visual order: the path row, then the tree, then the mask row, then
    // the grid and the add buttons.
    setTabOrder(FEdtFolder, FUpBtn);
    setTabOrder(FUpBtn, FBackBtn);
    setTabOrder(FBackBtn, FExploreBtn);
    setTabOrder(FExploreBtn, FFolderBox);
    setTabOrder(FFolderBox, FMaskEdit);
    setTabOrder(FMaskEdit, FChkSubDirs);
    setTabOrder(FChkSubDirs, FChkReadOnly);
    setTabOrder(FChkReadOnly, FFileListBox);
    setTabOrder(FFileListBox, FBtnAddSelected);
    setTabOrder(FBtnAddSelected, FBtnAddAll);

    // Every change of the tree's current item, whether by mouse, keyboard or SetFolder, goes
    // through TreeFolderChanged.
    connect(FFolderBox->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { TreeFolderChanged(); });
    // Enter applies the text at once and clears the modified flag, so the editingFinished that
    // follows does not apply it a second time.
    connect(FEdtFolder, &QLineEdit::returnPressed, this, [this] {
        FEdtFolder->setModified(false);
        ApplyFolderText();
    });
    connect(FEdtFolder, &QLineEdit::editingFinished, this, [this] {
        // Leaving the field applies the text only when it was edited.
        if (FEdtFolder->isModified()) {
            FEdtFolder->setModified(false);
            ApplyFolderText();
        }
    });
    connect(FMaskEdit->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        FMaskEdit->lineEdit()->setModified(false);
        ApplyMask();
    });
    connect(FMaskEdit->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (FMaskEdit->lineEdit()->isModified()) {
            FMaskEdit->lineEdit()->setModified(false);
            ApplyMask();
        }
    });
    // A mask picked from the list applies at once.
    connect(FMaskEdit, &QComboBox::activated, this, [this] { ApplyMask(); });
    // Up: when ParentFolder gives an empty or missing folder, SetFolder refuses it and nothing
    // changes.
    connect(FUpBtn, &QToolButton::clicked, this, [this] { SetFolder(ParentFolder(Folder())); });
    // Back shows the panel's previous folder; an empty or gone path is refused by SetFolder.
    connect(FBackBtn, &QToolButton::clicked, this, [this] { SetFolder(FPanel.FPreviousFolder); });
    connect(FExploreBtn, &QToolButton::clicked, this, [this] {
        if (OpenPath && !Folder().isEmpty())
            OpenPath(Folder());
    });
    // Opening a row uses the model's full path for it; an empty path is skipped.
    connect(FFileListBox, &TFileGridView::OpenRequested, this, [this](int row) {
        const QString path = FModel->FullPath(row);
        if (OpenPath && !path.isEmpty())
            OpenPath(path);
    });
    // HeaderClick gets the current row, or 0 when there is none, and may give back a row to make
    // current afterwards; the header is then told the grid's new sort items.
    connect(&FFileListBox->Header(), &TSortHeader::HeaderClicked, this, [this](int column, bool shift) {
        const int current = FFileListBox->currentIndex().isValid() ? FFileListBox->currentIndex().row() : 0;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const std::optional<int> row = FPanel.Grid().HeaderClick(column, shift, current);
        QApplication::restoreOverrideCursor();
        FFileListBox->Header().SetSortItems(FPanel.Grid().SortItems());
        if (row)
            FFileListBox->MakeCurrent(*row);
    });
    // Both buttons send FShown rather than Folder(), because the grid's rows belong to the folder
    // they were scanned from.
    connect(FBtnAddSelected, &QToolButton::clicked, this,
            [this] { Q_EMIT AddRequested(FShown, FPanel.RowsToAdd(FFileListBox->Selection())); });
    connect(FBtnAddAll, &QToolButton::clicked, this,
            [this] { Q_EMIT AddRequested(FShown, FPanel.AllRowsToAdd()); });
}

void TFolderPanelView::Restore(const TWindowSettings& settings) {
    // At most MaxMasks saved masks are kept; the first one becomes the current text, or the text
    // is left empty when none was saved.
    FPanel.Masks = settings.Masks.mid(0, WindowSettings::MaxMasks);
    RefillMasks();
    if (!FPanel.Masks.isEmpty())
        FMaskEdit->setCurrentIndex(0);
    else
        FMaskEdit->setEditText(QString());
    FChkSubDirs->setChecked(settings.IncludeSubDirs);
    FChkReadOnly->setChecked(settings.IncludeReadOnly);
    UpdateReadOnlyLook();
    // Attached only now, so that restoring the boxes does not rescan.
    connect(FChkSubDirs, &QCheckBox::clicked, this, [this] { RefreshFolderFiles(); });
    connect(FChkReadOnly, &QCheckBox::clicked, this, [this] {
        UpdateReadOnlyLook();
        RefreshFolderFiles();
    });
    try {
        FPanel.Grid().SortBy(settings.SelFolderSortOrder);
    } catch (const std::exception&) {
        // A malformed saved order leaves the grid unsorted.
        FPanel.Grid().Unsort();
    }
    FFileListBox->Header().SetSortItems(FPanel.Grid().SortItems());
    FFileListBox->SetColumnWidths(settings.SelFolderColumnWidths);
    // When the saved folder is missing or cannot be found in the tree, the home folder is shown
    // instead; either way, selecting it in the tree starts the first rescan.
    if (!SetFolder(settings.LastFolder))
        SetFolder(QDir::homePath());
}

void TFolderPanelView::Store(TWindowSettings& settings) const {
    // The saved folder is overwritten only when the tree shows one.
    if (!Folder().isEmpty())
        settings.LastFolder = Folder();
    settings.Mask = FMaskEdit->currentText();
    settings.Masks = FPanel.Masks.mid(0, WindowSettings::MaxMasks);
    settings.IncludeSubDirs = FChkSubDirs->isChecked();
    settings.IncludeReadOnly = FChkReadOnly->isChecked();
    settings.SelFolderColumnWidths = FFileListBox->ColumnWidths();
    settings.SelFolderSortOrder = FPanel.Grid().SortText();
}

QString TFolderPanelView::Folder() const {
    const QModelIndex current = FFolderBox->currentIndex();
    return FFolders->FilePath(current);
}

// Refuses empty and missing paths before asking the model; IndexOf reads each level along the
// path, so the folder's ancestors exist in the tree afterwards.
bool TFolderPanelView::SetFolder(const QString& folder) {
    if (folder.isEmpty() || !Platform::DirExists(folder))
        return false;
    const QModelIndex index = FFolders->IndexOf(folder);
    if (!index.isValid())
        return false;
    // When the folder is already current, no currentChanged follows and nothing is rescanned; only
    // the field is reset, turning a typed "/home/a/" back into "/home/a".
    if (index == FFolderBox->currentIndex()) {
        FEdtFolder->setText(Folder());
        return true;
    }
    // Every ancestor is expanded so the item is visible before it becomes current; setting it
    // current emits currentChanged, which rescans.
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        FFolderBox->expand(parent);
    FFolderBox->setCurrentIndex(index);
    FFolderBox->scrollTo(index, QAbstractItemView::PositionAtCenter);
    // Again once the tree has its size (at start it has none yet).
    QTimer::singleShot(0, FFolderBox, [this] {
        FFolderBox->scrollTo(FFolderBox->currentIndex(), QAbstractItemView::PositionAtCenter);
    });
    return true;
}

// The panel's answer decides whether Up and Back are enabled; the field is written only when it
// differs, and the current folder is expanded to show its subfolders.
void TFolderPanelView::TreeFolderChanged() {
    const QString folder = Folder();
    if (folder.isEmpty())
        return;
    const TFolderPanel::TFolderChange change = FPanel.FolderChanged(folder);
    FUpBtn->setEnabled(change.UpEnabled);
    FBackBtn->setEnabled(change.BackEnabled);
    if (FEdtFolder->text() != folder)
        FEdtFolder->setText(folder);
    FFolderBox->expand(FFolderBox->currentIndex());
    RefreshFolderFiles();
    Q_EMIT FolderChanged(folder);
}

void TFolderPanelView::ApplyFolderText() {
    // Surrounding spaces are ignored; a folder that cannot be shown puts the tree's folder back
    // into the field.
    const QString text = FEdtFolder->text().trimmed();
    if (!SetFolder(text))
        FEdtFolder->setText(Folder());
}

QString TFolderPanelView::CurrentMask() {
    const QString text = FMaskEdit->currentText();
    const QString mask = FPanel.GetCurrentMask(text, FMaskEdit->isEnabled());
    // Only a non-empty mask in an enabled box touches the list: it is cut back to MaxMasks
    // entries, rebuilt in the box and entry 0 is selected.
    if (!text.isEmpty() && FMaskEdit->isEnabled()) {
        while (FPanel.Masks.size() > WindowSettings::MaxMasks)
            FPanel.Masks.removeLast();
        RefillMasks();
        FMaskEdit->setCurrentIndex(0);
    }
    return mask;
}

void TFolderPanelView::RefillMasks() {
    // Signals are blocked so that clearing and refilling the box emits nothing; clear() also
    // empties the edit text, so the text read beforehand is put back.
    const QSignalBlocker blocker(FMaskEdit);
    const QString text = FMaskEdit->currentText();
    FMaskEdit->clear();
    FMaskEdit->addItems(FPanel.Masks);
    FMaskEdit->setEditText(text);
}

void TFolderPanelView::ApplyMask() {
    RefreshFolderFiles();
}

// The folder, the mask and the check boxes are read now; the callback later applies the result and
// sets FShown to the folder this scan was for, even if the tree has moved on since.
void TFolderPanelView::RefreshFolderFiles() {
    const QString folder = Folder();
    if (folder.isEmpty())
        return;
    TFolderPanel::TRescan rescan;
    rescan.Folder = folder;
    rescan.Mask = CurrentMask();
    rescan.IncludeSubDirs = FChkSubDirs->isChecked();
    rescan.IncludeReadOnly = FChkReadOnly->isChecked();
    FScans.Start(
        FPanel.RescanJob(rescan),
        [this, folder](TScanJobResult result) {
            QStringList warnings;
            // Warnings are collected only while ApplyRescan runs, then OnWarning is reset and they
            // are handed on together after the grid is redrawn.
            FPanel.OnWarning = [&warnings](const QString& text) { warnings.append(text); };
            QApplication::setOverrideCursor(Qt::WaitCursor);
            // Repaints are off while the rows are replaced; the first row is made current before
            // they come back on.
            FFileListBox->setUpdatesEnabled(false);
            FShown = folder;
            FPanel.ApplyRescan(std::move(result));
            FFileListBox->MakeCurrent(0);
            FFileListBox->setUpdatesEnabled(true);
            QApplication::restoreOverrideCursor();
            FPanel.OnWarning = nullptr;
            UpdateAddButtons();
            Q_EMIT Rescanned();
            if (!warnings.isEmpty() && OnWarnings)
                OnWarnings(warnings);
        },
        true);
}

void TFolderPanelView::RescanIfShowing(const QString& folder) {
    // Both paths are compared without trailing slashes and through Platform::SamePath, so
    // "/home/a/" matches a shown "/home/a".
    if (!folder.isEmpty() && !Folder().isEmpty() &&
        Platform::SamePath(FolderWithoutSlash(folder), FolderWithoutSlash(Folder())))
        RefreshFolderFiles();
}

void TFolderPanelView::UpdateAddButtons() {
    const bool enabled = FPanel.AddButtonsEnabled();
    FBtnAddSelected->setEnabled(enabled);
    FBtnAddAll->setEnabled(enabled);
}

void TFolderPanelView::UpdateReadOnlyLook() {
    // Checked shows the box bold and red; unchecked restores the application's palette for the
    // box.
    QFont font = FChkReadOnly->font();
    font.setBold(FChkReadOnly->isChecked());
    FChkReadOnly->setFont(font);
    // Red while checked; the disabled look stays the style's.
    QPalette palette = QApplication::palette(FChkReadOnly);
    if (FChkReadOnly->isChecked()) {
        // Only the active and inactive groups get the red, made readable against each group's
        // window colour.
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            palette.setColor(
                group, QPalette::WindowText,
                SchemeColors::Readable(QColor(0xFF, 0, 0), palette.color(group, QPalette::Window)));
    }
    FChkReadOnly->setPalette(palette);
}
