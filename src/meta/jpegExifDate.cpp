// Only the few entries that hold the dates are read: the first directory of the Exif block's TIFF structure
// and the Exif directory it points to. Every offset and count is checked against the block before it is
// used; anything that does not fit gives up, and the library decides.
#include "meta/jpegExifDate.h"

#include "platform/fileOpen.h"

#include <QByteArray>
#include <QDate>
#include <QTime>
#include <algorithm>
#include <cstring>

namespace {
// Reads count digits at pos, or -1.
int Digits(const QString& text, qsizetype pos, int count) {
    if (pos + count > text.size())
        return -1;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const QChar c = text.at(pos + i);
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

int Milliseconds(const QString& subSeconds) {
    const QString digits = subSeconds.trimmed().left(3).leftJustified(3, u'0');
    const int value = Digits(digits, 0, 3);
    return value < 0 ? 0 : value;
}

// The payload of a JPEG file's first APP1 segment that starts with "Exif\0\0", among the segments before the
// image data: the TIFF structure, as offset and length in the file.
std::optional<std::pair<qint64, qint64>> ExifBlock(const Meta::TBytesUpTo& upTo, qint64 size) {
    const uchar* data = size >= 4 ? upTo(4) : nullptr;
    if (!data || data[0] != 0xFF || data[1] != 0xD8)
        return std::nullopt;
    qint64 pos = 2;
    while (pos + 4 <= size) {
        data = upTo(pos + 4);
        if (!data || data[pos] != 0xFF)
            return std::nullopt;
        const int marker = data[pos + 1];
        if (marker == 0xFF) { // a fill byte before the marker
            ++pos;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) { // markers without a length
            pos += 2;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) // the image data or its end
            return std::nullopt;
        const qint64 length = qint64(data[pos + 2]) << 8 | data[pos + 3];
        if (length < 2 || pos + 2 + length > size)
            return std::nullopt;
        if (marker == 0xE1 && length >= 8) {
            data = upTo(pos + 2 + length);
            if (!data)
                return std::nullopt;
            if (std::memcmp(data + pos + 4, "Exif\0\0", 6) == 0)
                return std::pair(pos + 10, length - 8);
        }
        pos += 2 + length;
    }
    return std::nullopt;
}

// The dates' entries of a TIFF structure in either byte order.
class TTiffDates {
public:
    explicit TTiffDates(QByteArrayView tiff)
        : FTiff(tiff) {}

    std::optional<Platform::TDateTimeValue> DateTaken() {
        if (FTiff.size() < 8)
            return std::nullopt;
        if (FTiff.first(4) == QByteArrayView("II\x2A\0", 4))
            FLittle = true;
        else if (FTiff.first(4) != QByteArrayView("MM\0\x2A", 4))
            return std::nullopt;
        const auto image = Entries(U32(4));
        if (!image)
            return std::nullopt;
        const auto exifPointer = Find(*image, ExifIfdTag);
        std::optional<QByteArrayView> exif;
        if (exifPointer) {
            if (Type(*exifPointer) != TypeLong && Type(*exifPointer) != TypeIfd)
                return std::nullopt;
            exif = Entries(U32(*exifPointer + 8));
            if (!exif)
                return std::nullopt;
        }
        const std::pair<const QByteArrayView*, std::pair<quint16, quint16>> order[] = {
            {exif ? &*exif : nullptr, {0x9003, 0x9291}}, // DateTimeOriginal
            {exif ? &*exif : nullptr, {0x9004, 0x9292}}, // DateTimeDigitized
            {&*image, {0x0132, 0x9290}},                 // the image's DateTime; its fraction in the Exif one
        };
        for (const auto& [entries, tags] : order) {
            if (!entries)
                continue;
            const auto date = Find(*entries, tags.first);
            if (!date)
                continue;
            const std::optional<QString> text = Ascii(*date);
            if (!text)
                return std::nullopt;
            const auto subSecondsEntry = exif ? Find(*exif, tags.second) : std::nullopt;
            std::optional<QString> subSeconds;
            if (subSecondsEntry && !(subSeconds = Ascii(*subSecondsEntry)))
                return std::nullopt;
            if (const auto taken = Meta::DateTimeOfText(*text, subSeconds.value_or(QString()), false))
                return taken;
        }
        return std::nullopt;
    }

private:
    static constexpr quint16 ExifIfdTag = 0x8769;
    static constexpr quint16 TypeAscii = 2;
    static constexpr quint16 TypeLong = 4;
    static constexpr quint16 TypeIfd = 13;
    static constexpr qint64 EntrySize = 12;

    quint32 U(qint64 at, int bytes) const {
        quint32 value = 0;
        for (int i = 0; i < bytes; ++i) {
            const quint32 byte = uchar(FTiff.at(at + (FLittle ? bytes - 1 - i : i)));
            value = value << 8 | byte;
        }
        return value;
    }
    quint32 U16(qint64 at) const { return U(at, 2); }
    quint32 U32(qint64 at) const { return U(at, 4); }

    // A directory's entries, or nothing when it does not lie wholly within the structure.
    std::optional<QByteArrayView> Entries(qint64 offset) const {
        if (offset < 8 || offset + 2 > FTiff.size())
            return std::nullopt;
        const qint64 count = U16(offset);
        if (offset + 2 + count * EntrySize > FTiff.size())
            return std::nullopt;
        return FTiff.sliced(offset + 2, count * EntrySize);
    }

    // The offset in the structure of the first entry with the tag.
    std::optional<qint64> Find(QByteArrayView entries, quint16 tag) const {
        const qint64 base = entries.data() - FTiff.data();
        for (qint64 at = 0; at < entries.size(); at += EntrySize) {
            if (U16(base + at) == tag)
                return base + at;
        }
        return std::nullopt;
    }

    quint16 Type(qint64 entry) const { return quint16(U16(entry + 2)); }

    // The entry's text up to its first NUL; nothing when it is no text or lies outside the structure.
    std::optional<QString> Ascii(qint64 entry) const {
        if (Type(entry) != TypeAscii)
            return std::nullopt;
        const qint64 count = U32(entry + 4);
        const qint64 at = count <= 4 ? entry + 8 : qint64(U32(entry + 8));
        if (at < 0 || count > FTiff.size() || at + count > FTiff.size())
            return std::nullopt;
        QByteArrayView text = FTiff.sliced(at, count);
        const qsizetype end = text.indexOf('\0');
        if (end >= 0)
            text = text.first(end);
        return QString::fromLatin1(text).trimmed();
    }

    QByteArrayView FTiff;
    bool FLittle = false;
};
} // namespace

namespace Meta {
std::optional<Platform::TDateTimeValue> DateTimeOfText(const QString& text, const QString& subSeconds,
                                                       bool dateAlone) {
    const QString value = text.trimmed();
    const int year = Digits(value, 0, 4), month = Digits(value, 5, 2), day = Digits(value, 8, 2);
    const QDate date(year, month, day);
    if (year <= 0 || !date.isValid())
        return std::nullopt;
    QTime time(0, 0);
    if (value.size() == 10) {
        if (!dateAlone)
            return std::nullopt;
    } else {
        const int hour = Digits(value, 11, 2), minute = Digits(value, 14, 2);
        int second = 0;
        if (value.size() >= 19 && value.at(16) == u':')
            second = Digits(value, 17, 2);
        time = QTime(hour, minute, second);
        if (!time.isValid())
            return std::nullopt;
    }
    // Milliseconds past the clock time may run into the next day; the day count carries them.
    const int ms = subSeconds.isEmpty() ? 0 : Milliseconds(subSeconds);
    return Platform::ToDateValue(date) + (time.msecsSinceStartOfDay() + ms) / 86400000.0;
}

std::optional<Platform::TDateTimeValue> JpegExifDateTaken(const TBytesUpTo& upTo, qint64 size) {
    const auto block = ExifBlock(upTo, size);
    if (!block)
        return std::nullopt;
    const uchar* data = upTo(block->first + block->second);
    if (!data)
        return std::nullopt;
    return TTiffDates(QByteArrayView(data + block->first, block->second)).DateTaken();
}

std::optional<Platform::TDateTimeValue> JpegExifDateTakenOfFile(const QString& fileName) {
    const std::unique_ptr<Platform::TReadOnlyFile> file = Platform::TReadOnlyFile::Open(fileName);
    if (!file)
        return std::nullopt;
    file->SetReadLimit(Platform::MetadataReadLimit);
    return JpegExifDateTakenOfOpen(*file, QByteArray());
}

std::optional<Platform::TDateTimeValue> JpegExifDateTakenOfOpen(Platform::TReadOnlyFile& file,
                                                                QByteArray head) {
    // The Exif block lies within the first segments: reading stops well before a photo's image data.
    constexpr qint64 FirstRead = 16 * 1024;
    constexpr qint64 MostRead = 256 * 1024;
    const TBytesUpTo upTo = [&](qint64 end) -> const uchar* {
        if (end > head.size()) {
            if (end > MostRead)
                return nullptr;
            const qint64 want =
                std::min({file.Size(), MostRead, std::max({end, FirstRead, 4 * qint64(head.size())})});
            head = file.ReadAt(0, want);
            if (head.size() < end)
                return nullptr;
        }
        return reinterpret_cast<const uchar*>(head.constData());
    };
    return JpegExifDateTaken(upTo, file.Size());
}
} // namespace Meta
