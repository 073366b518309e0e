// The date-time pattern language: letters in either case, runs of one letter counted, locale formats nested.
#include "calc/formatDateTime.h"

#include "base/tobrixError.h"
#include "calc/calcLiterals.h"
#include "calc/calcStrings.h"
#include "platform/localeInfo.h"

#include <cmath>

namespace {
using Platform::TLocalTimeParts;
using TKind = Calc::TDateTimePattern::TKind;
using TToken = Calc::TDateTimePattern::TToken;

// Day counts just outside 0001-01-01 and 9999-12-31; a negative value's fraction counts from its midnight.
constexpr double MinDateTimeValue = -693594.0;
constexpr double MaxDateTimeValue = 2958466.0;

// Shifts only a to z; every other character, accented lowercase letters included, comes back
// unchanged, so only ASCII letters can start a pattern token.
QChar AsciiUpper(QChar c) {
    return (c >= u'a' && c <= u'z') ? QChar(c.unicode() - 32) : c;
}

// Compares from pos to the end of text, so pos may be at most text.size().
bool StartsWithNoCase(QStringView text, qsizetype pos, QStringView what) {
    return text.sliced(pos).startsWith(what, Qt::CaseInsensitive);
}

// Whether the hour ending at from is on a twelve-hour clock: a marker follows before the next hour.
bool MarkerAhead(QStringView format, qsizetype from) {
    // Either quote character flips the quoted state, and an h or H stops the search even inside
    // quotes. For "hh:nn am/pm", the search from just after hh passes ":nn " and finds am/pm; an
    // unquoted a that starts no marker ends the search with false.
    bool quoted = false;
    for (qsizetype p = from; p < format.size(); ++p) {
        const QChar ch = format[p];
        if ((ch == u'a' || ch == u'A') && !quoted)
            return StartsWithNoCase(format, p, u"am/pm") || StartsWithNoCase(format, p, u"a/p") ||
                   StartsWithNoCase(format, p, u"ampm");
        if (ch == u'h' || ch == u'H')
            return false;
        if (ch == u'\'' || ch == u'"')
            quoted = !quoted;
    }
    return false;
}

// Writes the digits right to left into the end of a 16-slot buffer, then pads with zeros up to
// width, which is a minimum and never cuts. Negative values write as 0. Example: 7 with width 2
// gives "07", 2024 with width 2 gives "2024".
void Digits(QString& out, int value, int width) {
    char16_t buffer[16];
    int n = 0;
    unsigned v = unsigned(value < 0 ? 0 : value);
    do {
        buffer[15 - n++] = char16_t(u'0' + v % 10);
        v /= 10;
    } while (v);
    while (n < width && n < 16)
        buffer[15 - n++] = u'0';
    out.append(reinterpret_cast<const QChar*>(buffer + 16 - n), n);
}
} // namespace

