// The moment taken of 10,000 JPEG photos of 3 MB each, and the tag values of 10,000 FLAC files, as custom
// rules read them (sparse files in a temporary folder: only the metadata at their start holds data); both
// read here and through the reader process the program asks (what the process boundary costs per file).
#include "base/tobrixError.h"
#include "meta/imageMetadata.h"
#include "meta/jpegExifDate.h"
#include "modules/mediaReaderProcesses.h"
#include "tags/audioTagValues.h"
#include "tags/tagLibReader.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <exiv2/exiv2.hpp>
#include <fileref.h>
#include <memory>
#include <tpropertymap.h>

namespace {
constexpr qint64 FileSize = 3 * 1024 * 1024;
constexpr int FileCount = 10000;

QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray bytes;
    for (const int value : values)
        bytes.append(char(value));
    return bytes;
}

// A one-pixel JPEG, then the Exif and XMP a phone writes for the essentials, through the library.
QByteArray PhotoHead(const QString& path) {
    QByteArray jpeg = Bytes({0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x43, 0x00}) + QByteArray(64, '\1') +
                      Bytes({0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x00, 0x01, 0x00, 0x01, 0x01, 0x01, 0x11, 0x00});
    for (const int tableClass : {0x00, 0x10})
        jpeg += Bytes({0xFF, 0xC4, 0x00, 0x14, tableClass, 1}) + QByteArray(16, '\0');
    jpeg += Bytes({0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00, 0x3F});
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QByteArray();
    file.write(jpeg + Bytes({0xFF, 0xD9}));
    file.close();
    Exiv2::XmpParser::initialize();
    std::unique_ptr<Exiv2::Image> image(Exiv2::ImageFactory::open(path.toStdString()).release());
    image->readMetadata();
    Exiv2::ExifData& exif = image->exifData();
    exif["Exif.Image.Make"] = "Maker";
    exif["Exif.Image.Model"] = "Phone 12 Pro";
    exif["Exif.Image.Orientation"] = "1";
    exif["Exif.Image.Software"] = "14.2";
    exif["Exif.Image.DateTime"] = "2024:05:01 10:20:30";
    exif["Exif.Photo.DateTimeOriginal"] = "2024:05:01 10:20:30";
    exif["Exif.Photo.DateTimeDigitized"] = "2024:05:01 10:20:30";
    exif["Exif.Photo.SubSecTimeOriginal"] = "123";
    exif["Exif.Photo.ExposureTime"] = "1/120";
    exif["Exif.Photo.FNumber"] = "16/10";
    exif["Exif.Photo.ISOSpeedRatings"] = "50";
    exif["Exif.Photo.FocalLength"] = "42/10";
    exif["Exif.Photo.PixelXDimension"] = "4032";
    exif["Exif.Photo.PixelYDimension"] = "3024";
    exif["Exif.GPSInfo.GPSLatitudeRef"] = "N";
    exif["Exif.GPSInfo.GPSLatitude"] = "48/1 51/1 2400/100";
    image->xmpData()["Xmp.xmp.CreatorTool"] = "14.2";
    image->writeMetadata();
    file.open(QIODevice::ReadOnly);
    QByteArray head = file.readAll();
    head.chop(2); // the end marker goes at the end of the 3 MB
    return head;
}

// A FLAC stream header with a Vorbis comment, as TagLib writes it.
QByteArray SongHead(const QString& path) {
    const QByteArray streamInfo =
        Bytes({0x80, 0, 0, 34, 0x10, 0, 0x10, 0, 0, 0, 0, 0, 0, 0, 0x0A, 0xC4, 0x42, 0xF0, 0, 0, 0, 0}) +
        QByteArray(16, '\0');
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QByteArray();
    file.write("fLaC" + streamInfo);
    file.close();
    TagLib::FileRef ref(QFile::encodeName(path).constData(), false);
    TagLib::PropertyMap map;
    const std::pair<const char*, const char*> values[] = {
        {"ARTIST", "Artist"},    {"TITLE", "Song title"},
        {"ALBUM", "Album"},      {"TRACKNUMBER", "3/12"},
        {"DATE", "2024-05-01"},  {"GENRE", "Jazz"},
        {"ENCODER", "flac 1.4"}, {"REPLAYGAIN_TRACK_GAIN", "-6 dB"}};
    for (const auto& [key, value] : values)
        map[key].append(TagLib::String(value, TagLib::String::UTF8));
    ref.file()->setProperties(map);
    ref.save();
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

struct TFiles {
    QTemporaryDir Dir;
    QStringList Paths;

    TFiles(const char* extension, QByteArray (*makeHead)(const QString&), const QByteArray& tail) {
        const QByteArray head = makeHead(Dir.filePath(QStringLiteral("head")));
        for (int i = 0; i < FileCount; ++i) {
            const QString path =
                Dir.filePath(QStringLiteral("file%1.%2").arg(i, 5, 10, QLatin1Char('0')).arg(extension));
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly))
                continue;
            file.write(head);
            file.resize(FileSize - tail.size()); // the picture or the sound: a hole
            file.seek(FileSize - tail.size());
            file.write(tail);
            Paths.append(path);
        }
    }
};

