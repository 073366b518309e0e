// File facts, date-time values and path names.
#include "platform/dateTime.h"
#include "platform/dirReader.h"
#include "platform/fileInfo.h"
#include "platform/pathNames.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

// The name begins with a dot and holds five bytes, and the file is left readable by its owner
// alone, so Hidden, Size and ReadOnly each have a known answer. Created is allowed to run up to a
// second past Modified.
TEST(FileInfo, ReadsFactsOfFilesAndFolders) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(".hidden.txt");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("12345");
    }
    // The permissions are set only after the QFile scope has closed the file, once the write is
    // done.
    QFile::setPermissions(file, QFileDevice::ReadOwner);
    const Platform::TFileFacts facts = Platform::StatFile(file);
    EXPECT_TRUE(facts.Exists);
    EXPECT_FALSE(facts.IsDir);
    EXPECT_EQ(facts.Size, 5);
    EXPECT_TRUE(facts.ReadOnly);
    EXPECT_TRUE(facts.Hidden);
    EXPECT_TRUE(facts.Modified.isValid());
    EXPECT_TRUE(facts.Created.isValid());
    EXPECT_LE(facts.Created, facts.Modified.addSecs(1));
    EXPECT_TRUE(Platform::FileExists(file));
    EXPECT_FALSE(Platform::DirExists(file));
    EXPECT_TRUE(Platform::DirExists(dir.path()));
    EXPECT_FALSE(Platform::FileExists(dir.path()));
    EXPECT_FALSE(Platform::StatFile(dir.filePath("missing")).Exists);
    // An empty path is expected to give a fact with Exists false, just as a missing name does.
    EXPECT_FALSE(Platform::StatFile("").Exists);
}

// A folder read a second time through the same handle lists every entry again, whichever way it is read.
TEST(DirReader, ReadingAgainListsEveryEntryAgain) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        ASSERT_TRUE(QFile(dir.filePath(name)).open(QIODevice::WriteOnly));
    Platform::TDirectory folder;
    ASSERT_TRUE(folder.Open(dir.path()));
    // The names are sorted because a folder is read in no fixed order.
    const auto namesOf = [](const std::vector<Platform::TDirEntry>& entries) {
        std::vector<std::string> names;
        for (const Platform::TDirEntry& entry : entries)
            names.push_back(entry.Native);
        std::sort(names.begin(), names.end());
        return names;
    };
    // ReadEntries keeps "." and "..", so the expected count is five, and ReadInodes is expected to
    // give that same count.
    const std::vector<std::string> expected = {".", "..", "a.txt", "b.txt", "c.txt"};
    std::vector<Platform::TDirEntry> entries;
    ASSERT_TRUE(folder.ReadEntries(entries));
    EXPECT_EQ(namesOf(entries), expected);
    ASSERT_TRUE(folder.ReadEntries(entries));
    EXPECT_EQ(namesOf(entries), expected);
    Platform::TFolderInodes inodes;
    ASSERT_TRUE(folder.ReadInodes(inodes));
    EXPECT_EQ(inodes.Entries.size(), expected.size());
}

// Day 0 is 1899-12-30, so 2000-01-01 is day 36526, and 18:00 adds the fraction 0.75.
TEST(DateTime, DaysSince1899) {
    EXPECT_EQ(Platform::ToDateValue(QDate(1899, 12, 30)), 0.0);
    EXPECT_EQ(Platform::ToDateValue(QDate(2000, 1, 1)), 36526.0);
    EXPECT_DOUBLE_EQ(Platform::ToDateTimeValue(QDateTime(QDate(2000, 1, 1), QTime(18, 0))), 36526.75);
    EXPECT_EQ(Platform::FromDateTimeValue(36526.75), QDateTime(QDate(2000, 1, 1), QTime(18, 0)));
    // Before the epoch the fraction is still the time of day.
    EXPECT_DOUBLE_EQ(Platform::ToDateTimeValue(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), -1.25);
    // The whole part -1 names 1899-12-29, and the fraction 0.25 of the magnitude is 06:00.
    EXPECT_EQ(Platform::FromDateTimeValue(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
}

// The folder is used only for a relative path, and it must itself be absolute, or the result is
// empty. "." and doubled slashes collapse, and a trailing slash is dropped.
TEST(PathNames, LexicalAbsolutePaths) {
    const struct {
        const char* path;
        const char* folder;
        const char* absolute;
    } cases[] = {
        {"c.txt", "/home/ann", "/home/ann/c.txt"},
        {"./sub//c.txt", "/home/ann/", "/home/ann/sub/c.txt"},
        {"../c.txt", "/home/ann/link", "/home/ann/link/../c.txt"}, // ".." is the file system's to resolve
        {"/abs//./x/", "/ignored", "/abs/x"},
        {".", "/home/ann", "/home/ann"},
        {"/", "", "/"},
        {"c.txt", "", ""},
        {"c.txt", "relative/folder", ""},
        {"", "/home/ann", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Platform::LexicalAbsolutePath(c.path, c.folder), c.absolute)
            << c.path << " in " << c.folder;
}

TEST(PathNames, CurrentFolderOnlyWhenItCanBeNamed) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The previous current folder is kept so that it can be restored for the tests that run later
    // in the process.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    EXPECT_EQ(Platform::AbsolutePath("a/./b.txt"), dir.path() + "/a/b.txt");
    EXPECT_EQ(Platform::AbsolutePath("/x//y"), "/x/y");

    // A folder whose name is not valid text would be named as another folder.
    const QByteArray odd = QFile::encodeName(dir.path()) + "/odd\xff";
    ASSERT_EQ(::mkdir(odd.constData(), 0700), 0);
    ASSERT_EQ(::chdir(odd.constData()), 0);
    // When the current folder cannot be named, relative paths get no absolute form, while an
    // absolute path still needs no current folder.
    EXPECT_EQ(Platform::CurrentFolder(), "");
    EXPECT_EQ(Platform::AbsolutePath("b.txt"), "");
    EXPECT_EQ(Platform::AbsolutePath("/b.txt"), "/b.txt");

    // A removed current folder has no name either.
    ASSERT_EQ(::rmdir(odd.constData()), 0);
    EXPECT_EQ(Platform::CurrentFolder(), "");
    ASSERT_TRUE(QDir::setCurrent(previous));
}

// Names given as bytes pass only as valid UTF-8, which includes control characters and a genuine
// replacement character. Names given as text pass only without unpaired surrogates.
TEST(PathNames, NamesThatSurviveTheRoundTripThroughText) {
    EXPECT_TRUE(Platform::IsFaithfulName(QByteArray("caf\xc3\xa9\n.txt")));
    EXPECT_TRUE(Platform::IsFaithfulName(QByteArray("\xef\xbf\xbd real replacement character")));
    EXPECT_FALSE(Platform::IsFaithfulName(QByteArray("caf\xe9.txt")));
    EXPECT_FALSE(Platform::IsFaithfulName(QByteArray("\xed\xa0\x80")));
    EXPECT_TRUE(Platform::IsFaithfulName(QString::fromUtf8("café 😀")));
    EXPECT_FALSE(Platform::IsFaithfulName(QStringLiteral("lone") + QChar(0xDC00)));
}
