// Tokens to postfix to a value on a stack, every value travelling as text with its kind.
#include "calc/calculator.h"

#include "base/textCase.h"
#include "base/tobrixError.h"
#include "calc/builtInFunctions.h"
#include "calc/calcLiterals.h"
#include "calc/calcStrings.h"
#include "calc/embeddedExpressions.h"
#include "calc/formatDateTime.h"
#include "calc/tokenizer.h"

#include <algorithm>
#include <cmath>

namespace {
using Calc::Checked;
using Calc::Fault;

// Evaluates expressions in three stages: tokenized text is reordered into a postfix list by
// ToPostfix, and EvaluatePostfix then runs that list on a stack. Every value is carried as text
// plus a kind code, and operators parse the text as a double where they need a number. Functions
// are either host ones, reached through OnGetFunctionValue and OnGetFunctionParamCount, or
// built-in ones reached through the Calc helpers. A host can defer a call. The rest of the list is
// then written back to text, and the cancel flag carries that state from EvaluatePostfix up
// through Parse. CheckSyntax repeats the stack walk with counts only, so it reports the same arity
// errors without calling any function.
int Priority(TCalcOperator op) {
    switch (op) {
    case TCalcOperator::Power:
        return 8;
    case TCalcOperator::Not:
        return 7;
    case TCalcOperator::Mul:
    case TCalcOperator::Div:
    case TCalcOperator::Mod:
    case TCalcOperator::IntDiv:
        return 6;
    case TCalcOperator::Add:
    case TCalcOperator::Sub:
        return 5;
    case TCalcOperator::Gt:
    case TCalcOperator::Lt:
    case TCalcOperator::Ge:
    case TCalcOperator::Le:
        return 4;
    case TCalcOperator::Eq:
    case TCalcOperator::Ne:
        return 3;
    case TCalcOperator::Xor:
        return 2;
    case TCalcOperator::And:
        return 1;
    case TCalcOperator::Or:
        return 0;
    case TCalcOperator::None:
        break;
    }
    return -1;
}

// Word operators such as "mod" or "or" are matched with this, so "MOD" counts only when names are
// not case-sensitive.
bool SameWord(const QString& text, QLatin1StringView word, bool caseSensitive) {
    return text.compare(word, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
}

// The operator a token's text names; words follow the letter-case setting.
TCalcOperator OperatorOf(const QString& text, bool caseSensitive) {
    // "(", ")", "," and every other single character give None, which ToPostfix then treats as a
    // bracket or an operand.
    if (text.size() == 1) {
        switch (text.front().unicode()) {
        case u'^':
            return TCalcOperator::Power;
        case u'*':
            return TCalcOperator::Mul;
        case u'/':
            return TCalcOperator::Div;
        case u'+':
            return TCalcOperator::Add;
        case u'-':
            return TCalcOperator::Sub;
        case u'>':
            return TCalcOperator::Gt;
        case u'<':
            return TCalcOperator::Lt;
        case u'=':
            return TCalcOperator::Eq;
        default:
            return TCalcOperator::None;
        }
    }
    // Among two-character texts only "or" is a word; "Or" matches it only in case-insensitive
    // mode.
    if (text.size() == 2) {
        if (text == u"<>")
            return TCalcOperator::Ne;
        if (text == u">=")
            return TCalcOperator::Ge;
        if (text == u"<=")
            return TCalcOperator::Le;
        if (SameWord(text, QLatin1StringView("or"), caseSensitive))
            return TCalcOperator::Or;
        return TCalcOperator::None;
    }
    if (text.size() == 3) {
        // The table is built once; each entry is compared in turn under the same letter-case rule.
        static const std::pair<QLatin1StringView, TCalcOperator> words[] = {
            {QLatin1StringView("mod"), TCalcOperator::Mod},
            {QLatin1StringView("div"), TCalcOperator::IntDiv},
            {QLatin1StringView("not"), TCalcOperator::Not},
            {QLatin1StringView("and"), TCalcOperator::And},
            {QLatin1StringView("xor"), TCalcOperator::Xor}};
        for (const auto& [word, op] : words) {
            if (SameWord(text, word, caseSensitive))
                return op;
        }
    }
    // Any other length gives None, so a longer word such as "notes" goes on to the function or
    // operand handling.
    return TCalcOperator::None;
}

// Narrow and wide strings are treated alike for joining with "+" and for comparing.
bool IsStringKind(TCalcKind kind) {
    return kind == ttString || kind == ttWideString;
}

bool IsNumberKind(TCalcKind kind) {
    return kind == ttInteger || kind == ttFloat;
}

// Date kinds hold a day count as number text, which is why arithmetic and comparisons can read
// them with TextToFloat.
bool IsDateKind(TCalcKind kind) {
    return kind == ttDate || kind == ttTime || kind == ttDateTime;
}

bool IsSign(QChar c) {
    return c == u'+' || c == u'-';
}

bool IsSign(const QString& text) {
    return text.size() == 1 && IsSign(text.front());
}

// A token's kind alone cannot identify "(", because ttOpenParen is just the character's code, so
// callers test the text as well.
bool IsChar(const QString& text, char16_t c) {
    return text.size() == 1 && text.front() == c;
}

// The name is followed by a comma at the start of the list or right after a comma.
bool InCommaList(const QString& list, const QString& name) {
    // The trailing comma in the key stops "min" from matching inside "minute,". The loop below
    // also rejects a match preceded by another letter. Example: list "max,min," and name "in":
    // "in," is found at 5, but the character before it is 'm', and no later match exists, so the
    // result is false.
    const QString key = name + u',';
    for (qsizetype at = list.indexOf(key); at >= 0; at = list.indexOf(key, at + 1)) {
        if (at == 0 || list.at(at - 1) == u',')
            return true;
    }
    return false;
}

// Halves go to the even neighbour; a value beyond the 64-bit range cannot be rounded.
qint64 RoundToInt64(double value) {
    const double rounded = std::nearbyint(value);
    // The test is written negated so that NaN, which fails every comparison, is rejected too. The
    // upper bound is exclusive because 2^63 does not fit in qint64, while -2^63 does.
    if (!(rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0))
        Fault(CalcStrings::MsgInvalidOp);
    return qint64(rounded);
}

// Operator faults (division by zero, overflow, invalid operation) are thrown, not returned: they stop the
// whole evaluation, and the caller adds the operator's position.
double Arithmetic(TCalcOperator op, double l, double r) {
    // Only the arithmetic operators reach this function; EvaluatePostfix filters with IsArithmetic
    // first.
    switch (op) {
    case TCalcOperator::Power:
        // Zero raised to a negative power would be infinite, so it is reported as a division by
        // zero.
        if (l == 0 && r < 0)
            Fault(CalcStrings::MsgZeroDivide);
        return Checked(std::pow(l, r));
    case TCalcOperator::Mul:
        return Checked(l * r);
    case TCalcOperator::Div:
        // 0/0 is an invalid operation, while any other value divided by zero is a division by
        // zero.
        if (r == 0)
            Fault(l == 0 ? CalcStrings::MsgInvalidOp : CalcStrings::MsgZeroDivide);
        return Checked(l / r);
    case TCalcOperator::Add:
        return Checked(l + r);
    case TCalcOperator::Sub:
        return Checked(l - r);
    case TCalcOperator::Mod:
    case TCalcOperator::IntDiv: {
        // Both operands are rounded first. Example: 7.5 div 2 rounds 7.5 to 8 and gives 4, while
        // 2.5 mod 2 rounds 2.5 to 2 and gives 0.
        const qint64 a = RoundToInt64(l);
        const qint64 b = RoundToInt64(r);
        if (b == 0)
            Fault(CalcStrings::MsgDivByZero);
        // The one quotient beyond the 64-bit range is computed in floating point instead of trapping.
        if (b == -1)
            return op == TCalcOperator::Mod ? 0.0 : -double(a);
        // Integer division truncates toward zero and the remainder takes the dividend's sign: -7
        // div 2 is -3, and -7 mod 2 is -1.
        return op == TCalcOperator::Mod ? double(a % b) : double(a / b);
    }
    default:
        return 0;
    }
}

// true and false in lower case; anything else is no boolean.
int BooleanOf(const QString& text) {
    // The result is three-valued: 1 or 0 for a boolean and -1 for anything else. Callers use -1 to
    // report a type mismatch. "TRUE" counts, but a quoted 'true' does not, because its quotes stay
    // in the text.
    const QString lower = Base::LowerCase(text);
    if (lower == u"true")
        return 1;
    if (lower == u"false")
        return 0;
    return -1;
}

const QString& BooleanText(bool value) {
    return value ? CalcStrings::True : CalcStrings::False;
}

// This decides which kinds a comparison accepts. A number and a date are not compatible, nor is a
// time and a date-time; a date and a date-time are.
bool Compatible(TCalcKind a, TCalcKind b) {
    if (a == b)
        return true;
    if (IsStringKind(a) && IsStringKind(b))
        return true;
    if (IsNumberKind(a) && IsNumberKind(b))
        return true;
    return (a == ttDate && b == ttDateTime) || (a == ttDateTime && b == ttDate);
}

// This turns a three-way order (negative, zero, positive) into the comparison's answer; every
// operator that is not a comparison gives false.
bool Ordered(TCalcOperator op, int order) {
    switch (op) {
    case TCalcOperator::Gt:
        return order > 0;
    case TCalcOperator::Lt:
        return order < 0;
    case TCalcOperator::Ge:
        return order >= 0;
    case TCalcOperator::Le:
        return order <= 0;
    case TCalcOperator::Eq:
        return order == 0;
    case TCalcOperator::Ne:
        return order != 0;
    default:
        return false;
    }
}
// Where an evaluation that left several values failed: at a "(" never closed, else at a word that is no
// function (a misspelt function name, say), else at the first value that no operator joined to the one
// before it.
const TCalcItem& SurplusValue(const TCalcItems& stack) {
    // The static empty item has Pos -1, so an empty stack is reported at position 0, meaning no
    // known place.
    static const TCalcItem none;
    if (stack.size() < 2)
        return stack.isEmpty() ? none : stack.constFirst();
    for (const TCalcItem& value : stack) {
        // An unmatched "(" reaches the stack because ToPostfix flushes it to the output at the
        // end.
        if (value.Kind == ttOpenParen && IsChar(value.Text, u'('))
            return value;
    }
    for (const TCalcItem& value : stack) {
        if (value.Kind == ttSymbol)
            return value;
    }
    // The second value is the first one that no operator joined to its predecessor. Example: "1 2"
    // leaves both values, and the error points at "2".
    return stack.at(1);
}
} // namespace

// An empty message gives the plain "Calculation error" text. The position is stored as given,
// already 1-based.
TCalcOutcome TCalcOutcome::Error(const QString& message, int position) {
    TCalcOutcome outcome;
    outcome.IsError = true;
    outcome.ErrorKind = TErrorKind::Failure;
    outcome.ErrorPosition = position;
    outcome.Text =
        message.isEmpty() ? CalcStrings::CalculationError : CalcStrings::CalculationErrorWith.arg(message);
    return outcome;
}

// Unlike Error, the message is kept as given, without the calculation-error prefix.
TCalcOutcome TCalcOutcome::SyntaxError(const QString& message, int position) {
    TCalcOutcome outcome;
    outcome.IsError = true;
    outcome.ErrorKind = TErrorKind::ExpressionSyntax;
    outcome.ErrorPosition = position;
    outcome.Text = message;
    return outcome;
}

// The clock is kept as a function pointer and passed to the built-ins through their environment.
TCalculator::TCalculator(const TLocaleInfo& locale)
    : FLocale(locale)
    , FNow(&Platform::Now) {}

TCalculator::~TCalculator() = default;

void TCalculator::SetExternalFunctions(const QString& value) {
    // The key must be rebuilt whenever the list or the letter-case setting changes; both setters
    // do this, so FExternalKey never goes stale.
    FExternalFunctions = value;
    FExternalKey = NameKey(value);
}

void TCalculator::SetFunctionNamesCaseSensitive(bool value) {
    FFunctionNamesCaseSensitive = value;
    FExternalKey = NameKey(FExternalFunctions);
}

// In case-insensitive mode, names are compared as lower case. The fast path returns an ASCII name
// with no capitals unchanged; any other name, such as "Max" or one with non-ASCII letters, goes
// through LowerCase.
QString TCalculator::NameKey(const QString& name) const {
    if (FFunctionNamesCaseSensitive)
        return name;
    // Names are mostly lower-case words already.
    if (std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() < 128 && !c.isUpper(); }))
        return name;
    return Base::LowerCase(name);
}

