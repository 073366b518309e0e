// File operations on POSIX: renameat2 with RENAME_NOREPLACE, exclusive creation, copy_file_range.
#include "platform/fileOps.h"

#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
Platform::Testing::TFaultHook& FaultHook() {
    static Platform::Testing::TFaultHook hook;
    return hook;
}

// Returns the injected errno for this point, or 0.
int Injected(Platform::Testing::TFaultPoint point, const QString& path) {
    const auto& hook = FaultHook();
    return hook ? hook(point, path) : 0;
}

QByteArray Native(const QString& path) {
    return QFile::encodeName(path);
}

bool Fail(QString* error, int code, const QString& what) {
    if (error)
        *error = what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(code));
    errno = code;
    return false;
}

QString FolderOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return QStringLiteral(".");
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

class TFd {
public:
    explicit TFd(int fd = -1)
        : FFd(fd) {}
    ~TFd() { Close(); }
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    int Get() const { return FFd; }
    bool Valid() const { return FFd >= 0; }
    int Close() {
        int result = 0;
        if (FFd >= 0)
            result = ::close(FFd);
        FFd = -1;
        return result;
    }

private:
    int FFd;
};

// Copies the bytes of an open file into another; returns 0 or an errno value.
int CopyBytes(int in, int out, const QString& target) {
    bool useCopyRange = true;
    constexpr size_t Chunk = 1 << 20;
    QByteArray buffer;
    for (;;) {
        if (const int injected = Injected(Platform::Testing::TFaultPoint::CopyWrite, target))
            return injected;
        if (useCopyRange) {
            const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, Chunk, 0);
            if (n > 0)
                continue;
            if (n == 0)
                return 0;
            if (errno == EINTR)
                continue;
            if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP && errno != EPERM)
                return errno;
            useCopyRange = false; // not offered here: fall back to plain reads and writes
            buffer.resize(Chunk);
            continue;
        }
        const ssize_t n = ::read(in, buffer.data(), Chunk);
        if (n == 0)
            return 0;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(out, buffer.constData() + done, size_t(n - done));
            if (w < 0) {
                if (errno == EINTR)
                    continue;
                return errno;
            }
            done += w;
        }
    }
}

// Creates `target` exclusively and copies `source` into it, keeping times and permission bits. On any
// failure the new file is removed. `flush` syncs the data before returning, for moves that delete the source.
bool CopyExclusive(const QString& source, const QString& target, bool flush, QString* error) {
    TFd in(::open(Native(source).constData(), O_RDONLY | O_CLOEXEC));
    if (!in.Valid())
        return Fail(error, errno, source);
    struct stat st = {};
    if (::fstat(in.Get(), &st) != 0)
        return Fail(error, errno, source);
    if (S_ISDIR(st.st_mode))
        return Fail(error, EISDIR, source);
    const QByteArray nativeTarget = Native(target);
    TFd out(::open(nativeTarget.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 07777));
    if (!out.Valid())
        return Fail(error, errno, target);
    int code = CopyBytes(in.Get(), out.Get(), target);
    if (code == 0 && ::fchmod(out.Get(), st.st_mode & 07777) != 0)
        code = errno;
    if (code == 0) {
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        if (::futimens(out.Get(), times) != 0)
            code = errno;
    }
    if (code == 0 && flush && ::fsync(out.Get()) != 0)
        code = errno;
    if (code == 0 && out.Close() != 0)
        code = errno;
    if (code != 0) {
        out.Close();
        ::unlink(nativeTarget.constData());
        return Fail(error, code, target);
    }
    return true;
}

QString TemporaryNameBeside(const QString& target) {
    return FolderOf(target) + QStringLiteral("/.tobrix-") +
           QString::number(QRandomGenerator::global()->generate64(), 36) + QStringLiteral(".tmp");
}

// A rename that never replaces: renameat2 where the file system offers the flag, else link and unlink.
int RenameNoReplace(const QByteArray& from, const QByteArray& to, const QString& target) {
    using Platform::Testing::TFaultPoint;
    if (const int injected = Injected(TFaultPoint::Rename, target))
        return injected;
    int code = Injected(TFaultPoint::NoReplaceFlag, target);
    if (code == 0)
        code = ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0
                   ? 0
                   : errno;
    if (code != EINVAL && code != ENOSYS)
        return code;
    // The file system refuses the flag: a hard link cannot replace anything either.
    code = Injected(TFaultPoint::Link, target);
    if (code == 0)
        code = ::link(from.constData(), to.constData()) == 0 ? 0 : errno;
    if (code == 0) {
        if (::unlink(from.constData()) != 0) {
            const int failure = errno;
            ::unlink(to.constData());
            return failure;
        }
        return 0;
    }
    if (code != EPERM && code != EOPNOTSUPP && code != ENOSYS && code != EMLINK)
        return code;
    // Neither the flag nor hard links (old kernels, some FUSE file systems): look, then rename. Only a
    // process racing us in this very moment could still be replaced.
    struct stat st = {};
    if (::lstat(to.constData(), &st) == 0)
        return EEXIST;
    return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}
} // namespace

