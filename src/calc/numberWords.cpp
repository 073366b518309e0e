// Options, amount splitting and language choice of the numbers-in-words routines.
#include "calc/numberWords.h"

#include "base/textCase.h"
#include "base/tobrixError.h"
#include "calc/calcStrings.h"
#include "calc/decimalDigits.h"
#include "calc/numberWordsEnglish.h"
#include "calc/numberWordsUkrainian.h"
#include "calc/numeralStrings.h"

#include <QStringList>
#include <algorithm>
#include <cctype>
#include <cmath>

namespace {
// A mistyped dimension must not build a text of millions of zeros.
constexpr int MaxSubunitsDimension = 100;

QString OptionValue(const QStringList& items, const QString& name) {
    for (const QString& item : items) {
        const qsizetype eq = item.indexOf(u'=');
        // Matches the first item whose name before its first '=' equals name in any letter case.
        // Names are not trimmed, so " Type=x" misses. Items without '=' are skipped, and no match
        // gives a null string. The value is not trimmed, so a separator keeps its blanks.
        if (eq >= 0 && QStringView(item).left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return item.mid(eq + 1);
    }
    return QString();
}

bool IsOn(const QString& value) {
    // An option is on only when its trimmed, lower-cased value equals NumeralStrings::ValueTrue;
    // an absent option is off.
    return Base::TrimControl(value).toLower() == NumeralStrings::ValueTrue;
}

// Decimal digits with an optional sign, or '$' / "0x" and hexadecimal digits; the range of a 32-bit integer.
bool ParseInteger(const QString& text, int& value) {
    QStringView rest(text);
    bool negative = false;
    if (!rest.isEmpty() && (rest.front() == u'-' || rest.front() == u'+')) {
        negative = rest.front() == u'-';
        rest = rest.mid(1);
    }
    int base = 10;
    // The sign is read before the hexadecimal prefix, so "-$10" reads as -16 but "$-10" fails.
    if (rest.startsWith(u'$')) {
        base = 16;
        rest = rest.mid(1);
    } else if (rest.startsWith(u"0x", Qt::CaseInsensitive)) {
        base = 16;
        rest = rest.mid(2);
    }
    // A sign or prefix with no digits after it, such as "-" or "0x", is rejected.
    if (rest.isEmpty())
        return false;
    qint64 magnitude = 0;
    for (const QChar c : rest) {
        // Only ASCII digits count. In base 16, OR with 0x20 lowercases A to F, so both cases map
        // to 10 to 15.
        const int digit = c.isDigit() && c.unicode() < 128 ? c.unicode() - u'0'
                          : base == 16 && c.unicode() < 128 && std::isxdigit(c.unicode())
                              ? (c.unicode() | 0x20) - u'a' + 10
                              : -1;
        if (digit < 0 || digit >= base)
            return false;
        magnitude = magnitude * base + digit;
        // Stopping once past 2^32 keeps the running value far from qint64 overflow, however long
        // the text is.
        if (magnitude > qint64(1) << 32)
            return false;
    }
    const qint64 signedValue = negative ? -magnitude : magnitude;
    // Hexadecimal text is a bit pattern, as 32-bit integers read it: $FFFFFFFF is -1.
    if (base == 16 && !negative && signedValue <= 0xFFFFFFFFLL) {
        value = int(quint32(signedValue));
        return true;
    }
    // Decimal and negative text must fit a signed 32-bit int: "2147483648" fails, and
    // "-2147483648" passes.
    if (signedValue < INT32_MIN || signedValue > INT32_MAX)
        return false;
    value = int(signedValue);
    return true;
}

QChar FirstChar(const QString& text) {
    const QString trimmed = Base::TrimControl(text);
    // Empty or all-control text gives a null QChar.
    return trimmed.isEmpty() ? QChar() : trimmed.front();
}
} // namespace

TNumberWordsOptions TNumberWordsOptions::Parse(const QString& options) {
    const QStringList items = options.split(u'|');
    TNumberWordsOptions result;
    result.ShowZeroSubunits = IsOn(OptionValue(items, NumeralStrings::OptShowZeroSubunits));
    result.ProcessSubunits = IsOn(OptionValue(items, NumeralStrings::OptProcessSubunits));
    result.UnitsShortened = IsOn(OptionValue(items, NumeralStrings::OptUnitsShortened));
    result.SubUnitsShortened = IsOn(OptionValue(items, NumeralStrings::OptSubUnitsShortened));
    result.CurrencyCode = Base::TrimControl(OptionValue(items, NumeralStrings::OptCurrencyCode)).toLower();
    result.Type = Base::TrimControl(OptionValue(items, NumeralStrings::OptType)).toLower();
    const QString separator = OptionValue(items, NumeralStrings::OptUnitsSubunitsSeparator);
    // An empty separator value keeps the default single space.
    if (!separator.isEmpty())
        result.UnitsSubunitsSeparator = separator;
    const QString dimension = Base::TrimControl(OptionValue(items, NumeralStrings::OptSubunitsDimension));
    if (!dimension.isEmpty()) {
        int places = 0;
        if (!ParseInteger(dimension, places))
            throw ETobrixError(CalcStrings::MsgInvalidInteger.arg(dimension));
        if (places > MaxSubunitsDimension)
            throw ETobrixError(NumeralStrings::MsgTooManySubunitDigits.arg(dimension));
        // Negative places become 0. Since 100 passes and 101 throws above, places always ends
        // between 0 and 100.
        result.SubunitsDimension = std::max(places, 0);
    }
    return result;
}

bool TNumberWordsAmount::IsZero() const {
    // An empty fraction counts as all zeros.
    return Whole == 0 && std::all_of(Fraction.begin(), Fraction.end(), [](char c) { return c == '0'; });
}

TNumberWordsAmount SplitAmount(double amount, int places) {
    if (std::isnan(amount))
        throw ETobrixError(CalcStrings::MsgInvalidFloat.arg(QStringLiteral("NAN")));
    if (std::isinf(amount))
        throw ETobrixError(NumeralStrings::MsgTooLargeForWords.arg(amount < 0 ? QStringLiteral("-INF")
                                                                              : QStringLiteral("INF")));
    TDecimalDigits digits = DecimalDigits(amount);
    // Rounding happens before the split, so the size test below sees the rounded whole part.
    RoundToDecimals(digits, places);
    const QByteArray whole = digits.WholeDigits();
    // More than 18 digits exceeds NumberWordsMaxWhole, whose 18 nines are the widest whole part
    // accepted.
    if (whole.size() > 18) {
        throw ETobrixError(NumeralStrings::MsgTooLargeForWords.arg(
            (digits.Negative ? QStringLiteral("-") : QString()) + QString::fromLatin1(whole)));
    }
    TNumberWordsAmount result;
    result.Whole = whole.toULongLong();
    result.Fraction = digits.FractionDigits(places);
    // A negative amount that rounds to zero, such as -0.004 at two places, drops its sign.
    result.Negative = digits.Negative && !result.IsZero();
    return result;
}

QByteArray RecountFraction(const QByteArray& fraction, int places, bool& carry) {
    carry = false;
    if (places >= fraction.size())
        return fraction + QByteArray(places - fraction.size(), '0');
    QByteArray kept = fraction.left(places);
    const char next = fraction.at(places);
    const bool rest =
        std::any_of(fraction.begin() + places + 1, fraction.end(), [](char c) { return c != '0'; });
    const bool lastOdd = places > 0 && (kept.back() - '0') % 2 == 1;
    // Ties go to an even last kept digit: "125" to 2 stays "12", "135" becomes "14", and "1251"
    // becomes "13" because a non-zero digit follows the 5.
    if (next > '5' || (next == '5' && (rest || lastOdd))) {
        qsizetype i = kept.size() - 1;
        // Nines roll over to zero. When all of them do, as when "996" to 2 gives "00", carry tells
        // the caller to add one to the whole part. With places 0, any next digit above 5 sets
        // carry, but a lone 5 does not.
        while (i >= 0 && kept.at(i) == '9') {
            kept[i] = '0';
            --i;
        }
        if (i >= 0)
            kept[i] = char(kept.at(i) + 1);
        else
            carry = true;
    }
    return kept;
}

void CarryIntoWhole(TNumberWordsAmount& value, double amount) {
    // A whole part already at NumberWordsMaxWhole cannot grow; the message shows the amount with
    // no decimals.
    if (value.Whole >= NumberWordsMaxWhole)
        throw ETobrixError(NumeralStrings::MsgTooLargeForWords.arg(amount, 0, 'f', 0));
    ++value.Whole;
}

quint64 FractionValue(const QByteArray& fraction) {
    qsizetype first = 0;
    while (first < fraction.size() && fraction.at(first) == '0')
        ++first;
    // Leading zeros are skipped before counting, so "0005" is 5. More than 18 significant digits
    // throws.
    if (fraction.size() - first > 18)
        throw ETobrixError(NumeralStrings::MsgTooLargeForWords.arg(QString::fromLatin1(fraction.mid(first))));
    // A fraction that is empty or all zeros gives 0.
    return first == fraction.size() ? 0 : fraction.mid(first).toULongLong();
}

bool IsUkrainian(const QString& language) {
    return language.toLower() == NumeralStrings::LanguageUkrainian;
}

QString NumberToWords(double amount, const QString& language, const QString& options) {
    // Any language other than the Ukrainian one, the empty text included, goes to the English
    // routines.
    return IsUkrainian(language) ? NumberWordsUkrainian(amount, options)
                                 : NumberWordsEnglish(amount, options);
}

QString OrdinalNumber(qint64 number, const QString& language, const QString& caseArg,
                      const QString& genderArg) {
    // The case and gender arguments reach the routines only as their first character after
    // trimming; the English ordinal takes neither.
    return IsUkrainian(language) ? OrdinalNumberUkr(number, FirstChar(caseArg), FirstChar(genderArg))
                                 : OrdinalNumberEng(number);
}

QString QuantitativeNumeral(qint64 number, const QString& language, const QString& caseArg,
                            const QString& genderArg) {
    return IsUkrainian(language) ? QuantitativeNumeralUkr(number, FirstChar(caseArg), FirstChar(genderArg))
                                 : QuantitativeNumeralEng(number, FirstChar(caseArg), FirstChar(genderArg));
}
