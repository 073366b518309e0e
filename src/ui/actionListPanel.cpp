// An action list of the actions page: its model, controls, keys and the recorded edits behind them.
#include "ui/actionListPanel.h"

#include "base/pathParts.h"
#include "base/tobrixError.h"
#include "engine/engineStrings.h"
#include "project/tobrixProject.h"
#include "ui/accessStrings.h"
#include "ui/actionsUiStrings.h"
#include "ui/schemeColors.h"
#include "ui/uiStrings.h"
#include "ui/widgetHints.h"
#include "ui/windowQuestions.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace ActionsUiStrings;

namespace {
// Column indices of the grid; ColumnCount is one past the last index, which is why columnCount
// returns it and SelectBlock uses ColumnCount - 1 as the right edge of a row selection.
enum TColumn { ColType = 0, ColParameters = 1, ColPreview = 2, ColumnCount = 3 };

const QColor Maroon(0x80, 0x00, 0x00);
const QColor Navy(0x00, 0x00, 0x80);
const QColor Red(0xFF, 0x00, 0x00);
const QColor LightYellow(255, 255, 221);

// The list's colours under one palette: the named ones where they are readable there.
struct TActionListColors {
    TActionListColors() = default;
    // Preview and PreviewError are computed from PreviewBack, so PreviewBack must be initialised
    // first; members initialise in declaration order, so PreviewBack has to stay first in the
    // declaration below.
    explicit TActionListColors(const QPalette& palette)
        : PreviewBack(SchemeColors::Tint(LightYellow, palette.color(QPalette::Base)))
        , Preview(SchemeColors::Readable(Navy, PreviewBack))
        , PreviewError(SchemeColors::Readable(Red, PreviewBack))
        , Header(SchemeColors::Readable(Maroon, palette.color(QPalette::Button))) {}

    // Keep PreviewBack ahead of Preview and PreviewError here: reordering would let the
    // constructor read PreviewBack before it holds a value.
    QColor PreviewBack, Preview, PreviewError, Header;
};

// Asks the cache for the colours of the application's current palette on every call, rather than
// fixing them once, so the model's colour roles follow the palette in use when the view repaints.
const TActionListColors& Colors() {
    static const SchemeColors::TPaletteCache<TActionListColors> cache;
    return cache.For(QGuiApplication::palette());
}

// QIcon::fromTheme returns the fallback when the icon theme has no icon of that name, so each
// button gets the style's standard pixmap on systems without a matching theme.
QIcon ThemeIcon(const char* name, QStyle::StandardPixmap fallback) {
    return QIcon::fromTheme(QString::fromLatin1(name), QApplication::style()->standardIcon(fallback));
}

// The engine marks a failed preview by this prefix on the cell text; the model uses the result
// only to pick the error colour for the preview column.
bool IsErrorText(const QString& text) {
    return text.startsWith(EngineStrings::PreviewErrorPrefix.Text());
}
} // namespace

// The model is a flat table: any valid parent is a cell, and cells have no children, so it reports
// zero rows under them.
int TActionListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(FRows.size());
}

int TActionListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

// Rows and previews live in two lists; a row past the end of FPreview shows an empty preview
// instead of reading out of range. Display and tooltip share the text, so a cell cut off by its
// column width can still be read whole by hovering.
QVariant TActionListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= FRows.size())
        return {};
    const TActionRow& row = FRows.at(index.row());
    const QString preview = index.row() < FPreview.size() ? FPreview.at(index.row()) : QString();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        switch (index.column()) {
        case ColType:
            return row.Type;
        case ColParameters:
            return row.Parameters;
        default:
            return preview;
        }
    case Qt::FontRole:
        // Type and parameters use the system fixed-pitch font, with the type bold; the preview
        // column keeps the view's own font.
        if (index.column() != ColPreview) {
            QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
            font.setBold(index.column() == ColType);
            return font;
        }
        return {};
    case Qt::ForegroundRole:
        // An error preview is drawn in the error colour; any other preview text uses the normal
        // preview colour on the tinted background.
        if (index.column() == ColPreview)
            return IsErrorText(preview) ? Colors().PreviewError : Colors().Preview;
        return {};
    case Qt::BackgroundRole:
        if (index.column() == ColPreview)
            return Colors().PreviewBack;
        return {};
    default:
        return {};
    }
}

