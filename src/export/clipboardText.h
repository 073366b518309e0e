// The plain text that a copy of grid cells or list-box lines puts on the clipboard.
#pragma once

#include "base/stringMatrix.h"
#include "files/sortableGrid.h"

#include <QString>
#include <QStringList>

// A rectangle of cells: data rows Top..Bottom and columns Left..Right, both ends included.
struct TCellRect {
    int Top = 0;
    int Bottom = 0;
    int Left = 0;
    int Right = 0;
};

namespace Export {
// The cells of a row separated by a tab; with more than one row every row, the last included, is followed
// by CR LF, a single row by nothing. The raw texts go as they are (sizes in bytes, not as the grid draws
// them).
QString ClipboardText(const TStringMatrix& rows);
// The rectangle of a grid, in the texts its cells hold.
QString ClipboardText(const TSortableGrid& grid, const TCellRect& rect);
// Every line followed by CR LF.
QString ClipboardLines(const QStringList& lines);
} // namespace Export
