// The modules' own text: why the program cannot reach one.
#pragma once

#include <QString>

namespace ModulesStrings {
inline const QString MsgNoMediaModule =
    QStringLiteral("Photo and music metadata and XLSX files need the module %1, which cannot be loaded: %2");
} // namespace ModulesStrings
