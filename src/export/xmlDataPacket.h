// The XML data packet export of a table: its fields as metadata, its records as attributes of ROW elements.
#pragma once

#include "export/exportTable.h"

#include <QIODevice>

namespace Export {
// UTF-8, the packet on one line after the XML declaration. Field types are "string" (with WIDTH: the
// declared length, or the longest value when that is longer), "i8" (64-bit integers) and "dateTime" (local
// time as yyyy-MM-ddTHH:mm:ss.zzz); a null value has no attribute. Characters that XML 1.0 cannot carry
// become U+FFFD. Answers whether the device took every byte.
bool WriteXmlDataPacket(const TExportTable& table, QIODevice& device);
// A date-time value as the packet writes it.
QString XmlDateTime(double value);
} // namespace Export
