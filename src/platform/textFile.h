// The whole content of a text file as the expression function extract_file_text reads it.
#pragma once

#include "platform/codePage.h"

#include <QString>
#include <optional>

namespace Platform {
// The file's text: a UTF-8 or UTF-16 byte-order mark decides and is dropped; without one, valid UTF-8 is
// read as UTF-8 and anything else in `codePage`. Only regular files are read, so a FIFO or a device cannot
// stall or flood the caller. Throws ETobrixError with the system's reason when the file cannot be opened
// or read.
QString ReadTextFile(const QString& path, TLegacyCodePage codePage);
// The same for a file of at most mostBytes: nothing for a larger one, of which no more than that is read.
std::optional<QString> ReadTextFileUpTo(const QString& path, TLegacyCodePage codePage, qint64 mostBytes);
} // namespace Platform
