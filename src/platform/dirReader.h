// Directory listing and raw file facts for the folder scanner: entries in file-system order, UTC times.
#pragma once

#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {
enum class TEntryKind {
    Unknown, // the file system did not say; ask Stat
    File,
    Dir,
    SymLink,
    Other, // devices, pipes, sockets
};

struct TDirEntry {
    std::string Native; // the name as the file system stores it (short names need no allocation)
    QString Name;
    TEntryKind Kind = TEntryKind::Unknown;
    // False when Native is not valid text: Name then holds replacement characters and names another file.
    bool Decodable = true;
    // Only ASCII characters, which compare and fold without tables.
    bool Ascii = false;
    // The inode the folder lists for the name (d_ino): with the folder's device it identifies the file
    // without a stat call of its own.
    quint64 Inode = 0;
};

// A folder's names as the file system stores them, with their inodes, read with no decoding and no
// allocation per entry: for looking many names up at once.
struct TFolderInodes {
    struct TEntry {
        size_t Offset; // into Names
        size_t Size;
        quint64 Inode;
    };
    std::string Names; // every name, one after the other
    std::vector<TEntry> Entries;

    std::string_view Name(const TEntry& entry) const { return {Names.data() + entry.Offset, entry.Size}; }
};

// File facts with times as milliseconds since 1970-01-01 UTC, cheap enough for 100,000 entries.
struct TRawFileFacts {
    bool Exists = false;
    bool IsDir = false;
    bool IsSymLink = false; // the entry itself is a link (only when read without following it)
    bool ReadOnly = false;  // the owner's write bit is clear
    qint64 Size = 0;
    qint64 ModifiedMs = 0;
    qint64 AccessedMs = 0;
    qint64 CreatedMs = 0; // birth time where the file system records it, else the modification time
};

// An open folder. The process's current folder is never changed: entries are read relative to it.
class TDirectory {
public:
    TDirectory() = default;
    ~TDirectory();
    TDirectory(const TDirectory&) = delete;
    TDirectory& operator=(const TDirectory&) = delete;

    bool Open(const QString& path);
    void Close();
    bool IsOpen() const { return FFd >= 0; }
    // Every entry, "." and ".." included, in the order the file system returns them.
    bool ReadEntries(std::vector<TDirEntry>& entries) const;
    bool ReadInodes(TFolderInodes& inodes) const;
    TRawFileFacts Stat(const std::string& nativeName, bool followLinks) const;
    // The device the folder lies on (0 when it cannot be read); its files share it, mount points aside.
    quint64 Device() const;

private:
    int FFd = -1;
    // Whether the folder was read since it was opened: only then is it read again from its start.
    mutable bool FRead = false;
};

TRawFileFacts StatFileRaw(const QString& path, bool followLinks = true);

// A moment as local calendar fields; DayOfWeek counts from 1 = Sunday.
struct TLocalTimeParts {
    int Year = 1899;
    int Month = 12;
    int Day = 30;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int MSec = 0;
    int DayOfWeek = 7;
};

TLocalTimeParts LocalTimeParts(qint64 msecsSinceEpoch);
} // namespace Platform
