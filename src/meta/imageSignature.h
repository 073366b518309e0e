// Which files the photo reader hands to libexiv2: image formats told by their first bytes, never by the
// file's name, so that no sound or video file ever reaches the library's parsers of those.
#pragma once

#include <QByteArrayView>

namespace Meta {
// How many of a file's first bytes IsImageHead needs to see (all of a shorter file).
inline constexpr qsizetype ImageHeadBytes = 4096;

// Whether a file starting with head is in an image format whose metadata the library reads: JPEG, TIFF and
// the raw formats built on it, the other raw formats, PNG, WebP, GIF, BMP, Photoshop, EPS, JPEG 2000, PGF,
// and ISO base media files (HEIF, AVIF, CR3, JPEG XL) whose brand is a picture's. Sound and video files
// (RIFF WAVE and AVI, Matroska, ASF, MP4 and QuickTime) and files of metadata alone (XMP sidecars, the
// library's .exv) are not.
bool IsImageHead(QByteArrayView head);

// Whether the library's own choice of reader for a file (Exiv2::ImageType) is the reader of such a format.
bool IsImageType(int libraryType);
} // namespace Meta
