// Files opened with open(2), so the failure's errno becomes its kind, then handed to QFile.
#include "platform/fileOpen.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {
TFileError FileErrorFromCode(int code, const QString& path) {
    TFileError error;
    switch (code) {
    case EEXIST:
        error.Kind = TFileErrorKind::TargetExists;
        break;
    case ENOENT:
        error.Kind = TFileErrorKind::NotFound;
        break;
    case ENOSPC:
    case EDQUOT:
        error.Kind = TFileErrorKind::NoSpace;
        break;
    case EACCES:
    case EPERM:
    case EROFS:
        error.Kind = TFileErrorKind::AccessDenied;
        break;
    case ENAMETOOLONG:
        error.Kind = TFileErrorKind::NameTooLong;
        break;
    default:
        error.Kind = TFileErrorKind::Other;
        break;
    }
    error.Path = path;
    error.Reason = QString::fromLocal8Bit(std::strerror(code));
    return error;
}

namespace {
// open(2) and the checks of the mode: the descriptor, or -1 with errno's kind in error. size gets the
// file's size.
int OpenChecked(const QString& path, TOpenMode mode, TFileError* error, qint64* size = nullptr) {
    int flags = O_CLOEXEC;
    switch (mode) {
    case TOpenMode::Read:
        flags |= O_RDONLY;
        break;
    case TOpenMode::ReadRegular:
        // Not blocking on a FIFO while we look at what it is.
        flags |= O_RDONLY | O_NONBLOCK;
        break;
    case TOpenMode::CreateOrEmpty:
        flags |= O_WRONLY | O_CREAT | O_TRUNC;
        break;
    case TOpenMode::ReadWrite:
        flags |= O_RDWR;
        break;
    }
    const int fd = ::open(QFile::encodeName(path).constData(), flags, 0666);
    const auto fail = [&](int code) {
        if (error)
            *error = FileErrorFromCode(code, path);
        return -1;
    };
    if (fd < 0)
        return fail(errno);
    struct stat st = {};
    int code = 0;
    if (::fstat(fd, &st) != 0)
        code = errno;
    else if (S_ISDIR(st.st_mode))
        code = EISDIR;
    else if (mode == TOpenMode::ReadRegular && !S_ISREG(st.st_mode))
        code = ENODEV; // a pipe or a device: reading it could block or never end
    if (code != 0) {
        ::close(fd);
        return fail(code);
    }
    // Of the status flags only O_NONBLOCK was set: clearing them all leaves plain blocking reads.
    if (mode == TOpenMode::ReadRegular)
        ::fcntl(fd, F_SETFL, 0);
    if (size)
        *size = st.st_size;
    return fd;
}
} // namespace

