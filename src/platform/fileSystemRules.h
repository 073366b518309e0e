// The rules that each kind of file system sets for names, as plain data, and the check of a name against
// them.
#pragma once

#include <QString>
#include <QStringView>
#include <array>

namespace Platform {
enum class TFileSystemKind {
    Posix,       // any other: only '/' and NUL are refused, 255 bytes
    Ext,         // ext2, ext3, ext4
    ExtCasefold, // an ext4 folder with the casefold attribute
    Btrfs,
    Xfs,
    Tmpfs,
    Vfat,
    Exfat,
    Ntfs,
    Cifs,
    Nfs,
    NineP,
    // A block device through FUSE whose file system could not be read: exFAT or NTFS, both with Windows
    // rules.
    FuseBlock,
};

enum class TNameLengthUnit {
    Bytes,      // as the name is stored on Linux: UTF-8
    Utf16Units, // as Windows counts
};

struct TFileSystemRules {
    TFileSystemKind Kind = TFileSystemKind::Posix;
    // How messages name the file system: "ext4", "exfat", "vfat".
    QString Name;
    // Refused besides '/' and NUL, which no Linux name can hold; the ASCII ones also as bits, one per code,
    // which RulesOfKind sets so that a name is checked without a search per character.
    QString ForbiddenCharacters;
    std::array<quint64, 2> ForbiddenAscii{};
    bool ForbidsControlCharacters = false; // 1 to 31
    bool ForbidsTrailingDotOrBlank = false;
    bool ReservesDeviceNames = false; // CON, PRN, AUX, NUL, COM1-COM9, LPT1-LPT9, also with an extension
    int MaxNameLength = 255;
    TNameLengthUnit LengthUnit = TNameLengthUnit::Bytes;
    // Names that differ only so are one entry of a folder.
    bool IgnoresCase = false;
    bool IgnoresNormalization = false;
};

// The rules of a kind, named after it; the name of a kind as messages give it.
TFileSystemRules RulesOfKind(TFileSystemKind kind);
QString KindName(TFileSystemKind kind);

// What a name breaks first: its characters, then its end, then its meaning, then its length.
enum class TNameRule {
    None,
    ControlCharacter,
    ForbiddenCharacter,
    TrailingDotOrBlank,
    ReservedName,
    TooLong,
};

struct TNameBreach {
    TNameRule Rule = TNameRule::None;
    QChar Character;      // ForbiddenCharacter
    qsizetype Length = 0; // TooLong, in the rules' unit

    bool IsBreach() const { return Rule != TNameRule::None; }
};

// One part of a path (a file or folder name) against the rules.
TNameBreach CheckName(QStringView name, const TFileSystemRules& rules);

// The length of a name in bytes as Linux stores it (UTF-8), without making the bytes.
qsizetype Utf8Length(QStringView name);
// Whether the name, up to its first dot, is one of the device names Windows reserves.
bool IsReservedDeviceName(QStringView name);
} // namespace Platform
