// The state folder from the XDG variables; durable writes with O_EXCL and fsync; identities through statx.
#include "platform/stateFolder.h"

#include "platform/fileOpen.h"

#include "base/pathParts.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {
// Stores the errno code as a TFileError when the caller asked for one and always returns false, so
// callers can write "return Fail(...)" or "ok || Fail(...)".
bool Fail(Platform::TFileError* error, int code, const QString& path) {
    if (error)
        *error = Platform::FileErrorFromCode(code, path);
    return false;
}

// A bare name lies in the current folder.
QString FolderOf(const QString& path) {
    const QStringView folder = Base::FolderOfPath(path);
    return folder.isEmpty() ? QStringLiteral(".") : folder.toString();
}

// 0 or an errno value.
int WriteAll(int fd, const char* data, qsizetype size) {
    // write may take fewer bytes than asked, so the loop goes on after the part already written; a
    // call interrupted by a signal before writing anything (EINTR) is simply repeated.
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += written;
        size -= written;
    }
    return 0;
}

// 0 or an errno value; a new folder's own entry is flushed in its parent, so it survives a power cut too.
int SyncFolder(const QString& folder) {
    // O_DIRECTORY makes the open fail when the path is not a folder; fsync on the folder's own
    // descriptor is what flushes its entries.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int code = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return code;
}

// A failing statx (entry missing, no access) returns the defaults: Exists false and BirthNs -1.
Platform::TFileIdentity IdentityAt(int folderFd, const QByteArray& native, int flags) {
    Platform::TFileIdentity identity;
    struct statx st = {};
    if (::statx(folderFd, native.constData(), flags,
                STATX_TYPE | STATX_INO | STATX_SIZE | STATX_MTIME | STATX_CTIME | STATX_BTIME, &st) != 0)
        return identity;
    identity.Exists = true;
    identity.IsDir = S_ISDIR(st.stx_mode);
    identity.IsFile = S_ISREG(st.stx_mode);
    // The same number fstat gives as st_dev, so it compares with a folder's device read that way.
    identity.Device = quint64(makedev(st.stx_dev_major, st.stx_dev_minor));
    identity.Inode = quint64(st.stx_ino);
    identity.Size = qint64(st.stx_size);
    // Seconds and nanoseconds joined into one count: 2 s and 5 ns give 2000000005.
    const auto ns = [](const struct statx_timestamp& t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; };
    identity.ModifiedNs = ns(st.stx_mtime);
    identity.ChangedNs = ns(st.stx_ctime);
    // stx_mask tells which fields the file system filled; without STATX_BTIME, BirthNs stays -1.
    if (st.stx_mask & STATX_BTIME)
        identity.BirthNs = ns(st.stx_btime);
    return identity;
}

// Makes the folder and its missing parents for the user only; 0 or an errno value.
int MakeFolders(const QString& folder) {
    struct stat st = {};
    // An existing path ends the recursion: a folder needs nothing more, and anything else cannot
    // hold the file.
    if (::stat(QFile::encodeName(folder).constData(), &st) == 0)
        return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    const QString parent = FolderOf(folder);
    // Parents are made first, from the top down; the recursion also stops where a path's folder is
    // that path itself.
    if (parent != folder) {
        if (const int code = MakeFolders(parent))
            return code;
    }
    // EEXIST is accepted because the folder may have appeared between the stat and the mkdir; mode
    // 0700 is then reduced by the umask.
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST)
        return errno;
    // Flushing the parent makes the new folder's entry durable.
    return SyncFolder(parent);
}
} // namespace

