// Our own readers of ISO base media boxes and Matroska elements: bounded reads through a small window, each
// size checked against what encloses it, so that no file can make them read the media or loop.
#include "meta/videoHeaders.h"

#include "base/tobrixError.h"
#include "meta/imageSignature.h"
#include "meta/metaStrings.h"

#include <QDate>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

using namespace MetaStrings;

namespace {
// Boxes or elements one file may have visited: far more than any real header holds, few enough that
// garbage of tiny boxes is given up at once.
constexpr int MostVisits = 200000;
// Box walks of the ISO reader give up past this nesting; the depths passed in below stay well
// under it (at most 5). The Matroska walks have no depth count and rely on Visit alone.
constexpr int MostDepth = 12;

// The file through a window: headers lie close together, so most come from one read of the window.
class TWindow {
public:
    // Enough for the boxes before the media and for a Matroska file's headers; a movie box is read whole up
    // to MostAhead (Prefetch), as the media between them is never read.
    static constexpr qint64 Span = 16 * 1024;
    // The most one Prefetch reads at once: a movie box of 3 MB is read as its first 1 MB, and the
    // rest comes through later window reads as the walk reaches it.
    static constexpr qint64 MostAhead = 1024 * 1024;

    // The bytes already read from the file's start become the first window, at offset 0, so the
    // first boxes or elements cost no read.
    TWindow(Meta::TVideoBytes& bytes, const QString& name, QByteArray head)
        : FBytes(bytes)
        , FSize(bytes.Size())
        , FName(name)
        , FData(std::move(head)) {}

    // Reads [offset, offset + count) in one go (up to MostAhead), where the walk is about to go through it.
    void Prefetch(qint64 offset, qint64 count) { At(offset, std::min(count, MostAhead)); }

    // The file's size, taken once at construction; every bound check of the walks ends here.
    qint64 Size() const { return FSize; }

    // Up to count bytes at offset (fewer at the end of the file); count is at most a few megabytes.
    QByteArrayView At(qint64 offset, qint64 count) {
        // Nothing for a negative offset, an offset at or past the end, or no count.
        if (offset < 0 || offset >= FSize || count <= 0)
            return {};
        count = std::min(count, FSize - offset);
        // A request not wholly inside the window replaces the window. It reads from the offset at
        // least Span bytes, up to the file's end. For example, At(100000, 16) on a 1 MB file with
        // the window at [0, 16384) reads [100000, 116384).
        if (offset < FStart || offset + count > FStart + FData.size()) {
            FData.resize(qsizetype(std::min(std::max(count, Span), FSize - offset)));
            const qint64 got = FBytes.ReadInto(offset, FData.data(), FData.size());
            // A short or failed read leaves a shorter or empty window, so the view below may hold
            // fewer bytes than asked. Callers compare its size before reading from it.
            FData.resize(qsizetype(std::max<qint64>(got, 0)));
            FStart = offset;
        }
        // The view points into FData: it holds its bytes only until the next At call that falls
        // outside the window, so each caller uses a view before asking for more.
        return QByteArrayView(FData).sliced(
            qsizetype(offset - FStart), qsizetype(std::min<qint64>(count, FStart + FData.size() - offset)));
    }

    // Counts one box or element looked at: false once there were too many.
    bool Visit() { return ++FVisits <= MostVisits; }

    // Throws the damaged-video error that names the file; it is the one way the walks give up on a
    // whole file.
    [[noreturn]] void Damaged() const { throw ETobrixError(MsgVideoDamaged.arg(FName)); }

private:
    // Not owned: the bytes must outlive the window and the readers that use it.
    Meta::TVideoBytes& FBytes;
    qint64 FSize;
    QString FName;
    QByteArray FData;
    // The file offset of FData's first byte.
    qint64 FStart = 0;
    // Shared by every walk of one reader, so the MostVisits bound holds for the whole file.
    int FVisits = 0;
};

// Big-endian reads with no bounds check of their own: each caller checks the view's size first.
quint32 Be32(QByteArrayView bytes, qsizetype at) {
    return qFromBigEndian<quint32>(bytes.data() + at);
}
quint64 Be64(QByteArrayView bytes, qsizetype at) {
    return qFromBigEndian<quint64>(bytes.data() + at);
}
quint16 Be16(QByteArrayView bytes, qsizetype at) {
    return qFromBigEndian<quint16>(bytes.data() + at);
}

// Packs four letters big-endian, as box types are stored, e.g. "moov" gives 0x6D6F6F76. Being
// constexpr, it can serve as a case label below.
constexpr quint32 FourCc(const char (&name)[5]) {
    return quint32(quint8(name[0])) << 24 | quint32(quint8(name[1])) << 16 | quint32(quint8(name[2])) << 8 |
           quint32(quint8(name[3]));
}

// Keeps only printable ASCII of the four bytes and trims, so an all-zero code gives empty text,
// and "raw " gives "raw".
QString FourCcText(quint32 code) {
    QString text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char c = char(code >> shift);
        if (c >= 0x20 && c < 0x7F)
            text += QLatin1Char(c);
    }
    return text.trimmed();
}

// Rounds to a multiple of unit, e.g. Rounded(3.00300003, 0.001) gives 3.003.
double Rounded(double value, double unit) {
    return std::round(value / unit) * unit;
}

