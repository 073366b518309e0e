// Tokens to postfix to a value on a stack, every value travelling as text with its kind.
#include "calc/kxCalculator.h"

#include "calc/calcStrings.h"
#include "calc/kxCalcFunctions.h"
#include "calc/kxCalcNumbers.h"
#include "calc/kxCalcTokenizer.h"
#include "calc/kxFormatDateTime.h"
#include "platform/tbxError.h"
#include "platform/textCase.h"

#include <algorithm>
#include <cmath>

namespace {
using Calc::Checked;
using Calc::Fault;

// The order of the enumerators matters: IsArithmetic treats everything from Power to Sub as
// arithmetic, so a new operator lands inside or outside that run depending on where it is placed.
enum class TOp : quint8 {
    None,
    Power,
    Mul,
    Div,
    Mod,
    IntDiv,
    Add,
    Sub,
    Not,
    And,
    Or,
    Xor,
    Gt,
    Lt,
    Eq,
    Ne,
    Ge,
    Le
};

bool IsArithmetic(TOp op) {
    return op >= TOp::Power && op <= TOp::Sub;
}

// Higher numbers bind tighter. not sits between power and multiplication, and or binds loosest.
// None answers -1, below every real operator.
int Priority(TOp op) {
    switch (op) {
    case TOp::Power:
        return 8;
    case TOp::Not:
        return 7;
    case TOp::Mul:
    case TOp::Div:
    case TOp::Mod:
    case TOp::IntDiv:
        return 6;
    case TOp::Add:
    case TOp::Sub:
        return 5;
    case TOp::Gt:
    case TOp::Lt:
    case TOp::Ge:
    case TOp::Le:
        return 4;
    case TOp::Eq:
    case TOp::Ne:
        return 3;
    case TOp::Xor:
        return 2;
    case TOp::And:
        return 1;
    case TOp::Or:
        return 0;
    case TOp::None:
        break;
    }
    return -1;
}

bool SameWord(const QString& text, QLatin1StringView word, bool caseSensitive) {
    return text.compare(word, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
}

// The operator a token's text names; words follow the letter-case setting.
TOp OperatorOf(const QString& text, bool caseSensitive) {
    // A token is an operator only when its whole text matches, grouped here by length. Any other
    // text, including a signed number such as "-5", gives None.
    if (text.size() == 1) {
        switch (text.front().unicode()) {
        case u'^':
            return TOp::Power;
        case u'*':
            return TOp::Mul;
        case u'/':
            return TOp::Div;
        case u'+':
            return TOp::Add;
        case u'-':
            return TOp::Sub;
        case u'>':
            return TOp::Gt;
        case u'<':
            return TOp::Lt;
        case u'=':
            return TOp::Eq;
        default:
            return TOp::None;
        }
    }
    if (text.size() == 2) {
        if (text == u"<>")
            return TOp::Ne;
        if (text == u">=")
            return TOp::Ge;
        if (text == u"<=")
            return TOp::Le;
        // or is the only two-letter word operator; with case-insensitive names "OR" matches too.
        if (SameWord(text, QLatin1StringView("or"), caseSensitive))
            return TOp::Or;
        return TOp::None;
    }
    if (text.size() == 3) {
        static const std::pair<QLatin1StringView, TOp> words[] = {{QLatin1StringView("mod"), TOp::Mod},
                                                                  {QLatin1StringView("div"), TOp::IntDiv},
                                                                  {QLatin1StringView("not"), TOp::Not},
                                                                  {QLatin1StringView("and"), TOp::And},
                                                                  {QLatin1StringView("xor"), TOp::Xor}};
        // mod, div, not, and and xor follow the same letter-case rule as or.
        for (const auto& [word, op] : words) {
            if (SameWord(text, word, caseSensitive))
                return op;
        }
    }
    return TOp::None;
}

bool IsStringKind(TCalcKind kind) {
    return kind == ttString || kind == ttWideString;
}

bool IsNumberKind(TCalcKind kind) {
    return kind == ttInteger || kind == ttFloat;
}

bool IsDateKind(TCalcKind kind) {
    return kind == ttDate || kind == ttTime || kind == ttDateTime;
}

bool IsSign(QChar c) {
    return c == u'+' || c == u'-';
}

bool IsSign(const QString& text) {
    return text.size() == 1 && IsSign(text.front());
}

bool IsChar(const QString& text, char16_t c) {
    return text.size() == 1 && text.front() == c;
}

// The name is followed by a comma at the start of the list or right after a comma.
bool InCommaList(const QString& list, const QString& name) {
    // A match counts only at the start of the list or right after a comma. Example: in "abc,bc,"
    // the name bc is first found at position 1, after "a", and rejected; it is then found at
    // position 4, after a comma, and accepted. A last entry with no comma after it is never found.
    const QString key = name + u',';
    for (qsizetype at = list.indexOf(key); at >= 0; at = list.indexOf(key, at + 1)) {
        if (at == 0 || list.at(at - 1) == u',')
            return true;
    }
    return false;
}

// Halves go to the even neighbour; a value beyond the 64-bit range cannot be rounded.
qint64 RoundToInt64(double value) {
    // std::nearbyint follows the current rounding mode, round-half-to-even by default, so 2.5
    // gives 2 and 3.5 gives 4. The accepted range is from -2^63 up to but not including 2^63. The
    // negated test also rejects NaN, since every comparison with NaN is false.
    const double rounded = std::nearbyint(value);
    if (!(rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0))
        Fault(CalcStrings::MsgInvalidOp);
    return qint64(rounded);
}

// Operator faults leave Parse as exceptions, as the hardware faults of the original did.
double Arithmetic(TOp op, double l, double r) {
    // A zero base with a negative exponent, and division by zero, fault before anything is
    // computed. 0/0 is reported as an invalid operation and any other x/0 as a division by zero.
    switch (op) {
    case TOp::Power:
        if (l == 0 && r < 0)
            Fault(CalcStrings::MsgZeroDivide);
        return Checked(std::pow(l, r));
    case TOp::Mul:
        return Checked(l * r);
    case TOp::Div:
        if (r == 0)
            Fault(l == 0 ? CalcStrings::MsgInvalidOp : CalcStrings::MsgZeroDivide);
        return Checked(l / r);
    case TOp::Add:
        return Checked(l + r);
    case TOp::Sub:
        return Checked(l - r);
    case TOp::Mod:
    // Both operands are rounded first, so 7.5 div 2 becomes 8 div 2 = 4. C++ integer division
    // truncates toward zero, so -7 div 2 is -3 and -7 mod 2 is -1.
    case TOp::IntDiv: {
        const qint64 a = RoundToInt64(l);
        const qint64 b = RoundToInt64(r);
        if (b == 0)
            Fault(CalcStrings::MsgDivByZero);
        // The one quotient beyond the 64-bit range is computed in floating point instead of trapping.
        if (b == -1)
            return op == TOp::Mod ? 0.0 : -double(a);
        return op == TOp::Mod ? double(a % b) : double(a / b);
    }
    // Only arithmetic operators are passed in, so this branch answers 0 for anything else.
    default:
        return 0;
    }
}

// true and false in lower case; anything else is no boolean.
int BooleanOf(const QString& text) {
    // Matching goes through lower-casing, so True and FALSE count as well. The result is 1 or 0,
    // or -1 for any other text, which callers report as a type mismatch.
    const QString lower = Platform::LowerCase(text);
    if (lower == u"true")
        return 1;
    if (lower == u"false")
        return 0;
    return -1;
}

const QString& BooleanText(bool value) {
    return value ? CalcStrings::True : CalcStrings::False;
}

// Two kinds may be compared when they are equal, both strings, both numbers, or a date against a
// date-time. A time is never compatible with a date or a date-time.
bool Compatible(TCalcKind a, TCalcKind b) {
    if (a == b)
        return true;
    if (IsStringKind(a) && IsStringKind(b))
        return true;
    if (IsNumberKind(a) && IsNumberKind(b))
        return true;
    return (a == ttDate && b == ttDateTime) || (a == ttDateTime && b == ttDate);
}

// order is the sign of a three-way comparison: negative, zero or positive. Logical and arithmetic
// operators answer false.
bool Ordered(TOp op, int order) {
    switch (op) {
    case TOp::Gt:
        return order > 0;
    case TOp::Lt:
        return order < 0;
    case TOp::Ge:
        return order >= 0;
    case TOp::Le:
        return order <= 0;
    case TOp::Eq:
        return order == 0;
    case TOp::Ne:
        return order != 0;
    default:
        return false;
    }
}

// Only the first dot is replaced, so "3.5" becomes "3,5" with a comma separator. Text without a
// dot comes back unchanged.
QString ReplaceFirstDot(QString text, QChar separator) {
    const qsizetype dot = text.indexOf(u'.');
    if (dot >= 0)
        text[dot] = separator;
    return text;
}
} // namespace

// One postfix or stack item: the text (string operands keep their quotes), its kind and, for
// operators, which one. Op stays None for operands, functions and brackets.
struct TKxCalculator::TItem {
    QString Text;
    TCalcKind Kind = ttEnd;
    TOp Op = TOp::None;
};

// An embedded call found in a text. Start and End bound it, with End one past its last character;
// CallText is the call as written and Inner the expression inside it.
struct TKxCalculator::TEmbedded {
    qsizetype Start = 0;
    qsizetype End = 0;
    QString CallText;
    QString Inner;
};

// An empty message gets the generic text. A message that already holds the error prefix is kept as
// it is, so it is not wrapped twice.
TCalcOutcome TCalcOutcome::Error(const QString& message) {
    TCalcOutcome outcome;
    outcome.IsError = true;
    if (message.isEmpty())
        outcome.Text = CalcStrings::CalculationError;
    else if (!message.contains(CalcStrings::CalcErrPrefix))
        outcome.Text = CalcStrings::CalculationErrorWith.arg(message);
    else
        outcome.Text = message;
    return outcome;
}

namespace {
TCalcOutcome Value(const QString& text, TCalcKind kind) {
    TCalcOutcome outcome;
    outcome.Text = text;
    outcome.Kind = kind;
    return outcome;
}
} // namespace

// FNow starts as Platform::Now and is handed to built-in functions in their environment; the date
// function reads the current moment from there.
TKxCalculator::TKxCalculator(const TLocaleInfo& locale)
    : FLocale(locale)
    , FNow(&Platform::Now) {}

TKxCalculator::~TKxCalculator() = default;

// The key form of the list is cached. It is rebuilt whenever the list or the letter-case setting
// changes, so the two setters may be called in either order.
void TKxCalculator::SetExternalFunctions(const QString& value) {
    FExternalFunctions = value;
    FExternalKey = NameKey(value);
}

void TKxCalculator::SetFunctionNamesCaseSensitive(bool value) {
    FFunctionNamesCaseSensitive = value;
    FExternalKey = NameKey(FExternalFunctions);
}

// With case-insensitive names the key is the lower-case form. Text that is all ASCII with no
// upper-case letter is already in that form and is returned as it is.
QString TKxCalculator::NameKey(const QString& name) const {
    if (FFunctionNamesCaseSensitive)
        return name;
    // Names are mostly lower-case words already.
    if (std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() < 128 && !c.isUpper(); }))
        return name;
    return Platform::LowerCase(name);
}

