// Texts of the lists' context menu, the print options and the preview grid's status.
#pragma once

#include "base/translatable.h"

#include <QString>

namespace ListStrings {
// The context menu PopList
inline constexpr TTranslatable MenuOpen{"List", QT_TRANSLATE_NOOP("List", "Open")};
inline constexpr TTranslatable MenuCopy{"List", QT_TRANSLATE_NOOP("List", "Copy")};
inline constexpr TTranslatable MenuCopyAll{"List", QT_TRANSLATE_NOOP("List", "All")};
inline constexpr TTranslatable MenuCopySelected{"List", QT_TRANSLATE_NOOP("List", "Selected")};
inline constexpr TTranslatable MenuSave{"List", QT_TRANSLATE_NOOP("List", "Save...")};
inline constexpr TTranslatable MenuExport{"List", QT_TRANSLATE_NOOP("List", "Export")};
inline constexpr TTranslatable MenuText{"List", QT_TRANSLATE_NOOP("List", "Text")};
inline constexpr TTranslatable MenuCsv{"List", QT_TRANSLATE_NOOP("List", "CSV")};
inline constexpr TTranslatable MenuXlsx{"List", QT_TRANSLATE_NOOP("List", "XLSX")};
inline constexpr TTranslatable MenuHtml{"List", QT_TRANSLATE_NOOP("List", "HTML")};
inline constexpr TTranslatable MenuXml{"List", QT_TRANSLATE_NOOP("List", "XML")};
inline constexpr TTranslatable MenuSylk{"List", QT_TRANSLATE_NOOP("List", "SYLK")};
inline constexpr TTranslatable MenuJson{"List", QT_TRANSLATE_NOOP("List", "JSON")};
inline constexpr TTranslatable MenuPrint{"List", QT_TRANSLATE_NOOP("List", "Print...")};

// Save of the list boxes: the proposed name is the project's name and one of these.
inline const QString SuffixLog = QStringLiteral("_Log");
inline const QString SuffixSettings = QStringLiteral("_Settings");

// The print options
inline constexpr TTranslatable PrintOptionsCaption{"List", QT_TRANSLATE_NOOP("List", "Print options")};
inline constexpr TTranslatable ShowFileNumbers{"List", QT_TRANSLATE_NOOP("List", "Show file numbers")};
inline constexpr TTranslatable ShowFullPaths{"List", QT_TRANSLATE_NOOP("List", "Show full file paths")};
inline constexpr TTranslatable OmitExtensions{"List", QT_TRANSLATE_NOOP("List", "Omit file extensions")};
inline const QString TopicPrinting = QStringLiteral("printing-files");

// The status bar after a test run
inline constexpr TTranslatable PreviewOutcome{
    "List", QT_TRANSLATE_NOOP("List", "Would fail: %1, would be skipped: %2")};
} // namespace ListStrings
