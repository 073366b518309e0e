// The folder and the name of a path, split lexically.
#include "base/pathParts.h"

#include <QString>
#include <gtest/gtest.h>

TEST(PathParts, SplitsAtTheLastSlash) {
    const struct {
        const char* path;
        const char* folder;
        const char* name;
    } cases[] = {
        {"name.txt", "", "name.txt"}, // a bare name has no folder
        {"", "", ""},
        {"/x", "/", "x"},
        {"/", "/", ""},
        {"//x", "/", "x"},
        {"a/b", "a", "b"},
        {"a/b/", "a/b", ""},
        {"a//b", "a", "b"},
        {"/home/u/f.txt", "/home/u", "f.txt"},
        {"./x", ".", "x"},
        {"../x", "..", "x"},
        {"a\\b", "", "a\\b"}, // a backslash is part of a Linux name
    };
    for (const auto& c : cases) {
        const QString path = QString::fromUtf8(c.path);
        EXPECT_EQ(Base::FolderOfPath(path).toString(), QString::fromUtf8(c.folder)) << c.path;
        EXPECT_EQ(Base::NameOfPath(path).toString(), QString::fromUtf8(c.name)) << c.path;
    }
}
