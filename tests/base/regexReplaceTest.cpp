// Regular expressions: replacements with group references, every match, errors with their position.
#include "base/regexReplace.h"

#include <gtest/gtest.h>

// Each case goes through CompileRegex and then ReplaceEveryMatch, so one row checks both the case
// flag and the replacement syntax. In the replacement, $n and ${name} insert groups, $$ inserts
// one dollar, and any other dollar stays as typed. For example, "$3.$2.$1" turns "2024-05-01" into
// "01.05.2024".
TEST(RegexReplace, ReplacesEveryMatchWithGroups) {
    const struct {
        const char* text;
        const char* pattern;
        const char* replacement;
        bool caseSensitive;
        const char* expected;
    } cases[] = {
        {"IMG_1234", "IMG_(\\d+)", "photo-$1", true, "photo-1234"},
        {"img_1234", "IMG_(\\d+)", "photo-$1", true, "img_1234"}, // case matters when asked
        {"img_1234", "IMG_(\\d+)", "photo-$1", false, "photo-1234"},
        {"2024-05-01 trip", "(\\d{4})-(\\d\\d)-(\\d\\d)", "$3.$2.$1", true, "01.05.2024 trip"},
        {"a1b22c333", "\\d+", "#", true, "a#b#c#"}, // every match
        {"abc", "b", "[$0]", true, "a[b]c"},        // $0: the whole match
        {"price", "price", "$$5", true, "$5"},      // $$: a dollar sign
        {"x", "x", "$ and $a", true, "$ and $a"},   // other dollars are literal
        {"x", "x", "end$", true, "end$"},
        {"2024-05", "(?<year>\\d+)-(?<month>\\d+)", "${month}_${year}", true, "05_2024"},
        {"ab", "(a)(b)", "${2}${1}", true, "ba"},
        {"abcdefghijkl", "(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)(l)", "$12$1", true, "la"}, // two digits taken
        {"ab", "(a)|(b)", "[$2]", true, "[][b]"}, // a group not taken is empty
        {"ab", "(a)", "$7${none}", true, "b"},    // missing groups are empty
        {"abc", "", "-", true, "-a-b-c-"},        // empty matches, each once
        {"abc", "^", ">", true, ">abc"},
        {"Фото 12", "\\w+ (\\d+)", "$1", true, "12"}, // \w takes Cyrillic
        {"ФОТО", "фото", "photo", false, "photo"},
        {"no match", "xyz", "q", true, "no match"},
    };
    // ASSERT ends the whole test at the first pattern that does not compile, and names that
    // pattern.
    for (const auto& c : cases) {
        const QRegularExpression regex = Base::CompileRegex(QString::fromUtf8(c.pattern), c.caseSensitive);
        ASSERT_TRUE(regex.isValid()) << c.pattern;
        // The replacement text is parsed once and then applied to every match. In "$12$1" the
        // reference takes two digits, so group 12 gives "l" and group 1 gives "a".
        const Base::TRegexReplacement replacement(QString::fromUtf8(c.replacement));
        EXPECT_EQ(Base::ReplaceEveryMatch(regex, QString::fromUtf8(c.text), replacement),
                  QString::fromUtf8(c.expected))
            << c.text << " / " << c.pattern << " / " << c.replacement;
    }
    // CountMatches counts separate matches: "a1b22c333" holds the runs 1, 22 and 333, which makes
    // 3. A pattern that never matches gives 0.
    EXPECT_EQ(Base::CountMatches(Base::CompileRegex("\\d+", true), "a1b22c333"), 3);
    EXPECT_EQ(Base::CountMatches(Base::CompileRegex("z", true), "abc"), 0);
}

// RegexError gives the message together with a position counted from 0. "IMG_(\d" has seven
// characters, so the missing parenthesis is reported at position 7, just past the end.
TEST(RegexReplace, InvalidPatternsNameTheirPosition) {
    EXPECT_EQ(Base::RegexError(Base::CompileRegex("IMG_(\\d", true)),
              "Missing closing parenthesis at position 7");
    EXPECT_EQ(Base::RegexError(Base::CompileRegex("a[b", true)),
              "Missing terminating ] for character class at position 3");
    EXPECT_EQ(Base::RegexError(Base::CompileRegex("*a", false)),
              "Quantifier does not follow a repeatable item at position 0");
    // A valid pattern, here one with a lazy quantifier, gives an empty error text.
    EXPECT_EQ(Base::RegexError(Base::CompileRegex("a|b*?", true)), "");
}
