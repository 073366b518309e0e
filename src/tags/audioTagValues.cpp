// The eleven tag values of a file: the own readers, then TagLib for files they find no tag in.
#include "tags/audioTagValues.h"

#include "tags/id3v2TagReader.h"
#include "tags/tagLibReader.h"

namespace {
// An APE tag right before the ID3v1 tag (as MP3, WavPack and Musepack files keep both): TagLib reads it, with
// values longer than ID3v1's 30 characters.
bool ApeTagBeforeID3v1(Platform::TReadOnlyFile& file) {
    constexpr qint64 Id3v1Length = 128;
    constexpr qint64 ApeFooterLength = 32;
    constexpr char Mark[] = "APETAGEX";
    char bytes[sizeof Mark - 1];
    const qint64 at = file.Size() - Id3v1Length - ApeFooterLength;
    return at >= 0 && file.ReadKeepingEnds(at, bytes, sizeof bytes) == qint64(sizeof bytes) &&
           QByteArrayView(bytes, sizeof bytes) == QByteArrayView(Mark);
}
} // namespace

TAudioTags ReadAudioTags(const QString& fileName, TLegacyCodePage codePage) {
    TAudioTags tags;
    TId3v2TagReader tag;
    tag.SetLegacyCodePage(codePage);
    std::unique_ptr<Platform::TReadOnlyDevice> open;
    tags.Result = tag.LoadFromFile(fileName, &open);
    if (tags.Result == ID3v2Result::Loaded) {
        tags.Source = tag.ApeTag() ? TTagSource::Ape : tag.ID3v1Tag() ? TTagSource::Id3v1 : TTagSource::Id3v2;
        tags.Id3v2Version = tag.MajorVersion();
        tags.Values = {tag.Artist(),  tag.Title(),     tag.Album(), tag.Track(),
                       tag.Genre(),   tag.Comment(),   tag.Year(),  tag.Composer(),
                       tag.Encoder(), tag.Copyright(), tag.WebURL()};
        return tags;
    }
    // Only a file the own readers opened and found no ID3v2 tag in goes on: a damaged one is theirs.
    if (tags.Result != ID3v2Result::NoTag)
        return tags;
    const TId3v1TagReader* id3v1 = tag.LoneID3v1Tag();
    if (!id3v1 || ApeTagBeforeID3v1(open->File())) {
        if (ReadTagLibValues(fileName, tags.Values, tags.TagLibSource, &open->File())) {
            tags.Source = TTagSource::TagLib;
            return tags;
        }
    }
    // A lone ID3v1 tag, read in the legacy code page as the own readers read it.
    if (id3v1) {
        tags.Source = TTagSource::Id3v1;
        tags.Values = {id3v1->Artist(), id3v1->Title(),   id3v1->Album(), id3v1->TrackAsString(),
                       id3v1->Genre(),  id3v1->Comment(), id3v1->Year(),  QString(),
                       QString(),       QString(),        QString()};
    }
    return tags;
}
