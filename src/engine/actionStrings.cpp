// Readers, writers and list display of action strings.
#include "engine/actionStrings.h"

#include "base/integerText.h"
#include "base/regexReplace.h"
#include "base/textCase.h"
#include "engine/applyAction.h"
#include "engine/customRule.h"
#include "engine/engineStrings.h"

using namespace EngineStrings;

namespace {
// References to the kind's keyword and translatable display name; both live in EngineStrings, and
// the table below only points at them.
struct TKindInfo {
    const QString& Keyword;
    const TTranslatable& Name;
};

const TKindInfo& KindInfo(TActionKind kind) {
    // Indexed by the enum's integer value, so the rows must stay in the order of TActionKind's
    // values 0 to 12.
    static const TKindInfo table[ActionKindCount] = {
        {KwChangeExtension, NameChangeExtension},
        {KwUseNumericSchema, NameUseNumericSchema},
        {KwToUpper, NameToUpper},
        {KwToLower, NameToLower},
        {KwFirstToUpper, NameFirstToUpper},
        {KwReplaceSubstring, NameReplaceSubstring},
        {KwAddPrefix, NameAddPrefix},
        {KwAddSuffix, NameAddSuffix},
        {KwCutPrefix, NameCutPrefix},
        {KwCutSuffix, NameCutSuffix},
        {KwExpression, NameExpression},
        {KwCyrillicToTranslit, NameCyrillicToTranslit},
        {KwReplaceRegex, NameReplaceRegex},
    };
    return table[static_cast<int>(kind)];
}

// Characters from the 1-based position `from` up to the last but one: the value between a keyword's ":"
// and the final character (normally ";").
QString ValueBeforeLastChar(const QString& text, qsizetype from) {
    // With 1-based `from`, taking size - from characters leaves out exactly the last one. For a
    // 14-character text and from 12, count is 2: the 0-based characters 11 and 12.
    const qsizetype count = text.size() - from;
    return count > 0 ? text.mid(from - 1, count) : QString();
}

// Characters from the 1-based position `from` up to, not including, the first ";" of the whole text.
QString ValueBeforeFirstSemicolon(const QString& text, qsizetype from) {
    // The first ";" of the whole text, even one before `from`. In that case count is zero or
    // negative and the value is empty.
    const qsizetype semicolon = text.indexOf(u';');
    if (semicolon < 0)
        return {};
    const qsizetype count = semicolon - (from - 1);
    return count > 0 ? text.mid(from - 1, count) : QString();
}

// The text from the second character after the first occurrence of `keyword` (its ":" is skipped) up to,
// not including, the next ";".
QString ValueAfterKeyword(const QString& text, const QString& keyword) {
    const qsizetype found = text.indexOf(keyword);
    if (found < 0)
        return {};
    // Skips the keyword and the one character after it, which is taken to be ":".
    const qsizetype start = found + keyword.size() + 1;
    // With no ";" after the keyword the value is empty rather than running to the end.
    const qsizetype end = text.indexOf(u';', start);
    if (end < 0)
        return {};
    return text.mid(start, end - start);
}

// A value of kind 12 as stored: its ";" escaped.
QString EscapeSemicolons(const QString& value) {
    return QString(value).replace(u';', QLatin1String("\\;"));
}

// The value starting at `from` up to the first ";" that no backslash precedes, its "\;" read as ";"; `from`
// moves past that ";" (to the end when there is none).
QString ReadEscapedValue(const QString& text, qsizetype& from) {
    qsizetype end = from;
    // A ";" right at `from` ends the value, whatever character precedes it. Example: "a\;b;c" from
    // 0 stops at index 4, giving "a;b", and `from` becomes 5.
    while (end < text.size() && !(text.at(end) == u';' && (end == from || text.at(end - 1) != u'\\')))
        ++end;
    QString value = text.mid(from, end - from).replace(QLatin1String("\\;"), QLatin1String(";"));
    // Past the ";" so the next read starts on the following keyword; with no ";" left, `from`
    // stays at the end of the text.
    from = end < text.size() ? end + 1 : end;
    return value;
}

bool EndsInBackslash(const QString& value) {
    return value.endsWith(u'\\');
}

QString SeparatorText(const TActionEditorValues& values) {
    // Other hands back the user's own text. The return after the switch covers values outside the
    // enum.
    switch (values.Separator) {
    case TSeparatorChoice::None:
        return {};
    case TSeparatorChoice::Space:
        return QStringLiteral(" ");
    case TSeparatorChoice::Underscore:
        return QStringLiteral("_");
    case TSeparatorChoice::Period:
        return QStringLiteral(".");
    case TSeparatorChoice::Other:
        return values.OtherSeparator;
    }
    return {};
}
} // namespace

