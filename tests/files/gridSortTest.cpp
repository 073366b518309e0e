// Grid sorting: cell comparisons per style, header clicks, stability, the current row and the text form.
#include "base/tobrixError.h"
#include "files/dateTimeText.h"
#include "files/sortableGrid.h"

#include <QDate>
#include <algorithm>
#include <gtest/gtest.h>

namespace {
// The fixed locale whose texts the expectations spell out, such as "7/9/2024 3:04:05 PM" and
// "12/30/1899".
TLocaleInfo Locale() {
    return TLocaleInfo::Fixed();
}

// Day.month.year dates, a 24-hour time, a comma as the decimal separator and a dot as the thousand
// separator.
TLocaleInfo GermanLocale() {
    TLocaleInfo locale = TLocaleInfo::Fixed();
    locale.ShortDateFormat = QStringLiteral("dd.mm.yyyy");
    locale.LongTimeFormat = QStringLiteral("hh:nn:ss");
    locale.DateSeparator = u'.';
    locale.DecimalSeparator = u',';
    locale.ThousandSeparator = u'.';
    return locale;
}

// A file grid: path, modified, type, size, created.
TSortableGrid FileGrid(const TStringMatrix& rows) {
    TSortableGrid grid(5, Locale());
    // Columns 1 and 4 sort as dates, column 3 as numbers, and the path and type columns as text
    // without regard to case.
    grid.OnGetColFormat = [](int col, TSortStyle& style) {
        style = col == 1 || col == 4 ? TSortStyle::Date
                : col == 3           ? TSortStyle::Numeric
                                     : TSortStyle::AlphaNoCase;
    };
    grid.SetRows(rows);
    return grid;
}

// Reads the shown text of one column from top to bottom, so the tests can compare orders.
QStringList Column(const TSortableGrid& grid, int col) {
    QStringList cells;
    for (int r = 0; r < grid.RowCount(); ++r)
        cells.append(grid.Cell(col, r));
    return cells;
}
} // namespace

TEST(GridSort, CompareCellsByStyle) {
    using GridSort::CompareCells;
    const TLocaleInfo l = Locale();
    // expected is -1, 0 or 1 as a sorts before, equal to or after b. Under Numeric, an empty text
    // equals 0, two unreadable texts compare equal, -1.5e2 (-150) comes before -149, and
    // surrounding spaces are ignored. Under Date, an unreadable or empty text compares like day 0,
    // 12/30/1899.
    struct Case {
        TSortStyle style;
        const char* a;
        const char* b;
        int expected;
    } cases[] = {
        {TSortStyle::AlphaNoCase, "b.txt", "A.txt", 1},
        {TSortStyle::AlphaNoCase, "abc", "ABC", 0},
        {TSortStyle::AlphaNoCase, "ab", "abc", -1},
        {TSortStyle::AlphaNoCase, "_x", "ax", 1},  // 'a' is folded to 'A' (65), which sorts before '_' (95)
        {TSortStyle::AlphaNoCase, "é", "É", 1},    // beyond a-z: code values, no folding
        {TSortStyle::AlphaNoCase, "za", "Zb", -1}, // 'z' is folded like every other letter
        {TSortStyle::AlphaNoCase, "z", "Z", 0},
        {TSortStyle::Alphabetic, "b", "B", 1},
        {TSortStyle::AlphaCase, "B", "b", -1},
        {TSortStyle::Numeric, "10", "9", 1},
        {TSortStyle::Numeric, "", "0", 0},
        {TSortStyle::Numeric, "-1.5e2", "-149", -1},
        {TSortStyle::Numeric, "abc", "xyz", 0},
        {TSortStyle::Numeric, " 7 ", "7.0", 0},
        {TSortStyle::Date, "1/2/2024", "12/31/2023 11:59:59 PM", 1},
        {TSortStyle::Date, "1/2/2024 1:00:00 AM", "1/2/2024", 1},
        {TSortStyle::Date, "garbage", "12/30/1899", 0},
        {TSortStyle::Date, "", "1/1/1900", -1},
        {TSortStyle::Boolean, "TRUE", "false", 1},
        {TSortStyle::Boolean, "yes", "no", 0},
        {TSortStyle::Raw, "a", "b", -1},
        {TSortStyle::Natural, "IMG_2.jpg", "IMG_10.jpg", -1},
        {TSortStyle::Natural, "img_10.jpg", "IMG_9.JPG", 1},
        {TSortStyle::Natural, "IMG_2.jpg", "img_2.JPG", -1}, // a tie goes by the whole text
        {TSortStyle::Natural, "a1b", "a01b", -1},
    };
    // The remaining cases follow from the comparisons. Under Boolean, "yes" and "no" compare
    // equal. Natural compares runs of digits by their value, so 2 comes before 10; when the values
    // tie, the whole text decides, and 'I' comes before 'i'.
    for (const Case& c : cases) {
        EXPECT_EQ(CompareCells(c.style, QString::fromUtf8(c.a), QString::fromUtf8(c.b), l), c.expected)
            << int(c.style) << " " << c.a << " " << c.b;
    }
    // The locale's decimal separator, first occurrence only.
    EXPECT_EQ(CompareCells(TSortStyle::Numeric, "1,5", "1,25", GermanLocale()), 1);
    // With the German locale, "1.5" compares after "1,25" just as "1,5" does.
    EXPECT_EQ(CompareCells(TSortStyle::Numeric, "1.5", "1,25", GermanLocale()), 1);
    // One second past midnight on 2 January 2024 is later than 31 December 2023, even though the
    // second text has no time.
    EXPECT_EQ(CompareCells(TSortStyle::Date, "02.01.2024 00:00:01", "31.12.2023", GermanLocale()), 1);
}

