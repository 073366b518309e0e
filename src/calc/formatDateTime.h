// Writes a date-time value with a pattern of the format_date_time language, in a locale's conventions.
#pragma once

#include "platform/dateTime.h"
#include "platform/dirReader.h"

#include <QString>
#include <array>
#include <vector>

struct TLocaleInfo;

namespace Calc {
// True for values from 1 January 0001 to the last millisecond of 31 December 9999.
bool IsValidDateTimeValue(Platform::TDateTimeValue value);

// A pattern (d dd ddd dddd ddddd dddddd, m mm mmm mmmm, yy yyyy, h hh, n nn, s ss, z zzz, t tt, c,
// am/pm a/p ampm, / and :, quoted text) compiled once for a locale, then written any number of times.
class TDateTimePattern {
public:
    enum class TKind {
        Literal,
        Year, // Width 2: the year within its century
        Month,
        MonthShort,
        MonthLong,
        Day,
        DayShort,
        DayLong,
        Hour,
        Hour12,
        Minute,
        Second,
        MSec,
        AmPm,
        TimeUnlessMidnight, // the time part of "c"
    };
    struct TToken {
        TKind Kind = TKind::Literal;
        // Least digits of a number; for TimeUnlessMidnight, how many of the following tokens it covers.
        int Width = 0;
        // A literal or the morning mark of AmPm in the pattern's text, the afternoon mark right after it.
        int From = 0;
        int Length = 0;
        int AfternoonLength = 0;
    };

    TDateTimePattern(QStringView pattern, const TLocaleInfo& locale);

    void AppendTo(QString& out, const Platform::TLocalTimeParts& t) const;
    QString Format(const Platform::TLocalTimeParts& t) const;

    // For readers that walk the same tokens back.
    const std::vector<TToken>& Tokens() const { return FTokens; }
    QStringView Text(const TToken& token) const {
        return QStringView(FText).sliced(token.From, token.Length);
    }
    QStringView AfternoonText(const TToken& token) const {
        return QStringView(FText).sliced(token.From + token.Length, token.AfternoonLength);
    }

private:
    void Compile(QStringView pattern, const TLocaleInfo& locale, int level);
    void Literal(QStringView text);
    void Emit(TKind kind, int width = 0);

    std::vector<TToken> FTokens;
    QString FText; // the literals and marks
    // Copied only when the pattern writes names.
    std::array<QString, 7> FShortDayNames;
    std::array<QString, 7> FLongDayNames;
    std::array<QString, 12> FShortMonthNames;
    std::array<QString, 12> FLongMonthNames;
};

// The calendar fields of a value (Sunday is day 1 of the week).
Platform::TLocalTimeParts PartsOfValue(Platform::TDateTimeValue value);

// The value written with pattern; an empty pattern means "c". Throws ETobrixError for a value outside the
// valid range.
QString FormatDateTime(const QString& pattern, Platform::TDateTimeValue value, const TLocaleInfo& locale);
} // namespace Calc
