// Opening files for the readers and writers of the other layers (projects, tags, logs), with failures as
// values that carry the system's reason.
#pragma once

#include "platform/fileOps.h"

#include <QFile>
#include <chrono>
#include <memory>
#include <optional>

namespace Platform {
// How much a reader may take of one outside file before it is given up: a damaged or hostile file must
// never keep a reader looping, or reading, without end. Bytes count every read, repeated ones too.
struct TReadLimit {
    qint64 Bytes = 0;
    std::chrono::milliseconds Time{0};
};
// What reading one file's tags or metadata may take: far more than any sound file's tag or photo's metadata
// needs, far less than a hang.
inline constexpr TReadLimit MetadataReadLimit{qint64(256) << 20, std::chrono::seconds(5)};

enum class TOpenMode {
    Read,          // an existing regular file, from its start
    ReadRegular,   // the same, and anything but a regular file (a pipe, a device) is refused unopened
    CreateOrEmpty, // created, or emptied when it exists
    ReadWrite,     // an existing file, kept as it is
};

// The open file, or nothing with the reason in `error`.
std::unique_ptr<QFile> OpenFile(const QString& path, TOpenMode mode, TFileError* error = nullptr);

// Files the program writes where the user (or a project) chose (exports, logs, projects, saved lists) are
// only ever regular files: a symbolic link is followed to a regular file, never to a device, FIFO, socket
// or folder, and never to nothing (the file it would create lies wherever the link points). Anything else
// fails with NotRegularFile, before it is opened.

// The path that a write of `path` should replace: `path` itself when it is a regular file or nothing is
// there yet, or the regular file its symbolic link leads to, so that a writer replacing the file through a
// temporary name keeps the link and updates its target. Nothing, with the reason in `error`, otherwise.
std::optional<QString> RegularFileToWrite(const QString& path, TFileError* error = nullptr);

// The file at `path` open for reading and writing as it is, or created when nothing is there (`created` says
// which), under the rules above; a FIFO is refused without waiting for a reader.
std::unique_ptr<QFile> OpenRegularForWriting(const QString& path, bool& created, TFileError* error = nullptr);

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
    // The same into buffer; returns how many bytes it holds.
    qint64 ReadInto(qint64 offset, char* buffer, qint64 count) const;
    // The same, where the file's first and last EndBytes are read once and kept: tag readers go back to
    // both ends of a file many times, a few bytes at a time.
    qint64 ReadKeepingEnds(qint64 offset, char* buffer, qint64 count);
    // The whole file mapped read-only, or nullptr; it stays mapped while the object lives. Readers of the
    // mapping charge what they take themselves (Charge).
    const uchar* Map();

    // From now on the reads above hand out nothing once the limit is passed, and LimitReached() says so.
    void SetReadLimit(const TReadLimit& limit);
    // Counts `count` bytes as read: false, and nothing counted, once the limit is passed (also its time).
    bool Charge(qint64 count) const;
    bool LimitReached() const { return FLimitReached; }

    static constexpr qint64 EndBytes = 16 * 1024;

private:
    TReadOnlyFile(int fd, qint64 size);

    struct TEnd {
        qint64 Size = -1; // not read yet
        char Bytes[EndBytes];
    };

    int FFd;
    qint64 FSize;
    void* FMap = nullptr;
    std::unique_ptr<TEnd[]> FEnds; // the head, then the tail
    // The limit's state; reads are const, and what they cost is counted all the same.
    bool FLimited = false;
    mutable bool FLimitReached = false;
    mutable qint64 FBytesLeft = 0;
    std::chrono::steady_clock::time_point FDeadline;
};

// The file as a read-only QIODevice over ReadKeepingEnds, for readers written against one: no seek or
// size calls to the system, and each end of the file read once.
class TReadOnlyDevice : public QIODevice {
public:
    explicit TReadOnlyDevice(std::unique_ptr<TReadOnlyFile> file);
    qint64 size() const override { return FFile->Size(); }
    // For a next reader of the same file, with the ends already read.
    TReadOnlyFile& File() { return *FFile; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    std::unique_ptr<TReadOnlyFile> FFile;
};

std::unique_ptr<TReadOnlyDevice> OpenReadOnlyDevice(const QString& path, TFileError* error = nullptr);

// The kind of failure an errno value stands for, and its text.
TFileError FileErrorFromCode(int code, const QString& path);
} // namespace Platform