namespace Platform {
namespace Testing {
void SetFaultHook(TFaultHook hook) {
    FaultHook() = std::move(hook);
}
} // namespace Testing

bool CopyFile(const QString& source, const QString& target, bool overwrite, QString* error) {
    if (!overwrite)
        return CopyExclusive(source, target, false, error);
    if (SameFile(source, target))
        return true; // copying a file over itself would truncate it first
    const QString temporary = TemporaryNameBeside(target);
    if (!CopyExclusive(source, temporary, false, error))
        return false;
    if (const int injected = Injected(Testing::TFaultPoint::Rename, target)) {
        ::unlink(Native(temporary).constData());
        return Fail(error, injected, target);
    }
    if (::rename(Native(temporary).constData(), Native(target).constData()) != 0) {
        const int code = errno;
        ::unlink(Native(temporary).constData());
        return Fail(error, code, target);
    }
    return true;
}

bool MoveFileNoReplace(const QString& source, const QString& target, QString* error) {
    const QByteArray from = Native(source);
    const QByteArray to = Native(target);
    const int code = RenameNoReplace(from, to, target);
    if (code == 0)
        return true;
    if (code != EXDEV)
        return Fail(error, code, code == EEXIST ? target : source);
    // Another file system: the source goes only once its copy is safely on disk.
    if (!CopyExclusive(source, target, true, error))
        return false;
    const int unlinkInjected = Injected(Testing::TFaultPoint::Unlink, source);
    if (unlinkInjected != 0 || ::unlink(from.constData()) != 0) {
        const int failure = unlinkInjected ? unlinkInjected : errno;
        ::unlink(to.constData());
        return Fail(error, failure, source);
    }
    return true;
}

bool MoveFileReplace(const QString& source, const QString& target, QString* error) {
    const QByteArray from = Native(source);
    const QByteArray to = Native(target);
    int code = Injected(Testing::TFaultPoint::Rename, target);
    if (code == 0 && ::rename(from.constData(), to.constData()) == 0)
        return true;
    if (code == 0)
        code = errno;
    if (code != EXDEV)
        return Fail(error, code, source);
    const QString temporary = TemporaryNameBeside(target);
    if (!CopyExclusive(source, temporary, true, error))
        return false;
    const QByteArray temp = Native(temporary);
    if (::rename(temp.constData(), to.constData()) != 0) {
        const int failure = errno;
        ::unlink(temp.constData());
        return Fail(error, failure, target);
    }
    const int unlinkInjected = Injected(Testing::TFaultPoint::Unlink, source);
    if (unlinkInjected != 0 || ::unlink(from.constData()) != 0)
        return Fail(error, unlinkInjected ? unlinkInjected : errno,
                    source); // both copies remain: nothing lost
    return true;
}

bool RenameSameFile(const QString& source, const QString& target, QString* error) {
    const QByteArray from = Native(source);
    const QByteArray to = Native(target);
    // Where the names differ for the file system, a plain no-replace rename does it.
    int code = RenameNoReplace(from, to, target);
    if (code == 0)
        return true;
    if (code != EEXIST)
        return Fail(error, code, source);
    const QByteArray temporary = Native(TemporaryNameBeside(source));
    code = RenameNoReplace(from, temporary, source);
    if (code != 0)
        return Fail(error, code, source);
    code = RenameNoReplace(temporary, to, target);
    if (code != 0) {
        ::rename(temporary.constData(), from.constData());
        return Fail(error, code, target);
    }
    return true;
}

bool DeleteFile(const QString& path, QString* error) {
    if (const int injected = Injected(Testing::TFaultPoint::Unlink, path))
        return Fail(error, injected, path);
    if (::unlink(Native(path).constData()) != 0)
        return Fail(error, errno, path);
    return true;
}

bool ForceDirectories(const QString& folder, QStringList& created, QString* error) {
    QString path = folder;
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    if (path.isEmpty())
        return Fail(error, ENOENT, folder);
    // Find the missing tail, then create it from the outside in.
    QStringList missing;
    QString probe = path;
    for (;;) {
        struct stat st = {};
        if (::stat(Native(probe).constData(), &st) == 0) {
            if (!S_ISDIR(st.st_mode))
                return Fail(error, ENOTDIR, probe);
            break;
        }
        if (errno != ENOENT)
            return Fail(error, errno, probe);
        missing.prepend(probe);
        const QString parent = FolderOf(probe);
        if (parent == probe || parent == QLatin1String("."))
            break;
        probe = parent;
    }
    for (const QString& dir : missing) {
        if (const int injected = Injected(Testing::TFaultPoint::MakeDir, dir))
            return Fail(error, injected, dir);
        if (::mkdir(Native(dir).constData(), 0777) != 0) {
            if (errno == EEXIST)
                continue; // made meanwhile by someone else: not ours to remove later
            return Fail(error, errno, dir);
        }
        created.append(dir);
    }
    return true;
}

bool RemoveFolder(const QString& folder, QString* error) {
    if (::rmdir(Native(folder).constData()) != 0)
        return Fail(error, errno, folder);
    return true;
}

bool SameFile(const QString& a, const QString& b) {
    struct stat sa = {};
    struct stat sb = {};
    if (::stat(Native(a).constData(), &sa) != 0 || ::stat(Native(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool EntryExists(const QString& path) {
    struct stat st = {};
    return !path.isEmpty() && ::lstat(Native(path).constData(), &st) == 0;
}
} // namespace Platform
