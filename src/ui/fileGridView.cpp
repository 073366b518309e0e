// Model, header, delegate and view of the file grids.
#include "ui/fileGridView.h"

#include "files/fileGridRow.h"
#include "files/projectFileList.h"
#include "platform/fileInfo.h"
#include "ui/fileIconCache.h"
#include "ui/schemeColors.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QFont>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>

namespace {
// Pixels from the cell's left edge to the name in the path column, leaving room for the icon drawn
// at IconLeft; paint and sizeHint both use it.
constexpr int TextOffset = 20;
constexpr int IconLeft = 2;
} // namespace

// ---- TFileGridModel

TFileGridModel::TFileGridModel(TSortableGrid& grid, QList<QString> headers, QColor headerColor,
                               QChar decimalSeparator, std::function<QString(const QString&)> fullPath,
                               QObject* parent)
    : QAbstractTableModel(parent)
    , FGrid(grid)
    , FHeaders(std::move(headers))
    , FHeaderColor(headerColor)
    , FDecimalSeparator(decimalSeparator)
    , FFullPath(std::move(fullPath)) {
    // Once registered, each grid change arrives here as the paired Rows*, Layout* and Reset calls
    // below, which pass them on to Qt as begin and end notifications; the destructor unregisters
    // so the grid never calls into a destroyed model.
    FGrid.SetObserver(this);
}

TFileGridModel::~TFileGridModel() {
    FGrid.SetObserver(nullptr);
}

int TFileGridModel::rowCount(const QModelIndex& parent) const {
    // A flat table: only the invisible root has rows and columns.
    return parent.isValid() ? 0 : FGrid.RowCount();
}

int TFileGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : FGrid.ColCount();
}

QVariant TFileGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const int row = index.row();
    const int col = index.column();
    switch (role) {
    case Qt::DisplayRole: {
        const TGridCell& cell = FGrid.CellAt(col, row);
        // Blank size cells show nothing; integer and text sizes are both formatted by
        // FileList::SizeKbText with the configured decimal separator. Every other column shows the
        // grid's text.
        if (col == FileColumn::Size) {
            if (cell.IsBlank())
                return QString();
            return cell.Kind() == TGridCell::TKind::Integer
                       ? FileList::SizeKbText(cell.IntegerValue(), FDecimalSeparator)
                       : FileList::SizeKbText(cell.Text(), FDecimalSeparator);
        }
        return FGrid.Cell(col, row);
    }
    case Qt::TextAlignmentRole:
        return col == FileColumn::Size ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                       : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    // A row without a path counts as existing, so it never gets the missing-file icon. Each path
    // is checked on disk once and then answered from FExists until ForgetFileStates or Reset
    // clears it, so repainting does not touch the disk.
    case FileExistsRole: {
        const QString path = FullPath(row);
        if (path.isEmpty())
            return true;
        auto found = FExists.constFind(path);
        if (found == FExists.constEnd())
            found = FExists.insert(path, Platform::FileExists(path));
        return found.value();
    }
    default:
        return {};
    }
}

QVariant TFileGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return FHeaders.value(section);
    case Qt::FontRole: {
        QFont font;
        font.setBold(true);
        return font;
    }
    case Qt::ForegroundRole:
        return SchemeColors::Readable(FHeaderColor, QGuiApplication::palette().color(QPalette::Button));
    default:
        return {};
    }
}

Qt::ItemFlags TFileGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    // Only rows with a path can be dragged, so the blank row of an empty grid cannot.
    if (!FGrid.CellAt(FileColumn::Path, index.row()).IsBlank())
        result |= Qt::ItemIsDragEnabled;
    return result;
}

QString TFileGridModel::FullPath(int row) const {
    const QString& name = FGrid.CellAt(FileColumn::Path, row).Text();
    if (name.isEmpty())
        return name;
    // Without a mapping function, the name is used as the path.
    return FFullPath ? FFullPath(name) : name;
}

void TFileGridModel::ForgetFileStates() {
    FExists.clear();
    // Only column 0 is refreshed, because only the path cell paints the existence icon. An empty
    // model is skipped because index(-1, 0) would be invalid.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 0), {FileExistsRole});
}

