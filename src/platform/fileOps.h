// Copying, moving and deleting files and creating folders, so that no failure ever loses or half-writes a
// file.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace Platform {
// Copies source to target. Without `overwrite` an existing target makes it fail (created with O_EXCL);
// with it the copy goes to a temporary name in the target folder and is renamed over the target, so a
// failure never leaves a half-written file under the target name. The modification time and permission bits
// are kept. On failure nothing new is left behind and `error` holds the system's reason.
bool CopyFile(const QString& source, const QString& target, bool overwrite, QString* error = nullptr);

// Moves (renames) source to target and never replaces an existing target. Across file systems the file is
// copied exclusively, flushed, and only then the source is deleted; a failure removes the copy and keeps the
// source.
bool MoveFileNoReplace(const QString& source, const QString& target, QString* error = nullptr);

// Moves source to target, replacing an existing file in one atomic rename, so the old file is only gone
// once the new one is in its place. Across file systems the copy goes to a temporary name beside the target
// first.
bool MoveFileReplace(const QString& source, const QString& target, QString* error = nullptr);

// Renames a file to a name that the file system considers the same entry (a change of letter case on a
// case-insensitive file system), through a temporary name in the same folder.
bool RenameSameFile(const QString& source, const QString& target, QString* error = nullptr);

bool DeleteFile(const QString& path, QString* error = nullptr);

// Creates `folder` with every missing parent. `created` receives each folder made, outer ones first, also
// when a later one fails.
bool ForceDirectories(const QString& folder, QStringList& created, QString* error = nullptr);

// Removes a folder; only an empty folder can be removed.
bool RemoveFolder(const QString& folder, QString* error = nullptr);

// Whether two paths name the same existing file (same device and inode).
bool SameFile(const QString& a, const QString& b);

// Whether anything (file, folder, link) exists at the path; links are not followed.
bool EntryExists(const QString& path);

namespace Testing {
// Places where tests can make an operation fail as a full disk or a racing process would.
enum class TFaultPoint {
    CopyWrite,     // before each chunk of a copy is written
    Rename,        // before a rename or link call
    MakeDir,       // before a folder is created
    Unlink,        // before a file is deleted
    NoReplaceFlag, // instead of a no-replace rename: a non-zero value is what the file system answered
    Link,          // instead of the hard link that stands in for a refused no-replace rename
};
// The hook returns an errno value to fail the operation with, or 0 to let it proceed. It may also act, for
// example create a file at the target path to simulate a race. Pass nullptr to remove it.
using TFaultHook = std::function<int(TFaultPoint point, const QString& path)>;
void SetFaultHook(TFaultHook hook);
} // namespace Testing
} // namespace Platform
