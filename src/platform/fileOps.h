// Copying, moving and deleting files and creating folders, so that no failure or kill ever loses a file or
// leaves a half-written one under its final name, and no name leads out of the folder it was meant for.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace Platform {
enum class TFileErrorKind {
    Other,
    TargetExists,
    NotFound,
    NoSpace,
    AccessDenied,
    NameTooLong,
    // A folder of the name is a symbolic link that leads out of the folder the name was meant for.
    LeavesFolder,
    // A folder, device, FIFO or socket, or a symbolic link to one or to nothing, where a file was to be
    // written.
    NotRegularFile,
};

// Why a file operation failed: the path it failed on and the operating system's reason.
struct TFileError {
    TFileErrorKind Kind = TFileErrorKind::Other;
    QString Path;
    QString Reason;

    QString Text() const { return Path + QStringLiteral(": ") + Reason; }
};

// An open folder; the operations below address the files inside it by name, so a folder renamed or replaced
// by a link meanwhile cannot redirect them. Closed when destroyed.
class TFolder {
public:
    TFolder() = default;
    // Takes ownership of an open folder descriptor.
    TFolder(int fd, QString path)
        : FFd(fd)
        , FPath(std::move(path)) {}
    ~TFolder();
    TFolder(TFolder&& other) noexcept;
    TFolder& operator=(TFolder&& other) noexcept;
    TFolder(const TFolder&) = delete;
    TFolder& operator=(const TFolder&) = delete;

    bool IsOpen() const { return FFd >= 0; }
    const QString& Path() const { return FPath; }
    QString FilePath(const QString& name) const;
    int Fd() const { return FFd; }
    void Close();
    // Whether files made here take their permission bits from the folder's default ACL instead of the
    // mode and umask; asked once per open folder.
    bool HasDefaultAcl() const;

private:
    int FFd = -1;
    QString FPath;
    mutable signed char FDefaultAcl = -1; // unknown until first asked
};

// Opens a folder by its path.
bool OpenFolder(const QString& path, TFolder& folder, TFileError* error = nullptr);

// Opens the folder `relative` ('/'-separated, may be empty) below `root`, never through a symbolic link that
// leads out of `root` (such a name fails with LeavesFolder). With `created`, missing folders are made and
// each one appended to it, outer ones first, also when a later one fails; without it they are an error.
bool OpenFolderBeneath(const QString& root, const QString& relative, TFolder& folder,
                       QStringList* created = nullptr, TFileError* error = nullptr);

// Copies source into the folder under `name`. The final name appears only once data, permission bits and
// times are complete (an unnamed file linked in at the end, or a temporary name renamed then), so a kill
// never leaves a partial file under it. Without `overwrite` an existing target makes it fail (TargetExists);
// with it the copy replaces the target in one rename.
bool CopyFileInto(const QString& source, const TFolder& folder, const QString& name, bool overwrite,
                  TFileError* error = nullptr);

// Moves (renames) source into the folder and never replaces an existing target. Across file systems the file
// is copied as above and flushed to disk, and only then the source is deleted; a failure keeps the source.
bool MoveFileNoReplaceInto(const QString& source, const TFolder& folder, const QString& name,
                           TFileError* error = nullptr);

// Moves source into the folder, replacing an existing file in one atomic rename, so the old file is only
// gone once the new one is in its place.
bool MoveFileReplaceInto(const QString& source, const TFolder& folder, const QString& name,
                         TFileError* error = nullptr);

// The two moves with the source named inside an open folder: the system does not walk its path again for
// every file of a folder.
bool MoveFileNoReplaceInto(const TFolder& sourceFolder, const QString& sourceName, const TFolder& folder,
                           const QString& name, TFileError* error = nullptr);
bool MoveFileReplaceInto(const TFolder& sourceFolder, const QString& sourceName, const TFolder& folder,
                         const QString& name, TFileError* error = nullptr);

// Renames a file to a name that the file system considers the same entry (a change of letter case on a
// case-insensitive file system), through a temporary name in the same folder.
bool RenameSameFileInto(const QString& source, const TFolder& folder, const QString& name,
                        TFileError* error = nullptr);

// Whether anything (file, folder, link) exists under the name; links are not followed.
bool EntryExistsIn(const TFolder& folder, const QString& name);
// Whether `source` and the name in the folder are the same existing file (same device and inode).
bool SameFileIn(const QString& source, const TFolder& folder, const QString& name);

// Removes what a killed copy left in the folder: temporary names of processes that no longer run.
void RemoveStaleTemporaries(const TFolder& folder);

// The same operations on full paths (the target's folder is opened as it is).
bool CopyFile(const QString& source, const QString& target, bool overwrite, TFileError* error = nullptr);
bool MoveFileNoReplace(const QString& source, const QString& target, TFileError* error = nullptr);
bool MoveFileReplace(const QString& source, const QString& target, TFileError* error = nullptr);
bool RenameSameFile(const QString& source, const QString& target, TFileError* error = nullptr);

bool DeleteFile(const QString& path, TFileError* error = nullptr);

// Creates `folder` with every missing parent. `created` receives each folder made, outer ones first, also
// when a later one fails.
bool ForceDirectories(const QString& folder, QStringList& created, TFileError* error = nullptr);

// Removes a folder; only an empty folder can be removed.
bool RemoveFolder(const QString& folder, TFileError* error = nullptr);

// Whether two paths name the same existing file (same device and inode).
bool SameFile(const QString& a, const QString& b);

// Whether anything (file, folder, link) exists at the path; links are not followed.
bool EntryExists(const QString& path);

namespace Testing {
// Places where tests can make an operation fail as a full disk, a racing process or an older system would.
enum class TFaultPoint {
    CopyWrite,     // before each chunk of a copy is written
    Rename,        // before a rename or link call
    MakeDir,       // before a folder is created
    Unlink,        // before a file is deleted
    NoReplaceFlag, // instead of a no-replace rename: a non-zero value is what the file system answered
    Link,          // instead of the hard link that stands in for a refused no-replace rename
    TmpFile,       // instead of creating an unnamed file: a non-zero value is what the file system answered
    Publish,       // before a complete copy gets its final name
    OpenBeneath,   // instead of openat2: a non-zero value is what the kernel answered (ENOSYS: none)
    Append,        // before a line is appended to a record of the state folder (a read-only folder: EROFS)
    CopyRange,     // instead of copy_file_range: a non-zero value is what the file system answered
};
// The hook returns an errno value to fail the operation with, or 0 to let it proceed. It may also act, for
// example create a file at the target path to simulate a race. Pass nullptr to remove it.
using TFaultHook = std::function<int(TFaultPoint point, const QString& path)>;
void SetFaultHook(TFaultHook hook);
// What the hook answers for a point: 0 when there is no hook.
int InjectedFault(TFaultPoint point, const QString& path);
} // namespace Testing
} // namespace Platform
