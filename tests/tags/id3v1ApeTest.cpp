// ID3v1 and APE readers: layout, genres, trimming, code pages, case-blind keys and cut values.
#include "base/tobrixError.h"
#include "tagBuilder.h"
#include "tagTestUtil.h"
#include "tags/apeTagReader.h"
#include "tags/id3v1TagReader.h"

using namespace TagBuilder;

namespace {
// The buffer lives only for this call, so the reader must take everything it reports later during
// LoadFromStream. The stream has no file name.
int LoadID3v1(TId3v1TagReader& tag, const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return tag.LoadFromStream(buffer);
}

// Reads the APE tag from in-memory bytes the same way. Returns true when a tag was found.
bool LoadApe(TApeTagReader& tag, const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return tag.LoadFromStream(buffer);
}
} // namespace

TEST(ID3v1Tag, ReadsFieldsOfBothRevisions) {
    TTagFiles files;
    TId3v1TagReader tag;
    // Exactly a tag, as a file: fields trimmed, bytes after a zero ignored.
    const QByteArray v11 = ID3v1(QByteArray("  Title \t") + '\0' + "hidden", "Artist", "Album", "1987",
                                 QByteArray(28, 'c'), 7, 147);
    // An ID3v1 tag is 128 bytes, so a file that is exactly one tag is read whole.
    ASSERT_EQ(v11.size(), 128);
    const QString path = files.Write("tag.mp3", v11);
    ASSERT_EQ(tag.LoadFromFile(path), ID3v1Result::Loaded);
    EXPECT_EQ(tag.FileName(), path);
    EXPECT_EQ(tag.Title(), "Title");
    EXPECT_EQ(tag.Artist(), "Artist");
    EXPECT_EQ(tag.Album(), "Album");
    EXPECT_EQ(tag.Year(), "1987");
    EXPECT_EQ(tag.Comment(), QString(28, 'c'));
    EXPECT_TRUE(tag.HasTrackNumber());
    // A 28-byte comment leaves room for the zero byte and track byte of ID3v1.1, so the track byte
    // 7 is read.
    EXPECT_EQ(tag.Track(), 7);
    EXPECT_EQ(tag.TrackAsString(), "7");
    // Genre index 147 names SynthPop, which the genre table in the next test also checks.
    EXPECT_EQ(tag.Genre(), "SynthPop");

    // A full 30-byte comment is ID3v1.0: no track.
    ASSERT_EQ(LoadID3v1(tag, Audio(1000) + ID3v1("T", "", "", "", QByteArray(30, 'x'), -1, 255)), 0);
    EXPECT_EQ(tag.Comment(), QString(30, 'x'));
    EXPECT_FALSE(tag.HasTrackNumber());
    EXPECT_EQ(tag.TrackAsString(), "");
    EXPECT_EQ(tag.Genre(), "Other");

    // A short ID3v1.0 comment leaves zeros where a track would be: still no track.
    ASSERT_EQ(LoadID3v1(tag, ID3v1("T", "", "", "", "short")), 0);
    EXPECT_FALSE(tag.HasTrackNumber());
    // Without a track, Track reads 0 and TrackAsString reads empty.
    EXPECT_EQ(tag.Track(), 0);
    EXPECT_EQ(tag.TrackAsString(), "");

    // A stream shorter than a tag is read from its start, the rest taken as zeros.
    ASSERT_EQ(LoadID3v1(tag, QByteArray("TAGShort")), 0);
    EXPECT_EQ(tag.Title(), "Short");
    EXPECT_EQ(tag.Genre(), "Blues");
}

TEST(ID3v1Tag, DecodesTheLegacyCodePageAndNamesGenres) {
    // The code page decodes the text fields. SetLegacyCodePage changes it for the next load, so
    // the same four bytes give two different titles.
    TId3v1TagReader tag(TLegacyCodePage::Windows1251);
    ASSERT_EQ(LoadID3v1(tag, ID3v1("\xCA\xE8\xED\xEE")), 0);
    EXPECT_EQ(tag.Title(), QString::fromUtf8("Кино"));
    tag.SetLegacyCodePage(TLegacyCodePage::Windows1252);
    ASSERT_EQ(LoadID3v1(tag, ID3v1("\xCA\xE8\xED\xEE")), 0);
    EXPECT_EQ(tag.Title(), QString::fromUtf8("Êèíî"));

    // Index 12 names Other itself, while 148 and 255 lie past the last name and also read as
    // Other.
    const std::pair<int, const char*> genres[] = {
        {0, "Blues"},      {12, "Other"},  {40, "AlternRock"}, {79, "Hard Rock"},
        {80, "Folk"},      {85, "Bebob"},  {123, "A capella"}, {144, "Trash Metal"},
        {147, "SynthPop"}, {148, "Other"}, {255, "Other"}};
    for (const auto& [index, name] : genres)
        EXPECT_EQ(ID3v1GenreName(index), name) << index;
}

