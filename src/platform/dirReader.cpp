// Folder entries through getdents64 (readdir elsewhere) and facts through statx relative to the open folder.
#include "platform/dirReader.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {
qint64 ToMs(const struct statx_timestamp& ts) {
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

Platform::TRawFileFacts FromStatx(const struct statx& st) {
    Platform::TRawFileFacts facts;
    facts.Exists = true;
    facts.IsDir = S_ISDIR(st.stx_mode);
    facts.IsSymLink = S_ISLNK(st.stx_mode);
    facts.ReadOnly = (st.stx_mode & S_IWUSR) == 0;
    facts.Size = qint64(st.stx_size);
    facts.ModifiedMs = ToMs(st.stx_mtime);
    facts.AccessedMs = ToMs(st.stx_atime);
    facts.CreatedMs = (st.stx_mask & STATX_BTIME) ? ToMs(st.stx_btime) : facts.ModifiedMs;
    return facts;
}

Platform::TRawFileFacts StatAt(int dirFd, const char* name, bool followLinks) {
    struct statx st = {};
    const int flags = followLinks ? 0 : AT_SYMLINK_NOFOLLOW;
    if (statx(dirFd, name, flags, STATX_BASIC_STATS | STATX_BTIME, &st) != 0)
        return {};
    return FromStatx(st);
}

Platform::TEntryKind KindOf(unsigned char type) {
    switch (type) {
    case DT_REG:
        return Platform::TEntryKind::File;
    case DT_DIR:
        return Platform::TEntryKind::Dir;
    case DT_LNK:
        return Platform::TEntryKind::SymLink;
    case DT_UNKNOWN:
        return Platform::TEntryKind::Unknown;
    default:
        return Platform::TEntryKind::Other;
    }
}
void AddEntry(std::vector<Platform::TDirEntry>& entries, const char* name, unsigned char type,
              quint64 inode) {
    Platform::TDirEntry entry;
    entry.Native = name;
    entry.Inode = inode;
    const QByteArray native = QByteArray::fromRawData(name, qsizetype(entry.Native.size()));
    entry.Ascii = std::all_of(entry.Native.begin(), entry.Native.end(),
                              [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (entry.Ascii) {
        entry.Name = QString::fromLatin1(native);
    } else {
        entry.Name = QFile::decodeName(native);
        // Only a name with a replacement character can have lost bytes; most names are spared the check.
        entry.Decodable = !entry.Name.contains(QChar(QChar::ReplacementCharacter)) ||
                          QFile::encodeName(entry.Name) == native;
    }
    entry.Kind = KindOf(type);
    entries.push_back(std::move(entry));
}

// Calls `add` with the name, type and inode of every entry, "." and ".." included, in the order the file
// system returns them. A folder read before is read again from its start (`rewind`).
template <typename TAdd> bool ListFolder(int fd, bool rewind, TAdd&& add) {
    if (fd < 0)
        return false;
#ifdef __linux__
    // The entries straight from the kernel into one buffer per thread, instead of a stream opened, allocated
    // and closed for every folder of a large tree.
    thread_local std::vector<char> buffer(32768);
    if (rewind && ::lseek(fd, 0, SEEK_SET) != 0)
        return false;
    for (;;) {
        const ssize_t filled = ::getdents64(fd, buffer.data(), buffer.size());
        if (filled < 0)
            return false;
        if (filled == 0)
            return true;
        for (ssize_t at = 0; at < filled;) {
            const auto* e = reinterpret_cast<const struct dirent64*>(buffer.data() + at);
            add(e->d_name, e->d_type, quint64(e->d_ino));
            at += e->d_reclen;
        }
    }
#else
    (void)rewind;
    // fdopendir takes over the descriptor it is given, so it gets its own copy.
    const int own = ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (own < 0)
        return false;
    DIR* dir = ::fdopendir(own);
    if (!dir) {
        ::close(own);
        return false;
    }
    while (const struct dirent* e = ::readdir(dir))
        add(e->d_name, e->d_type, quint64(e->d_ino));
    ::closedir(dir);
    return true;
#endif
}
} // namespace

namespace Platform {
TDirectory::~TDirectory() {
    Close();
}

void TDirectory::Close() {
    if (FFd >= 0)
        ::close(FFd);
    FFd = -1;
}

bool TDirectory::Open(const QString& path) {
    Close();
    if (path.isEmpty())
        return false;
    const QByteArray native = QFile::encodeName(path);
    FFd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    FRead = false;
    return FFd >= 0;
}

bool TDirectory::ReadEntries(std::vector<TDirEntry>& entries) const {
    entries.clear();
    return ListFolder(FFd, std::exchange(FRead, true),
                      [&entries](const char* name, unsigned char type, quint64 inode) {
                          AddEntry(entries, name, type, inode);
                      });
}

bool TDirectory::ReadInodes(TFolderInodes& inodes) const {
    inodes.Names.clear();
    inodes.Entries.clear();
    return ListFolder(FFd, std::exchange(FRead, true),
                      [&inodes](const char* name, unsigned char, quint64 inode) {
                          const size_t size = std::strlen(name);
                          inodes.Entries.push_back({inodes.Names.size(), size, inode});
                          inodes.Names.append(name, size);
                      });
}

quint64 TDirectory::Device() const {
    struct stat st = {};
    if (FFd < 0 || ::fstat(FFd, &st) != 0)
        return 0;
    return quint64(st.st_dev);
}

TRawFileFacts TDirectory::Stat(const std::string& nativeName, bool followLinks) const {
    if (FFd < 0)
        return {};
    return StatAt(FFd, nativeName.c_str(), followLinks);
}

TRawFileFacts StatFileRaw(const QString& path, bool followLinks) {
    if (path.isEmpty())
        return {};
    const QByteArray native = QFile::encodeName(path);
    return StatAt(AT_FDCWD, native.constData(), followLinks);
}

TLocalTimeParts LocalTimeParts(qint64 msecsSinceEpoch) {
    // localtime_r does not promise to read the zone; one tzset() per process is enough for a scan.
    static std::once_flag zoneRead;
    std::call_once(zoneRead, [] { ::tzset(); });
    qint64 seconds = msecsSinceEpoch / 1000;
    qint64 ms = msecsSinceEpoch % 1000;
    if (ms < 0) {
        ms += 1000;
        --seconds;
    }
    const time_t t = time_t(seconds);
    struct tm local = {};
    TLocalTimeParts parts;
    if (!::localtime_r(&t, &local))
        return parts;
    parts.Year = local.tm_year + 1900;
    parts.Month = local.tm_mon + 1;
    parts.Day = local.tm_mday;
    parts.Hour = local.tm_hour;
    parts.Minute = local.tm_min;
    parts.Second = local.tm_sec;
    parts.MSec = int(ms);
    parts.DayOfWeek = local.tm_wday + 1;
    return parts;
}
} // namespace Platform
