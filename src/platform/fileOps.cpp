// File operations on POSIX: unnamed files linked in when complete, renameat2 with RENAME_NOREPLACE, openat2
// with RESOLVE_BENEATH, copy_file_range.
#include "platform/fileOps.h"

#include "platform/fileOpen.h"

#include "base/pathParts.h"

#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>

namespace {
using Platform::TFileError;
using Platform::TFileErrorKind;
using Platform::TFolder;
using Platform::Testing::TFaultPoint;

// A copy in progress under a visible name carries its process id, so a later run can tell a leftover of a
// killed process from a copy that is still being written.
const QString PartialPrefix = QStringLiteral(".tobrix-partial-");

Platform::Testing::TFaultHook& FaultHook() {
    static Platform::Testing::TFaultHook hook;
    return hook;
}

// Returns the injected errno for this point, or 0.
int Injected(TFaultPoint point, const QString& path) {
    const auto& hook = FaultHook();
    return hook ? hook(point, path) : 0;
}

QByteArray Native(const QString& path) {
    return QFile::encodeName(path);
}

bool Fail(TFileError* error, int code, const QString& path, TFileErrorKind kind = TFileErrorKind::Other) {
    if (error) {
        *error = Platform::FileErrorFromCode(code, path);
        if (kind != TFileErrorKind::Other)
            error->Kind = kind;
    }
    return false;
}

// A bare name lies in the current folder.
QString FolderOf(const QString& path) {
    const QStringView folder = Base::FolderOfPath(path);
    return folder.isEmpty() ? QStringLiteral(".") : folder.toString();
}

QString NameOf(const QString& path) {
    return Base::NameOfPath(path).toString();
}

class TFd {
public:
    explicit TFd(int fd = -1)
        : FFd(fd) {}
    ~TFd() { Close(); }
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    void Reset(int fd) {
        Close();
        FFd = fd;
    }
    int Get() const { return FFd; }
    int Release() { return std::exchange(FFd, -1); }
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

// Copies `size` bytes of an open file into another, as the source's stat gave them, so no further call is
// needed to find the end; a size of 0 reads to the end, as files of /proc and the like report no size.
// Returns 0 or an errno value.
int CopyBytes(int in, int out, off_t size, const QString& target) {
    constexpr off_t Chunk = 1 << 20;
    off_t left = size > 0 ? size : Chunk;
    bool useCopyRange = true;
    QByteArray buffer;
    for (;;) {
        if (const int injected = Injected(TFaultPoint::CopyWrite, target))
            return injected;
        const size_t want = size_t(std::min(left, Chunk));
        if (useCopyRange) {
            ssize_t n = -1;
            if (const int refused = Injected(TFaultPoint::CopyRange, target))
                errno = refused;
            else
                n = ::copy_file_range(in, nullptr, out, nullptr, want, 0);
            if (n == 0)
                return 0; // shorter than its stat said: it shrank meanwhile
            if (n > 0) {
                if (size > 0 && (left -= n) <= 0)
                    return 0;
                continue;
            }
            if (errno == EINTR)
                continue;
            if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP && errno != EPERM)
                return errno;
            useCopyRange = false; // not offered here: fall back to plain reads and writes
            buffer.resize(qsizetype(size > 0 ? std::min(size, Chunk) : Chunk));
            continue;
        }
        const ssize_t n = ::read(in, buffer.data(), std::min(want, size_t(buffer.size())));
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
        if (size > 0 && (left -= n) <= 0)
            return 0;
    }
}

// The process's umask, read once before any thread runs: reading it means setting it, which would race
// with files that other threads create.
const mode_t ProcessUmask = [] {
    const mode_t mask = ::umask(077);
    ::umask(mask);
    return mask;
}();

// Whether the mode given when the file was made already is its mode: the umask took nothing from it, no
// default ACL of the folder did, and it has no set-id or sticky bits, which creating may drop.
bool ModeSetOnCreate(mode_t mode, const TFolder& folder) {
    return (mode & 07000) == 0 && (mode & ProcessUmask) == 0 && !folder.HasDefaultAcl();
}

QByteArray TemporaryName(bool partial) {
    const QString random = QString::number(QRandomGenerator::global()->generate64(), 36);
    if (!partial)
        return Native(QStringLiteral(".tobrix-") + random + QStringLiteral(".tmp"));
    return Native(PartialPrefix + QString::number(::getpid()) + u'-' + random + QStringLiteral(".tmp"));
}

// A rename that never replaces: renameat2 where the file system offers the flag, else link and unlink.
int RenameNoReplaceAt(int fromDir, const QByteArray& from, int toDir, const QByteArray& to,
                      const QString& target) {
    if (const int injected = Injected(TFaultPoint::Rename, target))
        return injected;
    int code = Injected(TFaultPoint::NoReplaceFlag, target);
    if (code == 0)
        code =
            ::renameat2(fromDir, from.constData(), toDir, to.constData(), RENAME_NOREPLACE) == 0 ? 0 : errno;
    if (code != EINVAL && code != ENOSYS)
        return code;
    // The file system refuses the flag: a hard link cannot replace anything either.
    code = Injected(TFaultPoint::Link, target);
    if (code == 0)
        code = ::linkat(fromDir, from.constData(), toDir, to.constData(), 0) == 0 ? 0 : errno;
    if (code == 0) {
        if (::unlinkat(fromDir, from.constData(), 0) != 0) {
            const int failure = errno;
            ::unlinkat(toDir, to.constData(), 0);
            return failure;
        }
        return 0;
    }
    if (code != EPERM && code != EOPNOTSUPP && code != ENOSYS && code != EMLINK)
        return code;
    // Neither the flag nor hard links (old kernels, some FUSE file systems): look, then rename. Only a
    // process racing us in this very moment could still be replaced.
    struct stat st = {};
    if (::fstatat(toDir, to.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        return EEXIST;
    return ::renameat(fromDir, from.constData(), toDir, to.constData()) == 0 ? 0 : errno;
}

// Gives an unnamed file its name; fails when the name exists.
int LinkUnnamed(int fd, const TFolder& folder, const QByteArray& name, const QString& target) {
    if (const int injected = Injected(TFaultPoint::Publish, target))
        return injected;
    char procPath[64];
    std::snprintf(procPath, sizeof procPath, "/proc/self/fd/%d", fd);
    if (::linkat(AT_FDCWD, procPath, folder.Fd(), name.constData(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    if (errno != ENOENT)
        return errno;
    // No /proc: the direct form, which needs a privilege many processes lack.
    return ::linkat(fd, "", folder.Fd(), name.constData(), AT_EMPTY_PATH) == 0 ? 0 : errno;
}

struct TCopySource {
    TFd In;
    struct stat Stat = {};
};

// Creates the copy's file in the folder: unnamed where the file system can, else under a partial name.
int CreateCopyFile(const TFolder& folder, mode_t mode, bool allowUnnamed, const QString& target, TFd& out,
                   QByteArray& partialName) {
    if (allowUnnamed) {
        int code = Injected(TFaultPoint::TmpFile, target);
        if (code == 0) {
            out.Reset(::openat(folder.Fd(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
            if (out.Valid())
                return 0;
            code = errno;
        }
        // Only a file system without unnamed files gets the partial name; other failures are final.
        if (code != EOPNOTSUPP && code != EISDIR && code != EINVAL && code != ENOSYS)
            return code;
    }
    partialName = TemporaryName(true);
    out.Reset(::openat(folder.Fd(), partialName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    return out.Valid() ? 0 : errno;
}

// Fills an open copy from the source: bytes, permission bits, times and, when asked, a flush to disk.
int FillCopy(const TCopySource& source, const TFolder& folder, int out, bool flush, const QString& target) {
    const mode_t mode = source.Stat.st_mode & 07777;
    int code = CopyBytes(source.In.Get(), out, source.Stat.st_size, target);
    if (code == 0 && !ModeSetOnCreate(mode, folder) && ::fchmod(out, mode) != 0)
        code = errno;
    if (code == 0) {
        const struct timespec times[2] = {source.Stat.st_atim, source.Stat.st_mtim};
        if (::futimens(out, times) != 0)
            code = errno;
    }
    if (code == 0 && flush && ::fsync(out) != 0)
        code = errno;
    return code;
}

// The whole copy into the folder; returns 0 or an errno value. `allowUnnamed` false forces the partial name.
int CopyInto(const TCopySource& source, const TFolder& folder, const QString& name, bool overwrite,
             bool flush, bool allowUnnamed, const QString& target) {
    const mode_t mode = source.Stat.st_mode & 07777;
    const QByteArray nativeName = Native(name);
    TFd out;
    QByteArray partial;
    int code = CreateCopyFile(folder, mode, allowUnnamed, target, out, partial);
    if (code != 0)
        return code;
    code = FillCopy(source, folder, out.Get(), flush, target);
    const auto removePartial = [&] {
        if (!partial.isEmpty())
            ::unlinkat(folder.Fd(), partial.constData(), 0);
    };
    if (code != 0) {
        out.Close();
        removePartial();
        return code;
    }
    if (partial.isEmpty()) {
        if (!overwrite) {
            code = LinkUnnamed(out.Get(), folder, nativeName, target);
            if (code == EPERM || code == EOPNOTSUPP || code == EMLINK || code == ENOSYS)
                return CopyInto(source, folder, name, overwrite, flush, false, target);
            return code;
        }
        // Replacing: the complete copy gets a partial name first, then one rename puts it in place.
        partial = TemporaryName(true);
        code = LinkUnnamed(out.Get(), folder, partial, target);
        if (code == EPERM || code == EOPNOTSUPP || code == EMLINK || code == ENOSYS)
            return CopyInto(source, folder, name, overwrite, flush, false, target);
        if (code != 0)
            return code;
    } else if (out.Close() != 0) {
        code = errno;
        removePartial();
        return code;
    }
    if (overwrite) {
        code = Injected(TFaultPoint::Publish, target);
        if (code == 0 &&
            ::renameat(folder.Fd(), partial.constData(), folder.Fd(), nativeName.constData()) != 0)
            code = errno;
    } else {
        code = RenameNoReplaceAt(folder.Fd(), partial, folder.Fd(), nativeName, target);
    }
    if (code != 0)
        removePartial();
    return code;
}

bool OpenSource(const QString& path, TCopySource& source, TFileError* error) {
    source.In.Reset(::open(Native(path).constData(), O_RDONLY | O_CLOEXEC));
    if (!source.In.Valid() || ::fstat(source.In.Get(), &source.Stat) != 0)
        return Fail(error, errno, path);
    if (S_ISDIR(source.Stat.st_mode))
        return Fail(error, EISDIR, path);
    return true;
}

bool CopyOrFail(const QString& source, const TFolder& folder, const QString& name, bool overwrite, bool flush,
                TFileError* error) {
    TCopySource in;
    if (!OpenSource(source, in, error))
        return false;
    const QString target = folder.FilePath(name);
    const int code = CopyInto(in, folder, name, overwrite, flush, true, target);
    return code == 0 || Fail(error, code, target);
}

// Whether openat2 is there; unknown until first asked.
std::atomic<int> OpenAt2State{0}; // 0 unknown, 1 present, -1 missing

// Opens `relative` below the folder `rootFd` without leaving it; returns the descriptor or -errno, with
// -EXDEV for a name that would leave it.
int OpenBeneathFd(int rootFd, const QByteArray& relative, const QString& path) {
    const int injected = Injected(TFaultPoint::OpenBeneath, path);
    if (injected == 0 && OpenAt2State.load() >= 0) {
        struct open_how how = {};
        how.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
        how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
        for (int attempt = 0; attempt < 8; ++attempt) {
            const long fd = ::syscall(SYS_openat2, rootFd, relative.constData(), &how, sizeof how);
            if (fd >= 0) {
                OpenAt2State = 1;
                return int(fd);
            }
            if (errno == EAGAIN || errno == EINTR)
                continue; // a rename elsewhere raced the lookup
            if (errno != ENOSYS && !(errno == EPERM && OpenAt2State.load() == 0))
                return -errno;
            break;
        }
        if (OpenAt2State.load() == 0)
            OpenAt2State = -1;
    } else if (injected != 0 && injected != ENOSYS) {
        return -injected;
    }
    // No openat2: walk the parts and refuse every symbolic link among them.
    TFd current;
    int dir = rootFd;
    for (const QByteArray& part : relative.split('/')) {
        if (part.isEmpty())
            continue;
        struct stat st = {};
        if (::fstatat(dir, part.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            return -errno;
        if (S_ISLNK(st.st_mode))
            return -EXDEV;
        const int fd = ::openat(dir, part.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            return errno == ELOOP ? -EXDEV : -errno;
        current.Reset(fd);
        dir = fd;
    }
    return current.Valid() ? current.Release() : ::fcntl(rootFd, F_DUPFD_CLOEXEC, 0);
}

QString Joined(const QString& root, const QString& relative) {
    return root.endsWith(u'/') ? QString(root + relative) : QString(root + u'/' + relative);
}
} // namespace

namespace Platform {
namespace Testing {
void SetFaultHook(TFaultHook hook) {
    FaultHook() = std::move(hook);
}

int InjectedFault(TFaultPoint point, const QString& path) {
    return Injected(point, path);
}
} // namespace Testing

TFolder::~TFolder() {
    Close();
}

TFolder::TFolder(TFolder&& other) noexcept
    : FFd(std::exchange(other.FFd, -1))
    , FPath(std::move(other.FPath))
    , FDefaultAcl(std::exchange(other.FDefaultAcl, -1)) {}

TFolder& TFolder::operator=(TFolder&& other) noexcept {
    if (this != &other) {
        Close();
        FFd = std::exchange(other.FFd, -1);
        FPath = std::move(other.FPath);
        FDefaultAcl = std::exchange(other.FDefaultAcl, -1);
    }
    return *this;
}

void TFolder::Close() {
    if (FFd >= 0)
        ::close(FFd);
    FFd = -1;
    FDefaultAcl = -1;
}

bool TFolder::HasDefaultAcl() const {
    if (FDefaultAcl < 0) {
        // The folder is open only as a path, which the xattr calls do not take; its /proc name leads to it.
        char procPath[64];
        std::snprintf(procPath, sizeof procPath, "/proc/self/fd/%d", FFd);
        const bool none = ::getxattr(procPath, "system.posix_acl_default", nullptr, 0) < 0 &&
                          (errno == ENODATA || errno == ENOTSUP);
        // Anything else, /proc missing among it, counts as an ACL: the mode is then set once more.
        FDefaultAcl = none ? 0 : 1;
    }
    return FDefaultAcl == 1;
}

QString TFolder::FilePath(const QString& name) const {
    return Joined(FPath, name);
}

bool OpenFolder(const QString& path, TFolder& folder, TFileError* error) {
    const int fd = ::open(Native(path).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return Fail(error, errno, path);
    folder = TFolder(fd, path);
    return true;
}

bool OpenFolderBeneath(const QString& root, const QString& relative, TFolder& folder, QStringList* created,
                       TFileError* error) {
    TFolder rootFolder;
    if (!OpenFolder(root, rootFolder, error))
        return false;
    const QStringList parts = relative.split(u'/', Qt::SkipEmptyParts);
    if (parts.contains(QStringLiteral("..")))
        return Fail(error, EXDEV, Joined(root, relative), TFileErrorKind::LeavesFolder);
    if (parts.isEmpty()) {
        folder = std::move(rootFolder);
        return true;
    }
    const QString wanted = parts.join(u'/');
    int fd = OpenBeneathFd(rootFolder.Fd(), Native(wanted), Joined(root, wanted));
    if (fd == -ENOENT && created) {
        // Make the missing folders from the outside in, each looked up again below the root.
        // The walk starts from the root already open, not its path again, so the root cannot be swapped.
        TFolder parent(::fcntl(rootFolder.Fd(), F_DUPFD_CLOEXEC, 0), root);
        if (!parent.IsOpen())
            return Fail(error, errno, root);
        for (qsizetype i = 0; i < parts.size(); ++i) {
            const QString prefix = parts.mid(0, i + 1).join(u'/');
            const QString path = Joined(root, prefix);
            fd = OpenBeneathFd(rootFolder.Fd(), Native(prefix), path);
            if (fd == -ENOENT) {
                if (const int injected = Injected(TFaultPoint::MakeDir, path))
                    return Fail(error, injected, path);
                if (::mkdirat(parent.Fd(), Native(parts.at(i)).constData(), 0777) == 0)
                    created->append(path);
                else if (errno != EEXIST) // made meanwhile by someone else: not ours to remove later
                    return Fail(error, errno, path);
                fd = OpenBeneathFd(rootFolder.Fd(), Native(prefix), path);
            }
            if (fd < 0)
                return Fail(error, -fd, path,
                            fd == -EXDEV ? TFileErrorKind::LeavesFolder : TFileErrorKind::Other);
            parent = TFolder(fd, path);
        }
        folder = std::move(parent);
        return true;
    }
    const QString path = Joined(root, wanted);
    if (fd < 0)
        return Fail(error, -fd, path, fd == -EXDEV ? TFileErrorKind::LeavesFolder : TFileErrorKind::Other);
    folder = TFolder(fd, path);
    return true;
}

bool CopyFileInto(const QString& source, const TFolder& folder, const QString& name, bool overwrite,
                  TFileError* error) {
    if (overwrite && SameFileIn(source, folder, name))
        return true; // copying a file over itself would only make a second copy of it
    return CopyOrFail(source, folder, name, overwrite, false, error);
}

namespace {
// A move of the file `from` (relative to `fromDir`, or a path with AT_FDCWD) whose path is `source`.
// A source named by its path, or by its name inside an open folder; its path is put together only where a
// message or a copy needs it, not for every file of a run.
struct TSource {
    const TFolder* Folder = nullptr;
    const QString& Text;

    QString Path() const { return Folder ? Folder->FilePath(Text) : Text; }
    int Dir() const { return Folder ? Folder->Fd() : AT_FDCWD; }
};

// The target's path for the test hook only; failures build it themselves.
QString HookedPath(const TFolder& folder, const QString& name) {
    return FaultHook() ? folder.FilePath(name) : QString();
}

bool MoveNoReplaceAt(const TSource& source, const TFolder& folder, const QString& name, TFileError* error) {
    const QByteArray from = Native(source.Text);
    const QByteArray to = Native(name);
    const int code = RenameNoReplaceAt(source.Dir(), from, folder.Fd(), to, HookedPath(folder, name));
    if (code == 0)
        return true;
    if (code != EXDEV)
        return Fail(error, code, code == EEXIST ? folder.FilePath(name) : source.Path());
    // Another file system: the source goes only once its copy is complete and on disk.
    const QString sourcePath = source.Path();
    if (!CopyOrFail(sourcePath, folder, name, false, true, error))
        return false;
    const int unlinkInjected = Injected(TFaultPoint::Unlink, sourcePath);
    if (unlinkInjected != 0 || ::unlinkat(source.Dir(), from.constData(), 0) != 0) {
        const int failure = unlinkInjected ? unlinkInjected : errno;
        ::unlinkat(folder.Fd(), to.constData(), 0);
        return Fail(error, failure, sourcePath);
    }
    return true;
}

bool MoveReplaceAt(const TSource& source, const TFolder& folder, const QString& name, TFileError* error) {
    const QByteArray from = Native(source.Text);
    int code = Injected(TFaultPoint::Rename, HookedPath(folder, name));
    if (code == 0 && ::renameat(source.Dir(), from.constData(), folder.Fd(), Native(name).constData()) == 0)
        return true;
    if (code == 0)
        code = errno;
    const QString sourcePath = source.Path();
    if (code != EXDEV)
        return Fail(error, code, sourcePath);
    if (!CopyOrFail(sourcePath, folder, name, true, true, error))
        return false;
    const int unlinkInjected = Injected(TFaultPoint::Unlink, sourcePath);
    if (unlinkInjected != 0 || ::unlinkat(source.Dir(), from.constData(), 0) != 0)
        return Fail(error, unlinkInjected ? unlinkInjected : errno,
                    sourcePath); // both copies remain: nothing lost
    return true;
}
} // namespace

bool MoveFileNoReplaceInto(const QString& source, const TFolder& folder, const QString& name,
                           TFileError* error) {
    return MoveNoReplaceAt({nullptr, source}, folder, name, error);
}

bool MoveFileNoReplaceInto(const TFolder& sourceFolder, const QString& sourceName, const TFolder& folder,
                           const QString& name, TFileError* error) {
    return MoveNoReplaceAt({&sourceFolder, sourceName}, folder, name, error);
}

bool MoveFileReplaceInto(const QString& source, const TFolder& folder, const QString& name,
                         TFileError* error) {
    return MoveReplaceAt({nullptr, source}, folder, name, error);
}

bool MoveFileReplaceInto(const TFolder& sourceFolder, const QString& sourceName, const TFolder& folder,
                         const QString& name, TFileError* error) {
    return MoveReplaceAt({&sourceFolder, sourceName}, folder, name, error);
}

bool RenameSameFileInto(const QString& source, const TFolder& folder, const QString& name,
                        TFileError* error) {
    const QString target = folder.FilePath(name);
    const QByteArray from = Native(source);
    const QByteArray to = Native(name);
    // Where the names differ for the file system, a plain no-replace rename does it.
    int code = RenameNoReplaceAt(AT_FDCWD, from, folder.Fd(), to, target);
    if (code == 0)
        return true;
    if (code != EEXIST)
        return Fail(error, code, source);
    const QByteArray temporary = TemporaryName(false);
    code = RenameNoReplaceAt(AT_FDCWD, from, folder.Fd(), temporary, source);
    if (code != 0)
        return Fail(error, code, source);
    code = RenameNoReplaceAt(folder.Fd(), temporary, folder.Fd(), to, target);
    if (code != 0) {
        ::renameat(folder.Fd(), temporary.constData(), AT_FDCWD, from.constData());
        return Fail(error, code, target);
    }
    return true;
}

bool EntryExistsIn(const TFolder& folder, const QString& name) {
    struct stat st = {};
    return !name.isEmpty() && ::fstatat(folder.Fd(), Native(name).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

bool SameFileIn(const QString& source, const TFolder& folder, const QString& name) {
    struct stat sa = {};
    struct stat sb = {};
    if (::stat(Native(source).constData(), &sa) != 0 ||
        ::fstatat(folder.Fd(), Native(name).constData(), &sb, 0) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

void RemoveStaleTemporaries(const TFolder& folder) {
    const int fd = ::openat(folder.Fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return;
    }
    const QByteArray prefix = Native(PartialPrefix);
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (!name.startsWith(prefix))
            continue;
        const qsizetype dash = name.indexOf('-', prefix.size());
        bool ok = false;
        const pid_t pid = pid_t(name.mid(prefix.size(), dash - prefix.size()).toInt(&ok));
        // Only what a process that is gone left behind: another run may be writing its copy right now.
        if (ok && pid > 0 && pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH)
            ::unlinkat(::dirfd(dir), name.constData(), 0);
    }
    ::closedir(dir);
}

namespace {
// Runs an operation on a full target path through its opened folder.
template <typename TOperation>
bool InFolderOf(const QString& target, TFileError* error, TOperation operation) {
    TFolder folder;
    return OpenFolder(FolderOf(target), folder, error) && operation(folder, NameOf(target));
}
} // namespace

bool CopyFile(const QString& source, const QString& target, bool overwrite, TFileError* error) {
    return InFolderOf(target, error, [&](const TFolder& folder, const QString& name) {
        return CopyFileInto(source, folder, name, overwrite, error);
    });
}

bool MoveFileNoReplace(const QString& source, const QString& target, TFileError* error) {
    return InFolderOf(target, error, [&](const TFolder& folder, const QString& name) {
        return MoveFileNoReplaceInto(source, folder, name, error);
    });
}

bool MoveFileReplace(const QString& source, const QString& target, TFileError* error) {
    return InFolderOf(target, error, [&](const TFolder& folder, const QString& name) {
        return MoveFileReplaceInto(source, folder, name, error);
    });
}

bool RenameSameFile(const QString& source, const QString& target, TFileError* error) {
    return InFolderOf(target, error, [&](const TFolder& folder, const QString& name) {
        return RenameSameFileInto(source, folder, name, error);
    });
}

bool DeleteFile(const QString& path, TFileError* error) {
    if (const int injected = Injected(TFaultPoint::Unlink, path))
        return Fail(error, injected, path);
    if (::unlink(Native(path).constData()) != 0)
        return Fail(error, errno, path);
    return true;
}

bool ForceDirectories(const QString& folder, QStringList& created, TFileError* error) {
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
        if (const int injected = Injected(TFaultPoint::MakeDir, dir))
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

bool RemoveFolder(const QString& folder, TFileError* error) {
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
