// Names in the user settings store: the subkeys (groups) and the value names below them, which the window
// and the command line read alike.
#pragma once

#include <QString>

namespace SettingsKeys {
inline const QString KeySettings = QStringLiteral("Settings");
inline const QString KeyMasks = QStringLiteral("Masks");
inline const QString KeyRecentProjects = QStringLiteral("Recent Projects");
inline const QString KeySelFolderFilesGrid = QStringLiteral("SelFolderFilesGrid");
inline const QString KeyProjectFilesGrid = QStringLiteral("ProjectFilesGrid");
inline const QString KeyPreviewGrid = QStringLiteral("PreviewGrid");
inline const QString KeyPlacement = QStringLiteral("Placement");
inline const QString ValueLastFolder = QStringLiteral("LastFolder");
inline const QString ValueMask = QStringLiteral("Mask");
inline const QString ValueIncludeReadOnly = QStringLiteral("IncludeReadOnly");
inline const QString ValueIncludeSubDirs = QStringLiteral("IncludeSubDirs");
inline const QString ValueXmlLog = QStringLiteral("XMLLog");
inline const QString ValueShowHints = QStringLiteral("ShowHints");
inline const QString ValueFullPathInTitleBar = QStringLiteral("FullPathInTitleBar");
inline const QString ValueNaturalOrder = QStringLiteral("NaturalSortOrder");
inline const QString ValuePrintOptShowFileNumbers = QStringLiteral("PrintOptShowFileNumbers");
inline const QString ValuePrintOptShowFullPaths = QStringLiteral("PrintOptShowFullPaths");
inline const QString ValuePrintOptOmitExt = QStringLiteral("PrintOptOmitExt");
// Language of the texts shown: "" follows the system, else "en" or "uk"; read at the start.
inline const QString ValueLanguage = QStringLiteral("Language");
inline const QString ValueAllowAddDuplicates = QStringLiteral("AllowAddDuplicates");
// Code page of single-byte text without a byte-order mark: "1252" (default), "1250" or "1251".
inline const QString ValueLegacyCodePage = QStringLiteral("LegacyCodePage");
inline const QString ValueColumns = QStringLiteral("Columns");
inline const QString ValueColumnWidths = QStringLiteral("ColumnWidths");
inline const QString ValueSortOrder = QStringLiteral("SortOrder");
inline const QString ValueLeft = QStringLiteral("Left");
inline const QString ValueTop = QStringLiteral("Top");
inline const QString ValueRight = QStringLiteral("Right");
inline const QString ValueBottom = QStringLiteral("Bottom");
inline const QString ValueMaximized = QStringLiteral("Maximized");
} // namespace SettingsKeys