QVariant TActionListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only the horizontal header has captions; the vertical header is hidden by the panel.
    if (orientation != Qt::Horizontal)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        switch (section) {
        case ColType:
            return EngineStrings::ColumnType.Text();
        case ColParameters:
            return EngineStrings::ColumnParameters.Text();
        default:
            return EngineStrings::ColumnPreview.Text();
        }
    case Qt::ForegroundRole:
        return Colors().Header;
    case Qt::FontRole: {
        QFont font = QApplication::font();
        font.setBold(true);
        return font;
    }
    default:
        return {};
    }
}

// A full reset: each stored action string is split into type and parameters. The preview list is
// refilled with as many empty strings as there are actions, so the preview column is blank until
// SetPreview runs.
void TActionListModel::SetActions(const QStringList& actions) {
    beginResetModel();
    FRows.clear();
    for (const QString& action : actions)
        FRows.append(SplitActionRow(action));
    FPreview = QStringList(actions.size());
    endResetModel();
}

// An out-of-range row is ignored. Only the type and parameters columns are signalled, since the
// row's preview is left as it was.
void TActionListModel::SetRow(int row, const QString& action) {
    if (row < 0 || row >= FRows.size())
        return;
    FRows[row] = SplitActionRow(action);
    Q_EMIT dataChanged(index(row, ColType), index(row, ColParameters));
}

// Replaces every preview at once and signals one change over the whole preview column; with no
// rows nothing is emitted, since the last index would be row -1.
void TActionListModel::SetPreview(const QStringList& preview) {
    FPreview = preview;
    if (!FRows.isEmpty())
        Q_EMIT dataChanged(index(0, ColPreview), index(int(FRows.size()) - 1, ColPreview));
}