bool TCalculator::IsExternalFunction(const QString& name) const {
    // An empty key means the host declared no functions, so the list is not searched at all.
    return !FExternalKey.isEmpty() && InCommaList(FExternalKey, NameKey(name));
}

bool TCalculator::IsFunctionName(const QString& name, TCalcKind kind) const {
    // Built-in names are words; only a host's list can name anything else.
    if (FExternalKey.isEmpty() && kind != ttSymbol)
        return false;
    const QString key = NameKey(name);
    // The host's names stand in front of the built-in ones in one list; without a closing comma they run
    // into the first built-in name, so only then is the joined list searched as it stands.
    if (FExternalKey.isEmpty() || (FExternalKey.endsWith(u',') && !key.contains(u',')))
        return (!FExternalKey.isEmpty() && InCommaList(FExternalKey, key)) || Calc::IsBuiltInFunction(key);
    return InCommaList(FExternalKey + CalcStrings::BuiltInFunctionNames, key);
}

int TCalculator::ParamCount(const QString& name) {
    // Host counts are asked for only when the callback is set; the definitions it fills in are
    // discarded here.
    if (IsExternalFunction(name) && OnGetFunctionParamCount) {
        TFunctionParamDefs defs;
        return GetFunctionParamCount(name, defs);
    }
    return Calc::BuiltInParamCount(NameKey(name));
}

