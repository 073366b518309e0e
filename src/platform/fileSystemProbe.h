// Finds out which kind of file system holds a folder, and so which rules its names follow.
#pragma once

#include "platform/fileSystemRules.h"

#include <QHash>
#include <QString>
#include <QStringView>

namespace Platform {
// The kind that a mount table's file-system type names: "ext4", "vfat", "fuse.fusefat", "cifs" ...; Posix
// for a type it does not know and for "fuseblk", whose kind only its device tells.
TFileSystemKind KindOfMountType(QStringView type);

// Asks the system once per device: a run keeps one for all its folders. Not shared between threads.
class TFileSystemProbe {
public:
    // The rules of names in `folder`; a folder that does not exist yet is asked through the nearest one above
    // it that does, where it would be made.
    TFileSystemRules RulesOf(const QString& folder);

private:
    struct TDevice {
        TFileSystemKind Kind = TFileSystemKind::Posix;
        QString Name;
    };
    TDevice DeviceOf(const QString& folder, quint64 device);

    QHash<quint64, TDevice> FDevices;
    // Folders the run makes are mostly made in a few existing ones.
    QHash<QString, TFileSystemRules> FExisting;
};
} // namespace Platform
