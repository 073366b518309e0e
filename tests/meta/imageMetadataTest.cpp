// Photo metadata read through the library from tiny images the test writes: the moment taken and its order
// of sources, values as people read them, and files that are no images.
#include "meta/imageMetadata.h"
#include "base/tobrixError.h"
#include "errorText.h"
#include "photoFixtures.h"
#include "tempFolder.h"

#include <QProcess>
#include <QStandardPaths>
#include <sys/stat.h>

using namespace PhotoFixtures;

namespace {
QDateTime Moment(const std::optional<Platform::TDateTimeValue>& value) {
    return value ? Platform::FromDateTimeValue(*value) : QDateTime();
}

QDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}

TEST(ImageMetadata, DateTakenComesFromTheFirstSourceThatHoldsARealDate) {
    const struct {
        const char* Name;
        TValues Values;
        QDateTime Expected;
    } cases[] = {
        {"all three Exif dates",
         {{"Exif.Image.DateTime", "2022:02:02 02:02:02"},
          {"Exif.Photo.DateTimeDigitized", "2021:01:01 01:01:01"},
          {"Exif.Photo.DateTimeOriginal", "2020:05:06 07:08:09"}},
         At(2020, 5, 6, 7, 8, 9)},
        {"digitized before the image's date",
         {{"Exif.Image.DateTime", "2022:02:02 02:02:02"},
          {"Exif.Photo.DateTimeDigitized", "2021:01:01 01:01:01"}},
         At(2021, 1, 1, 1, 1, 1)},
        {"a camera without a clock",
         {{"Exif.Photo.DateTimeOriginal", "0000:00:00 00:00:00"},
          {"Exif.Image.DateTime", "2022:02:02 02:02:02"}},
         At(2022, 2, 2, 2, 2, 2)},
        {"blanks for an unknown date",
         {{"Exif.Photo.DateTimeOriginal", "    :  :     :  :  "},
          {"Xmp.photoshop.DateCreated", "2019-03-04T05:06:07"}},
         At(2019, 3, 4, 5, 6, 7)},
        {"fractions of a second",
         {{"Exif.Photo.DateTimeOriginal", "2020:05:06 07:08:09"}, {"Exif.Photo.SubSecTimeOriginal", "25"}},
         At(2020, 5, 6, 7, 8, 9, 250)},
        {"XMP with a zone keeps the clock",
         {{"Xmp.photoshop.DateCreated", "2018-07-08T22:30:15+02:00"}},
         At(2018, 7, 8, 22, 30, 15)},
        {"XMP date alone", {{"Xmp.photoshop.DateCreated", "2018-07-08"}}, At(2018, 7, 8)},
        {"XMP create date last", {{"Xmp.xmp.CreateDate", "2017-01-02T03:04"}}, At(2017, 1, 2, 3, 4)},
        {"no date at all", {{"Exif.Image.Model", "Cam"}}, QDateTime()},
        {"an impossible date", {{"Exif.Photo.DateTimeOriginal", "2021:02:30 10:00:00"}}, QDateTime()},
    };
    TTempFolder folder;
    int n = 0;
    for (const auto& c : cases) {
        const QString path = WritePhoto(folder.Path(QString::number(++n) + ".jpg"), TinyJpeg(), c.Values);
        EXPECT_EQ(Moment(Meta::TImageMetadata::ReadFile(path).DateTaken()), c.Expected) << c.Name;
        // exif_date_time decodes a JPEG's Exif block alone first: the same answer.
        QDateTime quick;
        try {
            quick = Moment(Meta::ReadDateTaken(path));
        } catch (const ETobrixError&) {
        }
        EXPECT_EQ(quick, c.Expected) << c.Name;
    }
}

TEST(ImageMetadata, ReadsJpegPngTiffAndWebP) {
    TTempFolder folder;
    const std::pair<const char*, QByteArray> formats[] = {
        {"a.jpg", TinyJpeg()}, {"a.png", TinyPng()}, {"a.tif", TinyTiff()}, {"a.webp", TinyWebP()}};
    for (const auto& [name, image] : formats) {
        // The extension plays no part: the library looks at the bytes.
        const QString path = WritePhoto(folder.Path(QString(name) + ".bin"), image,
                                        {{"Exif.Photo.DateTimeOriginal", "2020:05:06 07:08:09"},
                                         {"Exif.Image.Model", "Cam X"},
                                         {"Xmp.dc.title", "lang=x-default Beach"}});
        const Meta::TImageMetadata metadata = Meta::TImageMetadata::ReadFile(path);
        EXPECT_EQ(Moment(metadata.DateTaken()), At(2020, 5, 6, 7, 8, 9)) << name;
        EXPECT_EQ(metadata.Value("Exif.Image.Model"), "Cam X") << name;
        EXPECT_EQ(metadata.Value("Xmp.dc.title"), "Beach") << name;
    }
}

