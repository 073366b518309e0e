// Texts of the main window and its small dialogs: captions, hints and messages.
#pragma once

#include "base/translatable.h"

#include <QString>

namespace UiStrings {
// A plain QString rather than a TTranslatable, so it reads the same in every language.
inline const QString TitleSeparator = QStringLiteral(" - ");

// Menus
inline constexpr TTranslatable MenuProject{"Ui", QT_TRANSLATE_NOOP("Ui", "&Project")};
// The & in a menu text makes the letter after it the keyboard accelerator; a translation should
// keep one & and avoid letters that clash within the same menu.
inline constexpr TTranslatable MenuNew{"Ui", QT_TRANSLATE_NOOP("Ui", "&New")};
// The trailing "..." follows the common convention that the command opens a dialog before it acts.
inline constexpr TTranslatable MenuOpen{"Ui", QT_TRANSLATE_NOOP("Ui", "&Open...")};
inline constexpr TTranslatable MenuReopen{"Ui", QT_TRANSLATE_NOOP("Ui", "&Reopen")};
// Carries no &, so it cannot be chosen by key.
inline constexpr TTranslatable MenuEmpty{"Ui", QT_TRANSLATE_NOOP("Ui", "Empty")};
inline constexpr TTranslatable MenuSave{"Ui", QT_TRANSLATE_NOOP("Ui", "&Save")};
inline constexpr TTranslatable MenuSaveAs{"Ui", QT_TRANSLATE_NOOP("Ui", "Save &As...")};
inline constexpr TTranslatable MenuExit{"Ui", QT_TRANSLATE_NOOP("Ui", "E&xit")};
inline constexpr TTranslatable MenuEdit{"Ui", QT_TRANSLATE_NOOP("Ui", "&Edit")};
inline constexpr TTranslatable MenuOptions{"Ui", QT_TRANSLATE_NOOP("Ui", "&Options")};
inline constexpr TTranslatable MenuEnvironment{"Ui", QT_TRANSLATE_NOOP("Ui", "&Environment...")};
inline constexpr TTranslatable MenuHelp{"Ui", QT_TRANSLATE_NOOP("Ui", "&Help")};
inline constexpr TTranslatable MenuContents{"Ui", QT_TRANSLATE_NOOP("Ui", "&Contents...")};
inline constexpr TTranslatable MenuHowTo{"Ui", QT_TRANSLATE_NOOP("Ui", "&How to...")};
inline constexpr TTranslatable MenuAbout{"Ui", QT_TRANSLATE_NOOP("Ui", "&About...")};

// Tool bar hints; the key suffixes start with two blanks
inline constexpr TTranslatable HintNew{"Ui", QT_TRANSLATE_NOOP("Ui", "New project")};
// Hints carry no &, since tool buttons show them as tooltips and not as menu items.
inline constexpr TTranslatable HintOpen{"Ui", QT_TRANSLATE_NOOP("Ui", "Open project")};
inline constexpr TTranslatable HintSave{"Ui", QT_TRANSLATE_NOOP("Ui", "Save project")};
inline constexpr TTranslatable HintUndo{"Ui", QT_TRANSLATE_NOOP("Ui", "Undo")};
inline constexpr TTranslatable HintRedo{"Ui", QT_TRANSLATE_NOOP("Ui", "Redo")};
inline constexpr TTranslatable HintHelp{"Ui", QT_TRANSLATE_NOOP("Ui", "Help")};
inline constexpr TTranslatable HintRecent{"Ui", QT_TRANSLATE_NOOP("Ui", "Reopen a recent project")};
// The shortcut names are plain QStrings and are not translated, so they read the same in every
// language.
inline const QString KeyNew = QStringLiteral("  (Ctrl+N)");
inline const QString KeyOpen = QStringLiteral("  (Ctrl+O)");
inline const QString KeySave = QStringLiteral("  (Ctrl+S)");
inline const QString KeyUndo = QStringLiteral("  (Ctrl+Z)");
// Redo adds Shift to the Undo shortcut.
inline const QString KeyRedo = QStringLiteral("  (Shift+Ctrl+Z)");
inline const QString KeyHelp = QStringLiteral("  (F1)");
// Ctrl+Down is named here with no matching hint among the texts above.
inline const QString KeyBrowse = QStringLiteral("  (Ctrl+Down)");
// The link at the right end of the tool bar opens the About box.
inline constexpr TTranslatable LinkAbout{"Ui", QT_TRANSLATE_NOOP("Ui", "About Tobrix")};

// Pages
inline constexpr TTranslatable PageSelectFiles{"Ui", QT_TRANSLATE_NOOP("Ui", "Select files")};
// Page captions; each page's name here is the text shown for it.
inline constexpr TTranslatable PageActions{"Ui", QT_TRANSLATE_NOOP("Ui", "Specify renaming actions (rules)")};
inline constexpr TTranslatable PageParameters{"Ui", QT_TRANSLATE_NOOP("Ui", "Choose execution parameters")};
inline constexpr TTranslatable PagePreview{"Ui", QT_TRANSLATE_NOOP("Ui", "Preview")};
inline constexpr TTranslatable PageExecute{"Ui", QT_TRANSLATE_NOOP("Ui", "Execute")};

// "Specify renaming actions (rules)"
inline constexpr TTranslatable LabelMainAction{"Ui", QT_TRANSLATE_NOOP("Ui", "Main action:")};
// The two choices of the main action; Move doubles as renaming.
inline constexpr TTranslatable MainActionCopy{"Ui", QT_TRANSLATE_NOOP("Ui", "Copy")};
inline constexpr TTranslatable MainActionMove{"Ui", QT_TRANSLATE_NOOP("Ui", "Move (Rename)")};
inline constexpr TTranslatable GroupNameRules{"Ui", QT_TRANSLATE_NOOP("Ui", "Rules for file names")};
inline constexpr TTranslatable GroupExtRules{"Ui", QT_TRANSLATE_NOOP("Ui", "Rules for file extensions")};

// "Choose execution parameters"
inline constexpr TTranslatable GroupTargetLocation{"Ui", QT_TRANSLATE_NOOP("Ui", "Target location:")};
// The second choice of this pair is what the run controller's UseTargetFolder reports as chosen.
inline constexpr TTranslatable UseSourceLocation{"Ui", QT_TRANSLATE_NOOP("Ui", "Use source location")};
inline constexpr TTranslatable UseFollowingFolder{"Ui", QT_TRANSLATE_NOOP("Ui", "Use the following folder:")};
inline constexpr TTranslatable GroupExistingFiles{"Ui", QT_TRANSLATE_NOOP("Ui", "Existing files:")};
inline constexpr TTranslatable OverwriteExisting{"Ui", QT_TRANSLATE_NOOP("Ui", "Overwrite existing files")};
inline constexpr TTranslatable OverwritePrompt{"Ui", QT_TRANSLATE_NOOP("Ui", "Overwrite prompt")};
// Shown beside the overwrite choices.
inline constexpr TTranslatable IgnoredInSilentMode{"Ui", QT_TRANSLATE_NOOP("Ui", "Ignored in Silent mode!")};
inline constexpr TTranslatable GroupErrorHandling{"Ui", QT_TRANSLATE_NOOP("Ui", "Error handling:")};
inline constexpr TTranslatable BreakOnError{"Ui", QT_TRANSLATE_NOOP("Ui", "Break on error")};
inline constexpr TTranslatable GroupNewNames{"Ui", QT_TRANSLATE_NOOP("Ui", "New names:")};
// NFC is Unicode Normalization Form C, the composed form of characters.
inline constexpr TTranslatable NormalizeToNfc{"Ui", QT_TRANSLATE_NOOP("Ui", "Write new names in NFC")};
inline constexpr TTranslatable GroupExecutionLog{"Ui", QT_TRANSLATE_NOOP("Ui", "Execution log:")};
inline constexpr TTranslatable LabelLogFile{"Ui", QT_TRANSLATE_NOOP("Ui", "Log file:")};
inline constexpr TTranslatable AppendLog{"Ui", QT_TRANSLATE_NOOP("Ui", "Append log records")};
inline constexpr TTranslatable LabelLogType{"Ui", QT_TRANSLATE_NOOP("Ui", "Log type:")};
// The two log formats the log-type choice offers.
inline constexpr TTranslatable LogTypeText{"Ui", QT_TRANSLATE_NOOP("Ui", "Text")};
inline constexpr TTranslatable LogTypeXml{"Ui", QT_TRANSLATE_NOOP("Ui", "XML")};
inline constexpr TTranslatable LabelExtendedLogFile{"Ui", QT_TRANSLATE_NOOP("Ui", "Extended log file:")};
inline constexpr TTranslatable AppendExtendedLog{"Ui",
                                                 QT_TRANSLATE_NOOP("Ui", "Append extended log records")};
inline constexpr TTranslatable LabelExtendedLogScript{"Ui", QT_TRANSLATE_NOOP("Ui", "Extended log script:")};
inline constexpr TTranslatable HintBrowse{"Ui", QT_TRANSLATE_NOOP("Ui", "Browse")};
inline constexpr TTranslatable HintExpressionBuilder{"Ui", QT_TRANSLATE_NOOP("Ui", "Expression builder")};
inline constexpr TTranslatable SelectFolder{"Ui", QT_TRANSLATE_NOOP("Ui", "Select folder:")};
// Qt's file dialog reads the pattern inside the parentheses, so a translation must keep "(*.txt)",
// "(*.tbx)" and "(*)" as they stand.
inline constexpr TTranslatable FilterTextFiles{"Ui", QT_TRANSLATE_NOOP("Ui", "Text files (*.txt)")};
inline constexpr TTranslatable FilterProjects{"Ui", QT_TRANSLATE_NOOP("Ui", "Projects (*.tbx)")};
inline constexpr TTranslatable FilterAllFiles{"Ui", QT_TRANSLATE_NOOP("Ui", "All files (*)")};
// Given without the dot, matching the *.tbx and *.txt patterns above.
inline const QString ProjectSuffix = QStringLiteral("tbx");
inline const QString TextSuffix = QStringLiteral("txt");

// "Preview" and "Execute"
inline constexpr TTranslatable ButtonTest{"Ui", QT_TRANSLATE_NOOP("Ui", "Preview")};
inline constexpr TTranslatable HintTest{"Ui", QT_TRANSLATE_NOOP("Ui", "Execute project in preview mode")};
inline constexpr TTranslatable ButtonExec{"Ui", QT_TRANSLATE_NOOP("Ui", "Execute")};
inline constexpr TTranslatable HintExec{"Ui", QT_TRANSLATE_NOOP("Ui", "Execute project")};
inline constexpr TTranslatable ButtonUndoExecution{"Ui", QT_TRANSLATE_NOOP("Ui", "Undo")};
inline constexpr TTranslatable HintUndoExecution{"Ui", QT_TRANSLATE_NOOP("Ui", "Undo")};
inline constexpr TTranslatable HintLog{"Ui", QT_TRANSLATE_NOOP("Ui", "Log")};
inline constexpr TTranslatable HintSettings{"Ui", QT_TRANSLATE_NOOP("Ui", "Project parameters")};

// Messages
inline constexpr TTranslatable MsgProjectChanged{
    "Ui", QT_TRANSLATE_NOOP("Ui", "Project '%1' was changed. Do you want to save it?")};

// Options dialog
inline constexpr TTranslatable OptionsTitle{"Ui", QT_TRANSLATE_NOOP("Ui", "Options")};
// The & letters of the Options dialog should stay distinct from each other within the dialog.
inline constexpr TTranslatable OptionLanguage{"Ui", QT_TRANSLATE_NOOP("Ui", "&Language:")};
inline constexpr TTranslatable OptionLanguageSystem{"Ui", QT_TRANSLATE_NOOP("Ui", "System")};
// Tells the user that a changed language does not take effect until the next start.
inline constexpr TTranslatable OptionLanguageNote{
    "Ui", QT_TRANSLATE_NOOP("Ui", "A new language applies at the next start.")};
// Each language by its own name, the same in every language.
inline const QString LanguageEnglish = QStringLiteral("English");
// Not translated: each language is shown under its own name, whatever the current language is.
inline const QString LanguageUkrainian = QStringLiteral("Українська");
inline constexpr TTranslatable OptionShowHints{"Ui", QT_TRANSLATE_NOOP("Ui", "Show hints")};
// The example in parentheses shows the natural order, in which 2 comes before 10, so it should
// stay as it is in a translation.
inline constexpr TTranslatable OptionNaturalOrder{
    "Ui", QT_TRANSLATE_NOOP("Ui", "Sort file names in natural order (IMG_2 before IMG_10)")};
inline constexpr TTranslatable OptionFullPath{"Ui",
                                              QT_TRANSLATE_NOOP("Ui", "Display full path in title bar")};
// Dialog buttons; only Help carries an accelerator.
inline constexpr TTranslatable ButtonOk{"Ui", QT_TRANSLATE_NOOP("Ui", "OK")};
inline constexpr TTranslatable ButtonCancel{"Ui", QT_TRANSLATE_NOOP("Ui", "Cancel")};
inline constexpr TTranslatable ButtonHelp{"Ui", QT_TRANSLATE_NOOP("Ui", "&Help")};

// About box
inline constexpr TTranslatable AboutTitle{"Ui", QT_TRANSLATE_NOOP("Ui", "About")};
// %1 takes the version text.
inline constexpr TTranslatable AboutVersion{"Ui", QT_TRANSLATE_NOOP("Ui", "Version %1")};
// One sentence pair that fills the About box.
inline constexpr TTranslatable AboutNotice{
    "Ui",
    QT_TRANSLATE_NOOP("Ui", "A batch file renamer: collect files, describe how their names change, look at "
                            "the result, then copy or move them. Every run can be undone.")};

// Help topics
inline const QString TopicIntroduction = QStringLiteral("introduction");
// Topic names used as identifiers, not shown to the user, so they are not translated.
inline const QString TopicHowTo = QStringLiteral("how-to");
inline const QString TopicOptions = QStringLiteral("options");

// The fixed column lists kept in the user settings
inline const QString FileGridColumns = QStringLiteral("Path;LastModifiedDate;Type;Size;CreatedDate");
// Semicolon-separated column names kept in the settings; being untranslated, they read the same in
// every language.
inline const QString PreviewGridColumns = QStringLiteral("FileNo;SourcePath;Action;TargetPath;Error");
} // namespace UiStrings