QString ActionKeyword(TActionKind kind) {
    return KindInfo(kind).Keyword;
}

QString ActionKindName(TActionKind kind) {
    return KindInfo(kind).Name;
}

QList<TActionKind> ActionChoices(bool isExtension) {
    QList<TActionKind> kinds;
    // The filename list starts at kind 1, so only the extension list offers kind 0.
    for (int k = isExtension ? 0 : 1; k < ActionKindCount; ++k)
        kinds.append(static_cast<TActionKind>(k));
    return kinds;
}

bool ActionHasParameters(TActionKind kind) {
    switch (kind) {
    case TActionKind::ToUpper:
    case TActionKind::ToLower:
    case TActionKind::FirstToUpper:
    case TActionKind::CyrillicToTranslit:
        return false;
    default:
        return true;
    }
}

std::optional<TActionKind> RecognizeActionKind(const QString& actionText, bool isExtension) {
    // Kind 0 is recognised only for the extension list; in the filename list such a string matches
    // no kind.
    if (isExtension && Base::AsciiUpperStartsWith(actionText, KwChangeExtension))
        return TActionKind::ChangeExtension;
    // Kinds with values match on their keyword as a prefix. The first match in this order is
    // taken.
    for (const TActionKind kind :
         {TActionKind::UseNumericSchema, TActionKind::ReplaceSubstring, TActionKind::ReplaceRegex,
          TActionKind::AddPrefix, TActionKind::AddSuffix, TActionKind::CutPrefix, TActionKind::CutSuffix}) {
        if (Base::AsciiUpperStartsWith(actionText, ActionKeyword(kind)))
            return kind;
    }
    // Parameterless kinds must equal their keyword as a whole, so any text after the keyword
    // leaves them unrecognised.
    for (const TActionKind kind : {TActionKind::CyrillicToTranslit, TActionKind::ToUpper,
                                   TActionKind::ToLower, TActionKind::FirstToUpper}) {
        if (Base::AsciiUpperEquals(actionText, ActionKeyword(kind)))
            return kind;
    }
    // Checked last, after every other prefix.
    if (Base::AsciiUpperStartsWith(actionText, KwExpression))
        return TActionKind::Expression;
    return std::nullopt;
}

QString ReadExtensionField(const QString& actionText) {
    // From the fixed 1-based position 18 to the last-but-one character, trimmed. Only one leading
    // period is dropped: ".jpg" gives "jpg" and "..x" gives ".x".
    QString ext = Base::TrimControl(ValueBeforeLastChar(actionText, 18));
    if (ext.startsWith(u'.'))
        ext.remove(0, 1);
    return ext;
}

QString ReadValueField(const QString& actionText) {
    // Position 12 to the last-but-one character; callers trim it themselves.
    return ValueBeforeLastChar(actionText, 12);
}

QString ReadSchema(const QString& actionText) {
    // Ends at the first ";" of the whole string, so a ";" typed in the schema cuts it short.
    return Base::TrimControl(ValueBeforeFirstSemicolon(actionText, 20));
}

QString ReadApplyingMode(const QString& actionText) {
    // The first occurrence anywhere in the string; a schema that holds this keyword would be found
    // first, which FindMisreadValue guards against.
    const qsizetype found = actionText.indexOf(KwApplying);
    if (found < 0)
        return {};
    // Skips the keyword and its ":", then trims before looking for the ";" that ends the mode.
    const QString rest = Base::TrimControl(actionText.mid(found + KwApplying.size() + 1));
    const qsizetype semicolon = rest.indexOf(u';');
    if (semicolon < 0)
        return {};
    return Base::AsciiUpper(Base::TrimControl(rest.left(semicolon)));
}

QString ReadSeparator(const QString& actionText) {
    return ValueAfterKeyword(actionText, KwSeparator);
}

QString ReadReplaceWhat(const QString& actionText) {
    return ValueBeforeFirstSemicolon(actionText, 19);
}

QString ReadReplaceWith(const QString& actionText) {
    return ValueAfterKeyword(actionText, KwReplaceWith);
}

