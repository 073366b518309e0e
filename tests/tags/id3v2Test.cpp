// ID3v2 reading: versions, text encodings, frame kinds, flags, unsynchronisation and extended headers.
#include "tagBuilder.h"
#include "tagTestUtil.h"

using namespace TagBuilder;

namespace {
// The expected text of each accessor as UTF-8, in the order ExpectValues checks them.
struct TExpected {
    const char* Title;
    const char* Artist;
    const char* Album;
    const char* Year;
    const char* Comment;
    const char* Track;
    const char* Genre;
    const char* WebURL;
    const char* Composer;
    const char* Encoder;
    const char* Copyright;
};

// Compares all eleven accessors at once. Track and Genre are compared as stored text, not as
// parsed numbers or names.
void ExpectValues(const TId3v2TagReader& tag, const TExpected& e) {
    EXPECT_EQ(tag.Title(), QString::fromUtf8(e.Title));
    EXPECT_EQ(tag.Artist(), QString::fromUtf8(e.Artist));
    EXPECT_EQ(tag.Album(), QString::fromUtf8(e.Album));
    EXPECT_EQ(tag.Year(), QString::fromUtf8(e.Year));
    EXPECT_EQ(tag.Comment(), QString::fromUtf8(e.Comment));
    EXPECT_EQ(tag.Track(), QString::fromUtf8(e.Track));
    EXPECT_EQ(tag.Genre(), QString::fromUtf8(e.Genre));
    EXPECT_EQ(tag.WebURL(), QString::fromUtf8(e.WebURL));
    EXPECT_EQ(tag.Composer(), QString::fromUtf8(e.Composer));
    EXPECT_EQ(tag.Encoder(), QString::fromUtf8(e.Encoder));
    EXPECT_EQ(tag.Copyright(), QString::fromUtf8(e.Copyright));
}

// Each frame is given both its version 2 identifier and its later one. The text encodings 0 to 3
// are spread over the frames, so every version decodes all four.
QByteArray AllFrames(int major) {
    return Frame(major, "TT2", "TIT2", Text(0, "Song")) + Frame(major, "TP1", "TPE1", Text(3, "Björk")) +
           Frame(major, "TAL", "TALB", Text(1, "Album")) + Frame(major, "TYE", "TYER", Text(0, "1999")) +
           Frame(major, "COM", "COMM", Comment(0, "desc", "Nice")) +
           Frame(major, "TRK", "TRCK", Text(0, "3/12")) + Frame(major, "TCO", "TCON", Text(0, "(17)")) +
           Frame(major, "WXX", "WXXX", Text(0, QStringList{"site", "http://x.org"})) +
           Frame(major, "TCM", "TCOM", Text(2, "Bach")) + Frame(major, "TEN", "TENC", Text(0, "LAME")) +
           Frame(major, "TCR", "TCOP", Text(0, "(c) me"));
}
} // namespace

TEST(ID3v2Tag, ReadsEveryValueInEachVersion) {
    for (const int major : {2, 3, 4}) {
        SCOPED_TRACE(major);
        TId3v2TagReader tag;
        // Audio follows the tag, and these bytes after the tag make MusicFileType report MPEG.
        ASSERT_EQ(LoadBytes(tag, Tag(major, AllFrames(major), 0, 64) + Audio()), ID3v2Result::Loaded);
        EXPECT_TRUE(tag.Loaded());
        EXPECT_EQ(tag.MajorVersion(), major);
        EXPECT_EQ(tag.FrameCount(), 11);
        EXPECT_EQ(tag.MusicFileType(), TMusicFileType::mftMPEG);
        ExpectValues(tag, {"Song", "Björk", "Album", "1999", "Nice", "3/12", "(17)", "http://x.org", "Bach",
                           "LAME", "(c) me"});
    }
}

TEST(ID3v2Tag, ConvertsVersion22IdentifiersAndKeepsUnknownOnes) {
    TId3v2TagReader tag;
    // TT2 and TP1 map to TIT2 and TPE1. XYZ has no later identifier, so it stays as read, padded
    // with a zero byte to four.
    ASSERT_EQ(LoadBytes(tag, Tag(2, Frame22("TT2", Text(0, "T")) + Frame22("XYZ", Text(0, "?")) +
                                        Frame22("TP1", Text(0, "A")))),
              ID3v2Result::Loaded);
    ASSERT_EQ(tag.FrameCount(), 3);
    EXPECT_EQ(tag.Frames()[0].ID, QByteArray("TIT2"));
    EXPECT_EQ(tag.Frames()[1].ID, QByteArray("XYZ\0", 4));
    EXPECT_EQ(tag.Title(), "T");
    EXPECT_EQ(tag.Artist(), "A");
}