namespace Calc {
bool IsValidDateTimeValue(Platform::TDateTimeValue value) {
    return std::isfinite(value) && value > MinDateTimeValue && value < MaxDateTimeValue;
}

TDateTimePattern::TDateTimePattern(QStringView pattern, const TLocaleInfo& locale) {
    // Room for the locale formats that "c", "t" or "ddddd" bring in, so that one allocation is enough.
    FTokens.reserve(size_t(pattern.size()) + 16);
    FText.reserve(pattern.size() + 16);
    // Locale formats named by the pattern compile at level 1, and any format they name in turn
    // writes nothing.
    Compile(pattern, locale, 0);
}

// Extends the last token only while it is a literal whose slice ends exactly at the end of FText;
// otherwise a new literal token starts there. Adjacent characters such as "-" and a date separator
// thus share one token and one slice.
void TDateTimePattern::Literal(QStringView text) {
    if (text.isEmpty())
        return;
    TToken* last = FTokens.empty() ? nullptr : &FTokens.back();
    if (!last || last->Kind != TKind::Literal || last->From + last->Length != FText.size())
        last = &FTokens.emplace_back(TToken{TKind::Literal, 0, int(FText.size()), 0, 0});
    FText += text;
    last->Length += int(text.size());
}

void TDateTimePattern::Emit(TKind kind, int width) {
    FTokens.push_back(TToken{kind, width, 0, 0, 0});
}

// Locale formats may name locale formats in turn; two levels are enough and stop any loop.
void TDateTimePattern::Compile(QStringView format, const TLocaleInfo& locale, int level) {
    if (level >= 2)
        return;
    // The last pattern letter seen, after the m-to-n change. Non-letters leave it alone, so "h:m"
    // and "h'x'm" give minutes, while the m in "h d m" gives a month.
    QChar lastToken = u' ';
    // Once set it stays set for the rest of this format, so hours after a marker are also
    // twelve-hour; each nested format has its own flag.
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
            const qsizetype from = i - 1;
            while (i < n && format[i] == starter)
                ++i;
            return int(i - from);
        };
        switch (token.unicode()) {
        case u'Y':
            // y and yy give the two-digit year; three or more y give at least four digits.
            Emit(TKind::Year, count() <= 2 ? 2 : 4);
            break;
        case u'M': {
            const int c = count();
            if (c <= 2) {
                Emit(TKind::Month, c);
            } else if (c == 3) {
                Emit(TKind::MonthShort);
                FShortMonthNames = locale.ShortMonthNames;
            } else {
                Emit(TKind::MonthLong);
                FLongMonthNames = locale.LongMonthNames;
            }
            break;
        }
        case u'D': {
            const int c = count();
            if (c <= 2) {
                Emit(TKind::Day, c);
            } else if (c == 3) {
                Emit(TKind::DayShort);
                FShortDayNames = locale.ShortDayNames;
            } else if (c == 4) {
                Emit(TKind::DayLong);
                FLongDayNames = locale.LongDayNames;
            } else {
                // Five d bring in the short date format, six or more the long one.
                Compile(c == 5 ? locale.ShortDateFormat : locale.LongDateFormat, locale, level + 1);
            }
            break;
        }
        case u'H': {
            const int c = count();
            if (MarkerAhead(format, i))
                use12Hour = true;
            Emit(use12Hour ? TKind::Hour12 : TKind::Hour, qMin(c, 2));
            break;
        }
        case u'N':
            Emit(TKind::Minute, qMin(count(), 2));
            break;
        case u'S':
            Emit(TKind::Second, qMin(count(), 2));
            break;
        case u'Z':
            // Example: 5 milliseconds write as "5" for z and "005" for zzz.
            Emit(TKind::MSec, qMin(count(), 3));
            break;
        case u'T':
            // t brings in the short time format, tt or longer the long one.
            Compile(count() == 1 ? locale.ShortTimeFormat : locale.LongTimeFormat, locale, level + 1);
            break;
        case u'A': {
            // am/pm and a/p write the pattern's own letters, ampm the locale's marks.
            const qsizetype p = i - 1;
            QStringView morning;
            QStringView afternoon;
            if (StartsWithNoCase(format, p, u"am/pm")) {
                // Slices of the pattern keep its letter case, so "AM/PM" writes AM or PM and "a/p"
                // writes a or p.
                morning = format.sliced(p, 2);
                afternoon = format.sliced(p + 3, 2);
                i = p + 5;
            } else if (StartsWithNoCase(format, p, u"a/p")) {
                morning = format.sliced(p, 1);
                afternoon = format.sliced(p + 2, 1);
                i = p + 3;
            } else if (StartsWithNoCase(format, p, u"ampm")) {
                morning = locale.TimeAMString;
                afternoon = locale.TimePMString;
                i = p + 4;
            } else {
                // An a that starts no marker is plain text and turns on no twelve-hour clock.
                Literal(QStringView(&starter, 1));
                break;
            }
            use12Hour = true;
            // The morning mark starts at From and the afternoon mark follows it directly in FText,
            // which is what AppendTo and AfternoonText read.
            FTokens.push_back(
                TToken{TKind::AmPm, 0, int(FText.size()), int(morning.size()), int(afternoon.size())});
            FText += morning;
            FText += afternoon;
            break;
        }
        case u'C': {
            count();
            Compile(locale.ShortDateFormat, locale, level + 1);
            const size_t time = FTokens.size();
            Emit(TKind::TimeUnlessMidnight);
            Literal(u" ");
            Compile(locale.LongTimeFormat, locale, level + 1);
            // Width counts every token after the marker: the space literal plus what the long time
            // format added. For hh:nn:ss with a time separator that is space, hour, separator,
            // minute, separator and second, so Width is 6.
            FTokens[time].Width = int(FTokens.size() - time - 1);
            // What follows must not join the time's last literal.
            FTokens.push_back(TToken{TKind::Literal, 0, int(FText.size()), 0, 0});
            break;
        }
        case u'/':
            if (!locale.DateSeparator.isNull())
                Literal(QStringView(&locale.DateSeparator, 1));
            break;
        case u':':
            if (!locale.TimeSeparator.isNull())
                Literal(QStringView(&locale.TimeSeparator, 1));
            break;
        case u'\'':
        case u'"': {
            // Only the same quote character closes; an unclosed quote runs to the end, and two
            // quotes in a row write nothing.
            const qsizetype from = i;
            while (i < n && format[i] != starter)
                ++i;
            Literal(format.sliced(from, i - from));
            if (i < n)
                ++i;
            break;
        }
        default:
            // Any other character, digits and unused letters included, is written as is.
            Literal(QStringView(&starter, 1));
            break;
        }
    }
}