bool ReadCaseSensitive(const QString& actionText) {
    // Found anywhere after the start, including inside a value. ActionStringError re-reads the
    // flag for that reason.
    return Base::AsciiUpper(actionText).indexOf(KwCaseSensitive) > 0;
}

TRegexAction ReadRegexAction(const QString& actionText) {
    TRegexAction action;
    // Read in order, so a keyword inside a value is only text.
    qsizetype at = KwReplaceRegex.size() + 1;
    action.Pattern = ReadEscapedValue(actionText, at);
    // Each value is read where the last one ended, and the replacement only when the next text is
    // its keyword; otherwise it stays empty.
    if (Base::AsciiUpperStartsWith(QStringView(actionText).mid(at), KwReplaceWith)) {
        at += KwReplaceWith.size() + 1;
        action.Replacement = ReadEscapedValue(actionText, at);
    }
    // The flag counts only when it comes directly after the values.
    action.CaseSensitive = Base::AsciiUpperStartsWith(QStringView(actionText).mid(at), KwCaseSensitive);
    return action;
}

QString EncodeAction(const TActionEditorValues& values) {
    const QString keyword = ActionKeyword(values.Action);
    switch (values.Action) {
    case TActionKind::ChangeExtension:
    case TActionKind::AddPrefix:
    case TActionKind::AddSuffix:
        return keyword + u':' + values.Ext + u';';
    case TActionKind::UseNumericSchema: {
        // Anything other than Prefix or Suffix is written as the replace mode.
        QString mode = ModeReplace;
        if (values.Applying == TSchemaApplying::Prefix)
            mode = ModePrefix;
        else if (values.Applying == TSchemaApplying::Suffix)
            mode = ModeSuffix;
        // In replace mode the separator is written empty, so a chosen one is lost. DecodeAction
        // then reads the empty value back as None.
        const QString separator =
            values.Applying == TSchemaApplying::Replace ? QString() : SeparatorText(values);
        return keyword + u':' + values.Schema + u';' + KwApplying + u':' + mode + u';' + KwSeparator + u':' +
               separator + u';';
    }
    case TActionKind::ReplaceSubstring: {
        // Values go in unescaped, so a ";" or keyword inside them would be misread;
        // FindMisreadValue reports such values.
        QString text =
            keyword + u':' + values.ReplaceWhat + u';' + KwReplaceWith + u':' + values.ReplaceWith + u';';
        if (values.CaseSensitive)
            text += KwCaseSensitive;
        return text;
    }
    case TActionKind::ReplaceRegex: {
        // Only this kind escapes ";", and ReadRegexAction reads that back.
        QString text = keyword + u':' + EscapeSemicolons(values.ReplaceWhat) + u';' + KwReplaceWith + u':' +
                       EscapeSemicolons(values.ReplaceWith) + u';';
        if (values.CaseSensitive)
            text += KwCaseSensitive;
        return text;
    }
    case TActionKind::CutPrefix:
    case TActionKind::CutSuffix:
        // Trimmed here, so the stored count carries no surrounding spaces.
        return keyword + u':' + Base::TrimControl(values.CutChars) + u';';
    case TActionKind::Expression:
        return keyword + u':' + values.Expression + u';';
    case TActionKind::ToUpper:
    case TActionKind::ToLower:
    case TActionKind::FirstToUpper:
    case TActionKind::CyrillicToTranslit:
        // Parameterless kinds are just the keyword, with no ":" or ";", which matches
        // RecognizeActionKind's whole-string test.
        return keyword;
    }
    // Reached only for a kind value outside the enum.
    return keyword;
}

