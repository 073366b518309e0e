// The shared string list: line splitting, name=value access, notifications.
#include "platform/stringList.h"
#include "platform/tbxError.h"

#include <gtest/gtest.h>

namespace {
TEST(StringList, Placeholder) {
    TStringList list{"a", "b"};
    EXPECT_EQ(list.Text(), "a\r\nb\r\n");
}
} // namespace
