// Date-time values as days since 1899-12-30 00:00 in a double, local time, as the expression language uses
// them.
#pragma once

#include <QDateTime>

namespace Platform {
using TDateTimeValue = double;

// Whole days for the date, the fraction for the time of day.
TDateTimeValue ToDateTimeValue(const QDateTime& local);
TDateTimeValue ToDateValue(const QDate& date);
TDateTimeValue ToTimeValue(const QTime& time);
// The local date and time of a value; the fraction is rounded to the millisecond.
QDateTime FromDateTimeValue(TDateTimeValue value);
QDate DateOfValue(TDateTimeValue value);
QTime TimeOfValue(TDateTimeValue value);
// The current local date and time.
TDateTimeValue Now();
} // namespace Platform
