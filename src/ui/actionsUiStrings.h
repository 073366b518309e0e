// Texts of the action lists, the action editor, its preview window and the expression builder.
#pragma once

#include "base/translatable.h"

#include <QString>

namespace ActionsUiStrings {
// The action lists
inline constexpr TTranslatable HintAddAction{"Actions", QT_TRANSLATE_NOOP("Actions", "Add selected action")};
// Each TTranslatable pairs the context "Actions" with its source text. QT_TRANSLATE_NOOP only
// marks that text for extraction into the translation files and leaves it unchanged, so no
// translation happens here.
inline constexpr TTranslatable HintEditAction{"Actions",
                                              QT_TRANSLATE_NOOP("Actions", "Edit selected action")};
inline constexpr TTranslatable HintRemoveAction{"Actions",
                                                QT_TRANSLATE_NOOP("Actions", "Remove selected action")};
inline constexpr TTranslatable HintRemoveAllActions{"Actions",
                                                    QT_TRANSLATE_NOOP("Actions", "Remove all actions")};
inline constexpr TTranslatable HintMoveUp{"Actions", QT_TRANSLATE_NOOP("Actions", "Move up")};
inline constexpr TTranslatable HintMoveDown{"Actions", QT_TRANSLATE_NOOP("Actions", "Move down")};
// KeyEdit and KeyRemove are plain QStrings and are not marked for translation, so every language
// shows the same key names. The two leading spaces keep the key apart from any text placed before
// it.
inline const QString KeyEdit = QStringLiteral("  (F2)");
inline const QString KeyRemove = QStringLiteral("  (Del)");
// The question holds no placeholder, so it names no count of actions.
inline constexpr TTranslatable MsgRemoveAllActions{
    "Actions", QT_TRANSLATE_NOOP("Actions", "Remove all actions from the list?")};

// The action editor
inline constexpr TTranslatable CaptionAddAction{"Actions", QT_TRANSLATE_NOOP("Actions", "Add action:")};
// Paired with CaptionAddAction: the two captions differ only in their first word.
inline constexpr TTranslatable CaptionEditAction{"Actions", QT_TRANSLATE_NOOP("Actions", "Edit action:")};
inline constexpr TTranslatable LabelExtension{"Actions", QT_TRANSLATE_NOOP("Actions", "Extension:")};
inline constexpr TTranslatable LabelPrefix{"Actions", QT_TRANSLATE_NOOP("Actions", "Prefix:")};
inline constexpr TTranslatable LabelSuffix{"Actions", QT_TRANSLATE_NOOP("Actions", "Suffix:")};
inline constexpr TTranslatable LabelSchema{"Actions", QT_TRANSLATE_NOOP("Actions", "Enumeration schema:")};
// The sample schemas sit inside the translatable text, so a translation carries them along with
// the words.
inline constexpr TTranslatable SchemaExamples{
    "Actions", QT_TRANSLATE_NOOP("Actions", "examples: 001, 0145, ##24, etc.")};
inline constexpr TTranslatable GroupSchemaApplying{"Actions",
                                                   QT_TRANSLATE_NOOP("Actions", "Schema applying")};
// ApplyReplace, ApplyPrefix and ApplySuffix match, in order, ExampleReplace, ExamplePrefix and
// ExampleSuffix, which show where the schema lands in "<filename>.<ext>".
inline constexpr TTranslatable ApplyReplace{"Actions",
                                            QT_TRANSLATE_NOOP("Actions", "Replace file name with schema")};
inline constexpr TTranslatable ApplyPrefix{"Actions", QT_TRANSLATE_NOOP("Actions", "Use schema as prefix")};
inline constexpr TTranslatable ApplySuffix{"Actions", QT_TRANSLATE_NOOP("Actions", "Use schema as suffix")};
// The angle-bracket names are literal text, not placeholders: the examples hold no %n marker, so
// arg() would fill nothing in them.
inline constexpr TTranslatable ExampleReplace{
    "Actions", QT_TRANSLATE_NOOP("Actions", "<filename>.<ext>  ->  <schema>.<ext>")};
inline constexpr TTranslatable ExamplePrefix{
    "Actions", QT_TRANSLATE_NOOP("Actions", "<filename>.<ext>  ->  <schema><filename>.<ext>")};
inline constexpr TTranslatable ExampleSuffix{
    "Actions", QT_TRANSLATE_NOOP("Actions", "<filename>.<ext>  ->  <filename><schema>.<ext>")};
inline constexpr TTranslatable GroupSchemaSeparator{"Actions",
                                                    QT_TRANSLATE_NOOP("Actions", "Schema separator")};
// None, Space, Underscore and Period carry no colon; only SeparatorOther ends with one, like the
// field labels such as LabelPrefix.
inline constexpr TTranslatable SeparatorNone{"Actions", QT_TRANSLATE_NOOP("Actions", "None")};
inline constexpr TTranslatable SeparatorSpace{"Actions", QT_TRANSLATE_NOOP("Actions", "Space")};
inline constexpr TTranslatable SeparatorUnderscore{"Actions", QT_TRANSLATE_NOOP("Actions", "Underscore")};
inline constexpr TTranslatable SeparatorPeriod{"Actions", QT_TRANSLATE_NOOP("Actions", "Period")};
inline constexpr TTranslatable SeparatorOther{"Actions", QT_TRANSLATE_NOOP("Actions", "Other:")};
inline constexpr TTranslatable LabelReplaceText{"Actions", QT_TRANSLATE_NOOP("Actions", "Text to replace:")};
inline constexpr TTranslatable LabelReplaceWith{"Actions", QT_TRANSLATE_NOOP("Actions", "Replace with:")};
inline constexpr TTranslatable CaseSensitive{"Actions", QT_TRANSLATE_NOOP("Actions", "Case sensitive")};
inline constexpr TTranslatable LabelPattern{"Actions", QT_TRANSLATE_NOOP("Actions", "Pattern:")};
inline constexpr TTranslatable LabelCutChars{"Actions",
                                             QT_TRANSLATE_NOOP("Actions", "Number of characters to cut:")};
inline constexpr TTranslatable LabelExpression{"Actions", QT_TRANSLATE_NOOP("Actions", "Expression:")};
// CheckPreview and PreviewCaption share both context and source text, so the translation files
// hold them as one message and both get the same translation.
inline constexpr TTranslatable CheckPreview{"Actions", QT_TRANSLATE_NOOP("Actions", "Preview")};
// States why the preview cannot be made and what to do; TrialNoFiles covers the same empty-project
// case with other words.
inline constexpr TTranslatable MsgPreviewWithoutFiles{
    "Actions", QT_TRANSLATE_NOOP(
                   "Actions", "Cannot generate the preview without files. Please add files to the project.")};

// The preview window
inline constexpr TTranslatable PreviewCaption{"Actions", QT_TRANSLATE_NOOP("Actions", "Preview")};
inline constexpr TTranslatable LabelSource{"Actions", QT_TRANSLATE_NOOP("Actions", "Source:")};
inline constexpr TTranslatable LabelTarget{"Actions", QT_TRANSLATE_NOOP("Actions", "Target:")};
// Each of the four navigation hints is its own message, so each can be translated on its own.
inline constexpr TTranslatable HintFirstFile{"Actions", QT_TRANSLATE_NOOP("Actions", "First file")};
inline constexpr TTranslatable HintPreviousFile{"Actions", QT_TRANSLATE_NOOP("Actions", "Previous file")};
inline constexpr TTranslatable HintNextFile{"Actions", QT_TRANSLATE_NOOP("Actions", "Next file")};
inline constexpr TTranslatable HintLastFile{"Actions", QT_TRANSLATE_NOOP("Actions", "Last file")};

// The expression builder
inline constexpr TTranslatable BuilderCaption{"Actions", QT_TRANSLATE_NOOP("Actions", "Expression builder")};
// ButtonAdd is a separate message from HintAddAction, so the short button word and the longer hint
// can be translated differently.
inline constexpr TTranslatable ButtonAdd{"Actions", QT_TRANSLATE_NOOP("Actions", "Add")};
inline constexpr TTranslatable PageFunctions{"Actions", QT_TRANSLATE_NOOP("Actions", "Available functions")};
inline constexpr TTranslatable PageOperators{"Actions", QT_TRANSLATE_NOOP("Actions", "Operators")};
inline constexpr TTranslatable PagePredefined{"Actions",
                                              QT_TRANSLATE_NOOP("Actions", "Predefined expressions")};
inline constexpr TTranslatable HintLoad{"Actions", QT_TRANSLATE_NOOP("Actions", "Load")};
inline constexpr TTranslatable HintSave{"Actions", QT_TRANSLATE_NOOP("Actions", "Save")};
inline constexpr TTranslatable HintUndo{"Actions", QT_TRANSLATE_NOOP("Actions", "Undo")};
inline constexpr TTranslatable HintRedo{"Actions", QT_TRANSLATE_NOOP("Actions", "Redo")};
inline constexpr TTranslatable HintClear{"Actions", QT_TRANSLATE_NOOP("Actions", "Clear")};
// These texts only label the predefined expressions. Wording such as "in Kb" sets no unit in any
// computation.
inline constexpr TTranslatable PredefinedCreated{"Actions",
                                                 QT_TRANSLATE_NOOP("Actions", "File created date")};
inline constexpr TTranslatable PredefinedFolder{"Actions", QT_TRANSLATE_NOOP("Actions", "File folder")};
inline constexpr TTranslatable PredefinedModified{"Actions",
                                                  QT_TRANSLATE_NOOP("Actions", "File last modified date")};
inline constexpr TTranslatable PredefinedNumber{
    "Actions", QT_TRANSLATE_NOOP("Actions", "File number in the file list of the project")};
inline constexpr TTranslatable PredefinedSize{"Actions", QT_TRANSLATE_NOOP("Actions", "File size in Kb")};
inline constexpr TTranslatable PredefinedPhotoDate{"Actions",
                                                   QT_TRANSLATE_NOOP("Actions", "Date taken (photos)")};
inline constexpr TTranslatable PredefinedCameraModel{"Actions",
                                                     QT_TRANSLATE_NOOP("Actions", "Camera model (photos)")};
inline constexpr TTranslatable PredefinedMediaDate{
    "Actions", QT_TRANSLATE_NOOP("Actions", "Date taken (photos and videos)")};
inline constexpr TTranslatable PredefinedPdfTitle{"Actions", QT_TRANSLATE_NOOP("Actions", "PDF title")};
// The single placeholder follows a line break and sits inside quotes, so the filled-in value
// appears on its own line.
inline constexpr TTranslatable MsgUnableToLoad{"Actions",
                                               QT_TRANSLATE_NOOP("Actions", "Unable to load file\n'%1'.")};
// The line under the editor that tries the rule on the project's first file.
inline constexpr TTranslatable TrialResult{"Actions", QT_TRANSLATE_NOOP("Actions", "Result for %1: %2")};
// TrialResult and TrialError both take %1 and then %2. For example, arg("a.txt").arg("b.txt")
// turns TrialResult into "Result for a.txt: b.txt".
inline constexpr TTranslatable TrialError{"Actions", QT_TRANSLATE_NOOP("Actions", "Error for %1: %2")};
inline constexpr TTranslatable TrialNoFiles{
    "Actions", QT_TRANSLATE_NOOP("Actions", "Add files to the project to see what the rule gives.")};

// Help topics
inline const QString TopicRenamingActions = QStringLiteral("renaming-actions");
// Both topic names are plain QStrings and are not marked for translation, so they stay the same in
// every language.
inline const QString TopicExpressionFunctions = QStringLiteral("expression-functions");
} // namespace ActionsUiStrings
