// Texts of the "Select files" page's own dialogs that the file-selection core does not name.
#pragma once

#include "base/translatable.h"

#include <QString>

namespace SelectFilesStrings {
// The find dialog of the project's file list
inline constexpr TTranslatable FindCaption{"SelectFiles", QT_TRANSLATE_NOOP("SelectFiles", "Find")};
inline constexpr TTranslatable FindWhat{"SelectFiles", QT_TRANSLATE_NOOP("SelectFiles", "Fi&nd what:")};
inline constexpr TTranslatable FindWholeWord{"SelectFiles",
                                             QT_TRANSLATE_NOOP("SelectFiles", "Match &whole word only")};
inline constexpr TTranslatable FindMatchCase{"SelectFiles", QT_TRANSLATE_NOOP("SelectFiles", "Match &case")};
inline constexpr TTranslatable FindDirection{"SelectFiles", QT_TRANSLATE_NOOP("SelectFiles", "Direction")};
inline constexpr TTranslatable FindUp{"SelectFiles", QT_TRANSLATE_NOOP("SelectFiles", "&Up")};
inline constexpr TTranslatable FindDown{"SelectFiles", QT_TRANSLATE_NOOP("SelectFiles", "&Down")};
inline constexpr TTranslatable FindNext{"SelectFiles", QT_TRANSLATE_NOOP("SelectFiles", "&Find Next")};
inline constexpr TTranslatable FolderTree{"SelectFiles", QT_TRANSLATE_NOOP("SelectFiles", "Folders")};
} // namespace SelectFilesStrings
