// Row storage, selection bookkeeping and the sort of a string grid.
#include "files/kxStringGridData.h"

#include <algorithm>

// The column count is at least 1, so every fitted row has a cell. Clear sets up the single blank
// row the class rule needs, with row 0 current.
TkxStringGridData::TkxStringGridData(int colCount, const TLocaleInfo& locale)
    : FColCount(std::max(1, colCount))
    , FLocale(locale) {
    Clear();
}

// Out-of-range coordinates read as an empty string; SetCell ignores them in the same way.
QString TkxStringGridData::Cell(int col, int row) const {
    if (row < 0 || row >= RowCount() || col < 0 || col >= FColCount)
        return {};
    return FRows.at(row).at(col);
}

void TkxStringGridData::SetCell(int col, int row, const QString& text) {
    if (row < 0 || row >= RowCount() || col < 0 || col >= FColCount)
        return;
    FRows[row][col] = text;
}

// Every cell is checked, so a grid of several rows that are all blank also counts as empty.
bool TkxStringGridData::IsEmpty() const {
    for (const QStringList& row : FRows) {
        for (const QString& cell : row) {
            if (!cell.isEmpty())
                return false;
        }
    }
    return true;
}

// Pads with empty strings or cuts at the end: with 6 columns, a 4-string row gains 2 blanks and an
// 8-string row loses its last 2.
QStringList TkxStringGridData::Fitted(QStringList row) const {
    while (row.size() < FColCount)
        row.append(QString());
    if (row.size() > FColCount)
        row.resize(FColCount);
    return row;
}

void TkxStringGridData::Clear() {
    FRows.clear();
    FRows.append(Fitted({}));
    SetRow(0);
}

// Empty input falls back to Clear to keep the blank-row rule; otherwise the current row is kept
// where it still fits, else moved to the last row, and the selection collapses onto it.
void TkxStringGridData::SetRows(TStringMatrix rows) {
    if (rows.isEmpty()) {
        Clear();
        return;
    }
    for (QStringList& row : rows)
        row = Fitted(std::move(row));
    FRows = std::move(rows);
    SetRow(std::min(FRow, RowCount() - 1));
}

// No rows: nothing changes and the clamped position is returned. An empty grid's blank rows are
// dropped so the new rows start at 0; any position outside 0..RowCount(), -1 included, appends.
// The current row and selection are left untouched.
int TkxStringGridData::InsertRows(int position, const TStringMatrix& rows) {
    if (rows.isEmpty())
        return std::clamp(position, 0, RowCount() - 1);
    if (IsEmpty()) {
        FRows.clear();
        position = 0;
    } else if (position < 0 || position > RowCount()) {
        position = RowCount();
    }
    TStringMatrix fitted;
    fitted.reserve(rows.size());
    for (const QStringList& row : rows)
        fitted.append(Fitted(row));
    // Blank slots are opened first and the fitted rows moved into them, so no row is copied twice.
    FRows.insert(position, fitted.size(), QStringList());
    std::move(fitted.begin(), fitted.end(), FRows.begin() + position);
    return position;
}

// Bad or equal indexes leave the grid unchanged; the rows between shift by one.
void TkxStringGridData::MoveRow(int from, int to) {
    if (from < 0 || from >= RowCount() || to < 0 || to >= RowCount() || from == to)
        return;
    FRows.move(from, to);
}

// Rows past the end of `remove` are kept: 5 rows with {false, true, true} keep rows 0, 3 and 4.
// Removing every row leaves the blank row again.
void TkxStringGridData::TakeRows(const std::vector<bool>& remove) {
    TStringMatrix kept;
    kept.reserve(FRows.size());
    for (int r = 0; r < RowCount(); ++r) {
        if (size_t(r) >= remove.size() || !remove[size_t(r)])
            kept.append(std::move(FRows[r]));
    }
    FRows = std::move(kept);
    if (FRows.isEmpty())
        FRows.append(Fitted({}));
    SetRow(std::min(FRow, RowCount() - 1));
}

// Clamped to the rows there are: with 3 rows, 7 gives 2 and -1 gives 0.
void TkxStringGridData::SetRow(int row) {
    FRow = std::clamp(row, 0, RowCount() - 1);
    FSelTop = FSelBottom = FRow;
}

// Ends may come in either order: on 10 rows, top 5, bottom 2, current 9 gives a selection of 2 to
// 5 with row 5 current.
void TkxStringGridData::SetSelection(int top, int bottom, int current) {
    const int last = RowCount() - 1;
    FSelTop = std::clamp(std::min(top, bottom), 0, last);
    FSelBottom = std::clamp(std::max(top, bottom), 0, last);
    FRow = std::clamp(current, FSelTop, FSelBottom);
}

// Without a handler, or when it leaves the style as it is, the column sorts alphabetically.
TSortStyle TkxStringGridData::ColStyle(int col) const {
    TSortStyle style = TSortStyle::Alphabetic;
    if (OnGetColFormat)
        OnGetColFormat(col, style);
    return style;
}

// Returns false without touching the order when either flag is off or the column is negative.
bool TkxStringGridData::HeaderClick(int col, bool shift) {
    if (!HeaderClicks || !AutoSort || col < 0)
        return false;
    SortBy(KxGridSort::HeaderClickOrder(FSortItems, col, shift));
    return true;
}

// Under 2 rows there is nothing to move: the keys are stored and AfterSort is not called.
void TkxStringGridData::SortBy(const TkxGridSortItems& keys) {
    if (RowCount() < 2) {
        FSortItems = keys;
        return;
    }
    // The current row is copied before the rows move, so it can be found again by its content.
    const QStringList current = FRows.at(FRow);
    // Each column's style is asked once here instead of once per comparison; keys outside the
    // columns sort alphabetically.
    std::vector<TSortStyle> styles(static_cast<size_t>(FColCount));
    for (int c = 0; c < FColCount; ++c)
        styles[size_t(c)] = ColStyle(c);
    const std::vector<int> order = KxGridSort::SortedRowOrder(
        FRows, keys,
        [&](int col) { return col >= 0 && col < FColCount ? styles[size_t(col)] : TSortStyle::Alphabetic; },
        FLocale);
    TStringMatrix sorted;
    sorted.reserve(FRows.size());
    for (const int from : order)
        sorted.append(std::move(FRows[from]));
    FRows = std::move(sorted);
    // The row that was current stays current; among identical rows the last one takes it.
    int row = FRow;
    for (int r = RowCount() - 1; r >= 0; --r) {
        if (FRows.at(r) == current) {
            row = r;
            break;
        }
    }
    SetRow(row);
    // The keys are stored before AfterSort, so the handler sees the new order.
    FSortItems = keys;
    if (AfterSort)
        AfterSort();
}

// An empty text clears the order without moving rows; a malformed text throws before anything
// changes.
void TkxStringGridData::SortBy(const QString& columns) {
    const TkxGridSortItems order = KxGridSort::OrderFromText(columns);
    if (order.isEmpty())
        Unsort();
    else
        SortBy(order);
}

// Re-sorts with the stored keys, for rows changed since the last sort.
void TkxStringGridData::Sort() {
    if (IsSorted())
        SortBy(TkxGridSortItems(FSortItems));
}

// Only the order is forgotten; the rows keep their positions.
void TkxStringGridData::Unsort() {
    FSortItems.clear();
}

QString TkxStringGridData::SortText() const {
    return KxGridSort::OrderToText(FSortItems);
}
