// Texts of the command-line job that the terminal and the window share. They keep the translation context
// "App" of the program's shell, where they were first translated.
#pragma once

#include "base/translatable.h"

namespace CommandLineStrings {
inline constexpr TTranslatable NewProject{"App", QT_TRANSLATE_NOOP("App", "New project")};
inline constexpr TTranslatable MsgAddFolder{
    "App", QT_TRANSLATE_NOOP("App", "Do you wish to add the folder '%1' to the project '%2'?")};
inline constexpr TTranslatable MsgAddFiles{
    "App", QT_TRANSLATE_NOOP("App", "Do you wish to add the files/folders to the project '%1'?")};
inline constexpr TTranslatable MsgFileDoesNotExist{"App",
                                                   QT_TRANSLATE_NOOP("App", "File '%1' does not exist.")};
inline constexpr TTranslatable MsgBadSwitchValue{
    "App", QT_TRANSLATE_NOOP("App", "'%1' has a value that it cannot take (--log-type= takes text or xml)")};
inline constexpr TTranslatable MsgPathHasControl{
    "App",
    QT_TRANSLATE_NOOP("App", "'%1' holds a line break or another control character, which a path given to "
                             "%2 cannot hold")};
inline constexpr TTranslatable MsgTargetNotFolder{
    "App", QT_TRANSLATE_NOOP("App", "the target '%1' is not a folder")};
inline constexpr TTranslatable MsgCannotWriteFile{
    "App", QT_TRANSLATE_NOOP("App", "Tobrix does not write to '%1': %2")};
inline constexpr TTranslatable MsgNameNotText{
    "App", QT_TRANSLATE_NOOP(
               "App", "The name '%1' is not valid text in this system's encoding; Tobrix cannot use it.")};
} // namespace CommandLineStrings
