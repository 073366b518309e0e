// Where tags are found: containers, files, the APE and ID3v1 fallbacks, and the order of sources.
#include "tagBuilder.h"
#include "tagTestUtil.h"
#include "tags/tagReport.h"

#include <QDir>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace TagBuilder;

namespace {
// A version 2.3 tag with only a title frame; every case below that loads it must report that
// title.
const QByteArray TitleTag = Tag(3, Frame23("TIT2", Text(0, "In container")));
// A format chunk with a 16-byte body, 24 bytes with its header.
const QByteArray Fmt = Chunk("fmt ", QByteArray(16, '\x01'));
} // namespace

// The file type is checked even when no tag is found. Chunk pads the three-byte LIST chunk to
// four, so the reader must skip the pad byte to reach the id3 chunk. Lower- and upper-case chunk
// names both load.
TEST(TagSources, FindsTheTagInsideContainers) {
    struct TCase {
        const char* Name;
        QByteArray Bytes;
        int Result;
        TMusicFileType Type;
    };
    // The second eight-byte field sizes the data chunk at 6, its real body, while the chunk's own
    // 32-bit size is 0xFFFFFFFF. Only the 64-bit size lands the reader on the id3 chunk.
    const QByteArray ds64 = LittleEndian(0, 8) + LittleEndian(6, 8) + LittleEndian(0, 8) + LittleEndian(0, 4);
    // In DSF the last field of the DSD chunk is the metadata offset: 0 means none, 1 << 30 lies
    // past the file, and 40 points into the audio that starts at 28.
    const TCase cases[] = {
        {"wave after odd chunk", Riff("RIFF", Fmt + Chunk("LIST", "odd") + Chunk("id3 ", TitleTag)),
         ID3v2Result::Loaded, TMusicFileType::mftWAVE},
        {"wave upper-case chunk", Riff("RIFF", Fmt + Chunk("ID3 ", TitleTag)), ID3v2Result::Loaded,
         TMusicFileType::mftWAVE},
        {"rf64 skips data by its 64-bit size",
         Riff("RF64", Chunk("ds64", ds64) + Chunk("data", "sixsix", 0xFFFFFFFF) + Chunk("id3 ", TitleTag)),
         ID3v2Result::Loaded, TMusicFileType::mftRF64},
        {"dsf metadata", Dsf(TitleTag), ID3v2Result::Loaded, TMusicFileType::mftDSF},
        {"wave without id3 chunk", Riff("RIFF", Fmt + Chunk("data", "1234")), ID3v2Result::NoTag,
         TMusicFileType::mftWAVE},
        {"id3 chunk without tag", Riff("RIFF", Chunk("id3 ", "not a tag")), ID3v2Result::NoTag,
         TMusicFileType::mftWAVE},
        {"riff that is no wave", Riff("RIFF", Chunk("id3 ", TitleTag), "AVI "), ID3v2Result::NoTag,
         TMusicFileType::mftUnknown},
        {"chunk size beyond the file",
         Riff("RIFF", Chunk("data", "12", 0x7FFFFFF0) + Chunk("id3 ", TitleTag)), ID3v2Result::NoTag,
         TMusicFileType::mftWAVE},
        {"dsf without metadata", Dsf(TitleTag, 0), ID3v2Result::NoTag, TMusicFileType::mftDSF},
        {"dsf metadata beyond the file", Dsf(TitleTag, 1u << 30), ID3v2Result::NoTag, TMusicFileType::mftDSF},
        {"dsf metadata that is no tag", Dsf(TitleTag, 40), ID3v2Result::NoTag, TMusicFileType::mftDSF},
        {"plain audio", Audio(), ID3v2Result::NoTag, TMusicFileType::mftUnknown},
        {"empty", QByteArray(), ID3v2Result::NoTag, TMusicFileType::mftUnknown},
        {"truncated riff", QByteArray("RIFF\x10\0"), ID3v2Result::NoTag, TMusicFileType::mftUnknown},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TId3v2TagReader tag;
        EXPECT_EQ(LoadBytes(tag, c.Bytes), c.Result);
        EXPECT_EQ(tag.MusicFileType(), c.Type);
        EXPECT_EQ(tag.Title(), c.Result == ID3v2Result::Loaded ? "In container" : "");
    }
}