TActionEditorValues DecodeAction(const QString& actionText, TActionKind kind) {
    TActionEditorValues values;
    values.Action = kind;
    switch (kind) {
    case TActionKind::ChangeExtension:
        // Unlike ReadExtensionField, a leading period is kept here.
        values.Ext = Base::TrimControl(ValueBeforeLastChar(actionText, 18));
        break;
    case TActionKind::AddPrefix:
    case TActionKind::AddSuffix:
        values.Ext = Base::TrimControl(ReadValueField(actionText));
        break;
    case TActionKind::CutPrefix:
    case TActionKind::CutSuffix:
        values.CutChars = Base::TrimControl(ReadValueField(actionText));
        break;
    case TActionKind::Expression:
        values.Expression = Base::TrimControl(ReadValueField(actionText));
        break;
    case TActionKind::UseNumericSchema: {
        values.Schema = ReadSchema(actionText);
        const QString mode = ReadApplyingMode(actionText);
        // A mode other than prefix or suffix leaves the default, Replace.
        if (mode == ModePrefix)
            values.Applying = TSchemaApplying::Prefix;
        else if (mode == ModeSuffix)
            values.Applying = TSchemaApplying::Suffix;
        const QString separator = ReadSeparator(actionText);
        if (separator == QLatin1String(" "))
            values.Separator = TSeparatorChoice::Space;
        else if (separator == QLatin1String("_"))
            values.Separator = TSeparatorChoice::Underscore;
        else if (separator == QLatin1String("."))
            values.Separator = TSeparatorChoice::Period;
        else if (separator.isEmpty())
            values.Separator = TSeparatorChoice::None;
        else {
            values.Separator = TSeparatorChoice::Other;
            values.OtherSeparator = separator;
        }
        break;
    }
    case TActionKind::ReplaceSubstring:
        // Three independent readers, each searching the whole string, which is why values holding
        // ";" or keywords read back differently.
        values.ReplaceWhat = ReadReplaceWhat(actionText);
        values.ReplaceWith = ReadReplaceWith(actionText);
        values.CaseSensitive = ReadCaseSensitive(actionText);
        break;
    case TActionKind::ReplaceRegex: {
        const TRegexAction regex = ReadRegexAction(actionText);
        values.ReplaceWhat = regex.Pattern;
        values.ReplaceWith = regex.Replacement;
        values.CaseSensitive = regex.CaseSensitive;
        break;
    }
    case TActionKind::ToUpper:
    case TActionKind::ToLower:
    case TActionKind::FirstToUpper:
    case TActionKind::CyrillicToTranslit:
        break;
    }
    return values;
}

bool ActionEditorInputComplete(const TActionEditorValues& values) {
    switch (values.Action) {
    case TActionKind::Expression:
        // Trimmed, so a value of only spaces or control characters leaves OK disabled.
        return !Base::TrimControl(values.Expression).isEmpty();
    case TActionKind::CutPrefix:
    case TActionKind::CutSuffix:
        return !Base::TrimControl(values.CutChars).isEmpty();
    case TActionKind::ChangeExtension:
    case TActionKind::AddPrefix:
    case TActionKind::AddSuffix:
        return !Base::TrimControl(values.Ext).isEmpty();
    case TActionKind::ReplaceSubstring:
    case TActionKind::ReplaceRegex:
        // The pattern is not trimmed, so a single space is a valid search; the replacement may be
        // empty.
        return !values.ReplaceWhat.isEmpty();
    case TActionKind::UseNumericSchema:
        // An empty "Other:" separator blocks OK even in replace mode, where the separator is not
        // written.
        return !Base::TrimControl(values.Schema).isEmpty() &&
               (values.Separator != TSeparatorChoice::Other || !values.OtherSeparator.isEmpty());
    default:
        // Parameterless kinds: they are added as their bare keyword, not through this check.
        return false;
    }
}

TEditorField FindForbiddenCharacters(const TActionEditorValues& values) {
    const auto hasForbidden = [](const QString& text) {
        for (const QChar c : ForbiddenCharacters) {
            if (text.contains(c))
                return true;
        }
        return false;
    };
    switch (values.Action) {
    case TActionKind::ReplaceSubstring:
    case TActionKind::ReplaceRegex: // a pattern may hold any of them
        // The pattern is exempt, but the replacement becomes part of the name.
        return hasForbidden(values.ReplaceWith) ? TEditorField::ReplaceWith : TEditorField::None;
    case TActionKind::ChangeExtension:
    case TActionKind::AddPrefix:
    case TActionKind::AddSuffix:
        // Neither the cut count, the schema nor the expression is checked.
        return hasForbidden(values.Ext) ? TEditorField::Ext : TEditorField::None;
    case TActionKind::UseNumericSchema:
        // The "Other:" edit is enabled whenever "Other:" is chosen, whatever the applying mode.
        return values.Separator == TSeparatorChoice::Other && hasForbidden(values.OtherSeparator)
                   ? TEditorField::OtherSeparator
                   : TEditorField::None;
    default:
        return TEditorField::None;
    }
}

QString ForbiddenCharactersMessage() {
    QStringList chars;
    for (const QChar c : ForbiddenCharacters)
        chars.append(QString(c));
    // Each character is separated by a space in the message.
    return MsgForbiddenCharacters.arg(chars.join(u' '));
}

