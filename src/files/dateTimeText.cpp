// A compiled pattern writer and a lenient reader for the date cells; the calculator keeps the full engine.
#include "files/dateTimeText.h"

#include <QDate>
#include <array>
#include <chrono>

namespace {
using Platform::TLocalTimeParts;
using TToken = FilesDateText::TDateFormatter::TToken;
using TKind = FilesDateText::TDateFormatter::TKind;

char16_t Lower(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') ? char16_t(u + 32) : u;
}

qsizetype RunOf(const QString& s, qsizetype i) {
    const char16_t c = Lower(s.at(i));
    qsizetype n = 1;
    while (i + n < s.size() && Lower(s.at(i + n)) == c)
        ++n;
    return n;
}

bool StartsWithNoCase(const QString& s, qsizetype i, QLatin1StringView what) {
    return QStringView(s).mid(i).startsWith(what, Qt::CaseInsensitive);
}

// Whether the pattern asks for a 12-hour clock anywhere outside quoted text.
bool Uses12Hours(const QString& pattern) {
    QChar quote;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
            continue;
        }
        if (Lower(c) == u'a' && (StartsWithNoCase(pattern, i, QLatin1StringView("am/pm")) ||
                                 StartsWithNoCase(pattern, i, QLatin1StringView("a/p")) ||
                                 StartsWithNoCase(pattern, i, QLatin1StringView("ampm"))))
            return true;
    }
    return false;
}

void Literal(std::vector<TToken>& tokens, const QString& text) {
    if (text.isEmpty())
        return;
    if (!tokens.empty() && tokens.back().Kind == TKind::Literal)
        tokens.back().Text += text;
    else
        tokens.push_back(TToken{TKind::Literal, text, {}});
}

void Emit(std::vector<TToken>& tokens, TKind kind) {
    tokens.push_back(TToken{kind, {}, {}});
}

void Compile(std::vector<TToken>& tokens, const QString& pattern, const TLocaleInfo& locale, int depth) {
    // Nested standard formats ("c", "ddddd", "t") cannot refer back forever.
    if (depth > 2)
        return;
    const bool twelve = Uses12Hours(pattern);
    char16_t lastLetter = 0; // "m" right after an hour token (separators between) means minutes
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        if (c == u'"' || c == u'\'') {
            const qsizetype end = pattern.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? pattern.size() : end;
            Literal(tokens, pattern.mid(i + 1, stop - i - 1));
            i = stop + 1;
            continue;
        }
        const qsizetype run = RunOf(pattern, i);
        char16_t token = Lower(c);
        if (token == u'm' && lastLetter == u'h')
            token = u'n';
        if (c.isLetter())
            lastLetter = token;
        switch (token) {
        case u'c': {
            Compile(tokens, locale.ShortDateFormat, locale, depth + 1);
            TToken time{TKind::TimeUnlessMidnight, {}, {}};
            Literal(time.Sub, QStringLiteral(" "));
            Compile(time.Sub, locale.LongTimeFormat, locale, depth + 1);
            tokens.push_back(std::move(time));
            i += 1;
            continue;
        }
        case u'd':
            if (run <= 4)
                Emit(tokens, run == 1   ? TKind::Day
                             : run == 2 ? TKind::Day2
                             : run == 3 ? TKind::DayShort
                                        : TKind::DayLong);
            else
                Compile(tokens, run == 5 ? locale.ShortDateFormat : locale.LongDateFormat, locale, depth + 1);
            break;
        case u'm':
            Emit(tokens, run == 1   ? TKind::Month
                         : run == 2 ? TKind::Month2
                         : run == 3 ? TKind::MonthShort
                                    : TKind::MonthLong);
            break;
        case u'y':
            Emit(tokens, run <= 2 ? TKind::Year2 : TKind::Year4);
            break;
        case u'h':
            Emit(tokens, twelve ? (run >= 2 ? TKind::Hour12_2 : TKind::Hour12)
                                : (run >= 2 ? TKind::Hour2 : TKind::Hour));
            break;
        case u'n':
            Emit(tokens, run >= 2 ? TKind::Minute2 : TKind::Minute);
            break;
        case u's':
            Emit(tokens, run >= 2 ? TKind::Second2 : TKind::Second);
            break;
        case u'z':
            Emit(tokens, run >= 2 ? TKind::MSec3 : TKind::MSec);
            break;
        case u't':
            Compile(tokens, run >= 2 ? locale.LongTimeFormat : locale.ShortTimeFormat, locale, depth + 1);
            break;
        case u'a':
            if (StartsWithNoCase(pattern, i, QLatin1StringView("am/pm"))) {
                Emit(tokens, c == u'A' ? TKind::AmPmUpper : TKind::AmPmLower);
                i += 5;
            } else if (StartsWithNoCase(pattern, i, QLatin1StringView("a/p"))) {
                Emit(tokens, c == u'A' ? TKind::APUpper : TKind::APLower);
                i += 3;
            } else if (StartsWithNoCase(pattern, i, QLatin1StringView("ampm"))) {
                Emit(tokens, TKind::AmPmLocale);
                i += 4;
            } else {
                Literal(tokens, QString(c));
                i += 1;
            }
            continue;
        case u'/':
            Literal(tokens, QString(locale.DateSeparator));
            i += 1;
            continue;
        case u':':
            Literal(tokens, QString(locale.TimeSeparator));
            i += 1;
            continue;
        default:
            Literal(tokens, QString(c));
            i += 1;
            continue;
        }
        i += run;
    }
}