int TCalculator::GetFunctionParamCount(const QString& functionName, TFunctionParamDefs& functionParamDefs) {
    // The definitions are cleared first, so a failed lookup never leaves stale entries for the
    // caller.
    functionParamDefs.clear();
    if (IsExternalFunction(functionName) && OnGetFunctionParamCount) {
        int count = 0;
        OnGetFunctionParamCount(*this, functionName, count, functionParamDefs);
        return count;
    }
    const int count = Calc::BuiltInParamCount(NameKey(functionName));
    functionParamDefs = Calc::BuiltInParamDefs(Base::LowerCase(functionName), count);
    return count;
}

TCalcOutcome TCalculator::Parse(const QString& text, TParseMode mode) {
    bool cancel = false;
    // Partial mode evaluates only the expressions embedded in the text, each through EvaluateText
    // with the flag that EvaluateEmbedded passes in.
    if (mode == TParseMode::Partial) {
        TCalcOutcome outcome = Calc::EvaluateEmbedded(
            text, *this,
            [this](const QString& expression, bool& deferred) { return EvaluateText(expression, deferred); },
            cancel);
        outcome.Cancelled = cancel;
        return outcome;
    }
    TCalcOutcome outcome = EvaluateText(text, cancel);
    outcome.Cancelled = cancel;
    // Only a whole-expression float result gets the locale's decimal separator, and only its first
    // dot is replaced.
    if (!outcome.IsError && outcome.Kind == ttFloat)
        outcome.Text = Calc::ReplaceFirstDot(outcome.Text, FLocale.DecimalSeparator);
    return outcome;
}