TEST(ID3v1Tag, ReportsMissingTagsAndFiles) {
    TTagFiles files;
    TId3v1TagReader tag;
    // Audio without a tag and an empty stream both give NoTag, and Loaded stays false.
    EXPECT_EQ(LoadID3v1(tag, Audio(1000)), ID3v1Result::NoTag);
    EXPECT_FALSE(tag.Loaded());
    EXPECT_EQ(LoadID3v1(tag, QByteArray()), ID3v1Result::NoTag);
    // A missing file gives FileNotFound, not NoTag.
    EXPECT_EQ(tag.LoadFromFile(files.Path("missing.mp3")), ID3v1Result::FileNotFound);
}

TEST(ApeTag, ReadsItemsWithCaseBlindKeysAndCutValues) {
    TApeTagReader tag;
    // The value is 300 bytes long, but the reader keeps only the first 250 characters, all of them
    // v.
    const QByteArray longValue = QByteArray(260, 'v') + QByteArray(40, 'w');
    ASSERT_TRUE(LoadApe(tag, Audio(300) + Ape({{"Artist", QString::fromUtf8("Sigur Rós").toUtf8()},
                                               {"Long", longValue},
                                               {"Multi", QByteArray("one\0two\0", 8)},
                                               {" Padded\t", "  x  "},
                                               {"ARTIST", "second"}})));
    EXPECT_TRUE(tag.Exists());
    EXPECT_EQ(tag.Version(), 2000u);
    // Artist and ARTIST are both kept as fields. The lookup is case-blind and returns the first of
    // them.
    EXPECT_EQ(tag.Fields().size(), 5);
    EXPECT_EQ(tag.FieldValue("ARTIST"), QString::fromUtf8("Sigur Rós"));
    EXPECT_EQ(tag.FieldValue("artist"), QString::fromUtf8("Sigur Rós"));
    EXPECT_EQ(tag.FieldValue("Long"), QString(250, 'v'));
    // Zero bytes separate multiple values. The values are joined with CR LF, and the trailing zero
    // is dropped.
    EXPECT_EQ(tag.FieldValue("MULTI"), "one\r\ntwo");
    // Keys and values are both trimmed of blanks, so " Padded\t" is found as padded with value x.
    EXPECT_EQ(tag.FieldValue("padded"), "x");
    EXPECT_EQ(tag.FieldValue("Missing"), "");
}

TEST(ApeTag, FindsNoTagWhereNoneEndsTheFile) {
    TApeTagReader tag;
    const QByteArray ape = Ape({{"Title", "x"}});
    // None of these counts as a tag: an APE tag followed by an ID3v1 tag, 32 bytes of audio, or
    // the last 32 bytes of a tag alone.
    EXPECT_FALSE(LoadApe(tag, ape + ID3v1("v1")));
    EXPECT_FALSE(LoadApe(tag, Audio(32)));
    EXPECT_FALSE(LoadApe(tag, ape.right(32)));
    // After only failed loads, the reader reports no tag and no fields.
    EXPECT_FALSE(tag.Exists());
    EXPECT_TRUE(tag.Fields().isEmpty());

    // A tag size beyond the file, or items past its end, are read errors.
    QByteArray forgedSize = ape;
    // The four bytes starting 20 from the end become 100000, a size larger than the stream holds.
    forgedSize.replace(forgedSize.size() - 20, 4, LittleEndian(100000, 4));
    EXPECT_THROW(LoadApe(tag, forgedSize), ETobrixError);
    EXPECT_THROW(LoadApe(tag, Ape({{"Title", "x"}}, 100000)), ETobrixError);
    QByteArray forgedValue = Ape({{"Title", "x"}, {"Artist", "y"}});
    // The first four bytes become 0x7FFFFFFF, a length far past the tag's end. The load must throw
    // rather than read on.
    forgedValue.replace(0, 4, LittleEndian(0x7FFFFFFF, 4));
    EXPECT_THROW(LoadApe(tag, forgedValue), ETobrixError);
}
