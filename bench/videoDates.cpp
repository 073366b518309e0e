// date_taken of 5,000 video clips of 50 MB each (MP4 with its movie header behind the media, as cameras and
// ffmpeg write it, MP4 with it in front, Matroska), against 10,000 JPEG photos through date_taken and through
// exif_date_time. Sparse files in a temporary folder: a real one-second clip's headers, the media a hole.
// Needs ffmpeg for the clip.
#include "meta/imageMetadata.h"
#include "meta/mediaFacts.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QtEndian>
#include <benchmark/benchmark.h>
#include <memory>

namespace {
// Every clip file is 50 × 1024 × 1024 = 52,428,800 bytes, almost all of it a hole.
constexpr qint64 ClipSize = 50 * 1024 * 1024;
constexpr int ClipCount = 5000;
constexpr int PhotoCount = 10000;

// Runs ffmpeg on a one-second test picture and tone carrying a creation time, with `extra` placed
// just before the output path. Returns the output's bytes, or an empty array when the output
// cannot be opened.
QByteArray Clip(const QTemporaryDir& dir, const char* name, const QStringList& extra = {}) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    QProcess::execute(QStandardPaths::findExecutable("ffmpeg"),
                      QStringList{"-loglevel", "error", "-y", "-f", "lavfi", "-i",
                                  "testsrc=duration=1:rate=25", "-f", "lavfi", "-i", "sine=duration=1",
                                  "-shortest", "-metadata", "creation_time=2024-05-01T10:20:30Z"} +
                          extra + QStringList{path});
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The top-level boxes of an MP4 with its media box grown to fill the clip size, a hole.
QList<std::pair<qint64, QByteArray>> MovieAtTheEnd(const QByteArray& clip) {
    QList<std::pair<qint64, QByteArray>> parts;
    qint64 at = 0;
    // Each top-level box starts with a 32-bit big-endian size that includes its eight header
    // bytes; `pos` walks the clip while `at` is the box's offset in the grown file.
    for (qsizetype pos = 0; pos + 8 <= clip.size();) {
        const quint32 size = qFromBigEndian<quint32>(clip.constData() + pos);
        // Sizes below 8 (0 for a box running to the end, 1 for a 64-bit size) end the walk instead
        // of being followed.
        if (size < 8)
            break;
        const QByteArray box = clip.mid(pos, size);
        if (box.mid(4, 4) == "mdat") {
            // The media box gets the size that puts the boxes after it flush with the end: in a
            // 40,000-byte clip whose media box sits at 48 and spans 30,000, 9,952 bytes follow, so
            // grown is 52,428,800 − 9,952 − 48 = 52,418,800 and those boxes start at 52,418,848.
            const qint64 grown = ClipSize - (clip.size() - pos - size) - at;
            // Only this eight-byte header is written; the media bytes themselves become the hole.
            QByteArray header(8, '\0');
            qToBigEndian<quint32>(quint32(grown), header.data());
            header.replace(4, 4, "mdat");
            parts.append({at, header});
            at += grown;
        } else {
            parts.append({at, box});
            at += box.size();
        }
        pos += size;
    }
    return parts;
}

struct TFiles {
    QTemporaryDir Dir;
    QStringList Paths;

    // Writes each part at its offset, leaving the gaps unwritten, then sets the file to `size`; a
    // file that cannot be opened is left out of Paths.
    TFiles(const char* extension, int count, const QList<std::pair<qint64, QByteArray>>& parts, qint64 size) {
        for (int i = 0; i < count; ++i) {
            const QString path =
                Dir.filePath(QStringLiteral("file%1.%2").arg(i, 5, 10, QLatin1Char('0')).arg(extension));
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly))
                continue;
            for (const auto& [offset, bytes] : parts) {
                file.seek(offset);
                file.write(bytes);
            }
            file.resize(size);
            Paths.append(path);
        }
    }
};

