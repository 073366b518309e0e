// Absolute paths made without touching the disk, and whether a name survives being read as text.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Platform {
// `path` joined to `folder` when it is relative, then cleaned by its text alone: "." segments, doubled
// slashes and a trailing slash dropped. ".." stays as it is: behind a symbolic link the parent of a folder is
// not the folder the text shows. Empty when `path` is empty, or relative while `folder` is not absolute.
QString LexicalAbsolutePath(const QString& path, const QString& folder);

// The process's current folder; empty when it cannot be named (it was removed, or its name is not valid
// text, which would name another folder).
QString CurrentFolder();
// The folder of the running program's own file, links resolved; empty where the system does not tell.
QString ExecutableFolder();
// Where a module of the program (a library it loads when it needs it) may lie, in the order to look: beside
// the program where it was built, below the libraries where it is installed.
QStringList ModulePaths(const QString& fileName);
// `path` made absolute against the current folder as LexicalAbsolutePath does; empty when `path` is empty,
// or relative while the current folder cannot be named.
QString AbsolutePath(const QString& path);

// Whether a name read from the system as bytes comes back as the same bytes after the round trip through
// text; bytes that are not valid UTF-8 are replaced on the way, and the text then names another file.
bool IsFaithfulName(const QByteArray& nativeName);
// Whether a name held as text writes out as bytes that read back as the same text (a lone surrogate does
// not).
bool IsFaithfulName(const QString& name);
} // namespace Platform
