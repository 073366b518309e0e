// English numbers in words: amounts with optional currency names, and ordinals written with digits.
#pragma once

#include <QChar>
#include <QString>
#include <QtGlobal>

// The amount in words under the options text (see TNumberWordsOptions). Throws ETobrixError for a
// SubunitsDimension that is not an integer and for whole parts beyond NumberWordsMaxWhole.
QString NumberWordsEnglish(double amount, const QString& options);

// The words of a whole number, single blanks between them, no "and" and no hyphens; empty for 0.
QString NumberWordsEng(quint64 number);

// The digits and "st", "nd", "rd" or "th". Throws ETobrixError for a negative number.
QString OrdinalNumberEng(qint64 number);

// English has no case-marked numerals: always the empty text.
QString QuantitativeNumeralEng(qint64 number, QChar caseLetter, QChar genderLetter);
