// Numbers in words, ordinals and case-marked numerals in English and Ukrainian.
#include "base/tobrixError.h"
#include "calc/numberWords.h"
#include "calc/numberWordsEnglish.h"
#include "calc/numberWordsUkrainian.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace {
// One row for CheckWords: the amount, the options as Name=Value items joined by '|', and the exact
// words expected.
struct TWordsCase {
    double Amount;
    const char* Options;
    const char* Expected;
};

// Runs the call and returns the message of the ETobrixError it throws, or "<no error>" if it
// returns normally. This lets error texts be compared with EXPECT_EQ. Any other exception type is
// not caught here and fails the test.
QString ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const ETobrixError& e) {
        return e.Message();
    }
    return QStringLiteral("<no error>");
}

// All rows share one language tag. A failing row reports its amount and option string, since many
// rows repeat the same amount.
void CheckWords(const char* language, const std::vector<TWordsCase>& cases) {
    for (const TWordsCase& c : cases) {
        EXPECT_EQ(NumberToWords(c.Amount, QString::fromLatin1(language), QString::fromUtf8(c.Options)),
                  QString::fromUtf8(c.Expected))
            << c.Amount << " with '" << c.Options << "'";
    }
}
} // namespace

TEST(Numerals, EnglishAmounts) {
    CheckWords("en-US",
               {
                   {0, "", "zero"},
                   {5, "", "five"},
                   {-3, "", "minus three"},
                   {121, "", "one hundred twenty one"},
                   {20000, "", "twenty thousand"},
                   {1000000, "", "one million"},
                   {1234, "", "one thousand two hundred thirty four"},
                   {4294967295.0, "",
                    "four billion two hundred ninety four million nine hundred sixty seven thousand two "
                    "hundred ninety five"},
                   {2.5, "", "two 50"},
                   {0.5, "", "zero 50"},
                   {-0.5, "", "minus zero 50"},
                   {1234, "ShowZeroSubunits=true", "one thousand two hundred thirty four 00"},
                   {2.5, "ProcessSubunits=true", "two fifty"},
                   {2.05, "ProcessSubunits=true", "two five"},
                   // Rounding works on the digits as written: 1.005 is 1.01, not the binary 1.00.
                   {1.005, "", "one 01"},
                   {1.2345, "SubunitsDimension=3", "one 235"},
                   {2.5, "SubunitsDimension=0", "three"},
                   {2.5, "SubunitsDimension=0|ShowZeroSubunits=true", "three"},
                   {2.4, "SubunitsDimension=-1", "two"},
                   {7.25, "SubunitsDimension= $1 ", "seven 3"},
                   {-0.001, "", "zero"},
                   {1.5, "UnitsSubunitsSeparator= and ", "one and 50"},
                   {1.5, "UnitsSubunitsSeparator=", "one 50"},
                   {1.5, "showzerosubunits=TRUE|processsubunits= True ", "one fifty"},
                   {1.5, "ProcessSubunits=yes", "one 50"},
               });
}

TEST(Numerals, EnglishCurrencies) {
    CheckWords(
        "en-US",
        {
            {1.5, "CurrencyCode=usd", "one dollar 50 cents"},
            {2, "CurrencyCode=usd", "two dollars"},
            {21, "CurrencyCode=usd", "twenty one dollars"},
            {11, "CurrencyCode=usd", "eleven dollars"},
            {1.01, "CurrencyCode=usd", "one dollar 01 cent"},
            {0.21, "CurrencyCode=usd", "zero dollars 21 cents"},
            {1.5, "CurrencyCode=usd|ProcessSubunits=true", "one dollar fifty cents"},
            {5, "ShowZeroSubunits=true|ProcessSubunits=true|CurrencyCode=usd", "five dollars zero cents"},
            {3, "CurrencyCode= EUR ", "three euros"},
            {1.01, "CurrencyCode=uah", "one hryvnia 01 kopiyka"},
            {4, "CurrencyCode=gbp", "four dollars"},
            // Whole-currency rounding first, then two places for the cents.
            {1.5, "CurrencyCode=usd|SubunitsDimension=0", "two dollars"},
            {1.5, "CurrencyCode=usd|SubunitsDimension=0|ShowZeroSubunits=true", "two dollars 00 cents"},
            // Three places recounted to cents, halves to even; 1.996 reaches the next dollar.
            {1.015, "CurrencyCode=usd|SubunitsDimension=3", "one dollar 02 cents"},
            {1.025, "CurrencyCode=usd|SubunitsDimension=3", "one dollar 02 cents"},
            {1.996, "CurrencyCode=usd|SubunitsDimension=3", "two dollars 00 cents"},
            {-2.5, "CurrencyCode=usd", "minus two dollars 50 cents"},
        });
}

