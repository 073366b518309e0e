// Row storage, change announcements and the sort of a grid.
#include "files/sortableGrid.h"

#include <algorithm>

namespace {
// A removal in more separate runs than this is announced as a reset: every announced run costs a view a pass
// over its rows, and the grid a pass over its own.
constexpr size_t MaxAnnouncedRuns = 100;
} // namespace

// Keeps a grid's rows as cell rows that never drop below one, and turns cells into text only when
// they are read. Each edit that changes rows tells the observer, when one is set, before and
// after: a cell edit as a changed row, inserts and removals as row ranges, a sort as a layout
// change giving each old row's new position, and a wholesale replacement as a reset. StoreRows,
// InsertRows and TakeRows keep the rule that an empty grid holds one blank row instead of none.
// Sorting builds a row order through GridSort from the sort keys and each column's style, applies
// it, keeps the keys in FSortItems and then calls AfterSort.
TSortableGrid::TSortableGrid(int colCount, const TLocaleInfo& locale)
    : FColCount(std::max(1, colCount))
    , FLocale(locale)
    , FFormatter(locale) {
    FRows.append(BlankRow());
}

const TGridCell& TSortableGrid::CellAt(int col, int row) const {
    // Returned by reference, so an out-of-range read needs no row and the reference stays valid
    // after the call.
    static const TGridCell blank;
    if (row < 0 || row >= RowCount() || col < 0 || col >= FColCount)
        return blank;
    return FRows.at(row).at(col);
}

QString TSortableGrid::Cell(int col, int row) const {
    return CellAt(col, row).ShownText(FFormatter);
}

QStringList TSortableGrid::RowAt(int row) const {
    QStringList texts;
    if (row < 0 || row >= RowCount())
        return texts;
    texts.reserve(FColCount);
    for (const TGridCell& cell : FRows.at(row))
        texts.append(cell.ShownText(FFormatter));
    return texts;
}

TStringMatrix TSortableGrid::Texts() const {
    TStringMatrix texts;
    texts.reserve(FRows.size());
    for (int r = 0; r < RowCount(); ++r)
        texts.append(RowAt(r));
    return texts;
}

// Looks at every cell, so a grid left with several blank rows also counts as empty, not only the
// single blank row.
bool TSortableGrid::IsEmpty() const {
    for (const TGridRow& row : FRows) {
        for (const TGridCell& cell : row) {
            if (!cell.IsBlank())
                return false;
        }
    }
    return true;
}

// Padding appends default cells, which is how short rows get blank trailing columns.
TGridRow TSortableGrid::Fitted(TGridRow row) const {
    if (row.size() != FColCount)
        row.resize(FColCount);
    return row;
}

TGridRow TSortableGrid::BlankRow() const {
    return TGridRow(FColCount);
}

void TSortableGrid::SetCell(int col, int row, const TGridCell& cell) {
    if (row < 0 || row >= RowCount() || col < 0 || col >= FColCount)
        return;
    FRows[row][col] = cell;
    if (FObserver)
        FObserver->RowsChanged(row, row);
}

void TSortableGrid::Clear() {
    SetRows(TGridRows());
}

// Announces nothing; SetRows and SetRowsSorted wrap it in a reset. An empty list still leaves one
// blank row.
void TSortableGrid::StoreRows(TGridRows rows) {
    for (TGridRow& row : rows)
        row = Fitted(std::move(row));
    FRows = std::move(rows);
    if (FRows.isEmpty())
        FRows.append(BlankRow());
}

void TSortableGrid::SetRows(TGridRows rows) {
    if (FObserver)
        FObserver->AboutToBeReset();
    StoreRows(std::move(rows));
    if (FObserver)
        FObserver->Reset();
}

void TSortableGrid::SetRows(const TStringMatrix& rows) {
    TGridRows cells;
    cells.reserve(rows.size());
    for (const QStringList& row : rows)
        cells.append(GridRowOfTexts(row));
    SetRows(std::move(cells));
}

void TSortableGrid::SetRowsSorted(TGridRows rows) {
    if (FObserver)
        FObserver->AboutToBeReset();
    StoreRows(std::move(rows));
    // The permutation happens inside the reset and through Permute, not Reorder, so the view sees
    // one reset and no separate layout change; AfterSort runs only once the reset is announced.
    const bool sorts = IsSorted() && RowCount() >= 2;
    if (sorts)
        Permute(SortedOrder(FSortItems));
    if (FObserver)
        FObserver->Reset();
    if (sorts && AfterSort)
        AfterSort();
}