// Widget names carry "Ext" for the extension list and nothing for the other, so the two panels'
// widgets stay distinct: for example "CmbExtAction" and "PnlExtActions" versus "CmbAction" and
// "PnlFileActions".
TActionListPanel::TActionListPanel(TTobrixProject& project, bool isExtension,
                                   std::function<TActionEditorServices()> services, QWidget* parent)
    : QWidget(parent)
    , FProject(project)
    , FEdit(project, isExtension)
    , FServices(std::move(services)) {
    const QString ext = isExtension ? QStringLiteral("Ext") : QString();
    setObjectName(QStringLiteral("Pnl%1Actions").arg(isExtension ? ext : QStringLiteral("File")));

    FChoices = new QComboBox(this);
    FChoices->setObjectName(QStringLiteral("Cmb%1Action").arg(ext));
    // Each combo item stores its kind as an int in its item data; AddSelected reads it back from
    // there rather than from the item's position.
    for (const TActionKind kind : FEdit.Choices())
        FChoices->addItem(ActionKindName(kind), int(kind));
    FChoices->setCurrentIndex(0);
    // The filter lets Enter in the combo add the chosen action; see eventFilter.
    FChoices->installEventFilter(this);
    FChoices->setAccessibleName(AccessStrings::ActionToAdd);

    FAddBtn = new QPushButton(ThemeIcon("list-add", QStyle::SP_FileDialogNewFolder), QString(), this);
    FAddBtn->setObjectName(QStringLiteral("BtnAdd%1Action").arg(ext));
    SetHint(FAddBtn, HintAddAction);
    connect(FAddBtn, &QPushButton::clicked, this, [this] { AddSelected(); });
    // Builds an auto-raised tool button; the long hint and the short hint are passed separately so
    // the key name can be added to one of them only.
    const auto button = [this](const QString& name, const QString& hint, const QString& shortHint,
                               const char* theme, QStyle::StandardPixmap icon) {
        auto* created = new QToolButton(this);
        created->setObjectName(name);
        created->setIcon(ThemeIcon(theme, icon));
        created->setAutoRaise(true);
        SetHint(created, hint, shortHint);
        return created;
    };
    // Edit and remove hints get their keys appended because F2 or Enter and Delete do the same in
    // the grid.
    FEditBtn = button(QStringLiteral("BtnEdit%1Action").arg(ext), HintEditAction.Text() + KeyEdit,
                      HintEditAction, "document-edit", QStyle::SP_FileDialogDetailedView);
    FRemoveBtn = button(QStringLiteral("BtnRemove%1Action").arg(ext), HintRemoveAction.Text() + KeyRemove,
                        HintRemoveAction, "list-remove", QStyle::SP_DialogDiscardButton);
    FRemoveAllBtn = button(QStringLiteral("BtnRemoveAll%1Actions").arg(ext), HintRemoveAllActions,
                           HintRemoveAllActions, "edit-clear-all", QStyle::SP_TrashIcon);
    FUpBtn = button(QStringLiteral("BtnMoveUp%1Action").arg(ext), HintMoveUp, HintMoveUp, "go-up",
                    QStyle::SP_ArrowUp);
    FDownBtn = button(QStringLiteral("BtnMoveDown%1Action").arg(ext), HintMoveDown, HintMoveDown, "go-down",
                      QStyle::SP_ArrowDown);
    connect(FEditBtn, &QToolButton::clicked, this, [this] { EditCurrent(); });
    connect(FRemoveBtn, &QToolButton::clicked, this, [this] { RemoveSelected(); });
    connect(FRemoveAllBtn, &QToolButton::clicked, this, [this] { RemoveAll(); });
    connect(FUpBtn, &QToolButton::clicked, this, [this] { MoveUp(); });
    connect(FDownBtn, &QToolButton::clicked, this, [this] { MoveDown(); });

    FGrid = new QTableView(this);
    FGrid->setObjectName(QStringLiteral("Lst%1Action").arg(ext));
    // A screen reader tells the two lists apart by their groups' captions.
    FGrid->setAccessibleName(isExtension ? UiStrings::GroupExtRules : UiStrings::GroupNameRules);
    FGrid->setModel(&FModel);
    FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Contiguous selection keeps the selection one unbroken block of rows, which is what
    // SelectedBlock reduces to a first and last row and what the move and remove edits take.
    FGrid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Arrows move in the list; Tab goes on to the next control instead of through the cells.
    FGrid->setTabKeyNavigation(false);
    FGrid->setWordWrap(false);
    FGrid->setAlternatingRowColors(false);
    FGrid->verticalHeader()->hide();
    FGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Two columns use the fixed-pitch font, which may stand taller than the grid's own.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The fixed row height is the taller of the two fonts plus 6 pixels: for heights of 15 and 17
    // each row is 23 pixels high.
    FGrid->verticalHeader()->setDefaultSectionSize(
        qMax(FGrid->fontMetrics().height(), QFontMetrics(fixed).height()) + 6);
    FGrid->horizontalHeader()->setStretchLastSection(true);
    FGrid->horizontalHeader()->setHighlightSections(false);
    FGrid->setColumnWidth(ColType, 170);
    FGrid->setColumnWidth(ColParameters, 220);
    FGrid->installEventFilter(this);
    connect(FGrid, &QTableView::doubleClicked, this, [this] {
        if (FEdit.Count() > 0)
            EditCurrent();
    });
    // Both the selection and the current row feed the button states and the count text, so both
    // signals refresh them.
    connect(FGrid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { UpdateActionButtons(); });
    connect(FGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { UpdateActionButtons(); });

    auto* tools = new QHBoxLayout;
    tools->setSpacing(2);
    tools->addWidget(FChoices, 1);
    tools->addWidget(FAddBtn);
    tools->addSpacing(8);
    for (QToolButton* tool : {FEditBtn, FRemoveBtn, FRemoveAllBtn, FUpBtn, FDownBtn})
        tools->addWidget(tool);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(tools);
    layout->addWidget(FGrid, 1);
    setTabOrder(FChoices, FAddBtn);
    // Fills the grid, selects the first row and computes the preview once the controls exist.
    ReloadActionGrid();
}

// Reduces the selected rows to their lowest and highest row, e.g. rows 4, 2, 3 give {2, 4}. With
// no selection the current row alone is the block, and with neither there is no block.
std::optional<TRowBlock> TActionListPanel::SelectedBlock() const {
    const QModelIndexList rows = FGrid->selectionModel()->selectedRows();
    if (!rows.isEmpty()) {
        TRowBlock block{rows.first().row(), rows.first().row()};
        for (const QModelIndex& row : rows) {
            block.First = qMin(block.First, row.row());
            block.Last = qMax(block.Last, row.row());
        }
        return block;
    }
    const QModelIndex current = FGrid->currentIndex();
    if (current.isValid())
        return TRowBlock{current.row(), current.row()};
    return std::nullopt;
}

