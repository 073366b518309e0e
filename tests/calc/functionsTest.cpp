// The built-in functions through the calculator: results, kinds, kind checks, error texts and file facts.
#include "calc/calcLiterals.h"
#include "calc/calculator.h"
#include "platform/dateTime.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {
// Thursday, 7 March 2024, 15:04:05.678.
double FixedNow() {
    // This clock is handed to every calculator that Evaluate builds, so date, time and date_time
    // give the same moment on each run. The milliseconds let 'zzz' be checked.
    return Platform::ToDateTimeValue(QDateTime(QDate(2024, 3, 7), QTime(15, 4, 5, 678)));
}

// Holds the text and kind of one evaluation. Kind stays -1 until an outcome fills it.
struct TOutcome {
    QString Text;
    int Kind = -1;
};

// A new calculator is built for each expression, so no setting or state carries from one case to
// the next. The legacy code page only matters for the legacy.txt rows of extract_file_text further
// down.
TOutcome Evaluate(const QString& text, const TLocaleInfo& locale = TLocaleInfo::Fixed(),
                  TLegacyCodePage codePage = TLegacyCodePage::Windows1252) {
    TCalculator calc(locale);
    calc.SetClock(&FixedNow);
    calc.SetLegacyCodePage(codePage);
    const TCalcOutcome parsed = calc.Parse(text);
    // Parse reports results and error messages alike through Text. None of these expressions is
    // expected to cancel.
    EXPECT_FALSE(parsed.Cancelled);
    return TOutcome{parsed.Text, parsed.Kind};
}

struct TCase {
    const char* Expression;
    const char* Result;
    int Kind;
};

// Text and kind are checked separately, each tagged with the expression, so a right text with a
// wrong kind still fails.
void CheckCases(std::initializer_list<TCase> cases) {
    for (const TCase& c : cases) {
        const TOutcome outcome = Evaluate(QString::fromUtf8(c.Expression));
        EXPECT_EQ(outcome.Text, QString::fromUtf8(c.Result)) << c.Expression;
        EXPECT_EQ(outcome.Kind, c.Kind) << c.Expression;
    }
}

// Builds the CalcErr-00001 text for a given name. It is used where the expected message comes from
// a calculator set up outside CheckCases.
QString Mismatch(const char* name) {
    return QStringLiteral("CalcErr-00001: Type mismatch in '%1' function.").arg(QLatin1String(name));
}

TEST(Functions, Numbers) {
    // round sends halves to the even neighbour (2.5 gives 2, 3.5 gives 4, -0.5 gives 0), unlike
    // format_float, which rounds them away from zero. int and frac cut toward zero, so frac(-2.7)
    // is -0.7. Results show 15 significant digits with trailing zeros dropped: power(2, 0.5)
    // prints 1.4142135623731. max, min and power make no kind check, so a string or boolean fails
    // later as a number conversion, not as a type mismatch.
    CheckCases({
        {"round(2.5)", "2", 4},
        {"round(3.5)", "4", 4},
        {"round(-2.5)", "-2", 4},
        {"round(-0.5)", "0", 4},
        {"round(2.51)", "3", 4},
        {"int(-2.7)", "-2", 4},
        {"frac(-2.7)", "-0.7", 4},
        {"frac(5)", "0", 4},
        {"abs(-3)", "3", 4},
        {"sqrt(16)", "4", 4},
        {"power(2, 10)", "1024", 4},
        {"power(2, 0.5)", "1.4142135623731", 4},
        {"exp(0)", "1", 4},
        {"ln(exp(2))", "2", 4},
        {"cos(0) + sin(0) + tan(0)", "1", 4},
        {"atan(1) * 4", "3.14159265358979", 4},
        {"max(-1, -2)", "-1", 4},
        {"min(3, 2.5)", "2.5", 4},
        // No check: any kind is read as a number, so a date counts its days.
        {"max(date, 0)", "45358", 4},
        {"max('a', 1)", "Calculation error: ''a'' is not a valid floating point value", 0},
        {"power(true, 1)", "Calculation error: 'true' is not a valid floating point value", 0},
    });
}