// The reader reads a file's first kilobytes, then on: metadata past them is found all the same.
TEST(ImageMetadata, LongMetadataIsReadToItsEnd) {
    TTempFolder folder;
    const std::string comment(30000, 'c');
    const std::string description(400000, 'd');
    const QString jpeg = WritePhoto(folder.Path("a.jpg"), TinyJpeg(),
                                    {{"Exif.Photo.UserComment", comment.c_str()},
                                     {"Exif.Photo.DateTimeOriginal", "2020:05:06 07:08:09"}});
    const QString png = WritePhoto(folder.Path("a.png"), TinyPng(),
                                   {{"Xmp.dc.description", ("lang=x-default " + description).c_str()},
                                    {"Xmp.xmp.CreateDate", "2019-01-02T03:04:05"}});
    const Meta::TImageMetadata fromJpeg = Meta::TImageMetadata::ReadFile(jpeg);
    EXPECT_EQ(Moment(fromJpeg.DateTaken()), At(2020, 5, 6, 7, 8, 9));
    EXPECT_EQ(Moment(Meta::ReadDateTaken(jpeg)), At(2020, 5, 6, 7, 8, 9));
    EXPECT_EQ(fromJpeg.Value("Exif.Photo.UserComment").size(), 30000);
    const Meta::TImageMetadata fromPng = Meta::TImageMetadata::ReadFile(png);
    EXPECT_EQ(Moment(fromPng.DateTaken()), At(2019, 1, 2, 3, 4, 5));
    EXPECT_EQ(fromPng.Value("Xmp.dc.description").size(), 400000);
}

TEST(ImageMetadata, ValuesAsPeopleReadThem) {
    TTempFolder folder;
    const QString path = WritePhoto(folder.Path("a.jpg"), TinyJpeg(),
                                    {{"Exif.Photo.FNumber", "28/10"},
                                     {"Exif.Photo.ExposureTime", "1/200"},
                                     {"Exif.Photo.UserComment", "charset=Ascii At the lake"},
                                     {"Exif.Photo.Flash", "16"},
                                     {"Iptc.Application2.Keywords", "sea"},
                                     {"Iptc.Application2.Keywords", "sand"},
                                     {"Xmp.dc.subject", "one"},
                                     {"Xmp.dc.title", "lang=de-DE Strand"}});
    const Meta::TImageMetadata metadata = Meta::TImageMetadata::ReadFile(path);
    const std::pair<const char*, const char*> values[] = {
        {"Exif.Photo.FNumber", "F2.8"},
        {"Exif.Photo.ExposureTime", "1/200 s"},
        {"Exif.Photo.UserComment", "At the lake"},
        {"Exif.Photo.Flash", "No, compulsory"},
        {"Iptc.Application2.Keywords", "sea, sand"},
        {"Xmp.dc.subject", "one"},
        {"Xmp.dc.title", "Strand"}, // no default language: the first one
        {"Exif.Image.Model", ""},   // a known key the file does not hold
        {"Iptc.Application2.City", ""},
        {"Xmp.dc.creator", ""},
    };
    for (const auto& [key, expected] : values)
        EXPECT_EQ(metadata.Value(key), expected) << key;
    for (const char* key : {"Exif.Image.Modle", "Exif.Nothing.Model", "Xmp.nosuchprefix.title", "Model", ""})
        EXPECT_EQ(ErrorOf([&] { metadata.Value(key); }),
                  QString("'%1' is not a valid metadata key").arg(key));
}