void ExifDateTimeOfJpegFiles(benchmark::State& state) {
    static const auto files = std::make_unique<TFiles>("jpg", &PhotoHead, Bytes({0xFF, 0xD9}));
    for (auto _ : state) {
        double total = 0;
        for (const QString& path : files->Paths)
            total += Meta::ReadDateTaken(path);
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * files->Paths.size());
}
BENCHMARK(ExifDateTimeOfJpegFiles)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void TagsOfFlacFiles(benchmark::State& state) {
    static const auto files = std::make_unique<TFiles>("flac", &SongHead, QByteArray(1, '\0'));
    for (auto _ : state) {
        qsizetype total = 0;
        for (const QString& path : files->Paths) {
            const TAudioTags tags = ReadAudioTags(path);
            if (!tags.Found())
                state.SkipWithError("a file had no tags");
            for (const QString& value : tags.Values)
                total += value.size();
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * files->Paths.size());
}
BENCHMARK(TagsOfFlacFiles)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The reader the program starts, as built beside it; started before the timing.
const TMediaReaderProcesses& Reader() {
    static const TMediaReaderProcesses reader(QStringLiteral(TOBRIX_READER), ReaderTimeLimit,
                                              []() -> const IMediaReaders& { std::abort(); });
    return reader;
}

// As the program reads them: the own reader of the Exif block here, the reader process only for the rest.
void ExifDateTimeOfJpegFilesAsTheProgramReadsThem(benchmark::State& state) {
    static const auto files = std::make_unique<TFiles>("jpg", &PhotoHead, Bytes({0xFF, 0xD9}));
    for (auto _ : state) {
        double total = 0;
        for (const QString& path : files->Paths) {
            const auto taken = Meta::JpegExifDateTakenOfFile(path);
            total += taken ? *taken : Reader().ReadDateTaken(path);
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * files->Paths.size());
}
BENCHMARK(ExifDateTimeOfJpegFilesAsTheProgramReadsThem)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();

// All of a photo's date read by the library in the reader process, as for files that are no JPEG with Exif
// dates (PNG, HEIF, raw files, XMP alone): what the boundary adds to those.
void ExifDateTimeOfJpegFilesInTheReader(benchmark::State& state) {
    static const auto files = std::make_unique<TFiles>("jpg", &PhotoHead, Bytes({0xFF, 0xD9}));
    Reader().ReadDateTaken(files->Paths.first());
    for (auto _ : state) {
        double total = 0;
        for (const QString& path : files->Paths)
            total += Reader().ReadDateTaken(path);
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * files->Paths.size());
}
BENCHMARK(ExifDateTimeOfJpegFilesInTheReader)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The boundary alone: a question the reader answers at once (a file that is not there), round trip included.
void RoundTripOfAnAnswerAtOnce(benchmark::State& state) {
    const QString missing = QStringLiteral("/nonexistent/IMG_0001.jpg");
    for (auto _ : state) {
        try {
            Reader().ReadDateTaken(missing);
        } catch (const ETobrixError&) {
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RoundTripOfAnAnswerAtOnce)->UseRealTime();

// TagLib's part alone, here and in the reader: the own readers' probes before it stay in the program.
void TagLibValues(benchmark::State& state, bool inReader) {
    static const auto files = std::make_unique<TFiles>("flac", &SongHead, QByteArray(1, '\0'));
    for (auto _ : state) {
        qsizetype total = 0;
        for (const QString& path : files->Paths) {
            TTagValues values;
            QString source;
            const bool found = inReader ? Reader().ReadTagLibValues(path, values, source, nullptr)
                                        : ReadTagLibValues(path, values, source);
            if (!found)
                state.SkipWithError("a file had no tags");
            total += values[0].size();
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * files->Paths.size());
}
BENCHMARK_CAPTURE(TagLibValues, here, false)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK_CAPTURE(TagLibValues, inTheReader, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();
} // namespace

BENCHMARK_MAIN();
