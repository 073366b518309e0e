// The calculator from the outside: results, kinds, error texts and raised faults of whole expressions.
#include "calc/calculator.h"
#include "base/tobrixError.h"
#include "caseNames.h"
#include "platform/dateTime.h"

#include <gtest/gtest.h>

namespace {
// 2024-02-28 15:30:00, so that "date + 1" is a leap day.
double FixedNow() {
    return Platform::ToDateTimeValue(QDateTime(QDate(2024, 2, 28), QTime(15, 30)));
}

struct TOutcome {
    QString Text;
    int Kind = -1;
    bool Cancel = false;
    bool IsError = false;
};

TOutcome Evaluate(TCalculator& calc, const QString& text, TParseMode mode = TParseMode::Whole) {
    const TCalcOutcome parsed = calc.Parse(text, mode);
    // An error text always comes with the kind of a failure.
    EXPECT_TRUE(!parsed.IsError || parsed.Kind == ttEnd || mode == TParseMode::Partial) << text.toStdString();
    // Only the four fields the tests compare are copied. The parse's Cancelled flag becomes
    // Cancel.
    return TOutcome{parsed.Text, parsed.Kind, parsed.Cancelled, parsed.IsError};
}

TCalculator MakeCalculator(const TLocaleInfo& locale = TLocaleInfo::Fixed()) {
    TCalculator calc(locale);
    // The clock is set before any Parse, so every "date" in these tests reads FixedNow and the
    // table's date results hold on any run.
    calc.SetClock(&FixedNow);
    return calc;
}

// Holds one row of the table: the expression, the exact expected text, and the expected kind. Kind
// 0 marks the rows expected to fail.
struct TCase {
    const char* Expression;
    const char* Result;
    int Kind;
};

// Test listings and failures show the expression, escaped, instead of the case's bytes.
void PrintTo(const TCase& c, std::ostream* os) {
    *os << testing::PrintToString(std::string(c.Expression));
}

// Each row becomes its own test through INSTANTIATE_TEST_SUITE_P below, so one failing row does
// not hide the others.
const TCase WholeExpressionCases[] = {
    {"2+3*4", "14", 4},
    {"10-3-2", "5", 4}, // equal priorities group from the left
    {"8/4/2", "1", 4},
    {"(2+3)*4", "20", 4},
    {"2^3^2", "512", 4},
    {"2^3*2", "16", 4},
    {"2*3^2", "18", 4},
    {"7 mod 3", "1", 4},
    {"(-7) mod 3", "-1", 4},
    {"7.5 div 2", "4", 4},
    {"6.5 div 1", "6", 4},
    {"10/4", "2.5", 4},
    {"1/3", "0.333333333333333", 4},
    {"0.1+0.2", "0.3", 4},
    {"1E20*1", "1E20", 4},
    {"-2^2", "-4", 4},
    {"(-2^2)", "4", 4},
    {"3*-2^2", "12", 4},
    {"5 -2", "3", 4},
    {"5-2", "3", 4},
    {"2*-3", "-6", 4},
    {"2 * - 3", "-6", 4},
    {"-(5)", "-5", 4},
    {"+5", "5", 4},
    {"007", "007", 3},
    {"2 * -(3)", "CalcErr-00006: Two adjacent operators found: '*' and '-'.", 0},
    {"true and not false", "CalcErr-00006: Two adjacent operators found: 'and' and 'not'.", 0},
    {"true and (not false)", "True", 14},
    {"max(1, -a)", "CalcErr-00006: Two adjacent operators found: ',' and '-'.", 0},
    {"max(1, -1)", "1", 4},
    {"1-exp(1)", "Calculation error: 'xp' is not a valid floating point value", 0},
    {"'abc' + 'def'", "abcdef", 2},
    {"'ab''c'", "ab'c", 2},
    {"'it''s' + 'x'", "it'sx", 2},
    {"'a' + 1", "Calculation error: ''a'' is not a valid floating point value", 0},
    {"$FF + 1", "Calculation error: '$FF' is not a valid floating point value", 0},
    {"true and false", "False", 14},
    {"TRUE or x", "CalcErr-00002: Type mismatch in expression.", 0},
    {"not 1", "CalcErr-00002: Type mismatch in expression.", 0},
    {"not true = false", "True", 14},
    {"false and true xor true", "False", 14},
    {"true or true and false", "True", 14},
    {"1 < 2 = true", "True", 14},
    {"1 = 1.0", "True", 14},
    {"2 <> 2.0", "False", 14},
    {"'1' = 1", "CalcErr-00002: Type mismatch in expression.", 0},
    {"'b' > 'a'", "True", 14},
    {"'a' <= 'b'", "True", 14},
    {"2 >= 2", "True", 14}, // equality satisfies >= and <=
    {"'b' >= 'b'", "True", 14},
    {"3 <= 3", "True", 14},
    {"'a' < 'ab'", "True", 14},
    {"'a' = 'A'", "False", 14},
    {"true > false", "True", 14},
    {"true = false", "False", 14},
    {"true = 1", "CalcErr-00002: Type mismatch in expression.", 0},
    {"date + 1", "2/29/2024", 11},
    {"date = date", "True", 14},
    {"date < date + 0.5", "True", 14},
    {"date = 1", "CalcErr-00002: Type mismatch in expression.", 0},
    {"1 + date", "45351", 4},
    {"abc", "abc", 1},
    {"1 2", "Calculation error", 0},
    {"(", "(", 40},
    {"(1+2", "Calculation error", 0},
    {"1+2)", "CalcErr-00007: Syntax error in '1+2)' expression.", 0},
    {",", "CalcErr-00007: Syntax error in ',' expression.", 0},
    {"()", "", 2},
    {"", "", 2},
    {" \t\r\n", "", 2},
    {"max(1, 2, 3)", "Calculation error", 0},
    {"max(1, 2)", "2", 4},
    {"min(1, 2)", "1", 4},
    {"max('a', 1)", "Calculation error: ''a'' is not a valid floating point value", 0},
    {"max(1)", "CalcErr-00005: Too few parameters in 'max' function.", 0},
    {"1 + max(2)", "2", 4},
    {"-'a'", "CalcErr-00003: Too few operands for '-' operator.", 0},
    {"*", "CalcErr-00003: Too few operands for '*' operator.", 0},
    {"=", "CalcErr-00003: Too few operands for '=' operator.", 0},
    {"1 * 'abc", "CalcErr-00003: Too few operands for '*' operator.", 0},
    {"1 + 'abc", "1", 4},
    {"{note} 1+1", "2", 4},
    {"1+1 // note", "2", 4},
    {"1 {a\nb} + 1", "2", 4},
    {"MAX(1,2)", "Calculation error", 0},
    {"true AND false", "Calculation error", 0},
    {"upper('a') + 'b'", "Ab", 2},
    {"(-9223372036854775808) div -1", "9.22337203685478E18", 4},
    {"'a'#200'b'", "a'#200'b", 5},
    // Values that read like error texts are values all the same.
    {"'Calculation error'", "Calculation error", 2},
    {"'CalcErr-00002: ' + 'Type mismatch in expression.'", "CalcErr-00002: Type mismatch in expression.", 2},
};

class WholeExpression : public testing::TestWithParam<TCase> {};

TEST_P(WholeExpression, GivesTextAndKind) {
    // Each row gets a new calculator, so nothing set by an earlier row can change the result.
    TCalculator calc = MakeCalculator();
    const TCase& c = GetParam();
    // The table holds UTF-8 char arrays, so both the expression and the result are converted the
    // same way before they are compared.
    const TOutcome outcome = Evaluate(calc, QString::fromUtf8(c.Expression));
    EXPECT_EQ(outcome.Text, QString::fromUtf8(c.Result)) << c.Expression;
    EXPECT_EQ(outcome.Kind, c.Kind) << c.Expression;
    // Every failure of this table, and only those, has kind 0.
    EXPECT_EQ(outcome.IsError, c.Kind == 0) << c.Expression;
    // No host functions are installed here, so nothing can defer and Cancel must stay false.
    EXPECT_FALSE(outcome.Cancel);
}

INSTANTIATE_TEST_SUITE_P(Calculator, WholeExpression, testing::ValuesIn(WholeExpressionCases),
                         [](const testing::TestParamInfo<TCase>& info) {
                             // Each generated test is named by CaseName from the row index and its
                             // expression.
                             return CaseName(info.index, info.param.Expression);
                         });

TEST(Calculator, NamesIgnoreLetterCaseWhenAsked) {
    TCalculator calc = MakeCalculator();
    // Without this call the table expects "MAX(1,2)" and "true AND false" to fail. With it,
    // upper-case function and operator names resolve.
    calc.SetFunctionNamesCaseSensitive(false);
    EXPECT_EQ(Evaluate(calc, "MAX(1,2)").Text, "2");
    EXPECT_EQ(Evaluate(calc, "true AND (NOT false)").Text, "True");
    EXPECT_EQ(Evaluate(calc, "7 MOD 4").Text, "3");
    // The error text keeps the function name as it was written, "Max", while for operators the
    // next line shows the lower-case name "and".
    EXPECT_EQ(Evaluate(calc, "Max(1)").Text, "CalcErr-00005: Too few parameters in 'Max' function.");
    EXPECT_EQ(Evaluate(calc, "1 AND").Text, "CalcErr-00003: Too few operands for 'and' operator.");
}

TEST(Calculator, KeepsEveryCharacterOfTheText) {
    TCalculator calc = MakeCalculator();
    EXPECT_EQ(Evaluate(calc, QString::fromUtf8("'Привет, 世界 😀' + '!'")).Text,
              QString::fromUtf8("Привет, 世界 😀!"));
    const TOutcome letter = Evaluate(calc, QString::fromUtf8("ä"));
    EXPECT_EQ(letter.Text, QString::fromUtf8("ä"));
    // A lone letter outside ASCII yields its own character code as the kind, 0xE4 for 'ä', not the
    // kind 1 that the table gives "abc".
    EXPECT_EQ(letter.Kind, 0xE4);
}

TEST(Calculator, WritesNumberResultsWithTheLocaleSeparator) {
    TLocaleInfo locale = TLocaleInfo::Fixed();
    locale.DecimalSeparator = u',';
    TCalculator calc = MakeCalculator(locale);
    // The locale's comma replaces the point in computed numbers: 10/4 gives "2,5".
    EXPECT_EQ(Evaluate(calc, "10/4").Text, "2,5");
    EXPECT_EQ(Evaluate(calc, "1.5E-7*1").Text, "1,5E-7");
    // Only computed numbers: a literal and a string keep their dots.
    EXPECT_EQ(Evaluate(calc, "1.5").Text, "1,5");
    // A quoted string is text, so its point stays as written.
    EXPECT_EQ(Evaluate(calc, "'1.5'").Text, "1.5");
    // Here the literals 1.25 and 0.5 feed a calculation, and the resulting 1.75 is written with
    // the comma.
    EXPECT_EQ(Evaluate(calc, "max(1.25, 0) + 0.5").Text, "1,75");
}

// These inputs do not produce an error text in the outcome. Evaluate throws ETobrixError instead,
// and the message is checked word for word.
TEST(Calculator, RaisesOperatorFaultsAndFirstTokenErrors) {
    // The line-length cases sit just past a limit: a single line of 4096 characters, or a second
    // line of 5001 characters. Line numbers count newlines from 1.
    const std::pair<QString, QString> cases[] = {
        {"1/0", "Floating point division by zero"},
        {"0/0", "Invalid floating point operation"},
        {"0^-1", "Floating point division by zero"},
        {"(-8)^0.5", "Invalid floating point operation"},
        {"1e300*1e300", "Floating point overflow"},
        {"1e308+1e308", "Floating point overflow"},
        {"5 mod 0", "Division by zero"},
        {"5 div 0.4", "Division by zero"},
        {"1e19 mod 2", "Invalid floating point operation"},
        {"'abc", "Invalid string constant on line 1"},
        {"'a\nb'", "Invalid string constant on line 1"},
        {"\n\n  'abc", "Invalid string constant on line 3"},
        {QString(4096, u'x'), "Line too long on line 1"},
        {"\n" + QString(5000, u' ') + "1", "Line too long on line 2"},
    };
    for (const auto& [text, message] : cases) {
        TCalculator calc = MakeCalculator();
        try {
            Evaluate(calc, text);
            // This line is reached only when Evaluate returns instead of throwing.
            ADD_FAILURE() << "no exception for " << text.left(40).toStdString();
        } catch (const ETobrixError& error) {
            // Only the first 40 characters are logged, since some texts are thousands of
            // characters long.
            EXPECT_EQ(error.Message(), message) << text.left(40).toStdString();
        }
    }
}

TEST(Calculator, ErrorsAndFaultsTellWhereTheyArose) {
    // Position is counted in characters from 1 across the whole text, newlines included. In "\n
    // max(1)", the newline and two spaces take 1 to 3, so 'm' is 4.
    const struct {
        const char* Expression;
        const char* Error;
        int Position;
    } cases[] = {
        {"foo(1)", "Calculation error", 1}, // a misspelt function is an unknown word
        {"1 + fooo(2)", "Calculation error: 'fooo' is not a valid floating point value", 5},
        {"MAX(1,2)", "Calculation error", 1},
        {"2 * (1 + 2", "Calculation error: '(' is not a valid floating point value", 5},
        {"(1+2", "Calculation error", 1},
        {"1 2", "Calculation error", 3},
        {"max(1, 2, 3)", "Calculation error", 1},
        {"'1' = 1", "CalcErr-00002: Type mismatch in expression.", 5},
        {"TRUE or x", "CalcErr-00002: Type mismatch in expression.", 6},
        {"2 * abs('a')", "CalcErr-00001: Type mismatch in 'abs' function.", 5},
        {"1 + 'a' * 2", "Calculation error: ''a'' is not a valid floating point value", 5},
        {"1+2)", "CalcErr-00007: Syntax error in '1+2)' expression.", 4},
        {"2 * -(3)", "CalcErr-00006: Two adjacent operators found: '*' and '-'.", 5},
        {"\n  max(1)", "CalcErr-00005: Too few parameters in 'max' function.", 4},
        {"1 * 'abc", "CalcErr-00003: Too few operands for '*' operator.", 3},
    };
    // One calculator serves all cases, so the final check that a good parse reports position 0
    // shows that no position carries over from an earlier error.
    TCalculator calc = MakeCalculator();
    for (const auto& c : cases) {
        // Parse is called directly because TOutcome does not keep ErrorPosition.
        const TCalcOutcome outcome = calc.Parse(QString::fromUtf8(c.Expression));
        EXPECT_TRUE(outcome.IsError) << c.Expression;
        EXPECT_EQ(outcome.Text, QString::fromUtf8(c.Error)) << c.Expression;
        EXPECT_EQ(outcome.ErrorPosition, c.Position) << c.Expression;
    }
    EXPECT_EQ(calc.Parse("1 + 1").ErrorPosition, 0);

    // Faults point at the operator that raised them. In "2 * (1e300 * 1e300)", characters 1 to 11
    // are "2 * (1e300 ", so the inner '*' is 12.
    const std::pair<QString, int> faults[] = {
        {"1/0", 2},
        {"10 mod 0", 4},
        {"2 * (1e300 * 1e300)", 12},
        {"\n\n  'abc", 5},
        {"\n" + QString(5000, u' ') + "1", 2},
    };
    for (const auto& [text, position] : faults) {
        try {
            calc.Parse(text);
            ADD_FAILURE() << "no exception for " << text.left(40).toStdString();
        } catch (const ECalcError& error) {
            // The position travels with the thrown ECalcError rather than in an outcome.
            EXPECT_EQ(error.Position(), position) << text.left(40).toStdString();
        }
    }
}

TEST(Calculator, LaterTokenizerErrorsEndTheTextQuietly) {
    TCalculator calc = MakeCalculator();
    // 4094 spaces plus '7' make 4095 characters, one under the 4096 that faults as the first
    // token.
    EXPECT_EQ(Evaluate(calc, QString(4094, u' ') + "7").Text, "7");
    // The over-long second line comes after "1 +" has been read, so reading stops quietly and the
    // result is "1".
    EXPECT_EQ(Evaluate(calc, "1 +\n" + QString(4096, u'x')).Text, "1");
    // Reading the comment first is enough for the open string to end the text quietly, leaving an
    // empty result instead of a fault.
    EXPECT_EQ(Evaluate(calc, "{c} 'abc").Text, "");
    // The NUL character ends the text, so the open string after it is never reached and "1+1"
    // gives "2".
    EXPECT_EQ(Evaluate(calc, QStringLiteral("1+1") + QChar(0) + "'oops").Text, "2");
}

// A host that offers "twice" (doubles a number), "typed" (returns a value of the kind named by its
// argument), "later" (defers) and "bad" (fails).
class HostFunctions : public testing::Test {
protected:
    HostFunctions()
        : Calc(MakeCalculator()) {
        // The list is comma-separated with a trailing comma. It includes "max", so the host's max
        // takes the place of the built-in one.
        Calc.SetExternalFunctions("twice,typed,later,bad,max,");
        Calc.OnGetFunctionParamCount = [](TCalculator&, const QString& name, int& count,
                                          TFunctionParamDefs& defs) {
            // "max" takes no parameters, so the bare word "max" is a call. Every other host name
            // takes exactly one.
            count = name == u"max" ? 0 : 1;
            defs.resize(count);
        };
        Calc.OnGetFunctionValue = [this](TCalculator& sender, const QString& name,
                                         const TFunctionParams& params, TFunctionValue& value, bool& cancel,
                                         std::optional<ETobrixError>& failure) {
            // The handler is given the calculator that is evaluating, which must be this fixture's
            // Calc.
            EXPECT_EQ(&sender, &Calc);
            // Seen is overwritten on each call, so after an evaluation it holds the arguments of
            // the last host call made.
            Seen = params;
            if (name == u"twice") {
                value = {QString::number(params.at(0).ParamValue.toDouble() * 2),
                         TFunctionParamType::fptNumeric};
            } else if (name == u"typed") {
                const QString type = params.at(0).ParamValue;
                // A string argument arrives with its quotes, as "'a'" in the test below shows, so
                // the quoted forms are compared.
                if (type == u"'time'")
                    value = {"0.75", TFunctionParamType::fptTime};
                else if (type == u"'datetime'")
                    value = {"45351.5", TFunctionParamType::fptDateTime};
                else if (type == u"'midnight'")
                    value = {"45351", TFunctionParamType::fptDateTime};
                else if (type == u"'text'")
                    value = {"it's", TFunctionParamType::fptString};
                else
                    value = {"?", TFunctionParamType::fptUnknown};
            } else if (name == u"later") {
                // Setting cancel without a value defers the call. Evaluation then writes the
                // expression back as text.
                cancel = true;
            } else if (name == u"bad") {
                // A failure whose message begins with a CalcErr code is passed on unchanged, while
                // "disk on fire" comes back prefixed with "Calculation error: ".
                failure = params.at(0).ParamValue == u"1"
                              ? ETobrixError("CalcErr-00042: host says no", TErrorKind::ExpressionSyntax)
                              : ETobrixError("disk on fire");
            } else if (name == u"max") {
                value = {"host max", TFunctionParamType::fptString};
            }
        };
    }

