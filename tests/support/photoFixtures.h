// Tiny images made in the test: a 1x1 JPEG, PNG and TIFF written byte by byte, and the library writing the
// Exif, IPTC and XMP values a test names into them.
#pragma once

#include "byteFixtures.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>
#include <vector>

namespace PhotoFixtures {
using ByteFixtures::BE;
using ByteFixtures::Bytes;
using ByteFixtures::LE;

// A baseline JPEG of one grey pixel: one Huffman code for each table, one block that is all zero.
inline QByteArray TinyJpeg() {
    QByteArray jpeg = Bytes({0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x43, 0x00});
    jpeg.append(64, char(1));
    jpeg += Bytes({0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x00, 0x01, 0x00, 0x01, 0x01, 0x01, 0x11, 0x00});
    for (const int tableClass : {0x00, 0x10}) {
        jpeg += Bytes({0xFF, 0xC4, 0x00, 0x14, tableClass, 1});
        jpeg.append(16, char(0)); // 15 more code counts, then the one symbol 0
    }
    jpeg += Bytes({0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00, 0x3F, 0xFF, 0xD9});
    return jpeg;
}

inline quint32 Crc32(const QByteArray& bytes) {
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline QByteArray PngChunk(const char* type, const QByteArray& data) {
    const QByteArray typed = QByteArray(type) + data;
    return BE(quint64(data.size()), 4) + typed + BE(Crc32(typed), 4);
}

// A PNG of one grey pixel.
inline QByteArray TinyPng() {
    const QByteArray header = BE(1, 4) + BE(1, 4) + Bytes({8, 0, 0, 0, 0});
    const QByteArray pixels = qCompress(Bytes({0, 0x80})).mid(4); // zlib data without Qt's length
    return Bytes({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}) + PngChunk("IHDR", header) +
           PngChunk("IDAT", pixels) + PngChunk("IEND", QByteArray());
}

// A little-endian TIFF of one grey pixel, uncompressed.
inline QByteArray TinyTiff() {
    const auto u16 = [](int v) { return LE(quint64(v), 2); };
    const auto u32 = [](quint32 v) { return LE(v, 4); };
    const int entries[][3] = {{256, 3, 1}, {257, 3, 1},   {258, 3, 8}, {259, 3, 1},
                              {262, 3, 1}, {273, 4, 110}, {278, 3, 1}, {279, 4, 1}};
    QByteArray tiff = Bytes({'I', 'I', 42, 0}) + u32(8) + u16(8);
    for (const auto& entry : entries)
        tiff += u16(entry[0]) + u16(entry[1]) + u32(1) + u32(quint32(entry[2]));
    return tiff + u32(0) + Bytes({0x80});
}

// A Canon CR2 raw file: the TIFF above behind the CR2 header (its signature and the raw IFD's offset).
inline QByteArray TinyCr2() {
    const auto u32 = [](quint32 v) { return LE(v, 4); };
    QByteArray tiff = TinyTiff();
    // The IFD moves from offset 8 to 16; its one offset value (the strip) moves along.
    QByteArray ifd = tiff.mid(8);
    const qsizetype strip = 2 + 5 * 12 + 8;
    ifd.replace(strip, 4, u32(110 + 8));
    return Bytes({'I', 'I', 42, 0}) + u32(16) + Bytes({'C', 'R', 2, 0}) + u32(0) + ifd;
}

// An ISO base media file (HEIF, AVIF) whose one Exif item holds the values, encoded by the library: the
// brand box, a meta box listing the item and where it lies, and the data box with the item. The picture
// item is named but holds no data; only metadata is read.
inline QByteArray TinyBmff(const char* brand,
                           const std::vector<std::pair<const char*, const char*>>& values) {
    const auto be16 = [](int v) { return BE(quint64(v), 2); };
    const auto be32 = [](quint32 v) { return BE(v, 4); };
    const auto box = [&](const char* type, const QByteArray& body) -> QByteArray {
        return be32(quint32(8 + body.size())) + QByteArray(type, 4) + body;
    };
    const auto fullBox = [&](const char* type, int version, const QByteArray& body) -> QByteArray {
        return box(type, Bytes({version, 0, 0, 0}) + body);
    };
    Exiv2::ExifData exif;
    for (const auto& [key, value] : values)
        exif[key] = std::string(value);
    Exiv2::Blob blob;
    Exiv2::ExifParser::encode(blob, Exiv2::littleEndian, exif);
    // An Exif item starts with the offset of the TIFF header behind these four bytes.
    const QByteArray item =
        be32(0) + QByteArray(reinterpret_cast<const char*>(blob.data()), qsizetype(blob.size()));

    const QByteArray ftyp = box("ftyp", QByteArray(brand, 4) + be32(0) + "mif1" + QByteArray(brand, 4));
    const auto infe = [&](int id, const char* type) -> QByteArray {
        return fullBox("infe", 2, be16(id) + be16(0) + QByteArray(type, 4) + QByteArray(1, '\0'));
    };
    const QByteArray iinf = fullBox("iinf", 0, be16(2) + infe(1, "hvc1") + infe(2, "Exif"));
    const auto ilocFor = [&](quint32 offset) -> QByteArray {
        // Offsets and lengths of four bytes, no base offset, one extent per item; the picture's is empty.
        return fullBox("iloc", 0,
                       Bytes({0x44, 0x00}) + be16(2) + be16(1) + be16(0) + be16(1) + be32(0) + be32(0) +
                           be16(2) + be16(0) + be16(1) + be32(offset) + be32(quint32(item.size())));
    };
    const auto metaFor = [&](quint32 offset) -> QByteArray {
        return fullBox("meta", 0,
                       fullBox("hdlr", 0, be32(0) + "pict" + QByteArray(12, '\0') + QByteArray(1, '\0')) +
                           fullBox("pitm", 0, be16(1)) + iinf + ilocFor(offset));
    };
    // The item's offset counts from the file's start: the data box follows the meta box.
    const quint32 offset = quint32(ftyp.size() + metaFor(0).size() + 8);
    return ftyp + metaFor(offset) + box("mdat", item);
}

// A lossless WebP of one pixel: no transform, five one-symbol prefix codes, so the pixel takes no bits.
inline QByteArray TinyWebP() {
    const QByteArray bitstream = Bytes({0x2F, 0, 0, 0, 0, 0x88, 0x88, 0x08});
    const auto u32 = [](int v) { return LE(quint64(v), 4); };
    return "RIFF" + u32(12 + int(bitstream.size())) + "WEBPVP8L" + u32(int(bitstream.size())) + bitstream;
}

// A vector, not an initializer list: tables of cases keep their lists beyond the statement that makes them.
using TValues = std::vector<std::pair<const char*, const char*>>;

// Writes image to path, then the values into it through the library: each key's family decides where it
// goes; a repeated IPTC key adds another value.
inline QString WritePhoto(const QString& path, const QByteArray& image, const TValues& values) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(image);
    file.close();
    if (values.size() == 0)
        return path;
    Exiv2::XmpParser::initialize();
    std::unique_ptr<Exiv2::Image> photo(Exiv2::ImageFactory::open(path.toStdString()).release());
    photo->readMetadata();
    for (const auto& [key, value] : values) {
        const std::string name = key;
        if (name.rfind("Exif.", 0) == 0) {
            photo->exifData()[name] = std::string(value);
        } else if (name.rfind("Iptc.", 0) == 0) {
            Exiv2::Iptcdatum datum{Exiv2::IptcKey(name)};
            datum.setValue(value);
            photo->iptcData().add(datum);
        } else {
            photo->xmpData()[name] = std::string(value);
        }
    }
    photo->writeMetadata();
    return path;
}
} // namespace PhotoFixtures