// Each begin call from the grid is followed by its matching end call below before any other
// notification, as Qt's begin/end pairs require.
void TFileGridModel::RowsAboutToBeInserted(int first, int last) {
    beginInsertRows(QModelIndex(), first, last);
}

void TFileGridModel::RowsInserted(int, int) {
    endInsertRows();
}

void TFileGridModel::RowsAboutToBeRemoved(int first, int last) {
    beginRemoveRows(QModelIndex(), first, last);
}

void TFileGridModel::RowsRemoved(int, int) {
    endRemoveRows();
}

void TFileGridModel::RowsAboutToBeMoved(int first, int last, int destination) {
    // A move that Qt counts as no move at all still has to refresh the rows.
    FMoveAsLayout = !beginMoveRows(QModelIndex(), first, last, QModelIndex(), destination);
    if (FMoveAsLayout)
        Q_EMIT layoutAboutToBeChanged();
}

void TFileGridModel::RowsMoved(int, int, int) {
    if (FMoveAsLayout)
        Q_EMIT layoutChanged();
    else
        endMoveRows();
    // Reset so the next move starts from a real move.
    FMoveAsLayout = false;
}

void TFileGridModel::RowsChanged(int first, int last) {
    // The whole width of the rows changes, from column 0 to the last column.
    Q_EMIT dataChanged(index(first, 0), index(last, columnCount() - 1));
}

void TFileGridModel::LayoutAboutToBeChanged() {
    // VerticalSortHint tells views that the rows were reordered. The persistent indexes, such as
    // the current row and the selection, are saved here so LayoutChanged can move them to their
    // new rows.
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    FLayoutIndexes = persistentIndexList();
}

// newRowOf maps each old row to its new row. For example, a sort that swaps two rows gives {1, 0},
// so a persistent index at row 0, column 2 moves to row 1, column 2. Old rows that the mapping
// does not cover become invalid.
void TFileGridModel::LayoutChanged(const std::vector<int>& newRowOf) {
    QModelIndexList to;
    to.reserve(FLayoutIndexes.size());
    for (const QModelIndex& from : FLayoutIndexes) {
        const size_t row = size_t(from.row());
        to.append(row < newRowOf.size() ? index(newRowOf[row], from.column()) : QModelIndex());
    }
    changePersistentIndexList(FLayoutIndexes, to);
    // Cleared so a later layout change cannot reuse stale indexes.
    FLayoutIndexes.clear();
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void TFileGridModel::AboutToBeReset() {
    beginResetModel();
}

void TFileGridModel::Reset() {
    // The rows are being replaced, so the cached existence of the old paths is dropped before
    // views read the new rows.
    FExists.clear();
    endResetModel();
}

// ---- TSortHeader

TSortHeader::TSortHeader(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(true);
    // Qt's single sort indicator stays hidden, because paintSection draws its own marker on each
    // sort column.
    setSortIndicatorShown(false);
    setHighlightSections(false);
    // sectionClicked is emitted from within the base mouseReleaseEvent, while FShift still holds
    // that release's Shift state.
    connect(this, &QHeaderView::sectionClicked, this,
            [this](int column) { Q_EMIT HeaderClicked(column, FShift); });
}

void TSortHeader::SetSortItems(const TGridSortItems& items) {
    FItems = items;
    viewport()->update();
}

void TSortHeader::mouseReleaseEvent(QMouseEvent* event) {
    // The click is told from within the base's release; Shift is read from the event that makes it.
    FShift = event->modifiers().testFlag(Qt::ShiftModifier);
    QHeaderView::mouseReleaseEvent(event);
    // Cleared so that a click signalled outside a mouse release reports no Shift.
    FShift = false;
}

void TSortHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    // The painter's state is saved and restored around the style's drawing so that none of it
    // carries over to the triangle.
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    const TSortDirection direction = GridSort::DirectionOf(FItems, logicalIndex);
    if (direction == TSortDirection::None)
        return;
    // An 8 x 4 triangle near the cell's far end, pointing up for ascending.
    constexpr int Width = 8;
    constexpr int Height = 4;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Left to right, the triangle ends 4 pixels before the right edge; for example, with
    // rect.right() at 199 it spans 187..195. Right to left, it starts 4 pixels after the left
    // edge.
    const int left = rtl ? rect.left() + 4 : rect.right() - 4 - Width;
    // Vertically centred: with the centre at y 10, the triangle spans y 8..12.
    const int top = rect.center().y() - Height / 2;
    QPainterPath path;
    if (direction == TSortDirection::Ascending) {
        // For ascending, the base runs along the bottom and the apex sits at the top middle;
        // descending mirrors this.
        path.moveTo(left, top + Height);
        path.lineTo(left + Width, top + Height);
        path.lineTo(left + Width / 2.0, top);
    } else {
        path.moveTo(left, top);
        path.lineTo(left + Width, top);
        path.lineTo(left + Width / 2.0, top + Height);
    }
    path.closeSubpath();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QColor red(0xFF, 0, 0);
    painter->setPen(red);
    painter->setBrush(red);
    painter->drawPath(path);
    painter->restore();
}