bool TKxCalculator::IsExternalFunction(const QString& name) const {
    return !FExternalKey.isEmpty() && InCommaList(FExternalKey, NameKey(name));
}

bool TKxCalculator::IsFunctionName(const QString& name, TCalcKind kind) const {
    // Built-in names are words; only a host's list can name anything else.
    if (FExternalKey.isEmpty() && kind != ttSymbol)
        return false;
    const QString key = NameKey(name);
    // The host's names stand in front of the built-in ones in one list; without a closing comma they run
    // into the first built-in name, so only then is the joined list searched as it stands.
    if (FExternalKey.isEmpty() || (FExternalKey.endsWith(u',') && !key.contains(u',')))
        return (!FExternalKey.isEmpty() && InCommaList(FExternalKey, key)) || Calc::IsBuiltInFunction(key);
    // Example: a host list "foo,bar" with no closing comma runs straight into the first built-in
    // name, so bar alone is not found, but bar fused with that name is.
    return InCommaList(FExternalKey + CalcStrings::BuiltInFunctionNames, key);
}

// For host functions the count handler answers. Without a handler, or for any other name, the
// built-in count applies, which is 1 for unlisted names.
int TKxCalculator::ParamCount(const QString& name) {
    if (IsExternalFunction(name) && OnGetFunctionParamCount) {
        TFunctionParamDefs defs;
        return GetFunctionParamCount(name, defs);
    }
    return Calc::BuiltInParamCount(NameKey(name));
}

