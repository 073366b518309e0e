// The modules' own text: why the program cannot reach one, and why a reader process gave no answer.
#pragma once

#include <QString>

namespace ModulesStrings {
inline const QString MsgNoMediaModule =
    QStringLiteral("Photo and music metadata and XLSX files need the module %1, which cannot be loaded: %2");

// A file's metadata reader process failed it: %1 the file, then what happened.
inline const QString MsgReaderSignalled =
    QStringLiteral("Reading the metadata of '%1' failed: the reader stopped (signal %2).");
inline const QString MsgReaderExited =
    QStringLiteral("Reading the metadata of '%1' failed: the reader stopped (exit status %2).");
inline const QString MsgReaderTimedOut =
    QStringLiteral("Reading the metadata of '%1' failed: the reader gave no answer within %2 seconds.");
inline const QString MsgReaderGarbled =
    QStringLiteral("Reading the metadata of '%1' failed: the reader's answer could not be read.");
inline const QString MsgReaderNotStarted =
    QStringLiteral("Reading the metadata of '%1' failed: the reader %2 cannot be started: %3");
// An exception of a library that its reader did not turn into a message of its own.
inline const QString MsgReaderFailed = QStringLiteral("Reading the metadata of '%1' failed: %2");
} // namespace ModulesStrings
