// Facts about one file as the scanner, the run and the expression functions read them.
#pragma once

#include <QDateTime>
#include <QString>

namespace Platform {
struct TFileFacts {
    bool Exists = false;
    bool IsDir = false;
    bool IsSymLink = false;
    qint64 Size = 0;
    QDateTime Modified; // local time
    QDateTime Accessed;
    QDateTime Created;     // birth time where the file system records it, else the modification time
    bool ReadOnly = false; // the owner's write bit is clear
    bool Hidden = false;   // the name starts with '.'
};

// Reads the facts of `path` without following a final symbolic link when `followLinks` is false.
TFileFacts StatFile(const QString& path, bool followLinks = true);

bool FileExists(const QString& path); // an existing entry that is not a folder
bool DirExists(const QString& path);
} // namespace Platform