// The descriptions are cleared first, so a handler starts from an empty list. For built-ins the
// count is keyed by NameKey but the descriptions by the lower-case name, and the descriptions are
// cut or padded to that count.
int TKxCalculator::GetFunctionParamCount(const QString& functionName, TFunctionParamDefs& functionParamDefs) {
    functionParamDefs.clear();
    if (IsExternalFunction(functionName) && OnGetFunctionParamCount) {
        int count = 0;
        OnGetFunctionParamCount(*this, functionName, count, functionParamDefs);
        return count;
    }
    const int count = Calc::BuiltInParamCount(NameKey(functionName));
    functionParamDefs = Calc::BuiltInParamDefs(Platform::LowerCase(functionName), count);
    return count;
}

// Partial mode rewrites embedded calls inside surrounding text, and whole mode evaluates the text
// as one expression. The locale decimal separator is put into a float result only in whole mode,
// because partial mode inserts it itself for each call. Cancelled tells the caller whether an
// evaluation was deferred to the host.
TCalcOutcome TKxCalculator::Parse(const QString& text, TParseMode mode) {
    bool cancel = false;
    TCalcOutcome outcome =
        mode == TParseMode::Partial ? PartialParse(text, cancel) : EvaluateText(text, cancel);
    outcome.Cancelled = cancel;
    if (!outcome.IsError && outcome.Kind == ttFloat && mode == TParseMode::Whole)
        outcome.Text = ReplaceFirstDot(outcome.Text, FLocale.DecimalSeparator);
    return outcome;
}

