// The JSON export of a table: an array with an object per record, keyed by the field names.
#pragma once

#include "export/exportTable.h"

#include <QDateTime>
#include <QIODevice>

namespace Export {
// UTF-8 without a byte-order mark, a record per line, written as it goes so that no tree of the whole list is
// built. Integers are JSON numbers (all 64 bits), date-times strings in ISO 8601 with the local offset
// ("2024-05-01T09:30:12+02:00", "+00:00" in UTC), texts strings; a null value is "" in a text field and null
// in the others. Broken surrogates become U+FFFD. Answers whether the device took every byte.
bool WriteJson(const TExportTable& table, QIODevice& device);
// A local time in ISO 8601 with its offset: "2024-05-01T09:30:12+02:00".
QString JsonDateTime(const QDateTime& local);
// A text as a JSON string, quotes included, appended to `out`.
void AppendJsonString(QString& out, QStringView text);
} // namespace Export
