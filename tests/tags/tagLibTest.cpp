// Tag values of the containers the own readers do not read, through TagLib; the own readers' order of
// sources kept for the files they handle; and --tags saying where the values came from.
#include "audioFixtures.h"
#include "tagBuilder.h"
#include "tagTestUtil.h"
#include "tags/audioTagValues.h"
#include "tags/tagReport.h"

using namespace AudioFixtures;

namespace {
const TProperties AllProperties = {
    {"ARTIST", "Anna Ä"},
    {"TITLE", "Song"},
    {"ALBUM", "Album"},
    {"TRACKNUMBER", "3/12"},
    {"GENRE", "Jazz"},
    {"COMMENT", "Nice"},
    {"DATE", "2021-05-01"},
    {"COMPOSER", "Comp"},
    {"ENCODEDBY", "Enc"},
    {"COPYRIGHT", "(c) Anna"},
    {"URL", "http://example.org"},
};

TEST(TagLibTags, EveryContainerGivesItsValues) {
    const struct {
        const char* Name;
        QByteArray Container;
        const char* Source;
    } containers[] = {
        {"a.flac", Flac(), "FLAC file, Vorbis comment"},
        {"a.ogg", OggVorbis(), "Ogg Vorbis file, Vorbis comment"},
        {"a.opus", Opus(), "Opus file, Vorbis comment"},
        {"a.spx", Speex(), "Speex file, Vorbis comment"},
        {"a.m4a", Mp4(), "MP4 file, iTunes metadata"},
        {"a.wma", Asf(), "ASF file, content description"},
        {"a.aiff", Aiff(), "AIFF file, ID3v2 chunk"},
        {"a.wv", WavPack(), "WavPack file, APE tag"},
        {"a.mpc", Musepack(), "Musepack file, APE tag"},
    };
    TTagFiles files;
    for (const auto& c : containers) {
        SCOPED_TRACE(c.Name);
        const QString path = WriteAudio(files.Path(c.Name), c.Container, AllProperties);
        const TAudioTags tags = ReadAudioTags(path);
        EXPECT_EQ(tags.Result, ID3v2Result::NoTag);
        ASSERT_EQ(tags.Source, TTagSource::TagLib);
        EXPECT_EQ(tags.TagLibSource, c.Source);
        // Every container keeps these; the track is the number before "/", the year the date's first digits.
        EXPECT_EQ(tags[TTagValue::Artist], "Anna Ä");
        EXPECT_EQ(tags[TTagValue::Title], "Song");
        EXPECT_EQ(tags[TTagValue::Album], "Album");
        EXPECT_EQ(tags[TTagValue::Track], "3");
        EXPECT_EQ(tags[TTagValue::Year], "2021");
        EXPECT_EQ(tags[TTagValue::Genre], "Jazz");
    }
    // TrueAudio keeps its tag as ID3v2 in front of the audio: the own reader finds it first.
    const TAudioTags trueAudio = ReadAudioTags(WriteAudio(files.Path("a.tta"), TrueAudio(), AllProperties));
    EXPECT_EQ(trueAudio.Source, TTagSource::Id3v2);
    EXPECT_EQ(trueAudio[TTagValue::Artist], "Anna Ä");
    EXPECT_EQ(trueAudio[TTagValue::Track], "3/12"); // the own reader gives the frame as written
    // A Vorbis comment keeps every field as written.
    const TAudioTags flac = ReadAudioTags(files.Path("a.flac"));
    EXPECT_EQ(flac.Values, (TTagValues{"Anna Ä", "Song", "Album", "3", "Jazz", "Nice", "2021", "Comp", "Enc",
                                       "(c) Anna", "http://example.org"}));
}

TEST(TagLibTags, ValuesAsRulesNeedThem) {
    const struct {
        TProperties Properties;
        TTagValue Value;
        const char* Expected;
    } cases[] = {
        {{{"TRACKNUMBER", "07"}}, TTagValue::Track, "07"},
        {{{"TRACKNUMBER", " 5 / 9"}}, TTagValue::Track, "5"},
        {{{"DATE", "1999"}}, TTagValue::Year, "1999"},
        {{{"DATE", "12.05.2003"}}, TTagValue::Year, "2003"},
        {{{"DATE", "03-05"}}, TTagValue::Year, ""},
        {{{"YEAR", "1988"}}, TTagValue::Year, "1988"},
        {{{"DESCRIPTION", "From the description"}}, TTagValue::Comment, "From the description"},
        {{{"ENCODER", "encoder 1.0"}}, TTagValue::Encoder, "encoder 1.0"},
        {{{"ARTIST", "One"}, {"TITLE", "x"}}, TTagValue::Artist, "One"},
    };
    TTagFiles files;
    int n = 0;
    for (const auto& c : cases) {
        const QString path = WriteAudio(files.Path(QString("%1.flac").arg(++n)), Flac(), c.Properties);
        EXPECT_EQ(ReadAudioTags(path)[c.Value], c.Expected) << n;
    }
    // Several values of one field are joined as the own readers join them.
    {
        TagLib::FileRef ref(QFile::encodeName(files.Path("1.flac")).constData(), false);
        TagLib::PropertyMap map;
        map["ARTIST"].append("A");
        map["ARTIST"].append("B");
        ref.file()->setProperties(map);
        ref.save();
    } // TagLib writes through its own buffer, which closing flushes
    EXPECT_EQ(ReadAudioTags(files.Path("1.flac"))[TTagValue::Artist], "A\r\nB");
}

TEST(TagLibTags, OwnReadersKeepTheirFiles) {
    using namespace TagBuilder;
    TTagFiles files;
    // An ID3v2 tag at the start of a FLAC file is the own reader's, before the Vorbis comment.
    const QString flac = WriteAudio(files.Path("a.flac"), Flac(), {{"ARTIST", "From Vorbis"}});
    QFile file(flac);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray flacBytes = file.readAll();
    file.close();
    const QString tagged = files.Write("b.flac", Tag(3, Frame23("TPE1", Text(0, "From ID3v2"))) + flacBytes);
    const TAudioTags own = ReadAudioTags(tagged);
    EXPECT_EQ(own.Source, TTagSource::Id3v2);
    EXPECT_EQ(own[TTagValue::Artist], "From ID3v2");

    // A tag TagLib reads but without any of the eleven values, a file TagLib does not know, and plain
    // audio without tags leave the placeholders alone.
    const QString otherFields =
        WriteAudio(files.Path("d.flac"), Flac(), {{"REPLAYGAIN_TRACK_GAIN", "-3 dB"}});
    for (const QString& path : {otherFields, files.Write("e.txt", "words"), files.Write("f.mp3", Audio()),
                                files.Write("g.flac", Flac())})
        EXPECT_FALSE(ReadAudioTags(path).Found()) << path.toStdString();
    EXPECT_EQ(ReadAudioTags(files.Path("missing.flac")).Result, ID3v2Result::CannotOpen);
}

TEST(TagLibTags, AFileWithOnlyAnID3v1TagGivesItsValues) {
    using namespace TagBuilder;
    TTagFiles files;
    // Silent MPEG frames and an ID3v1.1 tag in Windows-1251, as an old player wrote it.
    const QString song = files.Write(
        "song.mp3", Mp3() + ID3v1("\xcf\xe5\xf1\xed\xff", "Artist", "Album", "1999", "Note", 7, 17));
    const TAudioTags tags = ReadAudioTags(song, TLegacyCodePage::Windows1251);
    EXPECT_EQ(tags.Result, ID3v2Result::NoTag);
    EXPECT_EQ(tags.Source, TTagSource::Id3v1);
    EXPECT_EQ(tags.Values,
              (TTagValues{"Artist", "Песня", "Album", "7", "Rock", "Note", "1999", "", "", "", ""}));
    EXPECT_EQ(ReportTags(song).Lines.mid(0, 3),
              (QStringList{"Result: 1 (no ID3v2 tag found)", "Source: ID3v1 tag (the file has no ID3v2 tag)",
                           "Artist: Artist"}));

    // An APE tag before the ID3v1 tag holds the longer values: TagLib reads it.
    const QString both = files.Write(
        "both.mp3", Mp3() + Ape({{"Title", "A title longer than thirty characters"}}) + ID3v1("A title"));
    const TAudioTags ape = ReadAudioTags(both);
    EXPECT_EQ(ape.Source, TTagSource::TagLib);
    EXPECT_EQ(ape.TagLibSource, "MPEG file, APE tag");
    EXPECT_EQ(ape[TTagValue::Title], "A title longer than thirty characters");
}

TEST(TagLibTags, ReportShowsTheSource) {
    TTagFiles files;
    const QString opus =
        WriteAudio(files.Path("a.opus"), Opus(), {{"ARTIST", "Anna"}, {"TRACKNUMBER", "2/9"}});
    const TTagReport report = ReportTags(opus);
    EXPECT_EQ(report.Result, ID3v2Result::NoTag);
    EXPECT_EQ(report.Lines.mid(0, 3),
              (QStringList{"Result: 1 (no ID3v2 tag found)",
                           "Source: Opus file, Vorbis comment (read by TagLib)", "Artist: Anna"}));
    EXPECT_TRUE(report.Lines.contains("Track: 2"));
    EXPECT_EQ(report.Lines.size(), 13);
}
} // namespace
