// Cell comparisons by sort style, and a stable index sort over precomputed keys.
#include "files/gridSort.h"

#include "base/integerText.h"
#include "base/naturalOrder.h"
#include "base/textCase.h"
#include "base/tobrixError.h"
#include "calc/calcStrings.h"
#include "files/dateTimeText.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>

namespace {
// Declared ahead because NaturalThenPlain uses it before its definition.
int Sign(int value);

// Names equal in natural order ("IMG_2.jpg", "img_2.JPG") by the whole text, so that every sort gives them
// one order.
int NaturalThenPlain(const QString& a, const QString& b) {
    const int natural = Base::NaturalCompare(a, b);
    return Sign(natural != 0 ? natural : QString::compare(a, b, Qt::CaseSensitive));
}

int Sign(int value) {
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

int CompareDoubles(double a, double b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

// An optional sign, digits with an optional "." and more digits, an optional exponent; blanks around.
std::optional<double> ReadNumber(const QString& cell, QChar decimalSeparator) {
    // Only the first decimal separator becomes "."; with ',' as the separator, "1,2,3" becomes
    // "1.2,3", and the scan then stops at the second ',' and rejects the cell.
    QString text = Base::TrimControl(cell);
    if (decimalSeparator != u'.') {
        const qsizetype at = text.indexOf(decimalSeparator);
        if (at >= 0)
            text[at] = u'.';
    }
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto isDigit = [&](qsizetype k) { return k < n && text.at(k) >= u'0' && text.at(k) <= u'9'; };
    if (i < n && (text.at(i) == u'+' || text.at(i) == u'-'))
        ++i;
    // Counts integer and fraction digits together, so "5." and ".5" are numbers but a lone "." or
    // "-" is not.
    qsizetype digits = 0;
    while (isDigit(i)) {
        ++i;
        ++digits;
    }
    if (i < n && text.at(i) == u'.') {
        ++i;
        while (isDigit(i)) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return std::nullopt;
    // An exponent needs at least one digit after its optional sign: "1e" and "1e+" are rejected,
    // "2E-3" is read.
    if (i < n && (text.at(i) == u'e' || text.at(i) == u'E')) {
        qsizetype k = i + 1;
        if (k < n && (text.at(k) == u'+' || text.at(k) == u'-'))
            ++k;
        if (!isDigit(k))
            return std::nullopt;
        while (isDigit(k))
            ++k;
        i = k;
    }
    // Trailing text rejects the cell: "12abc" stops at 'a' and yields no number.
    if (i != n)
        return std::nullopt;
    bool ok = false;
    const double value = QStringView(text).toDouble(&ok);
    if (ok)
        return value;
    // Out of range: the sign decides.
    return text.startsWith(u'-') ? -std::numeric_limits<double>::infinity()
                                 : std::numeric_limits<double>::infinity();
}

// Empty cells and cells that are not numbers count as 0, which keeps the order total.
double NumericKey(const QString& cell, QChar decimalSeparator) {
    // A cell such as "abc" therefore sorts together with "0", ahead of positive numbers.
    return ReadNumber(cell, decimalSeparator).value_or(0.0);
}

// Unreadable and empty cells count as 1899-12-30 00:00.
double DateKey(const QString& cell, const FilesDateText::TDateFormatter& reader) {
    double value = 0;
    // An empty cell skips the reader; a cell it cannot read also gives 0.
    if (cell.isEmpty() || !reader.Read(cell, value))
        return 0;
    return value;
}

// Only "true" in any letter case gives 1; "yes", "1" and "TRUE " (with its blank) give 0.
bool BooleanKey(const QString& cell) {
    return cell.compare(QLatin1StringView("true"), Qt::CaseInsensitive) == 0;
}

// The value a cell sorts by in the numeric, date and Boolean styles: values as they are, texts read.
double NumberKey(TSortStyle style, const TGridCell& cell, const FilesDateText::TDateFormatter& formatter,
                 const TLocaleInfo& locale) {
    // In the Boolean style even value cells are read from their shown text, so an integer cell 1
    // counts as false.
    if (style != TSortStyle::Boolean) {
        switch (cell.Kind()) {
        case TGridCell::TKind::Integer:
            return double(cell.IntegerValue());
        case TGridCell::TKind::DateTime:
            return cell.DateTimeValue();
        case TGridCell::TKind::Text:
            break;
        }
    }
    // Reached by text cells in any style and by every cell in the Boolean style.
    const QString text = cell.ShownText(formatter);
    switch (style) {
    case TSortStyle::Numeric:
        return NumericKey(text, locale.DecimalSeparator);
    case TSortStyle::Date:
        return DateKey(text, formatter);
    default:
        return double(BooleanKey(text));
    }
}

bool ParseColumn(const QString& text, int& value) {
    qint64 parsed = 0;
    if (!Base::ParseStrictInt(text, parsed))
        return false;
    value = int(parsed);
    return true;
}

// The precomputed sort value of every row for one key.
struct TKeyColumn {
    TSortStyle Style = TSortStyle::Alphabetic;
    bool Descending = false;
    std::vector<QString> Texts;
    std::vector<double> Numbers;
    // For the styles that compare code units: the four units after the part all texts share, packed so that
    // comparing them as numbers compares the units. Most pairs differ there, and a sort then reads this one
    // array instead of 100,000 strings spread over the heap.
    std::vector<quint64> Prefixes;

    void MakePrefixes() {
        if (Texts.empty())
            return;
        // The shared part starts as the whole first text and narrows with each text. For
        // "report_01", "report_12" and "rep" it shrinks to 7 and then to 3.
        qsizetype shared = Texts.front().size();
        for (const QString& text : Texts) {
            const QString& first = Texts.front();
            qsizetype i = 0;
            const qsizetype limit = std::min(shared, text.size());
            while (i < limit && text.at(i) == first.at(i))
                ++i;
            shared = i;
        }
        Prefixes.resize(Texts.size());
        for (size_t r = 0; r < Texts.size(); ++r) {
            const QString& text = Texts[r];
            quint64 key = 0;
            for (qsizetype k = 0; k < 4; ++k) {
                const qsizetype at = shared + k;
                // Each unit takes 16 bits, with the first unit in the highest bits, so numeric
                // order follows code-unit order; units past a text's end count as 0. For "a10" and
                // "a2" the shared part is "a", and '1' < '2' puts "a10" first, as the plain
                // comparison would.
                key = (key << 16) | (at < text.size() ? text.at(at).unicode() : 0u);
            }
            Prefixes[r] = key;
        }
    }

    int Compare(int a, int b) const {
        switch (Style) {
        case TSortStyle::Numeric:
        case TSortStyle::Date:
        case TSortStyle::Boolean:
            return CompareDoubles(Numbers[a], Numbers[b]);
        case TSortStyle::AnsiAlphaCase:
        case TSortStyle::AnsiAlphaNoCase:
            // AnsiAlphaNoCase texts were upper-cased when the column was built, so one call serves
            // both locale-aware styles. These styles and Natural have no prefixes, because their
            // orders do not follow code units.
            return Sign(QString::localeAwareCompare(Texts[a], Texts[b]));
        case TSortStyle::Natural:
            return NaturalThenPlain(Texts[a], Texts[b]);
        default:
            // Equal prefixes (or a unit 0 in the padding) leave the decision to the whole texts.
            if (!Prefixes.empty() && Prefixes[a] != Prefixes[b])
                return Prefixes[a] < Prefixes[b] ? -1 : 1;
            // Prefixes is empty here only when there are no rows, since every style that reaches
            // this branch was given prefixes.
            return Sign(QString::compare(Texts[a], Texts[b], Qt::CaseSensitive));
        }
    }
};
} // namespace

namespace GridSort {
// Works from the texts alone, reading keys on every call; the date style builds a reader each
// time.
int CompareCells(TSortStyle style, const QString& a, const QString& b, const TLocaleInfo& locale) {
    switch (style) {
    case TSortStyle::AlphaNoCase:
        return Sign(QString::compare(Base::AsciiUpper(a), Base::AsciiUpper(b), Qt::CaseSensitive));
    case TSortStyle::AnsiAlphaCase:
        return Sign(QString::localeAwareCompare(a, b));
    case TSortStyle::AnsiAlphaNoCase:
        return Sign(QString::localeAwareCompare(Base::UpperCase(a), Base::UpperCase(b)));
    case TSortStyle::Numeric:
        return CompareDoubles(NumericKey(a, locale.DecimalSeparator), NumericKey(b, locale.DecimalSeparator));
    case TSortStyle::Date: {
        const FilesDateText::TDateFormatter reader(locale);
        return CompareDoubles(DateKey(a, reader), DateKey(b, reader));
    }
    case TSortStyle::Boolean:
        // Both keys are 0 or 1, so the difference is already -1, 0 or 1.
        return int(BooleanKey(a)) - int(BooleanKey(b));
    case TSortStyle::Natural:
        return NaturalThenPlain(a, b);
    default:
        return Sign(QString::compare(a, b, Qt::CaseSensitive));
    }
}

// The first item for the column decides.
TSortDirection DirectionOf(const TGridSortItems& order, int col) {
    for (const TGridSortItem& item : order) {
        if (item.Col == col)
            return item.SortDirection;
    }
    return TSortDirection::None;
}

// Without Shift (or with no current order) the result is this column alone: ascending, unless it
// was already ascending. So [2 asc] and a click on 2 give [2 desc], while a click on 5 gives [5
// asc]. With Shift, a new column is appended ascending and a present one flips in place, keeping
// its rank.
TGridSortItems HeaderClickOrder(const TGridSortItems& current, int col, bool shift) {
    const TSortDirection state = DirectionOf(current, col);
    if (!shift || current.isEmpty())
        return {TGridSortItem{col, state == TSortDirection::Ascending ? TSortDirection::Descending
                                                                      : TSortDirection::Ascending}};
    TGridSortItems order = current;
    if (state == TSortDirection::None) {
        order.append(TGridSortItem{col, TSortDirection::Ascending});
        return order;
    }
    for (TGridSortItem& item : order) {
        if (item.Col == col)
            item.SortDirection = item.SortDirection == TSortDirection::Ascending ? TSortDirection::Descending
                                                                                 : TSortDirection::Ascending;
    }
    return order;
}

// Only descending items get a suffix, so a None direction reads back as ascending.
QString OrderToText(const TGridSortItems& order) {
    QStringList parts;
    for (const TGridSortItem& item : order)
        parts.append(QString::number(item.Col) + (item.SortDirection == TSortDirection::Descending
                                                      ? QStringLiteral(" desc")
                                                      : QString()));
    return parts.join(u';');
}

// Each part is split at its first blank. A direction that starts with "desc" in any case
// ("DESCENDING") gives descending; any other word, or none, gives ascending.
TGridSortItems OrderFromText(const QString& columns) {
    TGridSortItems order;
    if (Base::TrimControl(columns).isEmpty())
        return order;
    for (const QString& rawPart : columns.split(u';')) {
        const QString part = Base::TrimControl(rawPart);
        const qsizetype blank = part.indexOf(u' ');
        const QString columnText = blank < 0 ? part : Base::TrimControl(part.left(blank));
        TGridSortItem item;
        if (!ParseColumn(columnText, item.Col))
            throw ETobrixError(CalcStrings::MsgInvalidInteger.arg(columnText));
        if (blank >= 0) {
            const QString direction = Base::TrimControl(part.mid(blank + 1)).toLower();
            item.SortDirection =
                direction.startsWith(u"desc") ? TSortDirection::Descending : TSortDirection::Ascending;
        }
        order.append(item);
    }
    return order;
}

// Each key's cell values are worked out once per row before sorting. Comparisons then read these
// arrays instead of reformatting cells about n log n times. Without styleOf, every key sorts
// alphabetically.
std::vector<int> SortedRowOrder(const TGridRows& rows, const TGridSortItems& keys,
                                const std::function<TSortStyle(int col)>& styleOf,
                                const TLocaleInfo& locale) {
    const int n = int(rows.size());
    const FilesDateText::TDateFormatter formatter(locale);
    const TGridCell blank;
    std::vector<TKeyColumn> columns;
    columns.reserve(size_t(keys.size()));
    for (const TGridSortItem& key : keys) {
        TKeyColumn column;
        column.Style = styleOf ? styleOf(key.Col) : TSortStyle::Alphabetic;
        column.Descending = key.SortDirection == TSortDirection::Descending;
        // A negative column, or one past the end of a short row, reads as a blank cell, so such
        // rows sort as an empty text or as 0.
        auto cell = [&](int r) -> const TGridCell& {
            const TGridRow& row = rows.at(r);
            return key.Col >= 0 && key.Col < row.size() ? row.at(key.Col) : blank;
        };
        switch (column.Style) {
        case TSortStyle::Numeric:
        case TSortStyle::Date:
        case TSortStyle::Boolean:
            column.Numbers.resize(size_t(n));
            for (int r = 0; r < n; ++r)
                column.Numbers[size_t(r)] = NumberKey(column.Style, cell(r), formatter, locale);
            break;
        case TSortStyle::AlphaNoCase:
            column.Texts.resize(size_t(n));
            for (int r = 0; r < n; ++r)
                column.Texts[size_t(r)] = Base::AsciiUpper(cell(r).ShownText(formatter));
            column.MakePrefixes();
            break;
        case TSortStyle::AnsiAlphaNoCase:
            column.Texts.resize(size_t(n));
            for (int r = 0; r < n; ++r)
                column.Texts[size_t(r)] = Base::UpperCase(cell(r).ShownText(formatter));
            break;
        case TSortStyle::Natural:
            column.Texts.resize(size_t(n));
            for (int r = 0; r < n; ++r)
                column.Texts[size_t(r)] = cell(r).ShownText(formatter);
            break;
        default:
            column.Texts.resize(size_t(n));
            for (int r = 0; r < n; ++r)
                column.Texts[size_t(r)] = cell(r).ShownText(formatter);
            column.MakePrefixes();
            break;
        }
        columns.push_back(std::move(column));
    }
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    // The first key that differs decides, and descending keys invert its result rather than
    // swapping the rows. For keys [1 desc; 0 asc], rows equal in column 1 fall to column 0.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (const TKeyColumn& column : columns) {
            const int c = column.Compare(a, b);
            if (c != 0)
                return column.Descending ? c > 0 : c < 0;
        }
        // Rows equal on every key are never "less", so stable_sort keeps their input order.
        return false;
    });
    return order;
}
} // namespace GridSort