// A JPEG of a few hundred bytes whose Exif block holds the moment, 3 MB with its picture a hole.
QByteArray Photo() {
    QByteArray tiff("II*\0\x08\0\0\0", 8);
    const auto le16 = [](quint16 v) { return QByteArray(reinterpret_cast<const char*>(&v), 2); };
    const auto le32 = [](quint32 v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
    // Offsets count from the TIFF header: it takes 8 bytes and each one-entry directory 18 (2 for
    // the count, 12 for the entry, 4 for the next link), so the second directory starts at 26 and
    // the 20-byte text at 44.
    tiff += le16(1) + le16(0x8769) + le16(4) + le32(1) + le32(26) + le32(0);
    tiff += le16(1) + le16(0x9003) + le16(2) + le32(20) + le32(44) + le32(0);
    tiff += QByteArray("2024:05:01 10:20:30\0", 20);
    const QByteArray payload = "Exif" + QByteArray(2, '\0') + tiff;
    QByteArray app1("\xFF\xE1", 2);
    // The segment length counts its own two bytes: the payload is 6 + 64 bytes, so 72 is written
    // as 00 48.
    app1 += char((payload.size() + 2) >> 8);
    app1 += char((payload.size() + 2) & 0xFF);
    return QByteArray("\xFF\xD8", 2) + app1 + payload + QByteArray("\xFF\xDA", 2);
}

// `read` must return something that adds to a double; the sum goes to DoNotOptimize so the reads
// are kept.
template <typename TRead> void ReadAll(benchmark::State& state, const TFiles& files, TRead read) {
    if (files.Paths.isEmpty())
        state.SkipWithError("no files (is ffmpeg installed?)");
    for (auto _ : state) {
        double total = 0;
        for (const QString& path : files.Paths)
            total += read(path);
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * files.Paths.size());
}

const TFiles& Mp4AtEnd() {
    // Each clip set keeps its own folder for ffmpeg's output, and both are made once, on the first
    // call.
    static const QTemporaryDir dir;
    static const auto files =
        std::make_unique<TFiles>("mp4", ClipCount, MovieAtTheEnd(Clip(dir, "a.mp4")), ClipSize);
    return *files;
}
const TFiles& Mp4First() {
    static const QTemporaryDir dir;
    static const auto files = std::make_unique<TFiles>(
        "mp4", ClipCount,
        QList<std::pair<qint64, QByteArray>>{{0, Clip(dir, "a.mp4", {"-movflags", "+faststart"})}}, ClipSize);
    return *files;
}
const TFiles& Matroska() {
    static const QTemporaryDir dir;
    static const auto files = std::make_unique<TFiles>(
        "mkv", ClipCount, QList<std::pair<qint64, QByteArray>>{{0, Clip(dir, "a.mkv")}}, ClipSize);
    return *files;
}
// Both photo benchmarks read these same files, so the two readers are compared on identical input;
// each file ends with the two-byte end marker, the rest a hole.
const TFiles& Photos() {
    static const auto files = std::make_unique<TFiles>(
        "jpg", PhotoCount,
        QList<std::pair<qint64, QByteArray>>{{0, Photo()}, {3 * 1024 * 1024 - 2, "\xFF\xD9"}},
        3 * 1024 * 1024);
    return *files;
}

void DateTakenOfMp4MovieAtTheEnd(benchmark::State& state) {
    ReadAll(state, Mp4AtEnd(), Meta::ReadDateTakenOfAny);
}
void DateTakenOfMp4MovieFirst(benchmark::State& state) {
    ReadAll(state, Mp4First(), Meta::ReadDateTakenOfAny);
}
void DateTakenOfMatroska(benchmark::State& state) {
    ReadAll(state, Matroska(), Meta::ReadDateTakenOfAny);
}
void DateTakenOfJpegPhotos(benchmark::State& state) {
    ReadAll(state, Photos(), Meta::ReadDateTakenOfAny);
}
void ExifDateTimeOfJpegPhotos(benchmark::State& state) {
    ReadAll(state, Photos(), Meta::ReadDateTaken);
}
BENCHMARK(DateTakenOfMp4MovieAtTheEnd)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(DateTakenOfMp4MovieFirst)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(DateTakenOfMatroska)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(DateTakenOfJpegPhotos)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ExifDateTimeOfJpegPhotos)->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace
BENCHMARK_MAIN();
