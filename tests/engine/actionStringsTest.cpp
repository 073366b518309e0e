// Readers, writers and list display of action strings, including the quirks stored projects rely on.
#include "engine/actionStrings.h"
#include "platform/localeInfo.h"

#include <gtest/gtest.h>

namespace {
// One recognition case: the action text, whether it stands in the extension list, and the expected
// kind as its integer value.
struct KindCase {
    const char* text;
    bool isExtension;
    int kind; // -1: not recognised
};

// The expected numbers are the kinds' integer values, from 0 for ChangeExtension to 11 for
// CyrillicToTranslit. CHANGE_EXTENSION counts only in the extension list, letter case is ignored,
// and parameterless keywords must match the whole string, so a trailing ';' or ':' makes them
// unknown.
TEST(ActionStrings, RecognisesKindsAsTheEngineDoes) {
    const KindCase cases[] = {
        {"CHANGE_EXTENSION:jpg;", true, 0},
        {"CHANGE_EXTENSION:.txt;", false, -1}, // not offered in the filename list
        {"USE_NUMERIC_SCHEMA:001;APPLYING:PREFIX;SEPARATOR:_;", false, 1},
        {"TO_UPPER", false, 2},
        {"to_upper", true, 2},
        {"TO_UPPER;", false, -1}, // a whole-string keyword with a ";" is no kind at all
        {"TO_LOWER", false, 3},
        {"FIRST_TO_UPPER", false, 4},
        {"REPLACE_SUBSTRING:a;REPLACE_WITH:b;", false, 5},
        {"ADD_PREFIX:x;", false, 6},
        {"ADD_SUFFIX:x;", false, 7},
        {"CUT_PREFIX:3;", false, 8},
        {"CUT_SUFFIX:3;", false, 9},
        {"EXPRESSION:upper(<CURRENT_NAME>);", false, 10},
        {"CYRILLIC_TO_TRANSLIT", false, 11},
        {"CYRILLIC_TO_TRANSLIT:", false, -1},
        {"", false, -1},
        {"SOMETHING_ELSE:1;", true, -1},
    };
    for (const KindCase& c : cases) {
        const auto kind = RecognizeActionKind(QString::fromUtf8(c.text), c.isExtension);
        // A missing kind is mapped to -1 so that both outcomes compare against one int column.
        EXPECT_EQ(kind ? static_cast<int>(*kind) : -1, c.kind) << c.text;
    }
}

TEST(ActionStrings, FieldReaders) {
    // The extension reader trims blanks, drops a single leading dot, and gives an empty text when
    // the field or its ':' is missing.
    EXPECT_EQ(ReadExtensionField("CHANGE_EXTENSION:jpg;"), "jpg");
    EXPECT_EQ(ReadExtensionField("CHANGE_EXTENSION: .jpg ;"), "jpg");
    EXPECT_EQ(ReadExtensionField("CHANGE_EXTENSION:..jpg;"), ".jpg"); // only one dot goes
    EXPECT_EQ(ReadExtensionField("CHANGE_EXTENSION:;"), "");
    EXPECT_EQ(ReadExtensionField("CHANGE_EXTENSION"), "");

    // The value is everything after the first ':' minus its final character, so 'x;y;' keeps its
    // inner ';' and 'New ;' keeps its blank.
    EXPECT_EQ(ReadValueField("ADD_PREFIX:x;y;"), "x;y");
    EXPECT_EQ(ReadValueField("ADD_PREFIX:New ;"), "New ");
    EXPECT_EQ(ReadValueField("ADD_PREFIX:ab"), "a"); // the last character is always dropped
    EXPECT_EQ(ReadValueField("ADD_PREFIX"), "");

    // Schema and mode are trimmed and the mode is upper-cased ('suffix' reads as SUFFIX), while
    // the separator keeps its single blank, because a space is a separator choice of its own.
    const QString enumeration = "USE_NUMERIC_SCHEMA: 01 ;APPLYING: suffix ;SEPARATOR: ;";
    EXPECT_EQ(ReadSchema(enumeration), "01");
    EXPECT_EQ(ReadApplyingMode(enumeration), "SUFFIX");
    EXPECT_EQ(ReadSeparator(enumeration), " ");
    // Each of the three fields needs its closing ';'; without it, or without its keyword, the
    // reader gives an empty text.
    EXPECT_EQ(ReadSchema("USE_NUMERIC_SCHEMA:001"), ""); // missing ";"
    EXPECT_EQ(ReadApplyingMode("USE_NUMERIC_SCHEMA:1;APPLYING:PREFIX"), "");
    EXPECT_EQ(ReadSeparator("USE_NUMERIC_SCHEMA:1;APPLYING:PREFIX;SEPARATOR:_"), "");
    EXPECT_EQ(ReadApplyingMode("USE_NUMERIC_SCHEMA:1;"), "");

    // The keyword searches find the first occurrence, also inside a typed value.
    EXPECT_EQ(ReadApplyingMode("USE_NUMERIC_SCHEMA:APPLYING:SUFFIX;APPLYING:PREFIX;SEPARATOR:;"), "SUFFIX");
    // The value runs from the first 'SEPARATOR:' to the next ';', so the typed 'SEPARATOR:x' comes
    // back whole.
    EXPECT_EQ(ReadSeparator("USE_NUMERIC_SCHEMA:1;APPLYING:PREFIX;SEPARATOR:SEPARATOR:x;"), "SEPARATOR:x");
    // The first REPLACE_WITH here is the word typed as the text to replace, so the reader starts
    // there and returns the real keyword together with its value.
    EXPECT_EQ(ReadReplaceWith("REPLACE_SUBSTRING:REPLACE_WITH;REPLACE_WITH:x;"), "REPLACE_WITH:x");

    // The text to replace ends at its first ';', so 'a;b' reads as 'a' and the 'b;' before
    // REPLACE_WITH is ignored; this text is not trimmed.
    EXPECT_EQ(ReadReplaceWhat("REPLACE_SUBSTRING:a;b;REPLACE_WITH:c;"), "a");
    EXPECT_EQ(ReadReplaceWith("REPLACE_SUBSTRING:a;b;REPLACE_WITH:c;"), "c");
    EXPECT_EQ(ReadReplaceWhat("REPLACE_SUBSTRING: a ;REPLACE_WITH:b;"), " a ");
    // The flag is found whatever its letter case, but the flag alone, without the replace fields
    // before it, reads as false.
    EXPECT_FALSE(ReadCaseSensitive("REPLACE_SUBSTRING:a;REPLACE_WITH:b;"));
    EXPECT_TRUE(ReadCaseSensitive("REPLACE_SUBSTRING:a;REPLACE_WITH:b;CASE_SENSITIVE;"));
    EXPECT_TRUE(ReadCaseSensitive("replace_substring:a;replace_with:b;case_sensitive;"));
    EXPECT_FALSE(ReadCaseSensitive("CASE_SENSITIVE;"));
}

TEST(ActionStrings, EncodeWritesEveryKind) {
    // EncodeAction writes only the fields of the chosen kind, and v is reset before each new kind.
    TActionEditorValues v;
    v.Action = TActionKind::ChangeExtension;
    v.Ext = "jpg";
    EXPECT_EQ(EncodeAction(v), "CHANGE_EXTENSION:jpg;");

    v = {};
    v.Action = TActionKind::UseNumericSchema;
    v.Schema = "001";
    v.Applying = TSchemaApplying::Prefix;
    v.Separator = TSeparatorChoice::Underscore;
    EXPECT_EQ(EncodeAction(v), "USE_NUMERIC_SCHEMA:001;APPLYING:PREFIX;SEPARATOR:_;");
    v.Applying = TSchemaApplying::Replace; // the separator is disabled, so empty
    v.Schema = "0001";
    // Replace mode writes an empty separator even though Underscore is still chosen, and the new
    // schema is written as typed.
    EXPECT_EQ(EncodeAction(v), "USE_NUMERIC_SCHEMA:0001;APPLYING:REPLACE;SEPARATOR:;");
    v.Applying = TSchemaApplying::Suffix;
    v.Separator = TSeparatorChoice::Other;
    v.OtherSeparator = "-=";
    // With Other chosen, the typed text is written as it stands, even when it has two characters.
    EXPECT_EQ(EncodeAction(v), "USE_NUMERIC_SCHEMA:0001;APPLYING:SUFFIX;SEPARATOR:-=;");

    v = {};
    v.Action = TActionKind::ReplaceSubstring;
    v.ReplaceWhat = "IMG";
    v.ReplaceWith = "Photo";
    v.CaseSensitive = true;
    EXPECT_EQ(EncodeAction(v), "REPLACE_SUBSTRING:IMG;REPLACE_WITH:Photo;CASE_SENSITIVE;");
    v.CaseSensitive = false;
    EXPECT_EQ(EncodeAction(v), "REPLACE_SUBSTRING:IMG;REPLACE_WITH:Photo;");

    v = {};
    v.Action = TActionKind::CutSuffix;
    v.CutChars = " 3 ";
    // The cut count is trimmed, while the prefix text, kept in the Ext field, is written with its
    // blanks.
    EXPECT_EQ(EncodeAction(v), "CUT_SUFFIX:3;");
    v.Action = TActionKind::AddPrefix;
    v.Ext = " New ";
    EXPECT_EQ(EncodeAction(v), "ADD_PREFIX: New ;");
    v.Action = TActionKind::Expression;
    v.Expression = "upper(<CURRENT_NAME>)";
    EXPECT_EQ(EncodeAction(v), "EXPRESSION:upper(<CURRENT_NAME>);");
    for (const auto kind : {TActionKind::ToUpper, TActionKind::ToLower, TActionKind::FirstToUpper,
                            TActionKind::CyrillicToTranslit}) {
        v.Action = kind;
        // The four parameterless kinds are written as their bare keyword.
        EXPECT_EQ(EncodeAction(v), ActionKeyword(kind));
    }
}

TEST(ActionStrings, DecodeFillsTheEditorAndRoundTrips) {
    // DecodeAction takes the kind from the caller and fills the editor fields that match it.
    TActionEditorValues v = DecodeAction("CUT_PREFIX:3;", TActionKind::CutPrefix);
    EXPECT_EQ(v.CutChars, "3");

    // A prefix's trailing blank is lost when the action is opened and confirmed again.
    v = DecodeAction("ADD_PREFIX:New ;", TActionKind::AddPrefix);
    EXPECT_EQ(v.Ext, "New");
    EXPECT_EQ(EncodeAction(v), "ADD_PREFIX:New;");

    v = DecodeAction("CHANGE_EXTENSION:.txt;", TActionKind::ChangeExtension);
    // This differs from ReadExtensionField, which drops the dot.
    EXPECT_EQ(v.Ext, ".txt"); // the editor keeps the dot

    struct SeparatorCase {
        const char* text;
        TSeparatorChoice choice;
        const char* other;
    };
    // A blank, '_' and '.' map to their own choices, an empty separator maps to None, and any
    // other text maps to Other with that text; each string must encode back unchanged.
    const SeparatorCase separators[] = {
        {"USE_NUMERIC_SCHEMA:01;APPLYING:SUFFIX;SEPARATOR: ;", TSeparatorChoice::Space, ""},
        {"USE_NUMERIC_SCHEMA:01;APPLYING:SUFFIX;SEPARATOR:_;", TSeparatorChoice::Underscore, ""},
        {"USE_NUMERIC_SCHEMA:01;APPLYING:SUFFIX;SEPARATOR:.;", TSeparatorChoice::Period, ""},
        {"USE_NUMERIC_SCHEMA:01;APPLYING:SUFFIX;SEPARATOR:;", TSeparatorChoice::None, ""},
        {"USE_NUMERIC_SCHEMA:01;APPLYING:SUFFIX;SEPARATOR:--;", TSeparatorChoice::Other, "--"},
    };
    for (const SeparatorCase& c : separators) {
        v = DecodeAction(c.text, TActionKind::UseNumericSchema);
        EXPECT_EQ(v.Separator, c.choice) << c.text;
        EXPECT_EQ(v.OtherSeparator, c.other) << c.text;
        EXPECT_EQ(v.Applying, TSchemaApplying::Suffix);
        EXPECT_EQ(EncodeAction(v), c.text);
    }
    // An unknown mode falls back to Replace.
    v = DecodeAction("USE_NUMERIC_SCHEMA:01;APPLYING:SIDEWAYS;SEPARATOR:;", TActionKind::UseNumericSchema);
    EXPECT_EQ(v.Applying, TSchemaApplying::Replace);

    for (const char* text : {"REPLACE_SUBSTRING:IMG;REPLACE_WITH:Photo;CASE_SENSITIVE;",
                             "REPLACE_SUBSTRING: ;REPLACE_WITH:_;", "EXPRESSION:upper(<CURRENT_NAME>);"}) {
        const QString action = QString::fromUtf8(text);
        // A full round trip through the row split, its kind and the editor: the case flag, a
        // one-blank text to replace and an expression all come back exactly.
        EXPECT_EQ(EncodeAction(DecodeAction(action, ActionRowKind(SplitActionRow(action)))), action);
    }
}

TEST(ActionStrings, EditorInputChecks) {
    TActionEditorValues v;
    v.Action = TActionKind::UseNumericSchema;
    v.Schema = "";
    // An empty schema leaves the input incomplete; a single digit completes it.
    EXPECT_FALSE(ActionEditorInputComplete(v));
    v.Schema = "1";
    EXPECT_TRUE(ActionEditorInputComplete(v));
    v.Separator = TSeparatorChoice::Other; // "Other:" needs its text, whatever the mode
    EXPECT_FALSE(ActionEditorInputComplete(v));
    v.OtherSeparator = " ";
    // A single blank counts as separator text.
    EXPECT_TRUE(ActionEditorInputComplete(v));

    v = {};
    v.Action = TActionKind::ReplaceSubstring;
    EXPECT_FALSE(ActionEditorInputComplete(v));
    v.ReplaceWhat = " ";
    // A blank-only text to replace is enough here, while a blank-only prefix further down is not.
    EXPECT_TRUE(ActionEditorInputComplete(v));
    v.ReplaceWhat = "a:b"; // the text to replace is never checked
    EXPECT_EQ(FindForbiddenCharacters(v), TEditorField::None);
    v.ReplaceWith = "x?";
    EXPECT_EQ(FindForbiddenCharacters(v), TEditorField::ReplaceWith);

    v = {};
    v.Action = TActionKind::AddPrefix;
    v.Ext = "  ";
    EXPECT_FALSE(ActionEditorInputComplete(v));
    v.Ext = "a:b";
    EXPECT_TRUE(ActionEditorInputComplete(v));
    // Completeness and forbidden characters are separate checks: 'a:b' passes the first and fails
    // the second, which names the Ext field.
    EXPECT_EQ(FindForbiddenCharacters(v), TEditorField::Ext);
    v.Ext = "a\\b"; // a backslash names a subfolder and is allowed
    EXPECT_EQ(FindForbiddenCharacters(v), TEditorField::None);

    v = {};
    v.Action = TActionKind::UseNumericSchema;
    v.Separator = TSeparatorChoice::Other;
    v.OtherSeparator = "<";
    // The Other separator text is checked for the same characters.
    EXPECT_EQ(FindForbiddenCharacters(v), TEditorField::OtherSeparator);

    // The message lists each forbidden character, separated by blanks, after a line break.
    EXPECT_EQ(ForbiddenCharactersMessage(),
              "File names must not contain the following characters: \n/ | < > \" : * ?");
}

TEST(ActionStrings, RowsSplitAndJoinBackExactly) {
    // The row splits at the first ':' into the type and the rest, keeping every blank and ';'.
    const TActionRow row = SplitActionRow("USE_NUMERIC_SCHEMA:01;APPLYING:SUFFIX;SEPARATOR: ;");
    EXPECT_EQ(row.Type, "USE_NUMERIC_SCHEMA");
    EXPECT_EQ(row.Parameters, "01;APPLYING:SUFFIX;SEPARATOR: ;");
    for (const char* text :
         {"TO_UPPER", "CHANGE_EXTENSION:;", "EXPRESSION:iif(1>0, 'a:b', 'c');", "ADD_PREFIX:x;y;"}) {
        // Joining must give back the exact text, also with no ':' at all, with an empty parameter,
        // or with ':' inside an expression.
        EXPECT_EQ(JoinActionRow(SplitActionRow(QString::fromUtf8(text))), text);
    }
    EXPECT_EQ(ActionRowKind({"cut_suffix", "3;"}), TActionKind::CutSuffix);
    // A type of no known kind maps to ChangeExtension, as rows opened in TActionListEdit do.
    EXPECT_EQ(ActionRowKind({"WHATEVER", ""}), TActionKind::ChangeExtension);
    EXPECT_FALSE(ActionHasParameters(ActionRowKind({"TO_LOWER", ""})));
}

TEST(ActionStrings, ChoiceLists) {
    // The filename list offers 12 kinds and the extension list 13, the extra one being
    // ChangeExtension in first place; both lists end with ReplaceRegex.
    EXPECT_EQ(ActionChoices(false).size(), 12);
    EXPECT_EQ(ActionChoices(false).first(), TActionKind::UseNumericSchema);
    EXPECT_EQ(ActionChoices(false).last(), TActionKind::ReplaceRegex);
    EXPECT_EQ(ActionChoices(true).size(), 13);
    EXPECT_EQ(ActionChoices(true).last(), TActionKind::ReplaceRegex);
    EXPECT_EQ(ActionKindName(TActionKind::ReplaceRegex), "Replace by regular expression");
    EXPECT_EQ(ActionKindName(ActionChoices(true).at(0)), "Set constant extension");
    EXPECT_EQ(ActionKindName(TActionKind::CyrillicToTranslit), "Convert cyrillic symbols to translit");
}

TEST(ActionStrings, PreviewColumnShowsEachStepOfTheFirstFile) {
    const TLocaleInfo locale = TLocaleInfo::Fixed();
    const QStringList files{"/photos/img_01.jpeg", "/photos/other.png"};
    const QStringList nameActions{"ADD_PREFIX:x_;", "USE_NUMERIC_SCHEMA:001;APPLYING:SUFFIX;SEPARATOR:-;",
                                  "CUT_PREFIX:abc;", "TO_UPPER"};
    // There is one entry per action, each the first file's full name after that step; the failing
    // CUT_PREFIX shows 'ERROR: ' and its message, and the step after it is left empty. The second
    // file is not used.
    EXPECT_EQ(
        ActionListPreview(nameActions, false, files, locale),
        (QStringList{"x_img_01.jpeg", "x_img_01-001.jpeg", "ERROR: 'abc' is not a valid integer value", ""}));

    // For the extension list each entry joins the unchanged name with the extension, and keeps the
    // dot even when the extension becomes empty.
    const QStringList extActions{"CHANGE_EXTENSION:jpg;", "TO_UPPER", "CHANGE_EXTENSION:;"};
    EXPECT_EQ(ActionListPreview(extActions, true, files, locale),
              (QStringList{"img_01.jpg", "img_01.JPG", "img_01."}));

    // A file without an extension shows no dot in the filename list.
    EXPECT_EQ(ActionListPreview(nameActions, false, {"/a/noext"}, locale).first(), "x_noext");
    // With no files the column still has one empty entry per action.
    EXPECT_EQ(ActionListPreview(nameActions, false, {}, locale), QStringList(4));
}
} // namespace

