// The Exif, IPTC and XMP metadata of a photo, read through libexiv2, and the facts rules ask of it.
//
// Use:
//     const Meta::TImageMetadata metadata = Meta::TImageMetadata::ReadFile(path); // throws ETobrixError
//     const std::optional<Platform::TDateTimeValue> taken = metadata.DateTaken();
//     const QString model = metadata.Value(QStringLiteral("Exif.Image.Model"));
// Only the metadata is read, never the picture's data: the file's first kilobytes, where most formats keep
// it, and for formats that keep it further in (TIFF, the RAW formats) the pages that hold it in the mapped
// file. Only image files reach the library, told by their first bytes; reading one stops at
// Platform::MetadataReadLimit, so that a damaged file cannot keep it going.
#pragma once

#include "platform/dateTime.h"
#include "platform/fileOpen.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

namespace Meta {
class TImageMetadata {
public:
    // The metadata of the image file. Throws ETobrixError, with a message naming the file, when the file
    // cannot be opened, is not an image whose metadata the library reads, or reading it reached the limit.
    static TImageMetadata ReadFile(const QString& fileName);
    // The same within another limit than the metadata readers' own (the media module does not offer it).
    static TImageMetadata ReadFile(const QString& fileName, const Platform::TReadLimit& limit);
    // The same from a whole file's bytes in memory, which must stay while the result lives; name stands for
    // the file in messages.
    static TImageMetadata ReadBytes(const char* data, qint64 size, const QString& name);

    TImageMetadata(TImageMetadata&&) noexcept;
    TImageMetadata& operator=(TImageMetadata&&) noexcept;
    ~TImageMetadata();

    // The moment the picture was taken, as the camera's clock showed it: Exif DateTimeOriginal, else
    // DateTimeDigitized, else the image's DateTime (each with its fraction of a second when recorded), else
    // XMP photoshop:DateCreated, else xmp:CreateDate. A value that is no real date (the "0000:00:00 ..." of
    // cameras without a clock, blanks) counts as missing. Nothing when there is none.
    std::optional<Platform::TDateTimeValue> DateTaken() const;

    // The value of an Exif, IPTC or XMP key ("Exif.Photo.FNumber", "Iptc.Application2.City",
    // "Xmp.dc.title") as the library prints it for people ("F2.8"); an XMP text in several languages gives
    // its default language, a repeated IPTC value all its values separated by ", ". Empty when the file
    // has no such value. Throws ETobrixError for a key the library does not know.
    QString Value(const QString& key) const;

    // DateTaken of a file, or of a whole file's bytes in memory; throws ETobrixError naming the file when it
    // cannot be read or holds no such moment. Faster than ReadFile(...).DateTaken() for most photos.
    static Platform::TDateTimeValue ReadDateTaken(const QString& fileName);
    // The same, with nothing for a photo that holds no such moment (date_taken says so in its own words).
    static std::optional<Platform::TDateTimeValue> FindDateTaken(const QString& fileName);
    static Platform::TDateTimeValue DateTakenOfBytes(const char* data, qint64 size, const QString& name);

private:
    struct TData;
    explicit TImageMetadata(std::unique_ptr<TData> data);
    static std::optional<Platform::TDateTimeValue> DateTakenOf(std::unique_ptr<TData> data, qint64 size,
                                                               const QString& name);
    std::unique_ptr<TData> FData;
};

// Reads the moment a picture was taken, for exif_date_time: throws ETobrixError naming the file when it
// cannot be read or holds no such moment.
Platform::TDateTimeValue ReadDateTaken(const QString& fileName);
// The same with nothing, not a failure, for a photo without that moment: for date_taken.
std::optional<Platform::TDateTimeValue> FindDateTaken(const QString& fileName);
} // namespace Meta
