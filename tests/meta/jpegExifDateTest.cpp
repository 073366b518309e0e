// The own reader of a JPEG file's Exif dates on blocks written byte by byte: both byte orders, dates kept
// beside their entry or further in, and structures it leaves to the library instead of guessing.
#include "meta/jpegExifDate.h"
#include "byteFixtures.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {
// One directory entry to be written; entries of type 4 are written with a count of 1, and other
// types with the value's byte length as their count.
struct TEntry {
    quint16 Tag;
    quint16 Type; // 2: text
    QByteArray Value;
};

// A TIFF structure: the first directory at 8, then the Exif directory (when it has entries) that its
// pointer names, then the values that do not fit in their entries. `bend` alters the bytes at the end.
class TTiff {
public:
    // The byte order chosen here is used for the header and for every number that Number writes.
    explicit TTiff(bool little)
        : FLittle(little) {}

    QByteArray Build(const QList<TEntry>& image, const QList<TEntry>& exif,
                     const std::function<void(QByteArray&)>& bend = {}) const {
        QList<TEntry> first = image;
        // A directory is a two-byte count, twelve bytes per entry and a four-byte next offset; the
        // Exif pointer adds an entry, so one image entry plus Exif gives 2 + 24 + 4 = 30 bytes.
        const qint64 imageSize = 2 + 12 * (first.size() + (exif.isEmpty() ? 0 : 1)) + 4;
        if (!exif.isEmpty())
            first.append({0x8769, 4, Number(8 + imageSize, 4)});
        const qint64 exifSize = exif.isEmpty() ? 0 : 2 + 12 * exif.size() + 4;
        QByteArray tiff = FLittle ? QByteArray("II\x2A\0", 4) : QByteArray("MM\0\x2A", 4);
        tiff += Number(8, 4);
        QByteArray data;
        // Values over four bytes go after both directories; with two Exif entries, exifSize is 2 +
        // 24 + 4 = 30, so dataAt is 8 + 30 + 30 = 68.
        const qint64 dataAt = 8 + imageSize + exifSize;
        for (const QList<TEntry>* entries : {&std::as_const(first), &exif}) {
            if (entries->isEmpty())
                continue;
            tiff += Number(entries->size(), 2);
            for (const TEntry& entry : *entries) {
                tiff += Number(entry.Tag, 2) + Number(entry.Type, 2);
                // A text's count is its byte length including the closing zero, 20 for the dates.
                tiff += Number(entry.Type == 4 ? 1 : entry.Value.size(), 4);
                // Values of up to four bytes, such as "5\0", sit in the entry padded with zeros;
                // longer ones, such as the 20-byte dates, are written as an offset into the data
                // area.
                if (entry.Value.size() <= 4) {
                    tiff += entry.Value.leftJustified(4, '\0');
                } else {
                    tiff += Number(dataAt + data.size(), 4);
                    data += entry.Value;
                }
            }
            // A next-directory offset of zero ends the chain after each directory.
            tiff += Number(0, 4);
        }
        tiff += data;
        // Applied to the finished block, so that a case can cut or overwrite bytes whose offsets
        // were already written.
        if (bend)
            bend(tiff);
        return tiff;
    }

private:
    QByteArray Number(qint64 value, int bytes) const {
        return FLittle ? ByteFixtures::LE(quint64(value), bytes) : ByteFixtures::BE(quint64(value), bytes);
    }
    bool FLittle;
};

// An empty APP0 segment of length 4 comes first, then APP1 with the "Exif\0\0" header; its length
// counts its own two bytes, hence the + 2. The block ends with a start-of-scan marker.
QByteArray Jpeg(const QByteArray& tiff) {
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    return ByteFixtures::Bytes({0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00, 0xFF, 0xE1}) +
           ByteFixtures::BE(payload.size() + 2, 2) + payload + ByteFixtures::Bytes({0xFF, 0xDA});
}

// The reader asks for the bytes up to an end offset; past the file's size it gets a null pointer,
// so no case can make it read beyond the bytes. When no date is found, the result is an invalid
// QDateTime.
QDateTime DateOf(const QByteArray& file) {
    const auto taken = Meta::JpegExifDateTaken(
        [&file](qint64 end) {
            return end <= file.size() ? reinterpret_cast<const uchar*>(file.data()) : nullptr;
        },
        file.size());
    return taken ? Platform::FromDateTimeValue(*taken) : QDateTime();
}

TEST(JpegExifDate, ReadsTheDatesInOrderAndLeavesOddStructuresToTheLibrary) {
    const QByteArray original("2020:05:06 07:08:09\0", 20);
    const QByteArray image("2022:02:02 02:02:02\0", 20);
    // In the first case the fraction "5" adds half a second, hence the 500 ms added below.
    const QDateTime taken(QDate(2020, 5, 6), QTime(7, 8, 9));
    for (const bool little : {true, false}) {
        const TTiff tiff(little);
        // In "more entries", 0x7F overwrites the high byte of the first directory's count (offset
        // 9 in II, 8 in MM), making it 0x7F01. In "an Exif directory beyond the block", the first
        // directory holds just the pointer (2 + 12 + 4 = 18 bytes), so Exif starts at 26 and
        // truncating to 30 cuts it off. Chopping 5 bytes moves the end of the out-of-line date
        // past the block.
        const struct {
            const char* Name;
            QByteArray File;
            QDateTime Expected;
        } cases[] = {
            {"the original moment, its fraction beside it",
             Jpeg(tiff.Build({{0x0132, 2, image}},
                             {{0x9003, 2, original}, {0x9291, 2, QByteArray("5\0", 2)}})),
             taken.addMSecs(500)},
            {"the image's date without an Exif directory", Jpeg(tiff.Build({{0x0132, 2, image}}, {})),
             QDateTime(QDate(2022, 2, 2), QTime(2, 2, 2))},
            {"a camera without a clock",
             Jpeg(tiff.Build({{0x0132, 2, image}}, {{0x9003, 2, QByteArray("0000:00:00 00:00:00\0", 20)}})),
             QDateTime(QDate(2022, 2, 2), QTime(2, 2, 2))},
            {"no date", Jpeg(tiff.Build({{0x010F, 2, QByteArray("Maker\0", 6)}}, {})), QDateTime()},
            {"a date that is no text", Jpeg(tiff.Build({}, {{0x9003, 7, original}})), QDateTime()},
            {"a date beyond the block",
             Jpeg(tiff.Build({}, {{0x9003, 2, original}}, [](QByteArray& t) { t.chop(5); })), QDateTime()},
            {"an Exif directory beyond the block",
             Jpeg(tiff.Build({}, {{0x9003, 2, original}}, [](QByteArray& t) { t.truncate(30); })),
             QDateTime()},
            {"more entries than the block holds",
             Jpeg(tiff.Build({{0x0132, 2, image}}, {},
                             [little](QByteArray& t) { t[little ? 9 : 8] = char(0x7F); })),
             QDateTime()},
            {"no JPEG", tiff.Build({{0x0132, 2, image}}, {}), QDateTime()},
        };
        // Each case runs once per byte order, and the order is named in the failure message.
        for (const auto& c : cases)
            EXPECT_EQ(DateOf(c.File), c.Expected) << c.Name << (little ? " (II)" : " (MM)");
    }
}
} // namespace
