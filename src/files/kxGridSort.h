// Sorting rows of a string grid: sort keys and styles, cell comparison, header clicks and the text form of
// orders.
#pragma once

#include "platform/localeInfo.h"
#include "platform/stringMatrix.h"

#include <QList>
#include <QString>
#include <functional>
#include <vector>

enum TSortDirection {
    sdAscending,
    sdDescending,
    sdNone,
};

enum TSortStyle {
    ssAlphabetic,
    ssNumeric,
    ssDate,
    ssAlphaNoCase,
    ssAlphaCase,
    ssShortDateEU,
    ssShortDateUS,
    ssCustom,
    ssFinancial,
    ssAnsiAlphaCase,
    ssAnsiAlphaNoCase,
    ssRaw,
    ssHTML,
    ssImages,
    ssBoolean,
};

struct TkxGridSortItem {
    int Col = 0;
    TSortDirection SortDirection = sdAscending;

    bool operator==(const TkxGridSortItem&) const = default;
};

using TkxGridSortItems = QList<TkxGridSortItem>;

// The style of one column; a grid without an answer for a column uses ssAlphabetic.
using TGetColFormatEvent = std::function<void(int ACol, TSortStyle& Style)>;

namespace KxGridSort {
// 1 when a sorts after b, 0 when equal, -1 when a sorts before b.
int CompareCells(TSortStyle style, const QString& a, const QString& b, const TLocaleInfo& locale);

// The order after a click on the header of column `ACol`, with or without Shift held.
TkxGridSortItems HeaderClickOrder(const TkxGridSortItems& current, int ACol, bool Shift);
// The direction of column `ACol` in an order, sdNone when it is not a key.
TSortDirection DirectionOf(const TkxGridSortItems& order, int ACol);

// "1 desc;3" and back. Reading throws ETobrixError for a column number that is not an integer.
QString OrderToText(const TkxGridSortItems& order);
TkxGridSortItems OrderFromText(const QString& Columns);

// The stable order of the rows by the keys: result[k] is the index of the row that goes to position k.
// Rows whose keys all compare equal keep their relative order, as a bubble sort would leave them.
std::vector<int> SortedRowOrder(const TStringMatrix& rows, const TkxGridSortItems& keys,
                                const std::function<TSortStyle(int ACol)>& styleOf,
                                const TLocaleInfo& locale);
} // namespace KxGridSort