TCalcOutcome TCalculator::EvaluateText(const QString& text, bool& cancel) {
    // Empty or blank text (all codes up to 32) is an empty string result, not an error.
    if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= 32; }))
        return TCalcOutcome{QString(), ttString};
    const TCalcTokens tokens = Calc::Tokenize(text);
    TCalcItems postfix;
    TCalcOutcome error;
    if (!ToPostfix(tokens, text, postfix, error))
        return error;
    // A token list that yields no postfix items is also an empty string result.
    if (postfix.isEmpty())
        return TCalcOutcome{QString(), ttString};
    return EvaluatePostfix(postfix, cancel);
}

// This runs the same postfix conversion as evaluation, then tracks only how many values the stack
// holds. No function is called for a value, and types are not checked, although ParamCount may
// still ask the host for a count.
TCalcOutcome TCalculator::CheckSyntax(const QString& text) {
    if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= 32; }))
        return TCalcOutcome{QString(), ttString};
    TCalcItems postfix;
    TCalcOutcome error;
    if (!ToPostfix(Calc::Tokenize(text), text, postfix, error))
        return error;
    // The values' places only, as EvaluatePostfix takes them.
    TCalcItems stack;
    const auto failAt = [](const QString& message, const TCalcItem& at) {
        return TCalcOutcome::Error(message, at.Pos + 1);
    };
    const auto syntaxAt = [](const QString& message, const TCalcItem& at) {
        return TCalcOutcome::SyntaxError(message, at.Pos + 1);
    };
    for (const TCalcItem& item : postfix) {
        qsizetype operands = 0;
        if (item.Kind == ttOperator) {
            const bool sign = item.Op == TCalcOperator::Add || item.Op == TCalcOperator::Sub;
            // "not" takes one operand. Any other operator takes two when two are present, and a
            // lone "+" or "-" over one value acts as a sign.
            if (item.Op == TCalcOperator::Not && !stack.isEmpty())
                operands = 1;
            else if (stack.size() >= 2)
                operands = 2;
            else if (sign && stack.size() == 1)
                operands = 1;
            else
                return syntaxAt(CalcStrings::ErrTooFewOperandsFor.arg(item.Text), item);
        } else if (item.Kind == ttFunction) {
            operands = ParamCount(item.Text);
            if (stack.size() < operands)
                return syntaxAt(CalcStrings::ErrTooFewParameters.arg(item.Text), item);
        } else {
            stack.append(item);
            continue;
        }
        // The consumed operands are replaced by one placeholder at the operator's position. Its
        // kind is never ttSymbol, so SurplusValue never mistakes it for a misspelt name.
        stack.resize(stack.size() - operands);
        stack.append(TCalcItem{QString(), ttFloat, TCalcOperator::None, item.Pos});
    }
    // More than one value left means some values were never joined; SurplusValue picks the place
    // to report.
    if (stack.size() > 1)
        return failAt(QString(), SurplusValue(stack));
    return TCalcOutcome{QString(), ttString};
}

