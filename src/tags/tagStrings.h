// The audio tag readers' own texts: frame identifiers, APE keys, ID3v1 genre names and report captions.
#pragma once

#include "base/translatable.h"

#include <QString>
#include <array>

namespace TagStrings {
// ID3v2 frames and APE keys that the eleven tag values come from.
inline constexpr char FrameTitle[] = "TIT2";
// Each identifier is a four-letter char array plus its terminating null. Being constexpr, it can
// be compared byte by byte without building a QString.
inline constexpr char FrameArtist[] = "TPE1";
inline constexpr char FrameAlbum[] = "TALB";
// TYER is the year frame of ID3v2.3. ID3v2.4 names the recording time TDRC, which has no constant
// in this list.
inline constexpr char FrameYear[] = "TYER";
// Unlike the T-prefixed text frames, a COMM body starts with an encoding byte, a three-letter
// language and a description before the comment text.
inline constexpr char FrameComment[] = "COMM";
inline constexpr char FrameTrack[] = "TRCK";
inline constexpr char FrameGenre[] = "TCON";
// A WXXX body starts with an encoding byte and a description before the address itself.
inline constexpr char FrameWebURL[] = "WXXX";
inline constexpr char FrameComposer[] = "TCOM";
inline constexpr char FrameEncoder[] = "TENC";
inline constexpr char FrameCopyright[] = "TCOP";

// APEv2 item keys matching the ID3v2 frames above, in the same order, so each value has a frame
// and a key.
inline const QString ApeTitle = QStringLiteral("TITLE");
inline const QString ApeArtist = QStringLiteral("ARTIST");
inline const QString ApeAlbum = QStringLiteral("ALBUM");
inline const QString ApeYear = QStringLiteral("YEAR");
inline const QString ApeComment = QStringLiteral("COMMENT");
inline const QString ApeTrack = QStringLiteral("TRACK");
inline const QString ApeGenre = QStringLiteral("GENRE");
// The key is "URL" even though the matching ID3v2 frame is WXXX.
inline const QString ApeWebURL = QStringLiteral("URL");
inline const QString ApeComposer = QStringLiteral("COMPOSER");
inline const QString ApeEncoder = QStringLiteral("ENCODER");
inline const QString ApeCopyright = QStringLiteral("COPYRIGHT");

// A file extension written in lower case and without its leading dot.
inline const QString ApeExtension = QStringLiteral("ape");

// The standard ID3v1 list (0-79) followed by the Winamp extension (80-147).
inline constexpr std::array<const char*, 148> GenreNames{"Blues",
                                                         "Classic Rock",
                                                         "Country",
                                                         "Dance",
                                                         "Disco",
                                                         "Funk",
                                                         "Grunge",
                                                         "Hip-Hop",
                                                         "Jazz",
                                                         "Metal",
                                                         "New Age",
                                                         "Oldies",
                                                         "Other",
                                                         "Pop",
                                                         "R&B",
                                                         "Rap",
                                                         "Reggae",
                                                         "Rock",
                                                         "Techno",
                                                         "Industrial",
                                                         "Alternative",
                                                         "Ska",
                                                         "Death Metal",
                                                         "Pranks",
                                                         "Soundtrack",
                                                         "Euro-Techno",
                                                         "Ambient",
                                                         "Trip-Hop",
                                                         "Vocal",
                                                         "Jazz+Funk",
                                                         "Fusion",
                                                         "Trance",
                                                         "Classical",
                                                         "Instrumental",
                                                         "Acid",
                                                         "House",
                                                         "Game",
                                                         "Sound Clip",
                                                         "Gospel",
                                                         "Noise",
                                                         "AlternRock",
                                                         "Bass",
                                                         "Soul",
                                                         "Punk",
                                                         "Space",
                                                         "Meditative",
                                                         "Instrumental Pop",
                                                         "Instrumental Rock",
                                                         "Ethnic",
                                                         "Gothic",
                                                         "Darkwave",
                                                         "Techno-Industrial",
                                                         "Electronic",
                                                         "Pop-Folk",
                                                         "Eurodance",
                                                         "Dream",
                                                         "Southern Rock",
                                                         "Comedy",
                                                         "Cult",
                                                         "Gangsta",
                                                         "Top 40",
                                                         "Christian Rap",
                                                         "Pop/Funk",
                                                         "Jungle",
                                                         "Native American",
                                                         "Cabaret",
                                                         "New Wave",
                                                         "Psychadelic",
                                                         "Rave",
                                                         "Showtunes",
                                                         "Trailer",
                                                         "Lo-Fi",
                                                         "Tribal",
                                                         "Acid Punk",
                                                         "Acid Jazz",
                                                         "Polka",
                                                         "Retro",
                                                         "Musical",
                                                         "Rock & Roll",
                                                         "Hard Rock",
                                                         "Folk",
                                                         "Folk-Rock",
                                                         "National Folk",
                                                         "Swing",
                                                         "Fast Fusion",
                                                         "Bebob",
                                                         "Latin",
                                                         "Revival",
                                                         "Celtic",
                                                         "Bluegrass",
                                                         "Avantgarde",
                                                         "Gothic Rock",
                                                         "Progressive Rock",
                                                         "Psychedelic Rock",
                                                         "Symphonic Rock",
                                                         "Slow Rock",
                                                         "Big Band",
                                                         "Chorus",
                                                         "Easy Listening",
                                                         "Acoustic",
                                                         "Humour",
                                                         "Speech",
                                                         "Chanson",
                                                         "Opera",
                                                         "Chamber Music",
                                                         "Sonata",
                                                         "Symphony",
                                                         "Booty Bass",
                                                         "Primus",
                                                         "Porn Groove",
                                                         "Satire",
                                                         "Slow Jam",
                                                         "Club",
                                                         "Tango",
                                                         "Samba",
                                                         "Folklore",
                                                         "Ballad",
                                                         "Power Ballad",
                                                         "Rhythmic Soul",
                                                         "Freestyle",
                                                         "Duet",
                                                         "Punk Rock",
                                                         "Drum Solo",
                                                         "A capella",
                                                         "Euro-House",
                                                         "Dance Hall",
                                                         "Goa",
                                                         "Drum & Bass",
                                                         "Club-House",
                                                         "Hardcore",
                                                         "Terror",
                                                         "Indie",
                                                         "BritPop",
                                                         "Negerpunk",
                                                         "Polsk Punk",
                                                         "Beat",
                                                         "Christian Gangsta Rap",
                                                         "Heavy Metal",
                                                         "Black Metal",
                                                         "Crossover",
                                                         "Contemporary Christian",
                                                         "Christian Rock",
                                                         "Merengue",
                                                         "Salsa",
                                                         "Trash Metal",
                                                         "Anime",
                                                         "JPop",
                                                         "SynthPop"};
// The index of "Other" in GenreNames: Blues is 0, Oldies is 11, so Other is 12.
inline constexpr int GenreOther = 12;

// These three become the error of a custom rule, and so of a log file's Error record: plain, like the
// other texts of a log.
inline const QString MsgCannotOpen = QStringLiteral("Cannot open file '%1'.");
// Unlike the two messages around it, this one has no %1, so it is used without arg().
inline const QString MsgApeTruncated = QStringLiteral("The APE tag ends before its last item.");
// A file whose tags kept a reader going far beyond any tag (a forged size, a loop in a damaged file).
inline const QString MsgTagReadingGivenUp =
    QStringLiteral("The tags of '%1' were not read: the file looks damaged, as reading it went on far longer "
                   "than any tag takes.");

// QT_TRANSLATE_NOOP only marks the literal for extraction and returns it unchanged. The
// translation is looked up later under the "Tags" context, so the context string given here must
// match the one inside the macro.
inline constexpr TTranslatable MsgTagsNeedFiles{
    "Tags", QT_TRANSLATE_NOOP("Tags", "tobrix: --tags needs at least one file")};

// The tag report of the command line: which values custom rules would insert, and why. Read by a person.
inline constexpr TTranslatable ReportResult{"Tags", QT_TRANSLATE_NOOP("Tags", "Result: %1 (%2)")};
// These captions fill %2 of ReportResult, one per ID3v2Result value, and are chosen by ResultText
// in tagReport.cpp.
inline constexpr TTranslatable ResultLoaded{"Tags", QT_TRANSLATE_NOOP("Tags", "tags read")};
inline constexpr TTranslatable ResultNoTag{"Tags", QT_TRANSLATE_NOOP("Tags", "no ID3v2 tag found")};
inline constexpr TTranslatable ResultCannotOpen{
    "Tags", QT_TRANSLATE_NOOP("Tags", "the file does not exist or cannot be opened")};
inline constexpr TTranslatable ResultBadVersion{"Tags",
                                                QT_TRANSLATE_NOOP("Tags", "unsupported ID3v2 version")};
// ReportTags shows this caption for ID3v2Result::ReadFailed, even though the constant's name
// speaks of the header.
inline constexpr TTranslatable ResultBadHeader{"Tags",
                                               QT_TRANSLATE_NOOP("Tags", "the ID3v2 header cannot be read")};
// Shown for any result number that ResultText does not list.
inline constexpr TTranslatable ResultUnknown{"Tags", QT_TRANSLATE_NOOP("Tags", "unknown result")};
// This text replaces the Source line and all value lines when no reader found a value. The angle
// brackets are part of the text itself.
inline constexpr TTranslatable ReportNoValues{
    "Tags",
    QT_TRANSLATE_NOOP("Tags", "Custom rules leave the <MP3TAG_...> placeholders of this file unchanged.")};
// %1 is filled with one of the five source captions below, some of which carry their own argument.
inline constexpr TTranslatable ReportSource{"Tags", QT_TRANSLATE_NOOP("Tags", "Source: %1")};
inline constexpr TTranslatable SourceApe{"Tags", QT_TRANSLATE_NOOP("Tags", "APE tag")};
// Chosen when an ID3v1 tag supplied the values and the ID3v2 result is anything other than NoTag.
inline constexpr TTranslatable SourceId3v1{
    "Tags", QT_TRANSLATE_NOOP("Tags", "ID3v1 tag (the ID3v2 tag holds none of the main values)")};
// Chosen when an ID3v1 tag supplied the values and the ID3v2 reader returned NoTag.
inline constexpr TTranslatable SourceId3v1Alone{
    "Tags", QT_TRANSLATE_NOOP("Tags", "ID3v1 tag (the file has no ID3v2 tag)")};
// %1 takes the minor version number, so 3 gives "ID3v2.3 tag".
inline constexpr TTranslatable SourceId3v2{"Tags", QT_TRANSLATE_NOOP("Tags", "ID3v2.%1 tag")};
// The container and tag names that fill it are the formats' own names, left untranslated.
inline constexpr TTranslatable SourceTagLib{"Tags", QT_TRANSLATE_NOOP("Tags", "%1 (read by TagLib)")};
// Takes the label first and the made-visible value second. For example, LabelAlbum with "Live"
// gives "Album: Live".
inline constexpr TTranslatable ReportValue{"Tags", QT_TRANSLATE_NOOP("Tags", "%1: %2")};
// Each label names one TTagValue. The order in which they appear in the report is set by the table
// in ReportTags.
inline constexpr TTranslatable LabelArtist{"Tags", QT_TRANSLATE_NOOP("Tags", "Artist")};
inline constexpr TTranslatable LabelTitle{"Tags", QT_TRANSLATE_NOOP("Tags", "Title")};
inline constexpr TTranslatable LabelAlbum{"Tags", QT_TRANSLATE_NOOP("Tags", "Album")};
inline constexpr TTranslatable LabelTrack{"Tags", QT_TRANSLATE_NOOP("Tags", "Track")};
inline constexpr TTranslatable LabelGenre{"Tags", QT_TRANSLATE_NOOP("Tags", "Genre")};
inline constexpr TTranslatable LabelComment{"Tags", QT_TRANSLATE_NOOP("Tags", "Comment")};
inline constexpr TTranslatable LabelYear{"Tags", QT_TRANSLATE_NOOP("Tags", "Year")};
inline constexpr TTranslatable LabelComposer{"Tags", QT_TRANSLATE_NOOP("Tags", "Composer")};
inline constexpr TTranslatable LabelEncoder{"Tags", QT_TRANSLATE_NOOP("Tags", "Encoder")};
inline constexpr TTranslatable LabelCopyright{"Tags", QT_TRANSLATE_NOOP("Tags", "Copyright")};
// The caption for the WebURL value, written like the APE key "URL".
inline constexpr TTranslatable LabelWebURL{"Tags", QT_TRANSLATE_NOOP("Tags", "URL")};
} // namespace TagStrings