TEST(ID3v2Tag, DecodesTextFramesInEveryEncoding) {
    struct TCase {
        const char* Name;
        QByteArray Body;
        QString Expected;
        TLegacyCodePage CodePage = TLegacyCodePage::Windows1252;
    };
    // Two values of one frame come out joined with CR LF, as in two.
    const QString two = QString::fromUtf8("Åsa\r\nБорис");
    const QStringList values{QString::fromUtf8("Åsa"), QString::fromUtf8("Борис")};
    // Each body becomes the TPE1 frame of a version 3 tag. Its first byte is the encoding: 0 goes
    // through the legacy code page, 1 is UTF-16 with a mark, 2 is UTF-16 big-endian, and 3 is
    // UTF-8.
    const TCase cases[] = {
        {"latin1", Text(0, QStringList{QString::fromUtf8("Åsa"), "Bo"}), QString::fromUtf8("Åsa\r\nBo")},
        {"cp1251", QByteArray("\0\xC1\xEE\xF0\xE8\xF1", 6), QString::fromUtf8("Борис"),
         TLegacyCodePage::Windows1251},
        {"utf16 LE mark", Text(1, values), two},
        {"utf16 BE mark", Text(1, values, true), two},
        {"utf16 BE", Text(2, values), two},
        {"utf8", Text(3, values), two},
        {"terminator dropped", Text(3, "x") + '\0', "x"},
        {"utf16 terminator dropped", Text(1, "x") + QByteArray(2, '\0'), "x"},
        {"second value without mark keeps order", Text(1, QStringList{"ab"}, true) + QByteArray("\0\0\0c", 4),
         "ab\r\nc"},
        {"no encoding byte", QByteArray("Plain"), "Plain"},
        {"utf16 without mark is little-endian", QByteArray("\x01h\0i\0", 5), "hi"},
        {"odd utf16 byte ignored", Text(2, "ok") + 'x', "ok"},
        {"only the encoding byte", QByteArray(1, '\3'), ""},
        {"bad utf8 never raises", QByteArray("\x03\xC3", 2), QString(QChar(0xFFFD))},
    };
    // Notable cases: a body starting with a letter instead of an encoding byte is read whole as
    // text, and encoding 1 without a mark is little-endian. In "\0\0\0c" the zero pair ends "ab"
    // and c keeps the first value's big-endian order. An odd trailing UTF-16 byte is dropped, and
    // a lone C3 in UTF-8 becomes U+FFFD instead of an error.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TId3v2TagReader tag;
        // The code page matters only for encoding 0, and it must be set before loading.
        tag.SetLegacyCodePage(c.CodePage);
        ASSERT_EQ(LoadBytes(tag, Tag(3, Frame23("TPE1", c.Body))), ID3v2Result::Loaded);
        EXPECT_EQ(tag.Artist(), c.Expected);
    }
}

