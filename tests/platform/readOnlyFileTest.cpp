// Reading regular files for the metadata readers: any range reads what the file holds there, whether it falls
// in the kept ends, between them, across their edges or past the end; pipes are refused.
#include "platform/fileOpen.h"
#include "tempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
QByteArray Pattern(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + i / 251) & 0xFF);
    return bytes;
}
} // namespace

TEST(ReadOnlyFile, EveryRangeReadsWhatTheFileHolds) {
    constexpr qint64 End = Platform::TReadOnlyFile::EndBytes;
    TTempFolder folder;
    for (const qsizetype size : {qsizetype(0), qsizetype(100), qsizetype(End + 7), qsizetype(3 * End)}) {
        SCOPED_TRACE(size);
        const QByteArray content = Pattern(size);
        const QString path = folder.Write(QStringLiteral("f%1").arg(size), content);
        std::unique_ptr<Platform::TReadOnlyFile> file = Platform::TReadOnlyFile::Open(path);
        ASSERT_TRUE(file);
        EXPECT_EQ(file->Size(), size);
        const std::pair<qint64, qint64> ranges[] = {
            {0, 10},         {size - 128, 128}, {End - 5, 10}, {size - End - 3, 6},
            {size / 2, 100}, {size - 5, 100},   {0, size},     {size + 10, 5},
            {3, 0}};
        for (const auto& [offset, count] : ranges) {
            if (offset < 0)
                continue;
            const QByteArray expected = content.mid(offset, count);
            QByteArray kept(count, '\0');
            kept.truncate(file->ReadKeepingEnds(offset, kept.data(), count));
            EXPECT_EQ(kept, expected) << offset << "+" << count;
            EXPECT_EQ(file->ReadAt(offset, count), expected) << offset << "+" << count;
        }
        const std::unique_ptr<QIODevice> device = Platform::OpenReadOnlyDevice(path);
        ASSERT_TRUE(device);
        EXPECT_EQ(device->size(), size);
        EXPECT_TRUE(device->seek(size / 3));
        EXPECT_EQ(device->read(50), content.mid(size / 3, 50));
        EXPECT_EQ(device->readAll(), content.mid(size / 3 + qMin<qsizetype>(50, size - size / 3)));
    }

    // A file that gets shorter while it is read gives what is left, not stale or invented bytes.
    const QString path = folder.Write(QStringLiteral("shrinking"), Pattern(3 * End));
    std::unique_ptr<Platform::TReadOnlyFile> file = Platform::TReadOnlyFile::Open(path);
    ASSERT_TRUE(file);
    ASSERT_TRUE(QFile::resize(path, 2 * End));
    char buffer[64];
    EXPECT_EQ(file->ReadKeepingEnds(3 * End - 64, buffer, 64), 0);

    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.Path(QStringLiteral("pipe"))).constData(), 0600), 0);
    Platform::TFileError error;
    EXPECT_FALSE(Platform::TReadOnlyFile::Open(folder.Path(QStringLiteral("pipe")), &error));
    EXPECT_FALSE(error.Reason.isEmpty());
    EXPECT_FALSE(Platform::OpenReadOnlyDevice(folder.Path(QStringLiteral("missing"))));
}

// A limit counts every read, the kept ends' too, and once passed nothing more is handed out.
TEST(ReadOnlyFile, AReadLimitEndsTheReadingOfAFile) {
    TTempFolder folder;
    const QString path = folder.Write(QStringLiteral("f"), Pattern(4096));
    std::unique_ptr<Platform::TReadOnlyFile> file = Platform::TReadOnlyFile::Open(path);
    ASSERT_TRUE(file);
    file->SetReadLimit({6000, std::chrono::seconds(60)});
    EXPECT_EQ(file->ReadAt(0, 4096).size(), 4096);
    EXPECT_FALSE(file->LimitReached());
    char buffer[2048];
    // The head is kept in one read of the whole file: past the limit.
    EXPECT_EQ(file->ReadKeepingEnds(100, buffer, 10), 0);
    EXPECT_TRUE(file->LimitReached());
    EXPECT_TRUE(file->ReadAt(0, 1).isEmpty());
    EXPECT_FALSE(file->Charge(1));

    // Out of time: the first read after the deadline gets nothing.
    file = Platform::TReadOnlyFile::Open(path);
    file->SetReadLimit({1 << 20, std::chrono::milliseconds(-1)});
    EXPECT_TRUE(file->ReadAt(0, 10).isEmpty());
    EXPECT_TRUE(file->LimitReached());
}
