// Files opened with open(2), so the failure's errno becomes its kind, then handed to QFile.
#include "platform/fileOpen.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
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

std::unique_ptr<QFile> OpenFile(const QString& path, TOpenMode mode, TFileError* error) {
    int flags = O_CLOEXEC;
    QIODevice::OpenMode qtMode = QIODevice::ReadOnly;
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
        qtMode = QIODevice::WriteOnly;
        break;
    case TOpenMode::ReadWrite:
        flags |= O_RDWR;
        qtMode = QIODevice::ReadWrite;
        break;
    }
    const int fd = ::open(QFile::encodeName(path).constData(), flags, 0666);
    const auto fail = [&](int code) -> std::unique_ptr<QFile> {
        if (error)
            *error = FileErrorFromCode(code, path);
        return nullptr;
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
    if (mode == TOpenMode::ReadRegular)
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    auto file = std::make_unique<QFile>(path);
    if (!file->open(fd, qtMode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(EIO);
    }
    return file;
}
} // namespace Platform
