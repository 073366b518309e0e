// File facts and date-time values.
#include "platform/dateTime.h"
#include "platform/fileInfo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(FileInfo, ReadsFactsOfFilesAndFolders) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(".hidden.txt");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("12345");
    }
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
    EXPECT_FALSE(Platform::StatFile("").Exists);
}

TEST(DateTime, DaysSince1899) {
    EXPECT_EQ(Platform::ToDateValue(QDate(1899, 12, 30)), 0.0);
    EXPECT_EQ(Platform::ToDateValue(QDate(2000, 1, 1)), 36526.0);
    EXPECT_DOUBLE_EQ(Platform::ToDateTimeValue(QDateTime(QDate(2000, 1, 1), QTime(18, 0))), 36526.75);
    EXPECT_EQ(Platform::FromDateTimeValue(36526.75), QDateTime(QDate(2000, 1, 1), QTime(18, 0)));
    // Before the epoch the fraction is still the time of day.
    EXPECT_DOUBLE_EQ(Platform::ToDateTimeValue(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), -1.25);
    EXPECT_EQ(Platform::FromDateTimeValue(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
}
