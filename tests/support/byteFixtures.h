// Bytes of test files written by hand: a list of byte values, and integers in either byte order.
#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <initializer_list>

namespace ByteFixtures {
inline QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray bytes;
    for (const int value : values)
        bytes.append(char(value));
    return bytes;
}

// value in size bytes, least significant first.
inline QByteArray LE(quint64 value, int size) {
    QByteArray bytes;
    for (int i = 0; i < size; ++i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
    return bytes;
}

// value in size bytes, most significant first.
inline QByteArray BE(quint64 value, int size) {
    QByteArray bytes;
    for (int i = size - 1; i >= 0; --i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
    return bytes;
}
} // namespace ByteFixtures
