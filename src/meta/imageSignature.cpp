// The first bytes of the image formats libexiv2 reads, as its own type checks look at them.
#include "meta/imageSignature.h"

#include <QtEndian>
#include <algorithm>
#include <string_view>

using namespace std::literals;

namespace {
bool HasAt(QByteArrayView head, qsizetype at, std::string_view bytes) {
    return head.size() >= at + qsizetype(bytes.size()) &&
           std::equal(bytes.begin(), bytes.end(), head.begin() + at);
}

// Formats told by their first bytes alone.
constexpr std::string_view ImageStarts[] = {
    "\xFF\xD8"sv,                 // JPEG
    "II*\0"sv,                    // TIFF, and the raw formats built on it: CR2, NEF, ARW, DNG, PEF...
    "MM\0*"sv,                    // the same, big-endian
    "IIU\0"sv,                    // Panasonic RW2
    "IIRO"sv,                     // Olympus ORF
    "IIRS"sv,                     // Olympus ORF of some compact cameras
    "MMOR"sv,                     // Olympus ORF, big-endian
    "MMSR"sv,                     // the same
    "\0MRM"sv,                    // Minolta MRW
    "FUJIFILM"sv,                 // Fujifilm RAF
    "\x89PNG\r\n\x1A\n"sv,        // PNG
    "GIF87a"sv,                   // GIF
    "GIF89a"sv,                   // GIF
    "BM"sv,                       // Windows bitmap
    "8BPS\0\x01"sv,               // Photoshop; not its large documents (version 2), the library reads none
    "\0\0\0\x0CjP  \r\n\x87\n"sv, // JPEG 2000
    "\0\0\0\x0CJXL \r\n\x87\n"sv, // JPEG XL in its box container
    "PGF"sv,                      // Progressive Graphics File
    "\xC5\xD0\xD3\xC6"sv,         // EPS behind a DOS header
};

// ISO base media brands of still pictures and picture sequences: HEIF (HEVC coded or other), AVIF,
// Canon's CR3. Video and sound files carry others (isom, mp41, mp42, M4A, qt, 3gp4...).
constexpr std::string_view ImageBrands[] = {"mif1"sv, "mif2"sv, "msf1"sv, "miaf"sv, "heic"sv,
                                            "heix"sv, "heim"sv, "heis"sv, "hevc"sv, "hevx"sv,
                                            "avif"sv, "avis"sv, "avio"sv, "crx "sv};

bool IsImageBrand(QByteArrayView head, qsizetype at) {
    return std::any_of(std::begin(ImageBrands), std::end(ImageBrands),
                       [&](std::string_view brand) { return HasAt(head, at, brand); });
}

// The 'ftyp' box that opens the file: its major brand, else one of its compatible brands, is a picture's.
bool IsBmffImage(QByteArrayView head) {
    if (!HasAt(head, 4, "ftyp"sv) || head.size() < 12)
        return false;
    if (IsImageBrand(head, 8))
        return true;
    // The box's size covers the brands; 0 means up to the end of the file, 1 a 64-bit size behind the name.
    const quint32 boxSize = qFromBigEndian<quint32>(head.data());
    const qsizetype end = boxSize <= 1 ? head.size() : std::min<qsizetype>(head.size(), boxSize);
    for (qsizetype at = 16; at + 4 <= end; at += 4) {
        if (IsImageBrand(head, at))
            return true;
    }
    return false;
}

// Encapsulated PostScript: a first line that says it is EPS, not any PostScript document.
bool IsEps(QByteArrayView head) {
    if (!HasAt(head, 0, "%!PS-Adobe-"sv))
        return false;
    qsizetype end = 0;
    while (end < std::min<qsizetype>(head.size(), 80) && head[end] != '\n' && head[end] != '\r')
        ++end;
    return head.first(end).contains("EPSF");
}
} // namespace

namespace Meta {
bool IsImageHead(QByteArrayView head) {
    if (std::any_of(std::begin(ImageStarts), std::end(ImageStarts),
                    [&](std::string_view start) { return HasAt(head, 0, start); }))
        return true;
    // Canon CRW: a byte order, then the name of its heap.
    if ((HasAt(head, 0, "II"sv) || HasAt(head, 0, "MM"sv)) && HasAt(head, 6, "HEAPCCDR"sv))
        return true;
    // WebP is a RIFF file, as WAVE sound and AVI video are: its form type tells them apart.
    if (HasAt(head, 0, "RIFF"sv) && HasAt(head, 8, "WEBP"sv))
        return true;
    return IsBmffImage(head) || IsEps(head);
}
} // namespace Meta