Platform::TDateTimeValue LocalValueOfUtc(qint64 msSinceUnixEpoch) {
    return Platform::ToDateTimeValue(QDateTime::fromMSecsSinceEpoch(msSinceUnixEpoch, Qt::UTC).toLocalTime());
}

// ---- ISO base media ----

// Seconds from 1904-01-01 (the movie header's epoch) to 1970-01-01.
constexpr quint64 Epoch1904To1970 = 2082844800;

// A box as ForEach hands it on: Payload is past the 8- or 16-byte header, and End is one past its
// last byte, within its parent.
struct TBox {
    quint32 Type = 0;
    qint64 Payload = 0; // where the box's contents start
    qint64 End = 0;
};

// One track's facts gathered from several boxes. Width and Height come from the track header
// (16.16 fixed point), EntryWidth and EntryHeight from its first sample entry, TimeScale and
// MediaDuration from the media header, Format from the sample description, and Handler from
// 'hdlr'.
struct TTrack {
    quint32 Handler = 0;
    double Width = 0, Height = 0;
    quint32 SampleCount = 0;
    quint32 TimeScale = 0;
    quint64 MediaDuration = 0;
    quint32 Format = 0;
    int EntryWidth = 0, EntryHeight = 0;
};

// Walks the movie box once. The fields below gather what each box gives, and Finish then chooses
// among them, so the order in which boxes appear does not change which source wins.
class TIsoReader {
public:
    explicit TIsoReader(TWindow& window)
        : FWindow(window) {}

    // Only the first top-level 'moov' is read; the walk stops there and never reaches the media
    // that may follow. A file with no 'moov' is treated as damaged.
    Meta::TVideoFacts Read() {
        bool movie = false;
        ForEach(0, FWindow.Size(), 0, [&](const TBox& box) {
            if (box.Type == FourCc("moov")) {
                movie = true;
                Movie(box);
                return false;
            }
            return true;
        });
        if (!movie)
            FWindow.Damaged();
        Finish();
        return FFacts;
    }

private:
    TWindow& FWindow;
    Meta::TVideoFacts FFacts;
    std::optional<Platform::TDateTimeValue> FMovieCreated;
    std::optional<Platform::TDateTimeValue> FKeyCreated;
    QString FKeyMake, FKeyModel, FUserMake, FUserModel;
    quint32 FMovieScale = 0;
    quint64 FMovieDuration = 0;
    std::optional<TTrack> FVideo;
    std::optional<TTrack> FAudio;

    // Calls visit for each box in [begin, end) until it returns false; a box whose header is cut or whose
    // size leaves its parent ends the walk there, keeping what came before. Returns false at such a break.
    template <typename TVisit> bool ForEach(qint64 begin, qint64 end, int depth, TVisit&& visit) {
        if (depth > MostDepth)
            return false;
        qint64 pos = begin;
        while (pos + 8 <= end) {
            if (!FWindow.Visit())
                FWindow.Damaged();
            // 16 bytes: enough for the 64-bit size that follows a size field of 1.
            const QByteArrayView head = FWindow.At(pos, 16);
            if (head.size() < 8)
                return false;
            TBox box;
            box.Type = Be32(head, 4);
            const quint64 size32 = Be32(head, 0);
            quint64 size = size32;
            box.Payload = pos + 8;
            if (size32 == 1) {
                if (head.size() < 16)
                    return false;
                size = Be64(head, 8);
                box.Payload = pos + 16;
            } else if (size32 == 0) {
                // A size of 0 means the box runs to the end of its parent, e.g. a last 'mdat'.
                size = quint64(end - pos); // up to the end of what encloses it
            }
            // A box must at least cover its own header and must fit in its parent. A size of 4 or
            // one past the parent's end ends the walk. As each box is at least 8 bytes, pos always
            // moves forward, and no file makes the walk loop.
            if (size < quint64(box.Payload - pos) || size > quint64(end - pos))
                return false;
            box.End = pos + qint64(size);
            // A visitor's false is a stop by choice, not a break, so it returns true.
            if (!visit(box))
                return true;
            pos = box.End;
        }
        return true;
    }

    // A small box's whole payload, or nothing when it is cut or larger than any such box is.
    QByteArrayView Payload(const TBox& box, qint64 most = 64 * 1024) {
        const qint64 size = box.End - box.Payload;
        // Boxes larger than most (64 KiB by default) are skipped rather than read: the boxes read
        // whole here are small headers and text.
        if (size > most)
            return {};
        const QByteArrayView data = FWindow.At(box.Payload, size);
        return data.size() == size ? data : QByteArrayView();
    }

    void Movie(const TBox& moov) {
        // One read of the whole movie box (up to MostAhead), so its many small children come from
        // the window without further reads.
        FWindow.Prefetch(moov.Payload, moov.End - moov.Payload);
        ForEach(moov.Payload, moov.End, 1, [&](const TBox& box) {
            if (box.Type == FourCc("mvhd"))
                MovieHeader(Payload(box));
            else if (box.Type == FourCc("trak"))
                Track(box);
            else if (box.Type == FourCc("meta"))
                Meta(box, 2);
            else if (box.Type == FourCc("udta"))
                UserData(box);
            return true;
        });
    }

