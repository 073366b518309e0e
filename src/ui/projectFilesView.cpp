// The project's file list on screen: each control calls one operation of TProjectFileList and refreshes.
#include "ui/projectFilesView.h"

#include "files/fileGridRow.h"
#include "files/filesStrings.h"
#include "ui/fileGridView.h"
#include "ui/fileIconCache.h"
#include "ui/positionDialog.h"
#include "ui/selectFilesStrings.h"
#include "ui/widgetHints.h"
#include "ui/windowQuestions.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
using namespace FilesStrings;

// The desktop theme's icon of that name, or the current style's standard pixmap when the theme has
// none, so every button gets an icon on any desktop.
QIcon ThemeIcon(const char* name, QStyle::StandardPixmap fallback) {
    return QIcon::fromTheme(QString::fromLatin1(name), QApplication::style()->standardIcon(fallback));
}

// Painting and the cursor held for one bulk change of the list.
class TBulkChange {
public:
    // Scoped guard around one list operation. It shows the wait cursor and stops repainting the
    // view, so a change of many rows repaints once, when the guard ends.
    explicit TBulkChange(QWidget* view)
        : FView(view) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        FView->setUpdatesEnabled(false);
    }
    // Undoes the constructor's two steps in reverse order. setOverrideCursor stacks, so each guard
    // restores the cursor exactly once.
    ~TBulkChange() {
        FView->setUpdatesEnabled(true);
        QApplication::restoreOverrideCursor();
    }
    // Copying is deleted so that no second destructor can restore the cursor or re-enable updates
    // a second time.
    TBulkChange(const TBulkChange&) = delete;
    TBulkChange& operator=(const TBulkChange&) = delete;

private:
    QWidget* FView;
};
} // namespace

