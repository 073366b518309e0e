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

// A regular file open for reading at any offset, without a QFile's buffering and checks: for readers that
// take a few kilobytes of each of many files (photo metadata). Anything but a regular file is refused
// unopened.
class TReadOnlyFile {
public:
    static std::unique_ptr<TReadOnlyFile> Open(const QString& path, TFileError* error = nullptr);
    ~TReadOnlyFile();
    TReadOnlyFile(const TReadOnlyFile&) = delete;
    TReadOnlyFile& operator=(const TReadOnlyFile&) = delete;

    // The size when it was opened.
    qint64 Size() const { return FSize; }
    // count bytes from offset; fewer at the end or when reading fails.
    QByteArray ReadAt(qint64 offset, qint64 count) const;
    // The whole file mapped read-only, or nullptr; it stays mapped while the object lives.
    const uchar* Map();

private:
    TReadOnlyFile(int fd, qint64 size);

    int FFd;
    qint64 FSize;
    void* FMap = nullptr;
};

// The kind of failure an errno value stands for, and its text.
TFileError FileErrorFromCode(int code, const QString& path);
} // namespace Platform
