// Photo metadata through libexiv2: the bytes handed over without a copy, the facts read off its metadata.
#include "meta/imageMetadata.h"

#include "base/tobrixError.h"
#include "meta/bytesIo.h"
#include "meta/imageSignature.h"
#include "meta/jpegExifDate.h"
#include "meta/metaStrings.h"
#include "platform/fileOpen.h"

#include <exiv2/exiv2.hpp>
#include <exiv2/webpimage.hpp>

#include <QDate>
#include <QTime>
#include <algorithm>
#include <cstring>
#include <limits>
#include <mutex>

using namespace MetaStrings;

namespace {
// The library's global set-up, once: its XMP parser must be initialised before threads use it, its
// messages would otherwise go to the terminal, and HEIF/AVIF/CR3 reading is off until asked for.
void InitLibrary() {
    static std::once_flag once;
    std::call_once(once, [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::XmpParser::initialize();
#ifdef EXV_ENABLE_BMFF
        Exiv2::enableBMFF(true);
#endif
    });
}

QString FromLibrary(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size())).trimmed();
}

std::optional<Platform::TDateTimeValue> ExifDateTaken(const Exiv2::ExifData& exif) {
    for (const auto& [dateKey, subSecondsKey] : ExifDateKeys) {
        const auto found = exif.findKey(Exiv2::ExifKey(dateKey));
        if (found == exif.end())
            continue;
        const auto fraction = exif.findKey(Exiv2::ExifKey(subSecondsKey));
        if (const auto taken = Meta::DateTimeOfText(
                FromLibrary(found->toString()),
                fraction == exif.end() ? QString() : FromLibrary(fraction->toString()), false))
            return taken;
    }
    return std::nullopt;
}

std::optional<Platform::TDateTimeValue> XmpDateTaken(const Exiv2::XmpData& xmp) {
    for (const char* key : XmpDateKeys) {
        const auto found = xmp.findKey(Exiv2::XmpKey(key));
        if (found == xmp.end())
            continue;
        if (const auto taken = Meta::DateTimeOfText(FromLibrary(found->toString()), QString(), true))
            return taken;
    }
    return std::nullopt;
}

} // namespace

namespace Meta {
// Beside the reader, not with the first bytes' checks: those are read without the library.
bool IsImageType(int libraryType) {
    using namespace Exiv2::ImageType;
    constexpr int imageTypes[] = {jpeg, tiff, cr2, crw, mrw, rw2, orf, raf, png,
                                  webp, gif,  bmp, psd, jp2, pgf, eps, bmff};
    return std::find(std::begin(imageTypes), std::end(imageTypes), libraryType) != std::end(imageTypes);
}

// The image object keeps the decoded metadata. The bytes it was read from stay while it lives, since the
// library's objects may keep pointers into them.
struct TImageMetadata::TData {
    std::unique_ptr<TByteSource> Source;
    std::unique_ptr<Exiv2::Image> Image;

    const Exiv2::ExifData& Exif() const { return Image->exifData(); }
    const Exiv2::IptcData& Iptc() const { return Image->iptcData(); }
    const Exiv2::XmpData& Xmp() const { return Image->xmpData(); }