// Faults that would yield NaN, an infinity or a division by zero come back as error texts of kind
// 0. round rejects 1E19 as outside its range, while -9.2E18 still fits and prints in exponent
// form.
TEST(Functions, ArithmeticFaultsBecomeErrorTexts) {
    CheckCases({
        {"sqrt(-1)", "Calculation error: Invalid floating point operation", 0},
        {"ln(0)", "Calculation error: Floating point division by zero", 0},
        {"ln(-1)", "Calculation error: Invalid floating point operation", 0},
        {"exp(1000)", "Calculation error: Floating point overflow", 0},
        {"power(10, 400)", "Calculation error: Floating point overflow", 0},
        {"power(0, -1)", "Calculation error: Floating point division by zero", 0},
        {"power(-8, 1/3)", "Calculation error: Invalid floating point operation", 0},
        {"round(1E19)", "Calculation error: Invalid floating point operation", 0},
        {"round(-9.2E18)", "-9.2E18", 4},
    });
}

TEST(Functions, KindChecksComeFirst) {
    // The kinds of the arguments are checked before any value is read. A date is refused by abs
    // even though max reads one as days. A quoted 'True' is text, not a boolean, for iif. A bare
    // name such as x is refused by sqrt.
    CheckCases({
        {"abs('a')", "CalcErr-00001: Type mismatch in 'abs' function.", 0},
        {"abs(date)", "CalcErr-00001: Type mismatch in 'abs' function.", 0},
        {"round(true)", "CalcErr-00001: Type mismatch in 'round' function.", 0},
        {"sqrt(x)", "CalcErr-00001: Type mismatch in 'sqrt' function.", 0},
        {"format_float(date, '0')", "CalcErr-00001: Type mismatch in 'format_float' function.", 0},
        {"format_date_time(12, 'yyyy')", "CalcErr-00001: Type mismatch in 'format_date_time' function.", 0},
        {"upper(1)", "CalcErr-00001: Type mismatch in 'upper' function.", 0},
        {"pos('a', 1)", "CalcErr-00001: Type mismatch in 'pos' function.", 0},
        // A kind mismatch wins over an unreadable number in another argument.
        {"substr('abc', 2.5, 'x')", "CalcErr-00001: Type mismatch in 'substr' function.", 0},
        {"lpad('a', 3, 0)", "CalcErr-00001: Type mismatch in 'lpad' function.", 0},
        {"iif('True', 1, 2)", "CalcErr-00001: Type mismatch in 'iif' function.", 0},
        {"file_size(1)", "CalcErr-00001: Type mismatch in 'file_size' function.", 0},
        {"number_to_words('1', 'en-US', '')", "CalcErr-00001: Type mismatch in 'number_to_words' function.",
         0},
        {"ordinal_number(1, 'en-US', 'A', 1)", "CalcErr-00001: Type mismatch in 'ordinal_number' function.",
         0},
    });
    // The name in the message is the lower-cased one.
    TCalculator calc(TLocaleInfo::Fixed());
    // With case-insensitive names, ABS still finds abs, and the message names it in lower case.
    calc.SetFunctionNamesCaseSensitive(false);
    EXPECT_EQ(calc.Parse("ABS('a')").Text, Mismatch("abs"));
}

