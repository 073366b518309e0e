// Reading the user's conventions from a Qt locale into TLocaleInfo.
#include "platform/localeInfo.h"

namespace {
// The first character of a date format that is neither a letter nor a quote is its separator.
QChar FirstSeparator(const QString& format, QChar fallback) {
    // Scans in order and returns the first punctuation mark, so "dd.MM.yyyy" gives '.' and "HH:mm"
    // gives ':'. A format made only of letters, blanks, quotes and format marks returns
    // `fallback`.
    for (const QChar c : format) {
        // Direction marks (right-to-left locales) are invisible, never the separator.
        if (!c.isLetter() && c != u'\'' && c != u'"' && !c.isSpace() && c.category() != QChar::Other_Format)
            return c;
    }
    return fallback;
}

// Counts how many equal characters start at `i`, the one at `i` included, so the answer is at
// least 1. For example, "yyyy-MM" at 0 gives 4. The caller must pass an `i` inside the string.
qsizetype RunLength(const QString& s, qsizetype i) {
    qsizetype n = 1;
    while (i + n < s.size() && s.at(i + n) == s.at(i))
        ++n;
    return n;
}
} // namespace

// Walks the format one run of equal characters at a time and maps each Qt field to the pattern's
// letter, capping its count. Letters of no field are quoted, and every other character is copied.
QString QtFormatToPattern(const QString& qtFormat) {
    QString out;
    for (qsizetype i = 0; i < qtFormat.size();) {
        const QChar c = qtFormat.at(i);
        if (c == u'\'') {
            // Quoted text stays quoted; '' inside is a literal quote, which the pattern writes with "".
            qsizetype j = i + 1;
            QString literal;
            while (j < qtFormat.size()) {
                if (qtFormat.at(j) == u'\'') {
                    if (j + 1 < qtFormat.size() && qtFormat.at(j + 1) == u'\'') {
                        literal += u'\'';
                        j += 2;
                        continue;
                    }
                    break;
                }
                literal += qtFormat.at(j++);
            }
            // Two quotes in a row outside quoted text stand for one literal quote. Here they end
            // with no text between them, and the pattern writes that quote as "'".
            if (literal.isEmpty() && j == i + 1)
                out += QStringLiteral("\"'\"");
            else
                out += u'"' + literal + u'"';
            // Steps past the closing quote. When the quote is never closed, `j` is the size, so
            // `i` goes beyond it and the loop ends.
            i = j + 1;
            continue;
        }
        // Every case below except the am/pm one consumes the whole run of `n` characters at the `i
        // += n` step.
        const qsizetype n = RunLength(qtFormat, i);
        switch (c.unicode()) {
        case u'd':
            // A run of five or more is capped at four, so "ddddd" becomes "dddd".
            out += QString(qMin<qsizetype>(n, 4), u'd');
            break;
        case u'M':
            // Month runs become lower-case m, for example "MMM" becomes "mmm". Minutes become n
            // below, so the two do not clash.
            out += QString(qMin<qsizetype>(n, 4), u'm');
            break;
        case u'y':
            // A run of one or two gives the two-digit year, and any longer run gives the
            // four-digit one.
            out += n >= 3 ? QStringLiteral("yyyy") : QStringLiteral("yy");
            break;
        case u'h':
        case u'H':
            // Upper and lower case are both written as h, capped at two, so "HH" and "hh" both
            // become "hh".
            out += QString(qMin<qsizetype>(n, 2), u'h');
            break;
        case u'm':
            // Qt minutes become n, so "HH:mm" becomes "hh:nn".
            out += QString(qMin<qsizetype>(n, 2), u'n');
            break;
        case u's':
            out += QString(qMin<qsizetype>(n, 2), u's');
            break;
        case u'z':
            out += n >= 3 ? QStringLiteral("zzz") : QStringLiteral("z");
            break;
        case u'A':
        case u'a':
            // "AP" and "ap" are two different letters, so the run is 1. The optional P is skipped
            // here, and the `continue` bypasses `i += n`.
            out += QStringLiteral("ampm");
            if (i + 1 < qtFormat.size() && (qtFormat.at(i + 1) == u'P' || qtFormat.at(i + 1) == u'p'))
                ++i;
            i += 1;
            continue;
        case u't':
            // The time-zone field goes with the blanks before it and brackets around it.
            while (out.endsWith(u' '))
                out.chop(1);
            // When the field is written as "(t)", the '(' is removed from the output and the ')'
            // is skipped by the extra `++i`. For example, "h:mm (t)" becomes "h:nn".
            if (out.endsWith(u'(') && i + n < qtFormat.size() && qtFormat.at(i + n) == u')') {
                out.chop(1);
                ++i;
                while (out.endsWith(u' '))
                    out.chop(1);
            }
            break;
        default:
            // Letters with no field here are quoted, so the pattern cannot read them as fields.
            // Punctuation and blanks are copied as they are.
            if (c.isLetter())
                out += u'"' + QString(n, c) + u'"';
            else
                out += QString(n, c);
            break;
        }
        i += n;
    }
    // Removes blanks left at either end, for example before a zone field that stood first.
    return out.trimmed();
}

