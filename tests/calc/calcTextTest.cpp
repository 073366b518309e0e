// The calculator's texts: tokens, number text in both directions, quoting, and date-time patterns.
#include "base/tobrixError.h"
#include "calc/calcLiterals.h"
#include "calc/formatDateTime.h"
#include "calc/tokenizer.h"
#include "platform/dateTime.h"
#include "platform/localeInfo.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {
// Every token carries its text, a kind code, the blanks before it and its position. The kinds seen
// here are 1 for names and two-character operators, 5 for a quoted string joined with #codes, 3
// for $hex and sign tokens, 4 for a number with an exponent, and the character itself for single
// punctuation and letters such as "ä". The brace comment and the // comment are skipped, which
// leaves "\n " as the blanks before "ä".
TEST(Tokenizer, KindsTextsBlanksAndPositions) {
    const QString text =
        QString::fromUtf8(" max(a_1,\t'it''s'#13'x'#200 $1F <> <= >= < > = 1.5e+3 -x +7 {c}\n// d\n ä ^");
    const TCalcTokens tokens = Calc::Tokenize(text);
    const std::tuple<const char*, int, const char*> expected[] = {
        {"max", 1, " "},
        {"(", '(', ""},
        {"a_1", 1, ""},
        {",", ',', ""},
        {"'it''s'#13'x'#200", 5, "\t"},
        {"$1F", 3, " "},
        {"<>", 1, " "},
        {"<=", 1, " "},
        {">=", 1, " "},
        {"<", 1, " "},
        {">", 1, " "},
        {"=", '=', " "},
        {"1.5e+3", 4, " "},
        {"-", 3, " "},
        {"x", 1, ""},
        {"+7", 3, " "},
        {"ä", 0xE4, "\n "},
        {"^", '^', " "},
    };
    ASSERT_EQ(tokens.size(), qsizetype(std::size(expected)));
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const auto& [word, kind, blanks] = expected[i];
        EXPECT_EQ(tokens.at(i).TokenString, QString::fromUtf8(word)) << i;
        EXPECT_EQ(tokens.at(i).TokenType, kind) << word;
        EXPECT_EQ(tokens.at(i).BlanksBeforeToken, QString::fromUtf8(blanks)) << word;
        // TokenPos indexes the original text, so taking the token's length from that position
        // gives the token text back.
        EXPECT_EQ(text.mid(tokens.at(i).TokenPos, tokens.at(i).TokenString.size()), tokens.at(i).TokenString);
    }
}

// A sign right after an operand starts a new number, so "1-2" gives "1" and "-2". After a sign, an
// "e" is taken into the number token, which splits exp into "-e" and "xp". A brace that is never
// closed swallows the rest of the text, leaving no tokens.
TEST(Tokenizer, NumbersTakeTheirSignAndExponent) {
    const std::pair<const char*, QStringList> cases[] = {
        {"1-2", {"1", "-2"}},       {"1+2", {"1", "+2"}},
        {"1e-2-3", {"1e-2", "-3"}}, {"1-exp(1)", {"1", "-e", "xp", "(", "1", ")"}},
        {"2.5.1", {"2.5.1"}},       {"-.5", {"-.5"}},
        {"#65#66", {"#65#66"}},     {"# 1", {"#", "1"}},
        {"$G", {"$", "G"}},         {"a//b\nc", {"a", "c"}},
        {"{never closed", {}},
    };
    for (const auto& [text, words] : cases) {
        QStringList got;
        for (const TCalcToken& token : Calc::Tokenize(QString::fromUtf8(text)))
            got.append(token.TokenString);
        EXPECT_EQ(got, words) << text;
    }
}