    TCalculator Calc;
    TFunctionParams Seen;
};

TEST_F(HostFunctions, ReceiveTypedArgumentsAndGiveTypedValues) {
    EXPECT_EQ(Evaluate(Calc, "twice(2) + 1").Text, "5");
    Evaluate(Calc, "twice('a')");
    // ASSERT stops the test before at(0) if the host function recorded no argument.
    ASSERT_EQ(Seen.size(), 1);
    EXPECT_EQ(Seen.at(0).ParamType, TFunctionParamType::fptString);
    EXPECT_EQ(Seen.at(0).ParamValue, "'a'");
    EXPECT_TRUE(Seen.at(0).ParamName.isEmpty());
    Evaluate(Calc, "twice(date)");
    EXPECT_EQ(Seen.at(0).ParamType, TFunctionParamType::fptDate);
    Evaluate(Calc, "twice(1 < 2)");
    EXPECT_EQ(Seen.at(0).ParamType, TFunctionParamType::fptBoolean);
    EXPECT_EQ(Seen.at(0).ParamValue, "True");

    const TOutcome time = Evaluate(Calc, "typed('time')");
    // A time value of 0.75 of a day is 18 hours, written as "6:00:00 PM".
    EXPECT_EQ(time.Text, "6:00:00 PM");
    EXPECT_EQ(time.Kind, 12);
    // The fraction .5 adds "12:00:00 PM" to the date. The next value has no fraction, so no time
    // is printed.
    EXPECT_EQ(Evaluate(Calc, "typed('datetime')").Text, "2/29/2024 12:00:00 PM");
    EXPECT_EQ(Evaluate(Calc, "typed('midnight')").Text, "2/29/2024");
    EXPECT_EQ(Evaluate(Calc, "typed('text') + '!'").Text, "it's!");
    const TOutcome unknown = Evaluate(Calc, "typed('x')");
    EXPECT_EQ(unknown.Text, "?");
    // An unknown value type gives kind 1, the same kind the table gives a bare word like "abc".
    EXPECT_EQ(unknown.Kind, 1);
    // A host function takes the place of a built-in one of the same name.
    EXPECT_EQ(Evaluate(Calc, "max").Text, "host max");
}

TEST_F(HostFunctions, ErrorsEndTheEvaluation) {
    EXPECT_EQ(Evaluate(Calc, "bad(1)").Text, "CalcErr-00042: host says no");
    EXPECT_EQ(Evaluate(Calc, "bad(2)").Text, "Calculation error: disk on fire");
    // A host failure carries the failure kind 0, just as built-in errors do.
    EXPECT_EQ(Evaluate(Calc, "bad(2)").Kind, 0);
}

TEST_F(HostFunctions, DeferralWritesTheRestBackAsText) {
    const TOutcome whole = Evaluate(Calc, "later(1) * 2");
    EXPECT_TRUE(whole.Cancel);
    // Everything that could be computed before the deferral is computed. The rest is rebuilt with
    // each operator and its operands wrapped in parentheses, and arguments are passed already
    // evaluated, so "later(3 + 4)" becomes "later(7)".
    EXPECT_EQ(whole.Text, "(later(1) * 2)");
    EXPECT_EQ(whole.Kind, 1);

    EXPECT_EQ(Evaluate(Calc, "2 - later(3 + 4) mod 2 > -1").Text, "((2 - (later(7) mod 2)) > -1)");
    EXPECT_EQ(Evaluate(Calc, "-later('a' + 'b')").Text, "(-later('ab'))");
    EXPECT_EQ(Evaluate(Calc, "not later(true)").Text, "(not later(true))");

    // A reconstruction that fails clears the flag and fails the evaluation.
    const TOutcome failed = Evaluate(Calc, "later(1) and");
    EXPECT_FALSE(failed.Cancel);
    EXPECT_EQ(failed.Text, "CalcErr-00004: Too few operands.");
    // Position 10 is the 'a' of "and": "later(1)" takes 1 to 8 and the space takes 9.
    EXPECT_EQ(Calc.Parse("later(1) and").ErrorPosition, 10);
    EXPECT_EQ(failed.Kind, 0);
    EXPECT_EQ(Evaluate(Calc, "later(1) *").Text, "CalcErr-00003: Too few operands for '*' operator.");
}

TEST_F(HostFunctions, DeferredCallsStandInTheTextAgain) {
    // Export type with a global function name makes Partial mode look for kxe_expr(...) calls
    // inside plain text.
    Calc.SetCalcType(TCalcType::Export);
    Calc.SetGlobalFunctionName("kxe_expr");
    const TOutcome outcome = Evaluate(
        Calc, "a kxe_expr(1 + later(2 * 3)) b kxe_expr(1.5 + 1) c kxe_expr('x')", TParseMode::Partial);
    EXPECT_TRUE(outcome.Cancel);
    // Once deferred, later expressions are handed on in expression form as well.
    EXPECT_EQ(outcome.Text, "a kxe_expr((1 + later(6))) b kxe_expr(2.5) c kxe_expr('x')");
    EXPECT_EQ(outcome.Kind, 1);

    // Report type looks for <<< and >>> markers instead. After a deferral, the later marker is
    // still evaluated to "2".
    Calc.SetCalcType(TCalcType::Report);
    EXPECT_EQ(Evaluate(Calc, "x <<<later(1)>>> y <<<1+1>>>", TParseMode::Partial).Text,
              "x <<<later(1)>>> y <<<2>>>");
}

TEST(Calculator, ReportsParameterCountsAndDescriptions) {
    TCalculator calc = MakeCalculator();
    TFunctionParamDefs defs;
    const std::pair<const char*, int> counts[] = {
        {"ordinal_number", 4},
        {"quantitative_numeral", 4},
        {"substr", 3},
        {"iif", 3},
        {"concat", 2},
        {"format_float", 2},
        {"emptystr", 0},
        {"date", 0},
        {"unquote", 1},
        {"whatever", 1},
        {"MAX", 1},
    };
    // Unknown names, and "MAX" while names are case sensitive, report a count of 1.
    for (const auto& [name, count] : counts)
        EXPECT_EQ(calc.GetFunctionParamCount(name, defs), count) << name;

    ASSERT_EQ(calc.GetFunctionParamCount("lpad", defs), 3);
    EXPECT_EQ(defs.at(0).ParamType, TFunctionParamType::fptString);
    EXPECT_EQ(defs.at(1).ParamType, TFunctionParamType::fptNumeric);
    EXPECT_EQ(defs.at(1).DefaultValue, "10");
    EXPECT_EQ(defs.at(2).DefaultValue, " ");
    // The same defs vector is reused, so every lookup refills it for the new function.
    ASSERT_EQ(calc.GetFunctionParamCount("iif", defs), 3);
    EXPECT_EQ(defs.at(0).ParamType, TFunctionParamType::fptBoolean);
    EXPECT_EQ(defs.at(0).DefaultValue, "False");
    ASSERT_EQ(calc.GetFunctionParamCount("format_date_time", defs), 2);
    EXPECT_EQ(defs.at(0).ParamType, TFunctionParamType::fptDate);
    EXPECT_EQ(defs.at(0).DefaultValue, "date");
    EXPECT_EQ(defs.at(1).DefaultValue, "mm/dd/yyyy");
    ASSERT_EQ(calc.GetFunctionParamCount("trim", defs), 1);
    EXPECT_EQ(defs.at(0).ParamType, TFunctionParamType::fptString);
    EXPECT_TRUE(defs.at(0).DefaultValue.isEmpty());
    EXPECT_TRUE(defs.at(0).ParamName.isEmpty());

    // Once case is ignored, "MAX" resolves to max with two parameters, whose first default is "0".
    calc.SetFunctionNamesCaseSensitive(false);
    ASSERT_EQ(calc.GetFunctionParamCount("MAX", defs), 2);
    EXPECT_EQ(defs.at(0).DefaultValue, "0");
}
} // namespace
