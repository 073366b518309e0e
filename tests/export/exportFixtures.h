// Small tables that hold what breaks export files: separators, quotes, tabs, line breaks, non-ASCII
// names, empty cells, dates and sizes beyond 32 bits.
#pragma once

#include "export/exportTable.h"
#include "platform/dateTime.h"

#include <QDate>
#include <QTime>

inline TGridCell At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return TGridCell::DateTime(Platform::ToDateValue(QDate(y, mo, d)) +
                               Platform::ToTimeValue(QTime(h, mi, s)));
}

// Three files of the project list; the text of each date in the fixed locale is beside it.
inline TExportTable FileListFixture() {
    TExportTable table(Export::FileListFields());
    table.AppendRow({QStringLiteral("/d/a,b.txt"), At(2024, 3, 5, 14, 7, 9) /* 3/5/2024 2:07:09 PM */,
                     QStringLiteral("txt"), TGridCell::Integer(1234), At(2024, 1, 1) /* 1/1/2024 */});
    table.AppendRow({QStringLiteral("/d/say \"hi\"\tnow.mp3"), At(2023, 12, 31, 23, 59, 59),
                     QStringLiteral("mp3"), TGridCell::Integer(5000000000), QString()});
    table.AppendRow({QStringLiteral("/d/line\nbreak;ж😀.ogg"), QString(), QString(), TGridCell::Integer(0),
                     At(2024, 2, 29, 6)});
    return table;
}

// A test run of one file with one action; the action row has no file number.
inline TExportTable PreviewFixture() {
    TExportTable table(Export::PreviewFields());
    table.AppendRow({TGridCell::Integer(1), QStringLiteral("/d/a.txt"), QString(), QString(), QString()});
    table.AppendRow(
        {QString(), QString(), QStringLiteral("ADD_PREFIX:x;"), QStringLiteral("xa.txt"), QString()});
    return table;
}
