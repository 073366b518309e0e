// Names that a project cannot keep, and the warning that tells the user one was skipped.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// Receives the text of one warning, for the caller to show.
using TWarningEvent = std::function<void(const QString& text)>;

namespace FileNames {
// The warning for a path that a project cannot keep, or empty when it can keep it. A line break would split
// the name, since a project stores its lists one item a line; a name that is not valid text (its bytes do
// not survive the round trip through text) would name another file.
QString SkipWarning(const QString& path);
// The same for a path as the file system gives it, in bytes; bytes that are not valid text show as \xNN.
QString SkipWarning(const QByteArray& nativePath);
} // namespace FileNames
