// The date-time pattern language: letters in either case, runs of one letter counted, locale formats nested.
#include "calc/kxFormatDateTime.h"

#include "calc/calcStrings.h"
#include "calc/kxCalcNumbers.h"
#include "platform/localeInfo.h"
#include "platform/tbxError.h"

#include <cmath>

namespace {
using Platform::TLocalTimeParts;
using TKind = Calc::TDateTimePattern::TKind;
using TToken = Calc::TDateTimePattern::TToken;

// Day counts just outside 0001-01-01 and 9999-12-31; a negative value's fraction counts from its midnight.
constexpr double MinDateTimeValue = -693594.0;
// Both bounds are exclusive in IsValidDateTimeValue, so a value equal to either one is rejected.
constexpr double MaxDateTimeValue = 2958466.0;

// Only ASCII a to z are raised, by subtracting 32. Every other character, accented letters
// included, comes back unchanged and so falls to the literal branch of Compile.
QChar AsciiUpper(QChar c) {
    return (c >= u'a' && c <= u'z') ? QChar(c.unicode() - 32) : c;
}

// pos must be at most the text's length for sliced; callers pass a position inside the format.
bool StartsWithNoCase(QStringView text, qsizetype pos, QStringView what) {
    return text.sliced(pos).startsWith(what, Qt::CaseInsensitive);
}

// Whether the hour ending at from is on a twelve-hour clock: a marker follows before the next hour.
bool MarkerAhead(QStringView format, qsizetype from) {
    bool quoted = false;
    for (qsizetype p = from; p < format.size(); ++p) {
        const QChar ch = format[p];
        // An unquoted a or A decides at once: true only when it opens one of the three markers, so
        // "h a" gives false. For "h:nn am/pm" the scan from after the h meets "am/pm" and returns
        // true.
        if ((ch == u'a' || ch == u'A') && !quoted)
            return StartsWithNoCase(format, p, u"am/pm") || StartsWithNoCase(format, p, u"a/p") ||
                   StartsWithNoCase(format, p, u"ampm");
        // Another hour before any marker ends the search. In "h:nn h am/pm" only the second hour
        // finds the marker, although use12Hour in Compile then stays set for any hour after it.
        if (ch == u'h' || ch == u'H')
            return false;
        if (ch == u'\'' || ch == u'"')
            quoted = !quoted;
    }
    // Reaching the end without a marker means a 24-hour clock.
    return false;
}

void Literal(std::vector<TToken>& tokens, QStringView text) {
    // Empty text adds no token, so an empty quoted pair such as '' writes nothing.
    if (text.isEmpty())
        return;
    // Literal text joins the last token when that token is a literal, so characters added one at a
    // time become a single token. This happens only within the same vector, and any other token in
    // between starts a new literal.
    if (!tokens.empty() && tokens.back().Kind == TKind::Literal)
        tokens.back().Text += text;
    else
        tokens.push_back(TToken{TKind::Literal, 0, text.toString(), {}, {}});
}

void Emit(std::vector<TToken>& tokens, TKind kind, int width = 0) {
    tokens.push_back(TToken{kind, width, {}, {}, {}});
}

// Writes the decimal digits right-aligned into a 16-slot buffer and then zero-pads them to width.
// Digits are never cut: 123 with width 2 stays "123", while 7 with width 2 gives "07" and 5 with
// width 3 gives "005".
void Digits(QString& out, int value, int width) {
    char16_t buffer[16];
    int n = 0;
    // Negative values are written as 0.
    unsigned v = unsigned(value < 0 ? 0 : value);
    // The do-while writes at least one digit, so zero gives "0".
    do {
        buffer[15 - n++] = char16_t(u'0' + v % 10);
        v /= 10;
    } while (v);
    // Padding stops at 16 characters, the size of the buffer, whatever width asks for.
    while (n < width && n < 16)
        buffer[15 - n++] = u'0';
    out.append(reinterpret_cast<const QChar*>(buffer + 16 - n), n);
}
} // namespace

