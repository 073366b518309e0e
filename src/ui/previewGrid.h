// The Preview page's grid `grdTest`: file rows drawn as one cell across columns 1 to 3, grid lines that
// leave that cell whole, and tooltips only for texts that do not fit their cell.
#pragma once

#include <QList>
#include <QStyledItemDelegate>

class QTableView;

class TPreviewGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // The text a cell's tooltip shows: its text (a file row's path in columns 1 to 3) where it does not fit
    // the space it is drawn in, else nothing.
    QString ToolTipText(const QStyleOptionViewItem& option, const QModelIndex& index) const;

private:
    // The cell a file row's columns 1 to 3 are drawn as; the cell itself elsewhere.
    QRect DrawnRect(const QStyleOptionViewItem& option, const QModelIndex& index) const;
};

// Gives a table view over TPreviewTableModel the grid's look and behaviour: one line per row, no row
// numbers, read-only, whole rows selected as a range, Tab leaving the grid, this delegate.
void SetUpPreviewGrid(QTableView* grid);
// Gives the grid's columns these widths (column 0 first; columns beyond the list keep theirs), each at least
// as wide as its caption needs, so that no caption is cut.
void SetPreviewColumnWidths(QTableView* grid, const QList<int>& widths);
