// The moment a JPEG photo was taken, read by the program's own code from the Exif block phones and cameras
// write: most photos are such files, and their dates are read in the program itself, at its full speed,
// while every other photo goes to libexiv2 in the reader process.
#pragma once

#include "platform/dateTime.h"
#include "platform/fileOpen.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace Meta {
// A date and time as Exif and XMP write it, "YYYY?MM?DD?HH?MM[?SS]" with one separator at each ?, and its
// fraction of a second as Exif's sub-second digits ("12" is 0.12 s). A zone after the time is ignored: the
// clock the photographer saw is what names the picture. XMP may stop after the date (dateAlone). Nothing
// when it is no real moment (the "0000:00:00 00:00:00" of cameras without a clock, blanks).
std::optional<Platform::TDateTimeValue> DateTimeOfText(const QString& text, const QString& subSeconds,
                                                       bool dateAlone);

// The bytes from the file's start to at least `end` (at most its size), or nullptr when they cannot be had.
using TBytesUpTo = std::function<const uchar*(qint64 end)>;

// exif_date_time's Exif dates, in its order (DateTimeOriginal, DateTimeDigitized, the image's DateTime, each
// with its fraction of a second), from the Exif block of a JPEG file of `size` bytes. Nothing when the file
// is no JPEG, has no Exif block before its image data, has none of those dates as a real moment, or when
// anything about the block's structure is out of the ordinary: the library then reads the whole file.
std::optional<Platform::TDateTimeValue> JpegExifDateTaken(const TBytesUpTo& upTo, qint64 size);

// The same of the file, read under the metadata read limit; nothing also when it cannot be opened.
std::optional<Platform::TDateTimeValue> JpegExifDateTakenOfFile(const QString& fileName);
// The same of a file already open, whose first bytes (`head`, from offset 0) were read already.
std::optional<Platform::TDateTimeValue> JpegExifDateTakenOfOpen(Platform::TReadOnlyFile& file,
                                                                QByteArray head);
} // namespace Meta
