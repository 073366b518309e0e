// ApplyAction for every kind, enumeration checks and the new name of one file.
#include "engine/applyAction.h"

#include "base/integerText.h"
#include "base/pathParts.h"
#include "base/regexReplace.h"
#include "base/textCase.h"
#include "base/tobrixError.h"
#include "calc/calcStrings.h"
#include "engine/actionStrings.h"
#include "engine/customRule.h"
#include "engine/engineStrings.h"

#include <QHash>
#include <cmath>
#include <limits>
#include <memory>

using namespace EngineStrings;

namespace {
// Parses the whole text strictly or throws a message naming it; ApplyAction catches that throw and
// turns it into the action's error text, so a bad count fails only this action.
qint64 IntegerOrThrow(const QString& text) {
    qint64 value = 0;
    if (!Base::ParseStrictInt(text, value))
        throw ETobrixError(CalcStrings::MsgInvalidInteger.arg(text));
    return value;
}

// The schema's leading '#' characters are dropped and the rest is the start number, but the full
// schema length sets the padding width. For example, "001" with fileIndex 4 gives width 3, start 1
// and "5", padded to "005". An empty schema leaves the value unchanged, and a mode other than
// prefix or suffix replaces the value with the number.
QString Enumerate(const QString& actionText, int fileIndex, const QString& current) {
    QString schema = ReadSchema(actionText);
    if (schema.isEmpty())
        return current;
    // Padding happens only when the schema itself begins with '0', so "##5" numbers 5, 6, 7
    // without zeros.
    const bool zeroPadded = schema.startsWith(u'0');
    const qsizetype width = schema.size();
    qsizetype hashes = 0;
    while (hashes < schema.size() && schema.at(hashes) == u'#')
        ++hashes;
    schema.remove(0, hashes);
    const qint64 start = IntegerOrThrow(schema);
    QString number = QString::number(start + fileIndex);
    if (zeroPadded && number.size() < width)
        number.prepend(QString(width - number.size(), u'0'));
    const QString mode = ReadApplyingMode(actionText);
    if (mode == ModePrefix)
        return number + ReadSeparator(actionText) + current;
    if (mode == ModeSuffix)
        return current + ReadSeparator(actionText) + number;
    return number;
}

// A regex action as it runs: read and compiled once per thread and action string, not once per file.
struct TCompiledRegexAction {
    QRegularExpression Regex;
    Base::TRegexReplacement Replacement;
    // Empty when the pattern compiled; otherwise it holds the compile message, which is cached and
    // thrown again on each use.
    QString Error;
};

// The returned reference points into an entry that `last` keeps alive. It stays valid after the
// cache is cleared, until the next call on this thread replaces `last`.
const TCompiledRegexAction& CompiledRegexAction(const QString& actionText) {
    thread_local QHash<QString, std::shared_ptr<const TCompiledRegexAction>> compiled;
    // A run asks for the same action file after file: one comparison instead of a hash of the text.
    thread_local QString lastText;
    thread_local std::shared_ptr<const TCompiledRegexAction> last;
    if (last && actionText == lastText)
        return *last;
    if (const auto found = compiled.constFind(actionText); found != compiled.constEnd()) {
        lastText = actionText;
        last = *found;
        return *last;
    }
    // A list holds a few actions; a cache that only grows could hold every text an editor ever previewed.
    if (compiled.size() >= 64)
        compiled.clear();
    const TRegexAction action = ReadRegexAction(actionText);
    QRegularExpression regex = Base::CompileRegex(action.Pattern, action.CaseSensitive);
    // A pattern that fails to compile is cached like a good one, so every file reports the same
    // error without compiling again.
    QString error = Base::RegexError(regex);
    auto entry = std::make_shared<const TCompiledRegexAction>(TCompiledRegexAction{
        std::move(regex), Base::TRegexReplacement(action.Replacement), std::move(error)});
    lastText = actionText;
    last = entry;
    compiled.insert(actionText, std::move(entry));
    return *last;
}

QString ReplaceByRegex(const QString& current, const QString& actionText) {
    const TCompiledRegexAction& action = CompiledRegexAction(actionText);
    if (!action.Error.isEmpty())
        throw ETobrixError(action.Error);
    return Base::ReplaceEveryMatch(action.Regex, current, action.Replacement);
}

// A count of zero or less changes nothing, and a count at or past the length empties the value.
// For example, "photo" with 2 gives "oto".
QString CutPrefix(const QString& current, const QString& countText) {
    const qint64 n = IntegerOrThrow(countText);
    if (n <= 0)
        return current;
    if (n >= current.size())
        return {};
    return current.mid(n);
}

QString CutSuffix(const QString& current, const QString& countText) {
    const qint64 n = IntegerOrThrow(countText);
    // Unlike CutPrefix, a count longer than the value leaves it unchanged, while a count equal to
    // the length empties it. For example, "photo" with 2 gives "pho".
    if (n <= 0 || n > current.size())
        return current;
    return current.left(current.size() - n);
}

// Only the first UTF-16 unit is upper-cased; the rest keeps its case.
QString FirstToUpper(const QString& current) {
    if (current.isEmpty())
        return current;
    QString result = current;
    result[0] = Base::UpperChar(result.at(0));
    return result;
}

// Dispatches one recognised kind. Only the Expression kind gets a one-based counter and the
// original part, the name or the extension as isExtension selects. ChangeExtension ignores the
// current value and returns the field.
QString ApplyKind(TActionKind kind, const QString& initialName, const QString& initialExt,
                  const QString& sourcePath, bool isExtension, int fileIndex, const QString& current,
                  const QString& actionText, const TLocaleInfo& locale, const QString& projectFolder) {
    switch (kind) {
    case TActionKind::ChangeExtension:
        return ReadExtensionField(actionText);
    case TActionKind::UseNumericSchema:
        return Enumerate(actionText, fileIndex, current);
    case TActionKind::ToUpper:
        return Base::UpperCase(current);
    case TActionKind::ToLower:
        return Base::LowerCase(current);
    case TActionKind::FirstToUpper:
        return FirstToUpper(current);
    case TActionKind::ReplaceSubstring:
        return ReplaceAll(current, ReadReplaceWhat(actionText), ReadReplaceWith(actionText),
                          ReadCaseSensitive(actionText));
    case TActionKind::AddPrefix:
        return ReadValueField(actionText) + current;
    case TActionKind::AddSuffix:
        return current + ReadValueField(actionText);
    case TActionKind::CutPrefix:
        return CutPrefix(current, ReadValueField(actionText));
    case TActionKind::CutSuffix:
        return CutSuffix(current, ReadValueField(actionText));
    case TActionKind::Expression:
        return EvaluateCustomRule(ReadValueField(actionText), sourcePath, current,
                                  isExtension ? initialExt : initialName, QString::number(fileIndex + 1),
                                  locale, projectFolder);
    case TActionKind::CyrillicToTranslit:
        return TransliterateCyrillic(current);
    case TActionKind::ReplaceRegex:
        return ReplaceByRegex(current, actionText);
    }
    // A kind value outside the cases above leaves the value unchanged.
    return current;
}

// The Latin spelling of a Cyrillic letter, or nullptr for any other character.
const char* TranslitOf(char16_t c) {
    // А..я, U+0410 to U+044F, in code order.
    static const char* const basic[64] = {
        "A", "B", "V", "G", "D", "E", "J",  "Z",  "I",  "Y",   "K", "L", "M", "N", "O",  "P",
        "R", "S", "T", "U", "F", "H", "Ts", "Ch", "Sh", "Sch", "",  "Y", "",  "E", "Yu", "Ya",
        "a", "b", "v", "g", "d", "e", "j",  "z",  "i",  "y",   "k", "l", "m", "n", "o",  "p",
        "r", "s", "t", "u", "f", "h", "ts", "ch", "sh", "sch", "",  "y", "",  "e", "yu", "ya",
    };
    // Each letter of the basic block indexes the table by its offset from U+0410, so U+0416 is
    // index 6. Entries that are empty strings drop the letter from the output.
    if (c >= 0x0410 && c <= 0x044F)
        return basic[c - 0x0410];
    // Letters outside that block are listed one by one. For any other character, nullptr makes the
    // caller copy it unchanged.
    switch (c) {
    case 0x0401:
        return "Yo"; // Ё
    case 0x0451:
        return "yo";
    case 0x0490:
        return "G"; // Ґ
    case 0x0491:
        return "g";
    case 0x0404:
        return "E"; // Є
    case 0x0454:
        return "e";
    case 0x0406:
        return "I"; // І
    case 0x0456:
        return "i";
    case 0x0407:
        return "I"; // Ї
    case 0x0457:
        return "i";
    case 0x040E:
        return "U"; // Ў
    case 0x045E:
        return "u";
    default:
        return nullptr;
    }
}

bool UnchangedByUpper(QChar c) {
    return Base::UpperChar(c) == c;
}

// A neighbour that marks an upper-case run: unchanged by upper-casing and Latin or Latin-1.
bool IsCapitalNeighbour(QChar c) {
    // Neighbours are read from the input text, and Cyrillic code points fall outside these ranges.
    // Digits, spaces and ASCII punctuation are excluded too, so only Latin or Latin-1 neighbours
    // can mark a run.
    const char16_t u = c.unicode();
    const bool inRange = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= 0x80 && u <= 0xFE);
    return inRange && UnchangedByUpper(c);
}
} // namespace