    // 'mvhd' is a full box: version and flags first, then creation and modification times of 8
    // bytes each in version 1 (time scale at 20, duration at 24), or 4 bytes each in version 0
    // (time scale at 12, duration at 16). Other versions leave everything unread.
    void MovieHeader(QByteArrayView data) {
        if (data.size() < 4)
            return;
        quint64 created = 0;
        if (data[0] == 1 && data.size() >= 32) {
            created = Be64(data, 4);
            FMovieScale = Be32(data, 20);
            FMovieDuration = Be64(data, 24);
        } else if (data[0] == 0 && data.size() >= 20) {
            created = Be32(data, 4);
            FMovieScale = Be32(data, 12);
            FMovieDuration = Be32(data, 16);
        }
        // Cameras without a clock write 0, or the Unix epoch; neither says when anything was taken. Beyond
        // year 9999 is garbage.
        if (created != 0 && created != Epoch1904To1970 && created > Epoch1904To1970 &&
            created < Epoch1904To1970 + 253402300799ULL)
            FMovieCreated = LocalValueOfUtc(qint64(created - Epoch1904To1970) * 1000);
    }

    void Track(const TBox& trak) {
        TTrack track;
        ForEach(trak.Payload, trak.End, 2, [&](const TBox& box) {
            if (box.Type == FourCc("tkhd")) {
                const QByteArrayView data = Payload(box);
                // The width and height sit at 76 (version 0) or 88 (version 1) as 16.16 fixed
                // point: 0x07800000 / 65536 gives 1920.
                const qsizetype at = data.size() >= 1 && data[0] == 1 ? 88 : 76;
                if (data.size() >= at + 8) {
                    track.Width = Be32(data, at) / 65536.0;
                    track.Height = Be32(data, at + 4) / 65536.0;
                }
            } else if (box.Type == FourCc("mdia")) {
                Media(box, track);
            }
            return true;
        });
        // The first video track and the first sound track are kept; any later ones are ignored.
        if (track.Handler == FourCc("vide") && !FVideo)
            FVideo = track;
        else if (track.Handler == FourCc("soun") && !FAudio)
            FAudio = track;
    }

    void Media(const TBox& mdia, TTrack& track) {
        ForEach(mdia.Payload, mdia.End, 3, [&](const TBox& box) {
            // 'minf' may exceed what Payload reads whole, so it is walked instead of read.
            const QByteArrayView data = box.Type == FourCc("minf") ? QByteArrayView() : Payload(box);
            if (box.Type == FourCc("hdlr") && data.size() >= 12) {
                // 'hdlr': after version and flags (4 bytes) and a pre-defined field (4), the
                // handler type, e.g. "vide" or "soun".
                track.Handler = Be32(data, 8);
            } else if (box.Type == FourCc("mdhd") && data.size() >= 4) {
                if (data[0] == 1 && data.size() >= 32) {
                    track.TimeScale = Be32(data, 20);
                    track.MediaDuration = Be64(data, 24);
                } else if (data.size() >= 20) {
                    track.TimeScale = Be32(data, 12);
                    track.MediaDuration = Be32(data, 16);
                }
            } else if (box.Type == FourCc("minf")) {
                ForEach(box.Payload, box.End, 4, [&](const TBox& inner) {
                    if (inner.Type == FourCc("stbl"))
                        SampleTable(inner, track);
                    return true;
                });
            }
            return true;
        });
    }

    void SampleTable(const TBox& stbl, TTrack& track) {
        ForEach(stbl.Payload, stbl.End, 5, [&](const TBox& box) {
            // Past version and flags (4) and the entry count (4), the first entry's size (4) and
            // then its format at offset 12.
            if (box.Type == FourCc("stsd")) {
                // Its first entry: the format, and for pictures their coded size.
                const QByteArrayView data =
                    FWindow.At(box.Payload, std::min<qint64>(box.End - box.Payload, 40));
                if (data.size() >= 16) {
                    track.Format = Be32(data, 12);
                    if (data.size() >= 40) {
                        track.EntryWidth = Be16(data, 8 + 32);
                        track.EntryHeight = Be16(data, 8 + 34);
                    }
                }
            } else if (box.Type == FourCc("stsz")) {
                // Only its head: the count of samples, not the table of their sizes.
                const QByteArrayView data = FWindow.At(box.Payload, 12);
                if (data.size() >= 12)
                    track.SampleCount = Be32(data, 8);
            }
            return true;
        });
    }

    // A 'meta' box: in QuickTime files the box itself, in MP4 files a full box (version and flags first).
    void Meta(const TBox& meta, int depth) {
        // In a QuickTime 'meta' the first child box ('hdlr') starts right away, so its type shows
        // at payload bytes 4 to 8. Otherwise 4 bytes of version and flags come first and are
        // stepped over.
        const QByteArrayView first = FWindow.At(meta.Payload, 8);
        const qint64 start =
            first.size() == 8 && Be32(first, 4) == FourCc("hdlr") ? meta.Payload : meta.Payload + 4;
        QList<QString> keys;
        // 'keys' must come before 'ilst' within one 'meta': items name their key by its index, and
        // an 'ilst' seen first would find no keys.
        ForEach(start, meta.End, depth, [&](const TBox& box) {
            if (box.Type == FourCc("keys"))
                keys = Keys(Payload(box));
            else if (box.Type == FourCc("ilst"))
                ItemList(box, keys, depth + 1);
            return true;
        });
    }

