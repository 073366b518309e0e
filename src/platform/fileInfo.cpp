// File facts through statx, which also gives the birth time where the file system keeps one.
#include "platform/fileInfo.h"

#include "base/pathParts.h"

#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>

namespace {
// Sub-millisecond nanoseconds are truncated, and the time is given in local time.
QDateTime FromTimestamp(const struct statx_timestamp& ts) {
    return QDateTime::fromMSecsSinceEpoch(qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000).toLocalTime();
}

// A folder named with a trailing slash keeps its own name.
QStringView NameOf(QStringView path) {
    // "/a/b//" becomes "/a/b", whose name is "b"; the size check keeps "/" itself intact.
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return Base::NameOfPath(path);
}
} // namespace

namespace Platform {
// An empty path, or a failed statx, gives the default facts with Exists false. Hidden is decided
// by the name alone.
TFileFacts StatFile(const QString& path, bool followLinks) {
    TFileFacts facts;
    if (path.isEmpty())
        return facts;
    const QByteArray native = QFile::encodeName(path);
    struct statx st = {};
    const int flags = followLinks ? 0 : AT_SYMLINK_NOFOLLOW;
    if (statx(AT_FDCWD, native.constData(), flags, STATX_BASIC_STATS | STATX_BTIME, &st) != 0)
        return facts;
    facts.Exists = true;
    facts.IsDir = S_ISDIR(st.stx_mode);
    facts.IsSymLink = S_ISLNK(st.stx_mode);
    facts.Size = qint64(st.stx_size);
    facts.Modified = FromTimestamp(st.stx_mtime);
    facts.Accessed = FromTimestamp(st.stx_atime);
    // The birth time is requested but may not be filled in, so stx_mask tells whether it is
    // present.
    facts.Created = (st.stx_mask & STATX_BTIME) ? FromTimestamp(st.stx_btime) : facts.Modified;
    facts.ReadOnly = (st.stx_mode & S_IWUSR) == 0;
    facts.Hidden = NameOf(path).startsWith(u'.');
    return facts;
}

// This follows links, so a link to a file counts as a file, and a link that leads nowhere does
// not.
bool FileExists(const QString& path) {
    const TFileFacts facts = StatFile(path);
    return facts.Exists && !facts.IsDir;
}

bool DirExists(const QString& path) {
    const TFileFacts facts = StatFile(path);
    return facts.Exists && facts.IsDir;
}
} // namespace Platform
