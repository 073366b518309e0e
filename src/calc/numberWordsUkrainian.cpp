// Ukrainian numbers in words.
#include "calc/numberWordsUkrainian.h"

#include "base/textCase.h"
#include "base/tobrixError.h"
#include "calc/numberWords.h"
#include "calc/numeralStrings.h"

namespace {
// Appends the words of one group (0 to 999), each word followed by a blank; a group of 0 appends
// nothing. Hundreds come first, then either one teen word or tens and units. `feminine` changes
// only the unit words for 1 and 2. For example, 512 gives "п`ятсот дванадцять " and 21 with
// feminine set gives "двадцять одна ".
void AppendGroup(QString& text, unsigned group, bool feminine) {
    using namespace NumeralStrings;
    if (group / 100 != 0)
        text += UkrHundreds[group / 100] + u' ';
    const unsigned lastTwo = group % 100;
    // The range 10 to 19, "десять" included, is one word from UkrUnitsMasculine. Returning here
    // keeps a unit word from being added after it.
    if (lastTwo >= 10 && lastTwo < 20) {
        text += UkrUnitsMasculine[lastTwo] + u' ';
        return;
    }
    if (lastTwo >= 20)
        text += UkrTens[lastTwo / 10] + u' ';
    const unsigned last = lastTwo % 10;
    if (last == 0)
        return;
    if (feminine && last == 1)
        text += UkrOneFeminine + u' ';
    else if (feminine && last == 2)
        text += UkrTwoFeminine + u' ';
    else
        text += UkrUnitsMasculine[last] + u' ';
}

// A shortened name is used whatever the count. Otherwise the form follows the count's plural rule,
// so 21 gives "гривня" and 5 gives "гривень".
const QString& CurrencyName(const NumeralStrings::TUkrForms& forms, const QString& shortName, bool shortened,
                            quint64 count) {
    return shortened ? shortName : forms[UkrPluralForm(count)];
}

// The plural form needs only the last two digits, so long fractions need not fit a number.
quint64 LastTwoDigits(const QByteArray& digits) {
    // For example, "125" gives "25" and 25 picks the many-form, as 125 does. An empty fraction
    // counts as 0.
    const QByteArray tail = digits.right(2);
    return tail.isEmpty() ? 0 : tail.toULongLong();
}
} // namespace

// The teens 11 to 19 take the many-form whatever their last digit. So 21 gives 0, 23 gives 1, 12
// and 112 give 2, and 0 gives 2.
int UkrPluralForm(quint64 count) {
    const quint64 lastTwo = count % 100;
    if (lastTwo >= 11 && lastTwo <= 19)
        return 2;
    const quint64 last = count % 10;
    if (last == 1)
        return 0;
    if (last >= 2 && last <= 4)
        return 1;
    return 2;
}

QString NumberWordsUkr(quint64 number, bool feminineUnits) {
    using namespace NumeralStrings;
    QString text;
    // After the loop, power is 1000^5 = 10^15, the multiplier of the highest scale word,
    // квадрильйон. The second loop walks down to scale 0 (thousands), dividing by 1000 each step.
    quint64 power = 1;
    for (std::size_t i = 0; i < UkrScales.size(); ++i)
        power *= 1000;
    for (std::size_t scale = UkrScales.size(); scale-- > 0;) {
        // For example, with 2 021 000 the step at 10^6 reads group 2 and writes "два мільйони".
        // The step at 10^3 reads 21 and writes "двадцять одна тисяча".
        const unsigned group = unsigned(number / power % 1000);
        if (group != 0) {
            // "одна тисяча", "дві тисячі" whatever is counted: тисяча is feminine.
            AppendGroup(text, group, scale == 0);
            // The scale word follows the group's own plural form: group 21 takes "тисяча" and
            // group 5 takes "тисяч".
            text += UkrScales[scale][UkrPluralForm(group)] + u' ';
        }
        power /= 1000;
    }
    // Only the units group uses the gender the caller chose.
    AppendGroup(text, unsigned(number % 1000), feminineUnits);
    // Only 0 leaves the text empty, so it becomes the capitalised group zero with its blank.
    return text.isEmpty() ? UkrGroupZero + u' ' : text;
}