// 45482 is the number of days from 12/30/1899 to 7/9/2024. The time 15:04:05 adds 54245 / 86400 of
// a day. The text written for each locale must read back as that value.
TEST(GridSort, DateCellsRoundTrip) {
    for (const TLocaleInfo& locale : {Locale(), GermanLocale()}) {
        const Platform::TLocalTimeParts t{2024, 7, 9, 15, 4, 5, 0, 3};
        const QString text = FilesDateText::CellText(t, locale);
        double value = 0;
        ASSERT_TRUE(FilesDateText::TryRead(text, locale, value)) << text.toStdString();
        EXPECT_NEAR(value, 45482 + (15 * 3600 + 4 * 60 + 5) / 86400.0, 1e-9);
    }
    // Whatever a system locale's patterns write reads back, names, unit letters and marks included.
    for (const char* name : {"en_US", "de_DE", "ja_JP", "ko_KR", "ar_EG", "fa_IR", "hu_HU", "C"}) {
        const TLocaleInfo locale = TLocaleInfo::FromQLocale(QLocale(QString::fromLatin1(name)));
        const FilesDateText::TDateFormatter formatter(locale);
        for (const Platform::TLocalTimeParts& t : {Platform::TLocalTimeParts{2024, 7, 9, 15, 4, 5, 0, 3},
                                                   Platform::TLocalTimeParts{2024, 12, 31, 0, 0, 0, 0, 3},
                                                   Platform::TLocalTimeParts{2024, 1, 2, 0, 30, 0, 0, 3}}) {
            double value = 0;
            const QString text = formatter.CellText(t);
            ASSERT_TRUE(formatter.Read(text, value)) << name << " " << text.toStdString();
            const double expected = QDate(1899, 12, 30).daysTo(QDate(t.Year, t.Month, t.Day)) +
                                    (t.Hour * 3600 + t.Minute * 60 + t.Second) / 86400.0;
            EXPECT_NEAR(value, expected, 1e-9) << name << " " << text.toStdString();
        }
    }
    EXPECT_EQ(FilesDateText::CellText(Platform::TLocalTimeParts{2024, 7, 9, 15, 4, 5, 0, 3}, Locale()),
              "7/9/2024 3:04:05 PM");
    // At midnight the German text is the date alone.
    EXPECT_EQ(FilesDateText::CellText(Platform::TLocalTimeParts{2024, 7, 9, 0, 0, 0, 0, 3}, GermanLocale()),
              "09.07.2024");
    EXPECT_EQ(FilesDateText::ZeroCellText(Locale()), "12/30/1899");
    // In this pattern mm after h gives the minutes (05), not the month. The hour 0 shows as 12 AM,
    // and the quoted q is copied as written.
    EXPECT_EQ(
        FilesDateText::FormatPattern("dddd d mmmm yy, h:mm ampm 'q'", {2024, 7, 9, 0, 5, 0, 0, 3}, Locale()),
        "Tuesday 9 July 24, 12:05 AM q");
    // Month 13 and hour 25 are both rejected. A time with no date reads as day 0, and midnight as
    // 0.0; starting from 1 shows that the value really was written.
    double value = 1;
    EXPECT_FALSE(FilesDateText::TryRead("13/13/2024", Locale(), value));
    EXPECT_FALSE(FilesDateText::TryRead("1/2/2024 25:00:00", Locale(), value));
    EXPECT_TRUE(FilesDateText::TryRead("12:00:00 AM", Locale(), value));
    EXPECT_EQ(value, 0.0);
}