// The reader starts at the stream's current position, 100 here, reports that offset, and counts
// the 10-byte header in its size.
TEST(TagSources, ReadsFromTheStreamPosition) {
    QBuffer buffer;
    buffer.setData(Audio(100) + TitleTag);
    buffer.open(QIODevice::ReadOnly);
    buffer.seek(100);
    TId3v2TagReader tag;
    ASSERT_EQ(tag.LoadFromStream(buffer), ID3v2Result::Loaded);
    EXPECT_EQ(tag.Position(), 100);
    EXPECT_EQ(tag.Size(), quint32(TitleTag.size()));
    EXPECT_EQ(tag.Title(), "In container");
}

TEST(TagSources, FallsBackToID3v1AndAnswersFromOneSource) {
    TTagFiles files;
    const QByteArray id3v1 = ID3v1("V1 title", "V1 artist", "V1 album", "2003", "v1 comment", 5, 17);
    // This tag has a year, picture and URL but no title, artist or album, so the reader falls back
    // to the ID3v1 tag at the file's end. Track 5 makes that tag ID3v1.1, and genre byte 17 is
    // Rock.
    const QByteArray pictureOnly =
        Tag(3, Frame23("APIC", QByteArray(40, '\x7F')) +
                   Frame23("WXXX", Text(0, QStringList{"", "http://v2"})) + Frame23("TYER", Text(0, "1990")));
    TId3v2TagReader tag;
    ASSERT_EQ(tag.LoadFromFile(files.Write("fallback.mp3", pictureOnly + Audio() + id3v1)),
              ID3v2Result::Loaded);
    ASSERT_NE(tag.ID3v1Tag(), nullptr);
    EXPECT_EQ(tag.Title(), "V1 title");
    EXPECT_EQ(tag.Artist(), "V1 artist");
    EXPECT_EQ(tag.Album(), "V1 album");
    EXPECT_EQ(tag.Year(), "2003"); // the ID3v1 field wins over the frame
    EXPECT_EQ(tag.Comment(), "v1 comment");
    EXPECT_EQ(tag.Track(), "5");
    EXPECT_EQ(tag.Genre(), "Rock");
    EXPECT_EQ(tag.WebURL(), "http://v2"); // ID3v1 has no such field
    EXPECT_EQ(tag.FileName(), files.Path("fallback.mp3"));

    // A tag with a main value keeps its own values and takes no ID3v1 sub-tag.
    ASSERT_EQ(tag.LoadFromFile(files.Write("both.mp3", TitleTag + Audio() + id3v1)), ID3v2Result::Loaded);
    // A title in the ID3v2 tag means no ID3v1 value is mixed in, so the artist stays empty though
    // the ID3v1 tag has one.
    EXPECT_EQ(tag.ID3v1Tag(), nullptr);
    EXPECT_EQ(tag.Title(), "In container");
    EXPECT_EQ(tag.Artist(), "");

    // Only an ID3v1 tag: no ID3v2 tag, so nothing for custom rules.
    EXPECT_EQ(tag.LoadFromFile(files.Write("v1only.mp3", Audio() + id3v1)), ID3v2Result::NoTag);
    EXPECT_EQ(tag.Title(), "");
    EXPECT_EQ(tag.FileName(), files.Path("v1only.mp3"));

    // An empty ID3v2 tag and no ID3v1 tag: loaded, every value empty.
    ASSERT_EQ(tag.LoadFromFile(files.Write("empty.mp3", Tag(4, {}, 0, 100) + Audio())), ID3v2Result::Loaded);
    EXPECT_EQ(tag.ID3v1Tag(), nullptr);
    EXPECT_TRUE(tag.IsEmpty());
}

