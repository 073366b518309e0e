// Numbers in words: the options both languages share, the amount's parts, and the language choice that the
// functions number_to_words, ordinal_number and quantitative_numeral make.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The options text "Name=Value|Name=Value", read once.
struct TNumberWordsOptions {
    bool ShowZeroSubunits = false;
    bool ProcessSubunits = false;
    int SubunitsDimension = 2;
    QString CurrencyCode; // trimmed, lower case
    QString UnitsSubunitsSeparator = QStringLiteral(" ");
    bool UnitsShortened = false;
    bool SubUnitsShortened = false;
    QString Type; // trimmed, lower case

    // Throws ETobrixError when SubunitsDimension is not an integer or asks for more places than make sense.
    static TNumberWordsOptions Parse(const QString& options);
};

// An amount rounded to the decimal places of the options, as whole part and fraction digits.
struct TNumberWordsAmount {
    bool Negative = false; // the rounded amount is below zero
    quint64 Whole = 0;
    QByteArray Fraction; // exactly the places asked for, zeros included
    bool IsZero() const;
};

// The largest whole part the words reach.
inline constexpr quint64 NumberWordsMaxWhole = 999'999'999'999'999'999ULL;

// Rounds |amount| to `places` decimals, halves away from zero. Throws ETobrixError for a whole part beyond
// NumberWordsMaxWhole, infinity and NaN.
TNumberWordsAmount SplitAmount(double amount, int places);

// The fraction digits re-counted to `places`: cut with halves to the even neighbour, or padded with zeros.
// Sets `carry` when the cut rounds up past the last place (.996 to two places).
QByteArray RecountFraction(const QByteArray& fraction, int places, bool& carry);

// Adds the cent that a recount rounded up (1.996 dollars are two dollars); throws ETobrixError past the
// words.
void CarryIntoWhole(TNumberWordsAmount& value, double amount);

// The fraction digits as a whole number; throws ETobrixError when they do not fit the words.
quint64 FractionValue(const QByteArray& fraction);

// Whether Language (already unquoted) selects the Ukrainian routines.
bool IsUkrainian(const QString& language);

// The three expression functions with their arguments unquoted; they throw ETobrixError with the message
// that becomes the function's error text.
QString NumberToWords(double amount, const QString& language, const QString& options);
QString OrdinalNumber(qint64 number, const QString& language, const QString& caseArg,
                      const QString& genderArg);
QString QuantitativeNumeral(qint64 number, const QString& language, const QString& caseArg,
                            const QString& genderArg);