// Builds the tool buttons, then the model and grid view over FList's grid, then the layout, and
// connects each control to one operation. The final UpdateListButtons makes the buttons match the
// list's state from the start.
TProjectFilesView::TProjectFilesView(TProjectFileList& list, TFileIconCache& icons, QChar decimalSeparator,
                                     std::function<IWindowQuestions&()> questions, QWidget* parent)
    : QWidget(parent)
    , FList(list)
    , FIcons(icons)
    , FQuestions(std::move(questions)) {
    // Default position prompt: a modal dialog bounded by `maximum`. A cancelled dialog gives no
    // value, so MoveToPosition leaves the list untouched.
    AskPosition = [this](int maximum) -> std::optional<int> {
        TPositionDialog dialog(maximum, this);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.Value();
    };

    FBtnMoveUp = Button("BtnMoveUp", ThemeIcon("go-up", QStyle::SP_ArrowUp), HintMoveUp);
    FBtnMoveToPos = Button("BtnMoveToPos", ThemeIcon("go-jump", QStyle::SP_ArrowRight), HintMoveToPos);
    FBtnMoveDown = Button("BtnMoveDown", ThemeIcon("go-down", QStyle::SP_ArrowDown), HintMoveDown);
    // The long hint joins the remove hint with its key hint. The short hint is the remove hint
    // alone.
    FBtnRemove = Button("BtnRemove", ThemeIcon("list-remove", QStyle::SP_DialogDiscardButton),
                        HintRemove.Text() + HintRemoveKey.Text(), HintRemove);
    FBtnRemoveNotExisting = Button(
        "BtnRemoveNotExisting", ThemeIcon("edit-clear", QStyle::SP_DialogResetButton), HintRemoveNotExisting);
    FBtnRemoveAll = Button("BtnRemoveAll", ThemeIcon("edit-delete", QStyle::SP_TrashIcon), HintRemoveAll);
    FBtnFind = Button("BtnFind", ThemeIcon("edit-find", QStyle::SP_FileDialogContentsView), HintFind);
    FBtnRandomize =
        Button("BtnRandomize", ThemeIcon("media-playlist-shuffle", QStyle::SP_BrowserReload), HintRandomize);
    FBtnCopy = Button("BtnCopy", ThemeIcon("edit-copy", QStyle::SP_FileDialogDetailedView), HintCopy);
    FBtnExport = Button("BtnExport", ThemeIcon("document-export", QStyle::SP_DialogSaveButton), HintExport);
    // A click opens the button's menu at once instead of firing a default action.
    FBtnExport->setPopupMode(QToolButton::InstantPopup);
    FBtnPrint = Button("BtnPrint", ThemeIcon("document-print", QStyle::SP_FileDialogListView), HintPrint);

    // The model resolves each name through the lambda below. A name starting with '/' is used as
    // it is, while "a/b.txt" goes through FList.ResolvePath.
    FModel = new TFileGridModel(
        FList.Grid(), {HeaderFullPath, HeaderModified, HeaderType, HeaderSize, HeaderCreated},
        QColor(0x80, 0, 0), decimalSeparator,
        [&list = FList](const QString& name) {
            // A relative path in a project is relative to the project file's folder.
            return name.startsWith(u'/') ? name : list.ResolvePath(name);
        },
        this);
    FProjectFileList = new TFileGridView(*FModel, icons, this);
    FProjectFileList->setObjectName(QStringLiteral("ProjectFileList"));
    SetHint(FProjectFileList, HintFileList, HintFileListLong);
    FProjectFileList->setAccessibleName(HintFileList);
    // Rows dragged out carry RowsMimeType. Drops accept this list's own rows, rows of the folder
    // grid, and files from a file manager.
    FProjectFileList->DragFormat = RowsMimeType;
    FProjectFileList->DropFormats = {RowsMimeType, FolderRowsMimeType};
    FProjectFileList->AcceptFileDrops = true;

    auto* bar = new QHBoxLayout;
    bar->setSpacing(1);
    for (QToolButton* button : {FBtnMoveUp, FBtnMoveToPos, FBtnMoveDown})
        bar->addWidget(button);
    bar->addSpacing(8);
    for (QToolButton* button : {FBtnRemove, FBtnRemoveNotExisting, FBtnRemoveAll})
        bar->addWidget(button);
    bar->addSpacing(8);
    bar->addWidget(FBtnFind);
    bar->addWidget(FBtnRandomize);
    bar->addStretch(1);
    for (QToolButton* button : {FBtnCopy, FBtnExport, FBtnPrint})
        bar->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addLayout(bar);
    layout->addWidget(FProjectFileList, 1);

    connect(FBtnMoveUp, &QToolButton::clicked, this, &TProjectFilesView::MoveUp);
    connect(FBtnMoveDown, &QToolButton::clicked, this, &TProjectFilesView::MoveDown);
    connect(FBtnMoveToPos, &QToolButton::clicked, this, &TProjectFilesView::MoveToPosition);
    connect(FBtnRemove, &QToolButton::clicked, this, &TProjectFilesView::RemoveSelected);
    connect(FBtnRemoveNotExisting, &QToolButton::clicked, this, &TProjectFilesView::RemoveNonExisting);
    connect(FBtnRemoveAll, &QToolButton::clicked, this, &TProjectFilesView::RemoveAll);
    connect(FBtnFind, &QToolButton::clicked, this, &TProjectFilesView::ShowFind);
    connect(FBtnRandomize, &QToolButton::clicked, this, &TProjectFilesView::Randomize);
    // The Delete key on an empty list does nothing, so RemoveSelected never runs on an empty grid
    // from here.
    connect(FProjectFileList, &TFileGridView::DeleteRequested, this, [this] {
        if (!FList.Grid().IsEmpty())
            RemoveSelected();
    });
    // Opens a row only when OpenPath is set and the model gives a non-empty full path for that
    // row.
    connect(FProjectFileList, &TFileGridView::OpenRequested, this, [this](int row) {
        const QString path = FModel->FullPath(row);
        if (OpenPath && !path.isEmpty())
            OpenPath(path);
    });
    connect(&FProjectFileList->Header(), &TSortHeader::HeaderClicked, this, &TProjectFilesView::HeaderClick);
    connect(FProjectFileList, &TFileGridView::CurrentRowChanged, this, [this] {
        // Only a row the user picks in the list counts, not one an operation makes current.
        if (!FSettingRow && FProjectFileList->hasFocus())
            FUserPicked = true;
        UpdateListButtons();
    });
    // A selection change that keeps the same current row still changes which buttons apply, so it
    // refreshes them too.
    connect(FProjectFileList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { UpdateListButtons(); });
    connect(FProjectFileList, &TFileGridView::FilesDropped, this, &TProjectFilesView::PathsDropped);
    // Own rows move the selected block to `destination`. Folder-grid rows are handed on through
    // FolderRowsDropped, and any other format is ignored.
    connect(FProjectFileList, &TFileGridView::RowsDropped, this,
            [this](const QString& format, int destination) {
                if (format == RowsMimeType)
                    MoveBlockTo(destination);
                else if (format == FolderRowsMimeType)
                    Q_EMIT FolderRowsDropped();
            });
    UpdateListButtons();
}

