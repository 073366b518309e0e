// The user's state folder and the few file operations its records need: a new file made durable at once, a
// line appended later, and the identity (device and inode) of a file wherever it was moved.
#pragma once

#include "platform/fileOps.h"

#include <QByteArray>
#include <QString>

namespace Platform {
// $XDG_STATE_HOME/tobrix when that variable holds an absolute path, else $HOME/.local/state/tobrix.
QString UserStateFolder();

// A new file written in pieces and made durable as a whole: created never over an existing file
// (TargetExists), readable by the user only, in a folder made for the user only when missing. Commit returns
// once the data and the file's name are on disk (the file and its folder flushed); a file not committed is
// removed again when the object goes.
class TDurableFile {
public:
    TDurableFile() = default;
    ~TDurableFile();
    TDurableFile(const TDurableFile&) = delete;
    TDurableFile& operator=(const TDurableFile&) = delete;

    bool Create(const QString& path, TFileError* error = nullptr);
    // Makes the file's name durable ahead of its data (the folder flushed); Commit then flushes the file
    // alone. The file stays open for writing and is still removed when never committed.
    bool SyncName(TFileError* error = nullptr);
    bool Write(const char* data, qsizetype size, TFileError* error = nullptr);
    bool Commit(TFileError* error = nullptr);

private:
    bool Failed(int code, TFileError* error);

    int FFd = -1;
    QString FPath;
    bool FNameSynced = false;
};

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
    qint64 ChangedNs = 0;  // the inode's change time: any write, chmod or rename sets it
    qint64 BirthNs = -1;   // -1 where the file system keeps no birth time
};

// The identity of what is at `path`; a final symbolic link is the link itself unless `followLinks`.
TFileIdentity FileIdentity(const QString& path, bool followLinks = false);
// The identity of the entry `name` of an open folder (a link is the link itself): no path walked per file.
TFileIdentity FileIdentityIn(const TFolder& folder, const QString& name);
} // namespace Platform
