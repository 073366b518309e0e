// format_float's number patterns under two separator conventions.
#include "calc/formatFloat.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

// Readable texts in failure messages.
namespace {
// One row of a pattern table: the pattern, the value, and the exact text expected under whichever
// locale CheckPatterns is given. The texts are plain UTF-8 literals so the tables stay readable.
struct TPatternCase {
    const char* Pattern;
    double Value;
    const char* Expected;
};

// Each row gets its own EXPECT_EQ, so one failing row does not hide the others. The streamed
// pattern and value name the row that failed.
void CheckPatterns(const TLocaleInfo& locale, const std::vector<TPatternCase>& cases) {
    for (const TPatternCase& c : cases) {
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c.Pattern), c.Value, locale), QString::fromUtf8(c.Expected))
            << "pattern '" << c.Pattern << "' value " << c.Value;
    }
}

// Starts from the Fixed locale and swaps the two separators. Rows run under it show that '.' and
// ',' in a pattern stand for the decimal and grouping roles, not for those literal characters.
TLocaleInfo CommaLocale() {
    TLocaleInfo locale = TLocaleInfo::Fixed();
    locale.DecimalSeparator = u',';
    locale.ThousandSeparator = u'.';
    return locale;
}
} // namespace

// Halves round away from zero here (2.5 gives 3, -2.5 gives -3, -1.25 gives -1.3), and 1.005 gives
// 1.01. A '#' prints nothing for a zero digit, so 0 with "#" gives empty text. After the point,
// '#' drops trailing zeros while '0' keeps them, and a '0' after a '#' still forces its digit:
// "0.#0" with 1.5 gives "1.50". A second '.' or a ',' after the point adds nothing. Infinity and
// NaN print as INF and NAN.
TEST(FormatFloat, DigitPlaceholdersAndRounding) {
    CheckPatterns(TLocaleInfo::Fixed(), {
                                            {"0", 1234.5, "1235"},
                                            {"0", 2.5, "3"},
                                            {"0", -2.5, "-3"},
                                            {"0.0", -1.25, "-1.3"},
                                            {"0.00", 1.005, "1.01"},
                                            {"#0.00", 0.125, "0.13"},
                                            {"00", 5, "05"},
                                            {"0", 12345, "12345"},
                                            {"#", 0, ""},
                                            {"#.##", 0.5, ".5"},
                                            {"0.##", 1, "1"},
                                            {"0.##", 1.999, "2"},
                                            {"0.0#", 1.5, "1.5"},
                                            {"0.0#", 1.2345, "1.23"},
                                            {"0.#0", 1.5, "1.50"},
                                            {"#.00", 0.5, ".50"},
                                            {".00", 12.345, "12.35"},
                                            {"0.", 7, "7"},
                                            {"0.0.0", 1.25, "1.25"},
                                            {"0.0,0", 1.25, "1.25"},
                                            {"0.000", 1e-10, "0.000"},
                                            {"0.00", std::numeric_limits<double>::infinity(), "INF"},
                                            {"0.00", std::nan(""), "NAN"},
                                        });
}

TEST(FormatFloat, ThousandSeparators) {
    // A single ',' among the integer placeholders turns on grouping by three, wherever it stands:
    // "0," with 1234 gives "1,234". Rounding comes before grouping, so 999.5 carries to "1,000".
    // 1e20 is written out in full rather than in exponent form.
    const std::vector<TPatternCase> fixed = {
        {"#,##0.00", 1234567.891, "1,234,567.89"},
        {"#,##0", 999.5, "1,000"},
        {"#,##0", 999.4, "999"},
        {"000,000", 5, "000,005"},
        {"0,", 1234, "1,234"},
        {"#,##0", -1234567, "-1,234,567"},
        {"#,##0", 1e20, "100,000,000,000,000,000,000"},
        {"0", 1e20, "100000000000000000000"},
    };
    CheckPatterns(TLocaleInfo::Fixed(), fixed);
    // In this locale ',' is the decimal mark and '.' groups digits. That holds in exponent form
    // and in the general form of an empty pattern as well.
    CheckPatterns(CommaLocale(), {
                                     {"#,##0.00", 1234567.891, "1.234.567,89"},
                                     {"0.00", 2.5, "2,50"},
                                     {"#,##0", -1234567, "-1.234.567"},
                                     {"0.00E+00", 1234.5, "1,23E+03"},
                                     {"", 1234.5, "1234,5"},
                                     {"", 1.5e-7, "1,5E-7"},
                                 });
    // A null ThousandSeparator switches grouping off entirely, so the ',' in the pattern adds
    // nothing.
    TLocaleInfo noGrouping = TLocaleInfo::Fixed();
    noGrouping.ThousandSeparator = QChar();
    EXPECT_EQ(FormatFloat("#,##0.00", 1234567.891, noGrouping), "1234567.89");
}