TEST(Functions, DatesAndTimes) {
    // In the Fixed locale, date, time and date_time print as M/D/YYYY and a 12-hour clock, with
    // kinds 11, 12 and 13. add_date_time adds days, with fractions as time of day (0.5 is noon).
    // Its result is kind 13 but prints without a time when that time is midnight.
    // compare_date_time gives -1, 0 or 1, and 45358 is this date's own day count, so it compares
    // equal. In format_date_time, 'nn' and an 'mm' right after 'h' are minutes, and 'ddddd' or an
    // empty pattern give the short date. 1E7 days past the date lies out of range.
    CheckCases({
        {"date", "3/7/2024", 11},
        {"time", "3:04:05 PM", 12},
        {"date_time", "3/7/2024 3:04:05 PM", 13},
        {"emptystr", "", 2},
        {"add_date_time(date, 1)", "3/8/2024", 13},
        {"add_date_time(date, 0.5)", "3/7/2024 12:00:00 PM", 13},
        {"compare_date_time(date, date + 1)", "-1", 4},
        {"compare_date_time(date_time, date)", "1", 4},
        {"compare_date_time(date, 45358)", "0", 4},
        {"date_time_diff(date + 2, date)", "2", 4},
        {"date_time_diff(date, add_date_time(date, 0.25))", "-0.25", 4},
        {"format_date_time(date_time, 'yyyy-mm-dd hh:nn:ss.zzz')", "2024-03-07 15:04:05.678", 2},
        {"format_date_time(date_time, 'dddd d mmmm, h:mm am/pm')", "Thursday 7 March, 3:04 pm", 2},
        {"format_date_time(time, 'hh:nn')", "15:04", 2},
        {"format_date_time(date, 'ddddd')", "3/7/2024", 2},
        {"format_date_time(date, '')", "3/7/2024", 2},
        {"format_date_time(add_date_time(date, 1E7), 'yyyy')",
         "Calculation error: '10045358' is not a valid date and time", 0},
    });
}

TEST(Functions, FormatFloatUsesDotAndTheLocaleThousandSeparator) {
    // The function gives text of kind 2 and rounds halves away from zero.
    CheckCases({
        {"format_float(1234.5, '#,##0.00')", "1,234.50", 2},
        {"format_float(2.5, '0')", "3", 2},
        {"format_float(-2.5, '0')", "-3", 2},
        {"format_float(1234.5, '0.00E+00')", "1.23E+03", 2},
        {"format_float(-5, '0;(0)')", "(5)", 2},
        {"format_float(0, '0;(0);\"zero\"')", "zero", 2},
        {"format_float(7, '\"No. \"000')", "No. 007", 2},
        {"format_float(1/3, '')", "0.333333333333333", 2},
    });
    // With this locale the decimal mark stays '.', but grouping takes the locale's '.'. So both
    // separators print as dots: "1.234.50".
    TLocaleInfo german = TLocaleInfo::Fixed();
    german.DecimalSeparator = u',';
    german.ThousandSeparator = u'.';
    EXPECT_EQ(Evaluate("format_float(1234.5, '#,##0.00')", german).Text, "1.234.50");
}

TEST(Functions, Strings) {
    // pos counts from 1, and gives 0 when nothing is found or the needle is empty. substr_count
    // counts matches that do not overlap ('aaaa' holds 'aa' twice). length counts UTF-16 units, so
    // the emoji is 2. digits_only keeps only ASCII digits. string_replace is case-sensitive, does
    // nothing for an empty search, and does not rescan the text it inserts. The nested replacement
    // would reach 64^5 = 1073741824 characters and comes back as an out-of-memory error. upper
    // leaves ß as it is. capitalize starts a word after a space, '-', '(', an apostrophe or a
    // leading '&', but not after '_', '$', a digit or a '&' inside a word.
    CheckCases({
        {"pos('b', 'abc')", "2", 4},
        {"pos('', 'abc')", "0", 4},
        {"pos('x', 'abc')", "0", 4},
        {"substr_count('aaaa', 'aa')", "2", 4},
        {"substr_count('abab', '')", "0", 4},
        {"concat('it''s', ' ok')", "it's ok", 2},
        {"unquote('it''s')", "it's", 2},
        {"length('héllo')", "5", 4},
        {"length('😀')", "2", 4},
        {"trim(' \t a b \t ')", "a b", 2},
        {"trim_left('  a  ') + '|'", "a  |", 2},
        {"trim_right('  a  ') + '|'", "  a|", 2},
        {"remove_digits('IMG_0042')", "IMG_", 2},
        {"digits_only('IMG_0042.jpg')", "0042", 2},
        {"digits_only('٣x')", "", 2},
        {"string_replace('a.b.c', '.', '')", "abc", 2},
        {"string_replace('aaa', 'a', 'aa')", "aaaaaa", 2},
        {"string_replace('ABC', 'b', 'x')", "ABC", 2},
        {"string_replace('abc', '', 'x')", "abc", 2},
        {"length(string_replace(string_replace(string_replace(string_replace(lpad('', 64, 'a'), 'a', "
         "lpad('', 64, 'a')), 'a', lpad('', 64, 'a')), 'a', lpad('', 64, 'a')), 'a', lpad('', 64, 'a')))",
         "Calculation error: Out of memory", 0},
        {"upper('straße ä')", "STRAßE Ä", 2},
        {"lower('ÀB')", "àb", 2},
        {"capitalize('hello wORLD-foo_bar')", "Hello World-Foo_bar", 2},
        {"capitalize('rock&roll')", "Rock&roll", 2},
        {"capitalize('a &b && c&d')", "A &B && C&d", 2},
        {"capitalize('&amp')", "&Amp", 2},
        {"capitalize('o''neil x$y (ÉLAN) über')", "O'Neil X$y (Élan) Über", 2},
        {"capitalize('1st 2nd')", "1st 2nd", 2},
        {"pretty('hELLO wORLD')", "Hello world", 2},
        {"pretty('')", "", 2},
    });
}