namespace Calc {
bool IsValidDateTimeValue(Platform::TDateTimeValue value) {
    // isfinite rules out NaN and both infinities before the range test.
    return std::isfinite(value) && value > MinDateTimeValue && value < MaxDateTimeValue;
}

TDateTimePattern::TDateTimePattern(QStringView pattern, const TLocaleInfo& locale) {
    // Level 0 is the caller's pattern; each nested locale format is compiled one level deeper.
    Compile(FTokens, pattern, locale, 0);
}

// Locale formats may name locale formats in turn; two levels are enough and stop any loop.
void TDateTimePattern::Compile(std::vector<TToken>& tokens, QStringView format, const TLocaleInfo& locale,
                               int level) {
    // At level 2 nothing is emitted, so a locale format named from inside another locale format
    // adds no tokens.
    if (level >= 2)
        return;
    // lastToken holds the last letter seen, after the M-to-N mapping, so an m right after an h is
    // read as minutes. Non-letters leave it alone, so "hh:mm" gives minutes, while "mm/dd" gives a
    // month.
    QChar lastToken = u' ';
    // use12Hour is local to this call and, once set, stays set for the rest of this format, so
    // every later hour is written on the twelve-hour clock.
    bool use12Hour = false;
    qsizetype i = 0;
    const qsizetype n = format.size();
    while (i < n) {
        const QChar starter = format[i];
        ++i;
        QChar token = AsciiUpper(starter);
        if (token >= u'A' && token <= u'Z') {
            if (token == u'M' && lastToken == u'H')
                token = u'N';
            lastToken = token;
        }
        // The run of the very character written, letter case included.
        const auto count = [&]() {
            // The lambda both measures and consumes the run: i starts one past the run's first
            // character and ends past the run. The C case calls it only to skip the run.
            const qsizetype from = i - 1;
            while (i < n && format[i] == starter)
                ++i;
            return int(i - from);
        };
        switch (token.unicode()) {
        case u'Y':
            // "y" and "yy" give two digits; any longer run gives four.
            Emit(tokens, TKind::Year, count() <= 2 ? 2 : 4);
            break;
        case u'M': {
            const int c = count();
            if (c <= 2) {
                // "m" writes the month unpadded (3), "mm" writes it padded (03).
                Emit(tokens, TKind::Month, c);
            } else if (c == 3) {
                Emit(tokens, TKind::MonthShort);
                // Name tables are copied from the locale only when the pattern uses them, for Run
                // to index.
                FShortMonthNames = locale.ShortMonthNames;
            } else {
                Emit(tokens, TKind::MonthLong);
                FLongMonthNames = locale.LongMonthNames;
            }
            break;
        }
        case u'D': {
            const int c = count();
            if (c <= 2) {
                Emit(tokens, TKind::Day, c);
            } else if (c == 3) {
                Emit(tokens, TKind::DayShort);
                FShortDayNames = locale.ShortDayNames;
            } else if (c == 4) {
                Emit(tokens, TKind::DayLong);
                FLongDayNames = locale.LongDayNames;
            } else {
                // "ddddd" nests the locale's short date format, and any run of six or more nests
                // its long date format.
                Compile(tokens, c == 5 ? locale.ShortDateFormat : locale.LongDateFormat, locale, level + 1);
            }
            break;
        }
        case u'H': {
            const int c = count();
            // MarkerAhead looks from i, which is already past the whole run of h.
            if (MarkerAhead(format, i))
                use12Hour = true;
            // The hour width is the run length capped at 2, so "hhh" writes like "hh".
            Emit(tokens, use12Hour ? TKind::Hour12 : TKind::Hour, qMin(c, 2));
            break;
        }
        case u'N':
            Emit(tokens, TKind::Minute, qMin(count(), 2));
            break;
        case u'S':
            Emit(tokens, TKind::Second, qMin(count(), 2));
            break;
        case u'Z':
            // Milliseconds take up to three digits: "z" is unpadded, and "zzz" writes 5 as "005".
            Emit(tokens, TKind::MSec, qMin(count(), 3));
            break;
        case u'T':
            // "t" nests the short time format; any longer run of t nests the long one.
            Compile(tokens, count() == 1 ? locale.ShortTimeFormat : locale.LongTimeFormat, locale, level + 1);
            break;
        case u'A': {
            // am/pm and a/p write the pattern's own letters, ampm the locale's marks.
            const qsizetype p = i - 1;
            TToken mark{TKind::AmPm, 0, {}, {}, {}};
            if (StartsWithNoCase(format, p, u"am/pm")) {
                mark.Text = format.sliced(p, 2).toString();
                mark.AfternoonText = format.sliced(p + 3, 2).toString();
                i = p + 5;
            } else if (StartsWithNoCase(format, p, u"a/p")) {
                mark.Text = format.sliced(p, 1).toString();
                mark.AfternoonText = format.sliced(p + 2, 1).toString();
                i = p + 3;
            } else if (StartsWithNoCase(format, p, u"ampm")) {
                mark.Text = locale.TimeAMString;
                mark.AfternoonText = locale.TimePMString;
                i = p + 4;
            } else {
                // An a that opens no marker is written as itself, and scanning resumes right after
                // it.
                Literal(tokens, QStringView(&starter, 1));
                break;
            }
            // A marker also puts every later hour in this format on the twelve-hour clock.
            use12Hour = true;
            tokens.push_back(std::move(mark));
            break;
        }
        case u'C': {
            // Every run of c means the same thing: the short date, then a space and the long time,
            // wrapped so that Run drops both at midnight.
            count();
            Compile(tokens, locale.ShortDateFormat, locale, level + 1);
            TToken time{TKind::TimeUnlessMidnight, 0, {}, {}, {}};
            // The space sits inside Sub, so a skipped time leaves no trailing blank.
            Literal(time.Sub, u" ");
            Compile(time.Sub, locale.LongTimeFormat, locale, level + 1);
            tokens.push_back(std::move(time));
            break;
        }
        case u'/':
            // When the locale's separator is null, / and : write nothing.
            if (!locale.DateSeparator.isNull())
                Literal(tokens, QStringView(&locale.DateSeparator, 1));
            break;
        case u':':
            if (!locale.TimeSeparator.isNull())
                Literal(tokens, QStringView(&locale.TimeSeparator, 1));
            break;
        case u'\'':
        case u'"': {
            // Text up to the next quote of the same kind is copied verbatim. An unclosed quote
            // runs to the end, and a closing quote is skipped.
            const qsizetype from = i;
            while (i < n && format[i] != starter)
                ++i;
            Literal(tokens, format.sliced(from, i - from));
            if (i < n)
                ++i;
            break;
        }
        default:
            // Any other character, including letters with no meaning here, is written as itself,
            // one at a time.
            Literal(tokens, QStringView(&starter, 1));
            break;
        }
    }
}

// Walks the tokens once, appending to out, and recurses only into the sub-tokens of
// TimeUnlessMidnight.
void TDateTimePattern::Run(QString& out, const std::vector<TToken>& tokens, const TLocalTimeParts& t) const {
    for (const TToken& token : tokens) {
        switch (token.Kind) {
        case TKind::Literal:
            out += token.Text;
            break;
        case TKind::Year:
            // Width 2 keeps the last two digits: 2024 gives "24", and 2005 gives "05".
            Digits(out, token.Width == 2 ? t.Year % 100 : t.Year, token.Width);
            break;
        case TKind::Month:
            Digits(out, t.Month, token.Width);
            break;
        case TKind::MonthShort:
            // Months 1 to 12 map to indexes 0 to 11: (1 + 11) % 12 = 0 and (12 + 11) % 12 = 11.
            out += FShortMonthNames[size_t((t.Month + 11) % 12)];
            break;
        case TKind::MonthLong:
            out += FLongMonthNames[size_t((t.Month + 11) % 12)];
            break;
        case TKind::Day:
            Digits(out, t.Day, token.Width);
            break;
        case TKind::DayShort:
            // DayOfWeek from PartsOfValue runs from 1 for Sunday to 7 for Saturday, so (1 + 6) % 7
            // = 0 puts Sunday first and Saturday at 6.
            out += FShortDayNames[size_t((t.DayOfWeek + 6) % 7)];
            break;
        case TKind::DayLong:
            out += FLongDayNames[size_t((t.DayOfWeek + 6) % 7)];
            break;
        case TKind::Hour:
            Digits(out, t.Hour, token.Width);
            break;
        case TKind::Hour12:
            // Hours 0 and 12 give 12, and hour 13 gives 1.
            Digits(out, t.Hour % 12 == 0 ? 12 : t.Hour % 12, token.Width);
            break;
        case TKind::Minute:
            Digits(out, t.Minute, token.Width);
            break;
        case TKind::Second:
            Digits(out, t.Second, token.Width);
            break;
        case TKind::MSec:
            Digits(out, t.MSec, token.Width);
            break;
        case TKind::AmPm:
            // Hours 12 to 23 take the afternoon text.
            out += t.Hour >= 12 ? token.AfternoonText : token.Text;
            break;
        case TKind::TimeUnlessMidnight:
            // Milliseconds alone do not make a time worth writing.
            if (t.Hour != 0 || t.Minute != 0 || t.Second != 0)
                Run(out, token.Sub, t);
            break;
        }
    }
}

void TDateTimePattern::AppendTo(QString& out, const TLocalTimeParts& t) const {
    Run(out, FTokens, t);
}

QString TDateTimePattern::Text(const TLocalTimeParts& t) const {
    QString out;
    out.reserve(32);
    Run(out, FTokens, t);
    return out;
}

TLocalTimeParts PartsOfValue(Platform::TDateTimeValue value) {
    const QDate date = Platform::DateOfValue(value);
    const QTime time = Platform::TimeOfValue(value);
    // Qt's dayOfWeek runs from 1 for Monday to 7 for Sunday; % 7 + 1 turns Sunday into 1 and
    // Monday into 2, the numbering Run expects.
    return TLocalTimeParts{date.year(),   date.month(),  date.day(),  time.hour(),
                           time.minute(), time.second(), time.msec(), date.dayOfWeek() % 7 + 1};
}

QString FormatDateTime(const QString& pattern, Platform::TDateTimeValue value, const TLocaleInfo& locale) {
    if (!IsValidDateTimeValue(value))
        throw ETobrixError(CalcStrings::MsgInvalidDateTime.arg(FloatToText(value)));
    // An empty pattern is read as "c": the short date, followed by the long time unless it is
    // midnight.
    return TDateTimePattern(pattern.isEmpty() ? QStringView(u"c") : QStringView(pattern), locale)
        .Text(PartsOfValue(value));
}
} // namespace Calc
