// The user's state folder and the few file operations its records need: a new file made durable at once, a
// line appended later, and the identity (device and inode) of a file wherever it was moved.
#pragma once

#include "platform/fileOps.h"

#include <QByteArray>
#include <QString>

namespace Platform {
// $XDG_STATE_HOME/tobrix when that variable holds an absolute path, else $HOME/.local/state/tobrix.
QString UserStateFolder();

// Creates `path` as a new file, never over an existing one (TargetExists), readable by the user only,
// holding `bytes`. Missing folders are made for the user only. Returns once the data and the file's name
// are on disk (the file and its folder flushed); a failure removes the file again.
bool WriteNewFileDurably(const QString& path, const QByteArray& bytes, TFileError* error = nullptr);

// Appends `line` and a line end to an existing file, starting a new line first when an earlier append was
// cut short. Not flushed: losing it to a power cut costs a note, never a file.
bool AppendLine(const QString& path, const QByteArray& line, TFileError* error = nullptr);

// What tells one file from every other on the system, and whether it changed since.
struct TFileIdentity {
    bool Exists = false;
    bool IsDir = false;
    bool IsFile = false; // a regular file (not a folder, link, device or pipe)
    quint64 Device = 0;
    quint64 Inode = 0;
    qint64 Size = 0;
    qint64 ModifiedNs = 0; // nanoseconds since 1970
};

// The identity of what is at `path`; a final symbolic link is the link itself unless `followLinks`.
TFileIdentity FileIdentity(const QString& path, bool followLinks = false);
} // namespace Platform