TEST(ImageMetadata, FilesThatAreNoImagesFailWithTheirName) {
    TTempFolder folder;
    const QString text = folder.Write("notes.jpg", "just some words, no picture");
    const QString empty = folder.Write("empty.jpg", "");
    const QString cut = folder.Write("cut.jpg", TinyJpeg().left(30));
    for (const QString& path : {text, empty, cut})
        EXPECT_EQ(ErrorOf([&] { Meta::TImageMetadata::ReadFile(path); }),
                  QString("'%1' is not an image whose metadata can be read").arg(path));

    const QString missing = folder.Path("missing.jpg");
    EXPECT_EQ(ErrorOf([&] { Meta::TImageMetadata::ReadFile(missing); }),
              QString("Cannot open file '%1'. No such file or directory").arg(missing));
    EXPECT_TRUE(
        ErrorOf([&] { Meta::TImageMetadata::ReadFile(folder.Dir.path()); }).startsWith("Cannot open file"));
    // A pipe is never opened for reading: that would wait for a writer forever.
    const QString pipe = folder.Path("pipe.jpg");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_TRUE(ErrorOf([&] { Meta::TImageMetadata::ReadFile(pipe); }).startsWith("Cannot open file"));

    const QString undated = WritePhoto(folder.Path("undated.jpg"), TinyJpeg(), {{"Exif.Image.Model", "Cam"}});
    EXPECT_EQ(ErrorOf([&] { Meta::ReadDateTaken(undated); }),
              QString("'%1' holds no date and time the picture was taken").arg(undated));
}

// Sound and video files never reach the library, whose parsers of them crash or hang on damaged files: they
// fail at once, whatever their name, even a video the library itself would read a photo's Exif from.
TEST(ImageMetadata, SoundAndVideoFilesAreNoImages) {
    TTempFolder folder;
    const TValues values = {{"Exif.Photo.DateTimeOriginal", "2021:03:04 05:06:07"}};
    // A WAVE file whose chunks claim far more than the file holds.
    const QByteArray wav = "RIFF" + LE(0xFFFFFFF0, 4) + "WAVEfmt " + LE(0xFFFFFF00, 4) + Bytes({1, 0, 2, 0}) +
                           "LIST" + LE(0x7FFFFFFF, 4) + "INFO";
    // A Matroska header element of an impossible size.
    const QByteArray mkv = Bytes({0x1A, 0x45, 0xDF, 0xA3, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                  0x42, 0x86, 0x81, 0x01}) +
                           QByteArray(20, '\xFF');
    // An ASF header object (a .wma) claiming more objects and bytes than it has.
    const QByteArray asf = Bytes({0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11, 0xA6, 0xD9, 0x00, 0xAA,
                                  0x00, 0x62, 0xCE, 0x6C}) +
                           LE(0xFFFFFFFFFFFF, 8) + LE(1000, 4) + Bytes({1, 2}) + QByteArray(31, '\xAB');
    // An MP4 video whose movie box runs past the end.
    const QByteArray mp4 =
        BE(24, 4) + "ftypisom" + BE(0x200, 4) + "isommp42" + BE(0xFFFFFF, 4) + "moov" + QByteArray(16, '\0');
    // An MP4 video that keeps an Exif item as HEIF photos do: the picture brand among its brands replaced.
    QByteArray video = TinyBmff("isom", values);
    ASSERT_EQ(video.mid(16, 4), "mif1");
    video.replace(16, 4, "mp42");

    const QString videoPath = folder.Write("photo.heic", video);
    Exiv2::enableBMFF(true);
    std::unique_ptr<Exiv2::Image> library(Exiv2::ImageFactory::open(videoPath.toStdString()).release());
    library->readMetadata();
    ASSERT_EQ(library->exifData()["Exif.Photo.DateTimeOriginal"].toString(), "2021:03:04 05:06:07");

    for (const QString& path :
         {folder.Write("song.wav", wav), folder.Write("film.mkv", mkv), folder.Write("song.wma", asf),
          folder.Write("clip.mp4", mp4), folder.Write("song.jpg", wav), videoPath}) {
        const QString expected = QString("'%1' is not an image whose metadata can be read").arg(path);
        EXPECT_EQ(ErrorOf([&] { Meta::TImageMetadata::ReadFile(path); }), expected);
        EXPECT_EQ(ErrorOf([&] { Meta::ReadDateTaken(path); }), expected);
    }
}