// Ukrainian picks both gender and plural form. The bare 2 is "дві", and a number ending in 1
// (including 1234567891) ends in "одна". Hryvnia takes "гривня" after 1 and 21, "гривні" after 2
// to 4, and "гривень" after 0, 5 and 11. The unknown code "xyz" falls back to hryvnia. The
// shortened options replace only the unit noun or only the subunit noun, each one independently.
// The scale words go up to a quadrillion.
TEST(Numerals, UkrainianAmounts) {
    CheckWords(
        "uk-UA",
        {
            {0, "", "нуль"},
            {0.5, "", "Нуль 50"},
            {-3, "", "мінус три"},
            {112, "", "сто дванадцять"},
            {2, "", "дві"},
            {1234567891, "",
             "один мільярд двісті тридцять чотири мільйони п`ятсот шістдесят сім тисяч вісімсот "
             "дев`яносто одна"},
            {2147483648.0, "",
             "два мільярди сто сорок сім мільйонів чотириста вісімдесят три тисячі шістсот "
             "сорок вісім"},
            {3e12, "", "три трильйони"},
            {1e15, "", "один квадрильйон"},
            {1.5, "CurrencyCode=uah", "одна гривня 50 копійок"},
            {2, "CurrencyCode=uah", "дві гривні"},
            {5, "CurrencyCode=uah", "п`ять гривень"},
            {11, "CurrencyCode=uah", "одинадцять гривень"},
            {21, "CurrencyCode=uah", "двадцять одна гривня"},
            {1000, "CurrencyCode=uah", "одна тисяча гривень"},
            {2000000, "CurrencyCode=uah", "два мільйони гривень"},
            {0, "CurrencyCode=uah", "нуль гривень"},
            {1.02, "CurrencyCode=uah|ProcessSubunits=true", "одна гривня дві копійки"},
            {1.01, "CurrencyCode=usd|UnitsShortened=true|SubUnitsShortened=true", "один дол. 01 цент."},
            {5.5, "CurrencyCode=uah|UnitsShortened=true", "п`ять грн. 50 копійок"},
            {5.5, "CurrencyCode=uah|SubUnitsShortened=true", "п`ять гривень 50 коп."},
            {3, "CurrencyCode=eur|UnitsShortened=true", "три євр."},
            {22.22, "CurrencyCode=usd|ProcessSubunits=true", "двадцять два долари двадцять два центи"},
            {3, "CurrencyCode=eur", "три євро"},
            {41, "CurrencyCode=xyz", "сорок одна гривня"},
            // Тисяча is feminine whatever the currency.
            {1000, "CurrencyCode=usd", "одна тисяча доларів"},
            {2001, "CurrencyCode=usd", "дві тисячі один долар"},
        });
}

// With Type=fraction the whole part takes "ціла" or "цілих", and the decimal places name the
// fraction: one place is tenths, two are hundredths, six are millionths. The type value is trimmed
// and ignores case (" Fraction "). At seven or 25 places the digits are still written out, but no
// fraction word follows.
TEST(Numerals, UkrainianFractions) {
    CheckWords("uk-UA",
               {
                   {2.5, "Type=fraction", "дві цілих 50 сотих"},
                   {2.5, "Type=fraction|ProcessSubunits=true", "дві цілих п`ятдесят сотих"},
                   {1.1, "Type= Fraction |SubunitsDimension=1", "одна ціла 1 десята"},
                   {21.21, "Type=fraction|ProcessSubunits=true", "двадцять одна ціла двадцять одна сота"},
                   // The one-form follows the plural rule: 11 takes the many-form.
                   {11.11, "Type=fraction", "одинадцять цілих 11 сотих"},
                   {0.5, "Type=fraction|SubunitsDimension=1", "Нуль цілих 5 десятих"},
                   {3, "Type=fraction", "три цілих"},
                   {3, "Type=fraction|ShowZeroSubunits=true|ProcessSubunits=true", "три цілих Нуль сотих"},
                   {1.000001, "Type=fraction|SubunitsDimension=6", "одна ціла 000001 мільйонна"},
                   {1.5, "Type=fraction|SubunitsDimension=7", "одна ціла 5000000 "},
                   {1.5, "Type=fraction|SubunitsDimension=25", "одна ціла 5000000000000000000000000 "},
                   // A currency takes the place of the fraction words.
                   {2.5, "Type=fraction|CurrencyCode=uah", "дві гривні 50 копійок"},
               });
}

