// The command line's sort keys of the file list, as text.
#include "files/fileListSort.h"

#include <gtest/gtest.h>

// FromText must turn each sort text into its key and direction, and refuse malformed text with an
// empty optional.
TEST(FileListSort, ReadsEveryKeyAndDirection) {
    using TKey = TFileListSort::TKey;
    const struct {
        const char* text;
        TKey key;
        bool descending;
    } valid[] = {
        {"natural", TKey::Natural, false},         {"NAME", TKey::Name, false},
        {"path:desc", TKey::Path, true},           {"modified:asc", TKey::Modified, false},
        {" created : Desc ", TKey::Created, true}, {"size", TKey::Size, false},
        {"type:desc", TKey::Type, true},
    };
    // The cases show that the key is read without regard to case, that spaces around the key and
    // the colon are dropped, and that a missing direction means ascending.
    for (const auto& c : valid) {
        const std::optional<TFileListSort> sort = TFileListSort::FromText(QString::fromLatin1(c.text));
        // ASSERT stops this case before the dereferences below can touch an empty optional.
        ASSERT_TRUE(sort) << c.text;
        EXPECT_EQ(sort->Key, c.key) << c.text;
        EXPECT_EQ(sort->Descending, c.descending) << c.text;
    }
    // These are refused: an empty text, an unknown key, an empty or unknown direction, two
    // directions, a missing key, and trailing words.
    for (const char* text : {"", "random", "size:", "size:up", "size:desc:desc", ":desc", "natural order"})
        EXPECT_FALSE(TFileListSort::FromText(QString::fromLatin1(text))) << text;
}