TEST(TagSources, ReadsApeFilesByExtension) {
    TTagFiles files;
    // The extension is matched regardless of case, and so are item keys, as the lower-case artist
    // shows. The tag is found by its footer after 500 unrelated bytes.
    const QByteArray ape = Ape({{"Title", "Ape title"},
                                {"artist", "Ape artist"},
                                {"Year", "2010"},
                                {"URL", "http://ape"},
                                {"Track", "9"}});
    TId3v2TagReader tag;
    ASSERT_EQ(tag.LoadFromFile(files.Write("song.APE", QByteArray(500, 'a') + ape)), ID3v2Result::Loaded);
    EXPECT_EQ(tag.MusicFileType(), TMusicFileType::mftAPE);
    EXPECT_EQ(tag.Title(), "Ape title");
    EXPECT_EQ(tag.Artist(), "Ape artist");
    EXPECT_EQ(tag.Year(), "2010");
    EXPECT_EQ(tag.WebURL(), "http://ape");
    EXPECT_EQ(tag.Track(), "9");
    EXPECT_EQ(tag.Album(), "");

    // An ID3v2 tag in an ".ape" file is not looked at.
    ASSERT_EQ(tag.LoadFromFile(files.Write("tagless.ape", TitleTag + QByteArray(100, 'a'))),
              ID3v2Result::Loaded);
    EXPECT_EQ(tag.Title(), "");
    // Under any other extension only an ID3v2 tag is looked for.
    EXPECT_EQ(tag.LoadFromFile(files.Write("song.mp3", QByteArray(500, 'a') + ape)), ID3v2Result::NoTag);

    // Items that run past the end of the file fail the load.
    EXPECT_EQ(tag.LoadFromFile(files.Write("forged.ape", Ape({{"Title", "x"}}, 1000))),
              ID3v2Result::CannotOpen);
    // The footer claims 1000 items while one is present, and the failed load leaves no APE tag or
    // value behind.
    EXPECT_EQ(tag.ApeTag(), nullptr);
    EXPECT_EQ(tag.Title(), "");
}

// A missing file, a directory and a named pipe each give CannotOpen under both extensions, and the
// file name is left empty.
TEST(TagSources, ReportsFilesThatCannotBeRead) {
    TTagFiles files;
    TId3v2TagReader tag;
    EXPECT_EQ(tag.LoadFromFile(files.Path("missing.mp3")), ID3v2Result::CannotOpen);
    EXPECT_EQ(tag.LoadFromFile(files.Path("missing.ape")), ID3v2Result::CannotOpen);
    EXPECT_EQ(tag.LoadFromFile(QDir::tempPath()), ID3v2Result::CannotOpen);
#ifdef Q_OS_UNIX
    // A named pipe would block the reader forever.
    for (const char* name : {"pipe.mp3", "pipe.ape"}) {
        const QString pipe = files.Path(name);
        ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        EXPECT_EQ(tag.LoadFromFile(pipe), ID3v2Result::CannotOpen);
    }
#endif
    EXPECT_EQ(tag.FileName(), "");

    // A reused reader forgets the previous file.
    ASSERT_EQ(tag.LoadFromFile(files.Write("a.mp3", TitleTag)), ID3v2Result::Loaded);
    // Version 5 fails the second load, and the title and frames of the first file are cleared, not
    // kept.
    EXPECT_EQ(tag.LoadFromFile(files.Write("b.mp3", Tag(5, {}))), ID3v2Result::BadVersion);
    EXPECT_EQ(tag.Title(), "");
    EXPECT_EQ(tag.FrameCount(), 0);
}

// The artist frame's two values are joined with a carriage return and line feed, shown like the
// tab as backslash escapes. The report has the result, the source, then one line per field with
// URL last, thirteen lines in all; a file without a tag gives two.
TEST(TagSources, ReportShowsValuesAsRulesSeeThem) {
    TTagFiles files;
    const QString song = files.Write("song.mp3", Tag(3, Frame23("TPE1", Text(0, QStringList{"A", "B\tC"})) +
                                                            Frame23("TIT2", Text(0, "T"))));
    const TTagReport report = ReportTags(song);
    EXPECT_EQ(report.Result, 0);
    EXPECT_EQ(report.Lines.mid(0, 4), (QStringList{"Result: 0 (tags read)", "Source: ID3v2.3 tag",
                                                   "Artist: A\\r\\nB\\tC", "Title: T"}));
    EXPECT_EQ(report.Lines.size(), 13);
    EXPECT_EQ(report.Lines.last(), "URL: ");

    const TTagReport none = ReportTags(files.Write("none.mp3", Audio()));
    EXPECT_EQ(none.Result, 1);
    EXPECT_EQ(none.Lines.first(), "Result: 1 (no ID3v2 tag found)");
    EXPECT_EQ(none.Lines.size(), 2);
}
