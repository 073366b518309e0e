// TagLib's view of a file: seeks and reads as TagLib's own file stream does them, every read charged to the
// file's read limit, and a file that uses the limit up failing with its message.
#include "tags/readOnlyStream.h"
#include "audioFixtures.h"
#include "base/tobrixError.h"
#include "tagTestUtil.h"
#include "tags/tagLibReader.h"

#include <limits>

namespace {
constexpr long Max = std::numeric_limits<long>::max();

TEST(ReadOnlyStream, SeeksAsTagLibsFileStream) {
    using P = TagLib::IOStream::Position;
    const struct {
        long From;
        long Offset;
        P Whence;
        long To;
    } cases[] = {
        {5, 10, P::Beginning, 10},
        {5, -1, P::Beginning, 5}, // before the start: refused, the position stays
        {10, 5, P::Current, 15},
        {10, -10, P::Current, 0},
        {10, -11, P::Current, 10},
        {10, -10, P::End, 90},
        {10, -101, P::End, 10},
        {10, 10, P::End, 110}, // past the end is a position; reads there give nothing
        {10, Max, P::Beginning, Max},
        {10, Max, P::Current, 10}, // base + offset beyond a long: refused
        {10, Max, P::End, 10},
        {10, Max - 100, P::End, Max},
        {10, std::numeric_limits<long>::min(), P::Current, 10},
    };
    TTagFiles files;
    const QString path = files.Write("a.bin", QByteArray(100, 'x'));
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.From << " " << c.Offset << " " << int(c.Whence));
        const auto file = Platform::TReadOnlyFile::Open(path);
        ASSERT_TRUE(file);
        TReadOnlyStream stream(*file, "a.bin");
        stream.seek(c.From);
        stream.seek(c.Offset, c.Whence);
        EXPECT_EQ(stream.tell(), c.To);
        EXPECT_EQ(stream.readBlock(20).size(), unsigned(std::clamp(100 - c.To, 0L, 20L)));
    }
}

TEST(ReadOnlyStream, ReadsChargeTheLimitAndAFileThatUsesItUpFails) {
    using namespace AudioFixtures;
    TTagFiles files;
    const QString path = WriteForgedTitleMp4(files.Path("forged.m4a"), 4 << 20);
    auto file = Platform::TReadOnlyFile::Open(path);
    ASSERT_TRUE(file);
    file->SetReadLimit({64 << 10, std::chrono::minutes(10)});
    TTagValues values;
    QString source;
    try {
        ReadTagLibValues(path, values, source, file.get());
        ADD_FAILURE() << "read past the limit";
    } catch (const ETobrixError& error) {
        EXPECT_EQ(error.Message(), "The tags of '" + path +
                                       "' were not read: the file looks damaged, as reading it went on far "
                                       "longer than any tag takes.");
    }
    EXPECT_TRUE(file->LimitReached());

    // Below the limit the same reader reads the whole block the title claims.
    file = Platform::TReadOnlyFile::Open(path);
    file->SetReadLimit({8 << 20, std::chrono::minutes(10)});
    TReadOnlyStream stream(*file, "forged.m4a");
    stream.seek(60);
    EXPECT_EQ(stream.readBlock(5 << 20).size(), unsigned(4 << 20));
    EXPECT_FALSE(file->LimitReached());
}
} // namespace