void Digits(QString& out, int value, int width) {
    char16_t buffer[12];
    int n = 0;
    unsigned v = unsigned(value < 0 ? 0 : value);
    do {
        buffer[n++] = char16_t(u'0' + v % 10);
        v /= 10;
    } while (v && n < 12);
    for (int k = n; k < width; ++k)
        out += QChar(u'0');
    while (n > 0)
        out += QChar(buffer[--n]);
}

bool IsMidnight(const TLocalTimeParts& t) {
    return !t.Hour && !t.Minute && !t.Second && !t.MSec;
}

void Run(QString& out, const std::vector<TToken>& tokens, const TLocalTimeParts& t,
         const TLocaleInfo& locale) {
    const int hour12 = t.Hour % 12 == 0 ? 12 : t.Hour % 12;
    for (const TToken& token : tokens) {
        switch (token.Kind) {
        case TKind::Literal:
            out += token.Text;
            break;
        case TKind::TimeUnlessMidnight:
            if (!IsMidnight(t))
                Run(out, token.Sub, t, locale);
            break;
        case TKind::Day:
            Digits(out, t.Day, 1);
            break;
        case TKind::Day2:
            Digits(out, t.Day, 2);
            break;
        case TKind::DayShort:
            out += locale.ShortDayNames[size_t((t.DayOfWeek + 6) % 7)];
            break;
        case TKind::DayLong:
            out += locale.LongDayNames[size_t((t.DayOfWeek + 6) % 7)];
            break;
        case TKind::Month:
            Digits(out, t.Month, 1);
            break;
        case TKind::Month2:
            Digits(out, t.Month, 2);
            break;
        case TKind::MonthShort:
            out += locale.ShortMonthNames[size_t((t.Month + 11) % 12)];
            break;
        case TKind::MonthLong:
            out += locale.LongMonthNames[size_t((t.Month + 11) % 12)];
            break;
        case TKind::Year2:
            Digits(out, t.Year % 100, 2);
            break;
        case TKind::Year4:
            Digits(out, t.Year, 4);
            break;
        case TKind::Hour:
            Digits(out, t.Hour, 1);
            break;
        case TKind::Hour2:
            Digits(out, t.Hour, 2);
            break;
        case TKind::Hour12:
            Digits(out, hour12, 1);
            break;
        case TKind::Hour12_2:
            Digits(out, hour12, 2);
            break;
        case TKind::Minute:
            Digits(out, t.Minute, 1);
            break;
        case TKind::Minute2:
            Digits(out, t.Minute, 2);
            break;
        case TKind::Second:
            Digits(out, t.Second, 1);
            break;
        case TKind::Second2:
            Digits(out, t.Second, 2);
            break;
        case TKind::MSec:
            Digits(out, t.MSec, 1);
            break;
        case TKind::MSec3:
            Digits(out, t.MSec, 3);
            break;
        case TKind::AmPmLocale:
            out += t.Hour < 12 ? locale.TimeAMString : locale.TimePMString;
            break;
        case TKind::AmPmLower:
            out += t.Hour < 12 ? QLatin1StringView("am") : QLatin1StringView("pm");
            break;
        case TKind::AmPmUpper:
            out += t.Hour < 12 ? QLatin1StringView("AM") : QLatin1StringView("PM");
            break;
        case TKind::APLower:
            out += QChar(t.Hour < 12 ? u'a' : u'p');
            break;
        case TKind::APUpper:
            out += QChar(t.Hour < 12 ? u'A' : u'P');
            break;
        }
    }
}

