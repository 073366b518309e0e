// date_taken and media_value: the moment a photo or video was taken, and a video's or sound file's facts.
// Videos are read by our own header readers in the program itself (fast, no library to load); photos go to
// the photo reader, in the media module.
#pragma once

#include "platform/dateTime.h"

#include <QString>
#include <optional>

namespace Meta {
// The moment a photo or video was taken, local time: a photo's as exif_date_time reads it, a video's from
// its container's headers. Throws ETobrixError naming the file when it cannot be read, is neither, or
// holds no such moment.
Platform::TDateTimeValue ReadDateTakenOfAny(const QString& fileName);

// One fact of a video or sound file: a number (Duration in seconds, Width, Height, FrameRate) or text
// (VideoCodec, AudioCodec, Make, Model), empty text when the file does not hold it.
struct TMediaValue {
    bool IsNumber = false;
    double Number = 0;
    QString Text;
};

bool IsMediaKey(const QString& key);

// Throws ETobrixError naming the key when media_value does not know it, naming the file when it cannot be
// read or is no video or sound file in a container the readers know (MP4, MOV, 3GP, M4A, MKV, WebM).
TMediaValue ReadMediaValue(const QString& fileName, const QString& key);
} // namespace Meta