TActionRow SplitActionRow(const QString& actionText) {
    // Split at the first ":" only: "A:b:c" gives Type "A" and Parameters "b:c"; with no ":" the
    // whole text is the type.
    const qsizetype colon = actionText.indexOf(u':');
    if (colon < 0)
        return {actionText, QString()};
    return {actionText.left(colon), actionText.mid(colon + 1)};
}

QString JoinActionRow(const TActionRow& row) {
    // An empty parameter column drops the ":", so "X:" split and joined again becomes "X".
    return row.Parameters.isEmpty() ? row.Type : row.Type + u':' + row.Parameters;
}

TActionKind ActionRowKind(const TActionRow& row) {
    const QString type = Base::AsciiUpper(row.Type);
    // Starts at 1; kind 0 is the fallback below anyway. The whole upper-cased column must equal a
    // keyword.
    for (int k = 1; k < ActionKindCount; ++k) {
        if (type == ActionKeyword(static_cast<TActionKind>(k)))
            return static_cast<TActionKind>(k);
    }
    return TActionKind::ChangeExtension;
}

QStringList ActionListPreview(const QStringList& actions, bool isExtension, const QStringList& files,
                              const TLocaleInfo& locale, const QString& projectFolder) {
    // One entry per action, all empty to begin with; with no files they stay empty.
    QStringList rows(actions.size());
    if (files.isEmpty())
        return rows;
    const QString& file = files.first();
    const TNameParts parts = SplitFileName(file);
    QString current = isExtension ? parts.Ext : parts.Name;
    for (qsizetype k = 0; k < actions.size(); ++k) {
        // Only the first file, always as file index 0.
        const TActionResult applied = ApplyAction(parts.Name, parts.Ext, file, isExtension, 0, current,
                                                  actions.at(k), locale, projectFolder);
        if (applied.Failed()) {
            // The failing row shows the error and the loop stops, so the rows below stay empty.
            rows[k] = PreviewErrorPrefix.Text() + applied.ErrorText;
            break;
        }
        current = applied.Result;
        if (isExtension)
            rows[k] = parts.Name + u'.' + current;
        else
            rows[k] = parts.Ext.isEmpty() ? current : current + u'.' + parts.Ext;
    }
    return rows;
}

namespace {
// Decimal digits of a number that the run can take (the run reads them as a 32-bit integer).
bool IsDigits(const QString& text) {
    if (text.isEmpty())
        return false;
    // Only ASCII digits pass before the parse, so "+5", " 5" or "-1" fail here whatever the parse
    // would accept.
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    qint64 value = 0;
    return Base::ParseStrictInt(text, value);
}

// A schema as enumeration reads it: leading '#' signs, then its first number.
bool IsSchema(const QString& schema) {
    qsizetype hashes = 0;
    while (hashes < schema.size() && schema.at(hashes) == u'#')
        ++hashes;
    // The remainder after the "#" signs must be all digits: "##12" passes, while "#" and "12#"
    // fail.
    return IsDigits(schema.mid(hashes));
}
} // namespace

