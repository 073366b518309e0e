// Bounded reading of tag bytes from a device: every read is checked against the bytes the device holds.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

// Raised when the bytes asked for are not there; the readers catch it and end with the result reached.
struct TTagReadError {};

class TTagStream {
public:
    explicit TTagStream(QIODevice& device);

    qint64 Pos() const { return FPos; }
    qint64 Size() const { return FSize; }
    qint64 Remaining() const { return FSize - FPos; }

    // Moves within the device; false (and no move) outside 0..Size.
    bool Seek(qint64 pos);
    // Skips count bytes forward; raises when that passes the end.
    void Skip(qint64 count);

    // Exactly count bytes, or TTagReadError without allocating anything when fewer remain.
    QByteArray Read(qint64 count);
    // Up to count bytes, fewer at the end.
    QByteArray ReadUpTo(qint64 count);
    quint8 ReadByte();
    // Whether the next bytes equal mark; they are consumed either way.
    bool ReadMark(const char* mark);
    quint32 ReadBE(int bytes);
    quint32 ReadLE(int bytes);
    quint64 ReadLE64();
    // A 28-bit integer of 4 bytes, 7 bits each, most significant first.
    quint32 ReadSynchsafe();

private:
    QIODevice& FDevice;
    qint64 FSize = 0;
    qint64 FPos = 0;
};
