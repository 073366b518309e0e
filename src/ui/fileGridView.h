// The two file grids of the "Select files" page: an item model over a core grid, its header with sort
// markers, the delegate that draws a file's icon before its name, and the view with the keys, clicks and
// drags both grids share.
#pragma once

#include "files/sortableGrid.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>

class TFileIconCache;

// The rows of a TSortableGrid as a table model; the grid tells every change, so no row is copied.
class TFileGridModel : public QAbstractTableModel, private IGridObserver {
    Q_OBJECT
public:
    // Whether a painted row's file exists: cached per path until the rows are replaced.
    static constexpr int FileExistsRole = Qt::UserRole + 1;

    // `fullPath` gives the path of a row's file from its column 0 (the folder grid's names are relative).
    TFileGridModel(TSortableGrid& grid, QList<QString> headers, QColor headerColor, QChar decimalSeparator,
                   std::function<QString(const QString& name)> fullPath, QObject* parent = nullptr);
    ~TFileGridModel() override;

    TSortableGrid& Grid() { return FGrid; }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // The path of a row's file.
    QString FullPath(int row) const;
    // Forgets which files exist, as after the files on disk changed.
    void ForgetFileStates();

private:
    void RowsAboutToBeInserted(int first, int last) override;
    void RowsInserted(int first, int last) override;
    void RowsAboutToBeRemoved(int first, int last) override;
    void RowsRemoved(int first, int last) override;
    void RowsAboutToBeMoved(int first, int last, int destination) override;
    void RowsMoved(int first, int last, int destination) override;
    void RowsChanged(int first, int last) override;
    void LayoutAboutToBeChanged() override;
    void LayoutChanged(const std::vector<int>& newRowOf) override;
    void AboutToBeReset() override;
    void Reset() override;

    TSortableGrid& FGrid;
    QList<QString> FHeaders;
    QColor FHeaderColor;
    QChar FDecimalSeparator;
    std::function<QString(const QString&)> FFullPath;
    mutable QHash<QString, bool> FExists;
    QModelIndexList FLayoutIndexes;
    bool FMoveAsLayout = false;
};

// A header whose clicks report Shift, and that marks every sort column with a small red triangle.
class TSortHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit TSortHeader(QWidget* parent = nullptr);

    void SetSortItems(const TGridSortItems& items);

Q_SIGNALS:
    void HeaderClicked(int column, bool shift);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TGridSortItems FItems;
    bool FShift = false;
};

// Draws column 0 as the file's 16 x 16 icon and its name 20 pixels from the cell's left edge.
class TFileCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    TFileCellDelegate(TFileIconCache& icons, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    TFileIconCache& FIcons;
};

// The MIME type of rows dragged within the project's list, and of rows dragged from the folder grid.
inline const QString RowsMimeType = QStringLiteral("application/x-tobrix-file-rows");
inline const QString FolderRowsMimeType = QStringLiteral("application/x-tobrix-folder-rows");

// Whole rows, a contiguous selection, Enter and double click to open, a right click that makes a row
// current, drags of rows out and drops of files in.
class TFileGridView : public QTableView {
    Q_OBJECT
public:
    TFileGridView(TFileGridModel& model, TFileIconCache& icons, QWidget* parent = nullptr);

    TFileGridModel& Model() { return FModel; }
    TSortHeader& Header() { return *FHeader; }
    // The selected block and its current row (row 0 when nothing is current).
    TGridSelection Selection() const;
    void SelectBlock(const TGridSelection& selection);
    void MakeCurrent(int row);
    // Sets the columns' widths; widths() reads them back.
    void SetColumnWidths(const QList<int>& widths);
    QList<int> ColumnWidths() const;

    // What a drag of selected rows carries: the format that marks where they come from.
    QString DragFormat;
    // The formats a drop onto this grid takes besides file URLs.
    QStringList DropFormats;
    bool AcceptFileDrops = false;

Q_SIGNALS:
    void OpenRequested(int row);
    void DeleteRequested();
    // Files and folders dropped from a file manager.
    void FilesDropped(const QStringList& paths);
    // Rows of another grid (or of this one) dropped before data row `destination`.
    void RowsDropped(const QString& format, int destination);
    // The user made a row current (a click, a key).
    void CurrentRowChanged(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool Accepts(const QMimeData* mime) const;
    int DropRow(const QPoint& pos) const;

    TFileGridModel& FModel;
    TSortHeader* FHeader;
};

// The local files among dropped URLs.
QStringList LocalPaths(const QMimeData* mime);
