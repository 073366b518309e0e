// Lists taken out of the program line by line: a list box saved as a text file, and the lines a grid prints.
#pragma once

#include <QString>
#include <QStringList>

namespace Export {
// The lines as a text file: UTF-8 with a byte-order mark, every line ended by CR LF. The file is replaced
// only once it is complete, and only a regular file is written (as an export is). Throws ETobrixError with
// the file's name and the reason.
void SaveLinesToFile(const QStringList& lines, const QString& fileName);

// What a printed list shows of each cell of a grid's first column.
struct TPrintOptions {
    bool ShowFileNumbers = true; // "1. " before the first line, and so on
    bool ShowFullPaths = false;  // otherwise only the text after the last '/'
    bool OmitExt = true;         // the name without its extension
};

// One printed line per cell, in order.
QStringList PrintLines(const QStringList& cells, const TPrintOptions& options);
} // namespace Export
