// English numbers in words.
#include "calc/numberWordsEnglish.h"

#include "base/tobrixError.h"
#include "calc/numberWords.h"
#include "calc/numeralStrings.h"

#include <QStringList>

namespace {
// Appends the words for number recursively, most significant part first. Zero appends nothing, so
// callers supply the zero word themselves. For 1,234,567, 1234 is at least 1000, so power grows to
// 10^6 with scale 1. The result is the words for 1, then EngScales[1], then the words for 234567.
void AppendWords(QStringList& words, quint64 number) {
    using namespace NumeralStrings;
    if (number == 0)
        return;
    if (number < 20) {
        words << EngUnits[number];
    } else if (number < 100) {
        // 42 gives EngTens[4] and then EngUnits[2]; a multiple of ten adds no unit word.
        words << EngTens[number / 10];
        AppendWords(words, number % 10);
    } else if (number < 1000) {
        words << EngUnits[number / 100] << EngHundred;
        AppendWords(words, number % 100);
    } else {
        std::size_t scale = 0;
        quint64 power = 1000;
        // EngScales[scale] names 1000 raised to scale + 1. Past the last scale the leading part
        // stays at 1000 or more and is spelled by recursion.
        while (scale + 1 < EngScales.size() && number / power >= 1000) {
            power *= 1000;
            ++scale;
        }
        AppendWords(words, number / power);
        words << EngScales[scale];
        AppendWords(words, number % power);
    }
}

// A name counts one thing only when the count is exactly 1: one dollar, twenty one dollars.
QString Counted(const QString& name, quint64 count) {
    return count == 1 ? name : name + NumeralStrings::EngPluralS;
}
} // namespace

QString NumberWordsEng(quint64 number) {
    QStringList words;
    AppendWords(words, number);
    return words.join(u' ');
}

QString NumberWordsEnglish(double amount, const QString& options) {
    using namespace NumeralStrings;
    const TNumberWordsOptions opts = TNumberWordsOptions::Parse(options);
    int places = opts.SubunitsDimension;
    TNumberWordsAmount value = SplitAmount(amount, places);
    // Judged on the digits at the options' dimension, before any currency recount below.
    const bool fractionNonZero = value.Fraction.count('0') != value.Fraction.size();

    QByteArray subunits = value.Fraction;
    const bool currency = !opts.CurrencyCode.isEmpty();
    if (currency) {
        // A currency always writes two subunit places. With dimension 3, 1.996 recounts to "00"
        // with a carry that makes the whole part 2.
        places = 2;
        bool carry = false;
        subunits = RecountFraction(value.Fraction, places, carry);
        if (carry)
            CarryIntoWhole(value, amount);
    }

    QString text = value.Whole == 0 ? EngZero : NumberWordsEng(value.Whole);
    const QString& unitName = opts.CurrencyCode == EngCodeUah   ? EngHryvnia
                              : opts.CurrencyCode == EngCodeEur ? EngEuro
                                                                : EngDollar;
    const QString& subunitName = opts.CurrencyCode == EngCodeUah ? EngKopiyka : EngCent;
    if (currency)
        text += u' ' + Counted(unitName, value.Whole);

    // The subunit part appears only when the fraction is non-zero or ShowZeroSubunits asks for it,
    // and only when places or ProcessSubunits allows it.
    if ((fractionNonZero || opts.ShowZeroSubunits) && (opts.ProcessSubunits || places > 0)) {
        const quint64 count = opts.ProcessSubunits || currency ? FractionValue(subunits) : 0;
        text += opts.UnitsSubunitsSeparator;
        // Without ProcessSubunits the digits are written as they are: 1.5 at two places gives the
        // words for one, the separator, then "50".
        if (opts.ProcessSubunits)
            text += count == 0 ? EngZero : NumberWordsEng(count);
        else
            text += QString::fromLatin1(subunits);
        if (currency)
            text += u' ' + Counted(subunitName, count);
    }
    // The minus word is added only for amounts whose rounded value is below zero.
    return value.Negative ? EngMinus + text : text;
}

QString OrdinalNumberEng(qint64 number) {
    using namespace NumeralStrings;
    if (number < 0)
        throw ETobrixError(MsgNegativeOrdinal.arg(number));
    // 11, 12 and 13 take "th" in every hundred: 111th, 212th.
    const qint64 lastTwo = number % 100;
    const QString* suffix = &EngSuffixTh;
    // Last two digits from 4 to 20 always take EngSuffixTh. Otherwise the last digit decides: 121
    // takes EngSuffixSt, 0 takes EngSuffixTh.
    if (lastTwo < 4 || lastTwo > 20) {
        switch (number % 10) {
        case 1:
            suffix = &EngSuffixSt;
            break;
        case 2:
            suffix = &EngSuffixNd;
            break;
        case 3:
            suffix = &EngSuffixRd;
            break;
        default:
            break;
        }
    }
    return QString::number(number) + *suffix;
}

QString QuantitativeNumeralEng(qint64, QChar, QChar) {
    return QString();
}
