// The expression calculator of custom rules: evaluates an expression, or the expressions embedded in a text.
#pragma once

#include "calc/calcTypes.h"
#include "platform/codePage.h"
#include "platform/dateTime.h"
#include "platform/localeInfo.h"

#include <functional>
#include <optional>

// How partial evaluation finds embedded expressions: between "<<<" and ">>>" (TCalcType::Report), or as calls
// of the wrapper function GlobalFunctionName (TCalcType::Export; TCalcType::Html finds them the same way).
enum class TCalcType { Report, Html, Export };

// Whether Parse evaluates its text as one expression, or the expressions embedded in it.
enum class TParseMode { Whole, Partial };

class TCalculator;

// Computes a host function. A string value goes into functionValue.AValue plain; setting failure fails the
// evaluation (one of kind ExpressionSyntax shows its message as the calculator's own); setting
// cancelCalcExpression defers it (the call is written back as expression text).
using TOnGetFunctionValueEvent = std::function<void(
    TCalculator& sender, const QString& functionName, const TFunctionParams& functionParams,
    TFunctionValue& functionValue, bool& cancelCalcExpression, std::optional<ETobrixError>& failure)>;
// Reports a host function's parameter count and descriptions.
using TOnGetFunctionParamCountEvent =
    std::function<void(TCalculator& sender, const QString& functionName, int& functionParamCount,
                       TFunctionParamDefs& functionParamDefs)>;

// What Parse hands back. A failure is told by IsError, never by the words of Text: a value may well read
// "Calculation error" (a file of that name, say).
struct TCalcOutcome {
    // The value as text (strings unquoted, computed numbers with the locale's decimal separator), or the
    // error text the user sees ("CalcErr-0000n: ...", "Calculation error...").
    QString Text;
    // The value's kind; ttEnd for a failure. With partial evaluation the kind of the last embedded
    // expression evaluated (ttEnd when none was found), also when a later one failed.
    TCalcKind Kind = ttEnd;
    // A host function deferred an evaluation; Text then holds the deferred part as expression text.
    bool Cancelled = false;
    // Text is an error text, of this kind.
    bool IsError = false;
    TErrorKind ErrorKind = TErrorKind::Failure;
    // Where the error arose, for an editor to mark: the 1-based position of a character in the text given
    // to Parse (for an embedded expression in the whole text, not in the expression alone); 0 when no place
    // is known. It is the first character of the token at fault: the operator or function that fails or
    // whose operands do not fit, the operand that is no number, the ")" or "," without "(", the second of
    // two adjacent operators; when several values are left, a "(" never closed, else a word that is no
    // function (a misspelt name), else the first value that no operator joined to the one before it.
    int ErrorPosition = 0;

    // How a custom rule takes it: an error text, a deferred evaluation, or nothing evaluated.
    bool Failed() const { return IsError || Cancelled || Kind == ttEnd; }

    // A failed evaluation at position (1-based, 0 for none) with its message as the user sees it: an empty
    // message becomes "Calculation error", any other is prefixed with it.
    static TCalcOutcome Error(const QString& message, int position = 0);
    // An expression the calculator cannot read, with one of its own coded messages, shown as it is.
    static TCalcOutcome SyntaxError(const QString& message, int position);
};

// Holds settings only: every Parse is independent. Numbers are read and written with '.' whatever the
// process locale; the locale object gives the decimal separator of number results and the date formats.
//
// A custom rule is evaluated like this (or with EvaluateCustomRuleText below):
//   TCalculator calc(locale);
//   calc.SetCalcType(TCalcType::Export);
//   calc.SetFunctionNamesCaseSensitive(false);
//   calc.SetGlobalFunctionName("kxe_expr");
//   const TCalcOutcome outcome = calc.Parse(text, text.toLower().contains("kxe_expr") ? TParseMode::Partial
//                                                                                     : TParseMode::Whole);
// Errors come back as values (IsError, with the error text as Text) with the position where they arose. Parse
// throws ECalcError, with that position too, for arithmetic faults of operators ("Floating point division by
// zero", ...) and for an unreadable first token ("Invalid string constant on line 1", "Line too long on line
// 1").
class TCalculator {
public:
    explicit TCalculator(const TLocaleInfo& locale);
    ~TCalculator();

