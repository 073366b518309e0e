// Texts of the system layer: the program's name, which also names its settings store, and why a file cannot
// be opened or read, which the layers above repeat in their own failures.
#pragma once

#include "base/translatable.h"

#include <QString>

namespace PlatformStrings {
inline const QString ProgramName = QStringLiteral("Tobrix");
inline constexpr TTranslatable MsgCannotOpenFile{
    "Platform", QT_TRANSLATE_NOOP("Platform", "Cannot open file \"%1\". %2")};
inline constexpr TTranslatable MsgCannotReadFile{
    "Platform", QT_TRANSLATE_NOOP("Platform", "Cannot read file \"%1\". %2")};
} // namespace PlatformStrings
