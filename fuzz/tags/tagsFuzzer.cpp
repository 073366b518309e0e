// Feeds arbitrary bytes to the ID3v2, ID3v1 and APE readers and asks every value of them.
#include "base/tobrixError.h"
#include "tags/apeTagReader.h"
#include "tags/id3v1TagReader.h"
#include "tags/id3v2TagReader.h"

#include <QBuffer>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QBuffer buffer;
    buffer.setData(reinterpret_cast<const char*>(data), qsizetype(size));
    buffer.open(QIODevice::ReadOnly);

    TId3v2TagReader tag;
    tag.SetLegacyCodePage(size % 2 ? TLegacyCodePage::Windows1251 : TLegacyCodePage::Windows1252);
    tag.LoadFromStream(buffer);
    qsizetype total = tag.Title().size() + tag.Artist().size() + tag.Album().size() + tag.Year().size() +
                      tag.Comment().size() + tag.Track().size() + tag.Genre().size() + tag.WebURL().size() +
                      tag.Composer().size() + tag.Encoder().size() + tag.Copyright().size();

    buffer.seek(0);
    TId3v1TagReader id3v1;
    if (id3v1.LoadFromStream(buffer) == ID3v1Result::Loaded)
        total += id3v1.Title().size() + id3v1.Comment().size() + id3v1.TrackAsString().size();

    buffer.seek(0);
    TApeTagReader ape;
    try {
        if (ape.LoadFromStream(buffer))
            total += ape.FieldValue(QStringLiteral("title")).size();
    } catch (const ETobrixError&) {
        // A truncated APE tag is reported by an exception; that is the expected outcome here.
    }
    return total < 0 ? 1 : 0;
}
