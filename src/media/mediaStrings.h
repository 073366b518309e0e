// The media libraries' own text: why the program cannot reach them.
#pragma once

#include <QString>

namespace MediaStrings {
inline const QString MsgNoMediaModule =
    QStringLiteral("Photo and music metadata and XLSX files need the module %1, which cannot be loaded: %2");
} // namespace MediaStrings
