// Path comparison as the file system does it: exactly on Linux, without regard to case on Windows.
#pragma once

#include <QString>
#include <optional>

namespace Platform {
// Whether two paths name the same entry by the file system's rule for letter case.
bool SamePath(const QString& a, const QString& b);
// A key for hash sets and maps of paths: equal keys exactly when SamePath holds.
QString PathKey(const QString& path);
// Whether the file system looks names of the folder up without regard to letter case (vfat, exFAT, CIFS, a
// casefolded ext4 folder). Asked of the entry `sampleName` of the folder, whose letters change case; where it
// has none, of the folder's own name in its parent when that is on the same file system. Nothing when
// neither can tell (a folder that does not exist, the top folder of a mount without a sample).
std::optional<bool> FolderIgnoresCase(const QString& folder, const QString& sampleName);
} // namespace Platform
