// Reader of the 128-byte ID3v1 and ID3v1.1 tag at the end of an audio file.
#pragma once

#include "platform/codePage.h"

#include <QIODevice>
#include <QString>

// Result codes of TId3v1TagReader::LoadFromFile and LoadFromStream.
namespace ID3v1Result {
inline constexpr int Loaded = 0;
inline constexpr int FileNotFound = 4;
inline constexpr int ReadError = 5;
inline constexpr int NoTag = 65535; // no "TAG" mark, or the file could not be opened
} // namespace ID3v1Result

// The genre name of an ID3v1 genre byte; "Other" for anything beyond the 148 known genres.
QString ID3v1GenreName(int index);

class TId3v1TagReader {
public:
    explicit TId3v1TagReader(TLegacyCodePage codePage = TLegacyCodePage::Windows1252);

    // Text fields are single-byte text in this code page.
    TLegacyCodePage LegacyCodePage() const { return FCodePage; }
    void SetLegacyCodePage(TLegacyCodePage codePage) { FCodePage = codePage; }

    void Clear();
    // Reads the last 128 bytes of the file; only they are read, whatever the file's size.
    int LoadFromFile(const QString& fileName);
    // Reads the last 128 bytes of the device (the whole device when it is shorter).
    int LoadFromStream(QIODevice& tagStream);

    const QString& FileName() const { return FFileName; }
    bool Loaded() const { return FLoaded; }
    // ID3v1.1: the byte before the track number is zero, and the track number is not.
    bool HasTrackNumber() const { return FHasTrackNumber; }
    const QString& Title() const { return FTitle; }
    const QString& Artist() const { return FArtist; }
    const QString& Album() const { return FAlbum; }
    const QString& Year() const { return FYear; }
    const QString& Comment() const { return FComment; }
    quint8 Track() const { return FTrack; } // 0 when absent
    QString TrackAsString() const;          // empty when absent
    const QString& Genre() const { return FGenre; }

private:
    TLegacyCodePage FCodePage;
    QString FFileName;
    bool FLoaded = false;
    bool FHasTrackNumber = false;
    QString FTitle;
    QString FArtist;
    QString FAlbum;
    QString FYear;
    QString FComment;
    quint8 FTrack = 0;
    QString FGenre;
};