// ---- TFileCellDelegate

TFileCellDelegate::TFileCellDelegate(TFileIconCache& icons, QObject* parent)
    : QStyledItemDelegate(parent)
    , FIcons(icons) {}

void TFileCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    // Other columns use the standard painting.
    if (index.column() != FileColumn::Path) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    // The text is cleared before the style draws the item, so the style paints only the
    // background, selection and focus; the icon and name are drawn by hand afterwards.
    opt.text.clear();
    QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
    // A blank path cell gets only its background.
    if (text.isEmpty())
        return;
    const bool selected = opt.state.testFlag(QStyle::State_Selected);
    // The existence role chooses between the icon for the name and the missing-file icon; the
    // selection state picks the icon's selected pixmap.
    const QPixmap& icon = index.data(TFileGridModel::FileExistsRole).toBool() ? FIcons.Icon(text, selected)
                                                                              : FIcons.MissingFile();
    const QRect cell = opt.rect;
    const int size = TFileIconCache::IconSize;
    // The icon is centred vertically: a cell 20 high with a 16-pixel icon puts the icon 2 pixels
    // below the top.
    painter->drawPixmap(QRect(cell.left() + IconLeft, cell.top() + (cell.height() - size) / 2, size, size),
                        icon);
    const QRect textRect = cell.adjusted(TextOffset, 0, -2, 0);
    const QPalette::ColorGroup group =
        opt.state.testFlag(QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    painter->save();
    painter->setPen(opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(opt.font);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                      opt.fontMetrics.elidedText(text, Qt::ElideMiddle, textRect.width()));
    painter->restore();
}

QSize TFileCellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (index.column() == FileColumn::Path)
        size.setWidth(option.fontMetrics.horizontalAdvance(index.data().toString()) + TextOffset + 6);
    return size;
}

// ---- TFileGridView

QStringList LocalPaths(const QMimeData* mime) {
    QStringList paths;
    // Null data or data without URLs gives an empty list; URLs that are not local files are left
    // out.
    if (!mime || !mime->hasUrls())
        return paths;
    for (const QUrl& url : mime->urls()) {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    return paths;
}

TFileGridView::TFileGridView(TFileGridModel& model, TFileIconCache& icons, QWidget* parent)
    : QTableView(parent)
    , FModel(model)
    , FHeader(new TSortHeader(this)) {
    setHorizontalHeader(FHeader);
    setModel(&model);
    setItemDelegate(new TFileCellDelegate(icons, this));
    setSelectionBehavior(SelectRows);
    // Whole-row, contiguous selection matches the single Top..Bottom block that TGridSelection
    // describes.
    setSelectionMode(ContiguousSelection);
    setEditTriggers(NoEditTriggers);
    setWordWrap(false);
    setShowGrid(false);
    setTabKeyNavigation(false);
    setCornerButtonEnabled(false);
    // One line per row and no row numbers: nothing to measure for 100,000 rows.
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows take the greater of the font height and the icon size, plus 4: a font 15 high and a
    // 16-pixel icon give 20. The Fixed mode applies this height without measuring any row.
    verticalHeader()->setDefaultSectionSize(std::max(fontMetrics().height(), TFileIconCache::IconSize) + 4);
    FHeader->setSectionResizeMode(QHeaderView::Interactive);
    FHeader->setStretchLastSection(true);
    FHeader->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setDragEnabled(true);
    setDragDropMode(DragDrop);
    setDefaultDropAction(Qt::CopyAction);
    setDropIndicatorShown(true);
    // Fires for every change of the selection model's current row, including the change made by
    // SelectBlock, and reports -1 when no row is current.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                Q_EMIT CurrentRowChanged(current.isValid() ? current.row() : -1);
            });
}

