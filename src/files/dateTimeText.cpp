// A small pattern writer and a lenient reader for the date cells; the calculator keeps the full engine.
#include "files/dateTimeText.h"

#include <QDate>

namespace {
using Platform::TLocalTimeParts;

QString Padded(int value, int width) {
    return QString::number(value).rightJustified(width, u'0');
}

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

void Append(QString& out, const QString& pattern, const TLocalTimeParts& t, const TLocaleInfo& locale,
            int depth);

QString Hours(const TLocalTimeParts& t, bool twelve, qsizetype run) {
    int hour = t.Hour;
    if (twelve) {
        hour %= 12;
        if (hour == 0)
            hour = 12;
    }
    return run >= 2 ? Padded(hour, 2) : QString::number(hour);
}

void Append(QString& out, const QString& pattern, const TLocalTimeParts& t, const TLocaleInfo& locale,
            int depth) {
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
            out += QStringView(pattern).mid(i + 1, stop - i - 1);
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
        case u'c':
            Append(out, locale.ShortDateFormat, t, locale, depth + 1);
            if (t.Hour || t.Minute || t.Second || t.MSec) {
                out += u' ';
                Append(out, locale.LongTimeFormat, t, locale, depth + 1);
            }
            i += 1;
            continue;
        case u'd':
            if (run == 1)
                out += QString::number(t.Day);
            else if (run == 2)
                out += Padded(t.Day, 2);
            else if (run == 3)
                out += locale.ShortDayNames[(t.DayOfWeek - 1) % 7];
            else if (run == 4)
                out += locale.LongDayNames[(t.DayOfWeek - 1) % 7];
            else if (run == 5)
                Append(out, locale.ShortDateFormat, t, locale, depth + 1);
            else
                Append(out, locale.LongDateFormat, t, locale, depth + 1);
            break;
        case u'm':
            if (run == 1)
                out += QString::number(t.Month);
            else if (run == 2)
                out += Padded(t.Month, 2);
            else if (run == 3)
                out += locale.ShortMonthNames[(t.Month - 1) % 12];
            else
                out += locale.LongMonthNames[(t.Month - 1) % 12];
            break;
        case u'y':
            out += run <= 2 ? Padded(t.Year % 100, 2) : Padded(t.Year, 4);
            break;
        case u'h':
            out += Hours(t, twelve, run);
            break;
        case u'n':
            out += run >= 2 ? Padded(t.Minute, 2) : QString::number(t.Minute);
            break;
        case u's':
            out += run >= 2 ? Padded(t.Second, 2) : QString::number(t.Second);
            break;
        case u'z':
            out += run >= 2 ? Padded(t.MSec, 3) : QString::number(t.MSec);
            break;
        case u't':
            Append(out, run >= 2 ? locale.LongTimeFormat : locale.ShortTimeFormat, t, locale, depth + 1);
            break;
        case u'a':
            if (StartsWithNoCase(pattern, i, QLatin1StringView("am/pm"))) {
                const bool upper = c == u'A';
                const QString text = t.Hour < 12 ? QStringLiteral("am") : QStringLiteral("pm");
                out += upper ? text.toUpper() : text;
                i += 5;
                continue;
            }
            if (StartsWithNoCase(pattern, i, QLatin1StringView("a/p"))) {
                const QChar letter = t.Hour < 12 ? QChar(u'a') : QChar(u'p');
                out += c == u'A' ? letter.toUpper() : letter;
                i += 3;
                continue;
            }
            if (StartsWithNoCase(pattern, i, QLatin1StringView("ampm"))) {
                out += t.Hour < 12 ? locale.TimeAMString : locale.TimePMString;
                i += 4;
                continue;
            }
            out += c;
            i += 1;
            continue;
        case u'/':
            out += locale.DateSeparator;
            i += 1;
            continue;
        case u':':
            out += locale.TimeSeparator;
            i += 1;
            continue;
        default:
            out += c;
            i += 1;
            continue;
        }
        i += run;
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

int ExpandYear(int year, int digits) {
    if (digits > 2)
        return year;
    // Two-digit years fall into the 100 years that start 50 years back.
    const int firstYear = QDate::currentDate().year() - 50;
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
        y = QDate::currentDate().year();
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
} // namespace

namespace FilesDateText {
QString FormatPattern(const QString& pattern, const Platform::TLocalTimeParts& t, const TLocaleInfo& locale) {
    QString out;
    Append(out, pattern, t, locale, 0);
    return out;
}

QString CellText(const Platform::TLocalTimeParts& t, const TLocaleInfo& locale) {
    QString out = FormatPattern(locale.ShortDateFormat, t, locale);
    if (t.Hour || t.Minute || t.Second || t.MSec)
        out += u' ' + FormatPattern(locale.LongTimeFormat, t, locale);
    return out;
}

QString CellText(qint64 msecsSinceEpoch, const TLocaleInfo& locale) {
    return CellText(Platform::LocalTimeParts(msecsSinceEpoch), locale);
}

QString ZeroCellText(const TLocaleInfo& locale) {
    return CellText(Platform::TLocalTimeParts{}, locale);
}

QString Stamp(qint64 msecsSinceEpoch) {
    const Platform::TLocalTimeParts t = Platform::LocalTimeParts(msecsSinceEpoch);
    return Padded(t.Year, 4) + Padded(t.Month, 2) + Padded(t.Day, 2) + Padded(t.Hour, 2) +
           Padded(t.Minute, 2) + Padded(t.Second, 2) + Padded(t.MSec, 3);
}

bool TryRead(const QString& text, const TLocaleInfo& locale, double& value) {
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
} // namespace FilesDateText
