// The rule table of the file-system kinds and the check of one name.
#include "platform/fileSystemRules.h"

namespace Platform {
namespace {
// The characters Windows refuses in names; '/' and '\' never reach a name, they separate its folders.
const QString WindowsForbidden = QStringLiteral("\"*:<>?\\|");

TFileSystemRules WindowsRules(TFileSystemKind kind, bool ignoresCase) {
    TFileSystemRules rules;
    rules.Kind = kind;
    rules.Name = KindName(kind);
    rules.ForbiddenCharacters = WindowsForbidden;
    for (const QChar c : WindowsForbidden)
        rules.ForbiddenAscii[c.unicode() / 64] |= quint64(1) << (c.unicode() % 64);
    rules.ForbidsControlCharacters = true;
    // Windows cannot open such names on any of its file systems, and Linux drivers of some drop the dots
    // silently: the file would end up under another name than the run recorded.
    rules.ForbidsTrailingDotOrBlank = true;
    rules.ReservesDeviceNames = true;
    rules.LengthUnit = TNameLengthUnit::Utf16Units;
    rules.IgnoresCase = ignoresCase;
    return rules;
}

TFileSystemRules PosixRules(TFileSystemKind kind) {
    TFileSystemRules rules;
    rules.Kind = kind;
    rules.Name = KindName(kind);
    return rules;
}
} // namespace

QString KindName(TFileSystemKind kind) {
    switch (kind) {
    case TFileSystemKind::Posix:
        return QStringLiteral("unknown");
    case TFileSystemKind::Ext:
    case TFileSystemKind::ExtCasefold:
        return QStringLiteral("ext4");
    case TFileSystemKind::Btrfs:
        return QStringLiteral("btrfs");
    case TFileSystemKind::Xfs:
        return QStringLiteral("xfs");
    case TFileSystemKind::Tmpfs:
        return QStringLiteral("tmpfs");
    case TFileSystemKind::Vfat:
        return QStringLiteral("vfat");
    case TFileSystemKind::Exfat:
        return QStringLiteral("exfat");
    case TFileSystemKind::Ntfs:
        return QStringLiteral("ntfs");
    case TFileSystemKind::Cifs:
        return QStringLiteral("cifs");
    case TFileSystemKind::Nfs:
        return QStringLiteral("nfs");
    case TFileSystemKind::NineP:
        return QStringLiteral("9p");
    case TFileSystemKind::FuseBlock:
        return QStringLiteral("fuseblk");
    }
    return {};
}

TFileSystemRules RulesOfKind(TFileSystemKind kind) {
    switch (kind) {
    case TFileSystemKind::Vfat:
    case TFileSystemKind::Exfat:
    case TFileSystemKind::Cifs:
        return WindowsRules(kind, true);
    // NTFS keeps letter case apart on Linux (ntfs-3g, ntfs3); for a block device through FUSE whose kind
    // is unknown, the folder itself is asked.
    case TFileSystemKind::Ntfs:
    case TFileSystemKind::FuseBlock:
        return WindowsRules(kind, false);
    case TFileSystemKind::ExtCasefold: {
        // The casefold attribute compares names folded and normalised.
        TFileSystemRules rules = PosixRules(kind);
        rules.IgnoresCase = true;
        rules.IgnoresNormalization = true;
        return rules;
    }
    case TFileSystemKind::Posix:
    case TFileSystemKind::Ext:
    case TFileSystemKind::Btrfs:
    case TFileSystemKind::Xfs:
    case TFileSystemKind::Tmpfs:
    case TFileSystemKind::Nfs:
    case TFileSystemKind::NineP:
        break;
    }
    return PosixRules(kind);
}

qsizetype Utf8Length(QStringView name) {
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        if (c < 0x80) {
            ++bytes;
        } else if (c < 0x800) {
            bytes += 2;
        } else if (QChar::isHighSurrogate(c) && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            bytes += 4;
            ++i;
        } else {
            bytes += 3; // a lone surrogate is written as a replacement character of 3 bytes
        }
    }
    return bytes;
}

bool IsReservedDeviceName(QStringView name) {
    const qsizetype dot = name.indexOf(u'.');
    QStringView base = dot < 0 ? name : name.left(dot);
    // Windows ignores blanks before the extension as well: "CON .txt" is the console too.
    while (!base.isEmpty() && base.back() == u' ')
        base.chop(1);
    if (base.size() == 3) {
        for (const char* device : {"CON", "PRN", "AUX", "NUL"}) {
            if (base.compare(QLatin1String(device), Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    }
    if (base.size() == 4 && base[3] >= u'1' && base[3] <= u'9') {
        const QStringView stem = base.left(3);
        return stem.compare(QLatin1String("COM"), Qt::CaseInsensitive) == 0 ||
               stem.compare(QLatin1String("LPT"), Qt::CaseInsensitive) == 0;
    }
    return false;
}

TNameBreach CheckName(QStringView name, const TFileSystemRules& rules) {
    TNameBreach breach;
    for (const QChar c : name) {
        // NUL would end the name on its way to the system, whatever the file system.
        if (c.unicode() == 0 || (rules.ForbidsControlCharacters && c.unicode() < 32)) {
            breach.Rule = TNameRule::ControlCharacter;
            return breach;
        }
        const char16_t code = c.unicode();
        const bool forbidden = code < 128 ? (rules.ForbiddenAscii[code / 64] >> (code % 64)) & 1
                                          : rules.ForbiddenCharacters.contains(c);
        if (forbidden) {
            breach.Rule = TNameRule::ForbiddenCharacter;
            breach.Character = c;
            return breach;
        }
    }
    if (rules.ForbidsTrailingDotOrBlank && !name.isEmpty() && (name.back() == u'.' || name.back() == u' ')) {
        breach.Rule = TNameRule::TrailingDotOrBlank;
        return breach;
    }
    if (rules.ReservesDeviceNames && IsReservedDeviceName(name)) {
        breach.Rule = TNameRule::ReservedName;
        return breach;
    }
    // A name of at most a quarter of the limit in UTF-16 units fits in either unit: most names stop here.
    if (name.size() * 4 <= rules.MaxNameLength)
        return breach;
    const qsizetype length = rules.LengthUnit == TNameLengthUnit::Bytes ? Utf8Length(name) : name.size();
    if (length > rules.MaxNameLength) {
        breach.Rule = TNameRule::TooLong;
        breach.Length = length;
    }
    return breach;
}
} // namespace Platform
