// Byte builders for tag fixtures: ID3v2 frames and tags of each version, ID3v1, APE and the containers.
#pragma once

#include "byteFixtures.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <utility>

namespace TagBuilder {
inline QByteArray BigEndian(quint32 value, int bytes) {
    return ByteFixtures::BE(value, bytes);
}

inline QByteArray LittleEndian(quint64 value, int bytes) {
    return ByteFixtures::LE(value, bytes);
}

inline QByteArray Synchsafe(quint32 value) {
    QByteArray out;
    for (int shift = 21; shift >= 0; shift -= 7)
        out.append(char((value >> shift) & 0x7F));
    return out;
}

inline QByteArray Utf16(const QString& text, bool bigEndian) {
    QByteArray out;
    for (const QChar c : text) {
        const char high = char(c.unicode() >> 8);
        const char low = char(c.unicode() & 0xFF);
        out.append(bigEndian ? high : low).append(bigEndian ? low : high);
    }
    return out;
}

// Windows-1252 bytes of Latin-1 text (enough for fixtures).
inline QByteArray Ansi(const QString& text) {
    return text.toLatin1();
}

// A text frame body: encoding byte, then the values separated by zero characters (no terminator).
inline QByteArray Text(int encoding, const QStringList& values, bool bigEndianMark = false) {
    QByteArray out(1, char(encoding));
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0)
            out.append(encoding == 1 || encoding == 2 ? QByteArray(2, '\0') : QByteArray(1, '\0'));
        switch (encoding) {
        case 1:
            out.append(bigEndianMark ? "\xFE\xFF" : "\xFF\xFE");
            out.append(Utf16(values[i], bigEndianMark));
            break;
        case 2:
            out.append(Utf16(values[i], true));
            break;
        case 3:
            out.append(values[i].toUtf8());
            break;
        default:
            out.append(Ansi(values[i]));
        }
    }
    return out;
}

inline QByteArray Text(int encoding, const QString& value) {
    return Text(encoding, QStringList{value});
}

// Version 2.2 frame: 3-character identifier, 3-byte size.
inline QByteArray Frame22(const char* id, const QByteArray& data) {
    return QByteArray(id) + BigEndian(quint32(data.size()), 3) + data;
}

// Version 2.3 frame; extra holds the bytes its flags announce (decompressed size, method, group).
inline QByteArray Frame23(const char* id, const QByteArray& data, quint16 flags = 0,
                          const QByteArray& extra = {}) {
    return QByteArray(id) + BigEndian(quint32(extra.size() + data.size()), 4) + BigEndian(flags, 2) + extra +
           data;
}

inline QByteArray Frame24(const char* id, const QByteArray& data, quint16 flags = 0,
                          const QByteArray& extra = {}) {
    return QByteArray(id) + Synchsafe(quint32(extra.size() + data.size())) + BigEndian(flags, 2) + extra +
           data;
}

inline QByteArray Frame(int major, const char* id22, const char* id, const QByteArray& data) {
    if (major == 2)
        return Frame22(id22, data);
    return major == 3 ? Frame23(id, data) : Frame24(id, data);
}

// Header and body; the size field counts body and padding.
inline QByteArray Tag(int major, const QByteArray& body, quint8 flags = 0, int padding = 0) {
    return QByteArray("ID3") + char(major) + char(0) + char(flags) +
           Synchsafe(quint32(body.size() + padding)) + body + QByteArray(padding, '\0');
}

// Inserts a zero after every 0xFF that is followed by a zero or a byte of 0xE0 and above, or ends the data.
inline QByteArray Unsynchronise(const QByteArray& data) {
    QByteArray out;
    for (qsizetype i = 0; i < data.size(); ++i) {
        out.append(data[i]);
        if (quint8(data[i]) == 0xFF &&
            (i + 1 == data.size() || quint8(data[i + 1]) >= 0xE0 || data[i + 1] == 0))
            out.append('\0');
    }
    return out;
}

inline QByteArray Comment(int encoding, const QString& description, const QString& text) {
    QByteArray out = Text(encoding, QStringList{description, text});
    out.insert(1, "eng");
    return out;
}

inline QByteArray Field(const QByteArray& bytes, int length) {
    return bytes.left(length) + QByteArray(qMax<qsizetype>(0, length - bytes.size()), '\0');
}

// An ID3v1 tag; a track of 0 or more makes it ID3v1.1.
inline QByteArray ID3v1(const QByteArray& title, const QByteArray& artist = {}, const QByteArray& album = {},
                        const QByteArray& year = {}, const QByteArray& comment = {}, int track = -1,
                        quint8 genre = 255) {
    QByteArray out = "TAG" + Field(title, 30) + Field(artist, 30) + Field(album, 30) + Field(year, 4);
    if (track >= 0)
        out += Field(comment, 28) + char(0) + char(track);
    else
        out += Field(comment, 30);
    return out + char(genre);
}

// APE items and footer (no header); the footer's item count may be forged.
inline QByteArray Ape(const QList<std::pair<QByteArray, QByteArray>>& items, int forgedCount = -1) {
    QByteArray body;
    for (const auto& [key, value] : items)
        body += LittleEndian(quint32(value.size()), 4) + LittleEndian(0, 4) + key + '\0' + value;
    const int count = forgedCount >= 0 ? forgedCount : int(items.size());
    return body + "APETAGEX" + LittleEndian(2000, 4) + LittleEndian(quint32(body.size() + 32), 4) +
           LittleEndian(quint32(count), 4) + LittleEndian(0, 4) + QByteArray(8, '\0');
}

inline QByteArray Chunk(const char* id, const QByteArray& data, quint32 forgedSize = 0) {
    QByteArray out = QByteArray(id) + LittleEndian(forgedSize ? forgedSize : quint32(data.size()), 4) + data;
    if (data.size() % 2)
        out.append('\0');
    return out;
}

inline QByteArray Riff(const char* form, const QByteArray& chunks, const char* type = "WAVE") {
    return QByteArray(form) + LittleEndian(quint32(chunks.size() + 4), 4) + type + chunks;
}

// A DSF file: DSD chunk pointing at metadata (0 for none), a little audio, and the tag at that offset.
inline QByteArray Dsf(const QByteArray& tag, quint64 forgedOffset = ~0ULL) {
    const QByteArray audio(100, '\x55');
    const quint64 offset = 28 + audio.size();
    QByteArray out = "DSD " + LittleEndian(28, 8) + LittleEndian(offset + tag.size(), 8) +
                     LittleEndian(forgedOffset == ~0ULL ? offset : forgedOffset, 8);
    return out + audio + tag;
}

// MPEG audio frames stand-in: sync bytes that never form a frame identifier.
inline QByteArray Audio(int size = 400) {
    QByteArray out;
    while (out.size() < size)
        out.append("\xFF\xFB\x90\x64", 4);
    return out.left(size);
}
} // namespace TagBuilder