QString NumberWordsUkrainian(double amount, const QString& options) {
    using namespace NumeralStrings;
    const TNumberWordsOptions opts = TNumberWordsOptions::Parse(options);
    int places = opts.SubunitsDimension;
    TNumberWordsAmount value = SplitAmount(amount, places);
    // True when any fraction digit is not '0'. An empty fraction gives 0 == 0, which is false.
    const bool fractionNonZero = value.Fraction.count('0') != value.Fraction.size();
    const bool currency = !opts.CurrencyCode.isEmpty();
    const bool dollars = opts.CurrencyCode == UkrCodeUsd;
    const bool euros = opts.CurrencyCode == UkrCodeEur;
    // Hryvnias count with feminine words, and so does an amount with no currency code. So does any
    // code other than usd or eur, which is named as hryvnias below.
    const bool feminine = !dollars && !euros;
    // The fraction style applies only when no currency is named.
    const bool fraction = !currency && opts.Type == TypeFraction;

    QByteArray subunits = value.Fraction;
    // A currency always has two subunit places. When RecountFraction reports a carry, the whole
    // part is adjusted through CarryIntoWhole before any words are written. That way the currency
    // form below follows the adjusted whole.
    if (currency) {
        places = 2;
        bool carry = false;
        subunits = RecountFraction(value.Fraction, places, carry);
        if (carry)
            CarryIntoWhole(value, amount);
    }

    // A zero amount takes the lowercase "нуль". The capitalised "Нуль " from NumberWordsUkr is not
    // used for it.
    QString text = value.IsZero() ? UkrZero : Base::TrimControl(NumberWordsUkr(value.Whole, feminine));
    if (currency) {
        const TUkrForms& forms = dollars ? UkrDollar : euros ? UkrEuro : UkrHryvnia;
        const QString& shortName = dollars ? UkrDollarShort : euros ? UkrEuroShort : UkrHryvniaShort;
        text += u' ' + CurrencyName(forms, shortName, opts.UnitsShortened, value.Whole);
    } else if (fraction) {
        // "одна ціла", but "одинадцять цілих": the one-form follows the plural rule.
        text += u' ' + (UkrPluralForm(value.Whole) == 0 ? UkrWholeOne : UkrWholeMany);
    }

    // The subunits are written only when a fraction digit is not zero or ShowZeroSubunits is set.
    // There must also be places to show, or ProcessSubunits must ask for words.
    if ((fractionNonZero || opts.ShowZeroSubunits) && (opts.ProcessSubunits || places > 0)) {
        // Digits as written need only the plural form, and for that the last two digits are
        // enough. With the currency fraction "05", this writes "05 копійок" (count 5, many-form).
        const quint64 count = opts.ProcessSubunits ? FractionValue(subunits) : LastTwoDigits(subunits);
        text += opts.UnitsSubunitsSeparator;
        if (opts.ProcessSubunits)
            text += Base::TrimControl(NumberWordsUkr(count, feminine));
        else
            text += QString::fromLatin1(subunits);
        if (currency) {
            // Cents serve both dollars and euros; kopiykas serve hryvnias.
            const TUkrForms& forms = feminine ? UkrKopiyka : UkrCent;
            const QString& shortName = feminine ? UkrKopiykaShort : UkrCentShort;
            text += u' ' + CurrencyName(forms, shortName, opts.SubUnitsShortened, count);
        } else if (fraction) {
            text += u' ';
            // Denominators exist for 1 to 6 places. Beyond them only the blank is added. With 2
            // places, count 21 takes "сота" and 25 takes "сотих".
            if (places >= 1 && places <= int(UkrDenominators.size()))
                text += UkrDenominators[places - 1][UkrPluralForm(count) == 0 ? 0 : 1];
        }
    }
    return value.Negative ? UkrMinus + text : text;
}

QString OrdinalNumberUkr(qint64 number, QChar caseLetter, QChar genderLetter) {
    using namespace NumeralStrings;
    if (number < 0)
        throw ETobrixError(MsgNegativeOrdinal.arg(number));
    // Gender F is feminine and N is neuter. Any other letter is masculine.
    const char16_t gender = Base::AsciiUpper(QString(genderLetter)).front().unicode();
    const bool feminine = gender == u'F';
    const bool neuter = gender == u'N';
    const QString* ending = nullptr;
    // Cases B to F choose their endings. Every other letter, A included, falls to the default. For
    // example, (5, 'b', 'm') gives "5-го". Cases C and F share their endings.
    switch (Base::AsciiUpper(QString(caseLetter)).front().unicode()) {
    case u'B':
        ending = feminine ? &UkrEndOyi : &UkrEndHo;
        break;
    case u'C':
    case u'F':
        ending = feminine ? &UkrEndIy : &UkrEndMu;
        break;
    case u'D':
        ending = feminine ? &UkrEndU : neuter ? &UkrEndJ : &UkrEndE;
        break;
    case u'E':
        ending = feminine ? &UkrEndOyu : &UkrEndYm;
        break;
    default:
        ending = feminine ? &UkrEndA : neuter ? &UkrEndE : &UkrEndJ;
        break;
    }
    return QString::number(number) + UkrHyphen + *ending;
}

QString QuantitativeNumeralUkr(qint64 number, QChar caseLetter, QChar genderLetter) {
    using namespace NumeralStrings;
    const QString digits = QString::number(number);
    const char16_t caseUpper = Base::AsciiUpper(QString(caseLetter)).front().unicode();
    if (caseUpper == u'A')
        return digits;
    if (caseUpper != u'F')
        return digits + UkrHyphen;
    // The locative by the spoken ending: п`яти, одинадцяти, двадцяти одній / одному, трьох.
    const quint64 magnitude = number < 0 ? quint64(0) - quint64(number) : quint64(number);
    const quint64 lastTwo = magnitude % 100;
    const quint64 last = magnitude % 10;
    const QString* ending = &UkrEndY;
    // This branch keeps the ending at "и" for 11 to 19, so 11 and 12 never reach the branches for
    // last digits 1 or 2 to 4. The results are 21 → "21-й" (feminine) or "21-му", 3 → "3-х", and 5
    // or 12 → "и".
    if (lastTwo >= 11 && lastTwo <= 19)
        ending = &UkrEndY;
    else if (last == 1)
        ending = Base::AsciiUpper(QString(genderLetter)) == u"F" ? &UkrEndJ : &UkrEndMu;
    else if (last >= 2 && last <= 4)
        ending = &UkrEndKh;
    return digits + UkrHyphen + *ending;
}
