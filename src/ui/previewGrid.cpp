// The preview grid draws from its model's roles; only the merged file cell and the grid lines are its own.
#include "ui/previewGrid.h"

#include "ui/listModels.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPainter>
#include <QTableView>
#include <QToolTip>
#include <algorithm>

namespace {
constexpr int FirstMerged = 1;
constexpr int LastMerged = 3;

bool IsMerged(const QModelIndex& index) {
    return index.column() >= FirstMerged && index.column() <= LastMerged &&
           TPreviewTableModel::IsFileRow(index);
}
} // namespace

QRect TPreviewGridDelegate::DrawnRect(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* view = qobject_cast<const QTableView*>(option.widget);
    if (!view || !IsMerged(index))
        return option.rect;
    const int left = view->columnViewportPosition(FirstMerged);
    const int right = view->columnViewportPosition(LastMerged) + view->columnWidth(LastMerged);
    return QRect(left, option.rect.top(), right - left, option.rect.height());
}

void TPreviewGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    const bool merged = IsMerged(index);
    QStyleOptionViewItem cell = option;
    // Each of the three cells draws the whole merged cell, clipped to itself, so any of them can repaint
    // alone.
    initStyleOption(&cell, merged ? index.siblingAtColumn(FirstMerged) : index);
    cell.rect = DrawnRect(option, index);
    if (merged)
        cell.state &= ~QStyle::State_HasFocus;
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    painter->save();
    painter->setClipRect(option.rect);
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    painter->restore();

    // The grid lines: below every cell, right of every cell but inside the merged one.
    const int lineHint = style->styleHint(QStyle::SH_Table_GridLineColor, &option, widget);
    painter->save();
    painter->setPen(QColor::fromRgba(QRgb(lineHint)));
    const QRect& r = option.rect;
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    if (!merged || index.column() == LastMerged)
        painter->drawLine(r.topRight(), r.bottomRight());
    painter->restore();
}

QString TPreviewGridDelegate::ToolTipText(const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, IsMerged(index) ? index.siblingAtColumn(FirstMerged) : index);
    if (cell.text.isEmpty())
        return {};
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    // The text's room as the style lays it out: the cell less the margins on both sides.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const int room = DrawnRect(option, index).width() - 2 * margin;
    return QFontMetrics(cell.font).horizontalAdvance(cell.text) > room ? cell.text : QString();
}

bool TPreviewGridDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                     const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (!event || event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QString text = ToolTipText(option, index);
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPos(), text, view->viewport(), DrawnRect(option, index));
    return true;
}

void SetUpPreviewGrid(QTableView* grid) {
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Arrows move in the grid; Tab goes on to the next control instead of through the cells.
    grid->setTabKeyNavigation(false);
    grid->setWordWrap(false);
    grid->setSortingEnabled(false);
    // The delegate draws the lines, so that a file's merged cell stays whole.
    grid->setShowGrid(false);
    grid->setItemDelegate(new TPreviewGridDelegate(grid));
    // One line per row, as many rows as a run makes: no row numbers, no wrapping to measure.
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->horizontalHeader()->setHighlightSections(false);
    // The header's own font is bold too, so that a narrow column elides its caption instead of clipping it.
    QFont bold = grid->horizontalHeader()->font();
    bold.setBold(true);
    grid->horizontalHeader()->setFont(bold);
    grid->horizontalHeader()->setTextElideMode(Qt::ElideRight);
}

void SetPreviewColumnWidths(QTableView* grid, const QList<int>& widths) {
    QHeaderView* header = grid->horizontalHeader();
    for (int column = 0; column < header->count() && column < widths.size(); ++column)
        header->resizeSection(column, std::max(widths.at(column), header->sectionSizeHint(column)));
}
