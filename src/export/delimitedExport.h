// The tab-separated text export and the CSV export of a table.
#pragma once

#include "export/exportFormat.h"
#include "export/exportTable.h"

#include <QIODevice>

namespace Export {
// UTF-8 with a byte-order mark; the field names, then a line per record, every line ended by CR LF. A value
// holding the separator, a double quote, CR or LF is enclosed in double quotes, inner quotes doubled, so
// that no value can split a line or a record. Answers whether the device took every byte.
bool WriteDelimited(const TExportTable& table, QIODevice& device, QChar separator,
                    const TExportOptions& options);
// The value as one field of a delimited line.
QString DelimitedValue(const QString& value, QChar separator);
} // namespace Export
