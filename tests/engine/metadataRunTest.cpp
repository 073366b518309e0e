// Whole runs whose custom rules read photo and music metadata: photos renamed by the moment they were
// taken, songs of several containers sorted into artist and album folders, damaged songs failing alone.
#include "audioFixtures.h"
#include "photoFixtures.h"
#include "runTestSupport.h"
#include "videoFixtures.h"

namespace {
class MetadataRunTest : public RunFixture {};

TEST_F(MetadataRunTest, PhotosAreRenamedByTheMomentTheyWereTaken) {
    using namespace PhotoFixtures;
    const QString png =
        WritePhoto(Path("IMG_0002.png"), TinyPng(), {{"Xmp.xmp.CreateDate", "2021-01-02T03:04:05"}});
    const QString undated = WritePhoto(Path("IMG_0003.jpg"), TinyJpeg(), {{"Exif.Image.Model", "Cam"}});
    Project.SetFiles({WritePhoto(Path("IMG_0001.jpg"), TinyJpeg(),
                                 {{"Exif.Photo.DateTimeOriginal", "2020:05:06 07:08:09"},
                                  {"Exif.Image.DateTime", "2024:01:01 00:00:00"}}),
                      png, undated, Write("notes.txt", "words")});
    Project.SetActions({"EXPRESSION:format_date_time(exif_date_time(<FILE_PATH>), 'yyyy-mm-dd_hh-nn-ss');"});
    Project.SetRenaming(true);
    Project.SetBreakOnError(false);
    QStringList screen;
    QString error;
    EXPECT_EQ(Run(&screen, &error), 2);
    // The files without the moment keep their names and say which file failed.
    EXPECT_EQ(Tree(), (QStringList{"2020-05-06_07-08-09.jpg", "2021-01-02_03-04-05.png", "IMG_0003.jpg",
                                   "notes.txt"}));
    const QString log = screen.join(u'\n');
    EXPECT_EQ(log.count("Unable to process expression"), 2) << log.toStdString();
    EXPECT_TRUE(log.contains("format_date_time(exif_date_time('" + undated + "')")) << log.toStdString();
    EXPECT_TRUE(log.contains("exif_date_time('" + Path("notes.txt") + "')")) << log.toStdString();
}

// A holiday of photos and clips taken in turns: one rule names them all, and by name they sort in the order
// they were taken. The clips' moments are in UTC in their headers, or in a phone's key with its own zone.
TEST_F(MetadataRunTest, PhotosAndClipsAreRenamedInTheOrderTheyWereTaken) {
    using namespace PhotoFixtures;
    using namespace VideoFixtures;
    if (Ffmpeg().isEmpty() || Exiftool().isEmpty())
        GTEST_SKIP() << "ffmpeg or exiftool (libimage-exiftool-perl) is not installed";
    const auto utc = [](int hour) {
        return QDateTime(QDate(2021, 7, 1), QTime(hour, 0)).toUTC().toString(Qt::ISODate);
    };
    const auto photo = [this](const char* name, const char* taken) {
        return WritePhoto(Path(name), TinyJpeg(), {{"Exif.Photo.DateTimeOriginal", taken}});
    };
    const auto clip = [this](const char* name, const QString& createdUtc) {
        EXPECT_TRUE(MakeClip(Path(name), createdUtc)) << name;
        return Path(name);
    };
    const QString phoneClip = clip("VID_0002.mov", utc(3));
    ASSERT_TRUE(ExiftoolWrite(phoneClip, {"-Keys:CreationDate=2021:07:01 12:00:00+05:00"}));
    Project.SetFiles({clip("VID_0001.mp4", utc(10)), photo("IMG_0003.jpg", "2021:07:01 13:00:00"), phoneClip,
                      photo("IMG_0001.jpg", "2021:07:01 09:00:00"), clip("VID_0003.webm", utc(14)),
                      photo("IMG_0002.jpg", "2021:07:01 11:00:00")});
    Project.SetActions({"EXPRESSION:format_date_time(date_taken(<FILE_PATH>), 'yyyy-mm-dd_hh-nn-ss');"});
    Project.SetRenaming(true);
    QString error;
    EXPECT_EQ(Run(nullptr, &error), 6) << error.toStdString();
    EXPECT_EQ(Tree(), (QStringList{"2021-07-01_09-00-00.jpg", "2021-07-01_10-00-00.mp4",
                                   "2021-07-01_11-00-00.jpg", "2021-07-01_12-00-00.mov",
                                   "2021-07-01_13-00-00.jpg", "2021-07-01_14-00-00.webm"}));
}

TEST_F(MetadataRunTest, SongsAreSortedIntoArtistAndAlbumFolders) {
    using namespace AudioFixtures;
    const auto song = [this](const char* name, const QByteArray& container, const char* artist,
                             const char* album, const char* track, const char* title) {
        return WriteAudio(Path(QString("in/") + name), container,
                          {{"ARTIST", artist}, {"ALBUM", album}, {"TRACKNUMBER", track}, {"TITLE", title}});
    };
    QDir().mkpath(Path("in"));
    QDir().mkpath(Path("out"));
    Project.SetFiles({song("a.flac", Flac(), "Anna", "First", "1/10", "One"),
                      song("b.m4a", Mp4(), "Anna", "First", "2", "Two"),
                      song("c.opus", Opus(), "Bob", "Live", "1", "Three"),
                      song("d.mp3", Mp3(), "Carl", "Best", "5", "Four"), Write("in/untagged.flac", Flac())});
    Project.SetActions(
        {"EXPRESSION:<MP3TAG_ARTIST> + '\\' + <MP3TAG_ALBUM> + '\\' + lpad(<MP3TAG_TRACK>, 2, '0') + "
         "' ' + <MP3TAG_TITLE>;"});
    Project.SetTargetDir(Path("out"));
    Project.SetBreakOnError(false);
    QString error;
    EXPECT_EQ(Run(nullptr, &error), 4);
    EXPECT_EQ(Tree(), (QStringList{"in/", "in/a.flac", "in/b.m4a", "in/c.opus", "in/d.mp3",
                                   "in/untagged.flac", "out/", "out/Anna/", "out/Anna/First/",
                                   "out/Anna/First/01 One.flac", "out/Anna/First/02 Two.m4a", "out/Bob/",
                                   "out/Bob/Live/", "out/Bob/Live/01 Three.opus", "out/Carl/",
                                   "out/Carl/Best/", "out/Carl/Best/05 Four.mp3"}));
}
TEST_F(MetadataRunTest, DamagedSongsFailAndTheRunGoesOn) {
    using namespace AudioFixtures;
    Project.SetFiles({WriteAudio(Path("a.flac"), Flac(), {{"TITLE", "One"}}),
                      Write("song.m4a", AtomSizeOverflowMp4()), Write("loop.m4a", AtomSizeLoopMp4()),
                      Write("clip.wma", InvalidAttributeAsf()),
                      WriteForgedTitleMp4(Path("forged.m4a"), 260 << 20),
                      WriteAudio(Path("b.flac"), Flac(), {{"TITLE", "Two"}})});
    Project.SetActions({"EXPRESSION:<MP3TAG_TITLE>;"});
    Project.SetRenaming(true);
    Project.SetBreakOnError(false);
    QStringList screen;
    QString error;
    EXPECT_EQ(Run(&screen, &error), 2);
    EXPECT_EQ(Tree(),
              (QStringList{"One.flac", "Two.flac", "clip.wma", "forged.m4a", "loop.m4a", "song.m4a"}));
    const QString log = screen.join(u'\n');
    // Read to their end, the first three hold no tag, so the placeholder stays and the rule cannot work.
    for (const char* name : {"song.m4a", "loop.m4a", "clip.wma"})
        EXPECT_TRUE(log.contains(Path(name))) << name;
    EXPECT_EQ(log.count("Unable to process expression"), 3) << log.toStdString();
    // The forged title would have its reader take 260 MB: given up at the limit.
    EXPECT_TRUE(
        log.contains("The tags of '" + Path("forged.m4a") + "' were not read: the file looks damaged"))
        << log.toStdString();
}
} // namespace
