// Finding embedded expressions, the replacement loop, and writing a postfix list back as expression text.
#include "calc/embeddedExpressions.h"

#include "base/textCase.h"
#include "calc/calcLiterals.h"
#include "calc/calcStrings.h"
#include "calc/tokenizer.h"

#include <QVarLengthArray>

namespace {
// One embedded expression in the current text: where it stands, its text as the replacement looks for it,
// and the expression inside. Between report markers Inner is the text from InnerStart on; a wrapper call's
// Inner is rebuilt from its tokens (InnerStart -1), which only a failure needs to read again.
struct TEmbedded {
    qsizetype Start = 0;
    qsizetype End = 0;
    QString CallText;
    QString Inner;
    qsizetype InnerStart = -1;
};

// A replacement made in the text as it was at that moment: at Pos, Removed characters became Inserted.
struct TEdit {
    qsizetype Pos;
    qsizetype Removed;
    qsizetype Inserted;
};
using TEdits = QVarLengthArray<TEdit, 16>;

// The offset in the original text of an offset in the text after the edits; a character that a
// replacement inserted stands for the start of what it replaced.
qsizetype ToOriginal(const TEdits& edits, qsizetype pos) {
    for (auto edit = edits.crbegin(); edit != edits.crend(); ++edit) {
        if (pos >= edit->Pos + edit->Inserted)
            pos += edit->Removed - edit->Inserted;
        else if (pos >= edit->Pos)
            pos = edit->Pos;
    }
    return pos;
}

// Appends part to out with every copy of what replaced by with, left to right, recording the edits.
void AppendReplaced(QString& out, QStringView part, const QString& what, const QString& with, TEdits& edits) {
    qsizetype at = 0;
    for (qsizetype hit = part.indexOf(what); hit >= 0; hit = part.indexOf(what, at)) {
        out += part.sliced(at, hit - at);
        edits.append(TEdit{out.size(), what.size(), with.size()});
        out += with;
        at = hit + what.size();
    }
    out += part.sliced(at);
}

bool FindReportMarkers(const QString& text, qsizetype from, TEmbedded& found) {
    const qsizetype open = text.indexOf(CalcStrings::ReportOpen, from);
    const qsizetype close = text.indexOf(CalcStrings::ReportClose, from);
    if (open < 0 || close < 0 || open > close)
        return false;
    found.Start = open;
    found.End = close + CalcStrings::ReportClose.size();
    found.CallText = text.mid(found.Start, found.End - found.Start);
    found.InnerStart = open + CalcStrings::ReportOpen.size();
    found.Inner = text.mid(found.InnerStart, close - found.InnerStart);
    return true;
}

// The first call of the wrapper in a text: the index of its name among the tokens and of the ")" that
// closes it. Tokens are read only as far as the search needs them, since the rest of a long text may hold
// many more calls.
bool LocateCall(Calc::TTokenReader& reader, TCalcTokens& tokens, const QString& wrapperName, qsizetype& first,
                qsizetype& close) {
    const auto has = [&](qsizetype k) {
        while (tokens.size() <= k) {
            if (!reader.ReadNext(tokens))
                return false;
        }
        return true;
    };
    first = -1;
    for (qsizetype k = 0; has(k); ++k) {
        if (tokens.at(k).TokenString.compare(wrapperName, Qt::CaseInsensitive) == 0) {
            first = k;
            break;
        }
    }
    if (first < 0 || !has(first + 1) || tokens.at(first + 1).TokenString != u"(")
        return false;
    int depth = 0;
    for (qsizetype k = first + 1; has(k); ++k) {
        const QString& word = tokens.at(k).TokenString;
        if (word == u"(")
            ++depth;
        else if (word == u")" && --depth == 0) {
            close = k;
            return true;
        }
    }
    return false;
}

bool FindWrapperCall(const QString& text, qsizetype from, const QString& wrapperName, TEmbedded& found) {
    // Only the true start of the text raises for an unreadable first token; later starts read quietly.
    Calc::TTokenReader reader(QStringView(text).sliced(from), from == 0, from);
    TCalcTokens tokens;
    qsizetype first = 0;
    qsizetype close = 0;
    if (!LocateCall(reader, tokens, wrapperName, first, close))
        return false;
    QString call = tokens.at(first).TokenString;
    QString inner;
    for (qsizetype k = first + 1; k <= close; ++k) {
        const TCalcToken& token = tokens.at(k);
        call += token.BlanksBeforeToken + token.TokenString;
        if (k > first + 1 && k < close)
            inner += token.BlanksBeforeToken + token.TokenString;
    }
    found.Start = tokens.at(first).TokenPos;
    found.End = tokens.at(close).TokenPos + 1;
    found.CallText = call;
    found.Inner = Base::TrimControl(inner);
    found.InnerStart = -1;
    return true;
}

// The offset in the current text of an offset in the inner text of the embedded expression found there.
qsizetype InnerToText(const QString& text, const TEmbedded& found, const QString& wrapperName,
                      qsizetype innerPos) {
    if (found.InnerStart >= 0)
        return found.InnerStart + innerPos;
    // The call's tokens again, read from its name on: the same tokens the search read.
    Calc::TTokenReader reader(QStringView(text).sliced(found.Start), false, found.Start);
    TCalcTokens tokens;
    qsizetype first = 0;
    qsizetype close = 0;
    if (!LocateCall(reader, tokens, wrapperName, first, close) || first + 2 >= close)
        return found.Start;
    // The inner text was trimmed of the blanks before its first token.
    const qsizetype untrimmed = innerPos + tokens.at(first + 2).BlanksBeforeToken.size();
    qsizetype segmentStart = 0;
    for (qsizetype k = first + 2; k < close; ++k) {
        const TCalcToken& token = tokens.at(k);
        const qsizetype length = token.BlanksBeforeToken.size() + token.TokenString.size();
        if (untrimmed < segmentStart + length || k + 1 == close)
            return token.TokenPos - token.BlanksBeforeToken.size() + (untrimmed - segmentStart);
        segmentStart += length;
    }
    return found.Start;
}
} // namespace