TGridSelection TFileGridView::Selection() const {
    const QModelIndex current = currentIndex();
    const int currentRow = current.isValid() ? current.row() : 0;
    const QModelIndexList rows = selectionModel()->selectedRows();
    // With zero or one selected row, the result is a single row, the current one. The selected row
    // is used only when exactly one row is selected and nothing is current; with no selection and
    // no current index, the result is row 0.
    if (rows.size() <= 1)
        return TGridSelection::Single(rows.size() == 1 && !current.isValid() ? rows.first().row()
                                                                             : currentRow);
    // The least and greatest row numbers are found by scanning the list, not taken from its first
    // and last entries.
    int top = rows.first().row();
    int bottom = top;
    for (const QModelIndex& row : rows) {
        top = std::min(top, row.row());
        bottom = std::max(bottom, row.row());
    }
    // The current row is clamped into the block: with rows 4..7 selected and row 9 current, the
    // current row becomes 7.
    return {std::clamp(currentRow, top, bottom), top, bottom};
}

void TFileGridView::SelectBlock(const TGridSelection& selection) {
    if (FModel.rowCount() == 0)
        return;
    // The blank row of an empty grid is not a file to select.
    if (FModel.Grid().IsEmpty()) {
        selectionModel()->clear();
        return;
    }
    const int last = FModel.rowCount() - 1;
    // Out-of-range values are clamped: with 10 rows, Top 12 and Bottom 15 both become 9. Bottom is
    // never above top.
    const int top = std::clamp(selection.Top, 0, last);
    const int bottom = std::clamp(selection.Bottom, top, last);
    const QModelIndex current = FModel.index(std::clamp(selection.Current, 0, last), 0);
    // NoUpdate moves the current index without touching the selection, so the ClearAndSelect that
    // follows alone decides the selected block.
    selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    selectionModel()->select(
        QItemSelection(FModel.index(top, 0), FModel.index(bottom, FModel.columnCount() - 1)),
        QItemSelectionModel::ClearAndSelect);
    scrollTo(current);
}

void TFileGridView::MakeCurrent(int row) {
    SelectBlock(TGridSelection::Single(row));
}

void TFileGridView::SetColumnWidths(const QList<int>& widths) {
    // Widths beyond the header's sections, and sections beyond the given widths, are left alone.
    for (int column = 0; column < widths.size() && column < FHeader->count(); ++column)
        FHeader->resizeSection(column, widths.at(column));
}

QList<int> TFileGridView::ColumnWidths() const {
    QList<int> widths;
    for (int column = 0; column < FHeader->count(); ++column)
        widths.append(FHeader->sectionSize(column));
    return widths;
}

void TFileGridView::keyPressEvent(QKeyEvent* event) {
    const QModelIndex current = currentIndex();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter with a modifier, or with no current row, falls through to the base handling.
        if (current.isValid() && event->modifiers() == Qt::NoModifier) {
            Q_EMIT OpenRequested(current.row());
            return;
        }
        break;
    case Qt::Key_Delete:
        // The view only signals the request; the receiver decides what to remove.
        if (event->modifiers() == Qt::NoModifier) {
            Q_EMIT DeleteRequested();
            return;
        }
        break;
    default:
        break;
    }
    QTableView::keyPressEvent(event);
}