TEST(GridSort, HeaderClicksAndShiftClicks) {
    // type, size: the order of a type-then-size sort is fixed by the keys; equal rows keep their order.
    TSortableGrid grid = FileGrid({
        {"/p/a.txt", "", "txt", "300", ""},
        {"/p/b.doc", "", "doc", "100", ""},
        {"/p/c.txt", "", "txt", "100", ""},
        {"/p/d.doc", "", "doc", "100", ""},
        {"/p/e.txt", "", "txt", "20", ""},
    });
    int sorts = 0;
    grid.AfterSort = [&] { ++sorts; };

    // Size: ascending, descending, ascending again.
    ASSERT_TRUE(grid.HeaderClick(3, false, -1));
    EXPECT_EQ(Column(grid, 3), (QStringList{"20", "100", "100", "100", "300"}));
    EXPECT_EQ(Column(grid, 0)[1], "/p/b.doc") << "equal sizes keep their previous order";
    grid.HeaderClick(3, false, -1);
    EXPECT_EQ(Column(grid, 3), (QStringList{"300", "100", "100", "100", "20"}));
    // A third click on the same column returns to ascending, and an ascending key is written
    // without a word.
    grid.HeaderClick(3, false, -1);
    EXPECT_EQ(grid.SortText(), "3");

    // Type, then Shift+Size, then Shift+Size again reverses only the size key.
    grid.HeaderClick(2, false, -1);
    // Type ascending, then size ascending, gives the docs b and d (both 100) before the txt files
    // e (20), c (100) and a (300).
    grid.HeaderClick(3, true, -1);
    EXPECT_EQ(grid.SortText(), "2;3");
    EXPECT_EQ(Column(grid, 0), (QStringList{"/p/b.doc", "/p/d.doc", "/p/e.txt", "/p/c.txt", "/p/a.txt"}));
    // Only the size key turns around, so the txt files become a (300), c (100), e (20), while the
    // docs keep their place ahead of them.
    grid.HeaderClick(3, true, -1);
    EXPECT_EQ(grid.SortText(), "2;3 desc");
    EXPECT_EQ(Column(grid, 0), (QStringList{"/p/b.doc", "/p/d.doc", "/p/a.txt", "/p/c.txt", "/p/e.txt"}));
    // Shift on the first key reverses it and keeps the rest.
    grid.HeaderClick(2, true, -1);
    EXPECT_EQ(grid.SortText(), "2 desc;3 desc");
    // Seven sorts: three clicks on size, one on type, two shift-clicks on size and one shift-click
    // on type.
    EXPECT_EQ(sorts, 7);

    // No sorting without AutoSort or header clicks, nor for a negative column.
    grid.AutoSort = false;
    // A click that does not sort returns false and does not call AfterSort, so the count stays at
    // 7.
    EXPECT_FALSE(grid.HeaderClick(0, false, -1));
    grid.AutoSort = true;
    EXPECT_FALSE(grid.HeaderClick(-1, false, -1));
    EXPECT_EQ(sorts, 7);
}