// Reading

struct TReader {
    const QString& Text;
    qsizetype Pos = 0;

    void SkipBlanks() {
        while (Pos < Text.size() && Text.at(Pos).unicode() <= 32)
            ++Pos;
    }
    bool AtEnd() {
        SkipBlanks();
        return Pos >= Text.size();
    }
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
    thread_local int year = 0;
    thread_local std::chrono::steady_clock::time_point checked;
    const auto now = std::chrono::steady_clock::now();
    if (year == 0 || now - checked > std::chrono::minutes(1)) {
        year = QDate::currentDate().year();
        checked = now;
    }
    return year;
}

int ExpandYear(int year, int digits) {
    if (digits > 2)
        return year;
    // Two-digit years fall into the 100 years that start 50 years back.
    const int firstYear = CurrentYear() - 50;
    year += firstYear / 100 * 100;
    if (year < firstYear)
        year += 100;
    return year;
}

bool ReadDate(TReader& r, const TLocaleInfo& locale, double& days) {
    int n1 = 0, n2 = 0, n3 = 0, l1 = 0, l2 = 0, l3 = 0;
    if (!r.Number(n1, l1) || !r.Char(locale.DateSeparator) || !r.Number(n2, l2))
        return false;
    bool three = false;
    if (r.Char(locale.DateSeparator))
        three = r.Number(n3, l3);
    int y = 0, m = 0, d = 0;
    const TDateOrder order = OrderOf(locale.ShortDateFormat);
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
    const QDate date(y, m, d);
    if (!date.isValid())
        return false;
    days = double(QDate(1899, 12, 30).daysTo(date));
    return true;
}

int ReadAmPm(TReader& r, const TLocaleInfo& locale) {
    if (r.Word(locale.TimeAMString) || r.Word(QStringLiteral("AM")))
        return 0;
    if (r.Word(locale.TimePMString) || r.Word(QStringLiteral("PM")))
        return 1;
    return -1;
}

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
        hour = hour % 12 + (ampm == 1 ? 12 : 0);
    }
    if (hour > 23 || minute > 59 || second > 59 || ms > 999)
        return false;
    fraction = ((hour * 60.0 + minute) * 60.0 + second + ms / 1000.0) / 86400.0;
    return true;
}

// Reading by the locale's own patterns, so that every cell the formatter writes reads back.

struct TPatternRead {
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
    return c.unicode() <= 32 || c.isSpace();
}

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