    // 'keys' payload: version and flags, a count, then entries of a 4-byte size, a 4-byte
    // namespace and the name. An entry of size 40 gives a name of 32 bytes. The loop stops at the
    // count, at a size below 8, or at one that leaves the payload.
    static QList<QString> Keys(QByteArrayView data) {
        QList<QString> keys;
        if (data.size() < 8)
            return keys;
        const quint32 count = Be32(data, 4);
        qsizetype pos = 8;
        for (quint32 i = 0; i < count && pos + 8 <= data.size(); ++i) {
            const quint32 size = Be32(data, pos);
            if (size < 8 || size > quint64(data.size() - pos))
                break;
            keys.append(QString::fromUtf8(data.sliced(pos + 8, size - 8)));
            pos += size;
        }
        return keys;
    }

    // Items named by the index of their key (QuickTime keys) or by their own four letters (iTunes style).
    void ItemList(const TBox& ilst, const QList<QString>& keys, int depth) {
        ForEach(ilst.Payload, ilst.End, depth, [&](const TBox& item) {
            QString key;
            // Indexes start at 1: an item of type 3 takes keys.at(2). Types outside 1..keys.size()
            // match only by their four letters.
            if (item.Type >= 1 && item.Type <= quint32(keys.size()))
                key = keys.at(qsizetype(item.Type - 1));
            const bool date = key == u"com.apple.quicktime.creationdate";
            const bool make = key == u"com.apple.quicktime.make" || item.Type == FourCc("\xA9mak");
            const bool model = key == u"com.apple.quicktime.model" || item.Type == FourCc("\xA9mod");
            if (!date && !make && !model)
                return true;
            ForEach(item.Payload, item.End, depth + 1, [&](const TBox& box) {
                if (box.Type != FourCc("data"))
                    return true;
                // A 'data' box of more than 4096 bytes gives an empty view and ends the item.
                const QByteArrayView data = Payload(box, 4096);
                // A type (1 is UTF-8 text), a locale, then the value.
                if (data.size() < 8 || Be32(data, 0) != 1)
                    return false;
                const QString text = QString::fromUtf8(data.sliced(8)).trimmed();
                // The first usable value of each kind wins. A date text QuickTimeDate rejects
                // leaves FKeyCreated empty, so a later date item may still set it.
                if (date && !FKeyCreated)
                    FKeyCreated = Meta::QuickTimeDate(text);
                else if (make && FKeyMake.isEmpty())
                    FKeyMake = text;
                else if (model && FKeyModel.isEmpty())
                    FKeyModel = text;
                return false;
            });
            return true;
        });
    }

    // The user data of a movie: older QuickTime text items (a length, a language, the text), or a 'meta'
    // box as in MP4 files.
    void UserData(const TBox& udta) {
        ForEach(udta.Payload, udta.End, 2, [&](const TBox& box) {
            if (box.Type == FourCc("meta")) {
                Meta(box, 3);
            } else if (box.Type == FourCc("\xA9mak") || box.Type == FourCc("\xA9mod")) {
                const QByteArrayView data = Payload(box, 4096);
                // The text's 2-byte length must fit after the 4 bytes of length and language.
                // Unlike the key items, a later such item replaces an earlier one.
                if (data.size() >= 4 && Be16(data, 0) <= data.size() - 4) {
                    const QString text = QString::fromUtf8(data.sliced(4, Be16(data, 0))).trimmed();
                    (box.Type == FourCc("\xA9mak") ? FUserMake : FUserModel) = text;
                }
            }
            return true;
        });
    }

    void Finish() {
        // The key items' creation date, make and model win over the movie header's date and the
        // older user data; these only fill what the key items left empty.
        FFacts.Taken = FKeyCreated ? FKeyCreated : FMovieCreated;
        FFacts.Make = FKeyMake.isEmpty() ? FUserMake : FKeyMake;
        FFacts.Model = FKeyModel.isEmpty() ? FUserModel : FKeyModel;
        // Durations of all ones, 32-bit or 64-bit, are skipped along with zero. For example, 90090
        // at a scale of 30000 gives 3.003 s.
        if (FMovieScale > 0 && FMovieDuration > 0 && FMovieDuration != 0xFFFFFFFF &&
            FMovieDuration != std::numeric_limits<quint64>::max())
            FFacts.Duration = Rounded(double(FMovieDuration) / FMovieScale, 0.001);
        if (FVideo) {
            const TTrack& video = *FVideo;
            FFacts.VideoCodec = VideoCodecName(video.Format);
            // The pictures' own pixels, as Matroska states them; the track header's display size (stretched
            // for pixels that are not square) only where the sample entry has none.
            const int width = int(video.Width), height = int(video.Height);
            // Both entry sizes must be positive, or the track header's pair is used, and then only
            // when both of those are positive.
            if (video.EntryWidth > 0 && video.EntryHeight > 0) {
                FFacts.Width = video.EntryWidth;
                FFacts.Height = video.EntryHeight;
            } else if (width > 0 && height > 0) {
                FFacts.Width = width;
                FFacts.Height = height;
            }
            // Frames per second from the sample count over the media's length. 300 samples at a
            // scale of 30000 over 300300 give 29.970.
            if (video.SampleCount > 0 && video.TimeScale > 0 && video.MediaDuration > 0)
                FFacts.FrameRate =
                    Rounded(double(video.SampleCount) * video.TimeScale / double(video.MediaDuration), 0.001);
        }
        if (FAudio)
            FFacts.AudioCodec = AudioCodecName(FAudio->Format);
    }

