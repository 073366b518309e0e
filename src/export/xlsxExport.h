// The XLSX export of a table, through libxlsxwriter.
#pragma once

#include "export/exportFormat.h"
#include "export/exportTable.h"

namespace Export {
// Rows of one worksheet besides its header row; the next record starts a further sheet.
constexpr qsizetype XlsxRowsPerSheet = 80000;
// The number format of date cells.
inline const char* const XlsxDateFormat = "yyyy-mm-dd hh:mm:ss";

// Writes the workbook to `path`: sheets "Sheet1", "Sheet2" ... of up to XlsxRowsPerSheet records, each after
// its own row of field names; A4 pages with margins of half an inch, columns 88 pixels wide, every cell in
// the options' font. Texts go to the shared strings, integers as numbers, dates as serial numbers in the
// date format above; null values leave their cells empty. Throws ETobrixError when the library fails.
void WriteXlsx(const TExportTable& table, const QString& path, const TExportOptions& options,
               qsizetype rowsPerSheet = XlsxRowsPerSheet);
} // namespace Export