    // Evaluates text as one expression, or in partial mode the expressions embedded in it, each replaced
    // by its value in the text. The first embedded expression that fails ends the evaluation with its error.
    TCalcOutcome Parse(const QString& text, TParseMode mode = TParseMode::Whole);

    // Whether text reads as one expression, without evaluating it: its tokens, brackets, operators with
    // their operands, functions with their number of parameters and one value at the end. A failure is the
    // error evaluation would give for the same fault; values (numbers, types, what a function says of its
    // arguments) are left to evaluation. Throws what Parse throws for an unreadable first token.
    TCalcOutcome CheckSyntax(const QString& text);

    // The number of parameters of a function and their descriptions; host functions (in ExternalFunctions)
    // answer through OnGetFunctionParamCount, and without that handler the built-in table answers.
    int GetFunctionParamCount(const QString& functionName, TFunctionParamDefs& functionParamDefs);

    TCalcType CalcType() const { return FCalcType; }
    void SetCalcType(TCalcType value) { FCalcType = value; }
    // Host function names, each followed by a comma, the last one too.
    const QString& ExternalFunctions() const { return FExternalFunctions; }
    void SetExternalFunctions(const QString& value);
    // When false, operator words and function names are recognised in any letter case.
    bool FunctionNamesCaseSensitive() const { return FFunctionNamesCaseSensitive; }
    void SetFunctionNamesCaseSensitive(bool value);
    // The wrapper of embedded expressions for TCalcType::Export and TCalcType::Html.
    const QString& GlobalFunctionName() const { return FGlobalFunctionName; }
    void SetGlobalFunctionName(const QString& value) { FGlobalFunctionName = value; }
    // Kept for hosts; the calculator never reads it.
    TFunctionParams& VirtualFunctionParams() { return FVirtualFunctionParams; }

    const TLocaleInfo& Locale() const { return FLocale; }
    void SetLocale(const TLocaleInfo& value) { FLocale = value; }
    // How extract_file_text decodes a file that has no byte-order mark and is not UTF-8.
    TLegacyCodePage LegacyCodePage() const { return FLegacyCodePage; }
    void SetLegacyCodePage(TLegacyCodePage value) { FLegacyCodePage = value; }
    // The folder relative table files of csv_lookup count from; empty: the current folder.
    void SetBaseFolder(const QString& value) { FBaseFolder = value; }
    // The clock of date, time and date_time; Platform::Now unless a test fixes it.
    void SetClock(std::function<Platform::TDateTimeValue()> now) { FNow = std::move(now); }

    TOnGetFunctionValueEvent OnGetFunctionValue;
    TOnGetFunctionParamCountEvent OnGetFunctionParamCount;

private:
    TCalcOutcome EvaluateText(const QString& text, bool& cancel);
    bool ToPostfix(const TCalcTokens& tokens, const QString& text, TCalcItems& output,
                   TCalcOutcome& error) const;
    TCalcOutcome EvaluatePostfix(const TCalcItems& postfix, bool& cancel);
    TCalcOutcome ResultOf(const TCalcItem& value) const;
    TCalcOutcome WriteBack(const TCalcItems& items, bool& cancel);

    bool IsFunctionName(const QString& name, TCalcKind kind) const;
    bool IsExternalFunction(const QString& name) const;
    int ParamCount(const QString& name);
    QString NameKey(const QString& name) const;

    TCalcType FCalcType = TCalcType::Report;
    QString FExternalFunctions;
    bool FFunctionNamesCaseSensitive = true;
    QString FGlobalFunctionName;
    TFunctionParams FVirtualFunctionParams;
    TLocaleInfo FLocale;
    std::function<Platform::TDateTimeValue()> FNow;
    TLegacyCodePage FLegacyCodePage = TLegacyCodePage::Windows1252;
    QString FBaseFolder;
    // ExternalFunctions as the name tests compare it (lower case when names ignore letter case).
    QString FExternalKey;
};

// Evaluates text as custom rules do: TCalcType::Export, names in any letter case, the wrapper "kxe_expr",
// partial evaluation when the text mentions the wrapper in any letter case. codePage is the user's legacy
// code page for extract_file_text, baseFolder the folder relative table files count from. Throws what Parse
// throws.
TCalcOutcome EvaluateCustomRuleText(const QString& text, const TLocaleInfo& locale,
                                    TLegacyCodePage codePage = TLegacyCodePage::Windows1252,
                                    const QString& baseFolder = QString());
