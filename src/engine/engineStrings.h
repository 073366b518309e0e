// The renaming engine's own texts: keywords of action strings and log records, which files hold and stay as
// they are, and the kind names, captions and messages a person reads, which are translated where shown.
#pragma once

#include "base/translatable.h"

#include <QByteArray>
#include <QString>

namespace EngineStrings {
// Each Kw word names one kind of action inside a stored action string. The Name entries from 286
// onward give its readable caption, in the same order. A changed spelling would no longer match
// the words that files already hold.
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
inline const QString KwReplaceRegex = QStringLiteral("REPLACE_REGEX");

// Keys that mark where a value starts within an action string. MsgValueHoldsKeyword guards against
// a value that contains one of them, since that value would be read back differently.
inline const QString KwApplying = QStringLiteral("APPLYING");
inline const QString KwSeparator = QStringLiteral("SEPARATOR");
inline const QString KwReplaceWith = QStringLiteral("REPLACE_WITH");
// Unlike the other keys, this one carries the ';' that ends a value. The flag is therefore written
// and matched together with its terminator.
inline const QString KwCaseSensitive = QStringLiteral("CASE_SENSITIVE;");
// Mode words stored as values rather than as keys. Like the keywords, they are plain QStrings and
// are never translated.
inline const QString ModeReplace = QStringLiteral("REPLACE");
inline const QString ModePrefix = QStringLiteral("PREFIX");
inline const QString ModeSuffix = QStringLiteral("SUFFIX");

// QT_TRANSLATE_NOOP only marks the text for extraction under the context "Engine". The caption is
// translated where it is shown, and the stored keyword above stays as it is.
inline constexpr TTranslatable NameChangeExtension{"Engine",
                                                   QT_TRANSLATE_NOOP("Engine", "Set constant extension")};
inline constexpr TTranslatable NameUseNumericSchema{"Engine", QT_TRANSLATE_NOOP("Engine", "Use enumeration")};
inline constexpr TTranslatable NameToUpper{"Engine",
                                           QT_TRANSLATE_NOOP("Engine", "Change text to upper case")};
inline constexpr TTranslatable NameToLower{"Engine",
                                           QT_TRANSLATE_NOOP("Engine", "Change text to lower case")};
inline constexpr TTranslatable NameFirstToUpper{"Engine",
                                                QT_TRANSLATE_NOOP("Engine", "Capitalize the first letter")};
inline constexpr TTranslatable NameReplaceSubstring{"Engine",
                                                    QT_TRANSLATE_NOOP("Engine", "Replace substring")};
inline constexpr TTranslatable NameAddPrefix{"Engine", QT_TRANSLATE_NOOP("Engine", "Add prefix")};
inline constexpr TTranslatable NameAddSuffix{"Engine", QT_TRANSLATE_NOOP("Engine", "Add suffix")};
inline constexpr TTranslatable NameCutPrefix{"Engine", QT_TRANSLATE_NOOP("Engine", "Cut prefix")};
inline constexpr TTranslatable NameCutSuffix{"Engine", QT_TRANSLATE_NOOP("Engine", "Cut suffix")};
inline constexpr TTranslatable NameExpression{"Engine",
                                              QT_TRANSLATE_NOOP("Engine", "Custom rule (expression)")};
inline constexpr TTranslatable NameCyrillicToTranslit{
    "Engine", QT_TRANSLATE_NOOP("Engine", "Convert cyrillic symbols to translit")};
inline constexpr TTranslatable NameReplaceRegex{"Engine",
                                                QT_TRANSLATE_NOOP("Engine", "Replace by regular expression")};

// Headings of the columns in the action list.
inline constexpr TTranslatable ColumnType{"Engine", QT_TRANSLATE_NOOP("Engine", "Type")};
inline constexpr TTranslatable ColumnParameters{"Engine", QT_TRANSLATE_NOOP("Engine", "Parameters")};
inline constexpr TTranslatable ColumnPreview{"Engine", QT_TRANSLATE_NOOP("Engine", "Preview")};
// This prefix ends in a blank, so the error text follows it directly with no separator added.
inline constexpr TTranslatable PreviewErrorPrefix{"Engine", QT_TRANSLATE_NOOP("Engine", "ERROR: ")};

// This is a plain QString, so it stays in English. %1 takes the action's place in the list.
inline const QString MsgInvalidSchema = QStringLiteral("Action %1: Invalid enumeration schema.");
// The schema has fewer places than the number of files needs. Widening it means adding symbols on
// the left, which the message asks for.
inline const QString MsgSchemaTooSmall =
    QStringLiteral("Action %1: Enumeration schema dimension does not correspond to the number of files.\n"
                   "Please extend the schema dimension by adding symbols to the left.");
// %1 takes the list of characters. The line break before it puts that list on a line of its own.
inline constexpr TTranslatable MsgForbiddenCharacters{
    "Engine", QT_TRANSLATE_NOOP("Engine", "File names must not contain the following characters: \n%1")};
// These are the eight characters / | < > " : * ? that a new name may not hold. The backslash is
// not among them.
inline const QString ForbiddenCharacters = QStringLiteral("/|<>\":*?");

// Execution logs.
inline const QString TagStartTime = QStringLiteral("StartTime");
// Field names of a log record. They are file content, so they keep their spelling like the
// keywords.
inline const QString TagFinishTime = QStringLiteral("FinishTime");
inline const QString TagSource = QStringLiteral("Source");
inline const QString TagTarget = QStringLiteral("Target");
inline const QString TagError = QStringLiteral("Error");
inline const QString TagCreatedFolder = QStringLiteral("CreatedFolder");
// Words that a log writes for a file that replaced an existing target, for one that was skipped
// because its target existed, and for a run stopped by the user.
inline const QString LogReplacedOld = QStringLiteral("REPLACED_OLD");
inline const QString LogSkippedExisting = QStringLiteral("SKIPPED_EXISTING");
inline const QString LogUserAbort = QStringLiteral("USER_ABORT");
// Seven dashes that divide records in a text log.
inline const QString LogSeparator = QStringLiteral("-------");
// An XML log begins with this declaration.
inline const QString XmlDeclaration = QStringLiteral("<?xml version=\"1.0\" ?>");
// Every record of an XML log lies between this opening tag and the closing tag on the next line.
inline const QString XmlLogOpen = QStringLiteral("<ExecutionLog>");
inline const QString XmlLogClose = QStringLiteral("</ExecutionLog>");
// %1 takes the log's path and %2 the reason the write failed. This message is not translated.
inline const QString MsgCannotWriteLog = QStringLiteral("Cannot write to file \"%1\". %2");
// The chosen log path already holds a file that is not a log of this program. That file is kept
// unchanged and the run does not start.
inline constexpr TTranslatable MsgNotOwnLog{
    "Engine", QT_TRANSLATE_NOOP(
                  "Engine", "It is not a log file of Tobrix, so it is left as it is and nothing is run.")};

// The run.
inline constexpr TTranslatable MsgNoFiles{
    "Engine", QT_TRANSLATE_NOOP("Engine", "Please select files to rename or copy.")};
// Neither a target location nor a renaming action would change any file, so nothing can be copied
// or renamed.
inline constexpr TTranslatable MsgNothingToDo{
    "Engine",
    QT_TRANSLATE_NOOP("Engine",
                      "The project settings do not allow to copy/rename files.\n"
                      "Please select another target location or add action(s) to change file name(s).")};
// %1 takes the number of selected files.
inline constexpr TTranslatable MsgConfirmExecute{
    "Engine", QT_TRANSLATE_NOOP("Engine", "Execute specified actions for selected files (%1)?")};
// Shown before a run whose settings make undo unavailable.
inline constexpr TTranslatable MsgUndoDisabled{
    "Engine", QT_TRANSLATE_NOOP("Engine", "Attention! The project parameters will disable undo function.")};
inline constexpr TTranslatable MsgNoTargetLocation{
    "Engine", QT_TRANSLATE_NOOP("Engine", "Please specify target location.")};
// A plain QString, not translated; %1 takes the folder path.
inline const QString MsgFolderDoesNotExist = QStringLiteral("Folder '%1' does not exist.");
inline constexpr TTranslatable MsgTestFinished{
    "Engine", QT_TRANSLATE_NOOP("Engine", "Test finished. Please see log for details.")};
// TCountText pairs a text for exactly one file with a plural form whose %n QT_TRANSLATE_N_NOOP
// lets each language inflect. Zero has its own text on the next entry.
inline constexpr TCountText MsgFilesProcessed{
    {"Engine", QT_TRANSLATE_NOOP("Engine", "1 file successfully processed.")},
    {"Engine", QT_TRANSLATE_N_NOOP("Engine", "%n files successfully processed.")}};
inline constexpr TTranslatable MsgNoFilesProcessed{"Engine",
                                                   QT_TRANSLATE_NOOP("Engine", "0 files processed.")};
// %1 takes the path of the log that was written.
inline constexpr TTranslatable MsgLogWritten{
    "Engine", QT_TRANSLATE_NOOP("Engine", "Execution log written to file '%1'.")};
inline constexpr TTranslatable MsgOpenLog{"Engine",
                                          QT_TRANSLATE_NOOP("Engine", "Do you want to open log file?")};
// %1 takes the existing target's path.
inline constexpr TTranslatable MsgOverwrite{
    "Engine", QT_TRANSLATE_NOOP("Engine", "File '%1' already exists. Overwrite it?")};
// The rename and copy failures are plain QStrings. The line break puts the quoted path on a line
// of its own.
inline const QString MsgUnableToRename = QStringLiteral("Unable to rename file\n'%1'.");
inline const QString MsgUnableToCopy = QStringLiteral("Unable to copy file\n'%1'.");
// Unlike the two messages above, the delete failures are translated.
inline constexpr TTranslatable MsgUnableToDelete{"Engine",
                                                 QT_TRANSLATE_NOOP("Engine", "Unable to delete file\n'%1'.")};
inline constexpr TTranslatable MsgUnableToDeleteFolder{
    "Engine", QT_TRANSLATE_NOOP("Engine", "Unable to delete folder\n'%1'.")};
// Several files of one run compute the same target, and %1 names the one that gets it. Every later
// file with that target is skipped.
inline const QString MsgSameTarget =
    QStringLiteral("The file '%1' of this run already gets this name; this file is skipped.");
// A test run's note on files of the run that get one target; the later ones are skipped by the real run.
inline constexpr TTranslatable MsgSameNameInRun{
    "Engine", QT_TRANSLATE_NOOP("Engine", "Another file of this run gets the same name (file %1).")};
// A new name that its target's file system refuses: the test run warns, the run fails the file untouched.
inline constexpr TTranslatable MsgFileSystemForbidsCharacter{
    "Engine", QT_TRANSLATE_NOOP("Engine", "The target file system (%1) does not allow '%2' in names.")};
// In this and the following file-system messages, %1 takes the target file system's name.
inline constexpr TTranslatable MsgFileSystemForbidsControl{
    "Engine",
    QT_TRANSLATE_NOOP("Engine", "The target file system (%1) does not allow control characters in names.")};
inline constexpr TTranslatable MsgFileSystemForbidsTrailing{
    "Engine", QT_TRANSLATE_NOOP("Engine", "The target file system (%1) does not allow names that end in a "
                                          "dot or a blank.")};
inline constexpr TTranslatable MsgFileSystemReservedName{
    "Engine", QT_TRANSLATE_NOOP("Engine", "'%1' is a reserved name on the target file system (%2).")};
// Some file systems limit a name in bytes and others in UTF-16 units. %2 is the name's length in
// that unit and %3 the limit.
inline constexpr TTranslatable MsgNameTooLongBytes{
    "Engine",
    QT_TRANSLATE_NOOP("Engine", "Name too long for the target file system (%1): %2 bytes, at most %3.")};
inline constexpr TTranslatable MsgNameTooLongUnits{
    "Engine", QT_TRANSLATE_NOOP(
                  "Engine", "Name too long for the target file system (%1): %2 UTF-16 units, at most %3.")};
// The file was moved off its old name, but its new name turned out to be taken too. It stays under
// the temporary name %2.
inline const QString MsgLeftAtTemporary =
    QStringLiteral("The file '%1' waits under the name '%2': its new name and its old one are both taken.");
// Files passing names along a chain are undone together when one link of the chain cannot move.
// The files that had already moved go back to their old names.
inline const QString MsgRingRolledBack = QStringLiteral(
    "A file that was to take this file's name could not move on; the files that had moved for it are back "
    "under their old names.");
// This plain-QString text appears in a run's results. MsgJournalNotWritten further down is the
// translated counterpart, where %1 likewise takes the reason.
inline const QString MsgJournalFailed =
    QStringLiteral("The run's plan could not be written to its journal, so no file was touched: %1");
// The computed name would place the file outside the chosen target location.
inline const QString MsgLeavesTarget =
    QStringLiteral("The new name '%1' does not stay inside the target location.");
// %1 takes the relative path. Resolving it needs the project's folder, and the project has none.
inline const QString MsgRelativeWithoutFolder =
    QStringLiteral("The path '%1' is relative, and the project has no folder it could be relative to.");
// This message is for an action that is skipped during a run. The one on the next entry only
// reports that the kind is unknown.
inline constexpr TTranslatable MsgUnknownAction{
    "Engine", QT_TRANSLATE_NOOP("Engine", "The action '%1' names no known kind of action and is skipped.")};
inline constexpr TTranslatable MsgActionUnknown{
    "Engine", QT_TRANSLATE_NOOP("Engine", "The action '%1' names no kind of action that Tobrix knows.")};
inline constexpr TTranslatable MsgActionNeedsNumber{
    "Engine", QT_TRANSLATE_NOOP("Engine", "The action '%1' needs a number where it has none.")};
inline constexpr TTranslatable MsgActionIncomplete{
    "Engine", QT_TRANSLATE_NOOP("Engine", "The action '%1' lacks the value that its kind needs.")};
// %1 takes the action and %2 the reason the calculator gives.
inline constexpr TTranslatable MsgActionBadExpression{
    "Engine", QT_TRANSLATE_NOOP("Engine", "The action '%1' has an expression that cannot be evaluated: %2")};
// A ';' in the text would end the value early in the stored action, and everything after it would
// be lost.
inline constexpr TTranslatable MsgValueHoldsSemicolon{
    "Engine",
    QT_TRANSLATE_NOOP("Engine", "The text '%1' holds a ';', which ends this value in the stored action: "
                                "what follows it would be lost.")};
// %1 takes the value and %2 the key word found inside it.
inline constexpr TTranslatable MsgValueHoldsKeyword{
    "Engine",
    QT_TRANSLATE_NOOP("Engine", "The text '%1' holds '%2', a word by which the stored action finds its "
                                "values: the action would be read back differently.")};
// The count of matches uses the same one-or-many pairing as MsgFilesProcessed, and %1 takes the
// name that was searched.
inline constexpr TCountText MsgRegexMatches{{"Engine", QT_TRANSLATE_NOOP("Engine", "1 match in '%1'")},
                                            {"Engine", QT_TRANSLATE_N_NOOP("Engine", "%n matches in '%1'")}};
inline constexpr TTranslatable MsgActionBadRegex{
    "Engine", QT_TRANSLATE_NOOP("Engine", "The action '%1' has a regular expression that is not valid: %2")};
// A trailing backslash would be read as escaping the ';' that ends the value. The message itself
// names \x5C as the way to write that last backslash.
inline constexpr TTranslatable MsgValueEndsInBackslash{
    "Engine",
    QT_TRANSLATE_NOOP("Engine", "The text '%1' ends in a backslash, which the stored action would read as "
                                "part of the ';' after it: write the last backslash as \\x5C.")};
inline constexpr TTranslatable FileAlreadyExists{"Engine",
                                                 QT_TRANSLATE_NOOP("Engine", "File already exists.")};
// Stands in the preview for a name that cannot be shown.
inline const QString UnknownName = QStringLiteral("???");
inline constexpr TTranslatable UndoCaption{"Engine", QT_TRANSLATE_NOOP("Engine", "Undo")};

// The journal of real runs: its file format, and what undo did with each file.
inline const QByteArray JournalHeader = "tobrix-journal 1";
// The journal's keywords are QByteArrays: the journal file is written and read as bytes, not as
// translated text.
inline const QByteArray JournalProject = "project";
inline const QByteArray JournalStarted = "started";
inline const QByteArray JournalFiles = "files";
inline const QByteArray JournalMoved = "move";
inline const QByteArray JournalCopied = "copy";
inline const QByteArray JournalFolder = "folder";
// Marks the plan, the list of moves, copies and folders that is recorded before any file is
// touched.
inline const QByteArray JournalPlanned = "planned";
// Plan lines: the run records each file's outcome below its plan; the run may replace existing targets.
inline const QByteArray JournalOutcomes = "outcomes";
// A plan line saying the run may replace existing targets. UndoMayHaveReplaced relies on this when
// the run did not finish.
inline const QByteArray JournalOverwrite = "overwrite";
// Outcome lines: an entry carried out (a copy with its identity), and an entry whose target it replaced.
inline const QByteArray JournalDone = "done";
// This outcome means the entry's original target was lost. Undo reports that file with
// UndoReplacedLost.
inline const QByteArray JournalReplaced = "replaced";
// Closing marks of a journal: the run reached its end, or it was undone later.
inline const QByteArray JournalFinished = "finished";
inline const QByteArray JournalUndone = "undone";
// Journals are kept in this subfolder. Each file's name is framed by the prefix and the suffix on
// the next two entries.
inline const QString JournalSubfolder = QStringLiteral("journal");
inline const QString JournalPrefix = QStringLiteral("run-");
inline const QString JournalSuffix = QStringLiteral(".journal");
// Temporary names used during undo start with this prefix. UndoSourceTaken reports a file that
// stays under such a name because its old path is taken.
inline const QString UndoNamePrefix = QStringLiteral(".tobrix-undo-");
inline constexpr TTranslatable MsgJournalNotWritten{
    "Engine", QT_TRANSLATE_NOOP("Engine", "The run's journal cannot be written, so nothing is changed: %1")};
// Undo reports one of these lines per entry; %1 and %2 are paths.
inline constexpr TTranslatable UndoMovedBack{"Engine", QT_TRANSLATE_NOOP("Engine", "moved back: %1 -> %2")};
inline constexpr TTranslatable UndoAlreadyInPlace{"Engine",
                                                  QT_TRANSLATE_NOOP("Engine", "already in place: %1")};
inline constexpr TTranslatable UndoNotFound{
    "Engine", QT_TRANSLATE_NOOP("Engine", "not found: %1 (it is no longer at %2)")};
inline constexpr TTranslatable UndoSourceTaken{
    "Engine", QT_TRANSLATE_NOOP("Engine", "left under a temporary name: %1 (%2 is taken by another file)")};
inline constexpr TTranslatable UndoMoveFailed{
    "Engine", QT_TRANSLATE_NOOP("Engine", "could not move back: %1 -> %2: %3")};
inline constexpr TTranslatable UndoCopyRemoved{"Engine", QT_TRANSLATE_NOOP("Engine", "copy removed: %1")};
inline constexpr TTranslatable UndoCopyGone{"Engine", QT_TRANSLATE_NOOP("Engine", "no copy to remove: %1")};
// A copy is removed only when it is still the file the run made. Otherwise it stays, and this line
// says so.
inline constexpr TTranslatable UndoCopyChanged{
    "Engine", QT_TRANSLATE_NOOP(
                  "Engine", "left in place: %1 (it is not the copy the run made, or it has changed since)")};
inline constexpr TTranslatable UndoCopyFailed{
    "Engine", QT_TRANSLATE_NOOP("Engine", "could not remove the copy: %1: %2")};
// The file could not be read when the run began, so nothing recorded lets undo recognise it.
inline constexpr TTranslatable UndoNotRecorded{
    "Engine", QT_TRANSLATE_NOOP("Engine", "left alone: %1 (it could not be read when the run began)")};
inline constexpr TTranslatable UndoNotTheRunsFile{
    "Engine", QT_TRANSLATE_NOOP("Engine", "left alone: %1 (it is not the file the run moved there, or it has "
                                          "changed since)")};
inline constexpr TTranslatable UndoCopyUnrecorded{
    "Engine", QT_TRANSLATE_NOOP("Engine", "left alone: %1 (the run did not record making it)")};
inline constexpr TTranslatable UndoReplacedLost{
    "Engine",
    QT_TRANSLATE_NOOP("Engine", "cannot be restored: %1 (the run replaced the file that was there)")};
// Covers runs allowed to overwrite that have no finished mark. Any file that run replaced cannot
// be restored.
inline constexpr TTranslatable UndoMayHaveReplaced{
    "Engine", QT_TRANSLATE_NOOP("Engine", "files that the run replaced cannot be restored (it was allowed to "
                                          "replace files and did not reach its end)")};
inline constexpr TTranslatable UndoFolderRemoved{"Engine", QT_TRANSLATE_NOOP("Engine", "folder removed: %1")};

// Preview table columns.
inline constexpr TTranslatable ColumnFileNo{"Engine", QT_TRANSLATE_NOOP("Engine", "File no")};
// Headings of the preview table's columns.
inline constexpr TTranslatable ColumnSourceFileName{"Engine",
                                                    QT_TRANSLATE_NOOP("Engine", "Source file name")};
inline constexpr TTranslatable ColumnAction{"Engine", QT_TRANSLATE_NOOP("Engine", "Action")};
inline constexpr TTranslatable ColumnTargetFileName{"Engine",
                                                    QT_TRANSLATE_NOOP("Engine", "Target file name")};
inline constexpr TTranslatable ColumnErrorOrWarning{"Engine",
                                                    QT_TRANSLATE_NOOP("Engine", "Error or warning")};

// Custom rules.
inline const QString PhFileNo = QStringLiteral("<FILENO>");
// EvaluateCustomRule fills in these placeholders. FILENO receives the number's text unquoted,
// while the three name placeholders receive quoted literals with their line breaks removed.
// CustomRuleSyntaxError puts 1 in place of FILENO and '' in place of the others.
inline const QString PhFilePath = QStringLiteral("<FILE_PATH>");
inline const QString PhInitialName = QStringLiteral("<INITIAL_NAME>");
inline const QString PhCurrentName = QStringLiteral("<CURRENT_NAME>");
// Audio tags are read only when the filled-in text, lowercased, contains this word. Each
// <MP3TAG_...> placeholder does, but so does a path literal: a <FILE_PATH> of 'song.mp3' also
// triggers a tag read.
inline const QString TagTrigger = QStringLiteral("mp3");
// %1 takes the text with its placeholders filled in. EvaluateExpression throws it as an ECalcError
// when the calculator's outcome failed.
inline const QString MsgUnableToProcess = QStringLiteral("Unable to process expression:\n%1.");
} // namespace EngineStrings