TCalcOutcome TKxCalculator::EvaluateText(const QString& text, bool& cancel) {
    // Empty text, or text made only of blanks and control characters, evaluates to an empty string
    // instead of an error.
    if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= 32; }))
        return Value(QString(), ttString);
    const TCalcTokens tokens = Calc::Tokenize(text);
    TItems postfix;
    QString error;
    if (!ToPostfix(tokens, text, postfix, error))
        return TCalcOutcome::Error(error);
    // Postfix is empty when every token was empty, which again gives an empty string.
    if (postfix.isEmpty())
        return Value(QString(), ttString);
    return EvaluatePostfix(postfix, cancel);
}

// Shunting-yard conversion. Operands go straight to the output; operators and functions wait on a
// stack until something that binds less or equally arrives, or their closing bracket does. Popping
// at equal priority makes operators group from the left, so 8 - 3 - 2 becomes 8 3 - 2 - and gives
// 3.
bool TKxCalculator::ToPostfix(const TCalcTokens& tokens, const QString& text, TItems& output,
                              QString& error) const {
    TItems stack;
    stack.reserve(16);
    output.reserve(tokens.size() + 1);
    QString previous;   // the last operator, "(", ")" or ","; empty after an operand or a function name
    QString joinedSign; // a sign that joins the next token, a number
    const auto syntaxError = [&]() {
        error = CalcStrings::ErrSyntax.arg(text);
        return false;
    };
    const auto pushOperator = [&](TItem item) {
        const int priority = Priority(item.Op);
        while (!stack.isEmpty()) {
            const TItem& top = stack.constLast();
            // A function still on top, such as a bare date with no brackets, is emitted before the
            // new operator, so date + 1 becomes date 1 +.
            if (top.Kind == ttFunction || (top.Kind == ttOperator && Priority(top.Op) >= priority))
                output.append(stack.takeLast());
            else
                break;
        }
        stack.append(std::move(item));
    };

    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const TCalcToken& token = tokens.at(i);
        const QString word = joinedSign.isEmpty() ? token.TokenString : joinedSign + token.TokenString;
        joinedSign.clear();
        if (word.isEmpty())
            continue;
        const TOp op = OperatorOf(word, FFunctionNamesCaseSensitive);
        const bool open = IsChar(word, u'(');
        const bool close = IsChar(word, u')');
        const bool bracket = open || close || IsChar(word, u',');

        // previous is non-empty and not a bracket only right after an operator or a comma, so two
        // operators in a row land here. In 2 * -3 the "-" sees the number 3 next and is held back,
        // so the next word becomes "-3", read as one negative number.
        if (!previous.isEmpty() && !IsChar(previous, u'(') && !IsChar(previous, u')') && op != TOp::None) {
            // Only a sign directly before a number may follow an operator or a comma: it joins the number.
            if (IsSign(word) && i + 1 < tokens.size()) {
                const TCalcToken& next = tokens.at(i + 1);
                if (IsNumberKind(next.TokenType) && !next.TokenString.isEmpty() &&
                    !IsSign(next.TokenString.front())) {
                    joinedSign = word;
                    continue;
                }
            }
            error = CalcStrings::ErrAdjacentOperators.arg(previous, word);
            return false;
        }

        // Words that are operators, such as and or mod, are never taken as function names.
        if (op == TOp::None && !bracket && IsFunctionName(word, token.TokenType)) {
            stack.append(TItem{word, ttFunction, TOp::None});
        } else if (open) {
            stack.append(TItem{word, token.TokenType, TOp::None});
        } else if (bracket) {
            if (stack.isEmpty())
                return syntaxError();
            while (stack.constLast().Kind != ttOpenParen || !IsChar(stack.constLast().Text, u'(')) {
                output.append(stack.takeLast());
                if (stack.isEmpty())
                    return syntaxError();
            }
            if (close) {
                stack.removeLast();
                if (!stack.isEmpty() && stack.constLast().Kind == ttFunction)
                    output.append(stack.takeLast());
            }
        } else if (op == TOp::Power) {
            // No moving: "^" groups from the right.
            stack.append(TItem{word, ttOperator, op});
        } else if (op != TOp::None) {
            pushOperator(TItem{word, ttOperator, op});
        } else {
            // Example: a number token "-5" after the operand 3 puts 5 in the output and stacks a
            // binary minus, so 3 -5 gives -2. At the very start the lone 5 is negated later,
            // during evaluation.
            QString operand = word;
            TCalcKind kind = token.TokenType;
            // At the start, after an operand or after ")", a signed number is a binary operator and a number.
            if ((previous.isEmpty() || IsChar(previous, u')')) && IsNumberKind(kind) && operand.size() > 1 &&
                IsSign(operand.front())) {
                pushOperator(
                    TItem{operand.left(1), ttOperator, operand.front() == u'-' ? TOp::Sub : TOp::Add});
                operand.remove(0, 1);
            }
            // Symbols spelled true or false, in any letter case, become boolean operands.
            if (kind == ttSymbol && BooleanOf(operand) >= 0)
                kind = ttBoolean;
            output.append(TItem{operand, kind, TOp::None});
        }
        previous = (op != TOp::None || bracket) ? word : QString();
    }
    // Whatever is still stacked is emitted last, the most recently stacked first.
    while (!stack.isEmpty())
        output.append(stack.takeLast());
    return true;
}