    // Known formats by their common name; any other format gives its printable letters through
    // FourCcText.
    static QString VideoCodecName(quint32 format) {
        switch (format) {
        case FourCc("avc1"):
        case FourCc("avc3"):
            return QStringLiteral("H.264");
        case FourCc("hvc1"):
        case FourCc("hev1"):
            return QStringLiteral("HEVC");
        case FourCc("vp08"):
            return QStringLiteral("VP8");
        case FourCc("vp09"):
            return QStringLiteral("VP9");
        case FourCc("av01"):
            return QStringLiteral("AV1");
        case FourCc("mp4v"):
            return QStringLiteral("MPEG-4 Visual");
        case FourCc("s263"):
        case FourCc("h263"):
            return QStringLiteral("H.263");
        case FourCc("jpeg"):
        case FourCc("mjpa"):
        case FourCc("mjpb"):
            return QStringLiteral("Motion JPEG");
        case FourCc("apch"):
        case FourCc("apcn"):
        case FourCc("apcs"):
        case FourCc("apco"):
        case FourCc("ap4h"):
        case FourCc("ap4x"):
            return QStringLiteral("ProRes");
        default:
            return FourCcText(format);
        }
    }

    static QString AudioCodecName(quint32 format) {
        switch (format) {
        case FourCc("mp4a"):
            return QStringLiteral("AAC");
        case FourCc(".mp3"):
            return QStringLiteral("MP3");
        case FourCc("ac-3"):
            return QStringLiteral("AC-3");
        case FourCc("ec-3"):
            return QStringLiteral("E-AC-3");
        case FourCc("Opus"):
            return QStringLiteral("Opus");
        case FourCc("fLaC"):
            return QStringLiteral("FLAC");
        case FourCc("alac"):
            return QStringLiteral("ALAC");
        case FourCc("samr"):
            return QStringLiteral("AMR");
        case FourCc("lpcm"):
        case FourCc("sowt"):
        case FourCc("twos"):
        case FourCc("in24"):
        case FourCc("in32"):
        case FourCc("fl32"):
        case FourCc("fl64"):
        case FourCc("raw "):
            return QStringLiteral("PCM");
        default:
            return FourCcText(format);
        }
    }
};

// ---- Matroska ----

namespace Ebml {
// IDs kept with their length markers, as Header reads them with keepMarker.
constexpr quint32 Header = 0x1A45DFA3;
constexpr quint32 Segment = 0x18538067;
constexpr quint32 SeekHead = 0x114D9B74;
constexpr quint32 Seek = 0x4DBB;
constexpr quint32 SeekId = 0x53AB;
constexpr quint32 SeekPosition = 0x53AC;
constexpr quint32 Info = 0x1549A966;
constexpr quint32 TimestampScale = 0x2AD7B1;
constexpr quint32 Duration = 0x4489;
constexpr quint32 DateUtc = 0x4461;
constexpr quint32 Tracks = 0x1654AE6B;
constexpr quint32 TrackEntry = 0xAE;
constexpr quint32 TrackType = 0x83;
constexpr quint32 CodecId = 0x86;
constexpr quint32 DefaultDuration = 0x23E383;
constexpr quint32 Video = 0xE0;
constexpr quint32 PixelWidth = 0xB0;
constexpr quint32 PixelHeight = 0xBA;
constexpr quint32 Cluster = 0x1F43B675;
// What Header gives as the size for an all-ones size field.
constexpr quint64 UnknownSize = std::numeric_limits<quint64>::max();
// Seconds from 1970-01-01 to 2001-01-01, Matroska's epoch.
constexpr qint64 Epoch2001 = 978307200;
} // namespace Ebml

// Start is where the ID begins and Payload is past the size. End lies within the parent: for an
// unknown size it is the parent's own end.
struct TElement {
    quint32 Id = 0;
    qint64 Start = 0;
    qint64 Payload = 0;
    qint64 End = 0; // the parent's end for an element of unknown size
    bool UnknownSize = false;
};

// Finds the first Segment, reads its Info and Tracks (in place, or through the seek head when they
// lie after the first cluster), and keeps the duration's scale and the first video track's frame
// length for Finish to turn into seconds and frames per second.
class TMatroskaReader {
public:
    explicit TMatroskaReader(TWindow& window)
        : FWindow(window) {}

    Meta::TVideoFacts Read() {
        std::optional<TElement> segment;
        ForEach(0, FWindow.Size(), [&](const TElement& element) {
            if (element.Id == Ebml::Segment)
                segment = element;
            // The walk stops at the first Segment; a file without one is treated as damaged, as is
            // one whose Segment holds no Info.
            return element.Id != Ebml::Segment;
        });
        if (!segment)
            FWindow.Damaged();
        Segment(*segment);
        if (!FInfo)
            FWindow.Damaged();
        Finish();
        return FFacts;
    }

private:
    TWindow& FWindow;
    Meta::TVideoFacts FFacts;
    bool FInfo = false;
    bool FTracks = false;
    // Nanoseconds per tick of the Duration, a million unless TimestampScale says otherwise.
    quint64 FScale = 1000000;
    std::optional<double> FDuration;
    bool FVideoSeen = false, FAudioSeen = false;
    quint64 FFrameNs = 0;