int TSortableGrid::InsertRows(int position, TGridRows rows) {
    if (rows.isEmpty())
        return std::clamp(position, 0, RowCount() - 1);
    for (TGridRow& row : rows)
        row = Fitted(std::move(row));
    // The position is ignored here and the rows always start at row 0.
    if (IsEmpty()) {
        // The blank row takes the first new row, and any further blank rows go; the new rows become the
        // grid's own list, which spares copying a long one.
        if (RowCount() > 1)
            RemoveRuns({{1, RowCount() - 1}});
        // Traced for three new rows: rows 1 and 2 are announced as inserted, the swap leaves the
        // old blank row at row 0, which the view already knows, and only then is row 0 filled and
        // announced as changed.
        const int last = int(rows.size()) - 1;
        if (last > 0 && FObserver)
            FObserver->RowsAboutToBeInserted(1, last);
        TGridRow first = std::move(rows[0]);
        rows[0] = std::move(FRows[0]);
        FRows.swap(rows);
        if (last > 0 && FObserver)
            FObserver->RowsInserted(1, last);
        FRows[0] = std::move(first);
        if (FObserver)
            FObserver->RowsChanged(0, 0);
        return 0;
    }
    // Both -1 and any position past the end append.
    if (position < 0 || position > RowCount())
        position = RowCount();
    const int last = position + int(rows.size()) - 1;
    if (FObserver)
        FObserver->RowsAboutToBeInserted(position, last);
    // Blank rows are inserted first and then filled by moving, so the new rows' cells are moved
    // rather than copied.
    FRows.insert(position, rows.size(), TGridRow());
    std::move(rows.begin(), rows.end(), FRows.begin() + position);
    if (FObserver)
        FObserver->RowsInserted(position, last);
    return position;
}

void TSortableGrid::MoveRow(int from, int to) {
    if (from < 0 || from >= RowCount() || to < 0 || to >= RowCount() || from == to)
        return;
    // Counted as beginMoveRows counts, before the move: row 2 going to row 5 stands before old row
    // 6, while row 5 going to row 2 stands before old row 2.
    const int destination = to > from ? to + 1 : to;
    if (FObserver)
        FObserver->RowsAboutToBeMoved(from, from, destination);
    FRows.move(from, to);
    if (FObserver)
        FObserver->RowsMoved(from, from, destination);
}

void TSortableGrid::TakeRows(const std::vector<bool>& remove) {
    std::vector<std::pair<int, int>> runs;
    int flagged = 0;
    // Flags past the end of `remove` keep their rows. Flags on rows 1, 2 and 5 give the runs (1,2)
    // and (5,5).
    for (int r = 0; r < RowCount() && size_t(r) < remove.size(); ++r) {
        if (!remove[size_t(r)])
            continue;
        ++flagged;
        if (!runs.empty() && runs.back().second == r - 1)
            runs.back().second = r;
        else
            runs.emplace_back(r, r);
    }
    if (runs.empty())
        return;
    // Removing every row would break the one-row rule, so row 0 stays and is blanked.
    if (flagged == RowCount()) {
        // The last data row is blanked instead of removed.
        if (RowCount() > 1)
            RemoveRuns({{1, RowCount() - 1}});
        FRows[0] = BlankRow();
        if (FObserver)
            FObserver->RowsChanged(0, 0);
        return;
    }
    // Without an observer the rows are rebuilt in one pass, since there is nothing to announce run
    // by run.
    if (FObserver && runs.size() <= MaxAnnouncedRuns) {
        RemoveRuns(runs);
        return;
    }
    if (FObserver)
        FObserver->AboutToBeReset();
    TGridRows kept;
    kept.reserve(FRows.size() - flagged);
    for (int r = 0; r < RowCount(); ++r) {
        // The same bound as the run scan: rows beyond `remove` are kept.
        if (size_t(r) >= remove.size() || !remove[size_t(r)])
            kept.append(std::move(FRows[r]));
    }
    FRows = std::move(kept);
    if (FObserver)
        FObserver->Reset();
}

