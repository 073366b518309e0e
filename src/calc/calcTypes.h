// Token kinds, tokens, postfix items and the function interface records shared by the calculator's parts.
#pragma once

#include "base/tobrixError.h"

#include <QList>
#include <QString>

// The kind code of a token or a value; callers test the kind of a result against these codes.
using TCalcKind = quint16;

constexpr TCalcKind ttEnd = 0;
constexpr TCalcKind ttSymbol = 1;
constexpr TCalcKind ttString = 2;
constexpr TCalcKind ttInteger = 3;
constexpr TCalcKind ttFloat = 4;
constexpr TCalcKind ttWideString = 5;
constexpr TCalcKind ttComment = 6;
constexpr TCalcKind ttDate = 11;
constexpr TCalcKind ttTime = 12;
constexpr TCalcKind ttDateTime = 13;
constexpr TCalcKind ttBoolean = 14;
constexpr TCalcKind ttFunction = 15;
constexpr TCalcKind ttOperator = 16;
// Any other single character forms a token whose kind is the character's code, '(' among them.
constexpr TCalcKind ttOpenParen = u'(';

struct TCalcToken {
    QString TokenString;       // a string literal keeps its quotes
    QString BlanksBeforeToken; // the run of codes 1..32 before the token
    TCalcKind TokenType = ttEnd;
    qint32 TokenPos = 0; // 0-based offset in the tokenized text
};
using TCalcTokens = QList<TCalcToken>;

// The operators of the language, None for any other token.
enum class TCalcOperator : quint8 {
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

// "^ * / mod div + -": numbers in, a number out ("+" also joins two strings).
constexpr bool IsArithmetic(TCalcOperator op) {
    return op >= TCalcOperator::Power && op <= TCalcOperator::Sub;
}

// An entry of a postfix list (an operand, an operator of kind ttOperator, a function of kind ttFunction),
// and a value on the evaluation stack.
struct TCalcItem {
    QString Text;
    TCalcKind Kind = ttEnd;
    TCalcOperator Op = TCalcOperator::None;
    // 0-based offset in the evaluated text of the token it comes from; a computed value has the offset of
    // the operator or function that computed it; -1 when unknown.
    qint32 Pos = -1;
};
using TCalcItems = QList<TCalcItem>;

enum class TFunctionParamType {
    fptString,
    fptNumeric,
    fptBoolean,
    fptDate,
    fptTime,
    fptDateTime,
    fptUnknown
};

struct TFunctionParam {
    QString ParamName; // left empty by the calculator
    TFunctionParamType ParamType = TFunctionParamType::fptUnknown;
    QString ParamValue; // the value's text form; a string is still quoted
};
using TFunctionParams = QList<TFunctionParam>;

struct TFunctionValue {
    QString AValue; // a string result is plain; the calculator quotes it
    TFunctionParamType AType = TFunctionParamType::fptString;
};

struct TFunctionParamDef {
    QString ParamName;
    TFunctionParamType ParamType = TFunctionParamType::fptString;
    QString DefaultValue;
};
using TFunctionParamDefs = QList<TFunctionParamDef>;

// Kind of a value as a function parameter, and the kind of a function's value. An unknown type becomes a
// symbol, the kind of anything the calculator does not otherwise understand.
TFunctionParamType KindToParamType(TCalcKind kind);
TCalcKind ParamTypeToKind(TFunctionParamType type);

// A fault that leaves the calculator as an exception (an arithmetic fault of an operator, an unreadable
// first token), with the 1-based position in the parsed text where it arose; 0 when no place is known.
class ECalcError : public ETobrixError {
public:
    ECalcError(const QString& message, int position)
        : ETobrixError(message)
        , FPosition(position) {}

    int Position() const noexcept { return FPosition; }

private:
    int FPosition;
};
