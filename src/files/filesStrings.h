// The file-selection page's own texts: captions, hints, column headers and messages.
#pragma once

#include <QString>

namespace FilesStrings {
inline const QString AllFilesMask = QStringLiteral("*.*");

// Scan progress window
inline const QString ScanCaption = QStringLiteral("Scanning folders in progress...");
inline const QString ScanFileLabel = QStringLiteral("File:");
inline const QString ScanAdded = QStringLiteral("Scanning (%1 added)...");
inline const QString Cancel = QStringLiteral("Cancel");
inline const QString Ok = QStringLiteral("OK");

// Folder panel
inline const QString HintFolder = QStringLiteral("Enter folder name and press Enter");
inline const QString HintUp = QStringLiteral("Up one level");
inline const QString HintBack = QStringLiteral("Back to previous folder");
inline const QString HintExplore = QStringLiteral("Explore current folder");
inline const QString HintMask = QStringLiteral("Enter mask and press Enter");
inline const QString LabelMask = QStringLiteral("&Mask:");
inline const QString CaptionSubDirs = QStringLiteral("Include subdirectories");
inline const QString CaptionReadOnly = QStringLiteral("Include read-only files");
inline const QString LabelFiles = QStringLiteral("&Files:");
inline const QString HintAddSelected = QStringLiteral("Add selected files");
inline const QString HintAddSelectedKey = QStringLiteral("  (Enter)");
inline const QString HintAddAll = QStringLiteral("Add all files");

// Column headers of the folder grid and of the project's file list
inline const QString HeaderPath = QStringLiteral("Path");
inline const QString HeaderFullPath = QStringLiteral("Full path");
inline const QString HeaderModified = QStringLiteral("Last modified date");
inline const QString HeaderType = QStringLiteral("Type");
inline const QString HeaderSize = QStringLiteral("Size");
inline const QString HeaderCreated = QStringLiteral("Creation date");

// File list tool bar
inline const QString HintMoveUp = QStringLiteral("Move up");
inline const QString HintMoveToPos = QStringLiteral("Move to position");
inline const QString HintMoveDown = QStringLiteral("Move down");
inline const QString HintRemove = QStringLiteral("Remove selected file");
inline const QString HintRemoveKey = QStringLiteral("  (Del)");
inline const QString HintRemoveNotExisting = QStringLiteral("Remove non-existing files");
inline const QString HintRemoveAll = QStringLiteral("Remove all files");
inline const QString HintFind = QStringLiteral("Find");
inline const QString HintRandomize = QStringLiteral("Randomize");
inline const QString HintCopy = QStringLiteral("Copy");
inline const QString HintExport = QStringLiteral("Export");
inline const QString HintPrint = QStringLiteral("Print list");
inline const QString HintFileList = QStringLiteral("Selected files");
inline const QString HintFileListLong = QStringLiteral("You can drag files here");

// Dialogs and messages
inline const QString MsgRemoveAll = QStringLiteral("Remove all files from the list?");
inline const QString CaptionNewPosition = QStringLiteral("New position");
inline const QString LabelNewPosition = QStringLiteral("Set new item position:");
inline const QString MsgTextNotFound = QStringLiteral("Text '%1' not found.");
inline const QString MsgInvalidInteger = QStringLiteral("'%1' is not a valid integer value");
// Names skipped when files are added: the name in printable form (line feed as \n, bad bytes as \xNN).
inline const QString MsgNameLineBreak =
    QStringLiteral("The name '%1' contains a line break and cannot be kept in a project; it was skipped.");
inline const QString MsgNameNotText =
    QStringLiteral("The name '%1' is not valid text in this system's encoding and was skipped.");

// Status bar size units
inline const QString UnitBytes = QStringLiteral(" b");
inline const QString UnitKb = QStringLiteral(" Kb");
inline const QString UnitMb = QStringLiteral(" Mb");
} // namespace FilesStrings