std::unique_ptr<QFile> OpenFile(const QString& path, TOpenMode mode, TFileError* error) {
    const int fd = OpenChecked(path, mode, error);
    if (fd < 0)
        return nullptr;
    const QIODevice::OpenMode qtMode = mode == TOpenMode::CreateOrEmpty ? QIODevice::WriteOnly
                                       : mode == TOpenMode::ReadWrite   ? QIODevice::ReadWrite
                                                                        : QIODevice::ReadOnly;
    auto file = std::make_unique<QFile>(path);
    if (!file->open(fd, qtMode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        if (error)
            *error = FileErrorFromCode(EIO, path);
        return nullptr;
    }
    return file;
}

namespace {
const QString ReasonNotRegular = QStringLiteral("Not a regular file");
const QString ReasonLinkToNothing = QStringLiteral("A symbolic link that leads to no file");

bool RefuseWrite(const QString& path, const QString& reason, TFileError* error) {
    if (error)
        *error = TFileError{TFileErrorKind::NotRegularFile, path, reason};
    return false;
}

QString ReasonOfKind(mode_t mode) {
    return S_ISDIR(mode) ? QString::fromLocal8Bit(std::strerror(EISDIR)) : ReasonNotRegular;
}

// Whether what is at `path` now may be written under the rules of RegularFileToWrite; `isLink` tells whether
// the path is a symbolic link (to a regular file, when the answer is yes).
bool CheckWriteTarget(const QString& path, const QByteArray& name, bool& isLink, TFileError* error) {
    isLink = false;
    struct stat st = {};
    if (::lstat(name.constData(), &st) != 0) {
        if (errno == ENOENT)
            return true; // a new file; a missing folder fails when it is created
        if (error)
            *error = FileErrorFromCode(errno, path);
        return false;
    }
    if (S_ISLNK(st.st_mode)) {
        isLink = true;
        if (::stat(name.constData(), &st) != 0) {
            if (errno == ENOENT)
                return RefuseWrite(path, ReasonLinkToNothing, error);
            if (error)
                *error = FileErrorFromCode(errno, path);
            return false;
        }
    }
    if (!S_ISREG(st.st_mode))
        return RefuseWrite(path, ReasonOfKind(st.st_mode), error);
    return true;
}
} // namespace

std::optional<QString> RegularFileToWrite(const QString& path, TFileError* error) {
    const QByteArray name = QFile::encodeName(path);
    bool isLink = false;
    if (!CheckWriteTarget(path, name, isLink, error))
        return std::nullopt;
    if (!isLink)
        return path;
    char* real = ::realpath(name.constData(), nullptr);
    if (!real) {
        if (error)
            *error = FileErrorFromCode(errno, path);
        return std::nullopt;
    }
    const QString target = QFile::decodeName(real);
    ::free(real);
    return target;
}

std::unique_ptr<QFile> OpenRegularForWriting(const QString& path, bool& created, TFileError* error) {
    created = false;
    const QByteArray name = QFile::encodeName(path);
    bool isLink = false;
    // Looked at before it is opened: opening a device may already act on it.
    if (!CheckWriteTarget(path, name, isLink, error))
        return nullptr;
    // O_NONBLOCK: a FIFO put there meanwhile must not stall the open; the check after it refuses it.
    int fd = ::open(name.constData(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT && !isLink) {
        // O_EXCL and O_NOFOLLOW: the file is a new one of ours, never one that a link put there meanwhile
        // leads to.
        fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        created = fd >= 0;
    }
    if (fd < 0) {
        if (errno == ENOENT && isLink)
            RefuseWrite(path, ReasonLinkToNothing, error);
        else if (error)
            *error = FileErrorFromCode(errno, path);
        return nullptr;
    }
    struct stat st = {};
    const bool known = ::fstat(fd, &st) == 0;
    const int code = errno;
    if (!known || !S_ISREG(st.st_mode)) {
        ::close(fd);
        if (known)
            RefuseWrite(path, ReasonOfKind(st.st_mode), error);
        else if (error)
            *error = FileErrorFromCode(code, path);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    auto file = std::make_unique<QFile>(path);
    if (!file->open(fd, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        if (error)
            *error = FileErrorFromCode(EIO, path);
        return nullptr;
    }
    return file;
}

std::unique_ptr<TReadOnlyFile> TReadOnlyFile::Open(const QString& path, TFileError* error) {
    qint64 size = 0;
    const int fd = OpenChecked(path, TOpenMode::ReadRegular, error, &size);
    if (fd < 0)
        return nullptr;
    return std::unique_ptr<TReadOnlyFile>(new TReadOnlyFile(fd, size));
}

TReadOnlyFile::TReadOnlyFile(int fd, qint64 size)
    : FFd(fd)
    , FSize(size) {}

TReadOnlyFile::~TReadOnlyFile() {
    if (FMap)
        ::munmap(FMap, size_t(FSize));
    ::close(FFd);
}

QByteArray TReadOnlyFile::ReadAt(qint64 offset, qint64 count) const {
    QByteArray bytes(qsizetype(std::clamp<qint64>(count, 0, std::max<qint64>(FSize - offset, 0))),
                     Qt::Uninitialized);
    bytes.truncate(qsizetype(ReadInto(offset, bytes.data(), bytes.size())));
    return bytes;
}

void TReadOnlyFile::SetReadLimit(const TReadLimit& limit) {
    FLimited = true;
    FLimitReached = false;
    FBytesLeft = limit.Bytes;
    FDeadline = std::chrono::steady_clock::now() + limit.Time;
}

bool TReadOnlyFile::Charge(qint64 count) const {
    if (!FLimited)
        return true;
    if (FLimitReached || count > FBytesLeft || std::chrono::steady_clock::now() > FDeadline) {
        FLimitReached = true;
        return false;
    }
    FBytesLeft -= count;
    return true;
}

qint64 TReadOnlyFile::ReadInto(qint64 offset, char* buffer, qint64 count) const {
    if (count <= 0 || !Charge(count))
        return 0;
    qint64 done = 0;
    while (done < count) {
        const ssize_t got = ::pread(FFd, buffer + done, size_t(count - done), offset + done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += got;
    }
    return done;
}

qint64 TReadOnlyFile::ReadKeepingEnds(qint64 offset, char* buffer, qint64 count) {
    count = std::clamp<qint64>(count, 0, std::max<qint64>(FSize - offset, 0));
    if (count == 0)
        return 0;
    if (!FEnds)
        FEnds = std::make_unique<TEnd[]>(2);
    for (int e = 0; e < 2; ++e) {
        const qint64 first = e == 0 ? 0 : std::max<qint64>(0, FSize - EndBytes);
        const qint64 last = e == 0 ? std::min(FSize, EndBytes) : FSize;
        if (offset < first || offset + count > last)
            continue;
        TEnd& end = FEnds[e];
        if (end.Size < 0)
            end.Size = ReadInto(first, end.Bytes, last - first);
        if (offset + count - first > end.Size)
            break; // the file got shorter since it was opened: read it as it is now
        if (!Charge(count))
            return 0;
        std::memcpy(buffer, end.Bytes + (offset - first), size_t(count));
        return count;
    }
    return ReadInto(offset, buffer, count);
}

TReadOnlyDevice::TReadOnlyDevice(std::unique_ptr<TReadOnlyFile> file)
    : FFile(std::move(file)) {
    // Unbuffered: the file keeps its ends itself, and pos() is where readData reads.
    QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 TReadOnlyDevice::readData(char* data, qint64 maxSize) {
    return FFile->ReadKeepingEnds(pos(), data, maxSize);
}

std::unique_ptr<TReadOnlyDevice> OpenReadOnlyDevice(const QString& path, TFileError* error) {
    std::unique_ptr<TReadOnlyFile> file = TReadOnlyFile::Open(path, error);
    if (!file)
        return nullptr;
    return std::make_unique<TReadOnlyDevice>(std::move(file));
}

const uchar* TReadOnlyFile::Map() {
    if (!FMap && FSize > 0) {
        void* mapped = ::mmap(nullptr, size_t(FSize), PROT_READ, MAP_PRIVATE, FFd, 0);
        FMap = mapped == MAP_FAILED ? nullptr : mapped;
    }
    return static_cast<const uchar*>(FMap);
}
} // namespace Platform
