// Finding embedded expressions, the replacement loop, and writing a postfix list back as expression text.
#include "calc/kxCalcEmbedded.h"

#include "calc/calcStrings.h"
#include "calc/kxCalcNumbers.h"
#include "calc/kxCalcTokenizer.h"
#include "platform/textCase.h"

namespace {
// One embedded expression in the current text: where it stands, its text as the replacement looks for it,
// and the expression inside.
struct TEmbedded {
    // Start and End bound the call in the current text, End exclusive.
    qsizetype Start = 0;
    qsizetype End = 0;
    QString CallText;
    QString Inner;
};

// Takes the first open and the first close marker at or after from; if the close comes first the
// search fails and the loop ends, even when a whole pair follows. Inner is the text between them,
// untrimmed.
bool FindReportMarkers(const QString& text, qsizetype from, TEmbedded& found) {
    const qsizetype open = text.indexOf(CalcStrings::ReportOpen, from);
    const qsizetype close = text.indexOf(CalcStrings::ReportClose, from);
    if (open < 0 || close < 0 || open > close)
        return false;
    found.Start = open;
    found.End = close + CalcStrings::ReportClose.size();
    found.CallText = text.mid(found.Start, found.End - found.Start);
    found.Inner =
        text.mid(open + CalcStrings::ReportOpen.size(), close - open - CalcStrings::ReportOpen.size());
    return true;
}

bool FindWrapperCall(const QString& text, qsizetype from, const QString& wrapperName, TEmbedded& found) {
    // Only the true start of the text raises for an unreadable first token; later starts read quietly.
    const TCalcTokens tokens = Calc::Tokenize(QStringView(text).sliced(from), from == 0, from);
    // Only the first token matching the wrapper name case-insensitively is tried: if no '('
    // follows it, no call is found, even when a later one exists.
    qsizetype first = -1;
    for (qsizetype k = 0; k < tokens.size(); ++k) {
        if (tokens.at(k).TokenString.compare(wrapperName, Qt::CaseInsensitive) == 0) {
            first = k;
            break;
        }
    }
    if (first < 0 || first + 1 >= tokens.size() || tokens.at(first + 1).TokenString != u"(")
        return false;
    // Depth counting from the opening parenthesis finds its matching ')'; without one there is no
    // call.
    int depth = 0;
    qsizetype close = -1;
    for (qsizetype k = first + 1; k < tokens.size(); ++k) {
        const QString& word = tokens.at(k).TokenString;
        if (word == u"(")
            ++depth;
        else if (word == u")" && --depth == 0) {
            close = k;
            break;
        }
    }
    if (close < 0)
        return false;
    // The call text is rebuilt from the tokens and the blanks before each token after the name;
    // Inner leaves out the outer parentheses.
    QString call = tokens.at(first).TokenString;
    QString inner;
    for (qsizetype k = first + 1; k <= close; ++k) {
        const TCalcToken& token = tokens.at(k);
        call += token.BlanksBeforeToken + token.TokenString;
        if (k > first + 1 && k < close)
            inner += token.BlanksBeforeToken + token.TokenString;
    }
    found.Start = tokens.at(first).TokenPos;
    // The closing token is the one-character ')'.
    found.End = tokens.at(close).TokenPos + 1;
    found.CallText = call;
    found.Inner = Platform::TrimControl(inner);
    return true;
}
} // namespace