bool TCalculator::ToPostfix(const TCalcTokens& tokens, const QString& text, TCalcItems& output,
                            TCalcOutcome& error) const {
    // This is a shunting-yard conversion. The stack holds functions, "(" and pending operators,
    // and the output receives operands in text order and operators after their operands.
    TCalcItems stack;
    stack.reserve(16);
    output.reserve(tokens.size() + 1);
    QString previous;   // the last operator, "(", ")" or ","; empty after an operand or a function name
    QString joinedSign; // a sign that joins the next token, a number
    qint32 joinedSignPos = 0;
    // The whole text is named in the message, and the position is made 1-based.
    const auto syntaxError = [&](qint32 pos) {
        error = TCalcOutcome::SyntaxError(CalcStrings::ErrSyntax.arg(text), pos + 1);
        return false;
    };
    // Functions and operators of equal or higher priority are moved out first, so operators of
    // equal priority group from the left. Example: "8-3-2" becomes 8 3 - 2 -, which is 3. A "("
    // stops the popping.
    const auto pushOperator = [&](TCalcItem item) {
        const int priority = Priority(item.Op);
        while (!stack.isEmpty()) {
            const TCalcItem& top = stack.constLast();
            if (top.Kind == ttFunction || (top.Kind == ttOperator && Priority(top.Op) >= priority))
                output.append(stack.takeLast());
            else
                break;
        }
        stack.append(std::move(item));
    };

    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const TCalcToken& token = tokens.at(i);
        // A sign held back from the previous token is glued to this number, and the sign's
        // position is used.
        const QString word = joinedSign.isEmpty() ? token.TokenString : joinedSign + token.TokenString;
        const qint32 pos = joinedSign.isEmpty() ? token.TokenPos : joinedSignPos;
        joinedSign.clear();
        // Tokens with empty text contribute nothing.
        if (word.isEmpty())
            continue;
        const TCalcOperator op = OperatorOf(word, FFunctionNamesCaseSensitive);
        const bool open = IsChar(word, u'(');
        const bool close = IsChar(word, u')');
        const bool bracket = open || close || IsChar(word, u',');

        if (!previous.isEmpty() && !IsChar(previous, u'(') && !IsChar(previous, u')') &&
            op != TCalcOperator::None) {
            // Only a sign directly before a number may follow an operator or a comma: it joins the number.
            if (IsSign(word) && i + 1 < tokens.size()) {
                const TCalcToken& next = tokens.at(i + 1);
                // The following number must not already carry a sign. Example: "2*-3" joins "-"
                // and "3" into "-3", while "2*--3" is rejected.
                if (IsNumberKind(next.TokenType) && !next.TokenString.isEmpty() &&
                    !IsSign(next.TokenString.front())) {
                    joinedSign = word;
                    joinedSignPos = pos;
                    continue;
                }
            }
            error = TCalcOutcome::SyntaxError(CalcStrings::ErrAdjacentOperators.arg(previous, word), pos + 1);
            return false;
        }

        // A function name waits on the stack until its ")" or a later operator moves it out. An
        // operator word is never taken as a function, even if the host lists it.
        if (op == TCalcOperator::None && !bracket && IsFunctionName(word, token.TokenType)) {
            stack.append(TCalcItem{word, ttFunction, TCalcOperator::None, pos});
        } else if (open) {
            // "(" keeps its token kind, so the "(" test above (kind and text together) finds it
            // again.
            stack.append(TCalcItem{word, token.TokenType, TCalcOperator::None, pos});
        } else if (bracket) {
            // Both ")" and "," move operators out down to the nearest "(". Reaching the bottom of
            // the stack means the brackets do not match.
            if (stack.isEmpty())
                return syntaxError(pos);
            while (stack.constLast().Kind != ttOpenParen || !IsChar(stack.constLast().Text, u'(')) {
                output.append(stack.takeLast());
                if (stack.isEmpty())
                    return syntaxError(pos);
            }
            // A comma leaves the "(" in place for the next argument. A ")" removes it and then
            // emits the function that owned the brackets.
            if (close) {
                stack.removeLast();
                if (!stack.isEmpty() && stack.constLast().Kind == ttFunction)
                    output.append(stack.takeLast());
            }
        } else if (op == TCalcOperator::Power) {
            // No moving: "^" groups from the right.
            stack.append(TCalcItem{word, ttOperator, op, pos});
        } else if (op != TCalcOperator::None) {
            pushOperator(TCalcItem{word, ttOperator, op, pos});
        } else {
            QString operand = word;
            qint32 operandPos = pos;
            TCalcKind kind = token.TokenType;
            // At the start, after an operand or after ")", a signed number is a binary operator and a number.
            if ((previous.isEmpty() || IsChar(previous, u')')) && IsNumberKind(kind) && operand.size() > 1 &&
                IsSign(operand.front())) {
                pushOperator(TCalcItem{operand.left(1), ttOperator,
                                       operand.front() == u'-' ? TCalcOperator::Sub : TCalcOperator::Add,
                                       pos});
                operand.remove(0, 1);
                ++operandPos;
            }
            // The symbols true and false, in any letter case, become boolean values here, so
            // comparisons and logic can recognize them by kind.
            if (kind == ttSymbol && BooleanOf(operand) >= 0)
                kind = ttBoolean;
            output.append(TCalcItem{operand, kind, TCalcOperator::None, operandPos});
        }
        // Only operators and brackets are remembered. An operand or a function name clears
        // previous, which allows an operator to follow it.
        previous = (op != TCalcOperator::None || bracket) ? word : QString();
    }
    // Whatever remains, including an unmatched "(", goes to the output, so evaluation can point at
    // it.
    while (!stack.isEmpty())
        output.append(stack.takeLast());
    return true;
}