// Makes an auto-raised tool button owned by this view, with an object name and hints. shortHint
// defaults to an empty string.
QToolButton* TProjectFilesView::Button(const char* objectName, const QIcon& icon, const QString& hint,
                                       const QString& shortHint) {
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setIcon(icon);
    button->setAutoRaise(true);
    SetHint(button, hint, shortHint);
    return button;
}

// The current row, or 0 when there is none, so operations that take a starting row begin at the
// top.
int TProjectFilesView::CurrentRow() const {
    const QModelIndex current = FProjectFileList->currentIndex();
    return current.isValid() ? current.row() : 0;
}

TFileListButtonStates TProjectFilesView::ButtonStates() const {
    return FList.ButtonStates(FProjectFileList->Selection());
}

// Every button's enabled state comes from FList for the view's present selection. Both signals are
// emitted because whatever led here may have changed the count, the size total or the button
// states.
void TProjectFilesView::UpdateListButtons() {
    const TFileListButtonStates states = ButtonStates();
    FBtnMoveUp->setEnabled(states.MoveUp);
    FBtnMoveDown->setEnabled(states.MoveDown);
    FBtnMoveToPos->setEnabled(states.MoveToPos);
    FBtnRemove->setEnabled(states.Remove);
    FBtnRemoveNotExisting->setEnabled(states.RemoveNotExisting);
    FBtnRemoveAll->setEnabled(states.RemoveAll);
    FBtnFind->setEnabled(states.Find);
    FBtnRandomize->setEnabled(states.Randomize);
    FBtnCopy->setEnabled(states.Copy);
    FBtnExport->setEnabled(states.Export);
    FBtnPrint->setEnabled(states.Print);
    Q_EMIT ListButtonsUpdated();
    Q_EMIT CountChanged();
}

// With a row, the selection becomes that single row. Without one, the view's present selection is
// applied again.
void TProjectFilesView::AfterListChange(std::optional<int> currentRow) {
    if (currentRow)
        AfterListChange(TGridSelection::Single(*currentRow));
    else
        AfterListChange(FProjectFileList->Selection());
}

void TProjectFilesView::AfterListChange(const TGridSelection& selection) {
    {
        // FSettingRow stays true only while the block is selected, so the CurrentRowChanged
        // handler does not count this as the user's pick. The rollback restores it before the
        // header and buttons update.
        const QScopedValueRollback<bool> setting(FSettingRow, true);
        FProjectFileList->SelectBlock(selection);
    }
    // The sort markers follow the grid's own sort items, since a header click sets them and other
    // operations may change them.
    FProjectFileList->Header().SetSortItems(FList.Grid().SortItems());
    UpdateListButtons();
}

// Passes a row only after the user has picked one and a current row still exists. Otherwise FList
// gets no row and the status shows the count alone.
QString TProjectFilesView::StatusText() {
    std::optional<int> row;
    if (FUserPicked && FProjectFileList->currentIndex().isValid())
        row = FProjectFileList->currentIndex().row();
    return FList.StatusText(row);
}

void TProjectFilesView::AddFromFolderGrid(const QString& folder, const TGridRows& rows) {
    TFolderAddResult result;
    {
        // The guard ends before AfterListChange, so repainting and the cursor resume before the
        // new row is selected. The view is refreshed only when something was added.
        const TBulkChange bulk(FProjectFileList);
        result = FList.AddFromFolderGrid(folder, rows);
    }
    if (result.Added > 0)
        AfterListChange(result.CurrentRow);
}

void TProjectFilesView::RemoveSelected() {
    std::optional<int> row;
    {
        const TBulkChange bulk(FProjectFileList);
        row = FList.RemoveSelected(FProjectFileList->Selection());
    }
    // When FList returns no row, row 0 becomes current.
    AfterListChange(row.value_or(0));
}

