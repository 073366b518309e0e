// The date-time pattern language: letters in either case, runs of one letter counted, locale formats nested.
#include "calc/kxFormatDateTime.h"

#include "calc/calcStrings.h"
#include "calc/kxCalcNumbers.h"
#include "platform/localeInfo.h"
#include "platform/tbxError.h"

#include <cmath>

namespace {
// Day counts just outside 0001-01-01 and 9999-12-31; a negative value's fraction counts from its midnight.
constexpr double MinDateTimeValue = -693594.0;
constexpr double MaxDateTimeValue = 2958466.0;

QChar AsciiUpper(QChar c) {
    return (c >= u'a' && c <= u'z') ? QChar(c.unicode() - 32) : c;
}

bool StartsWithNoCase(QStringView text, qsizetype pos, QStringView what) {
    return text.sliced(pos).startsWith(what, Qt::CaseInsensitive);
}

class TDateTimeWriter {
public:
    TDateTimeWriter(Platform::TDateTimeValue value, const TLocaleInfo& locale)
        : FLocale(locale)
        , FDate(Platform::DateOfValue(value))
        , FTime(Platform::TimeOfValue(value)) {}

    QString Write(const QString& pattern) {
        Append(pattern.isEmpty() ? QStringLiteral("c") : pattern);
        return FOut;
    }

private:
    static QString Number(int value, int digits) {
        return QString::number(value).rightJustified(digits, u'0');
    }

    int DayIndex() const { return FDate.dayOfWeek() % 7; }

    // Locale formats may name locale formats in turn; two levels are enough and stop any loop.
    void Append(QStringView format) {
        if (FLevel >= 2)
            return;
        ++FLevel;
        QChar lastToken = u' ';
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
            case u'Y': {
                const int c = count();
                FOut += c <= 2 ? Number(FDate.year() % 100, 2) : Number(FDate.year(), 4);
                break;
            }
            case u'M': {
                const int c = count();
                if (c <= 2)
                    FOut += Number(FDate.month(), c);
                else if (c == 3)
                    FOut += FLocale.ShortMonthNames[size_t(FDate.month() - 1)];
                else
                    FOut += FLocale.LongMonthNames[size_t(FDate.month() - 1)];
                break;
            }
            case u'D': {
                const int c = count();
                if (c <= 2)
                    FOut += Number(FDate.day(), c);
                else if (c == 3)
                    FOut += FLocale.ShortDayNames[size_t(DayIndex())];
                else if (c == 4)
                    FOut += FLocale.LongDayNames[size_t(DayIndex())];
                else if (c == 5)
                    Append(FLocale.ShortDateFormat);
                else
                    Append(FLocale.LongDateFormat);
                break;
            }
            case u'H': {
                const int c = count();
                // A twelve-hour marker later in the pattern (before the next hour) switches the clock.
                bool quoted = false;
                for (qsizetype p = i; p < n; ++p) {
                    const QChar ch = format[p];
                    if ((ch == u'a' || ch == u'A') && !quoted) {
                        if (StartsWithNoCase(format, p, u"am/pm") || StartsWithNoCase(format, p, u"a/p") ||
                            StartsWithNoCase(format, p, u"ampm"))
                            use12Hour = true;
                        break;
                    }
                    if (ch == u'h' || ch == u'H')
                        break;
                    if (ch == u'\'' || ch == u'"')
                        quoted = !quoted;
                }
                int hour = FTime.hour();
                if (use12Hour) {
                    if (hour == 0)
                        hour = 12;
                    else if (hour > 12)
                        hour -= 12;
                }
                FOut += Number(hour, qMin(c, 2));
                break;
            }
            case u'N':
                FOut += Number(FTime.minute(), qMin(count(), 2));
                break;
            case u'S':
                FOut += Number(FTime.second(), qMin(count(), 2));
                break;
            case u'Z':
                FOut += Number(FTime.msec(), qMin(count(), 3));
                break;
            case u'T':
                Append(count() == 1 ? FLocale.ShortTimeFormat : FLocale.LongTimeFormat);
                break;
            case u'A': {
                const qsizetype p = i - 1;
                const bool afternoon = FTime.hour() >= 12;
                if (StartsWithNoCase(format, p, u"am/pm")) {
                    FOut += format.sliced(afternoon ? p + 3 : p, 2);
                    i = p + 5;
                    use12Hour = true;
                } else if (StartsWithNoCase(format, p, u"a/p")) {
                    FOut += format.sliced(afternoon ? p + 2 : p, 1);
                    i = p + 3;
                    use12Hour = true;
                } else if (StartsWithNoCase(format, p, u"ampm")) {
                    FOut += afternoon ? FLocale.TimePMString : FLocale.TimeAMString;
                    i = p + 4;
                    use12Hour = true;
                } else {
                    FOut += starter;
                }
                break;
            }
            case u'C':
                count();
                Append(FLocale.ShortDateFormat);
                if (FTime.hour() != 0 || FTime.minute() != 0 || FTime.second() != 0) {
                    FOut += u' ';
                    Append(FLocale.LongTimeFormat);
                }
                break;
            case u'/':
                if (!FLocale.DateSeparator.isNull())
                    FOut += FLocale.DateSeparator;
                break;
            case u':':
                if (!FLocale.TimeSeparator.isNull())
                    FOut += FLocale.TimeSeparator;
                break;
            case u'\'':
            case u'"': {
                const qsizetype from = i;
                while (i < n && format[i] != starter)
                    ++i;
                FOut += format.sliced(from, i - from);
                if (i < n)
                    ++i;
                break;
            }
            default:
                FOut += starter;
                break;
            }
        }
        --FLevel;
    }

    const TLocaleInfo& FLocale;
    const QDate FDate;
    const QTime FTime;
    QString FOut;
    int FLevel = 0;
};
} // namespace

namespace Calc {
bool IsValidDateTimeValue(Platform::TDateTimeValue value) {
    return std::isfinite(value) && value > MinDateTimeValue && value < MaxDateTimeValue;
}

QString FormatDateTime(const QString& pattern, Platform::TDateTimeValue value, const TLocaleInfo& locale) {
    if (!IsValidDateTimeValue(value))
        throw ETobrixError(CalcStrings::MsgInvalidDateTime.arg(FloatToText(value)));
    return TDateTimeWriter(value, locale).Write(pattern);
}
} // namespace Calc