TCalcOutcome TCalculator::EvaluatePostfix(const TCalcItems& postfix, bool& cancel) {
    // Once an evaluation of this Parse has been deferred, later ones are handed on as expression text too.
    const bool handOnAsText = cancel;
    TCalcItems stack;
    // Errors are marked where they arise: at the operator or function, or at the operand that is no number.
    const auto failAt = [](const QString& message, const TCalcItem& at) {
        return TCalcOutcome::Error(message, at.Pos + 1);
    };
    const auto syntaxAt = [](const QString& message, const TCalcItem& at) {
        return TCalcOutcome::SyntaxError(message, at.Pos + 1);
    };
    const auto notANumber = [&failAt](const TCalcItem& operand) {
        return failAt(CalcStrings::MsgInvalidFloat.arg(operand.Text), operand);
    };
    for (qsizetype i = 0; i < postfix.size(); ++i) {
        const TCalcItem& item = postfix.at(i);
        // The arithmetic operators come first; comparisons and logic are handled in the next
        // branch.
        if (item.Kind == ttOperator && IsArithmetic(item.Op)) {
            const bool sign = item.Op == TCalcOperator::Add || item.Op == TCalcOperator::Sub;
            if (stack.size() >= 2) {
                const TCalcItem right = stack.takeLast();
                const TCalcItem left = stack.takeLast();
                // Two strings joined by "+" are unquoted, concatenated and quoted again. Example:
                // 'ab' + 'c' gives 'abc', always of narrow string kind.
                if (item.Op == TCalcOperator::Add && IsStringKind(left.Kind) && IsStringKind(right.Kind)) {
                    stack.append(TCalcItem{Calc::Quote(Calc::Unquote(left.Text) + Calc::Unquote(right.Text)),
                                           ttString, TCalcOperator::None, item.Pos});
                    continue;
                }
                double l = 0;
                double r = 0;
                // Any other pair must read as numbers; a string fails here, and the error points
                // at that operand.
                if (!Calc::TextToFloat(left.Text, l))
                    return notANumber(left);
                if (!Calc::TextToFloat(right.Text, r))
                    return notANumber(right);
                double value = 0;
                try {
                    value = Arithmetic(item.Op, l, r);
                } catch (const ETobrixError& fault) {
                    // A thrown arithmetic fault is re-thrown with the operator's 1-based position
                    // and ends the whole evaluation.
                    throw ECalcError(fault.Message(), item.Pos + 1);
                }
                // A date plus or minus a number keeps the date's kind, so a date plus 1 is the
                // next day. Every other result, even 2+3, is a float.
                const TCalcKind kind = sign && IsDateKind(left.Kind) ? left.Kind : ttFloat;
                stack.append(TCalcItem{Calc::FloatToText(value), kind, TCalcOperator::None, item.Pos});
            } else if (sign && stack.size() == 1 && IsNumberKind(stack.constLast().Kind)) {
                TCalcItem& operand = stack.last();
                if (item.Op == TCalcOperator::Sub) {
                    double value = 0;
                    if (!Calc::TextToFloat(operand.Text, value))
                        return notANumber(operand);
                    const QString text = Calc::FloatToText(value);
                    operand.Text = text.startsWith(u'-') ? text.mid(1) : u'-' + text;
                }
                operand.Kind = ttFloat;
            } else {
                return syntaxAt(CalcStrings::ErrTooFewOperandsFor.arg(item.Text), item);
            }
        } else if (item.Kind == ttOperator) {
            // "not" needs one value and the other operators need two. With two or more values
            // present, "not" uses only the top one.
            if (stack.size() < 2 && !(item.Op == TCalcOperator::Not && stack.size() == 1))
                return syntaxAt(CalcStrings::ErrTooFewOperandsFor.arg(Base::LowerCase(item.Text)), item);
            if (item.Op == TCalcOperator::Not) {
                const int value = BooleanOf(stack.constLast().Text);
                if (value < 0)
                    return syntaxAt(CalcStrings::ErrTypeMismatch, item);
                // The operand is replaced in place by its negation.
                stack.last() = TCalcItem{BooleanText(value == 0), ttBoolean, TCalcOperator::None, item.Pos};
                continue;
            }
            const TCalcItem right = stack.takeLast();
            const TCalcItem left = stack.takeLast();
            bool result = false;
            // and, or and xor read each operand's text as a boolean, whatever its kind, and xor is
            // true when the two differ.
            if (item.Op == TCalcOperator::And || item.Op == TCalcOperator::Or ||
                item.Op == TCalcOperator::Xor) {
                const int l = BooleanOf(left.Text);
                const int r = BooleanOf(right.Text);
                if (l < 0 || r < 0)
                    return syntaxAt(CalcStrings::ErrTypeMismatch, item);
                result = item.Op == TCalcOperator::And  ? (l && r)
                         : item.Op == TCalcOperator::Or ? (l || r)
                                                        : (l != r);
            } else {
                if (!Compatible(left.Kind, right.Kind))
                    return syntaxAt(CalcStrings::ErrTypeMismatch, item);
                // Numbers and dates compare as doubles. Identical texts also count as equal, even
                // when they do not compare equal as numbers.
                const bool numeric = (IsNumberKind(left.Kind) || IsDateKind(left.Kind)) &&
                                     (IsNumberKind(right.Kind) || IsDateKind(right.Kind));
                int order = 0;
                if (numeric) {
                    double l = 0;
                    double r = 0;
                    if (!Calc::TextToFloat(left.Text, l))
                        return notANumber(left);
                    if (!Calc::TextToFloat(right.Text, r))
                        return notANumber(right);
                    order = (l == r || left.Text == right.Text) ? 0 : (l < r ? -1 : 1);
                } else if (left.Kind == ttBoolean && right.Kind == ttBoolean) {
                    // Booleans compare without regard to letter case, so "True" equals "true".
                    order = Base::LowerCase(left.Text).compare(Base::LowerCase(right.Text));
                } else {
                    // Strings compare case-sensitively by UTF-16 code units, with their quotes
                    // still in the text.
                    order = left.Text.compare(right.Text);
                }
                result = Ordered(item.Op, order);
            }
            stack.append(TCalcItem{BooleanText(result), ttBoolean, TCalcOperator::None, item.Pos});
        } else if (item.Kind == ttFunction) {
            // The top count values are the arguments; the deepest one becomes the first parameter.
            const int count = ParamCount(item.Text);
            if (stack.size() < count)
                return syntaxAt(CalcStrings::ErrTooFewParameters.arg(item.Text), item);
            TFunctionParams params;
            params.reserve(count);
            for (qsizetype k = stack.size() - count; k < stack.size(); ++k) {
                const TCalcItem& argument = stack.at(k);
                params.append(TFunctionParam{QString(), KindToParamType(argument.Kind), argument.Text});
            }
            TFunctionValue value;
            bool defer = false;
            std::optional<ETobrixError> failure;
            // With no value callback set, a host function yields an empty string.
            if (IsExternalFunction(item.Text)) {
                if (OnGetFunctionValue)
                    OnGetFunctionValue(*this, item.Text, params, value, defer, failure);
            } else {
                // Built-ins receive the lower-cased name and the locale, clock, code page and base
                // folder.
                failure = Calc::CallBuiltInFunction(
                    Base::LowerCase(item.Text), params,
                    Calc::TFunctionEnvironment{FLocale, FNow, FLegacyCodePage, FBaseFolder}, value);
            }
            // The function's syntax faults are reported as syntax errors; every other fault is a
            // plain failure. Both are placed at the function.
            if (failure)
                return failure->Kind() == TErrorKind::ExpressionSyntax ? syntaxAt(failure->Message(), item)
                                                                       : failAt(failure->Message(), item);
            if (defer) {
                // The rest of the list, this call first, goes back to text for a later pass.
                cancel = true;
                // The arguments stay on the stack in front of this call, so WriteBack can rebuild
                // the call with its inputs.
                stack.append(postfix.mid(i));
                return WriteBack(stack, cancel);
            }
            stack.resize(stack.size() - count);
            const bool isString = value.AType == TFunctionParamType::fptString;
            // String results are quoted so they behave like literals in later joins and
            // comparisons.
            stack.append(TCalcItem{isString ? Calc::Quote(value.AValue) : value.AValue,
                                   ParamTypeToKind(value.AType), TCalcOperator::None, item.Pos});
        } else {
            stack.append(item);
        }
    }
    // If an earlier evaluation of this Parse deferred, this one is written back as text too, even
    // when nothing deferred here.
    if (handOnAsText)
        return WriteBack(stack, cancel);
    if (stack.size() != 1)
        return failAt(QString(), SurplusValue(stack));
    return ResultOf(stack.constFirst());
}