    // Opens the file for reading its bytes on demand, within limit; returns its size.
    qint64 Open(const QString& fileName, const Platform::TReadLimit& limit);
    void Read(qint64 size, const QString& name);
    // Why the file's metadata could not be read: it looks damaged when reading it was stopped at the file's
    // limit, else it is no image the library reads.
    ETobrixError Failure(const QString& name) const;
};

qint64 TImageMetadata::TData::Open(const QString& fileName, const Platform::TReadLimit& limit) {
    Platform::TFileError error;
    // A pipe or a device is refused unopened: reading it could block or never end.
    std::unique_ptr<Platform::TReadOnlyFile> file = Platform::TReadOnlyFile::Open(fileName, &error);
    if (!file)
        throw ETobrixError(MsgCannotOpen.arg(fileName, error.Reason));
    file->SetReadLimit(limit);
    auto source = std::make_unique<TFileSource>(std::move(file));
    const qint64 size = source->Size();
    Source = std::move(source);
    return size;
}

ETobrixError TImageMetadata::TData::Failure(const QString& name) const {
    return ETobrixError((Source->LimitReached() ? MsgReadingGivenUp : MsgNotAnImage).arg(name));
}

void TImageMetadata::TData::Read(qint64 size, const QString& name) {
    InitLibrary();
    if (size <= 0 || size > std::numeric_limits<long>::max())
        throw ETobrixError(MsgNotAnImage.arg(name));
    // The library reads sound and video files too, with parsers that damaged files crash or hang: it gets
    // only files that start as an image does.
    const long headSize = long(std::min<qint64>(size, ImageHeadBytes));
    const Exiv2::byte* head = Source->UpTo(headSize);
    if (!head || !IsImageHead(QByteArrayView(head, headSize)))
        throw Failure(name);
    try {
        // The library's 0.27 interface hands its objects over in std::auto_ptr.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        Exiv2::BasicIo::AutoPtr io(new TBytesIo(*Source, long(size), name.toStdString()));
        Image.reset(Exiv2::ImageFactory::open(io).release());
#pragma GCC diagnostic pop
        // The library's own choice of reader must be an image's too, before that reader parses anything.
        if (!Image || !IsImageType(Image->imageType()))
            throw Failure(name);
        Image->readMetadata();
    } catch (const ETobrixError&) {
        throw;
    } catch (const std::exception&) {
        // Unknown formats and damaged files alike: the library's own wording would mean nothing to a user.
        throw Failure(name);
    }
    // Metadata read up to the limit may lack what lies beyond it: none of it is trusted.
    if (Source->LimitReached())
        throw Failure(name);
}

TImageMetadata::TImageMetadata(std::unique_ptr<TData> data)
    : FData(std::move(data)) {}
TImageMetadata::TImageMetadata(TImageMetadata&&) noexcept = default;
TImageMetadata& TImageMetadata::operator=(TImageMetadata&&) noexcept = default;
TImageMetadata::~TImageMetadata() = default;

TImageMetadata TImageMetadata::ReadBytes(const char* data, qint64 size, const QString& name) {
    auto result = std::make_unique<TData>();
    result->Source = std::make_unique<TMemorySource>(data);
    result->Read(size, name);
    return TImageMetadata(std::move(result));
}

TImageMetadata TImageMetadata::ReadFile(const QString& fileName) {
    return ReadFile(fileName, Platform::MetadataReadLimit);
}

TImageMetadata TImageMetadata::ReadFile(const QString& fileName, const Platform::TReadLimit& limit) {
    auto result = std::make_unique<TData>();
    const qint64 size = result->Open(fileName, limit);
    result->Read(size, fileName);
    return TImageMetadata(std::move(result));
}

std::optional<Platform::TDateTimeValue> TImageMetadata::DateTaken() const {
    if (const auto taken = ExifDateTaken(FData->Exif()))
        return taken;
    return XmpDateTaken(FData->Xmp());
}

QString TImageMetadata::Value(const QString& key) const {
    const std::string name = key.toStdString();
    try {
        if (key.startsWith(u"Exif.")) {
            const auto found = FData->Exif().findKey(Exiv2::ExifKey(name));
            if (found == FData->Exif().end())
                return QString();
            // A user comment prints with its character set in front; people want the words.
            if (const auto* comment = dynamic_cast<const Exiv2::CommentValue*>(&found->value()))
                return FromLibrary(comment->comment());
            return FromLibrary(found->print(&FData->Exif()));
        }
        if (key.startsWith(u"Iptc.")) {
            const Exiv2::IptcKey iptcKey(name);
            QStringList values;
            for (const Exiv2::Iptcdatum& datum : FData->Iptc()) {
                if (datum.key() == iptcKey.key())
                    values.append(FromLibrary(datum.print()));
            }
            return values.join(QStringLiteral(", "));
        }
        if (key.startsWith(u"Xmp.")) {
            const auto found = FData->Xmp().findKey(Exiv2::XmpKey(name));
            if (found == FData->Xmp().end())
                return QString();
            if (const auto* languages = dynamic_cast<const Exiv2::LangAltValue*>(&found->value())) {
                const auto text = languages->value_.find("x-default");
                return FromLibrary(text != languages->value_.end() ? text->second
                                   : languages->value_.empty()     ? std::string()
                                                                   : languages->value_.begin()->second);
            }
            return FromLibrary(found->print());
        }
    } catch (const std::exception&) {
        // An unknown tag name or XMP prefix.
    }
    throw ETobrixError(MsgInvalidKey.arg(key));
}

std::optional<Platform::TDateTimeValue> TImageMetadata::DateTakenOf(std::unique_ptr<TData> data, qint64 size,
                                                                    const QString& name) {
    // Most photos are JPEG files with the moment in their Exif block: the own reader of that block spares
    // the library's decoding of the rest of the file's metadata (the XMP packet above all).
    if (const auto taken = JpegExifDateTaken(
            [&data](qint64 end) {
                return end > std::numeric_limits<long>::max() ? nullptr : data->Source->UpTo(long(end));
            },
            size))
        return *taken;
    data->Read(size, name);
    return TImageMetadata(std::move(data)).DateTaken();
}

std::optional<Platform::TDateTimeValue> TImageMetadata::FindDateTaken(const QString& fileName) {
    auto data = std::make_unique<TData>();
    const qint64 size = data->Open(fileName, Platform::MetadataReadLimit);
    return DateTakenOf(std::move(data), size, fileName);
}

Platform::TDateTimeValue TImageMetadata::ReadDateTaken(const QString& fileName) {
    const std::optional<Platform::TDateTimeValue> taken = FindDateTaken(fileName);
    if (!taken)
        throw ETobrixError(MsgNoDateTaken.arg(fileName));
    return *taken;
}

Platform::TDateTimeValue TImageMetadata::DateTakenOfBytes(const char* data, qint64 size,
                                                          const QString& name) {
    auto result = std::make_unique<TData>();
    result->Source = std::make_unique<TMemorySource>(data);
    const std::optional<Platform::TDateTimeValue> taken = DateTakenOf(std::move(result), size, name);
    if (!taken)
        throw ETobrixError(MsgNoDateTaken.arg(name));
    return *taken;
}

Platform::TDateTimeValue ReadDateTaken(const QString& fileName) {
    return TImageMetadata::ReadDateTaken(fileName);
}

std::optional<Platform::TDateTimeValue> FindDateTaken(const QString& fileName) {
    return TImageMetadata::FindDateTaken(fileName);
}
} // namespace Meta