// Reading that goes on past the file's limit is stopped, and the file named as damaged; within the limit the
// same file reads in full.
TEST(ImageMetadata, ReadingStopsAtTheFilesLimit) {
    TTempFolder folder;
    const std::string comment(30000, 'c');
    const QString path = WritePhoto(folder.Path("a.jpg"), TinyJpeg(),
                                    {{"Exif.Photo.UserComment", comment.c_str()},
                                     {"Exif.Photo.DateTimeOriginal", "2020:05:06 07:08:09"}});
    EXPECT_EQ(ErrorOf([&] {
                  Meta::TImageMetadata::ReadFile(path, {20000, std::chrono::seconds(60)});
              }),
              QString("'%1' looks damaged: reading its metadata was stopped after far more than any photo "
                      "needs")
                  .arg(path));
    const Meta::TImageMetadata metadata =
        Meta::TImageMetadata::ReadFile(path, {100000, std::chrono::seconds(60)});
    EXPECT_EQ(metadata.Value("Exif.Photo.UserComment").size(), 30000);
}

// The dates another program writes are read the same way.
TEST(ImageMetadata, ReadsWhatExiftoolWrites) {
    const QString exiftool = QStandardPaths::findExecutable("exiftool");
    if (exiftool.isEmpty())
        GTEST_SKIP() << "exiftool (libimage-exiftool-perl) is not installed";
    TTempFolder folder;
    const QString jpeg = WritePhoto(folder.Path("a.jpg"), TinyJpeg(), {});
    const QString png = WritePhoto(folder.Path("a.png"), TinyPng(), {});
    ASSERT_EQ(
        QProcess::execute(exiftool, {"-q", "-overwrite_original", "-DateTimeOriginal=2016:04:05 06:07:08",
                                     "-SubSecTimeOriginal=5", "-Model=Phone", jpeg}),
        0);
    ASSERT_EQ(QProcess::execute(exiftool, {"-q", "-overwrite_original",
                                           "-XMP-photoshop:DateCreated=2015:01:02 03:04:05+01:00", png}),
              0);
    EXPECT_EQ(Moment(Meta::TImageMetadata::ReadFile(jpeg).DateTaken()), At(2016, 4, 5, 6, 7, 8, 500));
    EXPECT_EQ(Moment(Meta::ReadDateTaken(jpeg)), At(2016, 4, 5, 6, 7, 8, 500));
    EXPECT_EQ(Meta::TImageMetadata::ReadFile(jpeg).Value("Exif.Image.Model"), "Phone");
    EXPECT_EQ(Moment(Meta::TImageMetadata::ReadFile(png).DateTaken()), At(2015, 1, 2, 3, 4, 5));
}
} // namespace

// Formats the library reads but cannot write in this version (HEIF, AVIF) are made byte by byte around an
// Exif item; a Canon raw file is a TIFF behind its own header; other raw files are TIFF to the library.
TEST(ImageMetadata, ReadsHeifAvifAndRawFiles) {
    TTempFolder folder;
    const TValues values = {{"Exif.Photo.DateTimeOriginal", "2021:03:04 05:06:07"},
                            {"Exif.Image.Model", "Cam Y"}};
    for (const char* brand : {"heic", "avif"}) {
        SCOPED_TRACE(brand);
        const QString path = WritePhoto(folder.Path(QString(brand) + ".img"), TinyBmff(brand, values), {});
        const Meta::TImageMetadata metadata = Meta::TImageMetadata::ReadFile(path);
        EXPECT_EQ(Moment(metadata.DateTaken()), At(2021, 3, 4, 5, 6, 7));
        EXPECT_EQ(metadata.Value("Exif.Image.Model"), "Cam Y");
        EXPECT_EQ(Moment(Meta::ReadDateTaken(path)), At(2021, 3, 4, 5, 6, 7));
    }
    for (const auto& [name, image] :
         {std::pair("a.cr2", TinyCr2()), std::pair("a.dng", TinyTiff()), std::pair("a.nef", TinyTiff())}) {
        SCOPED_TRACE(name);
        const QString path = WritePhoto(folder.Path(name), image, values);
        if (QString(name).endsWith(".cr2")) {
            EXPECT_EQ(Exiv2::ImageFactory::getType(path.toStdString()), Exiv2::ImageType::cr2);
        }
        const Meta::TImageMetadata metadata = Meta::TImageMetadata::ReadFile(path);
        EXPECT_EQ(Moment(metadata.DateTaken()), At(2021, 3, 4, 5, 6, 7));
        EXPECT_EQ(metadata.Value("Exif.Image.Model"), "Cam Y");
    }
}
