// Legacy single-byte text (ID3v1 fields, files without a byte-order mark) and text-file decoding.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The "legacy code page" user setting; Windows-1252 unless the user picks another.
enum class TLegacyCodePage {
    Windows1252,
    Windows1250,
    Windows1251,
};

namespace Platform {
// The setting's value as stored ("1252", "1250", "1251"); anything else gives Windows-1252.
TLegacyCodePage LegacyCodePageFromName(const QString& name);
QString LegacyCodePageName(TLegacyCodePage codePage);

// Bytes of a single-byte code page as Unicode. A byte the code page leaves undefined keeps its own code.
QString DecodeLegacy(QByteArrayView bytes, TLegacyCodePage codePage);

// Text of a file: a UTF-8 or UTF-16 (either order) byte-order mark decides; without one, valid UTF-8 is
// read as UTF-8, anything else in the legacy code page.
QString DecodeTextFile(QByteArrayView bytes, TLegacyCodePage codePage);

// Whether the bytes are well-formed UTF-8.
bool IsValidUtf8(QByteArrayView bytes);
} // namespace Platform