TEST(ID3v2Tag, DecodesCommentAndUserUrlFrames) {
    struct TCase {
        const char* Name;
        QByteArray Comm;
        QString Comment;
    };
    // The bytes are encoding 1, language eng, a big-endian mark, "d", then a two-byte terminator.
    // The cases below append the text.
    const QByteArray descBigEndian = "\x01"
                                     "eng"
                                     "\xFE\xFF" +
                                     Utf16("d", true) + QByteArray(2, '\0');
    // A COMM body is an encoding byte, a three-letter language and a description ending in a zero
    // (two for UTF-16), then the text. Only the first value after the description is kept. Text
    // without a mark of its own takes the description's byte order, and its own mark overrides
    // that. Zero units before the text are skipped.
    const TCase cases[] = {
        {"latin1", Comment(0, "d", QString::fromUtf8("tëxt")), QString::fromUtf8("tëxt")},
        {"latin1 second value ignored", Comment(0, "d", "a") + QByteArray("\0b", 2), "a"},
        {"utf8 empty description", Comment(3, "", QString::fromUtf8("ünï")), QString::fromUtf8("ünï")},
        {"utf16 own marks", Comment(1, "d", QString::fromUtf8("Füße")), QString::fromUtf8("Füße")},
        {"utf16 text follows big-endian description", descBigEndian + Utf16("ab", true), "ab"},
        {"utf16 text mark decides", descBigEndian + "\xFF\xFE" + Utf16("ab", false), "ab"},
        {"utf16 zero units skipped", Comment(1, "", "a") + QByteArray(2, '\0') + Utf16("b", false), "ab"},
        {"utf16 BE", Comment(2, "d", "two\nlines"), "two\nlines"},
        {"unknown encoding",
         QByteArray("\x07"
                    "engd\0t",
                    7),
         ""},
        {"no description end",
         QByteArray("\0"
                    "engdesc",
                    8),
         ""},
        {"shorter than the language", QByteArray("\0en", 3), ""},
    };
    // Unknown encoding 7, a description with no terminator, or a body shorter than the language
    // all give an empty comment, and the tag still loads.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TId3v2TagReader tag;
        ASSERT_EQ(LoadBytes(tag, Tag(4, Frame24("COMM", c.Comm))), ID3v2Result::Loaded);
        EXPECT_EQ(tag.Comment(), c.Comment);
    }

    // WXXX is a description, then a URL. After a UTF-16 description the URL is still read one byte
    // per character. Bytes after the URL's zero are dropped, and a missing URL gives empty.
    const std::pair<QByteArray, QString> urls[] = {
        {Text(0, QStringList{"d", "http://a.b/é"}), QString::fromUtf8("http://a.b/é")},
        {Text(1, "desc") + QByteArray(2, '\0') + "http://u.v" + '\0' + "junk", "http://u.v"},
        {Text(0, "no url"), ""},
    };
    for (const auto& [body, url] : urls) {
        TId3v2TagReader tag;
        ASSERT_EQ(LoadBytes(tag, Tag(3, Frame23("WXXX", body))), ID3v2Result::Loaded);
        EXPECT_EQ(tag.WebURL(), url);
    }
}

// TDRC does not fill Year. Of two TIT2 frames the first wins, and "(13)" stays unparsed.
TEST(ID3v2Tag, TakesTheFirstFrameAndKeepsGenreAndYearAsStored) {
    TId3v2TagReader tag;
    ASSERT_EQ(
        LoadBytes(tag, Tag(4, Frame24("TDRC", Text(3, "2001")) + Frame24("TIT2", Text(3, "first")) +
                                  Frame24("TIT2", Text(3, "second")) + Frame24("TCON", Text(3, "(13)")))),
        ID3v2Result::Loaded);
    EXPECT_EQ(tag.Title(), "first");
    EXPECT_EQ(tag.Year(), "");
    EXPECT_EQ(tag.Genre(), "(13)");
}

TEST(ID3v2Tag, RemovesUnsynchronisation) {
    // U+00FF in UTF-16 LE is FF 00, and the mark FF FE needs a zero too.
    const QByteArray title = Text(1, QString::fromUtf8("ÿÿ-Title"));
    // Header flag 0x80 marks the whole tag unsynchronised in versions 2 and 3, and the inserted
    // zeros are removed before decoding.
    TId3v2TagReader v23;
    ASSERT_EQ(LoadBytes(v23, Tag(3, Frame23("TIT2", Unsynchronise(title)), 0x80)), ID3v2Result::Loaded);
    EXPECT_TRUE(v23.Unsynchronised());
    EXPECT_EQ(v23.Title(), QString::fromUtf8("ÿÿ-Title"));

    TId3v2TagReader v22;
    ASSERT_EQ(LoadBytes(v22, Tag(2, Frame22("TT2", Unsynchronise(title)), 0x80)), ID3v2Result::Loaded);
    EXPECT_EQ(v22.Title(), QString::fromUtf8("ÿÿ-Title"));

    // Version 4 decides per frame.
    TId3v2TagReader v24;
    // In version 4, frame flag 0x0002 marks only TIT2. TPE1 without it keeps its FF 00 bytes as
    // stored.
    ASSERT_EQ(LoadBytes(v24, Tag(4, Frame24("TIT2", Unsynchronise(title), 0x0002) +
                                        Frame24("TPE1", QByteArray("\0\xFF\0", 3)))),
              ID3v2Result::Loaded);
    EXPECT_EQ(v24.Title(), QString::fromUtf8("ÿÿ-Title"));
    EXPECT_EQ(v24.Frames()[1].Stream, QByteArray("\0\xFF\0", 3));

    // FF 00 00 FF 00 FF becomes FF 00 FF FF. Each zero directly after an FF is removed once, and
    // the second zero of FF 00 00 stays.
    TId3v2Frame frame;
    frame.Stream = QByteArray("\xFF\0\0\xFF\0\xFF", 6);
    frame.RemoveUnsynchronisation();
    EXPECT_EQ(frame.Stream, QByteArray("\xFF\0\xFF\xFF", 4));
}