// Strings lose their quotes, numbers and booleans pass through as text, and dates are checked and
// then formatted with the locale.
TCalcOutcome TCalculator::ResultOf(const TCalcItem& value) const {
    if (IsStringKind(value.Kind))
        return TCalcOutcome{Calc::Unquote(value.Text), value.Kind};
    if (!IsDateKind(value.Kind))
        return TCalcOutcome{value.Text, value.Kind};
    double days = 0;
    if (!Calc::TextToFloat(value.Text, days))
        return TCalcOutcome::Error(CalcStrings::MsgInvalidFloat.arg(value.Text), value.Pos + 1);
    if (!Calc::IsValidDateTimeValue(days))
        return TCalcOutcome::Error(CalcStrings::MsgInvalidDateTime.arg(value.Text), value.Pos + 1);
    // The locale's short date, long time, and both (the time left out at midnight).
    const QString pattern = value.Kind == ttDate   ? QStringLiteral("ddddd")
                            : value.Kind == ttTime ? QStringLiteral("tt")
                                                   : QStringLiteral("c");
    return TCalcOutcome{Calc::FormatDateTime(pattern, days, FLocale), value.Kind};
}

TCalcOutcome TCalculator::WriteBack(const TCalcItems& items, bool& cancel) {
    // Argument counts come from ParamCount, so host and built-in functions are written back with
    // their parameters.
    TCalcOutcome text = Calc::WriteBack(items, [this](const QString& name) { return ParamCount(name); });
    // A deferred evaluation that cannot be written back is an ordinary failure.
    if (text.IsError)
        cancel = false;
    return text;
}

// This evaluates a custom rule with function names that ignore letter case. Text that contains the
// wrapper name in any case is parsed in Partial mode, so only its embedded expressions are
// evaluated; any other text is parsed as one whole expression.
TCalcOutcome EvaluateCustomRuleText(const QString& text, const TLocaleInfo& locale, TLegacyCodePage codePage,
                                    const QString& baseFolder) {
    TCalculator calculator(locale);
    calculator.SetLegacyCodePage(codePage);
    calculator.SetBaseFolder(baseFolder);
    calculator.SetCalcType(TCalcType::Export);
    calculator.SetFunctionNamesCaseSensitive(false);
    calculator.SetGlobalFunctionName(CalcStrings::RuleWrapperName);
    const bool partial = text.contains(CalcStrings::RuleWrapperName, Qt::CaseInsensitive);
    return calculator.Parse(text, partial ? TParseMode::Partial : TParseMode::Whole);
}