bool ReadTokens(const std::vector<TToken>& tokens, const QString& text, qsizetype& pos, TPatternRead& r,
                const TLocaleInfo& locale) {
    for (const TToken& token : tokens) {
        int value = 0;
        int digits = 0;
        switch (token.Kind) {
        case TKind::Literal:
            for (const QChar c : token.Text) {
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
        case TKind::TimeUnlessMidnight: {
            const qsizetype start = pos;
            TPatternRead copy = r;
            if (!ReadTokens(token.Sub, text, pos, copy, locale))
                pos = start;
            else
                r = copy;
            break;
        }
        case TKind::Day:
        case TKind::Day2:
            if (!ReadDigits(text, pos, 2, r.Day, digits))
                return false;
            break;
        case TKind::DayShort:
            if (ReadName(text, pos, locale.ShortDayNames) < 0)
                return false;
            break;
        case TKind::DayLong:
            if (ReadName(text, pos, locale.LongDayNames) < 0)
                return false;
            break;
        case TKind::Month:
        case TKind::Month2:
            if (!ReadDigits(text, pos, 2, r.Month, digits))
                return false;
            break;
        case TKind::MonthShort:
        case TKind::MonthLong: {
            const int month = ReadName(
                text, pos, token.Kind == TKind::MonthShort ? locale.ShortMonthNames : locale.LongMonthNames);
            if (month < 0)
                return false;
            r.Month = month + 1;
            break;
        }
        case TKind::Year2:
        case TKind::Year4:
            if (!ReadDigits(text, pos, token.Kind == TKind::Year2 ? 2 : 4, value, digits))
                return false;
            r.Year = ExpandYear(value, digits);
            break;
        case TKind::Hour:
        case TKind::Hour2:
        case TKind::Hour12:
        case TKind::Hour12_2:
            if (!ReadDigits(text, pos, 2, r.Hour, digits))
                return false;
            break;
        case TKind::Minute:
        case TKind::Minute2:
            if (!ReadDigits(text, pos, 2, r.Minute, digits))
                return false;
            break;
        case TKind::Second:
        case TKind::Second2:
            if (!ReadDigits(text, pos, 2, r.Second, digits))
                return false;
            break;
        case TKind::MSec:
        case TKind::MSec3:
            if (!ReadDigits(text, pos, 3, r.MSec, digits))
                return false;
            break;
        case TKind::AmPmLocale:
            if (ReadWord(text, pos, locale.TimeAMString))
                r.AmPm = 0;
            else if (ReadWord(text, pos, locale.TimePMString))
                r.AmPm = 1;
            else
                return false;
            break;
        case TKind::AmPmLower:
        case TKind::AmPmUpper:
        case TKind::APLower:
        case TKind::APUpper: {
            const bool shortForm = token.Kind == TKind::APLower || token.Kind == TKind::APUpper;
            if (ReadWord(text, pos, shortForm ? u"a" : u"am"))
                r.AmPm = 0;
            else if (ReadWord(text, pos, shortForm ? u"p" : u"pm"))
                r.AmPm = 1;
            else
                return false;
            break;
        }
        }
    }
    return true;
}

bool ReadByPattern(const std::vector<TToken>& date, const std::vector<TToken>& time, const QString& text,
                   const TLocaleInfo& locale, double& value) {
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
        r.Hour = r.Hour % 12 + (r.AmPm == 1 ? 12 : 0);
    }
    if (r.Year < 0)
        r.Year = CurrentYear();
    const QDate day(r.Year, r.Month, r.Day);
    if (!day.isValid() || r.Hour > 23 || r.Minute > 59 || r.Second > 59 || r.MSec > 999)
        return false;
    const double days = double(QDate(1899, 12, 30).daysTo(day));
    const double fraction = ((r.Hour * 60.0 + r.Minute) * 60.0 + r.Second + r.MSec / 1000.0) / 86400.0;
    value = days >= 0 ? days + fraction : days - fraction;
    return true;
}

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
TDateFormatter::TDateFormatter(const TLocaleInfo& locale)
    : FLocale(locale) {
    Compile(FDate, locale.ShortDateFormat, locale, 0);
    Literal(FTime, QStringLiteral(" "));
    Compile(FTime, locale.LongTimeFormat, locale, 0);
}

QString TDateFormatter::CellText(const Platform::TLocalTimeParts& t) const {
    QString out;
    out.reserve(24);
    Run(out, FDate, t, FLocale);
    if (!IsMidnight(t))
        Run(out, FTime, t, FLocale);
    return out;
}

bool TDateFormatter::Read(const QString& text, double& value) const {
    return ReadByPattern(FDate, FTime, text, FLocale, value) || ReadLenient(text, FLocale, value);
}

QString TDateFormatter::CellText(qint64 msecsSinceEpoch) const {
    return CellText(Platform::LocalTimeParts(msecsSinceEpoch));
}

QString FormatPattern(const QString& pattern, const Platform::TLocalTimeParts& t, const TLocaleInfo& locale) {
    std::vector<TToken> tokens;
    Compile(tokens, pattern, locale, 0);
    QString out;
    Run(out, tokens, t, locale);
    return out;
}

QString CellText(const Platform::TLocalTimeParts& t, const TLocaleInfo& locale) {
    return TDateFormatter(locale).CellText(t);
}

QString ZeroCellText(const TLocaleInfo& locale) {
    return CellText(Platform::TLocalTimeParts{}, locale);
}

QString Stamp(qint64 msecsSinceEpoch) {
    const Platform::TLocalTimeParts t = Platform::LocalTimeParts(msecsSinceEpoch);
    QString out;
    out.reserve(17);
    Digits(out, t.Year, 4);
    Digits(out, t.Month, 2);
    Digits(out, t.Day, 2);
    Digits(out, t.Hour, 2);
    Digits(out, t.Minute, 2);
    Digits(out, t.Second, 2);
    Digits(out, t.MSec, 3);
    return out;
}

bool TryRead(const QString& text, const TLocaleInfo& locale, double& value) {
    return TDateFormatter(locale).Read(text, value);
}
} // namespace FilesDateText