// Matching on upper-cased copies makes the search case-insensitive while the copied pieces keep
// their original case. After a match the search resumes past it, so "aaa" with "aa" replaced by
// "-" gives "-a".
QString ReplaceAll(const QString& text, const QString& what, const QString& with, bool caseSensitive) {
    if (what.isEmpty())
        return text;
    // Unit-by-unit case mapping keeps positions aligned, so the copy can come from the original text.
    const QString haystack = caseSensitive ? text : Base::UpperCase(text);
    const QString needle = caseSensitive ? what : Base::UpperCase(what);
    qsizetype found = haystack.indexOf(needle);
    // With no match the input is returned as it is, and no result is built.
    if (found < 0)
        return text;
    QString result;
    result.reserve(text.size());
    qsizetype from = 0;
    while (found >= 0) {
        result.append(QStringView(text).mid(from, found - from));
        result.append(with);
        from = found + needle.size();
        found = haystack.indexOf(needle, from);
    }
    result.append(QStringView(text).mid(from));
    return result;
}

QString TransliterateCyrillic(const QString& text) {
    QString result;
    // Some letters become up to three characters, such as "Sch", so the buffer starts half again
    // as large.
    result.reserve(text.size() + text.size() / 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char* latin = TranslitOf(c.unicode());
        // A character counts as capital only when upper-casing leaves it unchanged and both
        // neighbours exist and mark a run. The first and last characters therefore never qualify.
        // For example, in "AЩB" the Щ becomes "SCH", giving "ASCHB".
        const bool capital = UnchangedByUpper(c) && i + 1 < text.size() &&
                             IsCapitalNeighbour(text.at(i + 1)) && i > 0 &&
                             IsCapitalNeighbour(text.at(i - 1));
        if (!latin) {
            result.append(capital ? Base::AsciiUpper(QString(c)) : QString(c));
            continue;
        }
        const QString out = QLatin1String(latin);
        result.append(capital ? Base::AsciiUpper(out) : out);
    }
    return result;
}

