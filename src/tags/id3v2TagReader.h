// Reader of ID3v2 tags (versions 2.2, 2.3, 2.4) in MPEG, WAVE, RF64 and DSF files, with the APE and ID3v1
// fallbacks: the eleven tag values that custom rules insert for the <MP3TAG_...> placeholders.
//
// Use:
//     TId3v2TagReader tag;                  // optionally tag.SetLegacyCodePage(...) first
//     if (tag.LoadFromFile(path) == 0)     // ID3v2Result::Loaded
//         use tag.Artist(), tag.Title(), ... tag.WebURL();
// A value the file does not hold is an empty string; every getter is empty after a failed load.
// Values holding several strings (separated by zero characters in the tag) are joined by CR LF.
// Only the tag bytes are read: the cost does not depend on the size of the file.
#pragma once

#include "platform/codePage.h"
#include "platform/fileOpen.h"
#include "tags/apeTagReader.h"
#include "tags/id3v1TagReader.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <memory>
#include <vector>

class TTagStream;

// Result codes of TId3v2TagReader::LoadFromFile and LoadFromStream.
namespace ID3v2Result {
inline constexpr int Loaded = 0;         // tags read (always so for an ".ape" file that could be opened)
inline constexpr int NoTag = 1;          // no ID3v2 tag where one was looked for
inline constexpr int CannotOpen = 4;     // the file does not exist or cannot be opened (LoadFromFile only)
inline constexpr int BadVersion = 7;     // the tag's major version is not 2, 3 or 4
inline constexpr int ReadFailed = 65535; // the header or the extended header after "ID3" could not be read
} // namespace ID3v2Result

enum class TMusicFileType {
    mftUnknown,
    mftMPEG,
    mftWAVE,
    mftRF64,
    mftDSF,
    mftAPE,
};

// One frame as stored: header fields decoded, data with any unsynchronisation removed.
struct TId3v2Frame {
    QByteArray ID;         // 4 bytes; a 3-character identifier without a 4-character twin ends in a zero byte
    quint32 Size = 0;      // bytes of data (after removing unsynchronisation)
    quint32 CodedSize = 0; // the size field as stored
    quint16 Flags = 0;     // the two flag bytes, big-endian
    bool TagAlterPreservation = false;
    bool FileAlterPreservation = false;
    bool ReadOnly = false;
    bool Compressed = false;
    bool Encrypted = false;
    bool GroupingIdentity = false;
    bool Unsynchronised = false;
    bool DataLengthIndicator = false;
    quint8 GroupIdentifier = 0;
    quint8 EncryptionMethod = 0;
    quint32 DataLengthIndicatorValue = 0;
    QByteArray Stream; // empty for frames no value reads, unless the tag keeps all frame data

    void DecodeFlags3(bool tagUnsynchronised);
    void DecodeFlags4();
    // Drops every zero byte that follows a 0xFF byte.
    void RemoveUnsynchronisation();
    void Clear() { *this = TId3v2Frame(); }
};

struct TID3v2ExtHeader3 {
    quint32 Size = 0;
    quint32 CodedSize = 0;
    quint16 Flags = 0;
    bool CRCPresent = false;
    QByteArray Data; // the rest of the extended header
};

struct TID3v2ExtHeader4 {
    quint32 Size = 0; // the whole extended header
    quint32 CodedSize = 0;
    quint8 FlagBytes = 0;
    quint8 Flags = 0;
    bool TagIsAnUpdate = false;
    bool CRCPresent = false;
    bool TagRestrictions = false;
    quint32 ExtendedFlagsDataSize = 0;
    QByteArray ExtendedFlagsData;
    // Restrictions, when TagRestrictions is set.
    quint8 TagSizeRestriction = 0;
    quint8 TextEncodingRestriction = 0;
    quint8 TextFieldsSizeRestriction = 0;
    quint8 ImageEncodingRestriction = 0;
    quint8 ImageSizeRestriction = 0;
};

class TId3v2TagReader {
public:
    TId3v2TagReader();
    ~TId3v2TagReader();
    TId3v2TagReader(const TId3v2TagReader&) = delete;
    TId3v2TagReader& operator=(const TId3v2TagReader&) = delete;

    // Single-byte text (text encoding 0, URLs, ID3v1 fields) is decoded in this code page.
    TLegacyCodePage LegacyCodePage() const { return FCodePage; }
    void SetLegacyCodePage(TLegacyCodePage codePage) { FCodePage = codePage; }

    // Frames that none of the eleven values reads (pictures, lyrics, ...) keep their header but not their
    // data, unless this is set before loading.
    bool KeepAllFrameData() const { return FKeepAllFrameData; }
    void SetKeepAllFrameData(bool keep) { FKeepAllFrameData = keep; }

