// The audio tag readers' own texts: frame identifiers, APE keys, ID3v1 genre names and report captions.
#pragma once

#include <QString>
#include <array>

namespace TagStrings {
// ID3v2 frames and APE keys that the eleven tag values come from.
inline constexpr char FrameTitle[] = "TIT2";
inline constexpr char FrameArtist[] = "TPE1";
inline constexpr char FrameAlbum[] = "TALB";
inline constexpr char FrameYear[] = "TYER";
inline constexpr char FrameComment[] = "COMM";
inline constexpr char FrameTrack[] = "TRCK";
inline constexpr char FrameGenre[] = "TCON";
inline constexpr char FrameWebURL[] = "WXXX";
inline constexpr char FrameComposer[] = "TCOM";
inline constexpr char FrameEncoder[] = "TENC";
inline constexpr char FrameCopyright[] = "TCOP";

inline const QString ApeTitle = QStringLiteral("TITLE");
inline const QString ApeArtist = QStringLiteral("ARTIST");
inline const QString ApeAlbum = QStringLiteral("ALBUM");
inline const QString ApeYear = QStringLiteral("YEAR");
inline const QString ApeComment = QStringLiteral("COMMENT");
inline const QString ApeTrack = QStringLiteral("TRACK");
inline const QString ApeGenre = QStringLiteral("GENRE");
inline const QString ApeWebURL = QStringLiteral("URL");
inline const QString ApeComposer = QStringLiteral("COMPOSER");
inline const QString ApeEncoder = QStringLiteral("ENCODER");
inline const QString ApeCopyright = QStringLiteral("COPYRIGHT");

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
inline constexpr int GenreOther = 12;

inline const QString MsgCannotOpen = QStringLiteral("Cannot open file '%1'.");
inline const QString MsgApeTruncated = QStringLiteral("The APE tag ends before its last item.");

inline const QString MsgTagsNeedFiles = QStringLiteral("tobrix: --tags needs at least one file");

// The tag report of the command line: which values custom rules would insert, and why.
inline const QString ReportResult = QStringLiteral("Result: %1 (%2)");
inline const QString ResultLoaded = QStringLiteral("tags read");
inline const QString ResultNoTag = QStringLiteral("no ID3v2 tag found");
inline const QString ResultCannotOpen = QStringLiteral("the file does not exist or cannot be opened");
inline const QString ResultBadVersion = QStringLiteral("unsupported ID3v2 version");
inline const QString ResultBadHeader = QStringLiteral("the ID3v2 header cannot be read");
inline const QString ResultUnknown = QStringLiteral("unknown result");
inline const QString ReportNoValues =
    QStringLiteral("Custom rules leave the <MP3TAG_...> placeholders of this file unchanged.");
inline const QString ReportSource = QStringLiteral("Source: %1");
inline const QString SourceApe = QStringLiteral("APE tag");
inline const QString SourceId3v1 = QStringLiteral("ID3v1 tag (the ID3v2 tag holds none of the main values)");
inline const QString SourceId3v2 = QStringLiteral("ID3v2.%1 tag");
inline const QString ReportValue = QStringLiteral("%1: %2");
inline const QString LabelArtist = QStringLiteral("Artist");
inline const QString LabelTitle = QStringLiteral("Title");
inline const QString LabelAlbum = QStringLiteral("Album");
inline const QString LabelTrack = QStringLiteral("Track");
inline const QString LabelGenre = QStringLiteral("Genre");
inline const QString LabelComment = QStringLiteral("Comment");
inline const QString LabelYear = QStringLiteral("Year");
inline const QString LabelComposer = QStringLiteral("Composer");
inline const QString LabelEncoder = QStringLiteral("Encoder");
inline const QString LabelCopyright = QStringLiteral("Copyright");
inline const QString LabelWebURL = QStringLiteral("URL");
} // namespace TagStrings