TMisreadValue FindMisreadValue(const TActionEditorValues& values) {
    const auto holdsSemicolon = [](const QString& text) { return text.contains(u';'); };
    // The field's own ";" follows it, so "...CASE_SENSITIVE;" would turn the flag on.
    const auto endsAsFlag = [&values](const QString& text) {
        // Only matters when the flag is off: with it on, the flag is written anyway and a misread
        // changes nothing.
        return !values.CaseSensitive && Base::AsciiUpper(text).endsWith(KwCaseSensitive.chopped(1));
    };
    const auto semicolon = [](TEditorField field, const QString& text) {
        return TMisreadValue{field, MsgValueHoldsSemicolon.arg(text)};
    };
    const auto keyword = [](TEditorField field, const QString& text, const QString& word) {
        return TMisreadValue{field, MsgValueHoldsKeyword.arg(text, word)};
    };
    switch (values.Action) {
    case TActionKind::ReplaceSubstring:
        // The pattern's reader stops at the first ";", so any ";" in it cuts it short.
        if (holdsSemicolon(values.ReplaceWhat))
            return semicolon(TEditorField::ReplaceWhat, values.ReplaceWhat);
        // The replacement is found after the first "REPLACE_WITH" of the whole string.
        if (values.ReplaceWhat.contains(KwReplaceWith))
            return keyword(TEditorField::ReplaceWhat, values.ReplaceWhat, KwReplaceWith);
        if (endsAsFlag(values.ReplaceWhat))
            return keyword(TEditorField::ReplaceWhat, values.ReplaceWhat, KwCaseSensitive.chopped(1));
        // The replacement's reader stops at the next ";" as well.
        if (holdsSemicolon(values.ReplaceWith))
            return semicolon(TEditorField::ReplaceWith, values.ReplaceWith);
        if (endsAsFlag(values.ReplaceWith))
            return keyword(TEditorField::ReplaceWith, values.ReplaceWith, KwCaseSensitive.chopped(1));
        break;
    case TActionKind::UseNumericSchema:
        // The schema's reader ends at the first ";" of the string.
        if (holdsSemicolon(values.Schema))
            return semicolon(TEditorField::Schema, values.Schema);
        // The mode and the separator are found after the first "APPLYING" and "SEPARATOR" of the string.
        for (const QString& word : {KwApplying, KwSeparator}) {
            if (values.Schema.contains(word))
                return keyword(TEditorField::Schema, values.Schema, word);
        }
        // Checked only when the separator is written, that is outside replace mode.
        if (values.Applying != TSchemaApplying::Replace && values.Separator == TSeparatorChoice::Other &&
            holdsSemicolon(values.OtherSeparator))
            return semicolon(TEditorField::OtherSeparator, values.OtherSeparator);
        break;
    case TActionKind::ReplaceRegex:
        // Its ";" are escaped; only a backslash at the end would join the ";" that ends the value.
        if (EndsInBackslash(values.ReplaceWhat))
            return {TEditorField::ReplaceWhat, MsgValueEndsInBackslash.arg(values.ReplaceWhat)};
        if (EndsInBackslash(values.ReplaceWith))
            return {TEditorField::ReplaceWith, MsgValueEndsInBackslash.arg(values.ReplaceWith)};
        break;
    default:
        break;
    }
    // Field None with no message: nothing would be misread.
    return {};
}

QString ActionStringError(const QString& actionText, bool isExtension) {
    const std::optional<TActionKind> kind = RecognizeActionKind(actionText, isExtension);
    // Unknown strings are refused outright, since a run would leave the name unchanged.
    if (!kind)
        return MsgActionUnknown.arg(actionText);
    if (!ActionHasParameters(*kind))
        return {};
    const TActionEditorValues values = DecodeAction(actionText, *kind);
    // The schema is checked trimmed, as ReadSchema yields it, and must be "#" signs followed by a
    // number.
    if (*kind == TActionKind::UseNumericSchema && !IsSchema(Base::TrimControl(values.Schema)))
        return MsgActionNeedsNumber.arg(actionText);
    // DecodeAction has already trimmed CutChars, so the digits must fill the value.
    if ((*kind == TActionKind::CutPrefix || *kind == TActionKind::CutSuffix) && !IsDigits(values.CutChars))
        return MsgActionNeedsNumber.arg(actionText);
    if (!ActionEditorInputComplete(values))
        return MsgActionIncomplete.arg(actionText);
    if (FindForbiddenCharacters(values) != TEditorField::None)
        return ForbiddenCharactersMessage();
    // A copy, so the decoded flag is still used for nothing else while the typed one is corrected.
    TActionEditorValues typed = values;
    if (*kind == TActionKind::ReplaceSubstring && typed.CaseSensitive) {
        // The flag counts as typed only after the replacement; found inside a value, it was misread there.
        const qsizetype withStart = actionText.indexOf(KwReplaceWith) + KwReplaceWith.size() + 1;
        const qsizetype withEnd = actionText.indexOf(u';', withStart);
        typed.CaseSensitive =
            withEnd >= 0 && Base::AsciiUpper(actionText.mid(withEnd + 1)).contains(KwCaseSensitive);
    }
    if (const TMisreadValue misread = FindMisreadValue(typed); misread.Field != TEditorField::None)
        return misread.Message;
    if (*kind == TActionKind::Expression) {
        // Checked only after the field checks, so a missing or misread expression is reported
        // first.
        if (const QString error = CustomRuleSyntaxError(values.Expression); !error.isEmpty())
            return MsgActionBadExpression.arg(actionText, error);
    }
    if (*kind == TActionKind::ReplaceRegex) {
        // Compiled case-sensitive only to test the syntax; the case flag does not change whether a
        // pattern is valid.
        if (const QString error = Base::RegexError(Base::CompileRegex(values.ReplaceWhat, true));
            !error.isEmpty())
            return MsgActionBadRegex.arg(actionText, error);
    }
    return {};
}