void TProjectFilesView::RemoveNonExisting() {
    TRemoveResult result;
    {
        const TBulkChange bulk(FProjectFileList);
        // Starts from the current row. Selection, markers and buttons are refreshed only when at
        // least one file was removed.
        result = FList.RemoveNonExisting(CurrentRow());
    }
    if (result.Removed > 0)
        AfterListChange(result.CurrentRow);
}

void TProjectFilesView::RemoveAll() {
    // Asks first, and stops when the answer is No. The icon cache is cleared inside the same bulk
    // change as the list.
    if (FQuestions().Ask(QMessageBox::Question, MsgRemoveAll, QMessageBox::Yes | QMessageBox::No) ==
        QMessageBox::No)
        return;
    {
        const TBulkChange bulk(FProjectFileList);
        FList.RemoveAll();
        FIcons.Clear();
    }
    AfterListChange(0);
}

void TProjectFilesView::MoveUp() {
    if (const std::optional<TGridSelection> moved = FList.MoveUp(FProjectFileList->Selection()))
        AfterListChange(*moved);
}

void TProjectFilesView::MoveDown() {
    if (const std::optional<TGridSelection> moved = FList.MoveDown(FProjectFileList->Selection()))
        AfterListChange(*moved);
}

// Below two files there is nothing to reorder. The dialog's maximum is the file count: with 5
// files it is bounded at 5. The selection is read before the dialog opens.
void TProjectFilesView::MoveToPosition() {
    const int count = FList.FileCount();
    if (count < 2 || !AskPosition)
        return;
    const TGridSelection selection = FProjectFileList->Selection();
    const std::optional<int> position = AskPosition(count);
    if (!position)
        return;
    if (const std::optional<int> row = FList.MoveToPosition(selection, *position))
        AfterListChange(*row);
}

// FList returns the moved block's new selection, or nothing, in which case the view stays as it
// was.
void TProjectFilesView::MoveBlockTo(int destination) {
    if (const std::optional<TGridSelection> moved =
            FList.MoveBlockTo(FProjectFileList->Selection(), destination))
        AfterListChange(*moved);
}

// An empty grid returns at once. Otherwise the row FList returns becomes current after the
// shuffle.
void TProjectFilesView::Randomize() {
    if (FList.Grid().IsEmpty())
        return;
    int row = 0;
    {
        const TBulkChange bulk(FProjectFileList);
        row = FList.Randomize(CurrentRow());
    }
    AfterListChange(row);
}

// The column, the shift state and the current row go to FList. The row it returns becomes current,
// and AfterListChange shows the new sort markers.
void TProjectFilesView::HeaderClick(int column, bool shift) {
    int row = 0;
    {
        const TBulkChange bulk(FProjectFileList);
        row = FList.HeaderClick(column, shift, CurrentRow());
    }
    AfterListChange(row);
}

// The dialog is created once and kept, and its FindNext always searches with its current text and
// options. Hiding and showing it again with an empty text brings it to the front fresh.
void TProjectFilesView::ShowFind() {
    if (!FFind) {
        FFind = new TFindDialog(this);
        connect(FFind, &TFindDialog::FindNext, this, [this] { Find(FFind->Text(), FFind->Options()); });
    }
    FFind->hide();
    FFind->SetText(QString());
    FFind->show();
    FFind->raise();
    FFind->activateWindow();
}

// With no dialog yet, or an empty search text, F3 opens the dialog instead of searching.
void TProjectFilesView::FindAgain() {
    if (!FFind || FFind->Text().isEmpty()) {
        ShowFind();
        return;
    }
    Find(FFind->Text(), FFind->Options());
}

// Searches from the current row. When nothing matches, an error is shown and the current row is
// left as it was.
void TProjectFilesView::Find(const QString& text, const TFindOptions& options) {
    if (text.isEmpty())
        return;
    const std::optional<int> row = FList.Find(text, options, CurrentRow());
    if (!row) {
        FQuestions().ShowError(FileList::NotFoundMessage(text));
        return;
    }
    // FSettingRow is false while the found row is made current, so the change counts as the user's
    // pick whenever the list has focus. The rollback then restores the earlier value.
    const QScopedValueRollback<bool> setting(FSettingRow, false);
    FProjectFileList->MakeCurrent(*row);
}
