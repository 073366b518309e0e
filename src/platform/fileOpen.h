// Opening files for the readers and writers of the other layers (projects, tags, logs), with failures as
// values that carry the system's reason.
#pragma once

#include "platform/fileOps.h"

#include <QFile>
#include <memory>

namespace Platform {
enum class TOpenMode {
    Read,          // an existing regular file, from its start
    ReadRegular,   // the same, and anything but a regular file (a pipe, a device) is refused unopened
    CreateOrEmpty, // created, or emptied when it exists
    ReadWrite,     // an existing file, kept as it is
};

// The open file, or nothing with the reason in `error`.
std::unique_ptr<QFile> OpenFile(const QString& path, TOpenMode mode, TFileError* error = nullptr);

// The kind of failure an errno value stands for, and its text.
TFileError FileErrorFromCode(int code, const QString& path);
} // namespace Platform
