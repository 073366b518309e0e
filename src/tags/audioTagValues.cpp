// The eleven tag values of a file: the own readers, then TagLib for files they find no tag in.
#include "tags/audioTagValues.h"

#include "tags/kxMp3Id3v2Tag.h"
#include "tags/tagLibReader.h"

TAudioTags ReadAudioTags(const QString& fileName, TLegacyCodePage codePage) {
    TAudioTags tags;
    TkxMp3ID3v2Tag tag;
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
    // Only a file the own readers opened and found nothing in goes on: a damaged ID3v2 tag is theirs, and
    // a lone ID3v1 tag is one they found.
    if (tags.Result != ID3v2Result::NoTag)
        return tags;
    if (tag.EndsWithID3v1())
        return tags;
    if (ReadTagLibValues(fileName, tags.Values, tags.TagLibSource, open ? &open->File() : nullptr))
        tags.Source = TTagSource::TagLib;
    return tags;
}