TEST(GridSort, StableSortMatchesBubbleSort) {
    // Many equal keys in a pseudo-random order: the stable sort must give the bubble sort's result.
    TStringMatrix rows;
    // A linear congruential generator fills column 2 with a letter from a to c and column 3 with a
    // digit from 0 to 4, which gives many ties. Column 0 holds the input index, so each row stays
    // distinguishable.
    quint32 state = 12345;
    for (int i = 0; i < 300; ++i) {
        state = state * 1103515245u + 12345u;
        rows.append({QString::number(i), "", QString(QChar(u'a' + (state >> 16) % 3)),
                     QString::number((state >> 8) % 5), ""});
    }
    const TGridSortItems keys{{2, TSortDirection::Descending}, {3, TSortDirection::Ascending}};
    TStringMatrix bubble = rows;
    const TLocaleInfo l = Locale();
    // Returns true when row a must come after row b under the keys. The bubble sort swaps only
    // neighbours for which this holds, so equal rows keep their input order.
    auto after = [&](const QStringList& a, const QStringList& b) {
        for (const TGridSortItem& k : keys) {
            const TSortStyle style = k.Col == 3 ? TSortStyle::Numeric : TSortStyle::AlphaNoCase;
            const int c = GridSort::CompareCells(style, a.at(k.Col), b.at(k.Col), l);
            if (c != 0)
                return k.SortDirection == TSortDirection::Ascending ? c == 1 : c == -1;
        }
        return false;
    };
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (qsizetype r = 0; r + 1 < bubble.size(); ++r) {
            if (after(bubble[r], bubble[r + 1])) {
                bubble.swapItemsAt(r, r + 1);
                swapped = true;
            }
        }
    }
    TSortableGrid grid = FileGrid(rows);
    grid.SortBy(keys);
    EXPECT_EQ(grid.Texts(), bubble);
}

TEST(GridSort, TextsWithALongSharedStartSortByTheirUnits) {
    // Paths of one folder share their start; the sort looks at the units after it first. Proper prefixes,
    // NUL units, letters beyond a to z and differences past the fourth unit must all keep the plain order.
    const QString base = QStringLiteral("/home/user/photos/");
    const QStringList names{"b.txt",
                            "B.TXT2",
                            "a",
                            "a.txt",
                            QString("a") + QChar(0) + "x",
                            QString("a") + QChar(0),
                            "abcdz",
                            "abcda",
                            "abcd",
                            "\u00e9t\u00e9",
                            "\u00c9T\u00c9",
                            "_x",
                            "zzzzzzzz1",
                            "zzzzzzzz0"};
    TStringMatrix rows;
    for (const QString& name : names)
        rows.append({base + name, "", "", "", ""});
    QStringList expected;
    for (const QString& name : names)
        expected.append(base + name);
    const TLocaleInfo l = Locale();
    for (const TSortDirection direction : {TSortDirection::Ascending, TSortDirection::Descending}) {
        // Each pass re-sorts the list left by the previous pass. The grid, by contrast, is built
        // from the rows in their given order every time.
        std::stable_sort(expected.begin(), expected.end(), [&](const QString& a, const QString& b) {
            const int c = GridSort::CompareCells(TSortStyle::AlphaNoCase, a, b, l);
            return direction == TSortDirection::Ascending ? c < 0 : c > 0;
        });
        TSortableGrid grid = FileGrid(rows);
        grid.SortBy({{0, direction}});
        EXPECT_EQ(Column(grid, 0), expected);
    }
}

