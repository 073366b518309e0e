// Custom rules: placeholders, audio tags and the calculator.
#include "engine/customRule.h"

#include "base/tobrixError.h"
#include "calc/calcStrings.h"
#include "calc/calculator.h"
#include "engine/applyAction.h"
#include "engine/engineStrings.h"
#include "platform/localeInfo.h"
#include "tags/audioTagValues.h"

using namespace EngineStrings;

namespace {
QString ReplacePlaceholder(const QString& text, const QString& placeholder, const QString& value) {
    return ReplaceAll(text, placeholder, value, false);
}

// A value as a literal of the rule. A string literal cannot span lines, and the line breaks would be removed
// from the result anyway, so a value of several lines (a comment tag) reaches the rule already joined.
QString Literal(const QString& value) {
    QString joined = value;
    joined.remove(u'\r');
    joined.remove(u'\n');
    return QuoteExpressionText(joined);
}

// The tag placeholders in the order they are filled in, with the value each one reads.
struct TTagPlaceholder {
    const char* Name;
    TTagValue Value;
};

const TTagPlaceholder TagPlaceholders[] = {
    {"<MP3TAG_ARTIST>", TTagValue::Artist},   {"<MP3TAG_TITLE>", TTagValue::Title},
    {"<MP3TAG_ALBUM>", TTagValue::Album},     {"<MP3TAG_TRACK>", TTagValue::Track},
    {"<MP3TAG_GENRE>", TTagValue::Genre},     {"<MP3TAG_COMMENT>", TTagValue::Comment},
    {"<MP3TAG_YEAR>", TTagValue::Year},       {"<MP3TAG_COMPOSER>", TTagValue::Composer},
    {"<MP3TAG_ENCODER>", TTagValue::Encoder}, {"<MP3TAG_COPYRIGHT>", TTagValue::Copyright},
    {"<MP3TAG_URL>", TTagValue::WebURL},
};
} // namespace

QString QuoteExpressionText(const QString& value) {
    QString quoted = value;
    quoted.replace(u'\'', QStringLiteral("''"));
    return u'\'' + quoted + u'\'';
}

QString EvaluateExpression(const QString& text, const TLocaleInfo& locale, const QString& projectFolder) {
    const TCalcOutcome outcome = EvaluateCustomRuleText(text, locale, locale.LegacyCodePage, projectFolder);
    // A partial evaluation whose later call failed keeps the kind of an earlier call that succeeded, so the
    // kind alone does not tell a failure.
    if (outcome.Failed())
        throw ECalcError(MsgUnableToProcess.arg(text), outcome.ErrorPosition);
    QString result = outcome.Text;
    if (outcome.Kind == 4) {
        const qsizetype dot = result.indexOf(u'.');
        if (dot >= 0)
            result[dot] = locale.DecimalSeparator;
    }
    return result;
}

QString CustomRuleSyntaxError(const QString& expression) {
    // Every placeholder stands for a value; an empty literal takes its place, as a file's facts would.
    QString text = ReplacePlaceholder(expression, PhFileNo, QStringLiteral("1"));
    for (const QString& placeholder : {PhFilePath, PhInitialName, PhCurrentName})
        text = ReplacePlaceholder(text, placeholder, QStringLiteral("''"));
    for (const TTagPlaceholder& placeholder : TagPlaceholders)
        text = ReplacePlaceholder(text, QLatin1String(placeholder.Name), QStringLiteral("''"));
    // Embedded expressions are found while the text is evaluated; only a whole expression is checked.
    if (text.contains(CalcStrings::RuleWrapperName, Qt::CaseInsensitive))
        return {};
    TCalculator calculator(TLocaleInfo::Fixed());
    calculator.SetCalcType(TCalcType::Export);
    calculator.SetFunctionNamesCaseSensitive(false);
    calculator.SetGlobalFunctionName(CalcStrings::RuleWrapperName);
    try {
        const TCalcOutcome outcome = calculator.CheckSyntax(text);
        return outcome.IsError ? outcome.Text : QString();
    } catch (const ETobrixError& error) {
        return error.Message();
    }
}

QString EvaluateCustomRule(const QString& expression, const QString& sourcePath, const QString& current,
                           const QString& initial, const QString& fileNumber, const TLocaleInfo& locale,
                           const QString& projectFolder) {
    if (expression.isEmpty())
        return current;
    QString text = ReplacePlaceholder(expression, PhFileNo, fileNumber);
    text = ReplacePlaceholder(text, PhFilePath, Literal(sourcePath));
    text = ReplacePlaceholder(text, PhInitialName, Literal(initial));
    text = ReplacePlaceholder(text, PhCurrentName, Literal(current));
    if (text.toLower().contains(TagTrigger)) {
        const TAudioTags tags = ReadAudioTags(sourcePath, locale.LegacyCodePage);
        if (tags.Found()) {
            for (const TTagPlaceholder& placeholder : TagPlaceholders)
                text = ReplacePlaceholder(text, QLatin1String(placeholder.Name),
                                          Literal(tags[placeholder.Value]));
        }
    }
    QString result = EvaluateExpression(text, locale, projectFolder);
    result.remove(u'\r');
    result.remove(u'\n');
    result.remove(u'\t');
    return result;
}