TEST(ID3v2Tag, DecodesFrameFlagsAndSkipsTheirExtraBytes) {
    TId3v2Frame v3;
    // 0xE0E0 sets the three status bits and three format bits of version 3. With the true
    // argument, all eight flags then read true.
    v3.Flags = 0xE0E0;
    v3.DecodeFlags3(true);
    EXPECT_TRUE(v3.TagAlterPreservation && v3.FileAlterPreservation && v3.ReadOnly && v3.Compressed &&
                v3.Encrypted && v3.GroupingIdentity && v3.Unsynchronised && v3.DataLengthIndicator);
    TId3v2Frame v4;
    // Version 4 keeps its status bits in 0x7000 and its format bits in 0x004F, a different layout
    // from version 3.
    v4.Flags = 0x7000 | 0x004F;
    v4.DecodeFlags4();
    EXPECT_TRUE(v4.TagAlterPreservation && v4.FileAlterPreservation && v4.ReadOnly && v4.GroupingIdentity &&
                v4.Compressed && v4.Encrypted && v4.Unsynchronised && v4.DataLengthIndicator);

    // Grouped frames carry a group byte; a data length indicator 4 synchsafe bytes.
    TId3v2TagReader tag3;
    // Flag 0x0020 adds a group byte, 07, before the data. It is stored as GroupIdentifier, and the
    // text starts after it.
    ASSERT_EQ(LoadBytes(tag3, Tag(3, Frame23("TIT2", Text(0, "grouped"), 0x0020, "\x07") +
                                         Frame23("TPE1", Text(0, "after")))),
              ID3v2Result::Loaded);
    EXPECT_EQ(tag3.Frames()[0].GroupIdentifier, 7);
    EXPECT_EQ(tag3.Title(), "grouped");
    EXPECT_EQ(tag3.Artist(), "after");

    TId3v2TagReader tag4;
    const QByteArray text = Text(0, "indicated");
    // 0x0041 adds group byte 09, then the length as 4 synchsafe bytes. All five bytes must be
    // skipped to read "indicated" while keeping the length.
    ASSERT_EQ(LoadBytes(tag4, Tag(4, Frame24("TIT2", text, 0x0041, "\x09" + Synchsafe(quint32(text.size()))) +
                                         Frame24("TPE1", Text(0, "after")))),
              ID3v2Result::Loaded);
    EXPECT_EQ(tag4.Frames()[0].DataLengthIndicatorValue, quint32(text.size()));
    EXPECT_EQ(tag4.Title(), "indicated");
    EXPECT_EQ(tag4.Artist(), "after");

    // Compressed or encrypted data is no text.
    TId3v2TagReader hidden;
    // Version 3 flag 0x0080 adds a 4-byte size and flag 0x0040 a method byte. The data stays
    // undecoded in Stream, and both values read empty.
    ASSERT_EQ(LoadBytes(hidden, Tag(3, Frame23("TIT2", "x\x9C\x01\x02", 0x0080, BigEndian(40, 4)) +
                                           Frame23("TPE1", "\x01\x02\x03", 0x0040, "\x80"))),
              ID3v2Result::Loaded);
    EXPECT_EQ(hidden.Frames()[0].Stream, QByteArray("x\x9C\x01\x02"));
    EXPECT_EQ(hidden.Title(), "");
    EXPECT_EQ(hidden.Artist(), "");
}

