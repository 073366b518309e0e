// Date cells of the grids: file times as date-time values, shown in the locale's short date and long time.
#pragma once

#include "calc/formatDateTime.h"
#include "platform/dateTime.h"
#include "platform/dirReader.h"
#include "platform/localeInfo.h"

#include <QString>
#include <array>
#include <limits>

namespace FilesDateText {
// A date-time pattern of TLocaleInfo applied to local calendar fields.
QString FormatPattern(const QString& pattern, const Platform::TLocalTimeParts& t, const TLocaleInfo& locale);

// Writes cells of one locale fast: its short date and long time patterns are compiled once.
class TDateFormatter {
public:
    explicit TDateFormatter(const TLocaleInfo& locale);

    // Short date, a blank and long time; only the date when the time is exactly midnight.
    QString CellText(const Platform::TLocalTimeParts& t) const;
    QString CellText(qint64 msecsSinceEpoch) const;
    QString ValueText(Platform::TDateTimeValue value) const;
    // Reads a cell back as days since 1899-12-30: by the locale's patterns first, then leniently (see
    // TryRead).
    bool Read(const QString& text, double& value) const;

private:
    TLocaleInfo FLocale;
    Calc::TDateTimePattern FDate;
    Calc::TDateTimePattern FTime;
};

// One cell with a formatter made for the call.
QString CellText(const Platform::TLocalTimeParts& t, const TLocaleInfo& locale);
// The zero date-time (1899-12-30) of a file that does not exist.
QString ZeroCellText(const TLocaleInfo& locale);

// A moment of the file system as a local date-time value, as the grids keep file times.
Platform::TDateTimeValue DateTimeValue(qint64 msecsSinceEpoch);

// The same for many moments: the time zone is asked about each hour of UTC once, not about every moment.
class TDateTimeValues {
public:
    Platform::TDateTimeValue Of(qint64 msecsSinceEpoch);

private:
    struct THour {
        qint64 Hour = std::numeric_limits<qint64>::min();
        qint64 OffsetMs = 0;
        bool Steady = false; // no change of the offset within the hour
    };
    std::array<THour, 16> FHours;
};

// "yyyymmddhhnnsszzz": the 17-digit stamp of the scanner's sort keys.
QString Stamp(qint64 msecsSinceEpoch);

// Reads a cell written in the locale's conventions as days since 1899-12-30: a date (numbers in the order of
// the short date format, 2 or 3 of them), a time (h[:n[:s[.z]]] with an optional AM/PM), or a date and a
// time.
bool TryRead(const QString& text, const TLocaleInfo& locale, double& value);
} // namespace FilesDateText