// The last run first, so that the rows each announcement names are still where it says.
void TSortableGrid::RemoveRuns(const std::vector<std::pair<int, int>>& runs) {
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        if (FObserver)
            FObserver->RowsAboutToBeRemoved(run->first, run->second);
        FRows.remove(run->first, run->second - run->first + 1);
        if (FObserver)
            FObserver->RowsRemoved(run->first, run->second);
    }
}

void TSortableGrid::Reorder(const std::vector<int>& order) {
    if (order.size() != size_t(RowCount()))
        return;
    // Inverts the order for the observer: order {2,0,1} gives newRowOf {1,2,0}, that is, old row 0
    // now stands at row 1.
    std::vector<int> newRowOf(order.size());
    for (size_t k = 0; k < order.size(); ++k)
        newRowOf[size_t(order[k])] = int(k);
    if (FObserver)
        FObserver->LayoutAboutToBeChanged();
    Permute(order);
    if (FObserver)
        FObserver->LayoutChanged(newRowOf);
}

void TSortableGrid::Permute(const std::vector<int>& order) {
    TGridRows sorted;
    sorted.reserve(FRows.size());
    for (const int from : order)
        sorted.append(std::move(FRows[from]));
    FRows = std::move(sorted);
}

TSortStyle TSortableGrid::ColStyle(int col) const {
    TSortStyle style = TSortStyle::Alphabetic;
    if (OnGetColFormat)
        OnGetColFormat(col, style);
    return style;
}

std::vector<int> TSortableGrid::SortedOrder(const TGridSortItems& keys) const {
    // Each column's style is asked for once per sort, not once per comparison; a key column
    // outside the grid sorts as Alphabetic.
    std::vector<TSortStyle> styles(static_cast<size_t>(FColCount));
    for (int c = 0; c < FColCount; ++c)
        styles[size_t(c)] = ColStyle(c);
    return GridSort::SortedRowOrder(
        FRows, keys,
        [&](int col) { return col >= 0 && col < FColCount ? styles[size_t(col)] : TSortStyle::Alphabetic; },
        FLocale);
}

std::optional<int> TSortableGrid::HeaderClick(int col, bool shift, int currentRow) {
    if (!HeaderClicks || !AutoSort || col < 0)
        return std::nullopt;
    return SortBy(GridSort::HeaderClickOrder(FSortItems, col, shift), currentRow);
}

int TSortableGrid::SortBy(const TGridSortItems& keys, int currentRow) {
    // With fewer than two rows there is nothing to reorder: the keys are still kept, but AfterSort
    // is not called.
    if (RowCount() < 2) {
        FSortItems = keys;
        return currentRow;
    }
    const bool hasCurrent = currentRow >= 0 && currentRow < RowCount();
    // The current row's cells are copied before the reorder so it can be found again by content;
    // scanning from the end picks the last identical row.
    const TGridRow current = hasCurrent ? FRows.at(currentRow) : TGridRow();
    Reorder(SortedOrder(keys));
    // The row that was current stays current; among identical rows the last one takes it.
    int row = currentRow;
    if (hasCurrent) {
        for (int r = RowCount() - 1; r >= 0; --r) {
            if (FRows.at(r) == current) {
                row = r;
                break;
            }
        }
    }
    FSortItems = keys;
    if (AfterSort)
        AfterSort();
    return row;
}

int TSortableGrid::SortBy(const QString& columns, int currentRow) {
    const TGridSortItems order = GridSort::OrderFromText(columns);
    // An empty order text removes the sort instead of sorting by nothing.
    if (order.isEmpty()) {
        Unsort();
        return currentRow;
    }
    return SortBy(order, currentRow);
}

int TSortableGrid::Sort(int currentRow) {
    // Unsorted grids are left as they are; otherwise the rows are sorted again by the keys already
    // kept, for instance after cells changed.
    if (!IsSorted())
        return currentRow;
    return SortBy(TGridSortItems(FSortItems), currentRow);
}

void TSortableGrid::Unsort() {
    // Only the keys go: rows keep their present order and nothing is announced.
    FSortItems.clear();
}

QString TSortableGrid::SortText() const {
    return GridSort::OrderToText(FSortItems);
}
