// The renaming engine's own texts: keywords of action strings, kind names and messages.
#pragma once

#include <QString>

namespace EngineStrings {
inline const QString KwChangeExtension = QStringLiteral("CHANGE_EXTENSION");
inline const QString KwUseNumericSchema = QStringLiteral("USE_NUMERIC_SCHEMA");
inline const QString KwToUpper = QStringLiteral("TO_UPPER");
inline const QString KwToLower = QStringLiteral("TO_LOWER");
inline const QString KwFirstToUpper = QStringLiteral("FIRST_TO_UPPER");
inline const QString KwReplaceSubstring = QStringLiteral("REPLACE_SUBSTRING");
inline const QString KwAddPrefix = QStringLiteral("ADD_PREFIX");
inline const QString KwAddSuffix = QStringLiteral("ADD_SUFFIX");
inline const QString KwCutPrefix = QStringLiteral("CUT_PREFIX");
inline const QString KwCutSuffix = QStringLiteral("CUT_SUFFIX");
inline const QString KwExpression = QStringLiteral("EXPRESSION");
inline const QString KwCyrillicToTranslit = QStringLiteral("CYRILLIC_TO_TRANSLIT");

inline const QString KwApplying = QStringLiteral("APPLYING");
inline const QString KwSeparator = QStringLiteral("SEPARATOR");
inline const QString KwReplaceWith = QStringLiteral("REPLACE_WITH");
inline const QString KwCaseSensitive = QStringLiteral("CASE_SENSITIVE;");
inline const QString ModeReplace = QStringLiteral("REPLACE");
inline const QString ModePrefix = QStringLiteral("PREFIX");
inline const QString ModeSuffix = QStringLiteral("SUFFIX");

inline const QString NameChangeExtension = QStringLiteral("Set constant extension");
inline const QString NameUseNumericSchema = QStringLiteral("Use enumeration");
inline const QString NameToUpper = QStringLiteral("Change text to upper case");
inline const QString NameToLower = QStringLiteral("Change text to lower case");
inline const QString NameFirstToUpper = QStringLiteral("Capitalize the first letter");
inline const QString NameReplaceSubstring = QStringLiteral("Replace substring");
inline const QString NameAddPrefix = QStringLiteral("Add prefix");
inline const QString NameAddSuffix = QStringLiteral("Add suffix");
inline const QString NameCutPrefix = QStringLiteral("Cut prefix");
inline const QString NameCutSuffix = QStringLiteral("Cut suffix");
inline const QString NameExpression = QStringLiteral("Custom rule (expression)");
inline const QString NameCyrillicToTranslit = QStringLiteral("Convert cyrillic symbols to translit");

inline const QString ColumnType = QStringLiteral("Type");
inline const QString ColumnParameters = QStringLiteral("Parameters");
inline const QString ColumnPreview = QStringLiteral("Preview");
inline const QString PreviewErrorPrefix = QStringLiteral("ERROR: ");

inline const QString MsgInvalidInteger = QStringLiteral("'%1' is not a valid integer value");
inline const QString MsgInvalidSchema = QStringLiteral("Action %1: Invalid enumeration schema.");
inline const QString MsgSchemaTooSmall =
    QStringLiteral("Action %1: Enumeration schema dimension does not correspond to the number of files.\r\n"
                   "Please extend the schema dimension by adding symbols to the left.");
inline const QString MsgForbiddenCharacters =
    QStringLiteral("File names must not contain the following characters: \r\n%1");
inline const QString ForbiddenCharacters = QStringLiteral("/|<>\":*?");

// Execution logs.
inline const QString TagStartTime = QStringLiteral("StartTime");
inline const QString TagFinishTime = QStringLiteral("FinishTime");
inline const QString TagSource = QStringLiteral("Source");
inline const QString TagTarget = QStringLiteral("Target");
inline const QString TagError = QStringLiteral("Error");
inline const QString TagCreatedFolder = QStringLiteral("CreatedFolder");
inline const QString LogReplacedOld = QStringLiteral("REPLACED_OLD");
inline const QString LogSkippedExisting = QStringLiteral("SKIPPED_EXISTING");
inline const QString LogUserAbort = QStringLiteral("USER_ABORT");
inline const QString LogSeparator = QStringLiteral("-------");
inline const QString XmlDeclaration = QStringLiteral("<?xml version=\"1.0\" ?>");
inline const QString XmlLogOpen = QStringLiteral("<ExecutionLog>");
inline const QString XmlLogClose = QStringLiteral("</ExecutionLog>");
inline const QString MsgCannotOpenLog = QStringLiteral("Cannot open file \"%1\". %2");
inline const QString MsgCannotWriteLog = QStringLiteral("Cannot write to file \"%1\". %2");

// The run.
inline const QString MsgNoFiles = QStringLiteral("Please select files to rename or copy.");
inline const QString MsgNothingToDo =
    QStringLiteral("The project settings do not allow to copy/rename files.\r\n"
                   "Please select another target location or add action(s) to change file name(s).");
inline const QString MsgConfirmExecute = QStringLiteral("Execute specified actions for selected files (%1)?");
inline const QString MsgUndoDisabled =
    QStringLiteral("Attention! The project parameters will disable undo function.");
inline const QString MsgNoTargetLocation = QStringLiteral("Please specify target location.");
inline const QString MsgFolderDoesNotExist = QStringLiteral("Folder '%1' does not exist.");
inline const QString MsgTestFinished = QStringLiteral("Test finished. Please see log for details.");
inline const QString MsgOneFileProcessed = QStringLiteral("1 file successfully processed.");
inline const QString MsgFilesProcessed = QStringLiteral("%1 files successfully processed.");
inline const QString MsgNoFilesProcessed = QStringLiteral("0 files processed.");
inline const QString MsgLogWritten = QStringLiteral("Execution log written to file '%1'.");
inline const QString MsgOpenLog = QStringLiteral("Do you want to open log file?");
inline const QString MsgOverwrite = QStringLiteral("File '%1' already exists. Overwrite it?");
inline const QString MsgUnableToRename = QStringLiteral("Unable to rename file\r\n'%1'.");
inline const QString MsgUnableToCopy = QStringLiteral("Unable to copy file\r\n'%1'.");
inline const QString MsgUnableToDelete = QStringLiteral("Unable to delete file\r\n'%1'.");
inline const QString MsgUnableToDeleteFolder = QStringLiteral("Unable to delete folder\r\n'%1'.");
inline const QString MsgLeavesTarget =
    QStringLiteral("The new name '%1' does not stay inside the target location.");
inline const QString MsgRelativeWithoutFolder =
    QStringLiteral("The path '%1' is relative, and the project has no folder it could be relative to.");
inline const QString MsgUnknownAction =
    QStringLiteral("The action '%1' names no known kind of action and is skipped.");
inline const QString FileAlreadyExists = QStringLiteral("File already exists.");
inline const QString UnknownName = QStringLiteral("???");
inline const QString UndoCaption = QStringLiteral("Undo");

// Preview table columns.
inline const QString ColumnFileNo = QStringLiteral("File no");
inline const QString ColumnSourceFileName = QStringLiteral("Source file name");
inline const QString ColumnAction = QStringLiteral("Action");
inline const QString ColumnTargetFileName = QStringLiteral("Target file name");
inline const QString ColumnErrorOrWarning = QStringLiteral("Error or warning");

// Custom rules.
inline const QString PhFileNo = QStringLiteral("<FILENO>");
inline const QString PhFilePath = QStringLiteral("<FILE_PATH>");
inline const QString PhInitialName = QStringLiteral("<INITIAL_NAME>");
inline const QString PhCurrentName = QStringLiteral("<CURRENT_NAME>");
inline const QString TagTrigger = QStringLiteral("mp3");
inline const QString MsgUnableToProcess = QStringLiteral("Unable to process expression:\r\n%1.");
} // namespace EngineStrings