// "E+" always writes the exponent's sign, while "E-" writes only a minus. The zeros after the sign
// set the minimum exponent width: 1e-100 with "E+0000" gives "E-0100". Integer placeholders set
// how many mantissa digits stand before the point: "00.0e+0" with 1234.5 gives 12.3e+2. With
// "#,##0.0E+0" there are four digits and no grouping. Rounding can move the mantissa to the next
// power (9.96 becomes 1.0E+1). "E0" with no digit before it and "0e" with no sign are copied as
// text.
TEST(FormatFloat, ScientificNotation) {
    CheckPatterns(TLocaleInfo::Fixed(), {
                                            {"0.00E+00", 1234.5, "1.23E+03"},
                                            {"0.00E-00", 1234.5, "1.23E03"},
                                            {"0.00E-00", 0.00012345, "1.23E-04"},
                                            {"0.00E+00", -0.00012345, "-1.23E-04"},
                                            {"0.###E+0", 1234.5, "1.235E+3"},
                                            {"0.###E+0", 1000, "1E+3"},
                                            {"00.0e+0", 1234.5, "12.3e+2"},
                                            {"0E+0", 0, "0E+0"},
                                            {"0.0E+0", 9.96, "1.0E+1"},
                                            {"0.00E+0000", 1e-100, "1.00E-0100"},
                                            {"0.0E+", 12, "1.2E+1"},
                                            {"0.0E+00 'x'", 12, "1.2E+01 x"},
                                            {"#,##0.0E+0", 12345678, "1234.6E+4"},
                                            {"E0", 5, "E5"},
                                            {"0e", 5, "5e"},
                                        });
}

TEST(FormatFloat, QuotedTextAndSections) {
    CheckPatterns(TLocaleInfo::Fixed(), {
                                            {"\"$\"#,##0.00", 1234.5, "$1,234.50"},
                                            {"0 'items'", 3, "3 items"},
                                            {"'#'0", 7, "#7"},
                                            {"0' a;b'", 5, "5 a;b"},
                                            {"0 'abc", 5, "5 abc"},
                                            {"0 kg", 5, "5 kg"},
                                            {"'0.0'", 5, "0.0"},
                                            {"0.00;(0.00)", -5, "(5.00)"},
                                            {"0.00;(0.00)", 5, "5.00"},
                                            {"0;(0);'zero'", 0, "zero"},
                                            {"0;(0);'zero'", 0.4, "zero"},
                                            {"0;(0);'zero'", -0.4, "zero"},
                                            {"0;(0)", -0.4, "0"},
                                            {"0.0", -0.04, "0.0"},
                                            {"0;;'zero'", -5, "-5"},
                                            {"0;(0);", 0, "0"},
                                            {"0;(0);zero;ignored", 0, "zero"},
                                            {";(0)", 5, "5"},
                                            {"'a;b'0;'c;d'0", -2, "c;d2"},
                                        });
}

TEST(FormatFloat, GeneralFormForAnEmptyPattern) {
    CheckPatterns(TLocaleInfo::Fixed(), {
                                            {"", 1234.5, "1234.5"},
                                            {"", 0, "0"},
                                            {"", -2.5, "-2.5"},
                                            {"", 1e20, "1E20"},
                                            {"", 1.5e-7, "1.5E-7"},
                                            {"", 5e-5, "5E-5"},
                                            {"", 0.0001, "0.0001"},
                                            {"", 1.0 / 3.0, "0.333333333333333"},
                                            {"", 1e15, "1E15"},
                                            {"", 999999999999999, "999999999999999"},
                                            {"", 0.1 + 0.2, "0.3"},
                                        });
}
