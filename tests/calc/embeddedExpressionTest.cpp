// Expressions embedded in a longer text: finding, replacing, separators, failures, and that the loop ends.
#include "base/tobrixError.h"
#include "calc/calculator.h"
#include "caseNames.h"

#include <gtest/gtest.h>

namespace {
struct TPartial {
    QString Text;
    int Kind = -1;
    bool Cancel = true;
};

TPartial Partial(TCalculator& calc, const QString& text) {
    const TCalcOutcome parsed = calc.Parse(text, TParseMode::Partial);
    return TPartial{parsed.Text, parsed.Kind, parsed.Cancelled};
}

TCalculator RuleCalculator(const TLocaleInfo& locale = TLocaleInfo::Fixed()) {
    TCalculator calc(locale);
    calc.SetCalcType(TCalcType::Export);
    calc.SetFunctionNamesCaseSensitive(false);
    calc.SetGlobalFunctionName("kxe_expr");
    return calc;
}

struct TCase {
    const char* Text;
    const char* Result;
    int Kind;
};

// Test listings and failures show the text, escaped, instead of the case's bytes.
void PrintTo(const TCase& c, std::ostream* os) {
    *os << testing::PrintToString(std::string(c.Text));
}

const TCase WrapperCases[] = {
    {"IMG kxe_expr(1+1) kxe_expr(2*2)", "IMG 2 4", 4},
    {"x kxe_expr 1", "x kxe_expr 1", 0},
    {"x kxe_expr 1 kxe_expr(2)", "x kxe_expr 1 kxe_expr(2)", 0},
    {"no call at all", "no call at all", 0},
    {"KXE_EXPR(1+1)", "2", 4},
    {"a kxe_expr(1+1) b kxe_expr(1+1)", "a 2 b 2", 4},
    {"kxe_expr(1+1) 'kxe_expr(1+1)' kxe_expr(3)", "2 '2' 3", 3},
    {"'kxe_expr(1+1)' kxe_expr(1+1)", "'2' 2", 4},
    {"kxe_expr(1/4)", "0.25", 4},
    {"kxe_expr(1 2)", "Calculation error", 0},
    {"kxe_expr(7) kxe_expr(1 2) tail", "Calculation error", 3},
    {"kxe_expr(1) kxe_expr(2 * -(3))", "CalcErr-00006: Two adjacent operators found: '*' and '-'.", 3},
    {"kxe_expr(  'a' +   'b'  )-kxe_expr(max(1, 2))", "ab-2", 4},
    // '_' continues a word, so this wrapper name is part of a longer one.
    {"IMG_kxe_expr(1)", "IMG_kxe_expr(1)", 0},
    {"kxe_expr(max((1), (2)) * 2).jpg", "4.jpg", 4},
    {"kxe_expr()", "", 2},
    {"kxe_expr(1", "kxe_expr(1", 0},
    {"kxe_expr('Rock''n''Roll') kxe_expr(1)", "Rock'n'Roll 1", 3},
    // The call text rebuilt from tokens lacks the comment; the call is replaced where it stands all the same.
    {"kxe_expr(1 {one} + 1) kxe_expr(2)", "2 2", 3},
    // A value is never read as an expression again, whatever it looks like.
    {"kxe_expr('kxe_expr(' + '1+1)')", "kxe_expr(1+1)", 2},
    {"kxe_expr('kxe_expr(1)') kxe_expr('kxe_expr(1)')", "kxe_expr(1) kxe_expr(1)", 2},
    {"kxe_expr('''') kxe_expr(1)", "' 1", 3},
    // A value that reads like an error text does not end the evaluation.
    {"kxe_expr('Calculation error') kxe_expr('CalcErr-00001') kxe_expr(1)",
     "Calculation error CalcErr-00001 1", 3},
};

class WrapperCall : public testing::TestWithParam<TCase> {};

TEST_P(WrapperCall, IsReplacedByItsValue) {
    TCalculator calc = RuleCalculator();
    const TCase& c = GetParam();
    const TPartial outcome = Partial(calc, QString::fromUtf8(c.Text));
    EXPECT_EQ(outcome.Text, QString::fromUtf8(c.Result)) << c.Text;
    EXPECT_EQ(outcome.Kind, c.Kind) << c.Text;
    EXPECT_FALSE(outcome.Cancel);
}

INSTANTIATE_TEST_SUITE_P(Embedded, WrapperCall, testing::ValuesIn(WrapperCases),
                         [](const testing::TestParamInfo<TCase>& info) {
                             return CaseName(info.index, info.param.Text);
                         });

TEST(Embedded, NumbersTakeTheLocaleSeparatorOnePartAtATime) {
    TLocaleInfo locale = TLocaleInfo::Fixed();
    locale.DecimalSeparator = u',';
    TCalculator calc = RuleCalculator(locale);
    EXPECT_EQ(Partial(calc, "kxe_expr(1/4)").Text, "0,25");
    EXPECT_EQ(Partial(calc, "v kxe_expr(2.5*1) - kxe_expr('1.5')").Text, "v 2,5 - 1.5");
}

TEST(Embedded, ReportMarkers) {
    TCalculator calc(TLocaleInfo::Fixed());
    EXPECT_EQ(calc.CalcType(), TCalcType::Report);
    const TPartial found = Partial(calc, "a <<<1+1>>> b <<<'x'>>>");
    EXPECT_EQ(found.Text, "a 2 b x");
    EXPECT_EQ(found.Kind, 2);
    const TPartial none = Partial(calc, "a >>> b <<<1>>>");
    EXPECT_EQ(none.Text, "a >>> b <<<1>>>");
    EXPECT_EQ(none.Kind, 0);
    EXPECT_EQ(Partial(calc, "<<<1>>> x >>> <<<2>>>").Text, "1 x >>> <<<2>>>");
}

TEST(Embedded, AnEmptyWrapperNameFindsNothing) {
    TCalculator calc = RuleCalculator();
    calc.SetGlobalFunctionName(QString());
    EXPECT_EQ(Partial(calc, "kxe_expr(1)").Text, "kxe_expr(1)");
    calc.SetCalcType(TCalcType::Html);
    calc.SetGlobalFunctionName("f");
    EXPECT_EQ(Partial(calc, "<b>f(1+2)</b>").Text, "<b>3</b>");
}

TEST(Embedded, FaultsAndFirstTokenErrorsLeaveParse) {
    TCalculator calc = RuleCalculator();
    EXPECT_THROW(Partial(calc, "a kxe_expr(1/0)"), ETobrixError);
    EXPECT_THROW(Partial(calc, "'open kxe_expr(1)"), ETobrixError);
    // The string swallows the closing parenthesis, so there is no call to evaluate.
    EXPECT_EQ(Partial(calc, "kxe_expr('open)").Text, "kxe_expr('open)");
    // Unreadable later in the text: the calls before it still count.
    EXPECT_EQ(Partial(calc, "kxe_expr(1) 'open kxe_expr(2)").Text, "1 'open kxe_expr(2)");
}

// Positions count in the whole text, across the calls replaced before and the comments left out.
TEST(Embedded, ErrorsTellWhereTheyAroseInTheWholeText) {
    const struct {
        TCalcType Type;
        const char* Text;
        const char* Marked; // the text from the marked position on
    } cases[] = {
        {TCalcType::Export, "a kxe_expr(1) b kxe_expr(  foo(2))", "foo(2))"},
        {TCalcType::Export, "kxe_expr('long text') b kxe_expr(1 {c} + 2 * 'x')", "'x')"},
        {TCalcType::Export, "kxe_expr(1)kxe_expr(1) kxe_expr(1 = 'x')", "= 'x')"},
        {TCalcType::Export, "x kxe_expr(1\n  2)", "2)"},
        {TCalcType::Report, "a <<<1>>> b <<<1 = 'x'>>>", "= 'x'>>>"},
    };
    for (const auto& c : cases) {
        TCalculator calc = RuleCalculator();
        calc.SetCalcType(c.Type);
        const QString text = QString::fromUtf8(c.Text);
        const TCalcOutcome outcome = calc.Parse(text, TParseMode::Partial);
        EXPECT_TRUE(outcome.IsError) << c.Text;
        ASSERT_GT(outcome.ErrorPosition, 0) << c.Text;
        EXPECT_EQ(text.mid(outcome.ErrorPosition - 1), QString::fromUtf8(c.Marked)) << c.Text;
    }

    TCalculator calc = RuleCalculator();
    const std::pair<const char*, int> faults[] = {
        {"IMG_0001 kxe_expr(1) kxe_expr(1/0)", 32},
        {"'open kxe_expr(1)", 1},
    };
    for (const auto& [text, position] : faults) {
        try {
            calc.Parse(QString::fromUtf8(text), TParseMode::Partial);
            ADD_FAILURE() << "no exception for " << text;
        } catch (const ECalcError& error) {
            EXPECT_EQ(error.Position(), position) << text;
        }
    }
}

TEST(Embedded, EveryLoopEnds) {
    TCalculator calc = RuleCalculator();
    QString many;
    QString expected;
    for (int i = 0; i < 500; ++i) {
        many += QStringLiteral("kxe_expr(%1 {c} + 1)\n").arg(i);
        expected += QString::number(i + 1) + u'\n';
    }
    EXPECT_EQ(Partial(calc, many).Text, expected);

    // Calls whose values repeat their own call text, nested calls and stray parentheses.
    const char* const tricky[] = {
        "kxe_expr('kxe_expr(''kxe_expr(1)'')') kxe_expr('kxe_expr(''kxe_expr(1)'')')",
        "kxe_expr(kxe_expr(kxe_expr(1)))",
        "kxe_expr((((( kxe_expr)))) kxe_expr(",
        "kxe_expr({) kxe_expr(}1)",
    };
    for (const char* text : tricky)
        EXPECT_NO_THROW(Partial(calc, QString::fromUtf8(text))) << text;
}

TEST(Embedded, CustomRuleOutcome) {
    const TLocaleInfo locale = TLocaleInfo::Fixed();
    const TCalcOutcome whole = EvaluateCustomRuleText("UPPER"
                                                      "case"
                                                      "(1)",
                                                      locale);
    EXPECT_TRUE(whole.Failed());
    const TCalcOutcome partial = EvaluateCustomRuleText("Photo-KXE_EXPR(2*21)", locale);
    EXPECT_EQ(partial.Text, "Photo-42");
    EXPECT_EQ(partial.Kind, 4);
    EXPECT_FALSE(partial.Failed());
    EXPECT_TRUE(EvaluateCustomRuleText("a kxe_expr 1", locale).Failed());
    const TCalcOutcome failedLater = EvaluateCustomRuleText("kxe_expr(1) kxe_expr(2 * -(3))", locale);
    EXPECT_TRUE(failedLater.IsError);
    EXPECT_EQ(failedLater.Kind, 3); // the kind of the call before
    EXPECT_TRUE(failedLater.Failed());
    EXPECT_FALSE(EvaluateCustomRuleText("max(1, 2) = 2", locale).Failed());
    // A failure is the flag, not the words.
    for (const char* text :
         {"'Calculation error'", "kxe_expr('Calculation error: x')", "'x CalcErr-00007'"}) {
        const TCalcOutcome value = EvaluateCustomRuleText(text, locale);
        EXPECT_FALSE(value.IsError) << text;
        EXPECT_FALSE(value.Failed()) << text;
    }
}
} // namespace
