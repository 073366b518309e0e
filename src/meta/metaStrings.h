// The metadata layer's own texts: the failures of reading a photo's metadata, as function errors show them.
#pragma once

#include <QString>

namespace MetaStrings {
inline const QString MsgCannotOpen = QStringLiteral("Cannot open file '%1'. %2");
inline const QString MsgNotAnImage = QStringLiteral("'%1' is not an image whose metadata can be read");
// Reading stopped at the file's read limit: far more reading, or time, than any photo's metadata takes.
inline const QString MsgReadingGivenUp = QStringLiteral(
    "'%1' looks damaged: reading its metadata was stopped after far more than any photo needs");
inline const QString MsgNoDateTaken = QStringLiteral("'%1' holds no date and time the picture was taken");
inline const QString MsgInvalidKey = QStringLiteral("'%1' is not a valid metadata key");

// Videos, sound files and documents: date_taken, media_value, doc_value.
inline const QString MsgNoDateTakenOfAny =
    QStringLiteral("'%1' holds no date and time the picture or video was taken");
inline const QString MsgNotPhotoOrVideo =
    QStringLiteral("'%1' is not a photo or video whose metadata can be read");
inline const QString MsgNotVideo = QStringLiteral(
    "'%1' is not a video or sound file whose facts can be read (MP4, MOV, M4A, 3GP, MKV, WebM)");
inline const QString MsgVideoDamaged = QStringLiteral("'%1' looks damaged: its video headers cannot be read");
inline const QString MsgInvalidMediaKey =
    QStringLiteral("'%1' is not a valid media key (Duration, Width, Height, FrameRate, VideoCodec, "
                   "AudioCodec, Make, Model)");
inline const QString MsgNotPdf = QStringLiteral("'%1' is not a PDF document whose facts can be read");
inline const QString MsgPdfEncrypted =
    QStringLiteral("'%1' is an encrypted PDF document: its facts cannot be read without its password");
inline const QString MsgInvalidDocumentKey =
    QStringLiteral("'%1' is not a valid document key (Title, Author, "
                   "Subject, Keywords, Creator, Producer, Pages, "
                   "Created, Modified)");

// Where exif_date_time looks, in this order; the Exif ones with the key of their fractions of a second.
inline constexpr const char* ExifDateKeys[][2] = {
    {"Exif.Photo.DateTimeOriginal", "Exif.Photo.SubSecTimeOriginal"},
    {"Exif.Photo.DateTimeDigitized", "Exif.Photo.SubSecTimeDigitized"},
    {"Exif.Image.DateTime", "Exif.Photo.SubSecTime"},
};
inline constexpr const char* XmpDateKeys[] = {"Xmp.photoshop.DateCreated", "Xmp.xmp.CreateDate"};
} // namespace MetaStrings