    // Reads the tags of a file, whatever its extension; an ".ape" file is read for its APE tag. When the
    // ID3v2 tag holds none of the main values, the file's ID3v1 tag answers instead. ID3v2Result codes.
    // openFile, when given, gets the open file for a next reader (nothing when it could not be opened), its
    // read limit partly used. Raises ETobrixError when the file used up the limit on reading its tags.
    int LoadFromFile(const QString& fileName, std::unique_ptr<Platform::TReadOnlyDevice>* openFile = nullptr);
    // Reads an ID3v2 tag at the device's current position, directly or inside a WAVE, RF64 or DSF file.
    // The device must allow random access. ID3v2Result codes except CannotOpen.
    int LoadFromStream(QIODevice& tagStream);
    // Forgets everything read, sub-tags included.
    void Clear();
    // True when Title, Artist, Album, Comment and Track are all empty.
    bool IsEmpty() const;

    // The eleven values: from the APE tag of an ".ape" file, else from the ID3v1 fallback where it has the
    // field, else from the first ID3v2 frame of the value's kind.
    QString Title() const;
    QString Artist() const;
    QString Album() const;
    QString Year() const;
    QString Comment() const;
    QString Track() const;
    QString Genre() const; // as stored: "(13)" stays "(13)"
    QString WebURL() const;
    QString Composer() const;
    QString Encoder() const;
    QString Copyright() const;

    const QString& FileName() const { return FFileName; }
    bool Loaded() const { return FLoaded; }
    quint8 MajorVersion() const { return FMajorVersion; }
    quint8 MinorVersion() const { return FMinorVersion; }
    quint8 Flags() const { return FFlags; }
    bool Unsynchronised() const { return FUnsynchronised; }
    bool Compressed() const { return FCompressed; }
    bool ExtHeader() const { return FExtHeader; }
    bool Experimental() const { return FExperimental; }
    bool FooterExists() const { return FFooterExists; }
    quint32 CodedSize() const { return FCodedSize; }
    quint32 Size() const { return FSize; }        // the tag's size field plus the 10 header bytes
    qint64 Position() const { return FPosition; } // offset of the "I" of "ID3"
    TMusicFileType MusicFileType() const { return FSourceFileType; }
    bool StrangeTag() const { return FStrangeTag; }
    const std::vector<TId3v2Frame>& Frames() const { return FFrames; }
    int FrameCount() const { return int(FFrames.size()); }
    const TID3v2ExtHeader3& ExtHeader3() const { return FExtHeader3; }
    const TID3v2ExtHeader4& ExtHeader4() const { return FExtHeader4; }
    const TId3v1TagReader* ID3v1Tag() const { return FID3v1Tag.get(); }
    const TApeTagReader* ApeTag() const { return FApeTag.get(); }
    // After LoadFromFile found no ID3v2 tag: the ID3v1 tag the file ends with, or nullptr. The values above
    // do not use it.
    const TId3v1TagReader* LoneID3v1Tag() const { return FLoneID3v1Tag.get(); }

private:
    using TID3v1Field = QString (*)(const TId3v1TagReader&);
    enum class TFrameKind {
        Text,
        Comment,
        UserURL,
    };

    QString Value(const QString& apeKey, TID3v1Field fromID3v1, const char* frameId, TFrameKind kind) const;
    bool FindContainerTag(TTagStream& in);
    void ReadExtHeader(TTagStream& in);
    void ReadFrames(TTagStream& in);
    bool ReadFrameId(TTagStream& in, QByteArray& id);
    void ReadFrame(TTagStream& in, TId3v2Frame& frame);

    TLegacyCodePage FCodePage = TLegacyCodePage::Windows1252;
    bool FKeepAllFrameData = false;
    QString FFileName;
    bool FLoaded = false;
    quint8 FMajorVersion = 3;
    quint8 FMinorVersion = 0;
    quint8 FFlags = 0;
    bool FUnsynchronised = false;
    bool FCompressed = false;
    bool FExtHeader = false;
    bool FExperimental = false;
    bool FFooterExists = false;
    quint32 FCodedSize = 0;
    quint32 FSize = 0;
    qint64 FPosition = 0;
    std::vector<TId3v2Frame> FFrames;
    TID3v2ExtHeader3 FExtHeader3;
    TID3v2ExtHeader4 FExtHeader4;
    bool FStrangeTag = false;
    TMusicFileType FSourceFileType = TMusicFileType::mftUnknown;
    std::unique_ptr<TId3v1TagReader> FID3v1Tag;
    std::unique_ptr<TApeTagReader> FApeTag;
    std::unique_ptr<TId3v1TagReader> FLoneID3v1Tag;
};
