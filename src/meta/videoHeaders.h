// The facts of a video or sound file read off its container's headers by our own code: ISO base media
// (MP4, MOV, M4V, M4A, 3GP) and Matroska (MKV, WebM). Only the headers are read, never the media: an MP4's
// boxes are walked by their sizes past the media data to the movie header wherever it lies, a Matroska file's
// elements up to its first cluster (or where its seek head points).
//
// Use:
//     Meta::TMemoryBytes bytes(data);                       // or a TFileBytes over an open file
//     if (const auto facts = Meta::ReadVideoFacts(bytes, name)) // throws ETobrixError when damaged
//         use(facts->Taken, facts->Width, facts->VideoCodec);
#pragma once

#include "platform/dateTime.h"
#include "platform/fileOpen.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <memory>
#include <optional>

namespace Meta {
// Where a video's bytes come from.
class TVideoBytes {
public:
    virtual ~TVideoBytes() = default;
    virtual qint64 Size() const = 0;
    // Up to count bytes from offset into buffer; how many it got (fewer at the end, or past a read limit).
    virtual qint64 ReadInto(qint64 offset, char* buffer, qint64 count) = 0;
};

// A whole file's bytes in memory, which must stay while the object is used.
class TMemoryBytes : public TVideoBytes {
public:
    explicit TMemoryBytes(QByteArrayView data)
        : FData(data) {}
    qint64 Size() const override { return FData.size(); }
    qint64 ReadInto(qint64 offset, char* buffer, qint64 count) override;

private:
    QByteArrayView FData;
};

// An open file, read within its read limit.
class TFileBytes : public TVideoBytes {
public:
    explicit TFileBytes(std::unique_ptr<Platform::TReadOnlyFile> file)
        : FFile(std::move(file)) {}
    qint64 Size() const override { return FFile->Size(); }
    qint64 ReadInto(qint64 offset, char* buffer, qint64 count) override {
        return FFile->ReadInto(offset, buffer, count);
    }
    bool LimitReached() const { return FFile->LimitReached(); }
    Platform::TReadOnlyFile& File() { return *FFile; }

private:
    std::unique_ptr<Platform::TReadOnlyFile> FFile;
};

enum class TVideoContainer : quint8 { None, IsoMedia, Matroska, MpegTransport };

// The container a file starting with head is in: ISO base media when it opens with a 'ftyp' box (or, for
// old QuickTime files, with a 'moov', 'mdat', 'wide' or 'free' box), Matroska when it opens with an EBML
// header, an MPEG transport stream (AVCHD's .mts and .m2ts clips, broadcasts) when its packets' sync bytes
// repeat. Pictures in ISO base media (HEIF, AVIF, CR3) count as none: the photo reader takes them.
TVideoContainer VideoContainerOf(QByteArrayView head);

struct TVideoFacts {
    // When it was taken, local time: a QuickTime creation date keeps the clock time it states; the movie
    // header's and Matroska's UTC moments are converted.
    std::optional<Platform::TDateTimeValue> Taken;
    std::optional<double> Duration; // seconds
    std::optional<double> FrameRate;
    std::optional<int> Width;
    std::optional<int> Height;
    QString VideoCodec; // H.264, HEVC, VP9, AV1...; the container's own code when the name is not known
    QString AudioCodec; // AAC, Opus, MP3...
    QString Make;
    QString Model;
};

// The facts of a file in one of the containers above, or nothing when it is in none or is a transport
// stream: those keep their facts in the media itself (AVCHD's moment in the pictures' own data). Throws
// ETobrixError naming the file when the container's headers are missing or broken (a truncated download,
// garbage with the right first bytes), or when reading stopped at the file's read limit.
// head: the file's first bytes where the caller has read them already.
std::optional<TVideoFacts> ReadVideoFacts(TVideoBytes& bytes, const QString& name, QByteArray head = {});

// A QuickTime creation date ("2021-05-06T07:08:09+0200", as phones write it) as the clock time it states;
// nothing for a text that is no date.
std::optional<Platform::TDateTimeValue> QuickTimeDate(const QString& text);
} // namespace Meta