TEST(Functions, SubstrAndPaddingBounds) {
    // substr starts at 1, and a start of 0 or below is treated as 1. A length that runs past the
    // end is cut short. A start past the end, or a length of zero or less, gives empty text. $2
    // and $3 are read as the integers 2 and 3. Integer arguments must be plain integers within
    // 2147483647, so 2.5, 1E1 and 2147483648 fail. lpad and rpad cut a longer text down to its
    // start, pad with only the first character of the padding (a space when the padding is empty),
    // give empty text for a size of 0 or less, and fail at 2147483647.
    CheckCases({
        {"substr('abcdef', 0, 3)", "abc", 2},
        {"substr('abcdef', -5, 2)", "ab", 2},
        {"substr('abcdef', 5, 10)", "ef", 2},
        {"substr('abcdef', 6, 1)", "f", 2},
        {"substr('abcdef', 7, 1)", "", 2},
        {"substr('abcdef', 2, -1)", "", 2},
        {"substr('abcdef', 2, 0)", "", 2},
        {"substr('abcdef', $2, $3)", "bcd", 2},
        {"substr('abcdef', 2.5, 1)", "Calculation error: '2.5' is not a valid integer value", 0},
        {"substr('abcdef', 1E1, 1)", "Calculation error: '1E1' is not a valid integer value", 0},
        {"substr('abcdef', 1, 2147483648)", "Calculation error: '2147483648' is not a valid integer value",
         0},
        {"substr('abcdef', 2, 2147483647)", "bcdef", 2},
        {"lpad('7', 3, '0')", "007", 2},
        {"rpad('ab', 4, '') + '|'", "ab  |", 2},
        {"lpad('7', 3, 'xy')", "xx7", 2},
        {"lpad('abcdef', 3, '0')", "abc", 2},
        {"rpad('abcdef', 3, '0')", "abc", 2},
        {"lpad('abc', 3, '0')", "abc", 2},
        {"lpad('abc', -1, '0')", "", 2},
        {"lpad('abc', 0, '0')", "", 2},
        {"lpad('abc', 2147483647, '0')", "Calculation error: Out of memory", 0},
        {"length(rpad('', 100000, 'x'))", "100000", 4},
    });
}

TEST(Functions, Conversions) {
    // to_string keeps the literal text of a number it was given (1.50), but uses the general form
    // for computed values. A date at midnight prints without a time, and booleans print as True.
    // to_number trims spaces, reads exponents, turns booleans into 1 or 0 and dates into day
    // counts. A bare name like abc is text to to_string but fails in to_number.
    CheckCases({
        {"to_string(1.50)", "1.50", 2},
        {"to_string(10/4)", "2.5", 2},
        {"to_string(date)", "3/7/2024", 2},
        {"to_string(time)", "3:04:05 PM", 2},
        {"to_string(date_time)", "3/7/2024 3:04:05 PM", 2},
        {"to_string(add_date_time(date, 0))", "3/7/2024", 2},
        {"to_string(1 < 2)", "True", 2},
        {"to_string(abc)", "abc", 2},
        {"to_string('x') + 'y'", "xy", 2},
        {"to_number('007')", "7", 4},
        {"to_number(' 1.5E2 ')", "150", 4},
        {"to_number(1 < 2)", "1", 4},
        {"to_number(false)", "0", 4},
        {"to_number(date)", "45358", 4},
        {"to_number('x')", "Calculation error: 'x' is not a valid floating point value", 0},
        {"to_number(abc)", "Calculation error: 'abc' is not a valid floating point value", 0},
    });
}