// The separators are taken from the raw Qt short formats, not from the converted patterns, whose
// quotes would be in the way.
TLocaleInfo TLocaleInfo::FromQLocale(const QLocale& locale) {
    TLocaleInfo info;
    const QString shortDate = locale.dateFormat(QLocale::ShortFormat);
    info.ShortDateFormat = QtFormatToPattern(shortDate);
    info.LongDateFormat = QtFormatToPattern(locale.dateFormat(QLocale::LongFormat));
    info.ShortTimeFormat = QtFormatToPattern(locale.timeFormat(QLocale::ShortFormat));
    info.LongTimeFormat = QtFormatToPattern(locale.timeFormat(QLocale::LongFormat));
    info.DateSeparator = FirstSeparator(shortDate, u'/');
    info.TimeSeparator = FirstSeparator(locale.timeFormat(QLocale::ShortFormat), u':');
    for (int day = 1; day <= 7; ++day) {
        // Qt numbers Monday 1 .. Sunday 7; the list starts with Sunday.
        const int slot = day % 7;
        info.ShortDayNames[slot] = locale.dayName(day, QLocale::ShortFormat);
        info.LongDayNames[slot] = locale.dayName(day, QLocale::LongFormat);
    }
    for (int month = 1; month <= 12; ++month) {
        info.ShortMonthNames[month - 1] = locale.monthName(month, QLocale::ShortFormat);
        info.LongMonthNames[month - 1] = locale.monthName(month, QLocale::LongFormat);
    }
    info.TimeAMString = locale.amText();
    info.TimePMString = locale.pmText();
    const QString decimal = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    // Only the first character of each separator is kept. An empty separator falls back to the US
    // English one.
    info.DecimalSeparator = decimal.isEmpty() ? QChar(u'.') : decimal.at(0);
    info.ThousandSeparator = group.isEmpty() ? QChar(u',') : group.at(0);
    return info;
}

TLocaleInfo TLocaleInfo::FromSystem() {
    return FromQLocale(QLocale::system());
}

TLocaleInfo TLocaleInfo::Fixed() {
    TLocaleInfo info;
    info.ShortDateFormat = QStringLiteral("m/d/yyyy");
    info.LongDateFormat = QStringLiteral("dddd, mmmm d, yyyy");
    info.ShortTimeFormat = QStringLiteral("h:nn ampm");
    info.LongTimeFormat = QStringLiteral("h:nn:ss ampm");
    info.DateSeparator = u'/';
    info.TimeSeparator = u':';
    info.ShortDayNames = {QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"),
                          QStringLiteral("Wed"), QStringLiteral("Thu"), QStringLiteral("Fri"),
                          QStringLiteral("Sat")};
    info.LongDayNames = {QStringLiteral("Sunday"),    QStringLiteral("Monday"),   QStringLiteral("Tuesday"),
                         QStringLiteral("Wednesday"), QStringLiteral("Thursday"), QStringLiteral("Friday"),
                         QStringLiteral("Saturday")};
    info.ShortMonthNames = {QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"),
                            QStringLiteral("Apr"), QStringLiteral("May"), QStringLiteral("Jun"),
                            QStringLiteral("Jul"), QStringLiteral("Aug"), QStringLiteral("Sep"),
                            QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dec")};
    info.LongMonthNames = {QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
                           QStringLiteral("April"),   QStringLiteral("May"),      QStringLiteral("June"),
                           QStringLiteral("July"),    QStringLiteral("August"),   QStringLiteral("September"),
                           QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};
    info.TimeAMString = QStringLiteral("AM");
    info.TimePMString = QStringLiteral("PM");
    info.DecimalSeparator = u'.';
    info.ThousandSeparator = u',';
    return info;
}