    // The element header at pos: its ID (with its length marker, as the format names IDs) and its size.
    std::optional<TElement> Header(qint64 pos, qint64 end) {
        // 12 bytes: an ID of at most 4 bytes and a size of at most 8.
        const QByteArrayView head = FWindow.At(pos, 12);
        if (head.isEmpty())
            return std::nullopt;
        const auto vint = [&](qsizetype at, bool keepMarker, quint64& value) -> int {
            if (at >= head.size())
                return 0;
            const quint8 first = quint8(head[at]);
            int length = 1;
            // The length is the position of the first set bit. A first byte of 0x1A (0001 1010)
            // gives 4, and a first byte of 0 gives 9, which fails below.
            while (length <= 8 && !(first & (0x80 >> (length - 1))))
                ++length;
            if (length > 8 || at + length > head.size())
                return 0;
            // IDs keep the marker bit (0x1A45DFA3 stays whole); sizes drop it, so 0x82 gives 2.
            value = keepMarker ? first : first & (0xFF >> length);
            bool allOnes = value == quint64(0xFF >> length);
            for (int i = 1; i < length; ++i) {
                const quint8 byte = quint8(head[at + i]);
                value = value << 8 | byte;
                allOnes = allOnes && byte == 0xFF;
            }
            // A size of all ones after its marker (0xFF in one byte, 0x01FFFFFFFFFFFFFF in eight)
            // means an unknown size.
            if (!keepMarker && allOnes)
                value = Ebml::UnknownSize;
            return length;
        };
        quint64 id = 0, size = 0;
        const int idLength = vint(0, true, id);
        if (idLength == 0 || idLength > 4)
            return std::nullopt;
        const int sizeLength = vint(idLength, false, size);
        if (sizeLength == 0)
            return std::nullopt;
        TElement element;
        element.Id = quint32(id);
        element.Start = pos;
        element.Payload = pos + idLength + sizeLength;
        if (size == Ebml::UnknownSize) {
            element.UnknownSize = true;
            element.End = end;
        } else {
            // A size larger than the parent has left fails the header, and so the walk.
            if (size > quint64(end - element.Payload))
                return std::nullopt;
            element.End = element.Payload + qint64(size);
        }
        return element;
    }

    // Calls visit for each element in [begin, end) until it returns false; a broken header ends the walk.
    // An element of unknown size (a live recording's cluster) cannot be stepped over: the walk ends behind
    // its header.
    template <typename TVisit> void ForEach(qint64 begin, qint64 end, TVisit&& visit) {
        qint64 pos = begin;
        while (pos < end) {
            if (!FWindow.Visit())
                FWindow.Damaged();
            const std::optional<TElement> element = Header(pos, end);
            // End is always past pos (the header alone takes at least 2 bytes), so the walk moves
            // forward. After an element of unknown size there is no known next position, so the
            // walk ends.
            if (!element || !visit(*element) || element->UnknownSize)
                return;
            pos = element->End;
        }
    }

    // Elements larger than most (4096 by default) or of unknown size give an empty view, which
    // Unsigned and Float reject.
    QByteArrayView Data(const TElement& element, qint64 most = 4096) {
        const qint64 size = element.End - element.Payload;
        if (element.UnknownSize || size > most)
            return {};
        const QByteArrayView data = FWindow.At(element.Payload, size);
        return data.size() == size ? data : QByteArrayView();
    }

    // A big-endian integer of 1 to 8 bytes: 0F 42 40 gives 1000000.
    static std::optional<quint64> Unsigned(QByteArrayView data) {
        if (data.isEmpty() || data.size() > 8)
            return std::nullopt;
        quint64 value = 0;
        for (const char c : data)
            value = value << 8 | quint8(c);
        return value;
    }

    // A big-endian IEEE float of 4 or 8 bytes; the bits are swapped to host order, then copied
    // into the float. Any other length gives nothing.
    static std::optional<double> Float(QByteArrayView data) {
        if (data.size() == 4) {
            const quint32 bits = Be32(data, 0);
            float value;
            std::memcpy(&value, &bits, 4);
            return double(value);
        }
        if (data.size() == 8) {
            const quint64 bits = Be64(data, 0);
            double value;
            std::memcpy(&value, &bits, 8);
            return value;
        }
        return std::nullopt;
    }

    void Segment(const TElement& segment) {
        // Positions are file offsets: the seek head stores them relative to the start of the
        // segment's payload.
        QList<qint64> sought; // where the seek head says the info and the tracks are
        ForEach(segment.Payload, segment.End, [&](const TElement& element) {
            switch (element.Id) {
            case Ebml::SeekHead:
                SeekHead(element, segment.Payload, sought);
                break;
            case Ebml::Info:
                Info(element);
                break;
            case Ebml::Tracks:
                Tracks(element);
                break;
            case Ebml::Cluster:
                // Info and Tracks seen before the first cluster are read in place; those behind
                // the media can be had only through the seek head.
                return false; // the media: what follows is found through the seek head
            default:
                break;
            }
            // Ends the walk as soon as both are read.
            return !(FInfo && FTracks);
        });
        for (const qint64 pos : sought) {
            if (FInfo && FTracks)
                break;
            // A seek entry that points at anything but Info or Tracks, or at no readable header,
            // is passed over.
            const std::optional<TElement> element = Header(pos, segment.End);
            if (element && element->Id == Ebml::Info && !FInfo)
                Info(*element);
            else if (element && element->Id == Ebml::Tracks && !FTracks)
                Tracks(*element);
        }
    }