TEST(Functions, IifKeepsTheChosenKind) {
    // The result keeps the kind of the branch that was chosen: text 2, number 4, date 11, time 12,
    // bare name 1, boolean 14. The condition must be a boolean, so 1 is a mismatch.
    CheckCases({
        {"iif(1 > 2, 'x', 3)", "3", 4},
        {"iif(1 < 2, 'x''y', 3)", "x'y", 2},
        {"iif(TRUE, date, 0)", "3/7/2024", 11},
        {"iif(false, 0, time)", "3:04:05 PM", 12},
        {"iif(true, abc, 0)", "abc", 1},
        {"iif(true, 1 = 1, 0)", "True", 14},
        {"iif(1, 1, 2)", "CalcErr-00001: Type mismatch in 'iif' function.", 0},
    });
}

TEST(Functions, PathParts) {
    // Both '/' and '\' separate path parts on every platform. The extension starts at the last '.'
    // of the final name only, so '/a.b/c' has none and '.bashrc' is all extension.
    // extract_file_dir drops only the last separator unless it is the root, which leaves 'a//' for
    // 'a//b'. extract_file_path keeps that separator.
    CheckCases({
        {"extract_file_name('/home/u/a.txt')", "a.txt", 2},
        {"extract_file_name('Artist\\Title.mp3')", "Title.mp3", 2},
        {"extract_file_name('name')", "name", 2},
        {"extract_file_ext('C:\\photos\\a.b\\name')", "", 2},
        {"extract_file_ext('/a/b.tar.gz')", ".gz", 2},
        {"extract_file_ext('.bashrc')", ".bashrc", 2},
        {"extract_file_ext('/a.b/c')", "", 2},
        {"extract_file_dir('/home/u/a.txt')", "/home/u", 2},
        {"extract_file_dir('/a.txt')", "/", 2},
        {"extract_file_dir('a//b')", "a//", 2},
        {"extract_file_dir('dir\\a.txt')", "dir", 2},
        {"extract_file_dir('a.txt')", "", 2},
        {"extract_file_path('/home/u/a.txt')", "/home/u/", 2},
        {"extract_file_path('a.txt')", "", 2},
#ifdef Q_OS_WIN
        {"extract_file_dir('C:\\a.txt')", "C:\\", 2},
        {"extract_file_name('C:file.txt')", "file.txt", 2},
        {"extract_file_dir('C:file.txt')", "C:", 2},
#else
        // ':' is an ordinary character of a file name here.
        {"extract_file_dir('C:\\a.txt')", "C:", 2},
        {"extract_file_name('C:file.txt')", "C:file.txt", 2},
#endif
    });
}

// Each test gets its own temporary folder, and the fixture stops early when it could not be made.
// QTemporaryDir removes the folder when the fixture goes away.
class FileFunctions : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Dir.isValid()); }

    // The QFile closes when Write returns, so the bytes are on disk before any function reads
    // them. The path is returned even if opening failed.
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = Dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // A call with the path as a quoted literal, as custom rules put it in.
    static QString Call(const char* function, const QString& path, const char* rest = "") {
        // Calc::Quote makes the path a string literal, so a name like it's.txt survives. rest is
        // appended after the closing parenthesis, for instance to continue the expression.
        return QString::fromLatin1(function) + u'(' + Calc::Quote(path) + u')' + QString::fromUtf8(rest);
    }

    QTemporaryDir Dir;
};