namespace Platform {
// An empty or relative XDG_STATE_HOME falls back to HOME.
QString UserStateFolder() {
    const QString xdg = qEnvironmentVariable("XDG_STATE_HOME");
    if (xdg.startsWith(u'/'))
        return QDir::cleanPath(xdg) + QStringLiteral("/tobrix");
    return QDir::cleanPath(qEnvironmentVariable("HOME")) + QStringLiteral("/.local/state/tobrix");
}

// A descriptor still open means the file was never committed, because Commit and Failed both set
// FFd to -1, so the file is closed and its name removed.
TDurableFile::~TDurableFile() {
    if (FFd < 0)
        return;
    ::close(FFd);
    ::unlink(QFile::encodeName(FPath).constData());
}

// Closes and removes the file once, so later calls see FFd -1 and fail with EBADF.
bool TDurableFile::Failed(int code, TFileError* error) {
    if (FFd >= 0) {
        ::close(FFd);
        ::unlink(QFile::encodeName(FPath).constData());
        FFd = -1;
    }
    return Fail(error, code, FPath);
}

// FPath is set first so that errors and Failed name the file. A failure to make the folder is
// reported against the folder. With O_EXCL the open fails with EEXIST when the name is taken, and
// FFd stays -1, so the destructor never removes a file this object did not create.
bool TDurableFile::Create(const QString& path, TFileError* error) {
    FPath = path;
    const QString folder = FolderOf(path);
    if (const int code = MakeFolders(folder))
        return Fail(error, code, folder);
    FFd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    return FFd >= 0 || Fail(error, errno, path);
}

bool TDurableFile::SyncName(TFileError* error) {
    if (FFd < 0)
        return Fail(error, EBADF, FPath);
    // The file's own flush first: on journalling file systems that commits its creation, so the folder's
    // flush after it finds nothing left to do.
    if (::fsync(FFd) != 0)
        return Failed(errno, error);
    // After this, Commit skips the folder flush because FNameSynced is set.
    if (const int code = SyncFolder(FolderOf(FPath)))
        return Failed(code, error);
    FNameSynced = true;
    return true;
}

bool TDurableFile::Write(const char* data, qsizetype size, TFileError* error) {
    if (FFd < 0)
        return Fail(error, EBADF, FPath);
    const int code = WriteAll(FFd, data, size);
    return code == 0 || Failed(code, error);
}

// The order is: flush the data, close, then flush the folder unless SyncName already did. A
// failure after the close removes the file, so no half-durable file is left behind.
bool TDurableFile::Commit(TFileError* error) {
    if (FFd < 0)
        return Fail(error, EBADF, FPath);
    if (::fsync(FFd) != 0)
        return Failed(errno, error);
    const int closed = ::close(FFd);
    const int code = closed != 0 ? errno : FNameSynced ? 0 : SyncFolder(FolderOf(FPath));
    // FFd is -1 from here whether or not the close succeeded, so the destructor never closes or
    // unlinks a committed file.
    FFd = -1;
    if (code != 0) {
        ::unlink(QFile::encodeName(FPath).constData());
        return Fail(error, code, FPath);
    }
    return true;
}

bool AppendLine(const QString& path, const QByteArray& line, TFileError* error) {
    // A nonzero code from Testing::InjectedFault is reported as the failure before the file is
    // touched.
    if (const int injected = Testing::InjectedFault(Testing::TFaultPoint::Append, path))
        return Fail(error, injected, path);
    // There is no O_CREAT, so a missing file fails with ENOENT instead of being made.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_APPEND | O_CLOEXEC);
    if (fd < 0)
        return Fail(error, errno, path);
    QByteArray bytes;
    bytes.reserve(line.size() + 2);
    struct stat st = {};
    char last = '\n';
    // If the last byte is not a line end, an earlier line was cut short, so a line end goes first.
    // If the size or the byte cannot be read, last stays '\n' and nothing is added.
    if (::fstat(fd, &st) == 0 && st.st_size > 0 && ::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n')
        bytes.append('\n');
    bytes.append(line);
    bytes.append('\n');
    // The whole buffer is written in one go, and O_APPEND puts each write at the file's current
    // end.
    int code = WriteAll(fd, bytes.constData(), bytes.size());
    // A close error counts only when the write succeeded, so the first failure is the one
    // reported.
    if (::close(fd) != 0 && code == 0)
        code = errno;
    return code == 0 || Fail(error, code, path);
}

TFileIdentity FileIdentity(const QString& path, bool followLinks) {
    // An empty path gives an identity that does not exist, with no system call.
    if (path.isEmpty())
        return {};
    return IdentityAt(AT_FDCWD, QFile::encodeName(path), followLinks ? 0 : AT_SYMLINK_NOFOLLOW);
}

TFileIdentity FileIdentityIn(const TFolder& folder, const QString& name) {
    if (!folder.IsOpen() || name.isEmpty())
        return {};
    // The name is looked up relative to the open folder's descriptor, not through a path.
    return IdentityAt(folder.Fd(), QFile::encodeName(name), AT_SYMLINK_NOFOLLOW);
}
} // namespace Platform
