// Conversions between Qt's date-time types and day counts since 1899-12-30.
#include "platform/dateTime.h"

#include <cmath>

namespace {
// A function-local value, so that conversions also work during static initialisation.
QDate Epoch() {
    static const QDate epoch(1899, 12, 30);
    return epoch;
}
constexpr double MsPerDay = 86400000.0;
} // namespace

namespace Platform {
TDateTimeValue ToDateValue(const QDate& date) {
    return double(Epoch().daysTo(date));
}

TDateTimeValue ToTimeValue(const QTime& time) {
    return time.msecsSinceStartOfDay() / MsPerDay;
}

TDateTimeValue ToDateTimeValue(const QDateTime& local) {
    const QDateTime value = local.toLocalTime();
    // Before the epoch the fraction still counts forward from midnight, so the sign only touches the days.
    const double days = ToDateValue(value.date());
    const double fraction = ToTimeValue(value.time());
    return days >= 0 ? days + fraction : days - fraction;
}

QDate DateOfValue(TDateTimeValue value) {
    return Epoch().addDays(qint64(std::trunc(value)));
}

QTime TimeOfValue(TDateTimeValue value) {
    double fraction = std::fabs(value - std::trunc(value));
    qint64 ms = qint64(std::llround(fraction * MsPerDay));
    if (ms >= qint64(MsPerDay))
        ms = qint64(MsPerDay) - 1;
    return QTime::fromMSecsSinceStartOfDay(int(ms));
}

QDateTime FromDateTimeValue(TDateTimeValue value) {
    return QDateTime(DateOfValue(value), TimeOfValue(value));
}

TDateTimeValue Now() {
    return ToDateTimeValue(QDateTime::currentDateTime());
}
} // namespace Platform