// A missing file and a folder both have size 0 rather than an error, so arithmetic on the size
// still works. file_exists is false for folders, missing files and the empty path, and stays kind
// 14 throughout. file_version gives empty text, of kind 2 even for a missing file.
TEST_F(FileFunctions, FactsOfFilesFoldersAndMissingNames) {
    const QString file = Write("it's.txt", "abc");
    const QString missing = Dir.filePath("missing.txt");
    EXPECT_EQ(Evaluate(Call("file_size", file)).Text, "3");
    EXPECT_EQ(Evaluate(Call("file_size", missing)).Text, "0");
    EXPECT_EQ(Evaluate(Call("file_size", Dir.path())).Text, "0");
    EXPECT_EQ(Evaluate("round(" + Call("file_size", missing) + " / 1024)").Text, "0");
    EXPECT_EQ(Evaluate(Call("file_exists", file)).Text, "True");
    EXPECT_EQ(Evaluate(Call("file_exists", Dir.path())).Text, "False");
    EXPECT_EQ(Evaluate(Call("file_exists", missing)).Kind, 14);
    EXPECT_EQ(Evaluate(Call("file_exists", missing)).Text, "False");
    EXPECT_EQ(Evaluate(Call("dir_exists", Dir.path())).Text, "True");
    EXPECT_EQ(Evaluate(Call("dir_exists", file)).Text, "False");
    EXPECT_EQ(Evaluate("file_exists('')").Text, "False");
    EXPECT_EQ(Evaluate(Call("file_version", file)).Text, "");
    EXPECT_EQ(Evaluate(Call("file_version", missing)).Kind, 2);
}

// The times are set through a handle that closes at the end of its scope, before any reading. They
// are given and read back as local times.
TEST_F(FileFunctions, TimesAreLocalAndZeroWhenMissing) {
    const QString file = Write("a.txt", "x");
    {
        QFile handle(file);
        ASSERT_TRUE(handle.open(QIODevice::ReadWrite));
        ASSERT_TRUE(handle.setFileTime(QDateTime(QDate(2021, 5, 6), QTime(7, 8, 9)),
                                       QFileDevice::FileModificationTime));
        ASSERT_TRUE(
            handle.setFileTime(QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)), QFileDevice::FileAccessTime));
    }
    EXPECT_EQ(
        Evaluate("format_date_time(" + Call("file_last_modified", file) + ", 'yyyy-mm-dd hh:nn:ss')").Text,
        "2021-05-06 07:08:09");
    EXPECT_EQ(
        Evaluate("format_date_time(" + Call("file_last_accessed", file) + ", 'yyyy-mm-dd hh:nn:ss')").Text,
        "2020-01-02 03:04:05");
    // The date-time kind comes back whatever time the file system offers.
    const TOutcome created = Evaluate(Call("file_created", file));
    EXPECT_EQ(created.Kind, 13);
    // The birth time where the file system keeps one, else the modification time: never before that.
    EXPECT_EQ(Evaluate("compare_date_time(" + Call("file_created", file) + ", 44000)").Text, "1");

    const QString missing = Dir.filePath("missing");
    // For a missing file, each time function gives the zero date, 12/30/1899, still as kind 13 and
    // not as an error.
    for (const char* function : {"file_created", "file_last_modified", "file_last_accessed"}) {
        const TOutcome outcome = Evaluate(Call(function, missing));
        EXPECT_EQ(outcome.Text, "12/30/1899") << function;
        EXPECT_EQ(outcome.Kind, 13) << function;
    }
}

// 5LL << 30 is 5368709120 bytes, beyond what 32 bits hold. The size must therefore come back
// whole. The test skips when the file system refuses to resize.
TEST_F(FileFunctions, SizesBeyondFourGibibytesInFull) {
    const QString path = Dir.filePath("big.bin");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Sparse where the file system allows it, so no disk space is used.
    if (!file.resize(5LL << 30))
        GTEST_SKIP() << "no room for a 5 GiB file here";
    file.close();
    EXPECT_EQ(Evaluate(Call("file_size", path)).Text, "5368709120");
}