// Runs the postfix list on a value stack. Arithmetic, comparison, logic and function items pop
// their operands and push one result as text; anything else is pushed as it is. A deferred host
// call stops evaluation and turns the stack, together with the unread items, back into expression
// text.
TCalcOutcome TKxCalculator::EvaluatePostfix(const TItems& postfix, bool& cancel) {
    // Once an evaluation of this Parse has been deferred, later ones are handed on as expression text too.
    const bool handOnAsText = cancel;
    TItems stack;
    for (qsizetype i = 0; i < postfix.size(); ++i) {
        const TItem& item = postfix.at(i);
        if (item.Kind == ttOperator && IsArithmetic(item.Op)) {
            const bool sign = item.Op == TOp::Add || item.Op == TOp::Sub;
            if (stack.size() >= 2) {
                const TItem right = stack.takeLast();
                const TItem left = stack.takeLast();
                // + on two strings concatenates the unquoted texts and re-quotes the result. Any
                // other pair is parsed as numbers, and a text that does not parse gives the
                // invalid-float error.
                if (item.Op == TOp::Add && IsStringKind(left.Kind) && IsStringKind(right.Kind)) {
                    stack.append(
                        TItem{Calc::Quote(Calc::Unquote(left.Text) + Calc::Unquote(right.Text)), ttString});
                    continue;
                }
                double l = 0;
                double r = 0;
                if (!Calc::TextToFloat(left.Text, l))
                    return TCalcOutcome::Error(CalcStrings::MsgInvalidFloat.arg(left.Text));
                if (!Calc::TextToFloat(right.Text, r))
                    return TCalcOutcome::Error(CalcStrings::MsgInvalidFloat.arg(right.Text));
                const double value = Arithmetic(item.Op, l, r);
                // + and - keep a date kind taken from the left operand, so a date plus a number
                // stays a date. Every other arithmetic result is a float, including one with a
                // date on the right.
                const TCalcKind kind = sign && IsDateKind(left.Kind) ? left.Kind : ttFloat;
                stack.append(TItem{Calc::FloatToText(value), kind});
            } else if (sign && stack.size() == 1 && IsNumberKind(stack.constLast().Kind)) {
                TItem& operand = stack.last();
                if (item.Op == TOp::Sub) {
                    double value = 0;
                    if (!Calc::TextToFloat(operand.Text, value))
                        return TCalcOutcome::Error(CalcStrings::MsgInvalidFloat.arg(operand.Text));
                    const QString text = Calc::FloatToText(value);
                    operand.Text = text.startsWith(u'-') ? text.mid(1) : u'-' + text;
                }
                operand.Kind = ttFloat;
            } else {
                return TCalcOutcome::Error(CalcStrings::ErrTooFewOperandsFor.arg(item.Text));
            }
        } else if (item.Kind == ttOperator) {
            // Comparisons and logic need two operands; not needs one.
            if (stack.size() < 2 && !(item.Op == TOp::Not && stack.size() == 1))
                return TCalcOutcome::Error(
                    CalcStrings::ErrTooFewOperandsFor.arg(Platform::LowerCase(item.Text)));
            if (item.Op == TOp::Not) {
                const int value = BooleanOf(stack.constLast().Text);
                if (value < 0)
                    return TCalcOutcome::Error(CalcStrings::ErrTypeMismatch);
                // not replaces its operand in place with the opposite boolean.
                stack.last() = TItem{BooleanText(value == 0), ttBoolean};
                continue;
            }
            const TItem right = stack.takeLast();
            const TItem left = stack.takeLast();
            bool result = false;
            if (item.Op == TOp::And || item.Op == TOp::Or || item.Op == TOp::Xor) {
                const int l = BooleanOf(left.Text);
                const int r = BooleanOf(right.Text);
                if (l < 0 || r < 0)
                    return TCalcOutcome::Error(CalcStrings::ErrTypeMismatch);
                // xor is true when the two values differ, so true xor false is true.
                result = item.Op == TOp::And ? (l && r) : item.Op == TOp::Or ? (l || r) : (l != r);
            } else {
                if (!Compatible(left.Kind, right.Kind))
                    return TCalcOutcome::Error(CalcStrings::ErrTypeMismatch);
                // Numbers and date kinds compare as floats, and identical texts count as equal.
                // Booleans compare ignoring letter case. Strings compare as raw text, quotes
                // included, case-sensitively.
                const bool numeric = (IsNumberKind(left.Kind) || IsDateKind(left.Kind)) &&
                                     (IsNumberKind(right.Kind) || IsDateKind(right.Kind));
                int order = 0;
                if (numeric) {
                    double l = 0;
                    double r = 0;
                    if (!Calc::TextToFloat(left.Text, l))
                        return TCalcOutcome::Error(CalcStrings::MsgInvalidFloat.arg(left.Text));
                    if (!Calc::TextToFloat(right.Text, r))
                        return TCalcOutcome::Error(CalcStrings::MsgInvalidFloat.arg(right.Text));
                    order = (l == r || left.Text == right.Text) ? 0 : (l < r ? -1 : 1);
                } else if (left.Kind == ttBoolean && right.Kind == ttBoolean) {
                    order = Platform::LowerCase(left.Text).compare(Platform::LowerCase(right.Text));
                } else {
                    order = left.Text.compare(right.Text);
                }
                result = Ordered(item.Op, order);
            }
            stack.append(TItem{BooleanText(result), ttBoolean});
        } else if (item.Kind == ttFunction) {
            // The top count items are the arguments, the deepest first, so f(a, b) receives a and
            // then b. They stay on the stack until the call has succeeded.
            const int count = ParamCount(item.Text);
            if (stack.size() < count)
                return TCalcOutcome::Error(CalcStrings::ErrTooFewParameters.arg(item.Text));
            TFunctionParams params;
            params.reserve(count);
            for (qsizetype k = stack.size() - count; k < stack.size(); ++k) {
                const TItem& argument = stack.at(k);
                params.append(TFunctionParam{QString(), KindToParamType(argument.Kind), argument.Text});
            }
            TFunctionValue value;
            QString error;
            bool defer = false;
            // Host functions go to the value handler, which may fill value, set an error or ask to
            // defer. Built-ins get the lower-case name together with the locale, the clock and the
            // code page.
            if (IsExternalFunction(item.Text)) {
                if (OnGetFunctionValue)
                    OnGetFunctionValue(*this, item.Text, params, value, defer, error);
            } else {
                error = Calc::CallBuiltInFunction(Platform::LowerCase(item.Text), params,
                                                  Calc::TFunctionEnvironment{FLocale, FNow, FLegacyCodePage},
                                                  value);
            }
            if (!error.isEmpty())
                return TCalcOutcome::Error(error);
            if (defer) {
                // The rest of the list, this call first, goes back to text for a later pass.
                cancel = true;
                stack.append(postfix.mid(i));
                return WriteBack(stack, cancel);
            }
            // The arguments are dropped and the result is pushed. String results are re-quoted so
            // they match string operands for concatenation and for the final unquoting.
            stack.resize(stack.size() - count);
            const bool isString = value.AType == TFunctionParamType::fptString;
            stack.append(
                TItem{isString ? Calc::Quote(value.AValue) : value.AValue, ParamTypeToKind(value.AType)});
        } else {
            stack.append(item);
        }
    }
    if (handOnAsText)
        return WriteBack(stack, cancel);
    // A well-formed expression leaves exactly one value. Leftovers such as 2 3 give the generic
    // calculation error.
    if (stack.size() != 1)
        return TCalcOutcome::Error(QString());
    return ResultOf(stack.constFirst());
}

