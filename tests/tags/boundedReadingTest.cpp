// Looking for tags reads where tags can be (the start, the end, a container's chunks), never a whole file:
// 2 GB files of zeros behind each container's first bytes, counted by the bytes their file hands out.
#include "audioFixtures.h"
#include "base/tobrixError.h"
#include "tagBuilder.h"
#include "tagTestUtil.h"
#include "tags/id3v1TagReader.h"
#include "tags/tagLibReader.h"

namespace {
TEST(BoundedReading, ZerosAfterTheFirstBytesAreNotReadThrough) {
    constexpr qint64 FileSize = qint64(2) << 30;
    constexpr qint64 Allowed = 1 << 20;
    const struct {
        const char* Name;
        QByteArray Head;
    } cases[] = {
        {"zeros.mp3", {}},
        {"zeros.flac", {}},
        {"id3.mp3", TagBuilder::Tag(3, {}, 0, 100)},
        {"id3.flac", TagBuilder::Tag(3, {}, 0, 100)},
        {"zeros.wav", TagBuilder::Riff("RIFF", {})},
        {"zeros.m4a", {}},
        {"zeros.ogg", {}},
        {"zeros.opus", {}},
        {"zeros.wma", {}},
        {"zeros.aiff", {}},
        {"zeros.ape", {}},
        {"zeros.bin", {}},
    };
    TTagFiles files;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QFile sparse(files.Write(c.Name, c.Head));
        ASSERT_TRUE(sparse.resize(FileSize));
        auto device = Platform::OpenReadOnlyDevice(sparse.fileName());
        ASSERT_TRUE(device);
        // Bytes only: the time is no part of this test.
        device->File().SetReadLimit({Allowed, std::chrono::hours(1)});
        // What reading a file's tags does: the own readers, then TagLib over the same file.
        TId3v2TagReader tag;
        tag.LoadFromStream(*device);
        TId3v1TagReader id3v1;
        id3v1.LoadFromStream(*device);
        TTagValues values;
        QString source;
        try {
            EXPECT_FALSE(ReadTagLibValues(sparse.fileName(), values, source, &device->File()));
        } catch (const ETobrixError&) {
            // Given up at the limit, as the check below says.
        }
        EXPECT_FALSE(device->File().LimitReached());
        QFile::remove(sparse.fileName());
    }
}
} // namespace