// The encoding comes from a byte order mark when there is one. Otherwise UTF-8 is used when it
// fits, and the legacy code page when it does not. The same legacy bytes read under Windows1251
// give another letter. No mark ends up in the text, and length counts "it's hé" as 7.
TEST_F(FileFunctions, TextWithByteOrderMarksUtf8AndTheLegacyCodePage) {
    const QString utf8Bom = Write("bom8.txt", QByteArray("\xEF\xBB\xBFh\xC3\xA9"));
    const QString utf16le = Write("le.txt", QByteArray("\xFF\xFEh\x00\xE9\x00", 6));
    const QString utf16be = Write("be.txt", QByteArray("\xFE\xFF\x00h\x00\xE9", 6));
    const QString utf8 = Write("plain.txt", QByteArray("it's h\xC3\xA9"));
    const QString legacy = Write("legacy.txt", QByteArray("h\xE9"));
    EXPECT_EQ(Evaluate(Call("extract_file_text", utf8Bom)).Text, "hé");
    EXPECT_EQ(Evaluate(Call("extract_file_text", utf16le)).Text, "hé");
    EXPECT_EQ(Evaluate(Call("extract_file_text", utf16be)).Text, "hé");
    EXPECT_EQ(Evaluate(Call("extract_file_text", utf8)).Text, "it's hé");
    EXPECT_EQ(Evaluate(Call("extract_file_text", legacy)).Text, "hé");
    EXPECT_EQ(
        Evaluate(Call("extract_file_text", legacy), TLocaleInfo::Fixed(), TLegacyCodePage::Windows1251).Text,
        QString::fromUtf8("hй"));
    EXPECT_EQ(Evaluate("length(" + Call("extract_file_text", utf8) + ")").Text, "7");

    // Only the prefix and the fact that a reason follows are pinned, not the wording of that
    // reason.
    const TOutcome missing = Evaluate(Call("extract_file_text", Dir.filePath("missing.txt")));
    EXPECT_TRUE(missing.Text.startsWith("Calculation error: ")) << missing.Text.toStdString();
    EXPECT_GT(missing.Text.size(), QString("Calculation error: ").size());
    EXPECT_EQ(missing.Kind, 0);
}

// A text file is read up to 1 MiB; a larger file fails without being read, however large: the sparse files
// here take no disk space, and a 4 GiB one read whole would take a lot of memory.
TEST_F(FileFunctions, TextOfAtMostOneMebibyte) {
    // The file is created empty and then lengthened by POSIX truncate without writing, so no disk
    // space is used. truncate returns 0 on success.
    const auto sparse = [&](const char* name, qint64 size) {
        const QString path = Write(name, QByteArray());
        EXPECT_EQ(::truncate(QFile::encodeName(path).constData(), off_t(size)), 0) << name;
        return path;
    };
    // Exactly 1 << 20 = 1048576 bytes is still read, and the zero bytes count as characters.
    EXPECT_EQ(Evaluate("length(" + Call("extract_file_text", sparse("limit.txt", 1 << 20)) + ")").Text,
              "1048576");
    // One byte over the limit and 4 GiB give the same error naming the path, with kind 0.
    for (const qint64 size : {(qint64(1) << 20) + 1, qint64(4) << 30}) {
        const QString path = sparse("large.txt", size);
        const TOutcome outcome = Evaluate(Call("extract_file_text", path));
        EXPECT_EQ(
            outcome.Text,
            QString("Calculation error: Cannot read file \"%1\". extract_file_text reads files of up to 1 "
                    "MiB")
                .arg(path))
            << size;
        EXPECT_EQ(outcome.Kind, 0);
    }
}