// FloatToText keeps at most 15 significant digits, so 1/3 gives fifteen threes and 0.1+0.2 gives
// "0.3". When rounding reaches 16 digits, as 999999999999999.9 does, or a value falls below
// 0.0001, exponent form is used: "1E15" and "5E-5". Minus zero prints as "0".
TEST(Numbers, WrittenWithFifteenDigitsAtMost) {
    const std::pair<double, const char*> cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {-1.5, "-1.5"},
        {100, "100"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {0.1 + 0.2, "0.3"},
        {999999999999999, "999999999999999"},
        {123456789012345.6, "123456789012346"},
        {999999999999999.9, "1E15"},
        {1e15, "1E15"},
        {1e20, "1E20"},
        {0.0001, "0.0001"},
        {0.00005, "5E-5"},
        {1.5e-7, "1.5E-7"},
        {-1.23456789e-10, "-1.23456789E-10"},
        {1.7976931348623157e308, "1.79769313486232E308"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(Calc::FloatToText(value), text) << text;
}

// TextToFloat always reads a dot as the decimal point. Spaces around the number are allowed, but a
// leading tab is not. An underflow such as 1e-400 gives 0, while an overflow such as 1e400 fails.
// Commas, hex, inf and nan are refused.
TEST(Numbers, ReadWithDotWhateverTheLocale) {
    const std::pair<const char*, double> good[] = {
        {"1.5", 1.5}, {" 2 ", 2}, {"-.5", -0.5}, {"+3", 3},  {"1e3", 1000},     {"1E+3", 1000},
        {"1.", 1},    {"007", 7}, {"1e-400", 0}, {"0.0", 0}, {"5E-5", 0.00005}, {"1.5E308", 1.5e308},
    };
    for (const auto& [text, expected] : good) {
        double value = -99;
        EXPECT_TRUE(Calc::TextToFloat(QString::fromLatin1(text), value)) << text;
        EXPECT_DOUBLE_EQ(value, expected) << text;
    }
    const char* const bad[] = {"",  " ", "'a'", "1e",  "1.2.3", "$FF", "1e400", "+",
                               "-", ".", "1,5", "\t1", "inf",   "nan", "1 2",   "0x10"};
    for (const char* text : bad) {
        double value = -99;
        EXPECT_FALSE(Calc::TextToFloat(QString::fromLatin1(text), value)) << text;
    }
    try {
        Calc::TextToFloatOrThrow("'a'");
        ADD_FAILURE();
    } catch (const ETobrixError& error) {
        // The message wraps the input in single quotes, so the input 'a' appears as ''a''.
        EXPECT_EQ(error.Message(), "''a'' is not a valid floating point value");
    }
}

// TextToInteger reads 32-bit values. Decimal text outside that range fails, and no spaces are
// allowed. $ hex takes up to 8 digits as raw bits, so $FFFFFFFF is -1 and $80000000 is INT32_MIN.
TEST(Numbers, IntegersWithSignAndHexadecimal) {
    const std::pair<const char*, qint32> good[] = {
        {"0", 0},
        {"+5", 5},
        {"-12", -12},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"$1f", 31},
        {"$FFFFFFFF", -1},
        {"-$1", -1},
        {"$80000000", INT32_MIN},
    };
    for (const auto& [text, expected] : good) {
        qint32 value = -99;
        EXPECT_TRUE(Calc::TextToInteger(QString::fromLatin1(text), value)) << text;
        EXPECT_EQ(value, expected) << text;
    }
    const char* const bad[] = {"",    "-",  "$",  "2147483648", "-2147483649", "$100000000", "1.0",
                               "1E3", " 1", "1 ", "$G",         "0x10",        "--1",        "+-1"};
    for (const char* text : bad) {
        qint32 value = -99;
        EXPECT_FALSE(Calc::TextToInteger(QString::fromLatin1(text), value)) << text;
    }
}

// Quote doubles each single quote and adds the outer quotes. Unquote undoes both: a lone "'" stays
// as it is, and "a''b" without outer quotes still loses one quote.
TEST(Strings, QuoteAndUnquote) {
    EXPECT_EQ(Calc::Quote("it's"), "'it''s'");
    EXPECT_EQ(Calc::Unquote("'it''s'"), "it's");
    EXPECT_EQ(Calc::Unquote("''"), "");
    EXPECT_EQ(Calc::Unquote("'"), "'");
    EXPECT_EQ(Calc::Unquote("a''b"), "a'b");
    EXPECT_EQ(Calc::Unquote(Calc::Quote("''x'")), "''x'");
}

// At turns a local date and time into the calculator's day count. In that count, 0 is 1899-12-30,
// and for -1.25 the whole part counts days back while the fraction gives 06:00 as the time of day.
double At(int y, int m, int d, int h = 0, int n = 0, int s = 0, int ms = 0) {
    return Platform::ToDateTimeValue(QDateTime(QDate(y, m, d), QTime(h, n, s, ms)));
}

// Pattern letters are read without regard to case. "m" means minutes after an hour ("h:mm" gives
// 15:04) and months elsewhere ("m h" gives "2 15"). An am/pm marker switches to a 12-hour clock.
// Quoted text is copied as it is, even when the quote is never closed. An empty pattern works like
// "c".
TEST(FormatDateTime, PatternLanguage) {
    const TLocaleInfo locale = TLocaleInfo::Fixed();
    const double leapDay = At(2024, 2, 29, 15, 4, 5, 123);
    const std::pair<const char*, const char*> cases[] = {
        {"yyyy-mm-dd hh:nn:ss.zzz", "2024-02-29 15:04:05.123"},
        {"YYYY-MM-DD", "2024-02-29"},
        {"d/m/yy y yyy", "29/2/24 24 2024"},
        {"ddd dddd mmm mmmm", "Thu Thursday Feb February"},
        {"ddddd", "2/29/2024"},
        {"dddddd", "Thursday, February 29, 2024"},
        {"h:mm", "15:04"},
        {"hh mm", "15 04"},
        {"m h", "2 15"},
        {"h:mm:ss am/pm", "3:04:05 pm"},
        {"H:MM AM/PM", "3:04 PM"},
        {"hh a/p", "03 p"},
        {"h ampm", "3 PM"},
        {"h 'am/pm'", "15 am/pm"},
        {"t|tt", "3:04 PM|3:04:05 PM"},
        {"c", "2/29/2024 3:04:05 PM"},
        {"", "2/29/2024 3:04:05 PM"},
        {"z zz", "123 123"},
        {"'yyyy' \"mm\" x", "yyyy mm x"},
        {"'open", "open"},
        {"Dd", "2929"},
    };
    for (const auto& [pattern, text] : cases)
        EXPECT_EQ(Calc::FormatDateTime(QString::fromUtf8(pattern), leapDay, locale), QString::fromUtf8(text))
            << pattern;

    // "c" leaves out the time at midnight, and on a 12-hour clock 0:05 shows as 12:05.
    EXPECT_EQ(Calc::FormatDateTime("c", At(2024, 2, 29), locale), "2/29/2024");
    EXPECT_EQ(Calc::FormatDateTime("h:nn am/pm", At(2024, 2, 29, 0, 5), locale), "12:05 am");
    EXPECT_EQ(Calc::FormatDateTime("yyyy-mm-dd hh:nn", -1.25, locale), "1899-12-29 06:00");
    EXPECT_EQ(Calc::FormatDateTime("yyyy-mm-dd", 0, locale), "1899-12-30");
}

TEST(FormatDateTime, LocaleSeparatorsNamesAndNesting) {
    TLocaleInfo german = TLocaleInfo::FromQLocale(QLocale(QLocale::German, QLocale::Germany));
    german.TimeSeparator = u'.';
    const double value = At(2024, 3, 1, 9, 7);
    // The "/" and ":" in a pattern are replaced by the locale's separators, here "." for both.
    EXPECT_EQ(Calc::FormatDateTime("dd/mm/yyyy hh:nn", value, german), "01.03.2024 09.07");
    EXPECT_EQ(Calc::FormatDateTime("dddd, d. mmmm", value, german), QString::fromUtf8("Freitag, 1. März"));

    // A locale format that names itself stops after two levels instead of looping.
    TLocaleInfo odd = TLocaleInfo::Fixed();
    odd.ShortDateFormat = QStringLiteral("[ddddd]");
    // The inner level expands to nothing, which leaves only the brackets.
    EXPECT_EQ(Calc::FormatDateTime("ddddd", value, odd), "[]");
}

TEST(FormatDateTime, CompiledPatternRunsForManyMoments) {
    // One compilation, several moments: the time of "c" is left out at midnight, but not the text after it.
    TLocaleInfo locale = TLocaleInfo::Fixed();
    locale.LongTimeFormat = QStringLiteral("h:nn 'Uhr'");
    // The pattern is compiled once and then formatted from TLocalTimeParts. The parts are year,
    // month, day, hour, minute, second, millisecond and weekday, where 1 is Sunday and 5 is
    // Thursday, matching 29 February 2024.
    const Calc::TDateTimePattern pattern(u"[c] ddd", locale);
    const std::pair<Platform::TLocalTimeParts, const char*> cases[] = {
        {{2024, 2, 29, 15, 4, 5, 0, 5}, "[2/29/2024 15:04 Uhr] Thu"},
        {{2024, 3, 1, 0, 0, 0, 0, 6}, "[3/1/2024] Fri"},
        {{2024, 3, 2, 0, 0, 0, 500, 7}, "[3/2/2024] Sat"}, // milliseconds alone are no time of day
        {{2024, 3, 3, 0, 0, 1, 0, 1}, "[3/3/2024 0:00 Uhr] Sun"},
    };
    for (const auto& [moment, text] : cases)
        EXPECT_EQ(pattern.Format(moment), QString::fromUtf8(text)) << text;
}

// Values run from 0001-01-01 to the end of 9999-12-31. One day outside either end, NaN or infinity
// fails IsValidDateTimeValue and makes FormatDateTime throw.
TEST(FormatDateTime, RefusesValuesOutsideTheCalendar) {
    const TLocaleInfo locale = TLocaleInfo::Fixed();
    EXPECT_EQ(Calc::FormatDateTime("yyyy-mm-dd", At(1, 1, 1), locale), "0001-01-01");
    EXPECT_EQ(Calc::FormatDateTime("yyyy-mm-dd hh:nn", At(9999, 12, 31, 23, 59), locale), "9999-12-31 23:59");
    for (const double bad : {1e10, -1e10, At(1, 1, 1) - 1, At(9999, 12, 31) + 1, std::nan(""), HUGE_VAL}) {
        EXPECT_FALSE(Calc::IsValidDateTimeValue(bad)) << bad;
        EXPECT_THROW(Calc::FormatDateTime("c", bad, locale), ETobrixError) << bad;
    }
}
} // namespace
