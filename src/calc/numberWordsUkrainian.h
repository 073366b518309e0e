// Ukrainian numbers in words: amounts with currency names or as decimal fractions, ordinals and
// case-marked numerals written with digits and endings.
#pragma once

#include <QChar>
#include <QString>
#include <QtGlobal>

// The amount in words under the options text (see TNumberWordsOptions). Throws ETobrixError for a
// SubunitsDimension that is not an integer and for whole parts beyond NumberWordsMaxWhole.
QString NumberWordsUkrainian(double amount, const QString& options);

// The group words of a whole number, each followed by a blank ("Нуль " for 0). `feminineUnits` gives
// "одна" and "дві" in the units group (hryvnias, kopiykas, fractions); thousands are always feminine.
QString NumberWordsUkr(quint64 number, bool feminineUnits);

// Plural form of a count: 0 for the one-form, 1 for the few-form, 2 for the many-form.
int UkrPluralForm(quint64 count);

// Digits, "-" and the ending for the case letter (A to F) and gender letter (M, F, N), either letter case.
// Throws ETobrixError for a negative number.
QString OrdinalNumberUkr(qint64 number, QChar caseLetter, QChar genderLetter);

// Digits and the case ending of a cardinal: none for the nominative A, the locative endings for F, and only
// the hyphen for the other cases. A negative number keeps its sign and takes the ending of its magnitude.
QString QuantitativeNumeralUkr(qint64 number, QChar caseLetter, QChar genderLetter);
