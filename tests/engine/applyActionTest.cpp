// ApplyAction for every kind, the new name of a file, enumeration checks and transliteration.
#include "engine/applyAction.h"
#include "platform/localeInfo.h"

#include <gtest/gtest.h>

namespace {
const TLocaleInfo Locale = TLocaleInfo::Fixed();

// Applies one action to current, the value built so far, with the file fixed as /dir/name.ext;
// only the index and the list choice vary.
TActionResult Apply(const QString& action, const QString& current, int fileIndex = 0,
                    bool isExtension = false) {
    return ApplyAction("name", "ext", "/dir/name.ext", isExtension, fileIndex, current, action, Locale);
}

// fileIndex feeds numbering, and expected is the value after that one action.
struct ApplyCase {
    const char* action;
    const char* current;
    int fileIndex;
    const char* expected;
};

TEST(ApplyAction, EveryKindOnTheFilenameList) {
    // Notable results: ß stays one character when upper-cased; CUT_PREFIX with more characters
    // than the name empties it, while CUT_SUFFIX with more leaves it unchanged; zero and negative
    // counts change nothing, and '+1' is a valid count; substrings are replaced left to right
    // without overlap ('aaa' gives 'ba') and ignore case unless flagged, also for ä and Ä.
    const ApplyCase cases[] = {
        {"TO_UPPER", "straße", 0, "STRAßE"},
        {"TO_LOWER", "ÀbC", 0, "àbc"},
        {"FIRST_TO_UPPER", "élan VITAL", 0, "Élan VITAL"},
        {"FIRST_TO_UPPER", "", 0, ""},
        {"ADD_PREFIX:x;y;", "n", 0, "x;yn"},
        {"ADD_PREFIX:New ;", "n", 0, "New n"},
        {"ADD_SUFFIX:_old;", "n", 0, "n_old"},
        {"CUT_PREFIX:10;", "abcd", 0, ""},
        {"CUT_PREFIX:2;", "abcd", 0, "cd"},
        {"CUT_PREFIX:0;", "abcd", 0, "abcd"},
        {"CUT_PREFIX:-3;", "abcd", 0, "abcd"},
        {"CUT_SUFFIX:10;", "abcd", 0, "abcd"},
        {"CUT_SUFFIX:4;", "abcd", 0, ""},
        {"CUT_SUFFIX:+1;", "abcd", 0, "abc"},
        {"REPLACE_SUBSTRING:aa;REPLACE_WITH:b;", "aaa", 0, "ba"},
        {"REPLACE_REGEX:IMG_(\\d+);REPLACE_WITH:photo-$1;", "img_0042 and IMG_7", 0,
         "photo-0042 and photo-7"},
        {"REPLACE_REGEX:IMG_(\\d+);REPLACE_WITH:photo-$1;CASE_SENSITIVE;", "img_0042 IMG_7", 0,
         "img_0042 photo-7"},
        {"REPLACE_REGEX:(\\w+)\\;(\\w+);REPLACE_WITH:$2\\;$1;", "left;right", 0, "right;left"},
        {"REPLACE_REGEX:\\s+;REPLACE_WITH:_;", "a  b\tc", 0, "a_b_c"},
        {"REPLACE_SUBSTRING:x;REPLACE_WITH:xx;", "xox", 0, "xxoxx"},
        {"REPLACE_SUBSTRING:A;REPLACE_WITH:b;", "Aa", 0, "bb"},
        {"REPLACE_SUBSTRING:A;REPLACE_WITH:b;CASE_SENSITIVE;", "Aa", 0, "ba"},
        {"REPLACE_SUBSTRING:;REPLACE_WITH:b;", "Aa", 0, "Aa"},
        {"REPLACE_SUBSTRING:a;b;REPLACE_WITH:c;", "xab", 0, "xcb"},
        {"REPLACE_SUBSTRING:ä;REPLACE_WITH:ae;", "ÄRGER", 0, "aeRGER"},
        {"USE_NUMERIC_SCHEMA:001;APPLYING:PREFIX;SEPARATOR:_;", "name", 2, "003_name"},
        {"USE_NUMERIC_SCHEMA:001;APPLYING:SUFFIX;SEPARATOR: ;", "name", 0, "name 001"},
        {"USE_NUMERIC_SCHEMA:0145;APPLYING:REPLACE;SEPARATOR:;", "name", 1, "0146"},
        {"USE_NUMERIC_SCHEMA:##24;APPLYING:REPLACE;SEPARATOR:;", "name", 0, "24"},
        {"USE_NUMERIC_SCHEMA:##24;APPLYING:REPLACE;SEPARATOR:;", "name", 76, "100"},
        {"USE_NUMERIC_SCHEMA:7;APPLYING:REPLACE;SEPARATOR:;", "name", 3, "10"},
        {"USE_NUMERIC_SCHEMA:0;APPLYING:REPLACE;SEPARATOR:;", "name", 10, "10"},
        {"USE_NUMERIC_SCHEMA:001;APPLYING:replace;SEPARATOR:_;", "name", 999, "1000"},
        {"USE_NUMERIC_SCHEMA:;APPLYING:PREFIX;SEPARATOR:_;", "name", 5, "name"},
        {"USE_NUMERIC_SCHEMA:01;APPLYING:prefix;SEPARATOR:;", "name", 0, "01name"},
        {"CYRILLIC_TO_TRANSLIT", "ЩИТ", 0, "SchIT"},
        {"CHANGE_EXTENSION:jpg;", "name", 0, "name"}, // not a filename action
        {"TO_UPPER;", "name", 0, "name"},
        {"UNKNOWN", "name", 0, "name"},
    };
    // Numbering adds the file index to the schema: 001 at index 2 gives 003, 0145 at index 1 gives
    // 0146, 001 at 999 widens to 1000, and 7 at 3 gives 10. Places marked '#' are not padded, so
    // ##24 gives 24 at index 0 and 100 at index 76. An empty schema leaves the name, and actions
    // meant for the other list, or unknown ones, change nothing without failing.
    for (const ApplyCase& c : cases) {
        const TActionResult r = Apply(QString::fromUtf8(c.action), QString::fromUtf8(c.current), c.fileIndex);
        EXPECT_FALSE(r.Failed()) << c.action << ": " << r.ErrorText.toStdString();
        EXPECT_EQ(r.Result, QString::fromUtf8(c.expected)) << c.action << " on " << c.current;
    }
}

TEST(ApplyAction, ExtensionListAndConstantExtension) {
    // In the extension list the constant extension is trimmed and loses a leading dot; an empty
    // one clears the extension.
    EXPECT_EQ(Apply("CHANGE_EXTENSION:.jpg;", "txt", 0, true).Result, "jpg");
    EXPECT_EQ(Apply("CHANGE_EXTENSION:jpg;", "txt", 0, true).Result, "jpg");
    EXPECT_EQ(Apply("CHANGE_EXTENSION:;", "txt", 0, true).Result, "");
    EXPECT_EQ(Apply("change_extension: tar.gz ;", "txt", 0, true).Result, "tar.gz");
    EXPECT_EQ(Apply("FIRST_TO_UPPER", "", 0, true).Result, "");
}

TEST(ApplyAction, ErrorsLeaveTheValueAndCarryTheMessage) {
    const struct {
        const char* action;
        const char* message;
    } cases[] = {
        {"CUT_PREFIX:abc;", "'abc' is not a valid integer value"},
        {"CUT_SUFFIX: 3;", "' 3' is not a valid integer value"},
        {"CUT_SUFFIX:;", "'' is not a valid integer value"},
        {"CUT_PREFIX:99999999999;", "'99999999999' is not a valid integer value"},
        {"USE_NUMERIC_SCHEMA:A1;APPLYING:PREFIX;SEPARATOR:_;", "'A1' is not a valid integer value"},
        {"USE_NUMERIC_SCHEMA:#0#1;APPLYING:PREFIX;SEPARATOR:_;", "'0#1' is not a valid integer value"},
        {"REPLACE_REGEX:IMG_(\\d;REPLACE_WITH:x;", "Missing closing parenthesis at position 7"},
    };
    // Each failure keeps the given value in Result and carries only the message. Counts are not
    // trimmed, so ' 3' fails, and they must fit an integer; a schema's leading '#' is left out of
    // the number quoted in its message.
    for (const auto& c : cases) {
        const TActionResult r = Apply(QString::fromUtf8(c.action), "keep");
        EXPECT_EQ(r.ErrorText, QString::fromUtf8(c.message)) << c.action;
        EXPECT_EQ(r.Result, "keep");
    }
    // An expression can use the current value directly, apostrophe included.
    EXPECT_EQ(Apply("EXPRESSION:upper(<CURRENT_NAME>);", "it's").Result, "IT'S");
    const TActionResult rule = Apply("EXPRESSION:upper(<CURRENT_NAME>, 1);", "keep");
    // A failing expression's message shows the rule with the placeholder replaced by the quoted
    // current value.
    EXPECT_TRUE(rule.ErrorText.startsWith("Unable to process expression:\nupper('keep', 1)"));
    EXPECT_EQ(rule.Result, "keep");
    EXPECT_EQ(Apply("EXPRESSION:;", "keep").Result, "keep"); // an empty rule changes nothing
}

// Multi-letter capitals are fully capital only between Latin capitals, as in AЩB; otherwise,
// including next to Cyrillic capitals, only their first letter is. The hard and soft signs vanish,
// and Latin letters, digits and signs pass through unchanged.
TEST(Transliteration, CapitalsFollowLatinNeighbours) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"ЩИТ", "SchIT"},
        {"AЩB", "ASCHB"},
        {"AЩ", "ASch"},
        {"щука", "schuka"},
        {"Юля Ёж", "Yulya Yoj"},
        {"ЪьЫ", "Y"},
        {"Ґалїця Ўєі", "Galitsya Uei"},
        {"ÀЖÉ", "ÀJÉ"}, // Latin-1 capitals count as neighbours
        {"AЖ1", "AJ1"}, // digits do not
        {"aЖb", "aJb"}, // lower-case letters change under upper-casing
        {"X-Y", "X-Y"},
        {"Тест 2026!", "Test 2026!"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TransliterateCyrillic(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(CheckEnumerationSchemas, ChecksEveryEnumerationOfTheFilenameList) {
    // Builds a list with the schema under test as action 2, behind a TO_UPPER, so the messages
    // name action 2.
    const auto check = [](const char* schema, qsizetype files) {
        return CheckEnumerationSchemas(
            {"TO_UPPER", QStringLiteral("USE_NUMERIC_SCHEMA:%1;APPLYING:REPLACE;SEPARATOR:;").arg(schema)},
            files);
    };
    const QString tooSmall =
        "Action 2: Enumeration schema dimension does not correspond to the number of files.\n"
        "Please extend the schema dimension by adding symbols to the left.";
    // The last number is the start plus the file count minus one, and it must fit the schema's
    // places: 0 gives 0 to 9, so 10 files fit and 11 do not; ##24 reaches 24 + 9975 = 9999 with
    // 9976 files; 99 fits one file only.
    EXPECT_EQ(check("0", 10), "");
    EXPECT_EQ(check("0", 11), tooSmall);
    EXPECT_EQ(check("##24", 9976), "");
    EXPECT_EQ(check("##24", 9977), tooSmall);
    EXPECT_EQ(check("99", 1), "");
    EXPECT_EQ(check("99", 2), tooSmall);
    EXPECT_EQ(check("0001", 9999), "");
    EXPECT_EQ(check("00000000000000000001", 100000), ""); // beyond 64 bits of room
    // An empty schema, a non-digit, or a schema of '#' alone is invalid before any counting.
    EXPECT_EQ(check("", 1), "Action 2: Invalid enumeration schema.");
    EXPECT_EQ(check("1a", 1), "Action 2: Invalid enumeration schema.");
    EXPECT_EQ(check("#", 1), "Action 2: Invalid enumeration schema.");
    // The first failing action ends the check; other kinds are not looked at.
    EXPECT_EQ(CheckEnumerationSchemas({"USE_NUMERIC_SCHEMA:x;", "USE_NUMERIC_SCHEMA:9;"}, 5),
              "Action 1: Invalid enumeration schema.");
    // The keyword is matched whatever its letter case, and the action number follows the action's
    // place in the list.
    EXPECT_EQ(CheckEnumerationSchemas({"use_numeric_schema:9;"}, 5),
              QString(tooSmall).replace("Action 2", "Action 1"));
    // Actions that are not enumerations never fail the check, however many files there are.
    EXPECT_EQ(CheckEnumerationSchemas({"ADD_PREFIX:x;"}, 1000000), "");
}

TEST(NewName, SplitsAndJoinsNameAndExtension) {
    const struct {
        const char* path;
        const char* name;
        const char* ext;
    } splits[] = {
        {"/a/report.final.txt", "report.final", "txt"},
        {"/a/.profile", "", "profile"},
        {"/a/README", "README", ""},
        {"/a/b.c/noext", "noext", ""},
        {"/a/trailing.", "trailing", ""},
        {"rel.txt", "rel", "txt"},
    };
    for (const auto& s : splits) {
        // The split is at the last dot of the file name: a name with only a leading dot is all
        // extension, a trailing dot gives an empty extension, and dots in folder names are
        // ignored.
        const TNameParts parts = SplitFileName(QString::fromUtf8(s.path));
        EXPECT_EQ(parts.Name, s.name) << s.path;
        EXPECT_EQ(parts.Ext, s.ext) << s.path;
    }

    const auto newName = [](const char* path, const QStringList& names, const QStringList& exts) {
        // Only the new file name is kept, and both options are off.
        return ComputeNewName(QString::fromUtf8(path), 0, names, exts, {false, false}, Locale).FileName;
    };
    // Without an extension no dot is added; the extension list works on the extension alone, so
    // TO_UPPER on .profile keeps the empty name before the dot.
    EXPECT_EQ(newName("/a/README", {"TO_UPPER"}, {}), "README");
    EXPECT_EQ(newName("/a/readme", {"TO_UPPER"}, {"FIRST_TO_UPPER"}), "README");
    EXPECT_EQ(newName("/a/.profile", {"ADD_PREFIX:x;"}, {}), "x.profile");
    EXPECT_EQ(newName("/a/.profile", {}, {"TO_UPPER"}), ".PROFILE");
    EXPECT_EQ(newName("/a/photo.jpeg", {}, {"CHANGE_EXTENSION:;"}), "photo");
    // The name is trimmed before joining, so the blank suffix and the tab prefix vanish, and '
    // jpg' becomes jpg.
    EXPECT_EQ(newName("/a/photo.jpeg", {"ADD_SUFFIX: ;", "ADD_PREFIX:\t;"}, {"CHANGE_EXTENSION: jpg;"}),
              "photo.jpg");
    EXPECT_EQ(newName("/a/photo.jpeg", {}, {}), "photo.jpeg");
}

TEST(NewName, FailuresAndBreakOnError) {
    const QStringList names{"ADD_PREFIX:a_;", "CUT_PREFIX:x;", "ADD_SUFFIX:_z;", "CUT_SUFFIX:y;", "TO_UPPER"};
    const QStringList exts{"TO_UPPER"};

    // Without BreakOnError the later actions still run on the name as it stood; the last error is kept.
    TNewName r = ComputeNewName("/d/file.txt", 0, names, exts, {false, true}, Locale);
    // The failure empties the file name, and the error kept is the later one, from CUT_SUFFIX.
    EXPECT_TRUE(r.Failed);
    EXPECT_TRUE(r.FileName.isEmpty());
    EXPECT_EQ(r.ErrorText, "'y' is not a valid integer value");
    ASSERT_EQ(r.Steps.size(), 5); // extension actions are not applied after a failure
    EXPECT_EQ(r.Steps[0].ShownName, "a_file.txt");
    EXPECT_EQ(r.Steps[1].ShownName, "???");
    EXPECT_EQ(r.Steps[1].ErrorText, "'x' is not a valid integer value");
    EXPECT_EQ(r.Steps[2].ShownName, "a_file_z.txt");
    // The extension stays txt because extension actions are skipped once a step has failed.
    EXPECT_EQ(r.Steps[4].ShownName, "A_FILE_Z.txt");

    r = ComputeNewName("/d/file.txt", 0, names, exts, {true, true}, Locale);
    EXPECT_EQ(r.ErrorText, "'x' is not a valid integer value");
    // With BreakOnError on, the run stops at the first failure, so only the steps up to CUT_PREFIX
    // are kept.
    ASSERT_EQ(r.Steps.size(), 2);

    // Extension steps show the base name and the trimmed extension, without a dot when it is empty.
    r = ComputeNewName("/d/file", 0, {"ADD_SUFFIX:1;"}, {"ADD_SUFFIX: ;", "CHANGE_EXTENSION:png;"},
                       {false, true}, Locale);
    EXPECT_FALSE(r.Failed);
    ASSERT_EQ(r.Steps.size(), 3);
    // The blank extension suffix trims to empty, so step 2 shows no dot.
    EXPECT_EQ(r.Steps[0].ShownName, "file1");
    EXPECT_EQ(r.Steps[1].ShownName, "file1");
    EXPECT_EQ(r.Steps[2].ShownName, "file1.png");
    EXPECT_EQ(r.FileName, "file1.png");

    // A failing extension action stops the extension list the same way.
    r = ComputeNewName("/d/file.txt", 0, {}, {"CUT_SUFFIX:q;", "TO_UPPER"}, {true, true}, Locale);
    EXPECT_TRUE(r.Failed);
    // With an empty name list the only steps are extension steps: the first one fails and no step
    // follows it.
    EXPECT_EQ(r.Steps.size(), 1);
}
} // namespace
