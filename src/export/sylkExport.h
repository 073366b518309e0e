// The SYLK export of a table: a cell record for every field name and every value that is not null.
#pragma once

#include "export/exportFormat.h"
#include "export/exportTable.h"

#include <QIODevice>

namespace Export {
// Plain ASCII (any other character, and a control character but the tab, becomes "?"), lines ended by CR LF.
// Numbers go unquoted; texts and dates (in the locale's date-time format) quoted, ";" doubled, a line break
// as ESC " :". A null value in the first column writes an empty text, so that its row exists. Answers whether
// the device took every byte.
bool WriteSylk(const TExportTable& table, QIODevice& device, const TExportOptions& options);
// A text as the quoted K field of a cell record.
QByteArray SylkText(const QString& value);
} // namespace Export