namespace Calc {
TCalcOutcome EvaluateEmbedded(const QString& text, const TKxCalculator& calculator,
                              const TEvaluateEmbedded& evaluate, bool& cancel) {
    TCalcOutcome outcome{text, ttEnd};
    const bool report = calculator.CalcType() == TCalcType::ctKxReport;
    const QString& wrapperName = calculator.GlobalFunctionName();
    const QString& trigger = report ? CalcStrings::ReportOpen : wrapperName;
    // With no trigger, as when the wrapper name is empty, the text comes back unchanged with kind
    // ttEnd.
    if (trigger.isEmpty())
        return outcome;
    const auto find = [&](const QString& current, qsizetype from, TEmbedded& found) {
        return report ? FindReportMarkers(current, from, found)
                      : FindWrapperCall(current, from, wrapperName, found);
    };
    const auto holdsTrigger = [&](const QString& value) {
        return report ? value.contains(CalcStrings::ReportOpen) || value.contains(CalcStrings::ReportClose)
                      : value.contains(wrapperName, Qt::CaseInsensitive);
    };
    // Every pass consumes one call of the original text, and results are never searched again: a value
    // (a file name, a tag) can never become an expression, and the loop always ends.
    qsizetype passes = text.count(trigger, Qt::CaseInsensitive);
    QString& current = outcome.Text;
    qsizetype from = 0;
    bool deferred = false;
    TEmbedded found;
    while (passes-- > 0 && find(current, from, found)) {
        TCalcOutcome evaluation = evaluate(found.Inner, cancel);
        if (evaluation.IsError) {
            // The error carries the kind of the last successful evaluation, or ttEnd when there
            // was none.
            evaluation.Kind = outcome.Kind;
            return evaluation;
        }
        outcome.Kind = evaluation.Kind;
        QString result = evaluation.Kind == ttFloat
                             ? ReplaceFirstDot(evaluation.Text, calculator.Locale().DecimalSeparator)
                             : evaluation.Text;
        if (cancel) {
            // After the loop the defer markers become the report markers, or the wrapper name and
            // parentheses, so a deferred result ends up inside a call again.
            result = CalcStrings::DeferOpen + result + CalcStrings::DeferClose;
            deferred = true;
        }
        // The call where it was found, and every copy of its text elsewhere, as written.
        QString before = current.left(found.Start);
        QString after = current.mid(found.End);
        before.replace(found.CallText, result);
        // Copies after the call are left alone when the result holds a trigger, so no new call
        // appears in the text still to be searched.
        if (!holdsTrigger(result))
            after.replace(found.CallText, result);
        // Measured after the replacements in before, which can change its length, so the search
        // resumes right after this result.
        from = before.size() + result.size();
        current = before + result + after;
    }
    if (deferred) {
        current.replace(CalcStrings::DeferOpen, report ? CalcStrings::ReportOpen : wrapperName + u'(');
        current.replace(CalcStrings::DeferClose, report ? CalcStrings::ReportClose : QStringLiteral(")"));
    }
    return outcome;
}

// Rebuilds infix text from a postfix list with a stack of texts, parenthesising every binary
// operation: 1 2 + 3 * gives "((1 + 2) * 3)".
TCalcOutcome WriteBack(const TCalcItems& items, const std::function<int(const QString& name)>& paramCount) {
    QStringList texts;
    for (const TCalcItem& item : items) {
        if (item.Kind == ttOperator && IsArithmetic(item.Op)) {
            if (texts.size() >= 2) {
                const QString right = texts.takeLast();
                const QString left = texts.takeLast();
                texts.append(u'(' + left + u' ' + item.Text + u' ' + right + u')');
            } else if (texts.size() == 1 && item.Op == TCalcOperator::Sub) {
                const QString& operand = texts.constLast();
                texts.last() = u'(' + (operand.startsWith(u'-') ? operand.mid(1) : u'-' + operand) + u')';
            } else if (!(texts.size() == 1 && item.Op == TCalcOperator::Add)) {
                return TCalcOutcome::Error(CalcStrings::ErrTooFewOperandsFor.arg(item.Text));
            }
        } else if (item.Kind == ttOperator) {
            // Non-arithmetic operators are written in lower case; not takes one operand, the
            // others two.
            const QString name = Platform::LowerCase(item.Text);
            if (item.Op == TCalcOperator::Not && !texts.isEmpty()) {
                texts.last() = QStringLiteral("(not ") + texts.constLast() + u')';
            } else if (item.Op != TCalcOperator::Not && texts.size() >= 2) {
                const QString right = texts.takeLast();
                const QString left = texts.takeLast();
                texts.append(u'(' + left + u' ' + name + u' ' + right + u')');
            } else {
                return TCalcOutcome::Error(CalcStrings::ErrTooFewOperands);
            }
        } else if (item.Kind == ttFunction) {
            // The arguments are the top count texts in the order they were pushed; a function with
            // no parameters is written as its bare name.
            const int count = paramCount(item.Text);
            if (texts.size() < count)
                return TCalcOutcome::Error(CalcStrings::ErrTooFewParameters.arg(item.Text));
            if (count == 0) {
                texts.append(item.Text);
            } else {
                const QStringList arguments = texts.mid(texts.size() - count);
                texts.resize(texts.size() - count);
                texts.append(item.Text + u'(' + arguments.join(QStringLiteral(", ")) + u')');
            }
        } else {
            texts.append(item.Text);
        }
    }
    // A list that does not reduce to one expression leaves several texts, joined with spaces.
    return TCalcOutcome{texts.join(u' '), ttSymbol};
}
} // namespace Calc
