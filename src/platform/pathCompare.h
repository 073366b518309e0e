// Path comparison as the file system does it: exactly on Linux, without regard to case on Windows.
#pragma once

#include <QString>

namespace Platform {
// Whether two paths name the same entry by the file system's rule for letter case.
bool SamePath(const QString& a, const QString& b);
// A key for hash sets and maps of paths: equal keys exactly when SamePath holds.
QString PathKey(const QString& path);
} // namespace Platform
