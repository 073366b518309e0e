// Cells joined by tabs and rows ended by CR LF, as spreadsheets paste them; a single row has no line end.
#include "export/clipboardText.h"

namespace Export {
QString ClipboardText(const TStringMatrix& rows) {
    if (rows.size() == 1)
        return rows.first().join(u'\t');
    QString text;
    for (const QStringList& row : rows) {
        text += row.join(u'\t');
        text += QLatin1String("\r\n");
    }
    return text;
}

QString ClipboardText(const TSortableGrid& grid, const TCellRect& rect) {
    TStringMatrix rows;
    for (int r = rect.Top; r <= rect.Bottom; ++r) {
        QStringList row;
        for (int c = rect.Left; c <= rect.Right; ++c)
            row.append(grid.Cell(c, r));
        rows.append(row);
    }
    return ClipboardText(rows);
}

QString ClipboardLines(const QStringList& lines) {
    QString text;
    for (const QString& line : lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    return text;
}
} // namespace Export