// Kind 12 stores its ";" as "\;" and reads its values in order, so any pattern and replacement come back as
// typed, keywords included; only a value ending in a backslash would join the ";" after it.
TEST(ActionStrings, RegexActionRoundTripsEveryValue) {
    // Each case holds the editor values and the exact stored string they must encode to.
    const struct {
        const char* pattern;
        const char* replacement;
        bool caseSensitive;
        const char* stored;
    } cases[] = {
        {"IMG_(\\d+)", "photo-$1", false, "REPLACE_REGEX:IMG_(\\d+);REPLACE_WITH:photo-$1;"},
        {"a;b", "x;y", true, "REPLACE_REGEX:a\\;b;REPLACE_WITH:x\\;y;CASE_SENSITIVE;"},
        {"a\\;b", "", false, "REPLACE_REGEX:a\\\\;b;REPLACE_WITH:;"},
        {"REPLACE_WITH:(x)|CASE_SENSITIVE;", "${1}REPLACE_WITH", false,
         "REPLACE_REGEX:REPLACE_WITH:(x)|CASE_SENSITIVE\\;;REPLACE_WITH:${1}REPLACE_WITH;"},
        {"[|*?<>:]", "_", true, "REPLACE_REGEX:[|*?<>:];REPLACE_WITH:_;CASE_SENSITIVE;"},
        {"^(.)(.*)$", "$2$1", false, "REPLACE_REGEX:^(.)(.*)$;REPLACE_WITH:$2$1;"},
    };
    for (const auto& c : cases) {
        TActionEditorValues v;
        v.Action = TActionKind::ReplaceRegex;
        v.ReplaceWhat = QString::fromUtf8(c.pattern);
        v.ReplaceWith = QString::fromUtf8(c.replacement);
        v.CaseSensitive = c.caseSensitive;
        // None of these values sits where it would be read back wrongly.
        EXPECT_EQ(FindMisreadValue(v).Field, TEditorField::None) << c.pattern;
        const QString stored = EncodeAction(v);
        // Only ';' is escaped: the third pattern, a\;b, keeps its backslash and its ';' gains a
        // backslash of its own.
        EXPECT_EQ(stored, QString::fromUtf8(c.stored));
        // The kind is recognised in both lists, unlike CHANGE_EXTENSION.
        ASSERT_EQ(RecognizeActionKind(stored, false), TActionKind::ReplaceRegex);
        ASSERT_EQ(RecognizeActionKind(stored, true), TActionKind::ReplaceRegex);
        const TActionEditorValues read = DecodeAction(stored, TActionKind::ReplaceRegex);
        EXPECT_EQ(read.ReplaceWhat, v.ReplaceWhat);
        EXPECT_EQ(read.ReplaceWith, v.ReplaceWith);
        EXPECT_EQ(read.CaseSensitive, v.CaseSensitive);
        // An empty error text means the stored action is accepted, pattern included.
        EXPECT_EQ(ActionStringError(stored, false), "") << c.stored;
        EXPECT_EQ(JoinActionRow(SplitActionRow(stored)), stored);
        EXPECT_EQ(ActionRowKind(SplitActionRow(stored)), TActionKind::ReplaceRegex);
    }

    TActionEditorValues v;
    v.Action = TActionKind::ReplaceRegex;
    // The pattern ends in a backslash (the literal holds two), which would join the ';' after it,
    // so the pattern field is reported.
    v.ReplaceWhat = "a\\\\";
    EXPECT_EQ(FindMisreadValue(v).Field, TEditorField::ReplaceWhat);
    v.ReplaceWhat = "a";
    // The same holds for a replacement that ends in one backslash.
    v.ReplaceWith = "b\\";
    EXPECT_EQ(FindMisreadValue(v).Field, TEditorField::ReplaceWith);
    // The forbidden characters count in the replacement only.
    v.ReplaceWhat = "a|b*";
    v.ReplaceWith = "c";
    EXPECT_EQ(FindForbiddenCharacters(v), TEditorField::None);
    v.ReplaceWith = "c:d";
    EXPECT_EQ(FindForbiddenCharacters(v), TEditorField::ReplaceWith);
    v.ReplaceWhat.clear();
    // An empty pattern leaves the editor input incomplete, and the stored form is refused too, as
    // the last check shows.
    EXPECT_FALSE(ActionEditorInputComplete(v));

    // The error quotes the stored action and adds the regular-expression message with its offset,
    // here the end of the seven-character pattern.
    EXPECT_EQ(
        ActionStringError("REPLACE_REGEX:IMG_(\\d;REPLACE_WITH:x;", false),
        "The action 'REPLACE_REGEX:IMG_(\\d;REPLACE_WITH:x;' has a regular expression that is not valid: "
        "Missing closing parenthesis at position 7");
    EXPECT_NE(ActionStringError("REPLACE_REGEX:;REPLACE_WITH:x;", false), "");
}
