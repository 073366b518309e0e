// The folder and the name of a path, split at its last '/' without asking the disk.
#pragma once

#include <QStringView>

namespace Base {
// Everything before the last '/', without the slashes that end it; "/" where that slash is the root's
// ("/x", "/", "//x"). A path without a slash (a bare name, or the empty path) has no folder: the empty
// view. Callers that open the folder of a bare name take the empty folder as the current one.
// A trailing '/' belongs to no name: "a/b/" has the folder "a/b" and the empty name.
QStringView FolderOfPath(QStringView path);
// Everything after the last '/': the whole path when it has no slash, empty when it ends in one.
QStringView NameOfPath(QStringView path);
// The position of the last '/', -1 when there is none.
qsizetype LastSlashOf(QStringView path);
} // namespace Base
