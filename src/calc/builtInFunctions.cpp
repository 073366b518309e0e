// The built-in functions: their names, parameter counts and descriptions, kind checks and bodies.
#include "calc/builtInFunctions.h"

#include "base/csvTable.h"
#include "base/regexReplace.h"
#include "base/textCase.h"
#include "base/tobrixError.h"
#include "calc/calcLiterals.h"
#include "calc/calcStrings.h"
#include "calc/formatDateTime.h"
#include "calc/formatFloat.h"
#include "calc/nameFunctions.h"
#include "calc/numberWords.h"
#include "meta/documentInfo.h"
#include "meta/imageMetadata.h"
#include "meta/mediaFacts.h"
#include "platform/fileInfo.h"
#include "platform/fileOpen.h"
#include "platform/fileOps.h"
#include "platform/localeInfo.h"
#include "platform/peVersion.h"
#include "platform/platformStrings.h"
#include "platform/textFile.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <array>
#include <cmath>
#include <memory>
#include <new>

namespace {
using Calc::Checked;
using Calc::Fault;

using PT = TFunctionParamType;

// Built once, on first use, from the comma-separated name list; SkipEmptyParts drops the empty
// piece left by a trailing comma. This set answers IsBuiltInFunction, while calls are resolved
// through the BuiltIns table.
const QSet<QString>& BuiltInNames() {
    static const QSet<QString> names = [] {
        QSet<QString> set;
        for (const QString& name : CalcStrings::BuiltInFunctionNames.split(u',', Qt::SkipEmptyParts))
            set.insert(name);
        return set;
    }();
    return names;
}

// Names absent from this table have one parameter, the default of BuiltInParamCount, so names
// taking zero must be listed. QHash::insert replaces, so a name listed twice keeps its last count.
const QHash<QString, int>& ParamCounts() {
    static const QHash<QString, int> counts = [] {
        QHash<QString, int> table;
        const auto add = [&table](const char* names, int count) {
            for (const QString& name : QString::fromLatin1(names).split(u',', Qt::SkipEmptyParts))
                table.insert(name, count);
        };
        add("ordinal_number,quantitative_numeral,", 4);
        add("number_to_words,substr,iif,string_replace,lpad,rpad,regex_replace,regex_extract,csv_lookup,", 3);
        add("max,min,pos,power,add_date_time,compare_date_time,date_time_diff,format_date_time,format_float,"
            "substr_count,concat,exif_value,regex_match,file_hash,",
            2);
        add("media_value,doc_value,", 2);
        add("date,time,date_time,emptystr,", 0);
        add("safe_name,normalize,", 2);
        return table;
    }();
    return counts;
}

// These definitions carry no name, only a kind and the default text.
TFunctionParamDef Def(PT type, const QString& defaultValue = QString()) {
    return TFunctionParamDef{QString(), type, defaultValue};
}

// Kinds and default texts for each function's parameters. A function missing here gets an empty
// list, which BuiltInParamDefs pads to its count. Defaults are written as they would be in an
// expression, such as "date" for today or "0.00" as a format.
const QHash<QString, TFunctionParamDefs>& ParamDescriptions() {
    static const QHash<QString, TFunctionParamDefs> table = [] {
        QHash<QString, TFunctionParamDefs> t;
        const QString zero = QStringLiteral("0");
        const QString today = QStringLiteral("date");
        for (const char* name : {"max", "min", "power"})
            t.insert(QString::fromLatin1(name), {Def(PT::fptNumeric, zero), Def(PT::fptNumeric, zero)});
        for (const char* name :
             {"int", "abs", "frac", "sqrt", "round", "exp", "ln", "cos", "sin", "tan", "atan"})
            t.insert(QString::fromLatin1(name), {Def(PT::fptNumeric, zero)});
        t.insert(QStringLiteral("format_date_time"),
                 {Def(PT::fptDate, today), Def(PT::fptString, QStringLiteral("mm/dd/yyyy"))});
        t.insert(QStringLiteral("format_float"),
                 {Def(PT::fptNumeric, zero), Def(PT::fptString, QStringLiteral("0.00"))});
        t.insert(QStringLiteral("compare_date_time"), {Def(PT::fptDate, today), Def(PT::fptDate, today)});
        t.insert(QStringLiteral("add_date_time"),
                 {Def(PT::fptDate, today), Def(PT::fptNumeric, QStringLiteral("1"))});
        t.insert(QStringLiteral("date_time_diff"), {Def(PT::fptDate, today), Def(PT::fptDate, today)});
        t.insert(QStringLiteral("substr"), {Def(PT::fptString), Def(PT::fptNumeric, QStringLiteral("1")),
                                            Def(PT::fptNumeric, QStringLiteral("1"))});
        for (const char* name : {"lpad", "rpad"})
            t.insert(QString::fromLatin1(name),
                     {Def(PT::fptString), Def(PT::fptNumeric, QStringLiteral("10")),
                      Def(PT::fptString, QStringLiteral(" "))});
        t.insert(QStringLiteral("to_string"), {Def(PT::fptNumeric, zero)});
        t.insert(QStringLiteral("to_number"), {Def(PT::fptString, zero)});
        t.insert(
            QStringLiteral("number_to_words"),
            {Def(PT::fptNumeric, zero), Def(PT::fptString, QStringLiteral("en-US")), Def(PT::fptString)});
        t.insert(QStringLiteral("ordinal_number"),
                 {Def(PT::fptNumeric, zero), Def(PT::fptString, QStringLiteral("en-US")),
                  Def(PT::fptString, QStringLiteral("A")), Def(PT::fptString, QStringLiteral("M"))});
        t.insert(QStringLiteral("quantitative_numeral"),
                 {Def(PT::fptNumeric, zero), Def(PT::fptString, QStringLiteral("uk-UA")),
                  Def(PT::fptString, QStringLiteral("A")), Def(PT::fptString, QStringLiteral("M"))});
        t.insert(QStringLiteral("exif_value"),
                 {Def(PT::fptString), Def(PT::fptString, QStringLiteral("Exif.Image.Model"))});
        t.insert(QStringLiteral("media_value"),
                 {Def(PT::fptString), Def(PT::fptString, QStringLiteral("Duration"))});
        t.insert(QStringLiteral("doc_value"),
                 {Def(PT::fptString), Def(PT::fptString, QStringLiteral("Title"))});
        t.insert(QStringLiteral("regex_match"), {Def(PT::fptString), Def(PT::fptString)});
        t.insert(QStringLiteral("regex_replace"),
                 {Def(PT::fptString), Def(PT::fptString), Def(PT::fptString)});
        t.insert(QStringLiteral("regex_extract"),
                 {Def(PT::fptString), Def(PT::fptString), Def(PT::fptNumeric, QStringLiteral("1"))});
        t.insert(QStringLiteral("csv_lookup"),
                 {Def(PT::fptString, QStringLiteral("names.csv")), Def(PT::fptString),
                  Def(PT::fptNumeric, QStringLiteral("2"))});
        t.insert(QStringLiteral("file_hash"),
                 {Def(PT::fptString), Def(PT::fptString, QStringLiteral("sha256"))});
        t.insert(QStringLiteral("safe_name"),
                 {Def(PT::fptString), Def(PT::fptString, QStringLiteral("windows"))});
        t.insert(QStringLiteral("normalize"),
                 {Def(PT::fptString), Def(PT::fptString, QStringLiteral("NFC"))});
        t.insert(QStringLiteral("iif"),
                 {Def(PT::fptBoolean, QStringLiteral("False")), Def(PT::fptNumeric, QStringLiteral("1")),
                  Def(PT::fptNumeric, zero)});
        return t;
    }();
    return table;
}

using Env = Calc::TFunctionEnvironment;

// The kind an argument must have; Any reads whatever comes (as a number, for the functions that need one).
enum class TNeed : quint8 { Any, String, Number, Boolean, Date };

using TBody = TFunctionValue (*)(const TFunctionParams& p, const Env& env);

// Needs has room for the largest count, four. Slots past a function's count are never checked;
// value-initialised, they hold Any.
struct TBuiltIn {
    std::array<TNeed, 4> Needs{};
    TBody Body = nullptr;
};

// Date accepts all three date kinds, so a time or a date-time passes where a date is asked for.
bool Satisfies(TFunctionParamType type, TNeed need) {
    switch (need) {
    case TNeed::Any:
        return true;
    case TNeed::String:
        return type == PT::fptString;
    case TNeed::Number:
        return type == PT::fptNumeric;
    case TNeed::Boolean:
        return type == PT::fptBoolean;
    case TNeed::Date:
        return type == PT::fptDate || type == PT::fptTime || type == PT::fptDateTime;
    }
    return false;
}

// String arguments arrive in their quoted form; Str gives the plain text.
QString Str(const TFunctionParams& p, int i) {
    return Calc::Unquote(p.at(i).ParamValue);
}

// Num and Int read the raw value text without unquoting it, and raise when it does not convert.
double Num(const TFunctionParams& p, int i) {
    return Calc::TextToFloatOrThrow(p.at(i).ParamValue);
}

qint32 Int(const TFunctionParams& p, int i) {
    return Calc::TextToIntegerOrThrow(p.at(i).ParamValue);
}

// Every numeric result passes through Checked before it is turned into text.
TFunctionValue Number(double value) {
    return TFunctionValue{Calc::FloatToText(Checked(value)), PT::fptNumeric};
}

TFunctionValue Text(const QString& text) {
    return TFunctionValue{text, PT::fptString};
}

TFunctionValue Boolean(bool value) {
    return TFunctionValue{value ? CalcStrings::True : CalcStrings::False, PT::fptBoolean};
}

// Date kinds are day counts written as floating-point text; the kind defaults to date-time.
TFunctionValue DateTime(double days, PT type = PT::fptDateTime) {
    return TFunctionValue{Calc::FloatToText(Checked(days)), type};
}

// Halves go to the even neighbour; a value beyond the 64-bit range cannot be rounded.
double RoundHalfEven(double value) {
    // nearbyint follows the current rounding mode, which by default rounds to nearest even: 2.5
    // gives 2, 3.5 gives 4.
    const double rounded = std::nearbyint(value);
    // The negated test also catches NaN, which fails every comparison. The bounds are -2^63
    // inclusive and 2^63 exclusive.
    if (!(rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0))
        Fault(CalcStrings::MsgInvalidOp);
    return rounded;
}

// The text form of a date kind: the short date, the long time, or both (no time at exactly midnight).
QString DateKindText(const TFunctionParam& param, const TLocaleInfo& locale) {
    // The value must be numeric text of days; the parameter's kind picks the pattern.
    const double days = Calc::TextToFloatOrThrow(param.ParamValue);
    const QString pattern = param.ParamType == PT::fptDate   ? QStringLiteral("ddddd")
                            : param.ParamType == PT::fptTime ? QStringLiteral("tt")
                                                             : QStringLiteral("c");
    return Calc::FormatDateTime(pattern, days, locale);
}

// A file or folder's time stamp in local time; 0 (30 December 1899) when there is none.
TFunctionValue FileTime(const QString& name, QDateTime Platform::TFileFacts::*stamp) {
    // The member pointer picks Created, Modified or Accessed from a single stat result.
    const Platform::TFileFacts facts = Platform::StatFile(name);
    const QDateTime& time = facts.*stamp;
    return DateTime(facts.Exists && time.isValid() ? Platform::ToDateTimeValue(time) : 0.0);
}

// '/' and '\' separate folders everywhere (rules are written with '\'); ':' ends a drive only on Windows.
bool IsPathDelimiter(QChar c) {
#ifdef Q_OS_WIN
    return c == u'/' || c == u'\\' || c == u':';
#else
    return c == u'/' || c == u'\\';
#endif
}

bool IsFolderSeparator(QChar c) {
    return c == u'/' || c == u'\\';
}

// Gives -1 when there is no delimiter, so a caller's +1 yields 0. extract_file_name then returns
// the whole name, and extract_file_path an empty text.
qsizetype LastPathDelimiter(const QString& name) {
    for (qsizetype i = name.size() - 1; i >= 0; --i) {
        if (IsPathDelimiter(name.at(i)))
            return i;
    }
    return -1;
}

QString ExtractFileExt(const QString& name) {
    // The scan stops at a delimiter, so a dot in a folder name is not an extension: "a\b.txt"
    // gives ".txt", "a.b\c" gives an empty text and "c." gives ".".
    for (qsizetype i = name.size() - 1; i >= 0; --i) {
        const QChar c = name.at(i);
        if (c == u'.')
            return name.mid(i);
        if (IsPathDelimiter(c))
            break;
    }
    return QString();
}

// The folder part; a root ("/", "C:\") or a doubled separator keeps its delimiter.
QString ExtractFileDir(const QString& name) {
    const qsizetype at = LastPathDelimiter(name);
    if (at < 0)
        return QString();
    // "C:\dir\f.txt" gives "C:\dir" and "\f.txt" (delimiter at 0) gives "\". On Windows "C:\f"
    // keeps "C:\" because ':' precedes the separator, and "a\\f" gives "a\\".
    if (at > 0 && IsFolderSeparator(name.at(at)) && !IsPathDelimiter(name.at(at - 1)))
        return name.left(at);
    return name.left(at + 1);
}

// Control characters, the blank and ASCII punctuation except '$' and '_'; '&' is handled by its neighbour.
bool IsWordSeparator(char16_t c) {
    // '$' (36) and '_' (95) fall outside every range, so they join words. No code above 127
    // separates words, so accented words stay whole.
    return c <= 35 || (c >= 37 && c <= 47) || (c >= 58 && c <= 64) || (c >= 91 && c <= 94) || c == 96 ||
           (c >= 123 && c <= 127);
}

QString Capitalize(const QString& text) {
    // The lower-cased copy has the same length, one unit for one unit, so index i still matches
    // the source. Each word's first unit is upper-cased from the source unit.
    QString result = Base::LowerCase(text);
    bool afterSeparator = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (afterSeparator)
            result[i] = Base::UpperChar(c);
        // "rock&roll" stays one word; "a &b" makes a new one.
        afterSeparator = c == u'&' ? afterSeparator : IsWordSeparator(c.unicode());
    }
    return result;
}

