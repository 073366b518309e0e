// The eleven tag values that the <MP3TAG_...> placeholders insert, whichever reader found them.
#pragma once

#include "platform/codePage.h"

#include <QString>
#include <array>

enum class TTagValue {
    Artist,
    Title,
    Album,
    Track,
    Genre,
    Comment,
    Year,
    Composer,
    Encoder,
    Copyright,
    WebURL
};
inline constexpr int TagValueCount = 11;

using TTagValues = std::array<QString, TagValueCount>;

// Which reader found the values.
enum class TTagSource { None, Ape, Id3v1, Id3v2, TagLib };

// What custom rules get for one file.
struct TAudioTags {
    int Result = 0;                       // the own readers' load result (ID3v2Result)
    TTagSource Source = TTagSource::None; // None: the placeholders stay as written
    int Id3v2Version = 0;                 // the major version of an ID3v2 source
    QString TagLibSource;                 // the container and tag TagLib read ("FLAC file, Vorbis comment")
    TTagValues Values;

    bool Found() const { return Source != TTagSource::None; }

    const QString& operator[](TTagValue value) const { return Values[size_t(value)]; }
};

// The own readers first (APE for ".ape" files, ID3v2 with its ID3v1 fallback), their order of sources
// untouched; for a file in which they find no ID3v2 tag, TagLib's generic properties. A file whose only tag
// is an ID3v1 tag gets its values (Source Id3v1, Result NoTag), unless an APE tag precedes it, which TagLib
// reads. Raises ETobrixError when reading the file's tags was given up (Platform::MetadataReadLimit).
TAudioTags ReadAudioTags(const QString& fileName, TLegacyCodePage codePage = TLegacyCodePage::Windows1252);
