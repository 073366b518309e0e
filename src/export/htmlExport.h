// The HTML export of a table: one table whose first row holds the field names.
#pragma once

#include "export/exportFormat.h"
#include "export/exportTable.h"

#include <QIODevice>

namespace Export {
// UTF-8 with a byte-order mark, lines ended by CR LF; each cell escaped and set in the options' font.
// Answers whether the device took every byte.
bool WriteHtml(const TExportTable& table, QIODevice& device, const TExportOptions& options);
// A value as the content of a cell: escaped, line breaks as <br>, empty as &nbsp;, in a span of the font.
QString HtmlCellText(const QString& value, const TExportFont& font);
} // namespace Export
