// Bounded reading of tag bytes from a device, every read checked against the bytes it holds.
#include "tags/tagStream.h"

#include <cstring>

// A sequential device reports no full size, so its end is taken as the current position plus what
// bytesAvailable reports at construction. FPos starts at the device's current position, not at 0.
TTagStream::TTagStream(QIODevice& device)
    : FDevice(device)
    , FSize(device.isSequential() ? device.pos() + device.bytesAvailable() : device.size())
    , FPos(device.pos()) {}

// FPos changes only after the device's own seek succeeds, so a failed seek leaves the stream where
// it was.
bool TTagStream::Seek(qint64 pos) {
    if (pos < 0 || pos > FSize || !FDevice.seek(pos))
        return false;
    FPos = pos;
    return true;
}

void TTagStream::Skip(qint64 count) {
    if (count < 0 || count > Remaining() || !Seek(FPos + count))
        throw TTagReadError{};
}

// The length is checked against Remaining before any read. A forged large count therefore throws
// without allocating a buffer.
QByteArray TTagStream::Read(qint64 count) {
    if (count < 0 || count > Remaining())
        throw TTagReadError{};
    QByteArray bytes = FDevice.read(count);
    if (bytes.size() != count)
        throw TTagReadError{};
    FPos += count;
    return bytes;
}

// The count is clamped to 0..Remaining, so ReadUpTo(50) with 10 bytes left returns those 10 bytes.
QByteArray TTagStream::ReadUpTo(qint64 count) {
    return Read(qBound<qint64>(0, count, Remaining()));
}

quint8 TTagStream::ReadByte() {
    char c = 0;
    if (FPos >= FSize || !FDevice.getChar(&c))
        throw TTagReadError{};
    ++FPos;
    return static_cast<quint8>(c);
}

bool TTagStream::ReadMark(const char* mark) {
    const auto length = static_cast<qint64>(std::strlen(mark));
    return Read(length) == QByteArrayView(mark, length);
}

// The first byte is the most significant: the bytes 01 02 03 with ReadBE(3) give 0x010203.
quint32 TTagStream::ReadBE(int bytes) {
    quint32 value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | ReadByte();
    return value;
}

quint32 TTagStream::ReadLE(int bytes) {
    quint32 value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= quint32(ReadByte()) << (8 * i);
    return value;
}

quint64 TTagStream::ReadLE64() {
    const quint64 low = ReadLE(4);
    return low | (quint64(ReadLE(4)) << 32);
}

// The high bit of each byte is dropped, so the bytes 00 00 02 01 give 2 * 128 + 1 = 257.
quint32 TTagStream::ReadSynchsafe() {
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 7) | (ReadByte() & 0x7F);
    return value;
}
