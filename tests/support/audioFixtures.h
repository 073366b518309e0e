// Tiny audio files made in the test: the smallest container of each format that TagLib accepts, written
// byte by byte (headers only, no sound), and TagLib writing the tag properties a test names into them.
#pragma once

#include "byteFixtures.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <fileref.h>
#include <gtest/gtest.h>
#include <initializer_list>
#include <tpropertymap.h>
#include <utility>
#include <vector>

namespace AudioFixtures {
using ByteFixtures::BE;
using ByteFixtures::Bytes;
using ByteFixtures::LE;

// FLAC: the marker, a STREAMINFO block (44.1 kHz, stereo, 16 bits, no samples) and the padding encoders
// leave for tags.
inline QByteArray Flac() {
    const quint64 format = (quint64(44100) << 44) | (quint64(1) << 41) | (quint64(15) << 36);
    return QByteArray("fLaC") + Bytes({0x00, 0, 0, 34}) + BE(4096, 2) + BE(4096, 2) + BE(0, 3) + BE(0, 3) +
           BE(format, 8) + QByteArray(16, '\0') + Bytes({0x81, 0, 4, 0}) + QByteArray(1024, '\0');
}

inline quint32 OggCrc(const QByteArray& page) {
    quint32 crc = 0;
    for (const char byte : page) {
        crc ^= quint32(quint8(byte)) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

// One Ogg page holding whole packets.
inline QByteArray OggPage(int type, int sequence, quint64 granule,
                          std::initializer_list<QByteArray> packets) {
    QByteArray lacing;
    QByteArray body;
    for (const QByteArray& packet : packets) {
        qsizetype left = packet.size();
        for (; left >= 255; left -= 255)
            lacing.append(char(255));
        lacing.append(char(left));
        body += packet;
    }
    QByteArray page = QByteArray("OggS") + Bytes({0, type}) + LE(granule, 8) + LE(0x7B1, 4) +
                      LE(sequence, 4) + LE(0, 4) + Bytes({int(lacing.size())}) + lacing + body;
    const QByteArray crc = LE(OggCrc(page), 4);
    page.replace(22, 4, crc);
    return page;
}

inline QByteArray EmptyComments(const QByteArray& prefix, bool framing) {
    return prefix + LE(6, 4) + "tobrix" + LE(0, 4) + (framing ? Bytes({1}) : QByteArray());
}

inline QByteArray OggVorbis() {
    const QByteArray id = Bytes({1}) + "vorbis" + LE(0, 4) + Bytes({2}) + LE(44100, 4) + LE(0, 4) +
                          LE(128000, 4) + LE(0, 4) + Bytes({0xB8, 1});
    const QByteArray setup = Bytes({5}) + "vorbis" + QByteArray(8, '\0');
    return OggPage(2, 0, 0, {id}) + OggPage(0, 1, 0, {EmptyComments(Bytes({3}) + "vorbis", true), setup}) +
           OggPage(4, 2, 0, {QByteArray(4, '\0')});
}

inline QByteArray Opus() {
    const QByteArray head =
        QByteArray("OpusHead") + Bytes({1, 2}) + LE(312, 2) + LE(48000, 4) + LE(0, 2) + Bytes({0});
    return OggPage(2, 0, 0, {head}) + OggPage(0, 1, 0, {EmptyComments("OpusTags", false)}) +
           OggPage(4, 2, 0, {QByteArray(4, '\0')});
}

inline QByteArray Speex() {
    QByteArray head = QByteArray("Speex   ") + QByteArray("1.2").leftJustified(20, '\0') + LE(1, 4) +
                      LE(80, 4) + LE(16000, 4) + LE(1, 4) + LE(4, 4) + LE(1, 4) + LE(0xFFFFFFFF, 4) +
                      LE(320, 4) + LE(0, 4) + LE(1, 4) + LE(0, 4) + LE(0, 4) + LE(0, 4);
    return OggPage(2, 0, 0, {head}) + OggPage(0, 1, 0, {EmptyComments(QByteArray(), false)}) +
           OggPage(4, 2, 0, {QByteArray(4, '\0')});
}

inline QByteArray Mp4Box(const char* type, const QByteArray& body) {
    return BE(quint64(body.size() + 8), 4) + type + body;
}

// An M4A: file type and an empty movie box, into which TagLib puts its metadata.
inline QByteArray Mp4() {
    return Mp4Box("ftyp", QByteArray("M4A ") + BE(0, 4) + "M4A isom") + Mp4Box("moov", QByteArray()) +
           Mp4Box("mdat", QByteArray());
}

inline QByteArray AsfGuid(quint32 a, quint16 b, quint16 c, std::initializer_list<int> rest) {
    return LE(a, 4) + LE(b, 2) + LE(c, 2) + Bytes(rest);
}

// A WMA header object holding the two objects every ASF file must have, all their fields zero.
inline QByteArray Asf() {
    const QByteArray fileProperties =
        AsfGuid(0x8CABDCA1, 0xA947, 0x11CF, {0x8E, 0xE4, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65}) + LE(104, 8) +
        QByteArray(80, '\0');
    const QByteArray streamProperties =
        AsfGuid(0xB7DC0791, 0xA9B7, 0x11CF, {0x8E, 0xE6, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65}) + LE(78, 8) +
        AsfGuid(0xF8699E40, 0x5B4D, 0x11CF, {0xA8, 0xFD, 0x00, 0x80, 0x5F, 0x5C, 0x44, 0x2B}) +
        QByteArray(38, '\0');
    const QByteArray objects = fileProperties + streamProperties;
    return AsfGuid(0x75B22630, 0x668E, 0x11CF, {0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C}) +
           LE(quint64(30 + objects.size()), 8) + LE(2, 4) + Bytes({1, 2}) + objects;
}

// AIFF: the common chunk (mono, 16 bits, 44.1 kHz as an 80-bit float) and an empty sound chunk.
inline QByteArray Aiff() {
    const QByteArray chunks = QByteArray("COMM") + BE(18, 4) + BE(1, 2) + BE(0, 4) + BE(16, 2) +
                              Bytes({0x40, 0x0E, 0xAC, 0x44, 0, 0, 0, 0, 0, 0}) + "SSND" + BE(8, 4) +
                              BE(0, 8);
    return QByteArray("FORM") + BE(quint64(chunks.size() + 4), 4) + "AIFF" + chunks;
}

// WavPack: one block header without samples.
inline QByteArray WavPack() {
    return QByteArray("wvpk") + LE(24, 4) + LE(0x410, 2) + Bytes({0, 0}) + LE(0, 4) + LE(0, 4) + LE(0, 4) +
           LE(0, 4) + LE(0, 4);
}

// Musepack (stream version 8): its signature and an empty stream header packet.
inline QByteArray Musepack() {
    return QByteArray("MPCK") + "SH" + Bytes({3}) + QByteArray(16, '\0');
}

// TrueAudio: its header (PCM, 2 channels, 16 bits, 44.1 kHz, no samples) with an unchecked CRC.
inline QByteArray TrueAudio() {
    return QByteArray("TTA1") + LE(1, 2) + LE(2, 2) + LE(16, 2) + LE(44100, 4) + LE(0, 4) + LE(0, 4);
}

// MPEG audio: a few silent frames (MPEG-1 layer III, 128 kbit/s, 44.1 kHz); TagLib puts an ID3v2 tag in
// front.
inline QByteArray Mp3() {
    QByteArray frames;
    for (int i = 0; i < 3; ++i)
        frames += Bytes({0xFF, 0xFB, 0x90, 0x64}) + QByteArray(413, '\0');
    return frames;
}

// Damaged files that once took the program down. An M4A whose movie box holds a box of a 64-bit size that
// overflows any file offset: the reader recursed without end.
inline QByteArray AtomSizeOverflowMp4() {
    return QByteArray::fromHex("000000186d6f6f7600000001667265657fffffffffffffff");
}

// The same size after a top-level box: the reader looped, taking memory without bound.
inline QByteArray AtomSizeLoopMp4() {
    return QByteArray::fromHex("0000000866726565000000016d6461747fffffffffffffff");
}

// A 61-byte ASF header whose one object is an extended content description with an attribute of an invalid
// type, cut off in its value's size.
inline QByteArray InvalidAttributeAsf() {
    const QByteArray description =
        AsfGuid(0xD2D0A440, 0xE307, 0x11D2, {0x97, 0xF0, 0x00, 0xA0, 0xC9, 0x5E, 0xA8, 0x50}) + LE(31, 8) +
        LE(1, 2) + LE(0, 2) + LE(0xFFFF, 2) + Bytes({0});
    return AsfGuid(0x75B22630, 0x668E, 0x11CF, {0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C}) + LE(61, 8) +
           LE(1, 4) + Bytes({1, 2}) + description;
}

// An M4A whose title claims itemSize bytes, the file made that long with a hole (no disk used): reading
// it all is what the tag asks for.
inline QString WriteForgedTitleMp4(const QString& path, quint32 itemSize) {
    const QByteArray item = BE(itemSize, 4) + "\xA9nam";
    const QByteArray ilst = BE(8 + itemSize, 4) + "ilst" + item;
    const QByteArray meta = BE(12 + 8 + itemSize, 4) + "meta" + BE(0, 4) + ilst;
    const QByteArray udta = BE(8 + 20 + itemSize, 4) + "udta" + meta;
    const QByteArray moov = BE(8 + 28 + itemSize, 4) + "moov" + udta;
    const QByteArray head = Mp4Box("ftyp", QByteArray("M4A ") + BE(0, 4) + "M4A isom") + moov;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(head);
    EXPECT_TRUE(file.resize(head.size() + itemSize - 8));
    return path;
}

// A vector, not an initializer list: tables of cases keep their lists beyond the statement that makes them.
using TProperties = std::vector<std::pair<const char*, const char*>>;

// Writes the container to path, then the properties into it through TagLib.
inline QString WriteAudio(const QString& path, const QByteArray& container, const TProperties& properties) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(container);
    file.close();
    TagLib::FileRef ref(QFile::encodeName(path).constData(), false);
    EXPECT_FALSE(ref.isNull()) << "TagLib does not take " << path.toStdString();
    if (ref.isNull())
        return path;
    TagLib::PropertyMap map;
    for (const auto& [key, value] : properties)
        map[key].append(TagLib::String(value, TagLib::String::UTF8));
    ref.file()->setProperties(map);
    EXPECT_TRUE(ref.save()) << path.toStdString();
    return path;
}
} // namespace AudioFixtures