    void SeekHead(const TElement& head, qint64 segmentData, QList<qint64>& sought) {
        ForEach(head.Payload, head.End, [&](const TElement& seek) {
            // At most 16 positions are kept; once there are 16, the walk of the seek head ends.
            if (seek.Id != Ebml::Seek || sought.size() >= 16)
                return sought.size() < 16;
            std::optional<quint64> id, position;
            ForEach(seek.Payload, seek.End, [&](const TElement& field) {
                if (field.Id == Ebml::SeekId)
                    id = Unsigned(Data(field));
                else if (field.Id == Ebml::SeekPosition)
                    position = Unsigned(Data(field));
                return true;
            });
            // The SeekId holds the ID with its markers, so a 4-byte 0x1549A966 equals Ebml::Info.
            // Positions at or past the file's end are dropped.
            if (id && position && (*id == Ebml::Info || *id == Ebml::Tracks) &&
                *position < quint64(FWindow.Size() - segmentData))
                sought.append(segmentData + qint64(*position));
            return true;
        });
    }

    void Info(const TElement& info) {
        // Set before the walk: an Info that holds nothing still counts as read.
        FInfo = true;
        ForEach(info.Payload, info.End, [&](const TElement& field) {
            const QByteArrayView data = Data(field);
            if (field.Id == Ebml::TimestampScale) {
                if (const auto scale = Unsigned(data); scale && *scale > 0)
                    FScale = *scale;
            } else if (field.Id == Ebml::Duration) {
                FDuration = Float(data);
            } else if (field.Id == Ebml::DateUtc && data.size() == 8) {
                // Signed nanoseconds; e.g. 700000000000000000 gives 700000000000 ms, plus
                // 978307200000, as Unix milliseconds. A value of 0 is no date.
                const qint64 ns = qint64(Be64(data, 0));
                // Nanoseconds from 2001; the range of years a date can show.
                const qint64 ms = ns / 1000000 + Ebml::Epoch2001 * 1000;
                if (ns != 0 && ms > 0 && ms < 253402300799000LL)
                    FFacts.Taken = LocalValueOfUtc(ms);
            }
            return true;
        });
    }

    void Tracks(const TElement& tracks) {
        FTracks = true;
        ForEach(tracks.Payload, tracks.End, [&](const TElement& entry) {
            if (entry.Id != Ebml::TrackEntry)
                return true;
            std::optional<quint64> type, frameNs, width, height;
            QString codec;
            ForEach(entry.Payload, entry.End, [&](const TElement& field) {
                switch (field.Id) {
                case Ebml::TrackType:
                    type = Unsigned(Data(field));
                    break;
                case Ebml::CodecId:
                    codec = QString::fromLatin1(Data(field, 256)).remove(QChar(0)).trimmed();
                    break;
                case Ebml::DefaultDuration:
                    frameNs = Unsigned(Data(field));
                    break;
                case Ebml::Video:
                    ForEach(field.Payload, field.End, [&](const TElement& video) {
                        if (video.Id == Ebml::PixelWidth)
                            width = Unsigned(Data(video));
                        else if (video.Id == Ebml::PixelHeight)
                            height = Unsigned(Data(video));
                        return true;
                    });
                    break;
                default:
                    break;
                }
                return true;
            });
            // Track type 1 is video and 2 is sound. Only the first track of each kind counts,
            // whatever its place among the entries.
            if (type == 1u && !FVideoSeen) {
                FVideoSeen = true;
                FFacts.VideoCodec = MatroskaCodecName(codec);
                // A width and height are kept only as a pair, each from 1 to 1000000, so the cast
                // to int holds them.
                if (width && height && *width > 0 && *height > 0 && *width <= 1000000 && *height <= 1000000) {
                    FFacts.Width = int(*width);
                    FFacts.Height = int(*height);
                }
                // The frame's length in nanoseconds; Finish turns it into frames per second.
                FFrameNs = frameNs.value_or(0);
            } else if (type == 2u && !FAudioSeen) {
                FAudioSeen = true;
                FFacts.AudioCodec = MatroskaCodecName(codec);
            }
            return true;
        });
    }

    void Finish() {
        // The duration counts ticks of FScale nanoseconds: 5000.0 ticks of 1000000 ns give 5.0 s.
        if (FDuration && std::isfinite(*FDuration) && *FDuration > 0 && *FDuration < 1e15)
            FFacts.Duration = Rounded(*FDuration * double(FScale) / 1e9, 0.001);
        // 33366666 ns per frame gives 29.970.
        if (FFrameNs > 0)
            FFacts.FrameRate = Rounded(1e9 / double(FFrameNs), 0.001);
    }