TActionResult ApplyAction(const QString& initialName, const QString& initialExt, const QString& sourcePath,
                          bool isExtension, int fileIndex, const QString& current, const QString& actionText,
                          const TLocaleInfo& locale, const QString& projectFolder) {
    // Text that names no kind for this list is skipped, not failed: the value comes back unchanged
    // with an empty error.
    const std::optional<TActionKind> kind = RecognizeActionKind(actionText, isExtension);
    if (!kind)
        return {current, QString()};
    try {
        return {ApplyKind(*kind, initialName, initialExt, sourcePath, isExtension, fileIndex, current,
                          actionText, locale, projectFolder),
                QString()};
    } catch (const ETobrixError& error) {
        return {current, error.Message()};
    } catch (const std::exception& error) {
        // Any other standard exception also becomes this action's error text, decoded from the
        // local 8-bit encoding, instead of leaving the call.
        return {current, QString::fromLocal8Bit(error.what())};
    }
}

// Only actions whose upper-cased text starts with the enumeration keyword are checked. The message
// carries the one-based position of the first schema that is too small.
QString CheckEnumerationSchemas(const QStringList& filenameActions, qsizetype fileCount) {
    for (qsizetype j = 0; j < filenameActions.size(); ++j) {
        const QString& action = filenameActions.at(j);
        if (!Base::AsciiUpper(action).startsWith(KwUseNumericSchema))
            continue;
        const QString schema = ReadSchema(action);
        qint64 start = 0;
        // The schema is tried whole first, then without its leading '#', as Enumerate reads it.
        if (!Base::ParseStrictInt(schema, start)) {
            qsizetype hashes = 0;
            while (hashes < schema.size() && schema.at(hashes) == u'#')
                ++hashes;
            if (!Base::ParseStrictInt(schema.mid(hashes), start))
                return MsgInvalidSchema.arg(j + 1);
        }
        // The room counts the numbers from the start up to the first that needs one more digit
        // than the schema's length, hashes included. For example, "001" leaves 1000 − 1 = 999, so
        // 1000 files are refused.
        const double room = std::pow(10.0, double(schema.size())) - double(start);
        if (room < double(fileCount))
            return MsgSchemaTooSmall.arg(j + 1);
    }
    return {};
}