// String results lose their quotes, and results that are not dates are returned as they are. Date
// kinds must parse and hold a valid date-time before they are formatted with the locale.
TCalcOutcome TKxCalculator::ResultOf(const TItem& value) const {
    if (IsStringKind(value.Kind))
        return Value(Calc::Unquote(value.Text), value.Kind);
    if (!IsDateKind(value.Kind))
        return Value(value.Text, value.Kind);
    double days = 0;
    if (!Calc::TextToFloat(value.Text, days))
        return TCalcOutcome::Error(CalcStrings::MsgInvalidFloat.arg(value.Text));
    if (!Calc::IsValidDateTimeValue(days))
        return TCalcOutcome::Error(CalcStrings::MsgInvalidDateTime.arg(value.Text));
    // The locale's short date, long time, and both (the time left out at midnight).
    const QString pattern = value.Kind == ttDate   ? QStringLiteral("ddddd")
                            : value.Kind == ttTime ? QStringLiteral("tt")
                                                   : QStringLiteral("c");
    return Value(Calc::FormatDateTime(pattern, days, FLocale), value.Kind);
}

// Rebuilds expression text from a mix of computed values and unread postfix items, in the same
// stack order that evaluation uses. Every binary operation is wrapped in brackets, so 2 3 + gives
// (2 + 3). Any failure clears cancel, so the error is not also reported as a deferral.
TCalcOutcome TKxCalculator::WriteBack(const TItems& items, bool& cancel) {
    QStringList texts;
    const auto fail = [&cancel](const QString& message) {
        cancel = false;
        return TCalcOutcome::Error(message);
    };
    for (const TItem& item : items) {
        if (item.Kind == ttOperator && IsArithmetic(item.Op)) {
            if (texts.size() >= 2) {
                const QString right = texts.takeLast();
                const QString left = texts.takeLast();
                texts.append(u'(' + left + u' ' + item.Text + u' ' + right + u')');
            } else if (texts.size() == 1 && item.Op == TOp::Sub) {
                const QString& operand = texts.constLast();
                texts.last() = u'(' + (operand.startsWith(u'-') ? operand.mid(1) : u'-' + operand) + u')';
            } else if (!(texts.size() == 1 && item.Op == TOp::Add)) {
                return fail(CalcStrings::ErrTooFewOperandsFor.arg(item.Text));
            }
        } else if (item.Kind == ttOperator) {
            // Word operators are written in lower case.
            const QString name = Platform::LowerCase(item.Text);
            if (item.Op == TOp::Not && !texts.isEmpty()) {
                texts.last() = QStringLiteral("(not ") + texts.constLast() + u')';
            } else if (item.Op != TOp::Not && texts.size() >= 2) {
                const QString right = texts.takeLast();
                const QString left = texts.takeLast();
                texts.append(u'(' + left + u' ' + name + u' ' + right + u')');
            } else {
                return fail(CalcStrings::ErrTooFewOperands);
            }
        } else if (item.Kind == ttFunction) {
            const int count = ParamCount(item.Text);
            if (texts.size() < count)
                return fail(CalcStrings::ErrTooFewParameters.arg(item.Text));
            // A function without parameters is written as its bare name. Otherwise its arguments
            // are taken in order and written as f(a, b).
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
    // Several remaining pieces are joined with single blanks. The result kind is symbol, marking
    // expression text rather than a value.
    return Value(texts.join(u' '), ttSymbol);
}

// In report mode the call runs from the first open marker after from to the first close marker
// after from, with nothing nested. If either marker is missing, or the open marker comes after the
// close marker, no call is found.
bool TKxCalculator::FindEmbedded(const QString& text, qsizetype from, TEmbedded& found) const {
    if (FCalcType == TCalcType::ctKxReport) {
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
    // Otherwise the first token that matches the global function name, in any letter case, starts
    // the call. If the next token is not (, the search gives up instead of looking for a later
    // occurrence.
    if (FGlobalFunctionName.isEmpty())
        return false;
    // Only the true start of the text raises for an unreadable first token; later starts read quietly.
    const TCalcTokens tokens = Calc::Tokenize(QStringView(text).sliced(from), from == 0, from);
    qsizetype first = -1;
    for (qsizetype k = 0; k < tokens.size(); ++k) {
        if (tokens.at(k).TokenString.compare(FGlobalFunctionName, Qt::CaseInsensitive) == 0) {
            first = k;
            break;
        }
    }
    if (first < 0 || first + 1 >= tokens.size() || tokens.at(first + 1).TokenString != u"(")
        return false;
    // Brackets are counted from the one after the name. The call ends where the count returns to
    // zero, and an unbalanced call is not found.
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
    QString call = tokens.at(first).TokenString;
    QString inner;
    // The call text is rebuilt from each token with the blanks before it, so it matches the text
    // as written and can be replaced there. The inner text leaves out the outer brackets.
    for (qsizetype k = first + 1; k <= close; ++k) {
        const TCalcToken& token = tokens.at(k);
        call += token.BlanksBeforeToken + token.TokenString;
        if (k > first + 1 && k < close)
            inner += token.BlanksBeforeToken + token.TokenString;
    }
    found.Start = tokens.at(first).TokenPos;
    // End is one past the closing bracket.
    found.End = tokens.at(close).TokenPos + 1;
    found.CallText = call;
    found.Inner = Platform::TrimControl(inner);
    return true;
}

// Evaluates each embedded call in text and puts its result in place of the call. The outcome's
// kind stays ttEnd until a call succeeds and then holds the kind of the latest result. With no
// trigger the text comes back unchanged.
TCalcOutcome TKxCalculator::PartialParse(const QString& text, bool& cancel) {
    TCalcOutcome outcome = Value(text, ttEnd);
    const bool report = FCalcType == TCalcType::ctKxReport;
    const QString& trigger = report ? CalcStrings::ReportOpen : FGlobalFunctionName;
    if (trigger.isEmpty())
        return outcome;
    const auto holdsTrigger = [&](const QString& value) {
        return report ? value.contains(CalcStrings::ReportOpen) || value.contains(CalcStrings::ReportClose)
                      : value.contains(FGlobalFunctionName, Qt::CaseInsensitive);
    };
    // Every pass consumes one call of the original text, and results are never searched again: a value
    // (a file name, a tag) can never become an expression, and the loop always ends.
    qsizetype passes = text.count(trigger, Qt::CaseInsensitive);
    QString& current = outcome.Text;
    qsizetype from = 0;
    bool deferred = false;
    TEmbedded found;
    while (passes-- > 0 && FindEmbedded(current, from, found)) {
        TCalcOutcome evaluation = EvaluateText(found.Inner, cancel);
        // An error stops everything and returns the error with the kind reached so far.
        if (evaluation.IsError) {
            evaluation.Kind = outcome.Kind;
            return evaluation;
        }
        outcome.Kind = evaluation.Kind;
        QString result = evaluation.Kind == ttFloat
                             ? ReplaceFirstDot(evaluation.Text, FLocale.DecimalSeparator)
                             : evaluation.Text;
        // A deferred result, already rewritten as expression text, is wrapped in marker strings
        // that are turned back into the trigger's own brackets once the loop ends. For example,
        // the deferred text (2 + 3) becomes the global name followed by ((2 + 3)).
        if (cancel) {
            result = CalcStrings::DeferOpen + result + CalcStrings::DeferClose;
            deferred = true;
        }
        // The call where it was found, and every copy of its text elsewhere, as written.
        QString before = current.left(found.Start);
        QString after = current.mid(found.End);
        before.replace(found.CallText, result);
        // If the result holds the trigger, copies further on are left alone. The search continues
        // there and would otherwise treat the inserted result as a new call.
        if (!holdsTrigger(result))
            after.replace(found.CallText, result);
        // The next search starts right after the inserted result, measured after before has been
        // rewritten.
        from = before.size() + result.size();
        current = before + result + after;
    }
    if (deferred) {
        current.replace(CalcStrings::DeferOpen,
                        report ? CalcStrings::ReportOpen : FGlobalFunctionName + u'(');
        current.replace(CalcStrings::DeferClose, report ? CalcStrings::ReportClose : QStringLiteral(")"));
    }
    return outcome;
}

// Evaluates a rule text with a throw-away calculator in export mode with case-insensitive names.
// Text that mentions the wrapper name anywhere is parsed partially; any other text is evaluated as
// one whole expression.
TCalcOutcome EvaluateCustomRuleText(const QString& text, const TLocaleInfo& locale,
                                    TLegacyCodePage codePage) {
    TKxCalculator calculator(locale);
    calculator.SetLegacyCodePage(codePage);
    calculator.SetCalcType(TCalcType::ctKxExport);
    calculator.SetFunctionNamesCaseSensitive(false);
    calculator.SetGlobalFunctionName(CalcStrings::RuleWrapperName);
    const bool partial = text.contains(CalcStrings::RuleWrapperName, Qt::CaseInsensitive);
    return calculator.Parse(text, partial ? TParseMode::Partial : TParseMode::Whole);
}
