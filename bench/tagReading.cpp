// Tag values of 10,000 MP3 files of 3 MB each (sparse files in a temporary folder), as custom rules read
// them.
#include "tags/kxMp3Id3v2Tag.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {
constexpr int FileCount = 10000;
constexpr qint64 FileSize = 3 * 1024 * 1024;

QByteArray Synchsafe(quint32 value) {
    QByteArray out;
    for (int shift = 21; shift >= 0; shift -= 7)
        out.append(char((value >> shift) & 0x7F));
    return out;
}

QByteArray TextFrame(const char* id, const QByteArray& text) {
    const QByteArray data = '\3' + text;
    QByteArray frame(id);
    for (int shift = 24; shift >= 0; shift -= 8)
        frame.append(char((data.size() >> shift) & 0xFF));
    return frame + QByteArray(2, '\0') + data;
}

QByteArray TagOf(int index) {
    const QByteArray n = QByteArray::number(index);
    QByteArray frames = TextFrame("TIT2", "Song number " + n) + TextFrame("TPE1", "Artist " + n) +
                        TextFrame("TALB", "Album") + TextFrame("TRCK", n) + TextFrame("TYER", "2024") +
                        TextFrame("TCON", "(17)") + TextFrame("TENC", "LAME 3.100");
    frames += QByteArray(2048, '\0'); // padding, as taggers leave it
    return "ID3" + QByteArray("\3\0\0", 3) + Synchsafe(quint32(frames.size())) + frames;
}

struct TFiles {
    QTemporaryDir Dir;
    QStringList Paths;

    TFiles() {
        for (int i = 0; i < FileCount; ++i) {
            const QString path = Dir.filePath(QStringLiteral("track%1.mp3").arg(i, 5, 10, QLatin1Char('0')));
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly))
                continue;
            file.write(TagOf(i));
            file.write(QByteArray(4096, '\x55')); // a little audio; the rest is a hole
            file.resize(FileSize - 128);
            file.seek(FileSize - 128);
            file.write("TAG" + QByteArray(125, '\0'));
            Paths.append(path);
        }
    }
};

void TagsOfMp3Files(benchmark::State& state) {
    static const auto files = std::make_unique<TFiles>();
    for (auto _ : state) {
        qsizetype total = 0;
        for (const QString& path : files->Paths) {
            TkxMp3ID3v2Tag tag;
            if (tag.LoadFromFile(path) != ID3v2Result::Loaded)
                state.SkipWithError("a file did not load");
            total += tag.Artist().size() + tag.Title().size() + tag.Album().size() + tag.Track().size() +
                     tag.Genre().size() + tag.Comment().size() + tag.Year().size() + tag.Composer().size() +
                     tag.Encoder().size() + tag.Copyright().size() + tag.WebURL().size();
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * files->Paths.size());
}
BENCHMARK(TagsOfMp3Files)->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace

BENCHMARK_MAIN();