QString FileNameOfPath(const QString& path) {
#ifdef Q_OS_WIN
    // A drive colon also ends the folder part, so "C:photo.jpg" gives "photo.jpg". With no
    // separator the maximum is -1 and the whole path is kept.
    const qsizetype slash =
        std::max({path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'), path.lastIndexOf(u':')});
    return path.mid(slash + 1);
#else
    return Base::NameOfPath(path).toString();
#endif
}

TNameParts SplitFileName(const QString& path) {
    const QString name = FileNameOfPath(path);
    // The last dot splits the name, so "a.tar.gz" gives "a.tar" and "gz", and "name." gives an
    // empty extension.
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return {name, QString()};
    return {name.left(dot), name.mid(dot + 1)};
}

QStringList UnknownActions(const QStringList& filenameActions, const QStringList& extensionActions) {
    QStringList unknown;
    // Recognition depends on the list, so the same text can be known in one list and unknown in
    // the other.
    for (const bool isExtension : {false, true}) {
        for (const QString& action : isExtension ? extensionActions : filenameActions) {
            if (!RecognizeActionKind(action, isExtension) && !Base::TrimControl(action).isEmpty())
                unknown.append(action);
        }
    }
    return unknown;
}

TNewName ComputeNewName(const QString& sourcePath, int fileIndex, const QStringList& filenameActions,
                        const QStringList& extensionActions, const TNameOptions& options,
                        const TLocaleInfo& locale, const QString& projectFolder) {
    const bool breakOnError = options.BreakOnError;
    const bool recordSteps = options.RecordSteps;
    TNewName out;
    const TNameParts initial = SplitFileName(sourcePath);

    // Runs one list; a failure keeps the value as it stood and, with breakOnError, ends the list.
    const auto runList = [&](const QStringList& actions, bool isExtension, QString& value,
                             const auto& shownName) {
        for (const QString& action : actions) {
            // Every action gets the original name and extension plus the value built so far.
            const TActionResult applied = ApplyAction(initial.Name, initial.Ext, sourcePath, isExtension,
                                                      fileIndex, value, action, locale, projectFolder);
            if (applied.Failed()) {
                out.Failed = true;
                // Without breakOnError the list goes on, and a later failure overwrites this
                // message, so the last one is kept. Failed stays set, and the function still
                // returns before the next list and before FileName is set.
                out.ErrorText = applied.ErrorText;
                if (recordSteps)
                    out.Steps.append({action, UnknownName, applied.ErrorText});
                if (breakOnError)
                    return;
                continue;
            }
            value = applied.Result;
            if (recordSteps) {
                // A skipped action is no failure, but the preview says that it did nothing.
                const bool unknown =
                    !RecognizeActionKind(action, isExtension) && !Base::TrimControl(action).isEmpty();
                out.Steps.append(
                    {action, shownName(value), unknown ? MsgUnknownAction.arg(action) : QString()});
            }
        }
    };

    QString base = initial.Name;
    // The name shown while the filename list runs carries the original extension, with its dot
    // only when there is one.
    const QString ownExt = initial.Ext.isEmpty() ? QString() : u'.' + initial.Ext;
    runList(filenameActions, false, base, [&](const QString& name) { return name + ownExt; });
    if (out.Failed)
        return out;

    QString ext = initial.Ext;
    runList(extensionActions, true, ext, [&](const QString& value) {
        const QString trimmed = Base::TrimControl(value);
        // While the extension list runs, the shown name uses the finished base name, adding a dot
        // only for a non-empty trimmed extension.
        return trimmed.isEmpty() ? base : base + u'.' + trimmed;
    });
    if (out.Failed)
        return out;

    // Control characters are trimmed only here, so every action saw the untrimmed values.
    const QString trimmedExt = Base::TrimControl(ext);
    out.FileName = Base::TrimControl(base);
    if (!trimmedExt.isEmpty())
        out.FileName += u'.' + trimmedExt;
    return out;
}