// Same rule as Base::TrimControl (every unit of 32 or less), applied to one end only.
QString TrimLeft(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text.at(i).unicode() <= 32)
        ++i;
    return text.mid(i);
}

QString TrimRight(const QString& text) {
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1).unicode() <= 32)
        --n;
    return text.left(n);
}

// keep true returns only the ASCII digits 0-9; false returns everything else. Digits of other
// scripts count as non-digits.
QString Digits(const QString& text, bool keep) {
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if ((c >= u'0' && c <= u'9') == keep)
            result.append(c);
    }
    return result;
}

QString Substr(const QString& text, qint32 index, qint32 count) {
    // A negative count gives an empty text.
    if (count < 0)
        return QString();
    // index is 1-based and anything below 1 counts as 1: substr("abcdef", 3, 2) gives "cd", and
    // substr("abcdef", 0, 2) gives "ab". A count past the end stops at the end.
    const qsizetype from = qMax<qint32>(index, 1) - 1;
    if (from >= text.size())
        return QString();
    return text.mid(from, count);
}

// The text cut or padded to exactly count characters.
// Results end up as file names; a text this long only comes from a mistyped count or a runaway nesting of
// replacements, and is refused before it can exhaust the memory of the machine.
constexpr qsizetype MaxTextLength = qsizetype(1) << 26;