TEST(GridSort, CurrentRowFollowsItsTextsAndShortGridsOnlyStoreTheOrder) {
    TSortableGrid grid = FileGrid({
        {"/b", "", "", "2", ""},
        {"/a", "", "", "1", ""},
        {"/c", "", "", "1", ""},
    });
    // SortBy returns the new index of the row that was current. Row 0, /b with size 2, ends up
    // last, at 2.
    EXPECT_EQ(grid.SortBy("3", 0), 2);
    EXPECT_EQ(grid.Cell(0, 2), "/b");

    // Identical rows: the last of them becomes current.
    TSortableGrid twins =
        FileGrid({{"/x", "", "", "1", ""}, {"/y", "", "", "0", ""}, {"/x", "", "", "1", ""}});
    // Rows 0 and 2 hold the same texts. After sorting by size, /y is first and the current row is
    // reported as 2, the last of the twins.
    EXPECT_EQ(twins.SortBy("3", 0), 2);

    TSortableGrid single = FileGrid({{"/only", "", "", "1", ""}});
    int sorts = 0;
    single.AfterSort = [&] { ++sorts; };
    // With a single row the order is still stored, but no sort runs, so AfterSort is never called.
    single.SortBy("1 desc");
    EXPECT_EQ(single.SortText(), "1 desc");
    EXPECT_EQ(sorts, 0);
}

// Each item is a column number with an optional direction word, and items are separated by
// semicolons. Spaces and the case of the word do not matter, "DESCENDING" counts as descending and
// an unknown word as ascending. Orders are written back in the short form.
TEST(GridSort, TextFormOfOrders) {
    struct Case {
        const char* text;
        TGridSortItems order;
        const char* written;
    } cases[] = {
        {"1 desc;3", {{1, TSortDirection::Descending}, {3, TSortDirection::Ascending}}, "1 desc;3"},
        {"0", {{0, TSortDirection::Ascending}}, "0"},
        {"", {}, ""},
        {"  2   DESCENDING ; 4 asc",
         {{2, TSortDirection::Descending}, {4, TSortDirection::Ascending}},
         "2 desc;4"},
        {"5 whatever", {{5, TSortDirection::Ascending}}, "5"},
    };
    for (const Case& c : cases) {
        const TGridSortItems order = GridSort::OrderFromText(QString::fromUtf8(c.text));
        EXPECT_EQ(order, c.order) << c.text;
        EXPECT_EQ(GridSort::OrderToText(order), QString::fromUtf8(c.written));
    }
    // A letter, an empty item after a semicolon, a word in place of a number, and a number too
    // large for an integer all raise the invalid-integer error.
    for (const char* bad : {"x", "1;", "1 desc;two", "99999999999"}) {
        try {
            GridSort::OrderFromText(QString::fromUtf8(bad));
            ADD_FAILURE() << bad;
        } catch (const ETobrixError& e) {
            EXPECT_TRUE(e.Message().endsWith("' is not a valid integer value")) << e.Message().toStdString();
        }
    }
    try {
        // The message quotes only the first word of the bad item, x.
        GridSort::OrderFromText("1;x y");
        ADD_FAILURE();
    } catch (const ETobrixError& e) {
        EXPECT_EQ(e.Message(), "'x' is not a valid integer value");
    }

    // An empty text unsorts the grid and leaves the rows as they are.
    TSortableGrid grid = FileGrid({{"/b", "", "", "", ""}, {"/a", "", "", "", ""}});
    grid.SortBy("0");
    EXPECT_EQ(Column(grid, 0), (QStringList{"/a", "/b"}));
    grid.SortBy("");
    EXPECT_FALSE(grid.IsSorted());
    EXPECT_EQ(Column(grid, 0), (QStringList{"/a", "/b"}));
}