void TFileGridView::mousePressEvent(QMouseEvent* event) {
    // A right press never reaches the base, so it starts no drag or rubber-band selection and
    // keeps a selection it falls inside.
    if (event->button() == Qt::RightButton) {
        // The context menu acts on the row under the mouse unless that row is part of the selection.
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid() && !selectionModel()->isRowSelected(index.row(), QModelIndex()))
            MakeCurrent(index.row());
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void TFileGridView::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    // A left double click on a row opens it; anywhere else, the base handles the click.
    if (event->button() == Qt::LeftButton && index.isValid()) {
        Q_EMIT OpenRequested(index.row());
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

void TFileGridView::startDrag(Qt::DropActions) {
    const TGridSelection selection = Selection();
    // The selected block from Selection() is dragged, not the rows the base would pass; an empty
    // grid has nothing to drag.
    if (FModel.Grid().IsEmpty())
        return;
    auto* mime = new QMimeData;
    QList<QUrl> urls;
    for (int row = selection.Top; row <= selection.Bottom; ++row) {
        const QString path = FModel.FullPath(row);
        // Rows without a path add no URL, but the row range below still covers the whole block.
        if (!path.isEmpty())
            urls.append(QUrl::fromLocalFile(path));
    }
    // Full paths for a file manager (to copy, never to move: the list only names the files); the rows
    // themselves for the grids of this window.
    mime->setUrls(urls);
    // The rows travel as two decimal numbers separated by a space under DragFormat; for example,
    // rows 3..8 are sent as "3 8".
    mime->setData(DragFormat, QByteArray::number(selection.Top) + ' ' + QByteArray::number(selection.Bottom));
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    // The drag runs until it ends and offers only copying.
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}

bool TFileGridView::Accepts(const QMimeData* mime) const {
    if (!mime)
        return false;
    // A drop is taken if it carries any of DropFormats, or if file drops are enabled and at least
    // one URL is a local file.
    for (const QString& format : DropFormats) {
        if (mime->hasFormat(format))
            return true;
    }
    return AcceptFileDrops && !LocalPaths(mime).isEmpty();
}

int TFileGridView::DropRow(const QPoint& pos) const {
    const int row = rowAt(pos.y());
    if (row < 0)
        return FModel.Grid().IsEmpty() ? 0 : FModel.rowCount();
    const QRect rect = visualRect(FModel.index(row, 0));
    // A drop in the lower half of a row goes after it: for row 5 spanning y 100..119, y 112 gives
    // 6 and y 105 gives 5.
    return pos.y() > rect.center().y() ? row + 1 : row;
}

void TFileGridView::dragEnterEvent(QDragEnterEvent* event) {
    // A grid's own rows may be dropped back on it only when its DragFormat is among its
    // DropFormats.
    if (event->source() == this && !DropFormats.contains(DragFormat)) {
        event->ignore();
        return;
    }
    if (Accepts(event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void TFileGridView::dragMoveEvent(QDragMoveEvent* event) {
    // The base scrolls near the edges and draws the indicator; whether the drop is taken is decided here.
    QTableView::dragMoveEvent(event);
    // The same test as in dragEnterEvent is repeated on every move, because each move event is
    // accepted or ignored on its own.
    if (Accepts(event->mimeData()) && (event->source() != this || DropFormats.contains(DragFormat))) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void TFileGridView::dropEvent(QDropEvent* event) {
    const QMimeData* mime = event->mimeData();
    // The base dropEvent is not called, so the drag state and drop indicator left by the base
    // dragMoveEvent are cleared here.
    setState(NoState);
    viewport()->update();
    if (!Accepts(mime)) {
        event->ignore();
        return;
    }
    const int destination = DropRow(event->position().toPoint());
    for (const QString& format : DropFormats) {
        // A row format counts only when the drag has a source in this application; a drag from
        // another application has a null source and falls through to the file URLs.
        if (mime->hasFormat(format) && event->source() != nullptr) {
            event->setDropAction(Qt::CopyAction);
            event->accept();
            Q_EMIT RowsDropped(format, destination);
            return;
        }
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // The dropped file paths go out unchanged; adding them is left to the receiver.
    Q_EMIT FilesDropped(LocalPaths(mime));
}