// The whole part may have at most 18 digits: 1.5e17 is written out, but 1e18 is refused with its
// full digits quoted.
TEST(Numerals, RangesAndBadOptions) {
    // NumberWordsEng takes an unsigned 64-bit whole number directly, skipping option parsing and
    // rounding.
    EXPECT_EQ(NumberWordsEng(1'500'000'000'000'000ULL), "one quadrillion five hundred trillion");
    EXPECT_EQ(NumberToWords(1.5e17, "en-US", ""), "one hundred fifty quadrillion");
    EXPECT_EQ(ErrorOf([] { NumberToWords(1e18, "en-US", ""); }),
              "'1000000000000000000' is too large to be written in words (the largest whole part is "
              "999999999999999999)");
    // Only the start of the message is fixed here, with the number quoted in full digits.
    EXPECT_TRUE(
        ErrorOf([] { NumberToWords(-1e25, "uk-UA", ""); }).startsWith("'-10000000000000000000000000' is"));
    // Only the first six characters are compared: the quoted 'INF' and the space after it.
    EXPECT_EQ(ErrorOf([] { NumberToWords(std::numeric_limits<double>::infinity(), "en-US", ""); }).left(6),
              "'INF' ");
    EXPECT_EQ(ErrorOf([] { NumberToWords(std::nan(""), "en-US", ""); }),
              "'NAN' is not a valid floating point value");
    EXPECT_EQ(ErrorOf([] { NumberToWords(1, "en-US", "SubunitsDimension= 2x "); }),
              "'2x' is not a valid integer value");
    EXPECT_EQ(ErrorOf([] { NumberToWords(1, "uk-UA", "SubunitsDimension=1.5"); }),
              "'1.5' is not a valid integer value");
    // 4294967296 does not parse as an integer, while 1000000000 below parses but is refused for
    // being over 100 places.
    EXPECT_EQ(ErrorOf([] { NumberToWords(1, "en-US", "SubunitsDimension=4294967296"); }),
              "'4294967296' is not a valid integer value");
    EXPECT_EQ(ErrorOf([] { NumberToWords(1, "en-US", "SubunitsDimension=1000000000"); }),
              "'1000000000' is too large for SubunitsDimension (at most 100 decimal places)");
    // Many places are digits, not words; words of a fraction beyond the range fail.
    EXPECT_EQ(NumberToWords(0.5, "en-US", "SubunitsDimension=30"), "zero 500000000000000000000000000000");
    // Thirty places can be written as digits, but in words they form a number far past the
    // 18-digit limit. The call therefore fails and quotes those digits.
    EXPECT_EQ(
        ErrorOf([] { NumberToWords(0.5, "en-US", "SubunitsDimension=30|ProcessSubunits=true"); }).left(33),
        "'500000000000000000000000000000' ");
    // Only the first item of a name counts; items without '=' are ignored.
    EXPECT_EQ(NumberToWords(2, "en-US", "CurrencyCode=eur|CurrencyCode=usd|junk"), "two euros");
}

// 11, 12 and 13, and 111 to 113, take "th" even though they end in 1, 2 or 3. Every other number
// takes its suffix from its last digit, so 21 becomes "21st" and 101 "101st".
TEST(Numerals, EnglishOrdinals) {
    const std::vector<std::pair<qint64, const char*>> cases = {
        {0, "0th"},
        {1, "1st"},
        {2, "2nd"},
        {3, "3rd"},
        {4, "4th"},
        {11, "11th"},
        {12, "12th"},
        {13, "13th"},
        {20, "20th"},
        {21, "21st"},
        {22, "22nd"},
        {23, "23rd"},
        {101, "101st"},
        {111, "111th"},
        {112, "112th"},
        {113, "113th"},
        {121, "121st"},
        {1000, "1000th"},
        {4294967296LL, "4294967296th"},
    };
    // Numbers past the 32-bit range, such as 4294967296, keep all their digits.
    for (const auto& [number, expected] : cases)
        EXPECT_EQ(OrdinalNumber(number, "en-US", "A", "M"), QString::fromLatin1(expected)) << number;
    EXPECT_EQ(ErrorOf([] { OrdinalNumber(-1, "en-US", "A", "M"); }),
              "'-1' is negative and has no ordinal form");
}

// Each row gives the ending for one case argument under the genders "F", "n" and "M", and under an
// empty gender, which matches "M". The case "Z" and the empty case give the same endings as "A". "
// b " is trimmed and read as "B", and "dative" gives the same endings as "D". The language tag
// ignores case.
TEST(Numerals, UkrainianOrdinals) {
    struct TCase {
        const char* Case;
        const char* Feminine;
        const char* Neuter;
        const char* Other;
    };
    const std::vector<TCase> table = {
        {"A", "5-а", "5-е", "5-й"},      {"B", "5-ої", "5-го", "5-го"}, {"C", "5-ій", "5-му", "5-му"},
        {"D", "5-у", "5-й", "5-е"},      {"E", "5-ою", "5-им", "5-им"}, {"F", "5-ій", "5-му", "5-му"},
        {"Z", "5-а", "5-е", "5-й"},      {"", "5-а", "5-е", "5-й"},     {" b ", "5-ої", "5-го", "5-го"},
        {"dative", "5-у", "5-й", "5-е"},
    };
    // Each row is checked with three spellings of the tag.
    for (const TCase& row : table) {
        const QString caseArg = QString::fromLatin1(row.Case);
        EXPECT_EQ(OrdinalNumber(5, "uk-UA", caseArg, "F"), QString::fromUtf8(row.Feminine)) << row.Case;
        EXPECT_EQ(OrdinalNumber(5, "uk-ua", caseArg, "n"), QString::fromUtf8(row.Neuter)) << row.Case;
        EXPECT_EQ(OrdinalNumber(5, "UK-UA", caseArg, "M"), QString::fromUtf8(row.Other)) << row.Case;
        EXPECT_EQ(OrdinalNumber(5, "uk-UA", caseArg, ""), QString::fromUtf8(row.Other)) << row.Case;
    }
    EXPECT_EQ(ErrorOf([] { OrdinalNumber(-7, "uk-UA", "A", "M"); }),
              "'-7' is negative and has no ordinal form");
}

// The ending depends on the number, the case and the gender. Under case "F", 3 and 44 take "-х",
// and 0, 5, 12, 20, 111 and 112 take "-и". 21 takes "-й" when feminine and "-му" when masculine,
// and 1 takes "-му" when neuter. Case "A" gives the bare number. "B", the empty case and "
// Locative" give the number followed by a lone hyphen. A minus sign stays in front.
TEST(Numerals, CaseMarkedNumerals) {
    struct TCase {
        qint64 Number;
        const char* Case;
        const char* Gender;
        const char* Expected;
    };
    const std::vector<TCase> table = {
        {3, "F", "M", "3-х"},   {5, "F", "M", "5-и"},     {21, "F", "F", "21-й"},
        {21, "f", "f", "21-й"}, {21, "F", "M", "21-му"},  {1, "F", "N", "1-му"},
        {12, "F", "M", "12-и"}, {20, "F", "M", "20-и"},   {0, "F", "M", "0-и"},
        {44, "F", "M", "44-х"}, {111, "F", "F", "111-и"}, {112, "F", "M", "112-и"},
        {-3, "F", "M", "-3-х"}, {5, "A", "M", "5"},       {5, "a", "M", "5"},
        {5, "B", "M", "5-"},    {5, "", "M", "5-"},       {5, " Locative", "M", "5-"},
    };
    for (const TCase& row : table) {
        EXPECT_EQ(QuantitativeNumeral(row.Number, "uk-UA", row.Case, row.Gender),
                  QString::fromUtf8(row.Expected))
            << row.Number << " " << row.Case << " " << row.Gender;
    }
    // English and an empty language tag give empty text for any case and gender.
    EXPECT_EQ(QuantitativeNumeral(5, "en-US", "F", "M"), "");
    EXPECT_EQ(QuantitativeNumeral(5, "", "A", "M"), "");
}
