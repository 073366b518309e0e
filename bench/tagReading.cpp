// Tag values of 10,000 MP3 files of 3 MB each (sparse files in a temporary folder), as custom rules read
// them; and of 2,000 such files whose tags also hold a 256 KB cover picture.
#include "tags/id3v2TagReader.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {
constexpr qint64 FileSize = 3 * 1024 * 1024;

// Four bytes, most significant first: 300 gives 00 00 01 2C. Frame sizes are written this way.
QByteArray BigEndian32(qsizetype value) {
    QByteArray out;
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(char((value >> shift) & 0xFF));
    return out;
}

// Four bytes of seven bits each, every top bit clear: 300 gives 00 00 02 2C (300 >> 7 is 2, 300 &
// 0x7F is 44). Only 28 bits fit, so larger values lose their top bits.
QByteArray Synchsafe(quint32 value) {
    QByteArray out;
    for (int shift = 21; shift >= 0; shift -= 7)
        out.append(char((value >> shift) & 0x7F));
    return out;
}

// The size field counts the data only, not the ten header bytes; the two zero bytes after it are
// the flags.
QByteArray Frame(const char* id, const QByteArray& data) {
    return QByteArray(id) + BigEndian32(data.size()) + QByteArray(2, '\0') + data;
}

QByteArray TagOf(int index, qsizetype pictureSize) {
    const QByteArray n = QByteArray::number(index);
    QByteArray frames = Frame("TIT2", "\3Song number " + n) + Frame("TPE1", "\3Artist " + n) +
                        Frame("TALB", "\3Album") + Frame("TRCK", "\3" + n) +
                        Frame("TYER", "\3"
                                      "2024") +
                        Frame("TCON", "\3(17)") + Frame("TENC", "\3LAME 3.100");
    // The picture frame's prefix is given with its length because it holds zero bytes, which a
    // plain C string would stop at.
    if (pictureSize > 0)
        frames += Frame("APIC", QByteArray("\0image/jpeg\0\3\0", 14) + QByteArray(pictureSize, '\x5A'));
    frames += QByteArray(2048, '\0'); // padding, as taggers leave it
    // The size in the header covers the frames and the padding, not the ten header bytes in front
    // of them.
    return "ID3" + QByteArray("\3\0\0", 3) + Synchsafe(quint32(frames.size())) + frames;
}

struct TFiles {
    QTemporaryDir Dir;
    QStringList Paths;

    TFiles(int fileCount, qsizetype pictureSize) {
        for (int i = 0; i < fileCount; ++i) {
            const QString path = Dir.filePath(QStringLiteral("track%1.mp3").arg(i, 5, 10, QLatin1Char('0')));
            QFile file(path);
            // A file that cannot be opened is skipped, so Paths may hold fewer than fileCount
            // entries.
            if (!file.open(QIODevice::WriteOnly))
                continue;
            file.write(TagOf(i, pictureSize));
            file.write(QByteArray(4096, '\x55')); // a little audio; the rest is a hole
            // Extending past the written bytes leaves the middle a hole; the 128-byte block of TAG
            // and zeros then ends the file exactly at FileSize.
            file.resize(FileSize - 128);
            file.seek(FileSize - 128);
            file.write("TAG" + QByteArray(125, '\0'));
            Paths.append(path);
        }
    }
};

// Each pass loads every file with a fresh reader and sums eleven field lengths into DoNotOptimize,
// so the reads are kept.
void ReadTags(benchmark::State& state, const TFiles& files) {
    for (auto _ : state) {
        qsizetype total = 0;
        for (const QString& path : files.Paths) {
            TId3v2TagReader tag;
            if (tag.LoadFromFile(path) != ID3v2Result::Loaded)
                state.SkipWithError("a file did not load");
            total += tag.Artist().size() + tag.Title().size() + tag.Album().size() + tag.Track().size() +
                     tag.Genre().size() + tag.Comment().size() + tag.Year().size() + tag.Composer().size() +
                     tag.Encoder().size() + tag.Copyright().size() + tag.WebURL().size();
        }
        benchmark::DoNotOptimize(total);
    }
    // Five iterations over 10,000 files report 50,000 items.
    state.SetItemsProcessed(state.iterations() * files.Paths.size());
}

void TagsOfMp3Files(benchmark::State& state) {
    // Static, so the files are written once, on the first call, and kept with their folder until
    // the program ends.
    static const auto files = std::make_unique<TFiles>(10000, 0);
    ReadTags(state, *files);
}
BENCHMARK(TagsOfMp3Files)->Unit(benchmark::kMillisecond)->Iterations(5);

void TagsOfMp3FilesWithCoverArt(benchmark::State& state) {
    static const auto files = std::make_unique<TFiles>(2000, 256 * 1024);
    ReadTags(state, *files);
}
BENCHMARK(TagsOfMp3FilesWithCoverArt)->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace

BENCHMARK_MAIN();
