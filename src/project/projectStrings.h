// The texts of projects and their history: messages, data texts of steps, captions, file keywords.
#pragma once

#include <QString>

namespace ProjectStrings {
// History
inline const QString MsgUnmatchedTransaction =
    QStringLiteral("Unmatched TUndoRedoManager.BeginTransaction and EndTransaction");
inline const QString MsgUndoInTransaction = QStringLiteral("Cannot undo while in Transaction");
inline const QString MsgRedoInTransaction = QStringLiteral("Cannot Redo while in Transaction");
inline const QString MsgGroupUndoAlreadyCalled = QStringLiteral("TUndoRedoCommandGroup.Undo already called");
inline const QString MsgGroupRedoBeforeUndo =
    QStringLiteral("Must call TUndoRedoCommandGroup.Undo before calling Redo.");
inline const QString MsgNoOpenTransaction = QStringLiteral("No TUndoRedoManager transaction is open");

// Data texts of the edit commands
inline const QString DataType = QStringLiteral("Type");
inline const QString DataPropertyName = QStringLiteral("PropertyName");
inline const QString DataActionIndex = QStringLiteral("ActionIndex");
inline const QString TypeReplaceAction = QStringLiteral("ReplaceAction");
inline const QString TypeSetActions = QStringLiteral("SetActions");
inline const QString TypeAddActions = QStringLiteral("AddActions");
inline const QString TypeRemoveActions = QStringLiteral("RemoveActions");
inline const QString TypeRemoveAllActions = QStringLiteral("RemoveAllActions");
inline const QString TypeReplaceExtAction = QStringLiteral("ReplaceExtAction");
inline const QString TypeSetExtActions = QStringLiteral("SetExtActions");
inline const QString TypeAddExtActions = QStringLiteral("AddExtActions");
inline const QString TypeRemoveExtActions = QStringLiteral("RemoveExtActions");
inline const QString TypeRemoveAllExtActions = QStringLiteral("RemoveAllExtActions");
inline const QString TypeSetFiles = QStringLiteral("SetFiles");
inline const QString TypeAddFiles = QStringLiteral("AddFiles");
inline const QString TypeRemoveFiles = QStringLiteral("RemoveFiles");
inline const QString TypeRemoveAllFiles = QStringLiteral("RemoveAllFiles");
inline const QString TypeInvertBooleanProperty = QStringLiteral("InvertBooleanProperty");
inline const QString TypeChangeIntegerProperty = QStringLiteral("ChangeIntegerProperty");
inline const QString TypeChangeStringProperty = QStringLiteral("ChangeStringProperty");
inline const QString MsgInvalidIndexEntry = QStringLiteral("'%1' is not a valid index entry");

// Undo and Redo captions of the main window
inline const QString CaptionUndo = QStringLiteral("Undo");
inline const QString CaptionRedo = QStringLiteral("Redo");
inline const QString DescChangeProperty = QStringLiteral("Change %1");
inline const QString DescReplaceAction = QStringLiteral("Replace Action");
inline const QString DescSetActions = QStringLiteral("Specify Actions");
inline const QString DescAddActions = QStringLiteral("Add Actions");
inline const QString DescRemoveActions = QStringLiteral("Remove Actions");
inline const QString DescRemoveAllActions = QStringLiteral("Remove All Actions");
inline const QString DescReplaceExtAction = QStringLiteral("Replace Extension Action");
inline const QString DescSetExtActions = QStringLiteral("Specify Extension Actions");
inline const QString DescAddExtActions = QStringLiteral("Add Extension Actions");
inline const QString DescRemoveExtActions = QStringLiteral("Remove Extension Actions");
inline const QString DescRemoveAllExtActions = QStringLiteral("Remove All Extension Actions");
inline const QString DescSetFiles = QStringLiteral("Specify Files");
inline const QString DescAddFiles = QStringLiteral("Add Files");
inline const QString DescRemoveFiles = QStringLiteral("Remove Files");
inline const QString DescRemoveAllFiles = QStringLiteral("Remove All Files");

// Properties
inline const QString PropEngineVersion = QStringLiteral("EngineVersion");
inline const QString PropFiles = QStringLiteral("Files");
inline const QString PropFilenameActions = QStringLiteral("FilenameActions");
inline const QString PropExtensionActions = QStringLiteral("ExtensionActions");
inline const QString PropTargetDir = QStringLiteral("TargetDir");
inline const QString PropDescription = QStringLiteral("Description");
inline const QString PropAuthor = QStringLiteral("Author");
inline const QString PropModifier = QStringLiteral("Modifier");
inline const QString PropOverwritePrompt = QStringLiteral("OverwritePrompt");
inline const QString PropBreakOnError = QStringLiteral("BreakOnError");
inline const QString PropOverwriteExisting = QStringLiteral("OverwriteExisting");
inline const QString PropRenaming = QStringLiteral("Renaming");
inline const QString PropLogFile = QStringLiteral("LogFile");
inline const QString PropAppendLog = QStringLiteral("AppendLog");
inline const QString PropLogType = QStringLiteral("LogType");
inline const QString PropExtendedLogFile = QStringLiteral("ExtendedLogFile");
inline const QString PropAppendExtendedLog = QStringLiteral("AppendExtendedLog");
inline const QString PropExtendedLogScript = QStringLiteral("ExtendedLogScript");
inline const QString MsgUnknownProperty = QStringLiteral("Property %1 does not exist");
inline const QString MsgPropertyNotString = QStringLiteral("Property %1 takes a string value");
inline const QString MsgPropertyNotBoolean = QStringLiteral("Property %1 takes the value True or False");
inline const QString MsgPropertyNotInteger = QStringLiteral("Property %1 takes an integer value");

// Settings summary
inline const QString SetProjectSettings = QStringLiteral("ProjectSettings");
inline const QString SetProject = QStringLiteral("Project");
inline const QString SetDescription = QStringLiteral("Description");
inline const QString SetTargetLocation = QStringLiteral("TargetLocation");
inline const QString SetLogFile = QStringLiteral("LogFile");
inline const QString SetLogType = QStringLiteral("LogType");
inline const QString SetAppendLog = QStringLiteral("AppendLog");
inline const QString SetMainAction = QStringLiteral("MainAction");
inline const QString SetOverwriteExisting = QStringLiteral("OverwriteExisting");
inline const QString SetOverwritePrompt = QStringLiteral("OverwritePrompt");
inline const QString SetBreakOnError = QStringLiteral("BreakOnError");
inline const QString SetFilenameActions = QStringLiteral("FilenameActions");
inline const QString SetExtensionActions = QStringLiteral("ExtensionActions");
inline const QString SetFiles = QStringLiteral("Files");
inline const QString SetActionItem = QStringLiteral("  Action");
inline const QString SetFileItem = QStringLiteral("  File");
inline const QString SetYes = QStringLiteral("YES");
inline const QString SetNo = QStringLiteral("NO");
inline const QString SetMove = QStringLiteral("MOVE");
inline const QString SetCopy = QStringLiteral("COPY");

// Project file
inline const QString FileClassName = QStringLiteral("TTobrixProject");
inline const QString KwObject = QStringLiteral("OBJECT");
inline const QString KwEnd = QStringLiteral("END");
inline const QString KwTrue = QStringLiteral("TRUE");
inline const QString KwFalse = QStringLiteral("FALSE");
inline const QString WriteObject = QStringLiteral("object");
inline const QString WriteEnd = QStringLiteral("end");
inline const QString WriteTrue = QStringLiteral("True");
inline const QString WriteFalse = QStringLiteral("False");
inline const QString MsgCannotOpenFile = QStringLiteral("Cannot open file \"%1\". %2");
inline const QString ReasonIsFolder = QStringLiteral("It is a folder.");
inline const QString MsgCannotCreateFile = QStringLiteral("Cannot create file \"%1\". %2");
inline const QString MsgSyntaxError = QStringLiteral("Syntax error on line %1: %2");
inline const QString MsgOnLine = QStringLiteral("%1 (line %2)");
inline const QString MsgNoCurrentFolder =
    QStringLiteral("The relative path \"%1\" cannot be made absolute: the current folder was removed or its "
                   "name is not valid text.");
inline const QString MsgLineBreakInList =
    QStringLiteral("The project cannot be saved: item %1 of %2 contains a line break, which a project file "
                   "cannot keep: '%3'.");
inline const QString ListFiles = QStringLiteral("the file list");
inline const QString ListFilenameActions = QStringLiteral("the file name actions");
inline const QString ListExtensionActions = QStringLiteral("the extension actions");
inline const QString SynObjectExpected = QStringLiteral("'object' expected");
inline const QString SynIdentifierExpected = QStringLiteral("identifier expected");
inline const QString SynEqualsExpected = QStringLiteral("'=' expected");
inline const QString SynValueExpected = QStringLiteral("value expected");
inline const QString SynUnterminatedString = QStringLiteral("unterminated string");
inline const QString SynInvalidCharCode = QStringLiteral("invalid character code");
inline const QString SynInvalidNumber = QStringLiteral("invalid number");
inline const QString SynNumberOutOfRange = QStringLiteral("number out of range");
inline const QString SynEndOfFileExpected = QStringLiteral("end of file expected after 'end'");
inline const QString SynUnexpectedEnd = QStringLiteral("unexpected end of file");
inline const QString SynInvalidCharacter = QStringLiteral("invalid character (code %1)");
} // namespace ProjectStrings
