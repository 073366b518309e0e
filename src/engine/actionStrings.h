// Action strings: the one-line text form of a renaming action, its readers, writers and list display.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

struct TLocaleInfo;

enum class TActionKind : int {
    ChangeExtension = 0,
    UseNumericSchema = 1,
    ToUpper = 2,
    ToLower = 3,
    FirstToUpper = 4,
    ReplaceSubstring = 5,
    AddPrefix = 6,
    AddSuffix = 7,
    CutPrefix = 8,
    CutSuffix = 9,
    Expression = 10,
    CyrillicToTranslit = 11,
    ReplaceRegex = 12,
};
inline constexpr int ActionKindCount = 13;

QString ActionKeyword(TActionKind kind);
// The user-visible name of a kind ("Use enumeration").
QString ActionKindName(TActionKind kind);
// Kinds offered by the "add action" choice lists, in list order.
QList<TActionKind> ActionChoices(bool isExtension);
// Kinds 2, 3, 4 and 11 have no parameters: they are added as their bare keyword and never edited.
bool ActionHasParameters(TActionKind kind);

// The kind as the engine recognises it, or nothing: the name is then left unchanged.
std::optional<TActionKind> RecognizeActionKind(const QString& actionText, bool isExtension);

// Field readers of the engine. None of them fails: a missing ";" gives an empty field.
QString ReadExtensionField(const QString& actionText); // kind 0
QString ReadValueField(const QString& actionText);     // kinds 6 to 10, not trimmed
QString ReadSchema(const QString& actionText);
QString ReadApplyingMode(const QString& actionText); // upper case
QString ReadSeparator(const QString& actionText);
QString ReadReplaceWhat(const QString& actionText);
QString ReadReplaceWith(const QString& actionText);
bool ReadCaseSensitive(const QString& actionText);

// Kind 12, "REPLACE_REGEX:<pattern>;REPLACE_WITH:<replacement>;" and "CASE_SENSITIVE;" when it is. A ";" of a
// value is stored as "\;": each value ends at the first ";" that no backslash precedes.
struct TRegexAction {
    QString Pattern;
    QString Replacement;
    bool CaseSensitive = false;
};
TRegexAction ReadRegexAction(const QString& actionText);

// The values of the action editor's controls.
enum class TSchemaApplying {
    Replace,
    Prefix,
    Suffix,
};
enum class TSeparatorChoice {
    None,
    Space,
    Underscore,
    Period,
    Other,
};
struct TActionEditorValues {
    TActionKind Action = TActionKind::ChangeExtension;
    QString Ext; // extension, prefix or suffix
    QString Schema = QStringLiteral("0001");
    TSchemaApplying Applying = TSchemaApplying::Replace;
    TSeparatorChoice Separator = TSeparatorChoice::None;
    QString OtherSeparator;
    QString ReplaceWhat; // also the pattern of kind 12
    QString ReplaceWith; // also its replacement
    bool CaseSensitive = false;
    QString CutChars;
    QString Expression;
};

QString EncodeAction(const TActionEditorValues& values);
// Fills the editor's values for a string whose kind is already known; other values keep their defaults.
TActionEditorValues DecodeAction(const QString& actionText, TActionKind kind);

// Whether the editor's OK button is enabled for these values.
bool ActionEditorInputComplete(const TActionEditorValues& values);
// The field the editor checks for characters a file name cannot hold, when it is enabled.
enum class TEditorField {
    None,
    Ext,
    ReplaceWith,
    OtherSeparator,
    ReplaceWhat,
    Schema,
};
// The field holding a forbidden character, or None.
TEditorField FindForbiddenCharacters(const TActionEditorValues& values);
// "File names must not contain the following characters: ..." with the eight characters.
QString ForbiddenCharactersMessage();

// A value that the engine's readers would not read back as typed from the string EncodeAction makes of it:
// a ";" in a field that a reader ends at the first ";", a keyword that a reader finds first inside a field
// before its own, or a field that ends as the case-sensitivity flag reads. The field and why, or None.
struct TMisreadValue {
    TEditorField Field = TEditorField::None;
    QString Message;
};
TMisreadValue FindMisreadValue(const TActionEditorValues& values);

// Why an action string given as text (not through the editor) cannot join a list, as the editor would
// refuse it, and what a run would fail on: no kind the engine knows, a value missing, a number field that
// holds no number or one out of range, characters a file name cannot hold, a value that reads back as
// another one, an expression that does not read as one. Empty when it can.
QString ActionStringError(const QString& actionText, bool isExtension);

// The two columns of an action list row and the action string they stand for.
struct TActionRow {
    QString Type;
    QString Parameters;
};
TActionRow SplitActionRow(const QString& actionText);
QString JoinActionRow(const TActionRow& row);
// Kind of a row being edited: column 1 compared as a whole; anything unknown is kind 0.
TActionKind ActionRowKind(const TActionRow& row);

// The "Preview" column of an action list: one text per action, computed on the project's first file.
// With no files every text is empty.
QStringList ActionListPreview(const QStringList& actions, bool isExtension, const QStringList& files,
                              const TLocaleInfo& locale, const QString& projectFolder = QString());
