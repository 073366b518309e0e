// The file-selection page's own texts: captions, hints, column headers and messages.
#pragma once

#include "base/translatable.h"

#include <QString>

namespace FilesStrings {
// The only plain QString here, because it is a mask and not shown text: the scanner uses it when
// the mask is blank after trimming, GetCurrentMask returns it for an empty mask field, and drop
// scans always scan with it.
inline const QString AllFilesMask = QStringLiteral("*.*");

// Scan progress window
inline constexpr TTranslatable ScanCaption{"Files", QT_TRANSLATE_NOOP("Files", "Scanning folders in progress...")};
// Each text below is marked with QT_TRANSLATE_NOOP under the context "Files", so Qt's translation
// tools collect it. The macro itself yields only the source text, and translation happens at run
// time.
inline constexpr TTranslatable ScanFileLabel{"Files", QT_TRANSLATE_NOOP("Files", "File:")};
// %1 is filled in at run time, so every translation has to keep the placeholder.
inline constexpr TTranslatable ScanAdded{"Files", QT_TRANSLATE_NOOP("Files", "Scanning (%1 added)...")};
// Generic button captions, kept in this page's own "Files" context like every other text here.
inline constexpr TTranslatable Cancel{"Files", QT_TRANSLATE_NOOP("Files", "Cancel")};
inline constexpr TTranslatable Ok{"Files", QT_TRANSLATE_NOOP("Files", "OK")};

// Folder panel
inline constexpr TTranslatable HintFolder{"Files", QT_TRANSLATE_NOOP("Files", "Enter folder name and press Enter")};
// The tool tips of the folder panel's buttons and fields.
inline constexpr TTranslatable HintUp{"Files", QT_TRANSLATE_NOOP("Files", "Up one level")};
inline constexpr TTranslatable HintBack{"Files", QT_TRANSLATE_NOOP("Files", "Back to previous folder")};
inline constexpr TTranslatable HintExplore{"Files", QT_TRANSLATE_NOOP("Files", "Explore current folder")};
inline constexpr TTranslatable HintMask{"Files", QT_TRANSLATE_NOOP("Files", "Enter mask and press Enter")};
// The & marks the next letter as the mnemonic of the label, so a translation should place its own
// & as well.
inline constexpr TTranslatable LabelMask{"Files", QT_TRANSLATE_NOOP("Files", "&Mask:")};
inline constexpr TTranslatable CaptionSubDirs{"Files", QT_TRANSLATE_NOOP("Files", "Include subdirectories")};
inline constexpr TTranslatable CaptionReadOnly{"Files", QT_TRANSLATE_NOOP("Files", "Include read-only files")};
inline constexpr TTranslatable LabelFiles{"Files", QT_TRANSLATE_NOOP("Files", "&Files:")};
inline constexpr TTranslatable HintAddSelected{"Files", QT_TRANSLATE_NOOP("Files", "Add selected files")};
// The two leading blanks are part of the translatable text, so they reach the translation tools as
// well.
inline constexpr TTranslatable HintAddSelectedKey{"Files", QT_TRANSLATE_NOOP("Files", "  (Enter)")};
inline constexpr TTranslatable HintAddAll{"Files", QT_TRANSLATE_NOOP("Files", "Add all files")};

// Column headers of the folder grid and of the project's file list
inline constexpr TTranslatable HeaderPath{"Files", QT_TRANSLATE_NOOP("Files", "Path")};
// Column headers. Each one is a separate text, so a translation can give each column its own word.
inline constexpr TTranslatable HeaderFullPath{"Files", QT_TRANSLATE_NOOP("Files", "Full path")};
inline constexpr TTranslatable HeaderModified{"Files", QT_TRANSLATE_NOOP("Files", "Last modified date")};
inline constexpr TTranslatable HeaderType{"Files", QT_TRANSLATE_NOOP("Files", "Type")};
inline constexpr TTranslatable HeaderSize{"Files", QT_TRANSLATE_NOOP("Files", "Size")};
inline constexpr TTranslatable HeaderCreated{"Files", QT_TRANSLATE_NOOP("Files", "Creation date")};

// File list tool bar
inline constexpr TTranslatable HintMoveUp{"Files", QT_TRANSLATE_NOOP("Files", "Move up")};
// Tool tips of the file list's tool bar, one per button.
inline constexpr TTranslatable HintMoveToPos{"Files", QT_TRANSLATE_NOOP("Files", "Move to position")};
inline constexpr TTranslatable HintMoveDown{"Files", QT_TRANSLATE_NOOP("Files", "Move down")};
inline constexpr TTranslatable HintRemove{"Files", QT_TRANSLATE_NOOP("Files", "Remove selected file")};
// This key hint also starts with two blanks that belong to the text.
inline constexpr TTranslatable HintRemoveKey{"Files", QT_TRANSLATE_NOOP("Files", "  (Del)")};
inline constexpr TTranslatable HintRemoveNotExisting{"Files", QT_TRANSLATE_NOOP("Files", "Remove non-existing files")};
inline constexpr TTranslatable HintRemoveAll{"Files", QT_TRANSLATE_NOOP("Files", "Remove all files")};
inline constexpr TTranslatable HintFind{"Files", QT_TRANSLATE_NOOP("Files", "Find")};
inline constexpr TTranslatable HintRandomize{"Files", QT_TRANSLATE_NOOP("Files", "Randomize")};
inline constexpr TTranslatable HintCopy{"Files", QT_TRANSLATE_NOOP("Files", "Copy")};
inline constexpr TTranslatable HintExport{"Files", QT_TRANSLATE_NOOP("Files", "Export")};
inline constexpr TTranslatable HintPrint{"Files", QT_TRANSLATE_NOOP("Files", "Print list")};
inline constexpr TTranslatable HintFileList{"Files", QT_TRANSLATE_NOOP("Files", "Selected files")};
inline constexpr TTranslatable HintFileListLong{"Files", QT_TRANSLATE_NOOP("Files", "You can drag files here")};

// Dialogs and messages
inline constexpr TTranslatable MsgRemoveAll{"Files", QT_TRANSLATE_NOOP("Files", "Remove all files from the list?")};
inline constexpr TTranslatable CaptionNewPosition{"Files", QT_TRANSLATE_NOOP("Files", "New position")};
inline constexpr TTranslatable LabelNewPosition{"Files", QT_TRANSLATE_NOOP("Files", "Set new item position:")};
// %1 stands for the text that was searched for. A translation must keep it, and it may keep the
// quotes around it.
inline constexpr TTranslatable MsgTextNotFound{"Files", QT_TRANSLATE_NOOP("Files", "Text '%1' not found.")};
// Names skipped when files are added: the name in printable form (line feed as \n, bad bytes as \xNN).
inline constexpr TTranslatable MsgNameLineBreak{"Files", QT_TRANSLATE_NOOP("Files", "The name '%1' contains a line break and cannot be kept in a project; it was skipped.")};
// The same '%1' placeholder as the line-break message. A skipped name is reported once, by its
// full path, in whichever of the two texts applies.
inline constexpr TTranslatable MsgNameNotText{"Files", QT_TRANSLATE_NOOP("Files", "The name '%1' is not valid text in this system's encoding and was skipped.")};

// Status bar size units
inline constexpr TTranslatable UnitBytes{"Files", QT_TRANSLATE_NOOP("Files", " b")};
// Each unit begins with a blank, and the blank is part of the text a translation replaces.
inline constexpr TTranslatable UnitKb{"Files", QT_TRANSLATE_NOOP("Files", " Kb")};
inline constexpr TTranslatable UnitMb{"Files", QT_TRANSLATE_NOOP("Files", " Mb")};
} // namespace FilesStrings