// extract_file_text reads a text beside the files, never a whole disk image or video named by mistake.
constexpr qint64 MostFileTextBytes = qint64(1) << 20;

// Any length above MaxTextLength (2^26 units) raises the out-of-memory message.
void CheckLength(qsizetype length) {
    if (length > MaxTextLength)
        Fault(CalcStrings::MsgOutOfMemory);
}

QString Pad(const QString& text, qint32 count, const QString& fill, bool left) {
    // A count not above the length cuts the text: rpad("abcd", 2, " ") gives "ab". A negative
    // count gives an empty text.
    if (text.size() >= count)
        return text.left(qMax<qint32>(count, 0));
    // The limit is checked before the padding is allocated.
    CheckLength(count);
    // Only the fill's first unit is used, and a blank when the fill is empty: lpad("7", 3, "0")
    // gives "007".
    const QString padding(count - text.size(), fill.isEmpty() ? QChar(u' ') : fill.front());
    return left ? padding + text : text + padding;
}

qsizetype CountOccurrences(const QString& text, const QString& sub) {
    // An empty sub counts as 0, which also keeps the loop below from failing to advance.
    if (sub.isEmpty())
        return 0;
    qsizetype count = 0;
    // The search resumes after each match, so matches never overlap: "aaaa" holds "aa" twice.
    for (qsizetype at = text.indexOf(sub); at >= 0; at = text.indexOf(sub, at + sub.size()))
        ++count;
    return count;
}

