// Sorting rows of a string grid: sort keys and styles, cell comparison, header clicks, orders as text.
#pragma once

#include "files/gridCell.h"
#include "platform/localeInfo.h"

#include <QList>
#include <QString>
#include <functional>
#include <vector>

enum class TSortDirection {
    Ascending,
    Descending,
    None,
};

enum class TSortStyle {
    Alphabetic,
    Numeric,
    Date,
    AlphaNoCase,
    AlphaCase,
    ShortDateEU,
    ShortDateUS,
    Custom,
    Financial,
    AnsiAlphaCase,
    AnsiAlphaNoCase,
    Raw,
    HTML,
    Images,
    Boolean,
    // Runs of digits by their value, other text without regard to letter case ("IMG_2" before "IMG_10");
    // names equal so by their whole text.
    Natural,
};

struct TGridSortItem {
    int Col = 0;
    TSortDirection SortDirection = TSortDirection::Ascending;

    bool operator==(const TGridSortItem&) const = default;
};

using TGridSortItems = QList<TGridSortItem>;

// The style of one column; a grid without an answer for a column uses TSortStyle::Alphabetic.
using TGetColFormatEvent = std::function<void(int col, TSortStyle& style)>;

namespace GridSort {
// 1 when a sorts after b, 0 when equal, -1 when a sorts before b.
int CompareCells(TSortStyle style, const QString& a, const QString& b, const TLocaleInfo& locale);

// The order after a click on the header of column `col`, with or without Shift held.
TGridSortItems HeaderClickOrder(const TGridSortItems& current, int col, bool shift);
// The direction of column `col` in an order, TSortDirection::None when it is not a key.
TSortDirection DirectionOf(const TGridSortItems& order, int col);

// "1 desc;3" and back. Reading throws ETobrixError for a column number that is not an integer.
QString OrderToText(const TGridSortItems& order);
TGridSortItems OrderFromText(const QString& columns);

// The stable order of the rows by the keys: result[k] is the index of the row that goes to position k.
// Rows whose keys all compare equal keep their relative order, as a bubble sort would leave them. Value cells
// compare by their values in the numeric and date styles, and by the text they show in the others.
std::vector<int> SortedRowOrder(const TGridRows& rows, const TGridSortItems& keys,
                                const std::function<TSortStyle(int col)>& styleOf, const TLocaleInfo& locale);
} // namespace GridSort