    // The first prefix that matches wins, so "V_MPEG4/ISO/AVC" must stay before "V_MPEG4/ISO/". An
    // unknown ID is returned as it stands, and an empty one stays empty.
    static QString MatroskaCodecName(const QString& id) {
        static const std::pair<const char*, const char*> names[] = {
            {"V_MPEG4/ISO/AVC", "H.264"},
            {"V_MPEGH/ISO/HEVC", "HEVC"},
            {"V_VP8", "VP8"},
            {"V_VP9", "VP9"},
            {"V_AV1", "AV1"},
            {"V_MPEG4/ISO/", "MPEG-4 Visual"},
            {"V_MPEG2", "MPEG-2 Video"},
            {"V_MJPEG", "Motion JPEG"},
            {"V_THEORA", "Theora"},
            {"V_PRORES", "ProRes"},
            {"A_AAC", "AAC"},
            {"A_OPUS", "Opus"},
            {"A_VORBIS", "Vorbis"},
            {"A_MPEG/L3", "MP3"},
            {"A_MPEG/L2", "MP2"},
            {"A_AC3", "AC-3"},
            {"A_EAC3", "E-AC-3"},
            {"A_DTS", "DTS"},
            {"A_FLAC", "FLAC"},
            {"A_ALAC", "ALAC"},
            {"A_PCM/", "PCM"},
        };
        for (const auto& [prefix, name] : names) {
            if (id.startsWith(QLatin1String(prefix)))
                return QString::fromLatin1(name);
        }
        return id;
    }
};

// The pattern's length is taken by strlen, so a pattern cannot hold a NUL byte.
bool HasAt(QByteArrayView head, qsizetype at, const char* bytes) {
    const qsizetype length = qsizetype(std::strlen(bytes));
    return head.size() >= at + length && std::memcmp(head.data() + at, bytes, size_t(length)) == 0;
}
} // namespace

namespace Meta {
// Copies up to count bytes from offset, fewer at the end; an offset outside the data or no count
// gives 0.
qint64 TMemoryBytes::ReadInto(qint64 offset, char* buffer, qint64 count) {
    if (offset < 0 || offset >= FData.size() || count <= 0)
        return 0;
    const qint64 taken = std::min(count, qint64(FData.size()) - offset);
    std::memcpy(buffer, FData.data() + offset, size_t(taken));
    return taken;
}

TVideoContainer VideoContainerOf(QByteArrayView head) {
    if (HasAt(head, 0, "\x1A\x45\xDF\xA3"))
        return TVideoContainer::Matroska;
    // ISO base media files whose brand is a picture's (HEIF, AVIF) are images, not videos.
    if (HasAt(head, 4, "ftyp"))
        return IsImageHead(head) ? TVideoContainer::None : TVideoContainer::IsoMedia;
    // QuickTime files without 'ftyp' start with one of these boxes.
    for (const char* box : {"moov", "mdat", "wide", "free"}) {
        if (HasAt(head, 4, box))
            return TVideoContainer::IsoMedia;
    }
    // Packets of 188 bytes, or of 192 behind a time stamp of 4 (Blu-ray and AVCHD): three sync bytes in a
    // row.
    for (const auto& [first, step] : {std::pair(0, 188), std::pair(4, 192)}) {
        // The first test needs 377 bytes of head (0, 188 and 376 are sync bytes), the second 389
        // (4, 196 and 388).
        if (head.size() >= first + 2 * step + 1 && head[first] == 0x47 && head[first + step] == 0x47 &&
            head[first + 2 * step] == 0x47)
            return TVideoContainer::MpegTransport;
    }
    return TVideoContainer::None;
}

std::optional<TVideoFacts> ReadVideoFacts(TVideoBytes& bytes, const QString& name, QByteArray head) {
    // The head read already becomes the window's first contents, so telling the container here
    // costs no new read when the head covers ImageHeadBytes.
    TWindow window(bytes, name, std::move(head));
    const TVideoContainer container = VideoContainerOf(window.At(0, ImageHeadBytes));
    if (container == TVideoContainer::IsoMedia)
        return TIsoReader(window).Read();
    if (container == TVideoContainer::Matroska)
        return TMatroskaReader(window).Read();
    // MPEG transport streams and unknown files have no reader here: nothing is returned.
    return std::nullopt;
}

std::optional<Platform::TDateTimeValue> QuickTimeDate(const QString& text) {
    const auto digits = [&](qsizetype at, int count) {
        int value = 0;
        for (int i = 0; i < count; ++i) {
            // isDigit alone would also let other scripts' digits through; the upper bound keeps
            // only ASCII 0 to 9. A missing or wrong character gives -1, which makes the date or
            // time invalid.
            if (at + i >= text.size() || !text.at(at + i).isDigit() || text.at(at + i).unicode() > u'9')
                return -1;
            value = value * 10 + (text.at(at + i).unicode() - u'0');
        }
        return value;
    };
    const QDate date(digits(0, 4), digits(5, 2), digits(8, 2));
    if (digits(0, 4) <= 0 || !date.isValid())
        return std::nullopt;
    // A text of exactly 10 characters is a date alone, taken as its midnight.
    if (text.size() == 10)
        return Platform::ToDateValue(date);
    const int hour = digits(11, 2), minute = digits(14, 2);
    // Seconds are read only when a colon follows the minutes; anything after them, such as a zone,
    // is ignored.
    const int second = text.size() >= 19 && text.at(16) == u':' ? digits(17, 2) : 0;
    const QTime time(hour, minute, second);
    if (!time.isValid())
        return std::nullopt;
    // The day count plus the fraction of the day: 12:00:00 adds 43200000 / 86400000, that is 0.5.
    return Platform::ToDateValue(date) + time.msecsSinceStartOfDay() / 86400000.0;
}
} // namespace Meta