TFunctionValue ToString(const TFunctionParam& x, const TLocaleInfo& locale) {
    // Date kinds are written in the user's locale; numbers and booleans keep their text as it is.
    switch (x.ParamType) {
    case PT::fptString:
        return Text(Calc::Unquote(x.ParamValue));
    case PT::fptDate:
    case PT::fptTime:
    case PT::fptDateTime:
        return Text(DateKindText(x, locale));
    default:
        return Text(x.ParamValue);
    }
}

TFunctionValue ToNumber(const TFunctionParam& x) {
    switch (x.ParamType) {
    case PT::fptString:
        return Number(Calc::TextToFloatOrThrow(Calc::Unquote(x.ParamValue)));
    case PT::fptBoolean:
        // A boolean gives 1 only for "true" in any letter case. Date kinds fall to the default and
        // give their day count.
        return Number(x.ParamValue.compare(u"true", Qt::CaseInsensitive) == 0 ? 1 : 0);
    default:
        return Number(Calc::TextToFloatOrThrow(x.ParamValue));
    }
}

// The chosen argument keeps its kind; a string goes back plain, to be quoted again.
TFunctionValue Iif(const TFunctionParams& p) {
    // Any condition text other than "true", in any letter case, picks the third argument.
    const bool condition = p.at(0).ParamValue.compare(u"true", Qt::CaseInsensitive) == 0;
    const TFunctionParam& chosen = p.at(condition ? 1 : 2);
    return TFunctionValue{chosen.ParamType == PT::fptString ? Calc::Unquote(chosen.ParamValue)
                                                            : chosen.ParamValue,
                          chosen.ParamType};
}

// A pattern of a rule, compiled once per thread however many files the rule names; case-sensitive unless it
// says otherwise with (?i).
const QRegularExpression& RulePattern(const QString& pattern) {
    // Each thread has its own cache, so no locking is needed. When it holds 64 patterns it is
    // emptied whole before the new one goes in. The result is a reference into the hash, and each
    // caller uses it before calling RulePattern again.
    thread_local QHash<QString, QRegularExpression> compiled;
    if (const auto found = compiled.constFind(pattern); found != compiled.constEnd())
        return *found;
    if (compiled.size() >= 64)
        compiled.clear();
    QRegularExpression regex = Base::CompileRegex(pattern, true);
    // A pattern that does not compile fails with the pattern and the reason. It is not cached, so
    // it is compiled again on the next call.
    if (const QString error = Base::RegexError(regex); !error.isEmpty())
        Fault(CalcStrings::MsgRegexError.arg(pattern, error));
    return *compiled.insert(pattern, std::move(regex));
}

QString RegexReplace(const QString& text, const QString& pattern, const QString& replacement) {
    const QString result =
        Base::ReplaceEveryMatch(RulePattern(pattern), text, Base::TRegexReplacement(replacement));
    // The length is checked after replacing, because the growth a replacement causes is not known
    // beforehand.
    CheckLength(result.size());
    return result;
}

// The group by number, or by name; a name made of digits is the number.
QString RegexExtract(const QString& text, const QString& pattern, const TFunctionParam& group) {
    const QRegularExpression& regex = RulePattern(pattern);
    const QString groupText =
        group.ParamType == PT::fptString ? Calc::Unquote(group.ParamValue) : group.ParamValue;
    bool isNumber = false;
    // A string that parses as an integer ("2") is a group number; any other string ("year") is a
    // group name. A non-string argument is always a number.
    const int number = group.ParamType == PT::fptString ? groupText.toInt(&isNumber)
                                                        : Calc::TextToIntegerOrThrow(group.ParamValue);
    if (group.ParamType != PT::fptString)
        isNumber = true;
    // The group is checked against the pattern before matching, so a missing group fails even when
    // the text does not match. Group 0 is the whole match.
    if (isNumber ? (number < 0 || number > regex.captureCount())
                 : !regex.namedCaptureGroups().contains(groupText))
        Fault(CalcStrings::MsgRegexNoGroup.arg(pattern, groupText));
    const QRegularExpressionMatch match = regex.match(text);
    // No match gives an empty text, not a failure.
    if (!match.hasMatch())
        return QString();
    return isNumber ? match.captured(number) : match.captured(groupText);
}

// The digest of the file's content, read in blocks so that a file of any size takes little memory.
QString FileHash(const QString& path, const QString& algorithmName) {
    // The name is trimmed and compared without case, so " SHA1 " is accepted. Only md5, sha1 and
    // sha256 are known.
    const QString name = algorithmName.trimmed().toLower();
    QCryptographicHash::Algorithm algorithm = QCryptographicHash::Sha256;
    if (name == u"md5")
        algorithm = QCryptographicHash::Md5;
    else if (name == u"sha1")
        algorithm = QCryptographicHash::Sha1;
    else if (name == u"sha256")
        algorithm = QCryptographicHash::Sha256;
    else
        Fault(CalcStrings::MsgHashAlgorithm.arg(algorithmName));
    Platform::TFileError error;
    const std::unique_ptr<Platform::TReadOnlyFile> file = Platform::TReadOnlyFile::Open(path, &error);
    if (!file)
        Fault(PlatformStrings::MsgCannotReadFile.arg(path, error.Reason));
    QCryptographicHash hash(algorithm);
    constexpr qint64 BlockSize = qint64(1) << 20;
    // One 1 MiB buffer is reused for every block.
    QByteArray block(BlockSize, Qt::Uninitialized);
    qint64 offset = 0;
    while (offset < file->Size()) {
        const qint64 read = file->ReadInto(offset, block.data(), qMin(BlockSize, file->Size() - offset));
        // A read that returns nothing before Size() is reached fails the call rather than hashing
        // part of the file.
        if (read <= 0)
            Fault(PlatformStrings::MsgCannotReadFile.arg(path,
                                                         QStringLiteral("the file could not be read whole")));
        hash.addData(QByteArrayView(block.constData(), read));
        offset += read;
    }
    // QByteArray::toHex writes lower-case digits.
    return QString::fromLatin1(hash.result().toHex());
}

