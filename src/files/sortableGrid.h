// The rows of a sortable grid without its window: cells, the sort order, and an announcement of every change.
#pragma once

#include "base/stringMatrix.h"
#include "files/dateTimeText.h"
#include "files/gridCell.h"
#include "files/gridSort.h"
#include "platform/localeInfo.h"

#include <functional>
#include <optional>
#include <vector>

// The rows a view has selected: a contiguous block and the current row within it. The view owns them (a
// QItemSelectionModel); operations take them as arguments and answer with the rows to select next.
struct TGridSelection {
    int Current = 0;
    int Top = 0;
    int Bottom = 0;

    static TGridSelection Single(int row) { return {row, row, row}; }
    bool operator==(const TGridSelection&) const = default;
};

// Told about every change of a grid's rows, before and after it, in the shape that QAbstractItemModel passes
// on to its views (beginInsertRows/endInsertRows and so on). Rows count from 0; ranges include both ends.
class IGridObserver {
public:
    virtual ~IGridObserver() = default;

    virtual void RowsAboutToBeInserted(int first, int last) = 0;
    virtual void RowsInserted(int first, int last) = 0;
    virtual void RowsAboutToBeRemoved(int first, int last) = 0;
    virtual void RowsRemoved(int first, int last) = 0;
    // Rows first..last go before row `destination`, counted as before the move (as beginMoveRows counts).
    virtual void RowsAboutToBeMoved(int first, int last, int destination) = 0;
    virtual void RowsMoved(int first, int last, int destination) = 0;
    // The cells of rows first..last changed (dataChanged).
    virtual void RowsChanged(int first, int last) = 0;
    // Any row may have moved (a sort, a shuffle): row r of before stands at newRowOf[r] now.
    virtual void LayoutAboutToBeChanged() = 0;
    virtual void LayoutChanged(const std::vector<int>& newRowOf) = 0;
    // Every row was replaced.
    virtual void AboutToBeReset() = 0;
    virtual void Reset() = 0;
};

// Data rows count from 0 (the header is not a row here). A grid always has at least one data row; an empty
// grid holds one blank row and counts as empty while all its cells are blank.
class TSortableGrid {
public:
    TSortableGrid(int colCount, const TLocaleInfo& locale);

    int ColCount() const { return FColCount; }
    int RowCount() const { return int(FRows.size()); }
    const TGridRows& Rows() const { return FRows; }
    const TGridRow& RowCells(int row) const { return FRows.at(row); }
    // A blank cell outside the grid.
    const TGridCell& CellAt(int col, int row) const;
    // The text a cell shows: values are formatted here, and only here.
    QString Cell(int col, int row) const;
    QStringList RowAt(int row) const;
    TStringMatrix Texts() const;
    bool IsEmpty() const;

    // Receives the announcements; the grid does not own it.
    void SetObserver(IGridObserver* observer) { FObserver = observer; }

    // Row editing keeps the blank-row rule; rows are padded or cut to the column count.
    void SetCell(int col, int row, const TGridCell& cell);
    void Clear();
    void SetRows(TGridRows rows);
    void SetRows(const TStringMatrix& rows);
    // Replaces every row and sorts them by the current order, announced as one reset.
    void SetRowsSorted(TGridRows rows);
    // Inserts at `position` (appends when it is RowCount() or -1); an empty grid's blank row is replaced.
    // Returns the position of the first inserted row.
    int InsertRows(int position, TGridRows rows);
    // Moves one row so that it ends at row `to`.
    void MoveRow(int from, int to);
    // Removes the flagged rows. Runs of removed rows are announced one by one, the last first; when there are
    // very many of them the removal is announced as a reset instead.
    void TakeRows(const std::vector<bool>& remove);
    // Puts the rows in a new order: order[k] is the row that goes to position k.
    void Reorder(const std::vector<int>& order);

    // Sorting. A header click sorts only with AutoSort and header clicks on, as the grids of Tobrix have.
    bool AutoSort = true;
    bool HeaderClicks = true;
    TGetColFormatEvent OnGetColFormat;
    std::function<void()> AfterSort;

    const TGridSortItems& SortItems() const { return FSortItems; }
    bool IsSorted() const { return !FSortItems.isEmpty(); }
    TSortStyle ColStyle(int col) const;
    // The sorts take the view's current row and answer with the row to make current: the last row whose
    // cells all equal the current row's (-1 stays -1). A header click that the grid does not take gives none.
    std::optional<int> HeaderClick(int col, bool shift, int currentRow);
    int SortBy(const TGridSortItems& keys, int currentRow = -1);
    int SortBy(const QString& columns, int currentRow = -1); // throws ETobrixError for a malformed order
    int Sort(int currentRow = -1);                           // again by the current order, when there is one
    void Unsort();
    QString SortText() const;

private:
    // The rows fitted to the grid's columns, with the blank row an empty grid keeps.
    void StoreRows(TGridRows rows);
    TGridRow Fitted(TGridRow row) const;
    TGridRow BlankRow() const;
    std::vector<int> SortedOrder(const TGridSortItems& keys) const;
    void Permute(const std::vector<int>& order);
    void RemoveRuns(const std::vector<std::pair<int, int>>& runs);

    int FColCount;
    TLocaleInfo FLocale;
    FilesDateText::TDateFormatter FFormatter;
    TGridRows FRows;
    TGridSortItems FSortItems;
    IGridObserver* FObserver = nullptr;
};
