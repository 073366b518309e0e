// regex_match, regex_replace, regex_extract and file_hash through the calculator: results, kinds and the
// errors that name what is wrong.
#include "calc/calcLiterals.h"
#include "calc/calculator.h"
#include "tempFolder.h"

#include <gtest/gtest.h>

namespace {
// Each expression gets its own calculator with the fixed locale, and errors come back as result
// text.
QString Evaluate(const QString& text) {
    TCalculator calc(TLocaleInfo::Fixed());
    return calc.Parse(text).Text;
}

TEST(RegexFunctions, MatchReplaceAndExtract) {
    const struct {
        const char* expression;
        const char* expected;
    } cases[] = {
        {R"(regex_match('IMG_0042', '^IMG_\d+$'))", "True"},
        {R"(regex_match('img_0042', '^IMG_\d+$'))", "False"},    // case-sensitive ...
        {R"(regex_match('img_0042', '(?i)^IMG_\d+$'))", "True"}, // ... unless the pattern says (?i)
        {R"(iif(regex_match('a1', '\d'), 'digits', 'none'))", "digits"},
        {R"(regex_replace('2024-05-01', '(\d+)-(\d+)-(\d+)', '$3.$2.$1'))", "01.05.2024"},
        {R"(regex_replace('a  b   c', '\s+', '_'))", "a_b_c"},
        {R"(regex_replace('cost', 'cost', '$$0 and $0'))", "$0 and cost"},
        {R"(regex_replace('2024-05', '(?<y>\d+)-(?<m>\d+)', '${m}/${y}'))", "05/2024"},
        {R"(regex_extract('Track 07 - Song', '(\d+)', 1))", "07"},
        {R"(regex_extract('Track 07 - Song', 'Track (?<no>\d+)', 'no'))", "07"},
        {R"(regex_extract('Track 07 - Song', '- (\w+)', 0))", "- Song"},
        {R"(regex_extract('Track 07 - Song', '(\d+)', '1'))", "07"},
        {R"(regex_extract('no digits', '(\d+)', 1))", ""},
        {R"(upper(regex_extract('Фото 12', '(\w+) ', 1)))", "ФОТО"},
        // Errors name the pattern, the reason and its position, or the group.
        {R"(regex_match('a', 'IMG_(\d'))", "Calculation error: Invalid regular expression 'IMG_(\\d': "
                                           "Missing closing parenthesis at position 7"},
        {R"(regex_extract('a', '(a)', 2))",
         "Calculation error: The regular expression '(a)' has no group '2'"},
        {R"(regex_extract('a', '(?<x>a)', 'y'))",
         "Calculation error: The regular expression '(?<x>a)' has no group 'y'"},
        {R"(regex_replace('a', 'a'))", "CalcErr-00005: Too few parameters in 'regex_replace' function."},
        {R"(regex_match(1, 'a'))", "CalcErr-00001: Type mismatch in 'regex_match' function."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Evaluate(QString::fromUtf8(c.expression)), QString::fromUtf8(c.expected)) << c.expression;
}

TEST(FileHashFunction, DigestsOfKnownContentAndErrors) {
    TTempFolder folder;
    const QString abc = folder.Write("abc.txt", "abc");
    const QString empty = folder.Write("empty.txt", "");
    // The path goes through Calc::Quote, so characters in the temporary path cannot end the string
    // literal early. The algorithm name is put between plain quotes.
    const auto call = [](const QString& path, const char* algorithm) -> QString {
        return "file_hash(" + Calc::Quote(path) + ", '" + QString::fromLatin1(algorithm) + "')";
    };
    // Digests come back as lowercase hex, and the algorithm name ignores case ("md5", "SHA1").
    EXPECT_EQ(Evaluate(call(abc, "md5")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Evaluate(call(abc, "SHA1")), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(Evaluate(call(abc, "sha256")),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Evaluate(call(empty, "sha256")),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    // Larger than one block of reading.
    const QString big = folder.Write("big.bin", QByteArray(3 * 1024 * 1024 + 5, 'x'));
    // Only the digest's length (32 hex characters for md5) and its difference from the digest of
    // abc are checked, not its value.
    EXPECT_EQ(Evaluate(call(big, "md5")).size(), 32);
    EXPECT_NE(Evaluate(call(big, "md5")), Evaluate(call(abc, "md5")));

    EXPECT_EQ(Evaluate(call(abc, "crc32")),
              "Calculation error: 'crc32' is not a hash algorithm that file_hash knows: md5, sha1 or sha256");
    const QString missing = folder.Path("missing.txt");
    // The message is matched only up to the path, so the reason the system gives after it is not
    // fixed.
    EXPECT_TRUE(Evaluate(call(missing, "md5")).startsWith("Calculation error: Cannot read file \"" + missing))
        << Evaluate(call(missing, "md5")).toStdString();
    // Path("") names the folder itself, which cannot be read as a file.
    EXPECT_TRUE(Evaluate(call(folder.Path(""), "md5")).startsWith("Calculation error: Cannot read file"));
}
} // namespace

namespace {
// csv_lookup through the calculator: a relative table counts from the base folder, and a table changed on
// disk is read again.
TEST(CsvLookupFunction, LooksUpRowsAndNamesWhatIsMissing) {
    TTempFolder folder;
    // The first file uses semicolons, with a quoted field that holds a semicolon. The rewrite
    // below uses a comma, and both lookups succeed. The key is in column 1, and columns count from
    // 1.
    folder.Write("names.csv", "IMG_1;Rome 1;x\nIMG_2;\"Rome; the Forum\"\n");
    // Each lookup builds its own calculator with the base folder set. A relative name such as
    // 'names.csv' then resolves inside the temporary folder, while the absolute path below
    // resolves as given.
    const auto lookup = [&](const QString& call) {
        TCalculator calc(TLocaleInfo::Fixed());
        calc.SetBaseFolder(folder.Path(""));
        return calc.Parse(call).Text;
    };
    EXPECT_EQ(lookup("csv_lookup('names.csv', 'IMG_2', 2)"), "Rome; the Forum");
    EXPECT_EQ(lookup("csv_lookup('" + folder.Path("names.csv") + "', 'IMG_1', 3)"), "x");
    // Missing keys and missing columns both name the key and the table file.
    EXPECT_EQ(lookup("csv_lookup('names.csv', 'IMG_3', 2)"),
              "Calculation error: The key 'IMG_3' is in no row of \"names.csv\"");
    EXPECT_EQ(lookup("csv_lookup('names.csv', 'IMG_2', 3)"),
              "Calculation error: The row of 'IMG_2' in \"names.csv\" has no column 3");
    EXPECT_TRUE(
        lookup("csv_lookup('missing.csv', 'IMG_2', 2)").startsWith("Calculation error: Cannot read file"));

    // Written again with another size: read again.
    folder.Write("names.csv", "IMG_2,Colosseum at night\n");
    EXPECT_EQ(lookup("csv_lookup('names.csv', 'IMG_2', 2)"), "Colosseum at night");
}
} // namespace
