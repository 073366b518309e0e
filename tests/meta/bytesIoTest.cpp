// The adapter through which the photo metadata library reads a file: seeks, reads and the end of the file
// exactly as in the library's own memory reader, and reads that stop at the file's read limit.
#include "meta/bytesIo.h"
#include "tempFolder.h"

#include <climits>
#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>

namespace {
using Position = Exiv2::BasicIo::Position;

// One call on a reader: a seek, a read of Offset bytes into a buffer or as a new one, or one getb.
struct TStep {
    enum { Seek, Read, ReadBuffer, GetByte } Kind;
    long Offset = 0;
    Position From = Exiv2::BasicIo::beg;
};
TStep SeekTo(long offset, Position from = Exiv2::BasicIo::beg) {
    return {TStep::Seek, offset, from};
}
TStep Read(long count) {
    return {TStep::Read, count};
}
TStep ReadBuffer(long count) {
    return {TStep::ReadBuffer, count};
}
TStep GetByte() {
    return {TStep::GetByte};
}

// What the call returned, the bytes it read, where the reader stands after it, and whether it is at the end.
std::string Outcome(Exiv2::BasicIo& io, const TStep& step) {
    std::string result;
    switch (step.Kind) {
    case TStep::Seek:
        result = "seek " + std::to_string(io.seek(step.Offset, step.From));
        break;
    case TStep::Read: {
        Exiv2::byte buffer[64] = {};
        const long count = io.read(buffer, step.Offset);
        result =
            "read " + std::to_string(count) + " [" + std::string(buffer, buffer + std::max(count, 0L)) + "]";
        break;
    }
    case TStep::ReadBuffer: {
        const Exiv2::DataBuf buffer = io.read(step.Offset);
        result = "read " + std::to_string(buffer.size_) + " [" +
                 std::string(buffer.pData_, buffer.pData_ + buffer.size_) + "]";
        break;
    }
    case TStep::GetByte:
        result = "getb " + std::to_string(io.getb());
        break;
    }
    return result + " at " + std::to_string(io.tell()) + (io.eof() ? " eof" : "") +
           (io.error() ? " error" : "");
}

TEST(BytesIo, SeeksReadsAndTheEndAsTheLibrarysMemoryReader) {
    const char data[] = "0123456789";
    const long size = 10;
    using B = Exiv2::BasicIo;
    const TStep steps[] = {
        SeekTo(5),
        SeekTo(size), // up to the end, which is no error
        SeekTo(15),   // past the end: fails, stays, reports the end
        Read(4),
        GetByte(),
        SeekTo(3),
        SeekTo(-5),
        SeekTo(-5, B::cur), // before the start: fails and changes nothing
        SeekTo(20, B::cur),
        SeekTo(0, B::end),
        Read(4),
        SeekTo(2, B::end),
        SeekTo(-3, B::end),
        Read(4), // a read past the end: what there is, and the end
        SeekTo(-20, B::end),
        SeekTo(0),
        Read(20),
        SeekTo(12),
        SeekTo(4),
        Read(3),
        GetByte(),
        Read(0),
        SeekTo(9),
        GetByte(),
        GetByte(),
        SeekTo(6),
        ReadBuffer(3),
        ReadBuffer(3),
        SeekTo(-2, B::end),
        ReadBuffer(0),
    };
    Meta::TMemorySource source(data);
    Meta::TBytesIo ours(source, size, "test");
    Exiv2::MemIo library(reinterpret_cast<const Exiv2::byte*>(data), size);
    ASSERT_EQ(ours.open(), library.open());
    for (const TStep& step : steps) {
        const std::string expected = Outcome(library, step);
        EXPECT_EQ(Outcome(ours, step), expected);
    }
    // Where the library's reader would copy with a negative count, allocate all a damaged length asks for,
    // or compute past a long's range.
    ASSERT_EQ(ours.seek(5, B::beg), 0);
    EXPECT_EQ(Outcome(ours, Read(-1)), "read 0 [] at 5");
    EXPECT_EQ(Outcome(ours, ReadBuffer(LONG_MAX)), "read 5 [56789] at 10 eof");
    ASSERT_EQ(ours.seek(5, B::beg), 0);
    EXPECT_EQ(ours.seek(LONG_MAX, B::cur), 1);
    EXPECT_TRUE(ours.eof());
    EXPECT_EQ(ours.seek(LONG_MIN, B::end), 1);
    EXPECT_EQ(ours.tell(), 5);
}

// Past the file's limit every read hands out nothing, with an error and the end reported, so that any
// parser stops; bytes handed out again count again.
TEST(BytesIo, ReadsStopAtTheFilesLimit) {
    TTempFolder folder;
    const QString path = folder.Write("a.bin", QByteArray(100, 'x'));
    auto file = Platform::TReadOnlyFile::Open(path);
    ASSERT_TRUE(file);
    file->SetReadLimit({250, std::chrono::seconds(60)});
    Meta::TFileSource source(std::move(file)); // its first read: 100 bytes
    Meta::TBytesIo io(source, 100, "a.bin");
    Exiv2::byte buffer[100];
    EXPECT_EQ(io.read(buffer, 100), 100);
    ASSERT_EQ(io.seek(0, Exiv2::BasicIo::beg), 0);
    EXPECT_EQ(io.read(buffer, 40), 40);
    EXPECT_FALSE(source.LimitReached());
    EXPECT_EQ(io.read(buffer, 20), 0);
    EXPECT_TRUE(io.error());
    EXPECT_TRUE(io.eof());
    EXPECT_TRUE(source.LimitReached());
    ASSERT_EQ(io.seek(0, Exiv2::BasicIo::beg), 0);
    EXPECT_EQ(io.getb(), EOF);
    EXPECT_THROW(io.mmap(false), Exiv2::Error);
}
} // namespace