// A table read once however many files of a run look it up: kept while its file keeps its size and time.
std::shared_ptr<const Base::TCsvTable> CsvTableOf(const QString& path) {
    struct TKept {
        qint64 Size = -1;
        QDateTime Modified;
        std::shared_ptr<const Base::TCsvTable> Table;
    };
    static QMutex mutex;
    static QHash<QString, TKept> kept;
    // The file is stat-ed outside the lock. A kept table is reused only while the file exists with
    // the same size and modification time.
    const Platform::TFileFacts facts = Platform::StatFile(path);
    {
        const QMutexLocker lock(&mutex);
        const auto found = kept.constFind(path);
        if (found != kept.constEnd() && facts.Exists && found->Size == facts.Size &&
            found->Modified == facts.Modified)
            return found->Table;
    }
    // Tables above 64 MiB are refused before they are read.
    constexpr qint64 MostTableBytes = qint64(64) << 20;
    Platform::TFileError error;
    const std::unique_ptr<Platform::TReadOnlyFile> file = Platform::TReadOnlyFile::Open(path, &error);
    if (!file)
        Fault(PlatformStrings::MsgCannotReadFile.arg(path, error.Reason));
    if (file->Size() > MostTableBytes)
        Fault(PlatformStrings::MsgCannotReadFile.arg(path, CalcStrings::MsgCsvTooLarge));
    // Reading and parsing run outside the lock, so two threads may parse the same file at once;
    // the later insert wins.
    const QByteArray bytes = file->ReadAt(0, file->Size());
    auto table = std::make_shared<const Base::TCsvTable>(Base::TCsvTable::Parse(bytes));
    // Callers hold their own shared_ptr, so a table in use outlives the clear below.
    const QMutexLocker lock(&mutex);
    // A run uses a table or two; a window open for days may meet many.
    if (kept.size() >= 16)
        kept.clear();
    // The size and time stored are those stat-ed before the read.
    kept.insert(path, TKept{facts.Size, facts.Modified, table});
    return table;
}

QString CsvLookup(const QString& fileName, const QString& key, qint32 column, const QString& baseFolder) {
    // A relative name is looked for in the base folder when there is one, and taken as given
    // otherwise.
    const QString path =
        QDir::isRelativePath(fileName) && !baseFolder.isEmpty() ? baseFolder + u'/' + fileName : fileName;
    const std::shared_ptr<const Base::TCsvTable> table = CsvTableOf(path);
    const QStringList* row = table->Find(key);
    if (!row)
        Fault(CalcStrings::MsgCsvNoKey.arg(key, fileName));
    // column is 1-based over the whole row: for the row "k","v", column 2 gives "v".
    if (column < 1 || column > row->size())
        Fault(CalcStrings::MsgCsvNoColumn.arg(key, fileName).arg(column));
    return row->at(column - 1);
}

// A value as the text it stands for: a string without its quotes, anything else as written.
QString TextOf(const TFunctionParam& param) {
    return param.ParamType == PT::fptString ? Calc::Unquote(param.ParamValue) : param.ParamValue;
}

TFunctionValue NumberToWordsOf(const TFunctionParams& p) {
    // An empty first argument gives an empty text instead of failing to read a number.
    if (p.at(0).ParamValue.isEmpty())
        return Text(QString());
    return Text(NumberToWords(Num(p, 0), Str(p, 1), Str(p, 2)));
}

