// The first bytes that let a file through to the photo metadata library: every image format it reads, and
// none of the sound and video files its other parsers would take.
#include "meta/imageSignature.h"

#include <QByteArray>
#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>

namespace {
// Takes the length explicitly so that zero bytes inside a head are kept; building a QByteArray
// from the pointer alone would stop at the first zero byte.
QByteArray Raw(const char* bytes, qsizetype size) {
    return QByteArray(bytes, size);
}

// An ISO base media file's opening box: its size, the major brand, a version, then the compatible brands.
QByteArray Ftyp(const char* major, const QByteArray& compatible) {
    // The body is the four-byte major brand, four zero bytes for the version, then the compatible
    // brands joined with no separator.
    const QByteArray body = QByteArray(major, 4) + QByteArray(4, '\0') + compatible;
    // The size counts the eight bytes of size and "ftyp" as well as the body, so Ftyp("heic",
    // "mif1heic") has a body of 4 + 4 + 8 = 16 bytes and a size of 24.
    const quint32 size = quint32(8 + body.size());
    // The size is written big-endian, its most significant byte first, ahead of the box type.
    return QByteArray(1, char(size >> 24)) + char(size >> 16) + char(size >> 8) + char(size) + "ftyp" + body;
}

TEST(ImageSignature, ImagesPassSoundAndVideoDoNot) {
    // Turns on the library's BMFF support, so that getType below can recognise the ftyp-based
    // pictures (HEIC, HEIF, AVIF, CR3) among the passing cases.
    Exiv2::enableBMFF(true);
    const struct {
        const char* Name;
        QByteArray Head;
        // The answer IsImageHead must give for Head; the true cases also have to be typed as an
        // image by the library itself.
        bool Image;
    } cases[] = {
        {"JPEG", Raw("\xFF\xD8\xFF\xE1", 4), true},
        {"TIFF, little-endian (also NEF, ARW, DNG...)", Raw("II*\0\x08\0\0\0", 8), true},
        {"TIFF, big-endian", Raw("MM\0*\0\0\0\x08", 8), true},
        {"CR2", Raw("II*\0\x10\0\0\0CR\x02\0\0\0\0\0", 16), true},
        {"CRW", Raw("II\x1A\0\0\0HEAPCCDR", 14), true},
        {"MRW", Raw("\0MRM\0\0\0\0", 8), true},
        {"RW2", Raw("IIU\0\x18\0\0\0", 8), true},
        {"ORF", Raw("IIRO\x08\0\0\0", 8), true},
        {"ORF, big-endian", Raw("MMOR\0\0\0\x08", 8), true},
        {"RAF", Raw("FUJIFILMCCD-RAW 0201", 20), true},
        {"PNG", Raw("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16), true},
        {"WebP", Raw("RIFF\x24\0\0\0WEBPVP8 ", 16), true},
        {"GIF", Raw("GIF89a\1\0\1\0", 10), true},
        {"BMP", Raw("BM\x3A\0\0\0\0\0\0\0", 10), true},
        {"Photoshop", Raw("8BPS\0\x01\0\0\0\0\0\0", 12), true},
        {"JPEG 2000", Raw("\0\0\0\x0CjP  \r\n\x87\n\0\0\0\x14", 16), true},
        {"JPEG XL container", Raw("\0\0\0\x0CJXL \r\n\x87\n", 12), true},
        {"PGF", Raw("PGF5\0\0\0\0", 8), true},
        {"EPS", QByteArray("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 1 1\n"), true},
        {"EPS with a DOS header", Raw("\xC5\xD0\xD3\xC6\x1E\0\0\0", 8), true},
        {"HEIC", Ftyp("heic", "mif1heic"), true},
        {"HEIF", Ftyp("mif1", "mif1heic"), true},
        {"AVIF", Ftyp("avif", "mif1miafavif"), true},
        {"CR3", Ftyp("crx ", "crx isom"), true},
        {"HEIF named among the compatible brands", Ftyp("MiHE", "MiHEmiafmif1"), true},

        {"WAVE sound", Raw("RIFF\x24\0\0\0WAVEfmt ", 16), false},
        {"AVI video", Raw("RIFF\x24\0\0\0AVI LIST", 16), false},
        {"Matroska", Raw("\x1A\x45\xDF\xA3\x9F\x42\x86\x81", 8), false},
        {"ASF (WMA, WMV)", Raw("\x30\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\x00\xAA\x00\x62\xCE\x6C", 16),
         false},
        {"MP4 video", Ftyp("isom", "isomiso2avc1mp41"), false},
        {"MP4 video, mp42", Ftyp("mp42", "mp42isom"), false},
        {"M4A sound", Ftyp("M4A ", "M4A mp42isom"), false},
        {"QuickTime", Ftyp("qt  ", "qt  "), false},
        {"3GP", Ftyp("3gp4", "isom3gp4"), false},
        {"QuickTime without a brand box", Raw("\0\0\0\x08moov\0\0\0\0", 12), false},
        {"a picture brand past the brand box's end", Ftyp("isom", "isom") + "mif1", false},
        {"BigTIFF, which the library does not read", Raw("II+\0\x08\0\0\0", 8), false},
        {"Photoshop large document", Raw("8BPS\0\x02\0\0\0\0\0\0", 12), false},
        {"PostScript that is no EPS", QByteArray("%!PS-Adobe-3.0\n%%Title: EPSF\n"), false},
        {"XMP sidecar", QByteArray("<?xpacket begin=\"\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>"), false},
        {"the library's own metadata file",
         Raw("\xFF\x01"
             "Exiv2",
             7),
         false},
        {"text", QByteArray("just some words"), false},
        {"one byte of a JPEG", Raw("\xFF", 1), false},
        {"empty", QByteArray(), false},
    };
    for (const auto& c : cases) {
        // The case name is streamed into the failure message, so a failing signature shows which
        // format it was.
        EXPECT_EQ(Meta::IsImageHead(c.Head), c.Image) << c.Name;
        // What passes, the library reads with one of its image readers, so no photo goes to a video reader.
        if (c.Image) {
            // Many heads here are only a few bytes long, so 256 zero bytes are added to give the
            // library's signature checks bytes to read past the head; the 4-byte JPEG head becomes
            // 260 bytes.
            QByteArray padded = c.Head;
            padded.append(256, '\0');
            // getType reports the library's own type number for these bytes, and IsImageType must
            // accept every type that a passing head leads to.
            const int type = Exiv2::ImageFactory::getType(reinterpret_cast<const Exiv2::byte*>(padded.data()),
                                                          long(padded.size()));
            EXPECT_TRUE(Meta::IsImageType(type)) << c.Name << ": the library's type " << type;
        }
    }
}
} // namespace
