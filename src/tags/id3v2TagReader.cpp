// The ID3v2 tag reader: containers, header flags, frames and their encodings, with the APE and ID3v1
// fallbacks.
#include "tags/id3v2TagReader.h"
#include "base/tobrixError.h"
#include "tags/tagReadLimit.h"
#include "tags/tagStream.h"
#include "tags/tagStrings.h"

#include "platform/fileOpen.h"
#include <QStringList>
#include <algorithm>
#include <utility>

namespace {
// The size field counts only what follows the header, so these 10 bytes are added to find where
// the tag ends.
constexpr qint64 HeaderLength = 10;
// Real tags hold a few hundred frames at most; a forged tag of minimal frames would otherwise cost many
// times the file's size in frame objects.
constexpr std::size_t MaxFrames = 65536;

// Only uppercase letters and digits are valid, and an empty identifier is rejected. Zero padding
// after the last frame therefore fails here, and that ends the frame loop.
bool IsValidFrameId(QByteArrayView id) {
    for (const char c : id)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    return !id.isEmpty();
}

// A RIFF chunk's name: four printable ASCII characters.
bool IsChunkId(QByteArrayView id) {
    // Bytes 0x20 to 0x7E only. Zero padding or binary data after the last chunk stops the RIFF
    // walk.
    return std::all_of(id.begin(), id.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

// Version 2.2 identifiers and their 2.3 twins; the getters only look for 4-character identifiers.
constexpr std::pair<const char*, const char*> Id22Conversion[] = {
    {"TYE", "TYER"}, {"TCO", "TCON"}, {"BUF", "RBUF"}, {"CNT", "PCNT"}, {"COM", "COMM"}, {"CRA", "ENCR"},
    {"CRM", "AENC"}, {"ETC", "ETCO"}, {"EQU", "EQUA"}, {"GEO", "GEOB"}, {"IPL", "TIPL"}, {"LNK", "LINK"},
    {"MCI", "MCDI"}, {"MLL", "MLLT"}, {"POP", "POPM"}, {"REV", "RVRB"}, {"RVA", "RVAD"}, {"SLT", "SYLT"},
    {"STC", "SYTC"}, {"TAL", "TALB"}, {"TBP", "TBPM"}, {"TCM", "TCOM"}, {"TCR", "TCOP"}, {"TDA", "TDAT"},
    {"TDY", "TDLY"}, {"TEN", "TENC"}, {"TFT", "TFLT"}, {"TIM", "TIME"}, {"TKE", "TKEY"}, {"TLA", "TLAN"},
    {"TLE", "TLEN"}, {"TMT", "TMED"}, {"TOA", "TOPE"}, {"TOF", "TOFN"}, {"TOL", "TOLY"}, {"TOR", "TORY"},
    {"TOT", "TOAL"}, {"TDR", "TRDA"}, {"TP1", "TPE1"}, {"TP2", "TPE2"}, {"TP3", "TPE3"}, {"TP4", "TPE4"},
    {"TPA", "TPOS"}, {"TPB", "TPUB"}, {"TRC", "TSRC"}, {"TRD", "TRDA"}, {"TRK", "TRCK"}, {"TSI", "TSIZ"},
    {"TSS", "TSSE"}, {"TT1", "TIT1"}, {"TT2", "TIT2"}, {"TT3", "TIT3"}, {"TXT", "TEXT"}, {"TXX", "TXXX"},
    {"UFI", "UFID"}, {"ULT", "USLT"}, {"WAF", "WOAF"}, {"WAR", "WOAR"}, {"WAS", "WOAS"}, {"WCM", "WCOM"},
    {"WCP", "WCOP"}, {"WPB", "WPUB"}, {"WXX", "WXXX"},
};

// A stored identifier as the frame keeps it: 4 bytes, a 3-character one converted or padded with a zero.
QByteArray FrameIdOf(const QByteArray& id, bool convert) {
    // Four-byte identifiers are kept. With convert set, a 3-character identifier found in the
    // table becomes its 4-character twin ("TT2" gives "TIT2"). Any other identifier gets a zero
    // byte appended ("XYZ" gives "XYZ\0"), so it never equals a getter's identifier.
    if (id.size() == 4)
        return id;
    if (convert)
        for (const auto& [from, to] : Id22Conversion)
            if (id == from)
                return QByteArray(to);
    return id + '\0';
}

// The frames whose bytes ReadFrame keeps. Every other frame is skipped unless FKeepAllFrameData is
// set.
bool IsValueFrame(const QByteArray& id) {
    using namespace TagStrings;
    for (const char* valueId : {FrameTitle, FrameArtist, FrameAlbum, FrameYear, FrameComment, FrameTrack,
                                FrameGenre, FrameWebURL, FrameComposer, FrameEncoder, FrameCopyright})
        if (id == valueId)
            return true;
    return false;
}

// Each of the four bytes carries 7 bits, and the top bit of each byte is dropped. Example: bytes
// 00 00 02 01 give 2 × 128 + 1 = 257.
quint32 Synchsafe(quint32 coded) {
    return ((coded >> 3) & 0x0FE00000) | ((coded >> 2) & 0x001FC000) | ((coded >> 1) & 0x00003F80) |
           (coded & 0x0000007F);
}

// Encoding 3 is UTF-8. Encoding 0, and any text forced to it, is decoded in the legacy code page.
QString DecodeSingleByte(QByteArrayView bytes, bool utf8, TLegacyCodePage codePage) {
    return utf8 ? QString::fromUtf8(bytes) : Platform::DecodeLegacy(bytes, codePage);
}

// 16-bit units in the given order; an odd last byte is no character and is left out.
QString DecodeUtf16(QByteArrayView bytes, bool bigEndian) {
    // count = size / 2, so an odd last byte is left out: 5 bytes give 2 characters.
    const qsizetype count = bytes.size() / 2;
    QString text(count, Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < count; ++i) {
        const auto first = static_cast<quint8>(bytes[2 * i]);
        const auto second = static_cast<quint8>(bytes[2 * i + 1]);
        out[i] = QChar(bigEndian ? char16_t(first << 8 | second) : char16_t(second << 8 | first));
    }
    return text;
}

// A byte-order mark at the start is consumed and sets the order; text without one keeps the order given.
QByteArrayView ConsumeByteOrderMark(QByteArrayView bytes, bool& bigEndian) {
    // bigEndian is both input and output. A caller that passes it on to the next value makes a
    // value without a mark follow the last mark seen.
    if (bytes.size() >= 2) {
        const auto first = static_cast<quint8>(bytes[0]);
        const auto second = static_cast<quint8>(bytes[1]);
        if (first == 0xFE && second == 0xFF) {
            bigEndian = true;
            return bytes.sliced(2);
        }
        if (first == 0xFF && second == 0xFE) {
            bigEndian = false;
            return bytes.sliced(2);
        }
    }
    return bytes;
}

// Byte offset of the first zero 16-bit unit, counted in whole units from the start; -1 if none.
qsizetype IndexOfZeroUnit(QByteArrayView bytes) {
    // Steps in whole 2-byte units from the start, so a zero pair that spans two units is not taken
    // as a terminator. In 41 00 00 42, the unit at 0 is 41 00 and the unit at 2 is 00 42, so the
    // result is -1.
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        if (bytes[i] == '\0' && bytes[i + 1] == '\0')
            return i;
    return -1;
}

// Keeps each 2-byte unit that is not all zero. A lone trailing byte is dropped with them.
QByteArray WithoutZeroUnits(QByteArrayView bytes) {
    QByteArray kept;
    kept.reserve(bytes.size());
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        if (bytes[i] != '\0' || bytes[i + 1] != '\0')
            kept.append(bytes[i]).append(bytes[i + 1]);
    return kept;
}

// Byte 0 selects the encoding: 0 and 3 are single-byte, 1 and 2 are UTF-16. Several values
// separated by terminators are joined with CRLF. Example in encoding 0: "A\0B\0" loses its final
// zero and gives "A\r\nB".
QString DecodeTextFrame(const QByteArray& data, TLegacyCodePage codePage) {
    if (data.isEmpty())
        return QString();
    int encoding = static_cast<quint8>(data[0]);
    QByteArrayView body = QByteArrayView(data).sliced(1);
    // Not an encoding byte: the frame is all text, that byte included.
    if (encoding > 3) {
        encoding = 0;
        body = data;
    }
    QStringList values;
    if (encoding == 0 || encoding == 3) {
        // Without chopping the final terminator, a properly ended value would yield an extra empty
        // value after it.
        if (body.endsWith('\0'))
            body.chop(1);
        qsizetype start = 0;
        for (qsizetype zero = body.indexOf('\0'); zero >= 0; zero = body.indexOf('\0', start)) {
            values.append(DecodeSingleByte(body.sliced(start, zero - start), encoding == 3, codePage));
            start = zero + 1;
        }
        values.append(DecodeSingleByte(body.sliced(start), encoding == 3, codePage));
    } else {
        // Encoding 1 carries a byte-order mark; several values may each have their own.
        bool bigEndian = encoding == 2;
        // Cuts the body to an even length so that every 2-byte unit stays aligned before the
        // terminator is looked for.
        body.truncate(body.size() & ~qsizetype(1));
        if (body.endsWith(QByteArrayView("\0\0", 2)))
            body.chop(2);
        // One pass per value. bigEndian carries on, so a value without its own mark keeps the
        // order of the one before it.
        for (;;) {
            const qsizetype zero = IndexOfZeroUnit(body);
            const QByteArrayView value = ConsumeByteOrderMark(zero < 0 ? body : body.first(zero), bigEndian);
            values.append(DecodeUtf16(value, bigEndian));
            if (zero < 0)
                break;
            body = body.sliced(zero + 2);
        }
    }
    return values.join(QLatin1String("\r\n"));
}

// COMM layout: encoding byte, 3-byte language, a terminated description, then the text. Data
// shorter than 4 bytes, or a description without its terminator, gives an empty result.
QString DecodeCommentFrame(const QByteArray& data, TLegacyCodePage codePage) {
    constexpr qsizetype TextStart = 4; // encoding byte and 3-byte language
    if (data.size() < TextStart)
        return QString();
    const int encoding = static_cast<quint8>(data[0]);
    const QByteArrayView rest = QByteArrayView(data).sliced(TextStart);
    if (encoding == 0 || encoding == 3) {
        const qsizetype descriptionEnd = rest.indexOf('\0');
        if (descriptionEnd < 0)
            return QString();
        // The text ends at its first zero byte, so only the first of several single-byte texts is
        // returned.
        QByteArrayView text = rest.sliced(descriptionEnd + 1);
        const qsizetype textEnd = text.indexOf('\0');
        if (textEnd >= 0)
            text.truncate(textEnd);
        return DecodeSingleByte(text, encoding == 3, codePage);
    }
    // Encodings 1 and 2: the description's mark sets the order first. WithoutZeroUnits removes any
    // zero units inside the text, so the text ends up without its terminators.
    if (encoding == 1 || encoding == 2) {
        bool bigEndian = encoding == 2;
        const QByteArrayView description = ConsumeByteOrderMark(rest, bigEndian);
        const qsizetype descriptionEnd = IndexOfZeroUnit(description);
        if (descriptionEnd < 0)
            return QString();
        // The text's own mark decides; without one it follows the description.
        const QByteArrayView text = ConsumeByteOrderMark(description.sliced(descriptionEnd + 2), bigEndian);
        return DecodeUtf16(WithoutZeroUnits(text), bigEndian);
    }
    // Any encoding byte above 3 gives an empty comment.
    return QString();
}

// WXXX layout: encoding byte, a description ended by a terminator of that encoding's width, then
// the URL up to its first zero. The URL is always decoded in the legacy code page, whatever the
// encoding byte says.
QString DecodeUserUrlFrame(const QByteArray& data, TLegacyCodePage codePage) {
    if (data.isEmpty())
        return QString();
    const int encoding = static_cast<quint8>(data[0]);
    const QByteArrayView rest = QByteArrayView(data).sliced(1);
    qsizetype urlStart = -1;
    if (encoding == 1 || encoding == 2) {
        const qsizetype zero = IndexOfZeroUnit(rest);
        urlStart = zero < 0 ? -1 : zero + 2;
    } else {
        const qsizetype zero = rest.indexOf('\0');
        urlStart = zero < 0 ? -1 : zero + 1;
    }
    if (urlStart < 0)
        return QString();
    QByteArrayView url = rest.sliced(urlStart);
    const qsizetype urlEnd = url.indexOf('\0');
    if (urlEnd >= 0)
        url.truncate(urlEnd);
    return Platform::DecodeLegacy(url, codePage);
}

// The dot must come after the last '/', so "dir.ape/file" is not taken as an APE file. The
// extension is compared without regard to case, so "song.APE" is.
bool HasApeExtension(const QString& fileName) {
    const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot > slash &&
           QStringView(fileName).sliced(dot + 1).compare(TagStrings::ApeExtension, Qt::CaseInsensitive) == 0;
}
} // namespace

// Version 2.3 has no per-frame unsynchronisation flag: the tag header's flag applies. A data
// length indicator is present exactly when the frame is compressed.
void TId3v2Frame::DecodeFlags3(bool tagUnsynchronised) {
    TagAlterPreservation = Flags & 0x8000;
    FileAlterPreservation = Flags & 0x4000;
    ReadOnly = Flags & 0x2000;
    Compressed = Flags & 0x0080;
    Encrypted = Flags & 0x0040;
    GroupingIdentity = Flags & 0x0020;
    Unsynchronised = tagUnsynchronised;
    DataLengthIndicator = Compressed;
}

// In 2.4 every frame flag, unsynchronisation and data length included, comes from the frame's own
// flag bits.
void TId3v2Frame::DecodeFlags4() {
    TagAlterPreservation = Flags & 0x4000;
    FileAlterPreservation = Flags & 0x2000;
    ReadOnly = Flags & 0x1000;
    GroupingIdentity = Flags & 0x0040;
    Compressed = Flags & 0x0008;
    Encrypted = Flags & 0x0004;
    Unsynchronised = Flags & 0x0002;
    DataLengthIndicator = Flags & 0x0001;
}

// Drops the zero that follows each 0xFF, and Size becomes the decoded length. The index skips the
// dropped zero, so FF 00 00 E0 gives FF 00 E0.
void TId3v2Frame::RemoveUnsynchronisation() {
    QByteArray kept;
    kept.reserve(Stream.size());
    for (qsizetype i = 0; i < Stream.size(); ++i) {
        kept.append(Stream[i]);
        if (static_cast<quint8>(Stream[i]) == 0xFF && i + 1 < Stream.size() && Stream[i + 1] == '\0')
            ++i;
    }
    Stream = std::move(kept);
    Size = quint32(Stream.size());
}

TId3v2TagReader::TId3v2TagReader() = default;
TId3v2TagReader::~TId3v2TagReader() = default;

// The major version is reset to 3, not 0, so a cleared reader reads 4-character frame identifiers.
void TId3v2TagReader::Clear() {
    FFileName.clear();
    FLoneID3v1Tag.reset();
    FLoaded = false;
    FMajorVersion = 3;
    FMinorVersion = 0;
    FFlags = 0;
    FUnsynchronised = false;
    FCompressed = false;
    FExtHeader = false;
    FExperimental = false;
    FFooterExists = false;
    FCodedSize = 0;
    FSize = 0;
    FPosition = 0;
    FFrames.clear();
    FExtHeader3 = TID3v2ExtHeader3();
    FExtHeader4 = TID3v2ExtHeader4();
    FStrangeTag = false;
    FSourceFileType = TMusicFileType::mftUnknown;
    FID3v1Tag.reset();
    FApeTag.reset();
}

// A file with the ".ape" extension goes to the APE reader only, and a damaged APE tag reports
// CannotOpen. CheckTagReadLimit runs on every path after reading the file. The open device is
// handed back through openFile so that a caller can read the same file again.
int TId3v2TagReader::LoadFromFile(const QString& fileName,
                                  std::unique_ptr<Platform::TReadOnlyDevice>* openFile) {
    Clear();
    std::unique_ptr<Platform::TReadOnlyDevice> file = OpenTagFile(fileName);
    if (!file)
        return ID3v2Result::CannotOpen;
    if (HasApeExtension(fileName)) {
        auto ape = std::make_unique<TApeTagReader>();
        try {
            ape->LoadFromStream(*file);
        } catch (const ETobrixError&) {
            CheckTagReadLimit(file->File(), fileName);
            return ID3v2Result::CannotOpen;
        }
        CheckTagReadLimit(file->File(), fileName);
        FApeTag = std::move(ape);
        FLoaded = true;
        FSourceFileType = TMusicFileType::mftAPE;
        FFileName = fileName;
        if (openFile)
            *openFile = std::move(file);
        return ID3v2Result::Loaded;
    }
    const int result = LoadFromStream(*file);
    // FFileName is kept for every result whose code is below CannotOpen.
    if (result < ID3v2Result::CannotOpen)
        FFileName = fileName;
    // A loaded tag with an empty title, artist, album, comment and track makes the trailing ID3v1
    // tag the value source, and Value then prefers it. With NoTag, the ID3v1 tag is only kept
    // aside in FLoneID3v1Tag, and Value never consults that.
    if (FLoaded && IsEmpty()) {
        auto id3v1 = std::make_unique<TId3v1TagReader>(FCodePage);
        if (id3v1->LoadFromStream(*file) == ID3v1Result::Loaded)
            FID3v1Tag = std::move(id3v1);
    } else if (result == ID3v2Result::NoTag) {
        // Kept aside, for callers that go on to other readers: the values stay those of the ID3v2 tag.
        auto id3v1 = std::make_unique<TId3v1TagReader>(FCodePage);
        if (id3v1->LoadFromStream(*file) == ID3v1Result::Loaded)
            FLoneID3v1Tag = std::move(id3v1);
    }
    CheckTagReadLimit(file->File(), fileName);
    if (openFile)
        *openFile = std::move(file);
    return result;
}

// A sequential device cannot seek to a container's chunks, so it reports NoTag.
int TId3v2TagReader::LoadFromStream(QIODevice& tagStream) {
    Clear();
    if (tagStream.isSequential())
        return ID3v2Result::NoTag;
    TTagStream in(tagStream);
    // The "ID3" mark is first looked for at the device's current position. If it is missing, the
    // reader rewinds and looks in a RIFF, RF64 or DSF container.
    const qint64 start = in.Pos();
    try {
        if (in.ReadMark("ID3")) {
            FSourceFileType = TMusicFileType::mftMPEG;
        } else {
            if (!in.Seek(start) || !FindContainerTag(in) || !in.ReadMark("ID3"))
                return ID3v2Result::NoTag;
        }
    } catch (const TTagReadError&) {
        return ID3v2Result::NoTag;
    }
    // The tag's offset is the start of the 3-byte mark just read. Frame positions are measured
    // against it.
    FPosition = in.Pos() - 3;

    try {
        FMajorVersion = in.ReadByte();
        FMinorVersion = in.ReadByte();
        // Only versions 2 to 4 are read. Anything else stops here with BadVersion, before any
        // flags are decoded.
        if (FMajorVersion < 2 || FMajorVersion > 4)
            return ID3v2Result::BadVersion;
        FFlags = in.ReadByte();
        FUnsynchronised = FFlags & 0x80;
        // In version 2.2, bit 0x40 means compression. From 2.3 on, it means an extended header,
        // and bits 0x20 and 0x10 are added.
        if (FMajorVersion == 2) {
            FCompressed = FFlags & 0x40;
        } else {
            FExtHeader = FFlags & 0x40;
            FExperimental = FFlags & 0x20;
            FFooterExists = FFlags & 0x10;
        }
        FCodedSize = in.ReadBE(4);
        // FSize covers the header and the frames, so FPosition + FSize is where the frames end. A
        // footer is not counted.
        FSize = Synchsafe(FCodedSize) + HeaderLength;
        if (FExtHeader)
            ReadExtHeader(in);
    } catch (const TTagReadError&) {
        return ID3v2Result::ReadFailed;
    }

    // ReadFrames handles its own read errors. A tag cut off by the end of the file still loads
    // with the frames read before the cut.
    ReadFrames(in);
    FLoaded = true;
    return ID3v2Result::Loaded;
}

// The stream is positioned just after the 4-byte form name read here. The function returns true
// with the stream at the tag when it finds one.
bool TId3v2TagReader::FindContainerTag(TTagStream& in) {
    const QByteArray form = in.Read(4);
    if (form == "RIFF" || form == "RF64") {
        const bool rf64 = form == "RF64";
        in.Skip(4); // RIFF size
        if (!in.ReadMark("WAVE"))
            return false;
        FSourceFileType = rf64 ? TMusicFileType::mftRF64 : TMusicFileType::mftWAVE;
        quint64 dataSize64 = 0;
        // Each chunk header takes 8 bytes: a 4-byte name and a little-endian 4-byte size.
        while (in.Remaining() > 8) {
            const QByteArray chunk = in.Read(4);
            // Past the last real chunk (zeros, or any bytes but a chunk's name) there is no tag to find.
            if (!IsChunkId(chunk))
                return false;
            quint64 size = in.ReadLE(4);
            const qint64 dataStart = in.Pos();
            // Writers differ in the case of this identifier.
            if (chunk == "id3 " || chunk == "ID3 ")
                return true;
            // In RF64, the ds64 chunk carries the 64-bit data size after the 8-byte RIFF size. A
            // later "data" chunk whose 32-bit size is 0xFFFFFFFF takes that value, and stays 0
            // when no ds64 came before it.
            if (rf64 && chunk == "ds64" && size >= 16) {
                in.Skip(8); // RIFF size
                dataSize64 = in.ReadLE64();
            } else if (rf64 && chunk == "data" && size == 0xFFFFFFFF) {
                size = dataSize64;
            }
            // Chunks are padded to an even size.
            if (size >= quint64(in.Size()) || !in.Seek(dataStart + qint64(size + (size & 1))))
                return false;
        }
        return false;
    }
    // DSF: after "DSD ", the chunk size and file size are skipped, then a 64-bit offset to the
    // metadata is read. An offset of 0, or one past the end of the file, means no tag.
    if (form == "DSD ") {
        FSourceFileType = TMusicFileType::mftDSF;
        in.Skip(16); // chunk size and file size
        const quint64 metadata = in.ReadLE64();
        return metadata != 0 && metadata < quint64(in.Size()) && in.Seek(qint64(metadata));
    }
    return false;
}

void TId3v2TagReader::ReadExtHeader(TTagStream& in) {
    // Some writers set the flag without writing the header: a frame identifier follows instead.
    const qint64 start = in.Pos();
    // Peeks at 4 bytes and rewinds either way, so that nothing is consumed unless a real extended
    // header follows.
    if (IsValidFrameId(in.Read(4))) {
        FExtHeader = false;
        in.Seek(start);
        return;
    }
    in.Seek(start);
    // In 2.3 the size is a plain number that excludes the size field itself. The 2 flag bytes
    // already read are subtracted from what remains.
    if (FMajorVersion == 3) {
        FExtHeader3.CodedSize = in.ReadBE(4);
        FExtHeader3.Size = FExtHeader3.CodedSize;
        FExtHeader3.Flags = quint16(in.ReadBE(2));
        FExtHeader3.CRCPresent = FExtHeader3.Flags & 0x8000;
        TId3v2Frame data;
        data.Stream = in.Read(qMax<qint64>(qint64(FExtHeader3.Size) - 2, 0));
        if (FUnsynchronised)
            data.RemoveUnsynchronisation();
        FExtHeader3.Data = data.Stream;
        return;
    }
    TID3v2ExtHeader4& header = FExtHeader4;
    header.CodedSize = in.ReadBE(4);
    // In 2.4 the size is synchsafe and covers the whole extended header. The 6 bytes of size, flag
    // count and flags are already read.
    header.Size = Synchsafe(header.CodedSize);
    header.FlagBytes = in.ReadByte();
    header.Flags = in.ReadByte();
    header.TagIsAnUpdate = header.Flags & 0x40;
    header.CRCPresent = header.Flags & 0x20;
    header.TagRestrictions = header.Flags & 0x10;
    constexpr qint64 FixedPart = 6;
    header.ExtendedFlagsData = in.Read(qMax<qint64>(qint64(header.Size) - FixedPart, 0));
    header.ExtendedFlagsDataSize = quint32(header.ExtendedFlagsData.size());
    // Each flag that is set owns a length byte and that many data bytes, in flag order.
    const QByteArray& flagData = header.ExtendedFlagsData;
    qsizetype at = 0;
    // Flags are checked in the order 0x40, 0x20, 0x10. Each set flag owns a length byte and then
    // that many data bytes. For the restrictions byte 0xC0, TagSizeRestriction becomes 3 and the
    // other fields 0.
    for (const quint8 bit : {0x40, 0x20, 0x10}) {
        if (!(header.Flags & bit) || at >= flagData.size())
            continue;
        const auto length = static_cast<quint8>(flagData[at++]);
        if (bit == 0x10 && length >= 1 && at < flagData.size()) {
            const auto restrictions = static_cast<quint8>(flagData[at]);
            header.TagSizeRestriction = restrictions >> 6;
            header.TextEncodingRestriction = (restrictions >> 5) & 1;
            header.TextFieldsSizeRestriction = (restrictions >> 3) & 3;
            header.ImageEncodingRestriction = (restrictions >> 2) & 1;
            header.ImageSizeRestriction = restrictions & 3;
        }
        at += length;
    }
}

// Version 2.2 uses 3 characters. For later versions, an invalid 4-byte identifier makes the reader
// step back and try 3 characters, and it sets FStrangeTag even when that try fails. A failed
// 3-character try reads the next 4 bytes as the identifier.
bool TId3v2TagReader::ReadFrameId(TTagStream& in, QByteArray& id) {
    if (FMajorVersion == 2) {
        id = in.Read(3);
        return IsValidFrameId(id);
    }
    id = in.Read(4);
    if (IsValidFrameId(id))
        return true;
    // Some writers put 3-character frames into version 3 and 4 tags; from then on the tag is read that way.
    in.Seek(in.Pos() - 4);
    id = in.Read(3);
    FStrangeTag = true;
    if (IsValidFrameId(id))
        return true;
    id = in.Read(4);
    return IsValidFrameId(id);
}

void TId3v2TagReader::ReadFrames(TTagStream& in) {
    // The frames lie between the header (with any extended header) and the end the size field gives.
    const qint64 tagEnd = FPosition + qint64(FSize);
    // The loop stops at the tag's end, at MaxFrames, or at the first invalid identifier, which is
    // usually padding.
    while (in.Pos() < tagEnd && FFrames.size() < MaxFrames) {
        try {
            QByteArray id;
            if (!ReadFrameId(in, id))
                return;
            TId3v2Frame frame;
            frame.ID = id;
            ReadFrame(in, frame);
            FFrames.push_back(std::move(frame));
        } catch (const TTagReadError&) {
            // A frame cut off by the end of the file is dropped; the frames before it stay.
            return;
        }
    }
}

void TId3v2TagReader::ReadFrame(TTagStream& in, TId3v2Frame& frame) {
    qint64 size = 0;
    bool convertId = false;
    // A tag with 3-character frames in a later version skips 4 bytes after a 3-character
    // identifier, or 3 bytes after a 4-character one, then reads a 3-byte little-endian size.
    if (FStrangeTag) {
        in.Skip(frame.ID.size() == 3 ? 4 : 3);
        frame.CodedSize = in.ReadLE(3);
        size = frame.CodedSize;
        convertId = true;
    } else if (FMajorVersion == 2) {
        frame.CodedSize = in.ReadBE(3);
        size = frame.CodedSize;
        frame.Unsynchronised = FUnsynchronised;
        convertId = true;
    } else if (FMajorVersion == 3) {
        frame.CodedSize = in.ReadBE(4);
        size = frame.CodedSize;
        frame.Flags = quint16(in.ReadBE(2));
        frame.DecodeFlags3(FUnsynchronised);
        if (frame.Compressed) {
            frame.DataLengthIndicatorValue = in.ReadBE(4);
            size -= 4;
        }
        if (frame.Encrypted) {
            frame.EncryptionMethod = in.ReadByte();
            size -= 1;
        }
        if (frame.GroupingIdentity) {
            frame.GroupIdentifier = in.ReadByte();
            size -= 1;
        }
    } else {
        frame.CodedSize = in.ReadBE(4);
        size = Synchsafe(frame.CodedSize);
        frame.Flags = quint16(in.ReadBE(2));
        frame.DecodeFlags4();
        if (frame.GroupingIdentity) {
            frame.GroupIdentifier = in.ReadByte();
            size -= 1;
        }
        if (frame.Encrypted) {
            frame.EncryptionMethod = in.ReadByte();
            size -= 1;
        }
        if (frame.DataLengthIndicator) {
            frame.DataLengthIndicatorValue = in.ReadSynchsafe();
            size -= 4;
        }
    }
    // Identifiers are converted for 2.2 and for tags with 3-character frames, so that the
    // 4-character getters find them.
    frame.ID = FrameIdOf(frame.ID, convertId);
    // A size of zero or beyond the tag leaves the frame empty; its header has been read.
    if (size <= 0 || size > qint64(FSize))
        return;
    frame.Size = quint32(size);
    // Pictures and other binary frames can be large and no value reads them: skip their bytes.
    if (!FKeepAllFrameData && !IsValueFrame(frame.ID)) {
        in.Skip(size);
        return;
    }
    frame.Stream = in.Read(size);
    // The length is checked before unsynchronisation is removed. Afterwards, Size is the decoded
    // length.
    if (frame.Unsynchronised)
        frame.RemoveUnsynchronisation();
}

// Only five values are checked: a tag that holds just a genre or a year still counts as empty.
bool TId3v2TagReader::IsEmpty() const {
    return Title().isEmpty() && Artist().isEmpty() && Album().isEmpty() && Comment().isEmpty() &&
           Track().isEmpty();
}

// The order of sources is fixed. An APE tag answers every key, even one it lacks. Next comes a
// fallback ID3v1 tag, but only for values it has a getter for. Last come the frames.
QString TId3v2TagReader::Value(const QString& apeKey, TID3v1Field fromID3v1, const char* frameId,
                               TFrameKind kind) const {
    if (!FLoaded)
        return QString();
    if (FApeTag)
        return FApeTag->FieldValue(apeKey);
    if (FID3v1Tag && fromID3v1)
        return fromID3v1(*FID3v1Tag);
    // The first frame with the wanted identifier decides. Later frames with the same identifier
    // are never read.
    for (const TId3v2Frame& frame : FFrames) {
        if (frame.ID != frameId)
            continue;
        // Compressed or encrypted data is not text; showing it would put binary bytes into names.
        if (frame.Compressed || frame.Encrypted)
            return QString();
        switch (kind) {
        case TFrameKind::Text:
            return DecodeTextFrame(frame.Stream, FCodePage);
        case TFrameKind::Comment:
            return DecodeCommentFrame(frame.Stream, FCodePage);
        case TFrameKind::UserURL:
            return DecodeUserUrlFrame(frame.Stream, FCodePage);
        }
    }
    return QString();
}

QString TId3v2TagReader::Title() const {
    return Value(
        TagStrings::ApeTitle, [](const TId3v1TagReader& t) { return t.Title(); }, TagStrings::FrameTitle,
        TFrameKind::Text);
}

QString TId3v2TagReader::Artist() const {
    return Value(
        TagStrings::ApeArtist, [](const TId3v1TagReader& t) { return t.Artist(); }, TagStrings::FrameArtist,
        TFrameKind::Text);
}

QString TId3v2TagReader::Album() const {
    return Value(
        TagStrings::ApeAlbum, [](const TId3v1TagReader& t) { return t.Album(); }, TagStrings::FrameAlbum,
        TFrameKind::Text);
}

QString TId3v2TagReader::Year() const {
    return Value(
        TagStrings::ApeYear, [](const TId3v1TagReader& t) { return t.Year(); }, TagStrings::FrameYear,
        TFrameKind::Text);
}

QString TId3v2TagReader::Comment() const {
    return Value(
        TagStrings::ApeComment, [](const TId3v1TagReader& t) { return t.Comment(); },
        TagStrings::FrameComment, TFrameKind::Comment);
}

QString TId3v2TagReader::Track() const {
    return Value(
        TagStrings::ApeTrack, [](const TId3v1TagReader& t) { return t.TrackAsString(); },
        TagStrings::FrameTrack, TFrameKind::Text);
}

QString TId3v2TagReader::Genre() const {
    return Value(
        TagStrings::ApeGenre, [](const TId3v1TagReader& t) { return t.Genre(); }, TagStrings::FrameGenre,
        TFrameKind::Text);
}

// WebURL and the three getters after it have no ID3v1 counterpart, so they pass nullptr and keep
// searching the frames even when a fallback ID3v1 tag is set.
QString TId3v2TagReader::WebURL() const {
    return Value(TagStrings::ApeWebURL, nullptr, TagStrings::FrameWebURL, TFrameKind::UserURL);
}

QString TId3v2TagReader::Composer() const {
    return Value(TagStrings::ApeComposer, nullptr, TagStrings::FrameComposer, TFrameKind::Text);
}

QString TId3v2TagReader::Encoder() const {
    return Value(TagStrings::ApeEncoder, nullptr, TagStrings::FrameEncoder, TFrameKind::Text);
}

QString TId3v2TagReader::Copyright() const {
    return Value(TagStrings::ApeCopyright, nullptr, TagStrings::FrameCopyright, TFrameKind::Text);
}
