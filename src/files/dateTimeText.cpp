// Date cells written by the compiled patterns of the calculator, and read back by them or leniently.
#include "files/dateTimeText.h"

#include <QDate>
#include <array>
#include <chrono>

namespace {
using Platform::TLocalTimeParts;
using TToken = Calc::TDateTimePattern::TToken;
using TKind = Calc::TDateTimePattern::TKind;

// Only ASCII A to Z are shifted by 32, so the date-order scan sees 'D', 'M' and 'Y' as 'd', 'm'
// and 'y'; every other character passes through unchanged.
char16_t Lower(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') ? char16_t(u + 32) : u;
}

// True only when all four time fields are zero; CellText then writes the date alone.
bool IsMidnight(const TLocalTimeParts& t) {
    return !t.Hour && !t.Minute && !t.Second && !t.MSec;
}

constexpr qint64 MsPerHour = 3600000;
constexpr qint64 MsPerDay = 86400000;
// Days from 1899-12-30, where date-time values count from, to 1970-01-01.
constexpr qint64 EpochDays = 25569;

// Rounds toward negative infinity, unlike C++ division, which truncates toward zero: FloorDiv(-1,
// 86400000) is -1, so a moment just before 1970 falls in the previous day rather than in day 0.
qint64 FloorDiv(qint64 a, qint64 b) {
    const qint64 q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The local wall-clock time of a moment, as milliseconds since 1970-01-01 00:00 on that clock.
qint64 LocalMs(qint64 msecsSinceEpoch) {
    static const QDate unixEpoch(1970, 1, 1);
    const TLocalTimeParts t = Platform::LocalTimeParts(msecsSinceEpoch);
    // The day count comes from the local calendar date and the time of day is added in
    // milliseconds, so the result is the local clock read as if it were UTC; ValueOfLocalMs then
    // splits it into days and a fraction.
    const qint64 days = unixEpoch.daysTo(QDate(t.Year, t.Month, t.Day));
    return days * MsPerDay + ((t.Hour * 60 + t.Minute) * 60 + t.Second) * 1000 + t.MSec;
}

// Whole days are floored, so a negative moment lands on the earlier day, and are then shifted to
// the 1899-12-30 origin. Example: localMs 43200000 (1970-01-01 12:00) gives dayStart 0, days
// 25569, fraction 0.5, value 25569.5.
Platform::TDateTimeValue ValueOfLocalMs(qint64 localMs) {
    const qint64 dayStart = FloorDiv(localMs, MsPerDay);
    const double days = double(dayStart + EpochDays);
    const double fraction = double(localMs - dayStart * MsPerDay) / double(MsPerDay);
    // Before 1899-12-30 the time of day still counts forward, so it moves the value towards zero.
    return days >= 0 ? days + fraction : days - fraction;
}

// Reading

struct TReader {
    // Text is a reference, so the reader must not outlive the string it was built on.
    const QString& Text;
    qsizetype Pos = 0;

    // Any character at or below U+0020, control characters included, counts as blank here.
    void SkipBlanks() {
        while (Pos < Text.size() && Text.at(Pos).unicode() <= 32)
            ++Pos;
    }
    bool AtEnd() {
        SkipBlanks();
        return Pos >= Text.size();
    }
    // Reads a run of digits after blanks. value stops growing once it reaches 100000000, so a long
    // run cannot overflow int, but digits still counts every digit; ExpandYear relies on that
    // count to recognize two-digit years.
    bool Number(int& value, int& digits) {
        SkipBlanks();
        value = 0;
        digits = 0;
        while (Pos < Text.size() && Text.at(Pos) >= u'0' && Text.at(Pos) <= u'9') {
            if (value < 100000000)
                value = value * 10 + (Text.at(Pos).unicode() - u'0');
            ++Pos;
            ++digits;
        }
        return digits > 0;
    }
    bool Char(QChar c) {
        SkipBlanks();
        if (Pos < Text.size() && Text.at(Pos) == c) {
            ++Pos;
            return true;
        }
        return false;
    }
    // The match ignores case. An empty word never matches, so a locale with an empty AM or PM
    // string cannot succeed while consuming nothing.
    bool Word(const QString& word) {
        SkipBlanks();
        if (word.isEmpty() || !QStringView(Text).mid(Pos).startsWith(word, Qt::CaseInsensitive))
            return false;
        Pos += word.size();
        return true;
    }
};

enum class TDateOrder {
    MDY,
    DMY,
    YMD,
};

// The first d, m or y of the short date format, in either case, decides the order, and a format
// with none of them falls back to month-day-year. Example: "dd.MM.yyyy" gives DMY.
TDateOrder OrderOf(const QString& shortDateFormat) {
    for (const QChar c : shortDateFormat) {
        switch (Lower(c)) {
        case u'd':
            return TDateOrder::DMY;
        case u'm':
            return TDateOrder::MDY;
        case u'y':
            return TDateOrder::YMD;
        default:
            break;
        }
    }
    return TDateOrder::MDY;
}

// Cells without a year, and two-digit years, refer to the current year; asking the clock per cell is slow.
int CurrentYear() {
    // The year is kept per thread and refreshed at most once a minute of steady-clock time, so a
    // new year is picked up within about a minute; 0 marks a thread that has not asked yet.
    thread_local int year = 0;
    thread_local std::chrono::steady_clock::time_point checked;
    const auto now = std::chrono::steady_clock::now();
    if (year == 0 || now - checked > std::chrono::minutes(1)) {
        year = QDate::currentDate().year();
        checked = now;
    }
    return year;
}

// A year written with more than two digits stands as written, so "030" stays year 30.
int ExpandYear(int year, int digits) {
    if (digits > 2)
        return year;
    // Two-digit years fall into the 100 years that start 50 years back.
    const int firstYear = CurrentYear() - 50;
    // Example: in 2025 firstYear is 1975; "30" becomes 1930, which is below 1975, so 2030; "80"
    // becomes 1980.
    year += firstYear / 100 * 100;
    if (year < firstYear)
        year += 100;
    return year;
}

// Needs at least two numbers joined by the locale's date separator; a third number after another
// separator makes a full date.
bool ReadDate(TReader& r, const TLocaleInfo& locale, double& days) {
    int n1 = 0, n2 = 0, n3 = 0, l1 = 0, l2 = 0, l3 = 0;
    if (!r.Number(n1, l1) || !r.Char(locale.DateSeparator) || !r.Number(n2, l2))
        return false;
    bool three = false;
    // When a separator follows but no digits come after it, three stays false and the text reads
    // as two numbers, with that separator already consumed.
    if (r.Char(locale.DateSeparator))
        three = r.Number(n3, l3);
    int y = 0, m = 0, d = 0;
    const TDateOrder order = OrderOf(locale.ShortDateFormat);
    // Without a year the current one is used. In YMD order the two numbers are then taken as month
    // and day, as in MDY.
    if (!three) {
        y = CurrentYear();
        l3 = 4;
        if (order == TDateOrder::DMY) {
            d = n1;
            m = n2;
        } else {
            m = n1;
            d = n2;
        }
    } else if (order == TDateOrder::MDY) {
        m = n1;
        d = n2;
        y = ExpandYear(n3, l3);
    } else if (order == TDateOrder::DMY) {
        d = n1;
        m = n2;
        y = ExpandYear(n3, l3);
    } else {
        y = ExpandYear(n1, l1);
        m = n2;
        d = n3;
    }
    if (three)
        r.Char(locale.DateSeparator); // some locales end the date with its separator
    // QDate rejects impossible dates such as 31/02 or month 0, so such text does not read as a
    // date.
    const QDate date(y, m, d);
    if (!date.isValid())
        return false;
    days = double(QDate(1899, 12, 30).daysTo(date));
    return true;
}

// Returns 0 for morning, 1 for afternoon and -1 when neither marker follows; the locale's strings
// are tried before the English "AM" and "PM".
int ReadAmPm(TReader& r, const TLocaleInfo& locale) {
    if (r.Word(locale.TimeAMString) || r.Word(QStringLiteral("AM")))
        return 0;
    if (r.Word(locale.TimePMString) || r.Word(QStringLiteral("PM")))
        return 1;
    return -1;
}

// The AM/PM marker may come before or after the numbers. A bare hour is accepted only together
// with a marker, so "3 PM" reads as 15:00 while "3" alone is not a time.
bool ReadTime(TReader& r, const TLocaleInfo& locale, double& fraction) {
    int ampm = ReadAmPm(r, locale);
    int hour = 0, minute = 0, second = 0, ms = 0, digits = 0;
    if (!r.Number(hour, digits))
        return false;
    bool separated = false;
    if (r.Char(locale.TimeSeparator)) {
        separated = true;
        if (!r.Number(minute, digits))
            return false;
        if (r.Char(locale.TimeSeparator)) {
            if (!r.Number(second, digits))
                return false;
            // Milliseconds may follow either the locale's decimal separator or a dot.
            if (r.Char(locale.DecimalSeparator) || r.Char(u'.')) {
                if (!r.Number(ms, digits))
                    return false;
            }
        }
    }
    if (ampm < 0)
        ampm = ReadAmPm(r, locale);
    if (!separated && ampm < 0)
        return false;
    if (ampm >= 0) {
        if (hour < 1 || hour > 12)
            return false;
        // hour % 12 first turns 12 into 0, so 12 AM becomes 0 and 12 PM stays 12; 1 PM becomes 13.
        hour = hour % 12 + (ampm == 1 ? 12 : 0);
    }
    if (hour > 23 || minute > 59 || second > 59 || ms > 999)
        return false;
    // Example: 18:00 gives (1080 * 60) / 86400 = 0.75.
    fraction = ((hour * 60.0 + minute) * 60.0 + second + ms / 1000.0) / 86400.0;
    return true;
}

// Reading by the locale's own patterns, so that every cell the formatter writes reads back.

struct TPatternRead {
    // Year -1 means the pattern held no year, and ReadByPattern then substitutes the current one.
    // The other defaults fill fields a pattern leaves out, so a date-only cell reads as midnight.
    // AmPm -1 means no marker was read.
    int Year = -1;
    int Month = 1;
    int Day = 1;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int MSec = 0;
    int AmPm = -1;
};

bool IsBlank(QChar c) {
    // Unicode spaces count as well, so a no-break space in a locale's pattern can match.
    return c.unicode() <= 32 || c.isSpace();
}

// Takes at most maxDigits digits, so fields written without separators, as in "yyyymmdd", split at
// the right places.
bool ReadDigits(const QString& text, qsizetype& pos, int maxDigits, int& value, int& digits) {
    value = 0;
    digits = 0;
    while (pos < text.size() && digits < maxDigits && text.at(pos) >= u'0' && text.at(pos) <= u'9') {
        value = value * 10 + (text.at(pos).unicode() - u'0');
        ++pos;
        ++digits;
    }
    return digits > 0;
}

// The longest of the names that the text continues with; -1 when none.
template <size_t N> int ReadName(const QString& text, qsizetype& pos, const std::array<QString, N>& names) {
    // When names overlap, the longest match wins, so a long name is not cut short by a shorter
    // name that is its prefix. An empty name never matches because its length is not above 0. pos
    // advances by the winner's length, or by 0 when nothing matched.
    int best = -1;
    qsizetype bestLength = 0;
    for (size_t i = 0; i < N; ++i) {
        const QString& name = names[i];
        if (name.size() > bestLength && QStringView(text).mid(pos).startsWith(name, Qt::CaseInsensitive)) {
            best = int(i);
            bestLength = name.size();
        }
    }
    pos += bestLength;
    return best;
}

bool ReadWord(const QString& text, qsizetype& pos, QStringView word) {
    if (word.isEmpty() || !QStringView(text).mid(pos).startsWith(word, Qt::CaseInsensitive))
        return false;
    pos += word.size();
    return true;
}

// Walks the tokens from `from` up to `to`, consuming text from pos and filling r. It returns false
// at the first mismatch, and pos stays wherever reading stopped.
bool ReadTokens(const Calc::TDateTimePattern& pattern, const TToken* from, const TToken* to,
                const QString& text, qsizetype& pos, TPatternRead& r, const TLocaleInfo& locale) {
    for (const TToken* next = from; next != to; ++next) {
        const TToken& token = *next;
        int value = 0;
        int digits = 0;
        switch (token.Kind) {
        case TKind::Literal:
            for (const QChar c : pattern.Text(token)) {
                // A blank in the literal matches any run of blanks in the text, including an empty
                // run; every other character must match after case folding.
                if (IsBlank(c)) {
                    while (pos < text.size() && IsBlank(text.at(pos)))
                        ++pos;
                } else if (pos < text.size() &&
                           QChar::toCaseFolded(text.at(pos).unicode()) == QChar::toCaseFolded(c.unicode())) {
                    ++pos;
                } else {
                    return false;
                }
            }
            break;
        // The Width tokens after this one hold the time that the formatter drops at midnight. They
        // are tried on a copy of r, and on failure both pos and r are left untouched, which makes
        // the part optional.
        case TKind::TimeUnlessMidnight: {
            const qsizetype start = pos;
            TPatternRead copy = r;
            const TToken* const timeEnd = next + 1 + token.Width;
            if (!ReadTokens(pattern, next + 1, timeEnd, text, pos, copy, locale))
                pos = start;
            else
                r = copy;
            // next is set to the group's last token, so the loop's ++next resumes just after the
            // group.
            next = timeEnd - 1;
            break;
        }
        case TKind::Day:
            if (!ReadDigits(text, pos, 2, r.Day, digits))
                return false;
            break;
        case TKind::DayShort:
            // Day names are checked only for presence; the date itself comes from the numeric
            // fields.
            if (ReadName(text, pos, locale.ShortDayNames) < 0)
                return false;
            break;
        case TKind::DayLong:
            if (ReadName(text, pos, locale.LongDayNames) < 0)
                return false;
            break;
        case TKind::Month:
            if (!ReadDigits(text, pos, 2, r.Month, digits))
                return false;
            break;
        case TKind::MonthShort:
        case TKind::MonthLong: {
            const int month = ReadName(
                text, pos, token.Kind == TKind::MonthShort ? locale.ShortMonthNames : locale.LongMonthNames);
            if (month < 0)
                return false;
            // ReadName gives a 0-based index, while months count from 1.
            r.Month = month + 1;
            break;
        }
        case TKind::Year:
            // A two-letter year token reads up to 2 digits and any other up to 4; ExpandYear
            // widens only results of 1 or 2 digits.
            if (!ReadDigits(text, pos, token.Width == 2 ? 2 : 4, value, digits))
                return false;
            r.Year = ExpandYear(value, digits);
            break;
        case TKind::Hour:
        case TKind::Hour12:
            // 12-hour values are stored as written and converted in ReadByPattern once the marker
            // is known, since the marker may come after the hour.
            if (!ReadDigits(text, pos, 2, r.Hour, digits))
                return false;
            break;
        case TKind::Minute:
            if (!ReadDigits(text, pos, 2, r.Minute, digits))
                return false;
            break;
        case TKind::Second:
            if (!ReadDigits(text, pos, 2, r.Second, digits))
                return false;
            break;
        case TKind::MSec:
            if (!ReadDigits(text, pos, 3, r.MSec, digits))
                return false;
            break;
        case TKind::AmPm:
            // The token's own text sets AmPm to 0, and its afternoon text sets it to 1.
            if (ReadWord(text, pos, pattern.Text(token)))
                r.AmPm = 0;
            else if (ReadWord(text, pos, pattern.AfternoonText(token)))
                r.AmPm = 1;
            else
                return false;
            break;
        }
    }
    return true;
}

bool ReadTokens(const Calc::TDateTimePattern& pattern, const QString& text, qsizetype& pos, TPatternRead& r,
                const TLocaleInfo& locale) {
    const std::vector<TToken>& tokens = pattern.Tokens();
    return ReadTokens(pattern, tokens.data(), tokens.data() + tokens.size(), text, pos, r, locale);
}

// The date pattern must match from the first non-blank character. The time pattern is tried only
// when text remains after the date, and after it only blanks may follow.
bool ReadByPattern(const Calc::TDateTimePattern& date, const Calc::TDateTimePattern& time,
                   const QString& text, const TLocaleInfo& locale, double& value) {
    TPatternRead r;
    qsizetype pos = 0;
    while (pos < text.size() && IsBlank(text.at(pos)))
        ++pos;
    if (!ReadTokens(date, text, pos, r, locale))
        return false;
    auto atEnd = [&] {
        while (pos < text.size() && IsBlank(text.at(pos)))
            ++pos;
        return pos == text.size();
    };
    if (!atEnd() && (!ReadTokens(time, text, pos, r, locale) || !atEnd()))
        return false;
    if (r.AmPm >= 0) {
        if (r.Hour < 1 || r.Hour > 12)
            return false;
        // The same 12-hour conversion as in ReadTime: 12 AM becomes 0, and PM adds 12.
        r.Hour = r.Hour % 12 + (r.AmPm == 1 ? 12 : 0);
    }
    if (r.Year < 0)
        r.Year = CurrentYear();
    const QDate day(r.Year, r.Month, r.Day);
    if (!day.isValid() || r.Hour > 23 || r.Minute > 59 || r.Second > 59 || r.MSec > 999)
        return false;
    const double days = double(QDate(1899, 12, 30).daysTo(day));
    const double fraction = ((r.Hour * 60.0 + r.Minute) * 60.0 + r.Second + r.MSec / 1000.0) / 86400.0;
    // Before 1899-12-30 the fraction is subtracted, matching ValueOfLocalMs.
    value = days >= 0 ? days + fraction : days - fraction;
    return true;
}

// Tries a date, optionally followed by a time. When no date reads, it starts over from the
// beginning and reads a time alone, which gives a value between 0 and 1.
bool ReadLenient(const QString& text, const TLocaleInfo& locale, double& value) {
    TReader r{text};
    if (r.AtEnd())
        return false;
    double days = 0;
    double fraction = 0;
    if (ReadDate(r, locale, days)) {
        if (!r.AtEnd() && (!ReadTime(r, locale, fraction) || !r.AtEnd()))
            return false;
    } else {
        r.Pos = 0;
        if (!ReadTime(r, locale, fraction) || !r.AtEnd())
            return false;
    }
    // Before the epoch the time of day still counts forward, so it moves the value towards zero.
    value = days >= 0 ? days + fraction : days - fraction;
    return true;
}
} // namespace

namespace FilesDateText {
// Both patterns are compiled from the locale once, here, and reused by every later call.
TDateFormatter::TDateFormatter(const TLocaleInfo& locale)
    : FLocale(locale)
    , FDate(locale.ShortDateFormat, locale)
    , FTime(locale.LongTimeFormat, locale) {}

QString TDateFormatter::CellText(const Platform::TLocalTimeParts& t) const {
    QString out;
    out.reserve(24);
    FDate.AppendTo(out, t);
    if (!IsMidnight(t)) {
        out += u' ';
        FTime.AppendTo(out, t);
    }
    return out;
}

// The pattern reader goes first, so any text the formatter wrote reads back through its own
// patterns; the lenient reader accepts hand-typed forms.
bool TDateFormatter::Read(const QString& text, double& value) const {
    return ReadByPattern(FDate, FTime, text, FLocale, value) || ReadLenient(text, FLocale, value);
}

QString TDateFormatter::CellText(qint64 msecsSinceEpoch) const {
    return CellText(Platform::LocalTimeParts(msecsSinceEpoch));
}

QString TDateFormatter::ValueText(Platform::TDateTimeValue value) const {
    // The value is turned back into local calendar fields by Calc::PartsOfValue before formatting.
    return CellText(Calc::PartsOfValue(value));
}

Platform::TDateTimeValue DateTimeValue(qint64 msecsSinceEpoch) {
    return ValueOfLocalMs(LocalMs(msecsSinceEpoch));
}

// Up to 16 UTC hours are cached, each in the slot given by the low 4 bits of its hour number, and
// another hour with the same low bits evicts it. Example: msecs 7200000 is hour 2, so slot 2.
Platform::TDateTimeValue TDateTimeValues::Of(qint64 msecsSinceEpoch) {
    const qint64 hour = FloorDiv(msecsSinceEpoch, MsPerHour);
    THour& cached = FHours[size_t(hour & 15)];
    if (cached.Hour != hour) {
        // The offset at both ends of the hour: when they agree, no change of the offset falls within it.
        const qint64 start = hour * MsPerHour;
        const qint64 end = start + MsPerHour - 1;
        cached.Hour = hour;
        // The offset is the local clock minus UTC at the start of the hour.
        cached.OffsetMs = LocalMs(start) - start;
        cached.Steady = LocalMs(end) - end == cached.OffsetMs;
    }
    // When the offset changes within the hour, as at a daylight-saving switch, each moment is
    // converted on its own.
    if (!cached.Steady)
        return DateTimeValue(msecsSinceEpoch);
    return ValueOfLocalMs(msecsSinceEpoch + cached.OffsetMs);
}

QString FormatPattern(const QString& pattern, const Platform::TLocalTimeParts& t, const TLocaleInfo& locale) {
    // Compiles the pattern again on every call.
    return Calc::TDateTimePattern(pattern, locale).Format(t);
}

QString CellText(const Platform::TLocalTimeParts& t, const TLocaleInfo& locale) {
    // Builds a formatter for every call; TDateFormatter is the cheaper choice for many cells.
    return TDateFormatter(locale).CellText(t);
}

QString ZeroCellText(const TLocaleInfo& locale) {
    return CellText(Platform::TLocalTimeParts{}, locale);
}

QString Stamp(qint64 msecsSinceEpoch) {
    // Numbers only, so no locale reaches the text.
    static const Calc::TDateTimePattern stamp(u"yyyymmddhhnnsszzz", TLocaleInfo());
    return stamp.Format(Platform::LocalTimeParts(msecsSinceEpoch));
}

bool TryRead(const QString& text, const TLocaleInfo& locale, double& value) {
    // The same reading as TDateFormatter::Read, with a formatter built for this one call.
    return TDateFormatter(locale).Read(text, value);
}
} // namespace FilesDateText
