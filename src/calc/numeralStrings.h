// Texts of the numbers-in-words routines: option names, word tables of both languages and their messages.
#pragma once

#include <QString>
#include <array>

namespace NumeralStrings {
// Option names, one for each field of TNumberWordsOptions that NumberWordsUkrainian reads
// (opts.ShowZeroSubunits and so on).
inline const QString OptShowZeroSubunits = QStringLiteral("ShowZeroSubunits");
inline const QString OptProcessSubunits = QStringLiteral("ProcessSubunits");
inline const QString OptSubunitsDimension = QStringLiteral("SubunitsDimension");
inline const QString OptCurrencyCode = QStringLiteral("CurrencyCode");
inline const QString OptUnitsSubunitsSeparator = QStringLiteral("UnitsSubunitsSeparator");
inline const QString OptUnitsShortened = QStringLiteral("UnitsShortened");
inline const QString OptSubUnitsShortened = QStringLiteral("SubUnitsShortened");
inline const QString OptType = QStringLiteral("Type");
inline const QString ValueTrue = QStringLiteral("true");
// NumberWordsUkrainian compares opts.Type with this value. It has an effect only when no currency
// code is given.
inline const QString TypeFraction = QStringLiteral("fraction");
inline const QString LanguageUkrainian = QStringLiteral("uk-ua");

// The whole part must fit five scale words. The highest group, at most 999, times 10^15, plus
// lower groups of 999, gives 10^18 - 1.
inline const QString MsgTooLargeForWords =
    QStringLiteral("'%1' is too large to be written in words (the largest whole part is 999999999999999999)");
inline const QString MsgTooManySubunitDigits =
    QStringLiteral("'%1' is too large for SubunitsDimension (at most 100 decimal places)");
// OrdinalNumberUkr fills %1 with the number before throwing.
inline const QString MsgNegativeOrdinal = QStringLiteral("'%1' is negative and has no ordinal form");

// English.
inline const std::array<QString, 20> EngUnits = {
    QString(),
    QStringLiteral("one"),
    QStringLiteral("two"),
    QStringLiteral("three"),
    QStringLiteral("four"),
    QStringLiteral("five"),
    QStringLiteral("six"),
    QStringLiteral("seven"),
    QStringLiteral("eight"),
    QStringLiteral("nine"),
    QStringLiteral("ten"),
    QStringLiteral("eleven"),
    QStringLiteral("twelve"),
    QStringLiteral("thirteen"),
    QStringLiteral("fourteen"),
    QStringLiteral("fifteen"),
    QStringLiteral("sixteen"),
    QStringLiteral("seventeen"),
    QStringLiteral("eighteen"),
    QStringLiteral("nineteen"),
};
// Indexed by the tens digit. Entries 0 and 1 are empty because values below 20 are whole words in
// EngUnits.
inline const std::array<QString, 10> EngTens = {
    QString(),
    QString(),
    QStringLiteral("twenty"),
    QStringLiteral("thirty"),
    QStringLiteral("forty"),
    QStringLiteral("fifty"),
    QStringLiteral("sixty"),
    QStringLiteral("seventy"),
    QStringLiteral("eighty"),
    QStringLiteral("ninety"),
};
inline const QString EngHundred = QStringLiteral("hundred");
// Scale words from 10^3 upward; trillion and quadrillion carry whole parts up to 10^18 - 1.
inline const std::array<QString, 5> EngScales = {
    QStringLiteral("thousand"), QStringLiteral("million"),     QStringLiteral("billion"),
    QStringLiteral("trillion"), QStringLiteral("quadrillion"),
};
inline const QString EngZero = QStringLiteral("zero");
inline const QString EngMinus = QStringLiteral("minus ");
inline const QString EngSuffixSt = QStringLiteral("st");
inline const QString EngSuffixNd = QStringLiteral("nd");
inline const QString EngSuffixRd = QStringLiteral("rd");
inline const QString EngSuffixTh = QStringLiteral("th");
// The English side names uah and eur, while the Ukrainian side compares usd and eur (UkrCodeUsd,
// UkrCodeEur).
inline const QString EngCodeUah = QStringLiteral("uah");
inline const QString EngCodeEur = QStringLiteral("eur");
inline const QString EngHryvnia = QStringLiteral("hryvnia");
inline const QString EngKopiyka = QStringLiteral("kopiyka");
inline const QString EngEuro = QStringLiteral("euro");
inline const QString EngDollar = QStringLiteral("dollar");
inline const QString EngCent = QStringLiteral("cent");
inline const QString EngPluralS = QStringLiteral("s");

// Ukrainian. The apostrophe is the grave accent, as the words have always been written here.
inline const std::array<QString, 20> UkrUnitsMasculine = {
    QString(),
    QStringLiteral("один"),
    QStringLiteral("два"),
    QStringLiteral("три"),
    QStringLiteral("чотири"),
    QStringLiteral("п`ять"),
    QStringLiteral("шість"),
    QStringLiteral("сім"),
    QStringLiteral("вісім"),
    QStringLiteral("дев`ять"),
    QStringLiteral("десять"),
    QStringLiteral("одинадцять"),
    QStringLiteral("дванадцять"),
    QStringLiteral("тринадцять"),
    QStringLiteral("чотирнадцять"),
    QStringLiteral("п`ятнадцять"),
    QStringLiteral("шістнадцять"),
    QStringLiteral("сімнадцять"),
    QStringLiteral("вісімнадцять"),
    QStringLiteral("дев`ятнадцять"),
};
// AppendGroup takes these in feminine groups whenever the last digit is 1 or 2 outside the teens,
// as in 21 or 32. The thousands groups are always feminine, and hryvnias and plain numbers are
// feminine too.
inline const QString UkrOneFeminine = QStringLiteral("одна");
inline const QString UkrTwoFeminine = QStringLiteral("дві");
// Indexed by the tens digit and read only for 20 to 99. Entries 0 and 1 are never used.
inline const std::array<QString, 10> UkrTens = {
    QString(),
    QString(),
    QStringLiteral("двадцять"),
    QStringLiteral("тридцять"),
    QStringLiteral("сорок"),
    QStringLiteral("п`ятдесят"),
    QStringLiteral("шістдесят"),
    QStringLiteral("сімдесят"),
    QStringLiteral("вісімдесят"),
    QStringLiteral("дев`яносто"),
};
// Indexed by the hundreds digit. Entry 0 is never read, because AppendGroup skips a group whose
// hundreds digit is 0.
inline const std::array<QString, 10> UkrHundreds = {
    QString(),
    QStringLiteral("сто"),
    QStringLiteral("двісті"),
    QStringLiteral("триста"),
    QStringLiteral("чотириста"),
    QStringLiteral("п`ятсот"),
    QStringLiteral("шістсот"),
    QStringLiteral("сімсот"),
    QStringLiteral("вісімсот"),
    QStringLiteral("дев`ятсот"),
};

// Word forms for the one, few and many plural forms of a Ukrainian count.
using TUkrForms = std::array<QString, 3>;

// Scale words from 10^3 upward; трильйон and квадрильйон carry whole parts up to 10^18 - 1.
inline const std::array<TUkrForms, 5> UkrScales = {{
    {QStringLiteral("тисяча"), QStringLiteral("тисячі"), QStringLiteral("тисяч")},
    {QStringLiteral("мільйон"), QStringLiteral("мільйони"), QStringLiteral("мільйонів")},
    {QStringLiteral("мільярд"), QStringLiteral("мільярди"), QStringLiteral("мільярдів")},
    {QStringLiteral("трильйон"), QStringLiteral("трильйони"), QStringLiteral("трильйонів")},
    {QStringLiteral("квадрильйон"), QStringLiteral("квадрильйони"), QStringLiteral("квадрильйонів")},
}};
// Used for a whole amount of zero, in lowercase and without a trailing blank.
inline const QString UkrZero = QStringLiteral("нуль");
// NumberWordsUkr returns this, with a blank after it, for the number 0.
inline const QString UkrGroupZero = QStringLiteral("Нуль");
// Carries its own blank, since it is prepended straight to the words.
inline const QString UkrMinus = QStringLiteral("мінус ");
inline const QString UkrWholeOne = QStringLiteral("ціла");
inline const QString UkrWholeMany = QStringLiteral("цілих");
// Denominators of a decimal fraction by its number of places, singular then plural.
inline const std::array<std::array<QString, 2>, 6> UkrDenominators = {{
    {QStringLiteral("десята"), QStringLiteral("десятих")},
    {QStringLiteral("сота"), QStringLiteral("сотих")},
    {QStringLiteral("тисячна"), QStringLiteral("тисячних")},
    {QStringLiteral("десятитисячна"), QStringLiteral("десятитисячних")},
    {QStringLiteral("стотисячна"), QStringLiteral("стотисячних")},
    {QStringLiteral("мільйонна"), QStringLiteral("мільйонних")},
}};

// Compared exactly with opts.CurrencyCode, so only these lowercase texts pick dollars or euros.
// Any other non-empty code is named as hryvnias.
inline const QString UkrCodeUsd = QStringLiteral("usd");
inline const QString UkrCodeEur = QStringLiteral("eur");
inline const TUkrForms UkrDollar = {QStringLiteral("долар"), QStringLiteral("долари"),
                                    QStringLiteral("доларів")};
// The euro does not change with the count: all three plural forms are the same word.
inline const TUkrForms UkrEuro = {QStringLiteral("євро"), QStringLiteral("євро"), QStringLiteral("євро")};
inline const TUkrForms UkrHryvnia = {QStringLiteral("гривня"), QStringLiteral("гривні"),
                                     QStringLiteral("гривень")};
// Used for the subunits of both dollars and euros.
inline const TUkrForms UkrCent = {QStringLiteral("цент"), QStringLiteral("центи"), QStringLiteral("центів")};
inline const TUkrForms UkrKopiyka = {QStringLiteral("копійка"), QStringLiteral("копійки"),
                                     QStringLiteral("копійок")};
// The shortened names are taken when UnitsShortened or SubUnitsShortened is set, whatever the
// count.
inline const QString UkrDollarShort = QStringLiteral("дол.");
inline const QString UkrEuroShort = QStringLiteral("євр.");
inline const QString UkrHryvniaShort = QStringLiteral("грн.");
inline const QString UkrCentShort = QStringLiteral("цент.");
inline const QString UkrKopiykaShort = QStringLiteral("коп.");

// Endings of the ordinal and of the case-marked numeral.
inline const QString UkrHyphen = QStringLiteral("-");
inline const QString UkrEndA = QStringLiteral("а");
inline const QString UkrEndE = QStringLiteral("е");
// Shared ending: the masculine nominative ordinal, the neuter ordinal in case D, and the feminine
// locative after a last digit of 1.
inline const QString UkrEndJ = QStringLiteral("й");
inline const QString UkrEndOyi = QStringLiteral("ої");
inline const QString UkrEndHo = QStringLiteral("го");
inline const QString UkrEndIy = QStringLiteral("ій");
// The masculine ordinal in cases C and F, and the masculine locative after a last digit of 1.
inline const QString UkrEndMu = QStringLiteral("му");
inline const QString UkrEndU = QStringLiteral("у");
inline const QString UkrEndOyu = QStringLiteral("ою");
inline const QString UkrEndYm = QStringLiteral("им");
// The locative default: last digit 0 or 5 to 9, and 11 to 19.
inline const QString UkrEndY = QStringLiteral("и");
// The locative after a last digit of 2 to 4, as in "3-х".
inline const QString UkrEndKh = QStringLiteral("х");
} // namespace NumeralStrings
