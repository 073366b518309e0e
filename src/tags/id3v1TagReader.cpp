// The ID3v1 and ID3v1.1 tag reader: fixed fields in the last 128 bytes, decoded in the legacy code page.
#include "tags/id3v1TagReader.h"
#include "base/textCase.h"
#include "tags/tagStream.h"
#include "tags/tagStrings.h"

#include "platform/fileOpen.h"
#include <array>

namespace {
// The ID3v1 tag's fixed size: the 3-byte mark plus its fields, all within the last 128 bytes.
constexpr qint64 TagLength = 128;

// Takes at most length bytes from offset and stops at the first zero byte. A field that fills its
// whole width has no terminator and is taken in full. The bytes are decoded in the given code
// page, then control characters are trimmed.
QString Field(const std::array<char, TagLength>& tag, int offset, int length, TLegacyCodePage codePage) {
    const char* begin = tag.data() + offset;
    qsizetype used = 0;
    while (used < length && begin[used] != '\0')
        ++used;
    return Base::TrimControl(Platform::DecodeLegacy(QByteArrayView(begin, used), codePage));
}
} // namespace

// Any index outside the name table, negative or too large, falls back to the GenreOther entry, so
// every genre byte yields some name.
QString ID3v1GenreName(int index) {
    if (index < 0 || index >= int(TagStrings::GenreNames.size()))
        index = TagStrings::GenreOther;
    return QString::fromLatin1(TagStrings::GenreNames[index]);
}

TId3v1TagReader::TId3v1TagReader(TLegacyCodePage codePage)
    : FCodePage(codePage) {
    Clear();
}

void TId3v1TagReader::Clear() {
    FFileName.clear();
    FLoaded = false;
    FHasTrackNumber = false;
    FTitle.clear();
    FArtist.clear();
    FAlbum.clear();
    FYear.clear();
    FComment.clear();
    FTrack = 0;
    FGenre.clear();
}

QString TId3v1TagReader::TrackAsString() const {
    return FTrack == 0 ? QString() : QString::number(FTrack);
}

// Only a NotFound open error is reported as FileNotFound; any other failure to open reports NoTag.
// FFileName is set only when a tag was loaded.
int TId3v1TagReader::LoadFromFile(const QString& fileName) {
    Platform::TFileError error;
    const std::unique_ptr<QIODevice> file = Platform::OpenReadOnlyDevice(fileName, &error);
    if (!file)
        return error.Kind == Platform::TFileErrorKind::NotFound ? ID3v1Result::FileNotFound
                                                                : ID3v1Result::NoTag;
    const int result = LoadFromStream(*file);
    if (result == ID3v1Result::Loaded)
        FFileName = fileName;
    return result;
}

// The tag array starts zeroed. On a device shorter than 128 bytes, the read starts at 0 and
// returns fewer bytes, and the rest stay zero. Only a negative read count is an error.
int TId3v1TagReader::LoadFromStream(QIODevice& tagStream) {
    FLoaded = false;
    std::array<char, TagLength> tag{};
    const qint64 size = tagStream.size();
    if (!tagStream.seek(size > TagLength ? size - TagLength : 0)) {
        Clear();
        return ID3v1Result::ReadError;
    }
    if (tagStream.read(tag.data(), TagLength) < 0) {
        Clear();
        return ID3v1Result::ReadError;
    }
    if (tag[0] != 'T' || tag[1] != 'A' || tag[2] != 'G')
        return ID3v1Result::NoTag;

    // The fields follow the mark in order: title 3–32, artist 33–62, album 63–92, year 93–96,
    // comment 97–126, and byte 127 is the genre.
    FTitle = Field(tag, 3, 30, FCodePage);
    FArtist = Field(tag, 33, 30, FCodePage);
    FAlbum = Field(tag, 63, 30, FCodePage);
    FYear = Field(tag, 93, 4, FCodePage);
    FComment = Field(tag, 97, 30, FCodePage);
    FGenre = ID3v1GenreName(static_cast<quint8>(tag[127]));
    // ID3v1.1 keeps a zero before the track byte; a zero track byte means no track, as in plain ID3v1.
    const auto track = static_cast<quint8>(tag[126]);
    FHasTrackNumber = tag[125] == '\0' && track != 0;
    FTrack = FHasTrackNumber ? track : 0;
    FLoaded = true;
    return ID3v1Result::Loaded;
}
