// The user's date, time and number conventions, read once from the system and passed to whatever formats.
#pragma once

#include "platform/codePage.h"

#include <QChar>
#include <QLocale>
#include <QString>
#include <array>

// Formats use the pattern language of format_date_time: d dd ddd dddd, m mm mmm mmmm (minutes after h),
// yy yyyy, h hh, n nn, s ss, z zzz, am/pm, a/p, ampm, '/' and ':' for the separators, quoted text.
struct TLocaleInfo {
    QString ShortDateFormat;
    QString LongDateFormat;
    QString ShortTimeFormat;
    QString LongTimeFormat;
    QChar DateSeparator;
    QChar TimeSeparator;
    std::array<QString, 7> ShortDayNames; // Sunday first
    std::array<QString, 7> LongDayNames;
    std::array<QString, 12> ShortMonthNames;
    std::array<QString, 12> LongMonthNames;
    QString TimeAMString;
    QString TimePMString;
    QChar DecimalSeparator;
    QChar ThousandSeparator;
    // The user's code page for single-byte text without a byte-order mark (tags, old text files).
    TLegacyCodePage LegacyCodePage = TLegacyCodePage::Windows1252;

    // Built from a Qt locale; FromSystem() reads QLocale::system().
    static TLocaleInfo FromQLocale(const QLocale& locale);
    static TLocaleInfo FromSystem();
    // The same values on every machine, for tests: US English conventions.
    static TLocaleInfo Fixed();
};

// Converts a Qt date/time format ("dd.MM.yyyy HH:mm") into the pattern language above ("dd.mm.yyyy hh:nn").
// The time-zone field and the blanks before it are dropped.
QString QtFormatToPattern(const QString& qtFormat);
