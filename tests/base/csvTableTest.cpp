// CSV tables: separators found from the first line, quoted fields, the first row of a key.
#include "base/csvTable.h"

#include <gtest/gtest.h>

TEST(CsvTable, ReadsQuotedFieldsWithEachSeparator) {
    const struct {
        QByteArray bytes;
        QChar separator;
        QList<QStringList> rows;
    } cases[] = {
        {"a,b\r\nc,d\r\n", u',', {{"a", "b"}, {"c", "d"}}},
        {"\xEF\xBB\xBFIMG_1;Rome 1\nIMG_2;\"Rome; the Forum\"\n",
         u';',
         {{"IMG_1", "Rome 1"}, {"IMG_2", "Rome; the Forum"}}},
        {"a\tb,c\td\n", u'\t', {{"a", "b,c", "d"}}},
        {"\"x,y\";z;w\n", u';', {{"x,y", "z", "w"}}}, // separators inside quotes do not count
        {"k,\"say \"\"hi\"\"\",\"two\nlines\"\n", u',', {{"k", "say \"hi\"", "two\nlines"}}},
        {"k,\n\n,v", u',', {{"k", ""}, {"", "v"}}}, // empty lines are no rows; empty fields are
        {"single", u',', {{"single"}}},
        {"Київ,Kyiv", u',', {{"Київ", "Kyiv"}}},
    };
    for (const auto& c : cases) {
        const Base::TCsvTable table = Base::TCsvTable::Parse(c.bytes);
        EXPECT_EQ(table.Separator(), c.separator) << c.bytes.constData();
        ASSERT_EQ(table.RowCount(), c.rows.size()) << c.bytes.constData();
        for (qsizetype r = 0; r < c.rows.size(); ++r)
            EXPECT_EQ(table.Row(r), c.rows.at(r)) << c.bytes.constData();
    }
}

TEST(CsvTable, FindsTheFirstRowOfAKeyExactly) {
    const Base::TCsvTable table = Base::TCsvTable::Parse("a,1\nA,2\na,3\n a,4\n");
    ASSERT_NE(table.Find("a"), nullptr);
    EXPECT_EQ(table.Find("a")->at(1), "1");
    EXPECT_EQ(table.Find("A")->at(1), "2");
    EXPECT_EQ(table.Find(" a")->at(1), "4");
    EXPECT_EQ(table.Find("b"), nullptr);
}
