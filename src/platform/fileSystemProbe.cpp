// The kind of a folder's file system from the system's own answers: statfs, the mount table, and for ext4 the
// folder's casefold attribute.
#include "platform/fileSystemProbe.h"

#include "base/pathParts.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <linux/fs.h>
#include <linux/magic.h>
#include <mntent.h>
#include <paths.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <optional>

namespace Platform {
namespace {
// The kinds that statfs names through <linux/magic.h>; Posix for FUSE and the rest, which need the mount
// table.
TFileSystemKind KindOfMagic(quint32 magic) {
    switch (magic) {
    case quint32(EXT4_SUPER_MAGIC): // also ext2 and ext3
        return TFileSystemKind::Ext;
    case quint32(BTRFS_SUPER_MAGIC):
        return TFileSystemKind::Btrfs;
    case quint32(XFS_SUPER_MAGIC):
        return TFileSystemKind::Xfs;
    case quint32(TMPFS_MAGIC):
        return TFileSystemKind::Tmpfs;
    case quint32(MSDOS_SUPER_MAGIC):
        return TFileSystemKind::Vfat;
    case quint32(EXFAT_SUPER_MAGIC):
        return TFileSystemKind::Exfat;
    case quint32(CIFS_SUPER_MAGIC):
    case quint32(SMB2_SUPER_MAGIC):
        return TFileSystemKind::Cifs;
    case quint32(NFS_SUPER_MAGIC):
        return TFileSystemKind::Nfs;
    case quint32(V9FS_MAGIC):
        return TFileSystemKind::NineP;
    default:
        return TFileSystemKind::Posix;
    }
}

struct TMountEntry {
    QByteArray Type;
    QByteArray Source;
};

// The mount table's entry of the mount that holds `canonical`: the deepest mount point above it, the later
// of two on one point (it hides the earlier), and only where that point is on `device` itself.
std::optional<TMountEntry> MountEntryOf(const QByteArray& canonical, dev_t device) {
    FILE* table = ::setmntent("/proc/self/mounts", "re");
    if (!table)
        table = ::setmntent(_PATH_MOUNTED, "re");
    if (!table)
        return std::nullopt;
    std::optional<TMountEntry> best;
    QByteArray bestPoint;
    mntent entry = {};
    char buffer[4096];
    while (::getmntent_r(table, &entry, buffer, sizeof buffer)) {
        const QByteArray point(entry.mnt_dir);
        const bool holds = point == "/" || canonical == point ||
                           (canonical.startsWith(point) && canonical.at(point.size()) == '/');
        if (!holds || point.size() < bestPoint.size())
            continue;
        bestPoint = point;
        best = TMountEntry{entry.mnt_type, entry.mnt_fsname};
    }
    ::endmntent(table);
    struct stat pointStat = {};
    if (!best || ::stat(bestPoint.constData(), &pointStat) != 0 || pointStat.st_dev != device)
        return std::nullopt;
    return best;
}

// exFAT and NTFS write their names into the boot sector, where a block device through FUSE tells which it
// holds; nothing when the device cannot be read (an ordinary user's mount of a USB stick).
TFileSystemKind KindOnDevice(const QByteArray& source) {
    const int fd = ::open(source.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return TFileSystemKind::FuseBlock;
    TFileSystemKind kind = TFileSystemKind::FuseBlock;
    struct stat facts = {};
    char head[11] = {};
    if (::fstat(fd, &facts) == 0 && (S_ISBLK(facts.st_mode) || S_ISREG(facts.st_mode)) &&
        ::pread(fd, head, sizeof head, 0) == ssize_t(sizeof head)) {
        const QByteArrayView name(head + 3, 8);
        if (name == "EXFAT   ")
            kind = TFileSystemKind::Exfat;
        else if (name == "NTFS    ")
            kind = TFileSystemKind::Ntfs;
    }
    ::close(fd);
    return kind;
}

bool HasCasefoldAttribute(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0; // the kernel reads and writes an int, whatever the request's declared size
    const bool casefold = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_CASEFOLD_FL) != 0;
    ::close(fd);
    return casefold;
}
} // namespace

TFileSystemKind KindOfMountType(QStringView type) {
    // FUSE types name their driver after a dot: "fuse.fusefat", "fuseblk.exfat".
    for (const QLatin1String fuse : {QLatin1String("fuse."), QLatin1String("fuseblk.")}) {
        if (type.startsWith(fuse)) {
            const QStringView driver = type.mid(fuse.size());
            if (driver == u"fusefat" || driver == u"vfat")
                return TFileSystemKind::Vfat;
            if (driver == u"exfat")
                return TFileSystemKind::Exfat;
            if (driver == u"ntfs" || driver == u"ntfs-3g" || driver == u"lowntfs-3g")
                return TFileSystemKind::Ntfs;
            return TFileSystemKind::Posix;
        }
    }
    struct TNamed {
        const char16_t* Type;
        TFileSystemKind Kind;
    };
    static constexpr TNamed Named[] = {
        {u"ext2", TFileSystemKind::Ext},  {u"ext3", TFileSystemKind::Ext},
        {u"ext4", TFileSystemKind::Ext},  {u"btrfs", TFileSystemKind::Btrfs},
        {u"xfs", TFileSystemKind::Xfs},   {u"tmpfs", TFileSystemKind::Tmpfs},
        {u"vfat", TFileSystemKind::Vfat}, {u"exfat", TFileSystemKind::Exfat},
        {u"ntfs", TFileSystemKind::Ntfs}, {u"ntfs3", TFileSystemKind::Ntfs},
        {u"cifs", TFileSystemKind::Cifs}, {u"smb3", TFileSystemKind::Cifs},
        {u"nfs", TFileSystemKind::Nfs},   {u"nfs4", TFileSystemKind::Nfs},
        {u"9p", TFileSystemKind::NineP},
    };
    for (const TNamed& named : Named) {
        if (type == QStringView(named.Type))
            return named.Kind;
    }
    return TFileSystemKind::Posix;
}

TFileSystemRules TFileSystemProbe::RulesOf(const QString& folder) {
    QString existing = folder.isEmpty() ? QStringLiteral(".") : folder;
    struct stat facts = {};
    while (::stat(QFile::encodeName(existing).constData(), &facts) != 0) {
        const QStringView parent = Base::FolderOfPath(existing);
        // A relative path without a folder part is made in the current folder.
        const QString next = parent.isEmpty() ? QStringLiteral(".") : parent.toString();
        if (next == existing)
            return RulesOfKind(TFileSystemKind::Posix);
        existing = next;
    }
    if (const auto known = FExisting.constFind(existing); known != FExisting.constEnd())
        return *known;
    const quint64 device = quint64(facts.st_dev);
    auto known = FDevices.constFind(device);
    if (known == FDevices.constEnd())
        known = FDevices.insert(device, DeviceOf(existing, device));
    TFileSystemKind kind = known->Kind;
    // Casefolding is set per folder, and a new folder takes it from the one it is made in.
    if (kind == TFileSystemKind::Ext && HasCasefoldAttribute(QFile::encodeName(existing)))
        kind = TFileSystemKind::ExtCasefold;
    TFileSystemRules rules = RulesOfKind(kind);
    rules.Name = known->Name;
    FExisting.insert(existing, rules);
    return rules;
}

TFileSystemProbe::TDevice TFileSystemProbe::DeviceOf(const QString& folder, quint64 device) {
    struct statfs facts = {};
    const TFileSystemKind byMagic = ::statfs(QFile::encodeName(folder).constData(), &facts) == 0
                                        ? KindOfMagic(quint32(facts.f_type))
                                        : TFileSystemKind::Posix;
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    const std::optional<TMountEntry> entry =
        canonical.isEmpty() ? std::nullopt : MountEntryOf(QFile::encodeName(canonical), dev_t(device));
    const QString type = entry ? QString::fromUtf8(entry->Type) : QString();

    TDevice found;
    if (byMagic != TFileSystemKind::Posix) {
        // The kernel's own driver: the mount table tells ext4 from ext3, ntfs3 from ntfs.
        found.Kind = byMagic;
        found.Name = entry && KindOfMountType(type) == byMagic ? type : KindName(byMagic);
        return found;
    }
    if (!entry)
        return {TFileSystemKind::Posix, KindName(TFileSystemKind::Posix)};
    found.Kind = type == u"fuseblk" ? KindOnDevice(entry->Source) : KindOfMountType(type);
    // A kernel type keeps its own name; FUSE drivers are named after the file system they read.
    found.Name = found.Kind == TFileSystemKind::Posix || found.Kind == TFileSystemKind::FuseBlock ||
                         !type.startsWith(u"fuse")
                     ? type
                     : KindName(found.Kind);
    return found;
}
} // namespace Platform