const QHash<QString, TBuiltIn>& BuiltIns() {
    // Keys are lower-case names, as CallBuiltInFunction looks them up. Each body is a captureless
    // lambda converted to TBody, and each needs list is filled up to four with Any.
    static const QHash<QString, TBuiltIn> table = [] {
        using N = TNeed;
        constexpr N A = N::Any, S = N::String, F = N::Number, B = N::Boolean, D = N::Date;
        QHash<QString, TBuiltIn> t;
        const auto add = [&t](const char* name, std::array<TNeed, 4> needs, TBody body) {
            t.insert(QString::fromLatin1(name), TBuiltIn{needs, body});
        };
        // max, min and the date functions below take any kind and read it as a number, so date
        // kinds compare as day counts.
        add("max", {A, A}, [](const TFunctionParams& p, const Env&) {
            const double x = Num(p, 0), y = Num(p, 1);
            return Number(x > y ? x : y);
        });
        add("min", {A, A}, [](const TFunctionParams& p, const Env&) {
            const double x = Num(p, 0), y = Num(p, 1);
            return Number(x < y ? x : y);
        });
        add("power", {A, A}, [](const TFunctionParams& p, const Env&) {
            const double x = Num(p, 0), y = Num(p, 1);
            // Zero raised to a negative power is reported as a division by zero.
            if (x == 0 && y < 0)
                Fault(CalcStrings::MsgZeroDivide);
            return Number(std::pow(x, y));
        });
        // trunc goes toward zero, so int(-2.7) gives -2.
        add("int", {F}, [](const TFunctionParams& p, const Env&) { return Number(std::trunc(Num(p, 0))); });
        add("abs", {F}, [](const TFunctionParams& p, const Env&) { return Number(std::fabs(Num(p, 0))); });
        // The fraction keeps the sign: frac(-2.7) gives -0.7.
        add("frac", {F}, [](const TFunctionParams& p, const Env&) {
            const double x = Num(p, 0);
            return Number(x - std::trunc(x));
        });
        add("sqrt", {F}, [](const TFunctionParams& p, const Env&) {
            const double x = Num(p, 0);
            if (x < 0)
                Fault(CalcStrings::MsgInvalidOp);
            return Number(std::sqrt(x));
        });
        add("round", {F},
            [](const TFunctionParams& p, const Env&) { return Number(RoundHalfEven(Num(p, 0))); });
        add("exp", {F}, [](const TFunctionParams& p, const Env&) { return Number(std::exp(Num(p, 0))); });
        add("ln", {F}, [](const TFunctionParams& p, const Env&) {
            const double x = Num(p, 0);
            // ln(0) is reported as a division by zero, and a negative argument as an invalid
            // operation.
            if (x == 0)
                Fault(CalcStrings::MsgZeroDivide);
            if (x < 0)
                Fault(CalcStrings::MsgInvalidOp);
            return Number(std::log(x));
        });
        add("cos", {F}, [](const TFunctionParams& p, const Env&) { return Number(std::cos(Num(p, 0))); });
        add("sin", {F}, [](const TFunctionParams& p, const Env&) { return Number(std::sin(Num(p, 0))); });
        add("tan", {F}, [](const TFunctionParams& p, const Env&) { return Number(std::tan(Num(p, 0))); });
        add("atan", {F}, [](const TFunctionParams& p, const Env&) { return Number(std::atan(Num(p, 0))); });

        add("format_date_time", {D, S}, [](const TFunctionParams& p, const Env& env) {
            // The first argument is the day count and the second the format.
            return Text(Calc::FormatDateTime(Str(p, 1), Num(p, 0), env.Locale));
        });
        add("format_float", {F, S}, [](const TFunctionParams& p, const Env& env) {
            // The decimal point of an evaluation is '.'; the thousand separator stays the user's.
            TLocaleInfo locale = env.Locale;
            locale.DecimalSeparator = u'.';
            return Text(FormatFloat(Str(p, 1), Num(p, 0), locale));
        });
        add("compare_date_time", {A, A}, [](const TFunctionParams& p, const Env&) {
            const double x = Num(p, 0), y = Num(p, 1);
            // The result is 1, -1 or 0.
            return Number(x > y ? 1 : x < y ? -1 : 0);
        });
        // The second argument is a number of days, so 0.5 adds twelve hours; the result is a
        // date-time.
        add("add_date_time", {A, A},
            [](const TFunctionParams& p, const Env&) { return DateTime(Num(p, 0) + Num(p, 1)); });
        // The difference is a plain number of days, not a date kind.
        add("date_time_diff", {A, A},
            [](const TFunctionParams& p, const Env&) { return Number(Num(p, 0) - Num(p, 1)); });

        add("pos", {S, S}, [](const TFunctionParams& p, const Env&) {
            const QString sub = Str(p, 0);
            // The substring comes first and the text second. The position is 1-based, and 0 when
            // not found or when the substring is empty: pos("b", "abc") gives 2.
            return Number(sub.isEmpty() ? 0 : double(Str(p, 1).indexOf(sub) + 1));
        });
        add("substr_count", {S, S}, [](const TFunctionParams& p, const Env&) {
            // Here the text comes first and the substring second.
            return Number(double(CountOccurrences(Str(p, 0), Str(p, 1))));
        });
        add("concat", {S, S},
            [](const TFunctionParams& p, const Env&) { return Text(Str(p, 0) + Str(p, 1)); });
        add("unquote", {S}, [](const TFunctionParams& p, const Env&) { return Text(Str(p, 0)); });

        add("file_created", {S}, [](const TFunctionParams& p, const Env&) {
            return FileTime(Str(p, 0), &Platform::TFileFacts::Created);
        });
        add("file_last_modified", {S}, [](const TFunctionParams& p, const Env&) {
            return FileTime(Str(p, 0), &Platform::TFileFacts::Modified);
        });
        add("file_last_accessed", {S}, [](const TFunctionParams& p, const Env&) {
            return FileTime(Str(p, 0), &Platform::TFileFacts::Accessed);
        });
        add("file_size", {S}, [](const TFunctionParams& p, const Env&) {
            // A folder's directory entry carries no size.
            const Platform::TFileFacts facts = Platform::StatFile(Str(p, 0));
            return Number(facts.Exists && !facts.IsDir ? double(facts.Size) : 0.0);
        });
        add("file_exists", {S},
            [](const TFunctionParams& p, const Env&) { return Boolean(Platform::FileExists(Str(p, 0))); });
        add("dir_exists", {S},
            [](const TFunctionParams& p, const Env&) { return Boolean(Platform::DirExists(Str(p, 0))); });
        add("file_version", {S},
            [](const TFunctionParams& p, const Env&) { return Text(Platform::FileVersion(Str(p, 0))); });
        add("extract_file_name", {S}, [](const TFunctionParams& p, const Env&) {
            const QString name = Str(p, 0);
            // Everything after the last delimiter: "C:\dir\f.txt" gives "f.txt".
            return Text(name.mid(LastPathDelimiter(name) + 1));
        });
        add("extract_file_ext", {S},
            [](const TFunctionParams& p, const Env&) { return Text(ExtractFileExt(Str(p, 0))); });
        add("extract_file_dir", {S},
            [](const TFunctionParams& p, const Env&) { return Text(ExtractFileDir(Str(p, 0))); });
        add("extract_file_path", {S}, [](const TFunctionParams& p, const Env&) {
            const QString name = Str(p, 0);
            // Unlike extract_file_dir, this keeps the trailing delimiter: "C:\dir\f.txt" gives
            // "C:\dir\".
            return Text(name.left(LastPathDelimiter(name) + 1));
        });
        add("extract_file_text", {S}, [](const TFunctionParams& p, const Env& env) {
            const QString path = Str(p, 0);
            // The text is read with the environment's code page, up to MostFileTextBytes.
            std::optional<QString> text = Platform::ReadTextFileUpTo(path, env.CodePage, MostFileTextBytes);
            if (!text)
                Fault(CalcStrings::MsgFileTextTooLarge.arg(path));
            return Text(*std::move(text));
        });

        // Counts UTF-16 units, so a character outside the BMP counts as 2.
        add("length", {S},
            [](const TFunctionParams& p, const Env&) { return Number(double(Str(p, 0).size())); });
        add("trim", {S},
            [](const TFunctionParams& p, const Env&) { return Text(Base::TrimControl(Str(p, 0))); });
        add("trim_left", {S}, [](const TFunctionParams& p, const Env&) { return Text(TrimLeft(Str(p, 0))); });
        add("trim_right", {S},
            [](const TFunctionParams& p, const Env&) { return Text(TrimRight(Str(p, 0))); });
        add("remove_digits", {S},
            [](const TFunctionParams& p, const Env&) { return Text(Digits(Str(p, 0), false)); });
        add("digits_only", {S},
            [](const TFunctionParams& p, const Env&) { return Text(Digits(Str(p, 0), true)); });
        add("substr", {S, F, F}, [](const TFunctionParams& p, const Env&) {
            return Text(Substr(Str(p, 0), Int(p, 1), Int(p, 2)));
        });
        add("string_replace", {S, S, S}, [](const TFunctionParams& p, const Env&) {
            QString text = Str(p, 0);
            const QString sub = Str(p, 1);
            const QString by = Str(p, 2);
            if (!sub.isEmpty()) {
                // The result length is predicted before replacing. For "aXa" with "a" replaced by
                // "bb" it is 3 + 2 × (2 − 1) = 5.
                CheckLength(text.size() + CountOccurrences(text, sub) * (by.size() - sub.size()));
                text.replace(sub, by, Qt::CaseSensitive);
            }
            return Text(text);
        });
        add("lpad", {S, F, S}, [](const TFunctionParams& p, const Env&) {
            return Text(Pad(Str(p, 0), Int(p, 1), Str(p, 2), true));
        });
        add("rpad", {S, F, S}, [](const TFunctionParams& p, const Env&) {
            return Text(Pad(Str(p, 0), Int(p, 1), Str(p, 2), false));
        });
        add("to_string", {A},
            [](const TFunctionParams& p, const Env& env) { return ToString(p.at(0), env.Locale); });
        add("to_number", {A}, [](const TFunctionParams& p, const Env&) { return ToNumber(p.at(0)); });
        add("upper", {S},
            [](const TFunctionParams& p, const Env&) { return Text(Base::UpperCase(Str(p, 0))); });
        add("lower", {S},
            [](const TFunctionParams& p, const Env&) { return Text(Base::LowerCase(Str(p, 0))); });
        add("capitalize", {S},
            [](const TFunctionParams& p, const Env&) { return Text(Capitalize(Str(p, 0))); });
        add("pretty", {S}, [](const TFunctionParams& p, const Env&) {
            // Only the very first unit is upper-cased and everything else lowered: "hELLO wORLD"
            // gives "Hello world".
            QString text = Base::LowerCase(Str(p, 0));
            if (!text.isEmpty())
                text[0] = Base::UpperChar(text.at(0));
            return Text(text);
        });

        add("number_to_words", {F, S, S},
            [](const TFunctionParams& p, const Env&) { return NumberToWordsOf(p); });
        // These two read the number through Int, while number_to_words reads it as a float.
        add("ordinal_number", {F, S, S, S}, [](const TFunctionParams& p, const Env&) {
            return Text(OrdinalNumber(Int(p, 0), Str(p, 1), Str(p, 2), Str(p, 3)));
        });
        add("quantitative_numeral", {F, S, S, S}, [](const TFunctionParams& p, const Env&) {
            return Text(QuantitativeNumeral(Int(p, 0), Str(p, 1), Str(p, 2), Str(p, 3)));
        });
        add("iif", {B, A, A}, [](const TFunctionParams& p, const Env&) { return Iif(p); });

        add("date", {}, [](const TFunctionParams&, const Env& env) {
            // Now() is in days, so trunc gives today's midnight, and in time below the remainder
            // is the time of day.
            return DateTime(std::trunc(env.Now()), PT::fptDate);
        });
        add("time", {}, [](const TFunctionParams&, const Env& env) {
            const double now = env.Now();
            return DateTime(now - std::trunc(now), PT::fptTime);
        });
        add("date_time", {}, [](const TFunctionParams&, const Env& env) { return DateTime(env.Now()); });
        add("emptystr", {}, [](const TFunctionParams&, const Env&) { return Text(QString()); });

        // A photo without the moment it was taken fails rather than getting a made-up name.
        add("exif_date_time", {S},
            [](const TFunctionParams& p, const Env&) { return DateTime(Meta::ReadDateTaken(Str(p, 0))); });
        add("exif_value", {S, S}, [](const TFunctionParams& p, const Env&) {
            return Text(Meta::TImageMetadata::ReadFile(Str(p, 0)).Value(Str(p, 1)));
        });

        // Photos and videos alike; a file without the moment fails, as a photo does in exif_date_time.
        add("date_taken", {S}, [](const TFunctionParams& p, const Env&) {
            return DateTime(Meta::ReadDateTakenOfAny(Str(p, 0)));
        });
        add("media_value", {S, S}, [](const TFunctionParams& p, const Env&) {
            const Meta::TMediaValue value = Meta::ReadMediaValue(Str(p, 0), Str(p, 1));
            // The value keeps the kind the reader reports: a number or a text.
            return value.IsNumber ? Number(value.Number) : Text(value.Text);
        });
        add("doc_value", {S, S}, [](const TFunctionParams& p, const Env&) {
            const Meta::TDocumentValue value = Meta::ReadDocumentValue(Str(p, 0), Str(p, 1));
            using TKind = Meta::TDocumentValue::TKind;
            // A date-time document value keeps the date-time kind, so later functions see it as a
            // date.
            return value.Kind == TKind::Number     ? Number(value.Number)
                   : value.Kind == TKind::DateTime ? DateTime(value.Number)
                                                   : Text(value.Text);
        });

        add("regex_match", {S, S}, [](const TFunctionParams& p, const Env&) {
            // In every regex function the text comes first and the pattern second.
            return Boolean(RulePattern(Str(p, 1)).match(Str(p, 0)).hasMatch());
        });
        add("regex_replace", {S, S, S}, [](const TFunctionParams& p, const Env&) {
            return Text(RegexReplace(Str(p, 0), Str(p, 1), Str(p, 2)));
        });
        add("regex_extract", {S, S, A}, [](const TFunctionParams& p, const Env&) {
            return Text(RegexExtract(Str(p, 0), Str(p, 1), p.at(2)));
        });
        add("csv_lookup", {S, A, F}, [](const TFunctionParams& p, const Env& env) {
            // The key is the second argument's text as written, so a number matches its digits.
            return Text(CsvLookup(Str(p, 0), TextOf(p.at(1)), Int(p, 2), env.BaseFolder));
        });
        add("file_hash", {S, S},
            [](const TFunctionParams& p, const Env&) { return Text(FileHash(Str(p, 0), Str(p, 1))); });

        add("safe_name", {S, S},
            [](const TFunctionParams& p, const Env&) { return Text(Calc::SafeName(Str(p, 0), Str(p, 1))); });
        add("normalize", {S, S}, [](const TFunctionParams& p, const Env&) {
            return Text(Calc::NormalizeText(Str(p, 0), Str(p, 1)));
        });
        return t;
    }();
    return table;
}
} // namespace