TEST(ID3v2Tag, ReadsExtendedHeaders) {
    const QByteArray frames = Frame23("TIT2", Text(0, "T"));
    TId3v2TagReader v3;
    // The bytes are size 10, flags 8000 for a CRC, 4 padding-size bytes, then the CRC. Data keeps
    // everything after the flags.
    const QByteArray ext3 = BigEndian(10, 4) + BigEndian(0x8000, 2) + BigEndian(0, 4) + "CRC!";
    ASSERT_EQ(LoadBytes(v3, Tag(3, ext3 + frames, 0x40)), ID3v2Result::Loaded);
    EXPECT_TRUE(v3.ExtHeader());
    EXPECT_TRUE(v3.ExtHeader3().CRCPresent);
    EXPECT_EQ(v3.ExtHeader3().Data, BigEndian(0, 4) + "CRC!");
    EXPECT_EQ(v3.Title(), "T");

    TId3v2TagReader v4;
    // The synchsafe size 14 counts every byte here: size 4, flag count 1, flags 30 for CRC and
    // restrictions, length 5 with 5 CRC bytes, then length 1 with A5. A5 in bits is 10 1 00 1 01,
    // giving tag size 2, text encoding 1 and image size 1.
    const QByteArray ext4 = Synchsafe(14) + "\x01\x30" + "\x05" + Synchsafe(1) + "\x01" + "\x01" + "\xA5";
    ASSERT_EQ(LoadBytes(v4, Tag(4, ext4 + Frame24("TIT2", Text(0, "T4")), 0x40)), ID3v2Result::Loaded);
    EXPECT_TRUE(v4.ExtHeader4().CRCPresent);
    EXPECT_TRUE(v4.ExtHeader4().TagRestrictions);
    EXPECT_EQ(v4.ExtHeader4().TagSizeRestriction, 2);
    EXPECT_EQ(v4.ExtHeader4().TextEncodingRestriction, 1);
    EXPECT_EQ(v4.ExtHeader4().ImageSizeRestriction, 1);
    EXPECT_EQ(v4.Title(), "T4");

    // The flag without the header: a frame follows at once.
    TId3v2TagReader none;
    ASSERT_EQ(LoadBytes(none, Tag(3, frames, 0x40)), ID3v2Result::Loaded);
    EXPECT_FALSE(none.ExtHeader());
    EXPECT_EQ(none.Title(), "T");
}

TEST(ID3v2Tag, ReadsThreeCharacterFramesInLaterVersions) {
    // Identifier, 4 skipped bytes, size of 3 bytes least significant first.
    const QByteArray title = Text(0, "Strange");
    const QByteArray strange = "TT2" + QByteArray(4, '\x11') + LittleEndian(quint32(title.size()), 3) + title;
    const QByteArray artist = Text(0, "Four");
    const QByteArray fourAfter =
        "TPE1" + QByteArray(3, '\x22') + LittleEndian(quint32(artist.size()), 3) + artist;
    TId3v2TagReader tag;
    // Both frame headers are 10 bytes, 3+4+3 and 4+3+3, with the size in the last 3 bytes,
    // little-endian. Once StrangeTag is set, the four-letter frame is read in the same layout.
    ASSERT_EQ(LoadBytes(tag, Tag(3, strange + fourAfter)), ID3v2Result::Loaded);
    EXPECT_TRUE(tag.StrangeTag());
    EXPECT_EQ(tag.Title(), "Strange");
    EXPECT_EQ(tag.Artist(), "Four");
}

TEST(ID3v2Tag, SkipsTheDataOfFramesNoValueReads) {
    // No value reads APIC, so its 5000 bytes are skipped: Size is kept and Stream is left empty.
    const QByteArray picture = Frame23("APIC", QByteArray(5000, '\x7F')) + Frame23("TIT2", Text(0, "after"));
    TId3v2TagReader tag;
    ASSERT_EQ(LoadBytes(tag, Tag(3, picture)), ID3v2Result::Loaded);
    EXPECT_EQ(tag.Frames()[0].Size, 5000u);
    EXPECT_TRUE(tag.Frames()[0].Stream.isEmpty());
    EXPECT_EQ(tag.Title(), "after");

    // With KeepAllFrameData on, the bytes of every frame are kept.
    tag.SetKeepAllFrameData(true);
    ASSERT_EQ(LoadBytes(tag, Tag(3, picture)), ID3v2Result::Loaded);
    EXPECT_EQ(tag.Frames()[0].Stream, QByteArray(5000, '\x7F'));

    // A skipped frame cut by the end of the file is still dropped.
    tag.SetKeepAllFrameData(false);
    // Cut at 200 bytes, the tag ends inside APIC. The load still succeeds, and only TIT2 is
    // counted.
    ASSERT_EQ(LoadBytes(tag, Tag(3, Frame23("TIT2", Text(0, "kept")) + picture).left(200)),
              ID3v2Result::Loaded);
    EXPECT_EQ(tag.FrameCount(), 1);
}