TEST(Functions, NumeralsAreWiredWithTheirArguments) {
    // Language tags ignore case ('UK-ua', 'uk-ua'), and options are '|'-separated Key=Value pairs.
    // Without ProcessSubunits the subunits print as digits. 'de-DE' gives English words with the
    // subunits as digits. SubunitsDimension must be an integer. The case and gender arguments are
    // trimmed and may be long or short forms (' b ', 'female'). quantitative_numeral gives empty
    // text for en-US.
    CheckCases({
        {"number_to_words(1234, 'en-US', '')", "one thousand two hundred thirty four", 2},
        {"number_to_words(1.5, 'en-US', 'CurrencyCode=usd|ProcessSubunits=true')", "one dollar fifty cents",
         2},
        {"number_to_words(1.5, 'UK-ua', 'CurrencyCode=uah')", "одна гривня 50 копійок", 2},
        {"number_to_words(2.5, 'uk-UA', 'Type=fraction|ProcessSubunits=true')", "дві цілих п`ятдесят сотих",
         2},
        {"number_to_words(0.5, 'de-DE', '')", "zero 50", 2},
        {"number_to_words(1, 'en-US', 'SubunitsDimension=x')",
         "Calculation error: 'x' is not a valid integer value", 0},
        {"ordinal_number(22, 'en-US', 'A', 'M')", "22nd", 2},
        {"ordinal_number(5, 'uk-UA', ' b ', 'female')", "5-ої", 2},
        {"ordinal_number(5, 'uk-UA', 'D', 'N')", "5-й", 2},
        {"ordinal_number(2.5, 'en-US', 'A', 'M')", "Calculation error: '2.5' is not a valid integer value",
         0},
        {"quantitative_numeral(3, 'uk-UA', 'F', 'M')", "3-х", 2},
        {"quantitative_numeral(21, 'uk-ua', 'f', 'F')", "21-й", 2},
        {"quantitative_numeral(5, 'uk-UA', 'A', 'M')", "5", 2},
        {"quantitative_numeral(5, 'en-US', 'F', 'M')", "", 2},
    });
}

TEST(Functions, EveryBuiltInNameIsReachable) {
    // Each name called with arguments of the kinds it takes gives a value, not an error.
    const char* calls[] = {
        "max(1, 2)",
        "min(1, 2)",
        "power(2, 2)",
        "int(1)",
        "abs(1)",
        "frac(1)",
        "sqrt(1)",
        "round(1)",
        "exp(1)",
        "ln(1)",
        "cos(1)",
        "sin(1)",
        "tan(1)",
        "atan(1)",
        "format_date_time(date, 'yyyy')",
        "format_float(1, '0')",
        "compare_date_time(date, date)",
        "add_date_time(date, 1)",
        "date_time_diff(date, date)",
        "pos('a', 'a')",
        "substr_count('a', 'a')",
        "concat('a', 'b')",
        "unquote('a')",
        "file_created('/')",
        "file_last_modified('/')",
        "file_last_accessed('/')",
        "file_size('/')",
        "file_exists('/')",
        "dir_exists('/')",
        "file_version('/')",
        "extract_file_name('a')",
        "extract_file_ext('a')",
        "extract_file_dir('a')",
        "extract_file_path('a')",
        "length('a')",
        "trim('a')",
        "trim_left('a')",
        "trim_right('a')",
        "remove_digits('a')",
        "digits_only('a')",
        "substr('a', 1, 1)",
        "string_replace('a', 'a', 'b')",
        "lpad('a', 2, ' ')",
        "rpad('a', 2, ' ')",
        "to_string(1)",
        "to_number('1')",
        "upper('a')",
        "lower('a')",
        "capitalize('a')",
        "pretty('a')",
        "number_to_words(1, 'en-US', '')",
        "ordinal_number(1, 'en-US', 'A', 'M')",
        "quantitative_numeral(1, 'uk-UA', 'A', 'M')",
        "iif(true, 1, 2)",
        "date",
        "time",
        "date_time",
        "emptystr",
    };
    // This counts only the array, so it fails when a row is added or removed without changing 58.
    EXPECT_EQ(std::size(calls), 58u); // extract_file_text needs a file and is tested with one
    for (const char* call : calls) {
        // Only the kind is checked: any kind other than 0 counts as a value. '/' serves as a path
        // that exists.
        const TOutcome outcome = Evaluate(QString::fromLatin1(call));
        EXPECT_NE(outcome.Kind, 0) << call << ": " << outcome.Text.toStdString();
    }
}
} // namespace
