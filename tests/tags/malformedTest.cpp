// Tags that lie: sizes beyond the tag or the file, zero sizes, bad identifiers, truncation, bad versions.
#include "tagBuilder.h"
#include "tagTestUtil.h"

using namespace TagBuilder;

namespace {
// Overwrites bytes 6 to 9, the synchsafe size that follows the mark, version, revision and flags.
// The tag comes by value, so the caller's array is untouched. Seven bits a byte cap the size at
// 0x0FFFFFFF.
QByteArray WithSizeField(QByteArray tag, quint32 size) {
    tag.replace(6, 4, Synchsafe(size));
    return tag;
}
} // namespace

// Every failed header must also leave the reader unloaded with an empty title. Fewer bytes than
// the mark read as NoTag, but once the mark is there any shortfall is ReadFailed. Flag 0x40
// announces an extended header whose size runs past the file.
TEST(MalformedTag, StopsAtTheHeaderWithItsResultCode) {
    struct TCase {
        const char* Name;
        QByteArray Bytes;
        int Result;
    };
    const TCase cases[] = {
        {"version 5", Tag(5, Frame24("TIT2", Text(0, "x"))), ID3v2Result::BadVersion},
        {"version 1", Tag(1, {}), ID3v2Result::BadVersion},
        {"cut after the mark", QByteArray("ID3\x03"), ID3v2Result::ReadFailed},
        {"cut in the size", QByteArray("ID3\x03\0\0\0", 7), ID3v2Result::ReadFailed},
        {"extended header beyond the file", Tag(3, BigEndian(0x7FFFFFF, 4) + QByteArray(20, 0), 0x40),
         ID3v2Result::ReadFailed},
        {"extended header of version 4 cut", Tag(4, Synchsafe(20) + QByteArray("\x01\x00", 2), 0x40),
         ID3v2Result::ReadFailed},
        {"only the mark", QByteArray("ID3"), ID3v2Result::ReadFailed},
        {"two bytes", QByteArray("ID"), ID3v2Result::NoTag},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TId3v2TagReader tag;
        EXPECT_EQ(LoadBytes(tag, c.Bytes), c.Result);
        EXPECT_FALSE(tag.Loaded());
        EXPECT_EQ(tag.Title(), "");
    }
}

// Each case puts a title frame first, so any frame read means the title is kept. A faulty frame
// that still counts sits at index 1 with an empty stream, and the artist after it is still
// reached.
TEST(MalformedTag, KeepsTheFramesBeforeAFaultyOne) {
    const QByteArray title = Frame23("TIT2", Text(0, "kept"));
    const QByteArray artist = Frame23("TPE1", Text(0, "artist"));
    struct TCase {
        const char* Name;
        QByteArray Bytes;
        int Frames;
        const char* Artist;
    };
    // Only frames within the header's size are read, so padding, a frame after the tag and a tag
    // size of zero all end the list. Flags 0x0080 in version 2.3 and 0x0001 in version 2.4
    // announce extra bytes that the tiny frames are too small to hold.
    const TCase cases[] = {
        {"zero size frame is empty, the next is read", Tag(3, title + Frame23("TALB", {}) + artist), 3,
         "artist"},
        {"size beyond the tag leaves the frame empty",
         Tag(3, title + "TALB" + BigEndian(5000, 4) + QByteArray(2, '\0') + artist), 3, "artist"},
        {"frame cut by the end of the file", Tag(3, title + artist).chopped(2), 1, ""},
        {"frame header cut", Tag(3, title + artist.left(7)), 1, ""},
        {"lower-case identifier ends the frames", Tag(3, title + Frame23("tpe1", Text(0, "x")) + artist), 1,
         ""},
        {"padding ends the frames", Tag(3, title, 0, 30) + artist, 1, ""},
        {"tag size beyond the file", WithSizeField(Tag(3, title + artist), 1u << 27), 2, "artist"},
        {"zero tag size reads no frame", WithSizeField(Tag(3, title + artist), 0), 0, ""},
        {"frame right after the tag is not read", Tag(3, title) + artist, 1, ""},
        {"compressed frame smaller than its extra bytes",
         Tag(3, title + "TALB" + BigEndian(2, 4) + QByteArray("\0\x80", 2) + BigEndian(0, 4) + artist), 3,
         "artist"},
        {"data length indicator of a tiny frame",
         Tag(4, Frame24("TIT2", Text(0, "kept")) + "TALB" + Synchsafe(1) + QByteArray("\0\x01", 2) +
                    Synchsafe(0) + Frame24("TPE1", Text(0, "artist"))),
         3, "artist"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TId3v2TagReader tag;
        ASSERT_EQ(LoadBytes(tag, c.Bytes), ID3v2Result::Loaded);
        EXPECT_EQ(tag.FrameCount(), c.Frames);
        EXPECT_EQ(tag.Title(), c.Frames > 0 ? "kept" : "");
        EXPECT_EQ(tag.Artist(), c.Artist);
        if (c.Frames == 3) {
            EXPECT_TRUE(tag.Frames()[1].Stream.isEmpty());
            EXPECT_EQ(tag.Album(), "");
        }
    }
}

// 0x0FFFFFFF is the largest synchsafe size, and a frame claiming it in a 21-byte file is not
// counted. The 70000 empty version 2.2 frames take six bytes each, 420000 in all, within the size
// field, yet the count stops at 65536.
TEST(MalformedTag, NeverAllocatesMoreThanTheFileHolds) {
    // Sizes near the largest the fields allow, in a file of a few bytes.
    const QByteArray huge = Tag(4, "TIT2" + Synchsafe(0x0FFFFFFF) + QByteArray(2, '\0') + "x");
    TId3v2TagReader tag;
    ASSERT_EQ(LoadBytes(tag, WithSizeField(huge, 0x0FFFFFFF)), ID3v2Result::Loaded);
    EXPECT_EQ(tag.FrameCount(), 0);

    // A forged tag of minimal frames stops at a bounded frame count.
    QByteArray many;
    for (int i = 0; i < 70000; ++i)
        many += Frame22("TXX", {});
    ASSERT_EQ(LoadBytes(tag, Tag(2, many)), ID3v2Result::Loaded);
    EXPECT_EQ(tag.FrameCount(), 65536);
}