// Clamps the block into the model: with 5 rows, {3, 9} becomes {3, 4} and {7, 7} becomes {4, 4}.
// The current index is moved with NoUpdate so that it does not alter the selection, then the
// selection is replaced by whole rows.
void TActionListPanel::SelectBlock(TRowBlock block) {
    if (FModel.rowCount() == 0)
        return;
    block.First = qBound(0, block.First, FModel.rowCount() - 1);
    block.Last = qBound(block.First, block.Last, FModel.rowCount() - 1);
    FGrid->selectionModel()->setCurrentIndex(FModel.index(block.First, 0), QItemSelectionModel::NoUpdate);
    FGrid->selectionModel()->select(
        QItemSelection(FModel.index(block.First, 0), FModel.index(block.Last, ColumnCount - 1)),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// An ETobrixError thrown by the edit is shown to the user and the grid is rebuilt from FEdit, so
// the view matches whatever state the edit left; callers refresh buttons and preview after Run
// either way.
void TActionListPanel::Run(const std::function<void()>& edit) {
    try {
        edit();
    } catch (const ETobrixError& error) {
        FServices().Questions().ShowError(error.Message());
        ReloadActionGrid();
    }
}

void TActionListPanel::AddSelected() {
    const int choice = FChoices->currentIndex();
    // The combo has no current item when it holds no choices.
    if (choice < 0)
        return;
    AddOrEditAction(true, TActionKind(FChoices->itemData(choice).toInt()));
}

void TActionListPanel::EditCurrent() {
    const QModelIndex current = FGrid->currentIndex();
    if (FEdit.Count() == 0)
        return;
    // With no current row, editing falls back to the first action.
    const int row = current.isValid() ? current.row() : 0;
    AddOrEditAction(false, FEdit.KindAt(row));
}

// Kinds without parameters skip the dialog: adding stores the kind's keyword directly, and editing
// does nothing. Kinds with parameters open the editor at the new position (the list's length) or
// at the edited row, prefilled from the stored text when editing; cancelling leaves the list
// untouched.
void TActionListPanel::AddOrEditAction(bool adding, TActionKind kind) {
    const int row = FGrid->currentIndex().isValid() ? FGrid->currentIndex().row() : 0;
    if (!adding && row >= FEdit.Count())
        return;
    QString action;
    if (!ActionHasParameters(kind)) {
        if (!adding)
            return;
        action = ActionKeyword(kind);
    } else {
        TActionEditor dialog(FServices(), window());
        dialog.ActionGridIsExtension = FEdit.IsExtension();
        dialog.ActionIndex = adding ? FEdit.Count() : row;
        dialog.Prepare(kind, adding);
        if (!adding)
            dialog.DecodeAction(FEdit.Actions().at(row));
        if (dialog.exec() != QDialog::Accepted)
            return;
        action = dialog.EncodeAction();
    }
    Run([&] {
        // Adding reloads the whole model and selects the new last row; editing rewrites just that
        // row from the text FEdit now holds. RefillPreview then recomputes because the joined
        // actions differ from the stored key.
        if (adding) {
            FEdit.Add(action);
            ReloadModel();
            SelectBlock({FEdit.Count() - 1, FEdit.Count() - 1});
            FGrid->resizeColumnToContents(ColType);
            FGrid->resizeColumnToContents(ColParameters);
        } else {
            FEdit.Replace(row, action);
            FModel.SetRow(row, FEdit.Actions().at(row));
        }
    });
    UpdateActionButtons();
    RefillPreview();
}

// Removes the selected block; the row FEdit.Remove returns is selected afterwards unless it is
// negative.
void TActionListPanel::RemoveSelected() {
    const std::optional<TRowBlock> block = SelectedBlock();
    if (FEdit.Count() == 0 || !block)
        return;
    Run([&] {
        const int current = FEdit.Remove(*block);
        ReloadModel();
        if (current >= 0)
            SelectBlock({current, current});
    });
    UpdateActionButtons();
    RefillPreview();
}

void TActionListPanel::RemoveAll() {
    // Only a No answer cancels; any other result clears the list.
    if (FServices().Questions().Ask(QMessageBox::Question, MsgRemoveAllActions,
                                    QMessageBox::Yes | QMessageBox::No) == QMessageBox::No)
        return;
    Run([&] {
        FEdit.RemoveAll();
        ReloadModel();
    });
    UpdateActionButtons();
    RefillPreview();
}

void TActionListPanel::MoveUp() {
    const std::optional<TRowBlock> block = SelectedBlock();
    if (!block)
        return;
    Run([&] {
        // A move that yields no block leaves the model and the selection as they were.
        if (const std::optional<TRowBlock> moved = FEdit.MoveUp(*block)) {
            ReloadModel();
            SelectBlock(*moved);
        }
    });
    UpdateActionButtons();
    RefillPreview();
}

void TActionListPanel::MoveDown() {
    const std::optional<TRowBlock> block = SelectedBlock();
    if (!block)
        return;
    Run([&] {
        if (const std::optional<TRowBlock> moved = FEdit.MoveDown(*block)) {
            ReloadModel();
            SelectBlock(*moved);
        }
    });
    UpdateActionButtons();
    RefillPreview();
}

void TActionListPanel::ReloadModel() {
    // The reset empties the preview column: the next refill must compute it again.
    FModel.SetActions(FEdit.Actions());
    FPreviewKeyValid = false;
}

// Unlike ReloadModel, this also selects the first action and sizes the first two columns when the
// list is not empty, then refreshes the buttons and forces the preview.
void TActionListPanel::ReloadActionGrid() {
    ReloadModel();
    if (FEdit.Count() > 0) {
        SelectBlock({0, 0});
        FGrid->resizeColumnToContents(ColType);
        FGrid->resizeColumnToContents(ColParameters);
    }
    UpdateActionButtons();
    RefillPreview(true);
}

void TActionListPanel::RewriteRow(int index) {
    // A single row is rewritten only when the index is in range and the model still has as many
    // rows as FEdit; for example a model of 3 rows against 4 actions falls back to a full reload.
    if (index < 0 || index >= FEdit.Count() || FModel.rowCount() != FEdit.Count()) {
        ReloadActionGrid();
        return;
    }
    FModel.SetRow(index, FEdit.Actions().at(index));
    RefillPreview();
}

// The preview runs the actions on the first project file only, using its resolved path or, when
// resolution gives an empty string, the stored text. The key holds that file and the actions
// joined by newlines, so an unchanged pair skips the work unless forced.
void TActionListPanel::RefillPreview(bool force) {
    const QStringList& files = FProject.FileList().Items();
    QString first;
    if (!files.isEmpty()) {
        first = FProject.ResolvePath(files.first());
        if (first.isEmpty())
            first = files.first();
    }
    const QStringList& actions = FEdit.Actions();
    // Only the first file and the actions count; most project changes touch neither.
    const QString key = first + u'\n' + actions.join(u'\n');
    if (!force && FPreviewKeyValid && key == FPreviewKey)
        return;
    FPreviewKey = key;
    FPreviewKeyValid = true;
    const TLocaleInfo locale = FServices().Locale;
    // With no file the engine gets an empty list; the project file's folder is passed along with
    // the locale from the services.
    FModel.SetPreview(ActionListPreview(actions, FEdit.IsExtension(),
                                        first.isEmpty() ? QStringList() : QStringList{first}, locale,
                                        Base::FolderOfPath(FProject.FileName()).toString()));
}

// Which buttons work is decided by FEdit from the selected block; CountChanged follows because a
// selection change also changes the count text.
void TActionListPanel::UpdateActionButtons() {
    const TActionButtonStates states = FEdit.ButtonStates(SelectedBlock());
    FUpBtn->setEnabled(states.MoveUp);
    FDownBtn->setEnabled(states.MoveDown);
    FEditBtn->setEnabled(states.Edit);
    FRemoveBtn->setEnabled(states.Remove);
    FRemoveAllBtn->setEnabled(states.RemoveAll);
    Q_EMIT CountChanged();
}

QString TActionListPanel::CountText() const {
    const QModelIndex current = FGrid->currentIndex();
    // The count text gets the current row, or no row when there is none, together with the total
    // number of actions.
    return ActionCountText(current.isValid() ? std::optional<int>(current.row()) : std::nullopt,
                           FEdit.Count());
}

bool TActionListPanel::HasListFocus() const {
    return FGrid->hasFocus() || FChoices->hasFocus();
}

bool TActionListPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter adds only while the combo's popup is closed; with the popup open, Enter belongs to
        // choosing an item.
        if (watched == FChoices && enter && !FChoices->view()->isVisible()) {
            AddSelected();
            return true;
        }
        // Grid keys act only without modifiers. Enter, F2 and Delete are consumed even on an empty
        // list, so they go no further than the grid.
        if (watched == FGrid && key->modifiers() == Qt::NoModifier) {
            if (enter || key->key() == Qt::Key_F2) {
                if (FEdit.Count() > 0)
                    EditCurrent();
                return true;
            }
            if (key->key() == Qt::Key_Delete) {
                if (FEdit.Count() > 0)
                    RemoveSelected();
                return true;
            }
        }
    }
    // Focus entering or leaving the combo or grid re-emits CountChanged; HasListFocus reads the
    // same focus state.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        Q_EMIT CountChanged();
    return QWidget::eventFilter(watched, event);
}