namespace Calc {
TCalcOutcome EvaluateEmbedded(const QString& text, const TCalculator& calculator,
                              const TEvaluateEmbedded& evaluate, bool& cancel) {
    TCalcOutcome outcome{text, ttEnd};
    const bool report = calculator.CalcType() == TCalcType::Report;
    const QString& wrapperName = calculator.GlobalFunctionName();
    const QString& trigger = report ? CalcStrings::ReportOpen : wrapperName;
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
    // Errors are marked in the text as it was given, whatever replacements came before them.
    TEdits edits;
    const auto original = [&edits](int position) {
        return position > 0 ? int(ToOriginal(edits, position - 1) + 1) : 0;
    };
    const auto inOriginal = [&](int innerPosition) {
        return innerPosition > 0
                   ? original(int(InnerToText(current, found, wrapperName, innerPosition - 1) + 1))
                   : 0;
    };
    for (;;) {
        try {
            if (passes-- <= 0 || !find(current, from, found))
                break;
        } catch (const ECalcError& error) {
            throw ECalcError(error.Message(), original(error.Position()));
        }
        TCalcOutcome evaluation;
        try {
            evaluation = evaluate(found.Inner, cancel);
        } catch (const ECalcError& error) {
            throw ECalcError(error.Message(), inOriginal(error.Position()));
        }
        if (evaluation.IsError) {
            evaluation.Kind = outcome.Kind;
            evaluation.ErrorPosition = inOriginal(evaluation.ErrorPosition);
            return evaluation;
        }
        outcome.Kind = evaluation.Kind;
        QString result = evaluation.Kind == ttFloat
                             ? ReplaceFirstDot(evaluation.Text, calculator.Locale().DecimalSeparator)
                             : evaluation.Text;
        if (cancel) {
            result = CalcStrings::DeferOpen + result + CalcStrings::DeferClose;
            deferred = true;
        }
        // The call where it was found, and every copy of its text elsewhere, as written.
        QString next;
        next.reserve(current.size() + result.size());
        AppendReplaced(next, QStringView(current).first(found.Start), found.CallText, result, edits);
        edits.append(TEdit{next.size(), found.End - found.Start, result.size()});
        next += result;
        from = next.size();
        if (holdsTrigger(result))
            next += QStringView(current).sliced(found.End);
        else
            AppendReplaced(next, QStringView(current).sliced(found.End), found.CallText, result, edits);
        current = std::move(next);
    }
    if (deferred) {
        current.replace(CalcStrings::DeferOpen, report ? CalcStrings::ReportOpen : wrapperName + u'(');
        current.replace(CalcStrings::DeferClose, report ? CalcStrings::ReportClose : QStringLiteral(")"));
    }
    return outcome;
}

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
                return TCalcOutcome::SyntaxError(CalcStrings::ErrTooFewOperandsFor.arg(item.Text),
                                                 item.Pos + 1);
            }
        } else if (item.Kind == ttOperator) {
            const QString name = Base::LowerCase(item.Text);
            if (item.Op == TCalcOperator::Not && !texts.isEmpty()) {
                texts.last() = QStringLiteral("(not ") + texts.constLast() + u')';
            } else if (item.Op != TCalcOperator::Not && texts.size() >= 2) {
                const QString right = texts.takeLast();
                const QString left = texts.takeLast();
                texts.append(u'(' + left + u' ' + name + u' ' + right + u')');
            } else {
                return TCalcOutcome::SyntaxError(CalcStrings::ErrTooFewOperands, item.Pos + 1);
            }
        } else if (item.Kind == ttFunction) {
            const int count = paramCount(item.Text);
            if (texts.size() < count)
                return TCalcOutcome::SyntaxError(CalcStrings::ErrTooFewParameters.arg(item.Text),
                                                 item.Pos + 1);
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
    return TCalcOutcome{texts.join(u' '), ttSymbol};
}
} // namespace Calc
