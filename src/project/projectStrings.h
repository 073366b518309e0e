// The texts of projects and their history: messages, data texts of steps, captions, file keywords.
#pragma once

#include "base/translatable.h"

#include <QString>

namespace ProjectStrings {
// History
inline constexpr TTranslatable MsgUnmatchedTransaction{"Project", QT_TRANSLATE_NOOP("Project", "Unmatched TUndoRedoManager.BeginTransaction and EndTransaction")};
// Each TTranslatable pairs the context "Project" with its source text. QT_TRANSLATE_NOOP only
// marks the text for Qt's translation tools and yields it unchanged, so the translation happens
// where the text is used, not here.
inline constexpr TTranslatable MsgUndoInTransaction{"Project", QT_TRANSLATE_NOOP("Project", "Cannot undo while in Transaction")};
inline constexpr TTranslatable MsgRedoInTransaction{"Project", QT_TRANSLATE_NOOP("Project", "Cannot Redo while in Transaction")};
inline constexpr TTranslatable MsgGroupUndoAlreadyCalled{"Project", QT_TRANSLATE_NOOP("Project", "TUndoRedoCommandGroup.Undo already called")};
inline constexpr TTranslatable MsgGroupRedoBeforeUndo{"Project", QT_TRANSLATE_NOOP("Project", "Must call TUndoRedoCommandGroup.Undo before calling Redo.")};
inline constexpr TTranslatable MsgNoOpenTransaction{"Project", QT_TRANSLATE_NOOP("Project", "No TUndoRedoManager transaction is open")};

// Data texts of the edit commands
inline const QString DataType = QStringLiteral("Type");
// The data texts are plain QStrings rather than TTranslatables, so they stay the same whatever
// language the interface uses. Undo and Redo hand a step's data to OnUndoRedo listeners.
inline const QString DataPropertyName = QStringLiteral("PropertyName");
inline const QString DataActionIndex = QStringLiteral("ActionIndex");
// There is one Type text for each edit operation of TTobrixProject: five action operations, their
// five extension counterparts and four file operations. Each text matches by name the command
// class that its operation builds.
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
// A Boolean change is recorded as an inversion. SetRecordedBoolean gives
// TInvertBooleanPropertyCommand only the property's name, never the new value. This works because
// the setter returns early when the value would not change.
inline const QString TypeInvertBooleanProperty = QStringLiteral("InvertBooleanProperty");
// LogType is the only integer property, so SetLogType is the only setter that records
// TChangeIntegerPropertyCommand. The string setters record TChangeStringPropertyCommand with the
// new value.
inline const QString TypeChangeIntegerProperty = QStringLiteral("ChangeIntegerProperty");
inline const QString TypeChangeStringProperty = QStringLiteral("ChangeStringProperty");
// %1 takes an index entry as text. The remove operations take their entries as strings, not as
// numbers.
inline constexpr TTranslatable MsgInvalidIndexEntry{"Project", QT_TRANSLATE_NOOP("Project", "'%1' is not a valid index entry")};

// Undo and Redo captions of the main window
inline constexpr TTranslatable CaptionUndo{"Project", QT_TRANSLATE_NOOP("Project", "Undo")};
// Captions are translatable, unlike the data texts above. DescChangeProperty takes the property's
// name in %1. Each other Desc text pairs with the Type text of the same operation, as DescAddFiles
// does with TypeAddFiles.
inline constexpr TTranslatable CaptionRedo{"Project", QT_TRANSLATE_NOOP("Project", "Redo")};
inline constexpr TTranslatable DescChangeProperty{"Project", QT_TRANSLATE_NOOP("Project", "Change %1")};
inline constexpr TTranslatable DescReplaceAction{"Project", QT_TRANSLATE_NOOP("Project", "Replace Action")};
inline constexpr TTranslatable DescSetActions{"Project", QT_TRANSLATE_NOOP("Project", "Specify Actions")};
inline constexpr TTranslatable DescAddActions{"Project", QT_TRANSLATE_NOOP("Project", "Add Actions")};
inline constexpr TTranslatable DescRemoveActions{"Project", QT_TRANSLATE_NOOP("Project", "Remove Actions")};
inline constexpr TTranslatable DescRemoveAllActions{"Project", QT_TRANSLATE_NOOP("Project", "Remove All Actions")};
inline constexpr TTranslatable DescReplaceExtAction{"Project", QT_TRANSLATE_NOOP("Project", "Replace Extension Action")};
inline constexpr TTranslatable DescSetExtActions{"Project", QT_TRANSLATE_NOOP("Project", "Specify Extension Actions")};
inline constexpr TTranslatable DescAddExtActions{"Project", QT_TRANSLATE_NOOP("Project", "Add Extension Actions")};
inline constexpr TTranslatable DescRemoveExtActions{"Project", QT_TRANSLATE_NOOP("Project", "Remove Extension Actions")};
inline constexpr TTranslatable DescRemoveAllExtActions{"Project", QT_TRANSLATE_NOOP("Project", "Remove All Extension Actions")};
inline constexpr TTranslatable DescSetFiles{"Project", QT_TRANSLATE_NOOP("Project", "Specify Files")};
inline constexpr TTranslatable DescAddFiles{"Project", QT_TRANSLATE_NOOP("Project", "Add Files")};
inline constexpr TTranslatable DescRemoveFiles{"Project", QT_TRANSLATE_NOOP("Project", "Remove Files")};
inline constexpr TTranslatable DescRemoveAllFiles{"Project", QT_TRANSLATE_NOOP("Project", "Remove All Files")};

// Properties
inline const QString PropEngineVersion = QStringLiteral("EngineVersion");
// WriteProject tells the list entries apart by address: it compares &entry.Name with &info.Name,
// and both refer to these inline variables, which exist once in the whole program. A copy of the
// string with equal text would not match.
inline const QString PropFiles = QStringLiteral("Files");
inline const QString PropFilenameActions = QStringLiteral("FilenameActions");
inline const QString PropExtensionActions = QStringLiteral("ExtensionActions");
// The property names are written to the file exactly as spelled here. FindProperty compares them
// after Base::AsciiUpper, so a file or caller may use any letter case.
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
inline const QString PropNormalizeToNfc = QStringLiteral("NormalizeToNfc");
// %1 is the name as the caller or the file wrote it, as in "Property Colour does not exist". The
// three kind messages below take the name as spelled in the property table instead.
inline constexpr TTranslatable MsgUnknownProperty{"Project", QT_TRANSLATE_NOOP("Project", "Property %1 does not exist")};
inline constexpr TTranslatable MsgPropertyNotString{"Project", QT_TRANSLATE_NOOP("Project", "Property %1 takes a string value")};
// Boolean properties accept only the identifiers True or False, in any letter case. AssignLoaded
// rejects a quoted 'True' with this message.
inline constexpr TTranslatable MsgPropertyNotBoolean{"Project", QT_TRANSLATE_NOOP("Project", "Property %1 takes the value True or False")};
inline constexpr TTranslatable MsgPropertyNotInteger{"Project", QT_TRANSLATE_NOOP("Project", "Property %1 takes an integer value")};

// Settings summary
inline const QString SetProjectSettings = QStringLiteral("ProjectSettings");
// SetProjectSettings is used only in the XML form, as the element that encloses the whole summary.
// The other names head plain lines as "Name: value" or become XML tags.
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
// The two leading blanks indent items under their group in the plain form, where AddSettingGroup
// appends a 1-based number, so the second action reads "  Action2: value". In the XML form the
// name goes through Base::TrimControl before it becomes a tag.
inline const QString SetActionItem = QStringLiteral("  Action");
inline const QString SetFileItem = QStringLiteral("  File");
// YES and NO show the Boolean settings. MOVE and COPY show Renaming, with MOVE when it is set.
inline const QString SetYes = QStringLiteral("YES");
inline const QString SetNo = QStringLiteral("NO");
inline const QString SetMove = QStringLiteral("MOVE");
inline const QString SetCopy = QStringLiteral("COPY");

// Project file
inline const QString FileClassName = QStringLiteral("TTobrixProject");
// The Kw texts are upper case because they are compared after upper-casing. AssignLoaded
// upper-cases a Boolean identifier before matching TRUE or FALSE, and LooksLikeProjectFile
// upper-cases the first word before matching OBJECT. WriteObject and WriteEnd are the spellings
// WriteProject puts into files, as in "object TTobrixProject" on the first line.
inline const QString KwObject = QStringLiteral("OBJECT");
inline const QString KwEnd = QStringLiteral("END");
inline const QString KwTrue = QStringLiteral("TRUE");
inline const QString KwFalse = QStringLiteral("FALSE");
inline const QString WriteObject = QStringLiteral("object");
inline const QString WriteEnd = QStringLiteral("end");
inline const QString WriteTrue = QStringLiteral("True");
inline const QString WriteFalse = QStringLiteral("False");
// Fills %2 of MsgCannotOpenFile when LoadFromFile is given a folder.
inline constexpr TTranslatable ReasonIsFolder{"Project", QT_TRANSLATE_NOOP("Project", "It is a folder.")};
// %1 is the file name as the caller gave it. %2 is the reason, taken from
// Platform::RegularFileToWrite or from the save file's errorString().
inline constexpr TTranslatable MsgCannotCreateFile{"Project", QT_TRANSLATE_NOOP("Project", "Cannot create file \"%1\". %2")};
// %1 takes the line and %2 the description of what went wrong.
inline constexpr TTranslatable MsgSyntaxError{"Project", QT_TRANSLATE_NOOP("Project", "Syntax error on line %1: %2")};
inline constexpr TTranslatable MsgOnLine{"Project", QT_TRANSLATE_NOOP("Project", "%1 (line %2)")};
// ProjectFilePath raises this when Platform::AbsolutePath returns nothing for a non-empty name; %1
// is that name.
inline constexpr TTranslatable MsgNoCurrentFolder{"Project", QT_TRANSLATE_NOOP("Project", "The relative path \"%1\" cannot be made absolute: the current folder was removed or its "
                   "name is not valid text.")};
// %1 is the 1-based position of the item, %2 one of the List texts below, and %3 the item passed
// through Base::PrintableName. CheckStoredAsLines raises it before anything is written.
inline constexpr TTranslatable MsgLineBreakInList{"Project", QT_TRANSLATE_NOOP("Project", "The project cannot be saved: item %1 of %2 contains a line break, which a project file "
                   "cannot keep: '%3'.")};
inline constexpr TTranslatable ListFiles{"Project", QT_TRANSLATE_NOOP("Project", "the file list")};
inline constexpr TTranslatable ListFilenameActions{"Project", QT_TRANSLATE_NOOP("Project", "the file name actions")};
inline constexpr TTranslatable ListExtensionActions{"Project", QT_TRANSLATE_NOOP("Project", "the extension actions")};
// Syntax-error descriptions. Those that name a token quote it in lower case, as 'object' and '='.
// SynInvalidCharacter takes the character's code in %1.
inline constexpr TTranslatable SynObjectExpected{"Project", QT_TRANSLATE_NOOP("Project", "'object' expected")};
inline constexpr TTranslatable SynIdentifierExpected{"Project", QT_TRANSLATE_NOOP("Project", "identifier expected")};
inline constexpr TTranslatable SynEqualsExpected{"Project", QT_TRANSLATE_NOOP("Project", "'=' expected")};
inline constexpr TTranslatable SynValueExpected{"Project", QT_TRANSLATE_NOOP("Project", "value expected")};
inline constexpr TTranslatable SynUnterminatedString{"Project", QT_TRANSLATE_NOOP("Project", "unterminated string")};
inline constexpr TTranslatable SynInvalidCharCode{"Project", QT_TRANSLATE_NOOP("Project", "invalid character code")};
inline constexpr TTranslatable SynInvalidNumber{"Project", QT_TRANSLATE_NOOP("Project", "invalid number")};
inline constexpr TTranslatable SynNumberOutOfRange{"Project", QT_TRANSLATE_NOOP("Project", "number out of range")};
inline constexpr TTranslatable SynEndOfFileExpected{"Project", QT_TRANSLATE_NOOP("Project", "end of file expected after 'end'")};
inline constexpr TTranslatable SynUnexpectedEnd{"Project", QT_TRANSLATE_NOOP("Project", "unexpected end of file")};
inline constexpr TTranslatable SynInvalidCharacter{"Project", QT_TRANSLATE_NOOP("Project", "invalid character (code %1)")};
} // namespace ProjectStrings
