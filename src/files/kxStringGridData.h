// The rows of a sortable string grid without its window: cells, current row, selection and sort order.
#pragma once

#include "files/kxGridSort.h"
#include "platform/localeInfo.h"
#include "platform/stringMatrix.h"

#include <functional>

// Data rows count from 0 (the header is not a row here). A grid always has at least one data row; an empty
// grid holds one blank row and counts as empty while all its cells are blank.
class TkxStringGridData {
public:
    TkxStringGridData(int colCount, const TLocaleInfo& locale);

    int ColCount() const { return FColCount; }
    int RowCount() const { return int(FRows.size()); }
    const TStringMatrix& Rows() const { return FRows; }
    const QStringList& RowAt(int row) const { return FRows.at(row); }
    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString& text);
    bool IsEmpty() const;

    // Row editing keeps the blank-row rule; rows are padded or cut to the column count.
    void Clear();
    void SetRows(TStringMatrix rows);
    // Inserts at `position` (appends when it is RowCount() or -1); an empty grid's blank row is replaced.
    // Returns the position of the first inserted row.
    int InsertRows(int position, const TStringMatrix& rows);
    void MoveRow(int from, int to);
    void TakeRows(const std::vector<bool>& remove); // removes the flagged rows in one pass

    // The current row and the contiguous selection around it.
    int Row() const { return FRow; }
    int SelTop() const { return FSelTop; }
    int SelBottom() const { return FSelBottom; }
    void SetRow(int row); // also collapses the selection to that row
    void SetSelection(int top, int bottom, int current);

    // Sorting. A header click sorts only with AutoSort and header clicks on, as the grids of Tobrix have.
    bool AutoSort = true;
    bool HeaderClicks = true;
    TGetColFormatEvent OnGetColFormat;
    std::function<void()> AfterSort;

    const TkxGridSortItems& SortItems() const { return FSortItems; }
    bool IsSorted() const { return !FSortItems.isEmpty(); }
    TSortStyle ColStyle(int col) const;
    // Returns whether the click was taken (the grid sorted or stored its new order).
    bool HeaderClick(int col, bool shift);
    void SortBy(const TkxGridSortItems& keys);
    void SortBy(const QString& columns); // throws ETobrixError for a malformed order
    void Sort();                         // again by the current order, when there is one
    void Unsort();
    QString SortText() const;

private:
    QStringList Fitted(QStringList row) const;

    int FColCount;
    TLocaleInfo FLocale;
    TStringMatrix FRows;
    int FRow = 0;
    int FSelTop = 0;
    int FSelBottom = 0;
    TkxGridSortItems FSortItems;
};