// Both string kinds map to string and both number kinds to numeric; any other kind is unknown.
TFunctionParamType KindToParamType(TCalcKind kind) {
    switch (kind) {
    case ttString:
    case ttWideString:
        return PT::fptString;
    case ttInteger:
    case ttFloat:
        return PT::fptNumeric;
    case ttDate:
        return PT::fptDate;
    case ttTime:
        return PT::fptTime;
    case ttDateTime:
        return PT::fptDateTime;
    case ttBoolean:
        return PT::fptBoolean;
    default:
        return PT::fptUnknown;
    }
}

TCalcKind ParamTypeToKind(TFunctionParamType type) {
    switch (type) {
    case PT::fptString:
        return ttString;
    case PT::fptNumeric:
        // Numeric always maps back to float, so an integer kind comes back as ttFloat; unknown
        // gives ttSymbol.
        return ttFloat;
    case PT::fptBoolean:
        return ttBoolean;
    case PT::fptDate:
        return ttDate;
    case PT::fptTime:
        return ttTime;
    case PT::fptDateTime:
        return ttDateTime;
    case PT::fptUnknown:
        break;
    }
    return ttSymbol;
}

namespace Calc {
bool IsBuiltInFunction(const QString& name) {
    return BuiltInNames().contains(name);
}

int BuiltInParamCount(const QString& name) {
    // A name not in the count table, an unknown one included, has one parameter.
    return ParamCounts().value(name, 1);
}

TFunctionParamDefs BuiltInParamDefs(const QString& lowerName, int count) {
    TFunctionParamDefs defs = ParamDescriptions().value(lowerName);
    // The list is cut, or padded with default-constructed entries, to exactly count. A negative
    // count gives an empty list.
    defs.resize(qMax(count, 0));
    return defs;
}

std::optional<ETobrixError> CallBuiltInFunction(const QString& lowerName, const TFunctionParams& params,
                                                const TFunctionEnvironment& environment,
                                                TFunctionValue& value) {
    // Errors come back as a value, and value is set only on success. An unknown function is a
    // plain failure; the arity and kind errors below carry ExpressionSyntax.
    const auto found = BuiltIns().constFind(lowerName);
    if (found == BuiltIns().cend())
        return ETobrixError(CalcStrings::MsgUnknownFunction.arg(lowerName));
    const int count = BuiltInParamCount(lowerName);
    // Too few arguments is a syntax error. Arguments beyond the count are accepted and not
    // kind-checked.
    if (params.size() < count)
        return ETobrixError(CalcStrings::ErrTooFewParameters.arg(lowerName), TErrorKind::ExpressionSyntax);
    for (int i = 0; i < count; ++i) {
        // Arguments are checked in order, and the first mismatch fails the call naming the
        // function.
        if (!Satisfies(params.at(i).ParamType, found->Needs.at(i)))
            return ETobrixError(CalcStrings::ErrTypeMismatchInFunction.arg(lowerName),
                                TErrorKind::ExpressionSyntax);
    }
    // An ETobrixError raised in the body is returned as the error, and a bad_alloc becomes the
    // out-of-memory message. Any other exception propagates.
    try {
        value = found->Body(params, environment);
        return std::nullopt;
    } catch (const ETobrixError& error) {
        return error;
    } catch (const std::bad_alloc&) {
        return ETobrixError(CalcStrings::MsgOutOfMemory);
    }
}
} // namespace Calc
