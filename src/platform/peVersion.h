// The "FileVersion" text of a Windows executable's version resource, read on any system.
#pragma once

#include <QByteArrayView>
#include <QString>

namespace Platform {
// The FileVersion value of the version resource (VS_VERSIONINFO) of the PE file at `path`: the string
// table is chosen by the first entry of VarFileInfo\Translation, written as eight upper-case hexadecimal
// digits, language first (040904E4 without that table). Empty for a file that is missing, unreadable, not
// a PE image, or without version resource or value. The file is outside input: every offset and size in it
// is checked against what the file holds.
QString FileVersion(const QString& path);

// The same for an image in memory.
QString PeFileVersion(QByteArrayView image);
} // namespace Platform
