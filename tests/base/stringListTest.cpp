// The shared string list: line splitting, name=value access and when its notification fires.
#include "base/stringList.h"
#include "base/tobrixError.h"

#include <gtest/gtest.h>

namespace {
// SetText takes CR LF, LF or a lone CR as one break each, and a final break adds no empty line. So
// "a\r\r\n" gives "a" and then one empty line.
TEST(StringList, SplitsLinesAtEveryKindOfBreak) {
    const struct {
        const char* text;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\r\n\rb", {"a", "", "", "b"}},
        {"\r\n", {""}},
        {"a\r\r\n", {"a", ""}},
    };
    for (const auto& c : cases) {
        TStringList list;
        list.SetText(QString::fromUtf8(c.text));
        EXPECT_EQ(list.Items(), c.lines) << c.text;
    }
    // Text ends every item with CR LF, so an empty list gives an empty text.
    EXPECT_EQ(TStringList({"a", "b"}).Text(), "a\r\nb\r\n");
    EXPECT_EQ(TStringList().Text(), "");
}

// Name and the value split at the first equals sign only, so "3=a=b.txt" gives "3" and "a=b.txt".
// A line with no equals sign has an empty name.
TEST(StringList, NameValueAccessSplitsAtTheFirstEquals) {
    TStringList list{"3=a=b.txt", "Type=SetFiles", "plain"};
    EXPECT_EQ(list.Name(0), "3");
    EXPECT_EQ(list.ValueFromIndex(0), "a=b.txt");
    EXPECT_EQ(list.Name(2), "");
    // Value finds names without regard to case, while IndexOfName with Qt::CaseSensitive does not
    // find "type".
    EXPECT_EQ(list.Value("type"), "SetFiles");
    EXPECT_EQ(list.IndexOfName("type", Qt::CaseSensitive), -1);
    // SetValue changes an existing name in place and appends an unknown name at the end.
    list.SetValue("Type", "AddFiles");
    list.SetValue("New", "1");
    EXPECT_EQ(list.Items(), QStringList({"3=a=b.txt", "Type=AddFiles", "plain", "New=1"}));
}

TEST(StringList, NotifiesAfterChangesButNotForClearingAnEmptyList) {
    TStringList list;
    int changes = 0;
    list.OnChange = [&](TStringList& sender) {
        EXPECT_EQ(&sender, &list);
        ++changes;
    };
    list.Clear();
    EXPECT_EQ(changes, 0);
    list.Add("a");
    list.Insert(0, "b");
    list.Put(1, "c");
    list.Delete(0);
    list.Clear();
    // Each of the five changes notifies once; only clearing an already empty list is silent.
    EXPECT_EQ(changes, 5);
    list.SetText("");
    EXPECT_EQ(changes, 6); // loading a text always notifies

    // Between BeginUpdate and EndUpdate no notification fires; EndUpdate then sends a single one
    // for both additions.
    list.BeginUpdate();
    list.Add("x");
    list.Add("y");
    EXPECT_EQ(changes, 6);
    list.EndUpdate();
    EXPECT_EQ(changes, 7);

    const TStringList copy = list;
    EXPECT_FALSE(copy.OnChange); // a copy takes the items only
    EXPECT_EQ(copy.Items(), list.Items());
}

// At, Delete and Put need an index from 0 to count-1, while Insert also accepts count, which
// appends. Here the list holds 1 item, so Insert(1) works and Insert(2) throws. A refused call
// leaves the items unchanged.
TEST(StringList, IndexOutsideTheListRaises) {
    TStringList list{"a"};
    EXPECT_THROW(list.At(1), ETobrixError);
    EXPECT_THROW(list.Delete(-1), ETobrixError);
    EXPECT_THROW(list.Insert(2, "x"), ETobrixError);
    list.Insert(1, "b");
    try {
        list.Put(5, "x");
        FAIL();
    } catch (const ETobrixError& e) {
        EXPECT_EQ(e.Message(), "List index out of bounds (5)");
    }
    EXPECT_EQ(list.Items(), QStringList({"a", "b"}));
}
} // namespace