void TDateTimePattern::AppendTo(QString& out, const TLocalTimeParts& t) const {
    const QChar* const text = FText.constData();
    const size_t count = FTokens.size();
    for (size_t k = 0; k < count; ++k) {
        const TToken& token = FTokens[k];
        switch (token.Kind) {
        case TKind::Literal:
            out.append(text + token.From, token.Length);
            break;
        case TKind::Year:
            // Width 2 keeps the year within its century: 2024 gives "24", 2005 gives "05"; width 4
            // pads 987 to "0987".
            Digits(out, token.Width == 2 ? t.Year % 100 : t.Year, token.Width);
            break;
        case TKind::Month:
            Digits(out, t.Month, token.Width);
            break;
        case TKind::MonthShort:
            out += FShortMonthNames[size_t((t.Month + 11) % 12)];
            break;
        case TKind::MonthLong:
            out += FLongMonthNames[size_t((t.Month + 11) % 12)];
            break;
        case TKind::Day:
            Digits(out, t.Day, token.Width);
            break;
        case TKind::DayShort:
            // DayOfWeek counts from Sunday as 1, so Sunday reads index 0 and Saturday, 7, reads
            // index 6.
            out += FShortDayNames[size_t((t.DayOfWeek + 6) % 7)];
            break;
        case TKind::DayLong:
            out += FLongDayNames[size_t((t.DayOfWeek + 6) % 7)];
            break;
        case TKind::Hour:
            Digits(out, t.Hour, token.Width);
            break;
        case TKind::Hour12:
            // Hours 0 and 12 write as 12, 13 as 1.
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
            // Hours 12 to 23 take the afternoon mark, read from just past the morning mark.
            if (t.Hour >= 12)
                out.append(text + token.From + token.Length, token.AfternoonLength);
            else
                out.append(text + token.From, token.Length);
            break;
        case TKind::TimeUnlessMidnight:
            // Milliseconds alone do not make a time worth writing.
            if (t.Hour == 0 && t.Minute == 0 && t.Second == 0)
                k += size_t(token.Width);
            break;
        }
    }
}

QString TDateTimePattern::Format(const TLocalTimeParts& t) const {
    QString out;
    out.reserve(FText.size() + 2 * qsizetype(FTokens.size()) + 8);
    AppendTo(out, t);
    return out;
}

TLocalTimeParts PartsOfValue(Platform::TDateTimeValue value) {
    const QDate date = Platform::DateOfValue(value);
    const QTime time = Platform::TimeOfValue(value);
    // QDate counts Monday as 1 and Sunday as 7; % 7 + 1 turns Monday into 2 and Sunday into 1.
    return TLocalTimeParts{date.year(),   date.month(),  date.day(),  time.hour(),
                           time.minute(), time.second(), time.msec(), date.dayOfWeek() % 7 + 1};
}

QString FormatDateTime(const QString& pattern, Platform::TDateTimeValue value, const TLocaleInfo& locale) {
    // The value is checked first, so an invalid one throws even for a pattern of only literals.
    if (!IsValidDateTimeValue(value))
        throw ETobrixError(CalcStrings::MsgInvalidDateTime.arg(FloatToText(value)));
    return TDateTimePattern(pattern.isEmpty() ? QStringView(u"c") : QStringView(pattern), locale)
        .Format(PartsOfValue(value));
}
} // namespace Calc
