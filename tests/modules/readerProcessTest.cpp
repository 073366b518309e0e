// Outside files' metadata read in reader processes: the same answers and errors as the libraries give, and a
// reader that crashes or hangs on a file fails that file alone, in a run and a test run too.
#include "audioFixtures.h"
#include "base/parallelFor.h"
#include "meta/imageMetadata.h"
#include "modules/mediaProxy.h"
#include "modules/mediaReaderProcesses.h"
#include "photoFixtures.h"
#include "runTestSupport.h"
#include "tags/audioTagValues.h"

#include <QDateTime>

namespace {
using namespace std::chrono_literals;

// Long enough for a reader to start on a busy machine; the hang test waits it out once.
constexpr auto TestTimeLimit = 3s;

class ReaderProcessTest : public RunFixture {
protected:
    void SetUp() override { Testing::UseReaderProgram(QStringLiteral(TOBRIX_TEST_READER), TestTimeLimit); }

    // A PNG file: its date is read by the library, in the reader (JPEG files' Exif dates are read here).
    QString Photo(const QString& name, const char* taken) {
        return PhotoFixtures::WritePhoto(
            Path(name + ".png"), PhotoFixtures::TinyPng(),
            {{"Exif.Photo.DateTimeOriginal", taken}, {"Exif.Image.Model", "Cam"}});
    }

    static QString DateTaken(const QString& path) {
        try {
            return Platform::FromDateTimeValue(Meta::ReadDateTaken(path)).toString(Qt::ISODate);
        } catch (const ETobrixError& error) {
            return error.Message();
        }
    }
};

TEST_F(ReaderProcessTest, AnswersAndErrorsAreTheLibrariesOwn) {
    const QString photo = Photo("a", "2020:05:06 07:08:09");
    const QString text = Write("notes.txt", "words");
    EXPECT_EQ(DateTaken(photo), "2020-05-06T07:08:09");
    EXPECT_EQ(DateTaken(text), "'" + text + "' is not an image whose metadata can be read");
    const Meta::TImageMetadata metadata = Meta::TImageMetadata::ReadFile(photo);
    EXPECT_EQ(metadata.Value("Exif.Image.Model"), "Cam");
    EXPECT_EQ(metadata.Value("Exif.Image.Artist"), "");
    try {
        metadata.Value("Exif.Nowhere.Nothing");
        ADD_FAILURE() << "an unknown key was accepted";
    } catch (const ETobrixError& error) {
        EXPECT_EQ(error.Message(), "'Exif.Nowhere.Nothing' is not a valid metadata key");
        EXPECT_EQ(error.Kind(), TErrorKind::Failure);
    }
    const TAudioTags tags = ReadAudioTags(AudioFixtures::WriteAudio(Path("song.flac"), AudioFixtures::Flac(),
                                                                    {{"TITLE", "Blue"}, {"ARTIST", "Ann"}}));
    EXPECT_EQ(tags.Source, TTagSource::TagLib);
    EXPECT_EQ(tags.TagLibSource, "FLAC file, Vorbis comment");
    EXPECT_EQ(tags[TTagValue::Title], "Blue");
    EXPECT_EQ(tags[TTagValue::Artist], "Ann");
    EXPECT_FALSE(ReadAudioTags(Write("empty.flac", AudioFixtures::Flac())).Found());
}

// Each reader that fails a file, or ends between files, is replaced by a new one for the next file.
TEST_F(ReaderProcessTest, ACrashOrHangFailsThatFileAndTheNextIsRead) {
    const QString photo = Photo("a", "2021:01:02 03:04:05");
    const QString crash = Photo("b.reader-crash", "2021:01:02 03:04:05");
    const QString hang = Photo("c.reader-hang", "2021:01:02 03:04:05");
    EXPECT_EQ(DateTaken(photo), "2021-01-02T03:04:05");
    EXPECT_EQ(DateTaken(crash),
              "Reading the metadata of '" + crash + "' failed: the reader stopped (signal 11).");
    EXPECT_EQ(DateTaken(photo), "2021-01-02T03:04:05");
    EXPECT_EQ(DateTaken(hang), "Reading the metadata of '" + hang +
                                   "' failed: the reader gave no answer within 3 "
                                   "seconds.");
    EXPECT_EQ(DateTaken(photo), "2021-01-02T03:04:05");
    // A reader that ended between questions is not blamed on the next file.
    EXPECT_EQ(DateTaken(Photo("e.reader-quit", "2021:01:02 03:04:05")), "2021-01-02T03:04:05");
    EXPECT_EQ(DateTaken(photo), "2021-01-02T03:04:05");
    EXPECT_EQ(DateTaken(photo), "2021-01-02T03:04:05");
    // A JPEG file's Exif date is read by the program's own code, never by the reader.
    const QString jpeg = PhotoFixtures::WritePhoto(Path("d.reader-crash.jpg"), PhotoFixtures::TinyJpeg(),
                                                   {{"Exif.Photo.DateTimeOriginal", "2019:09:08 07:06:05"}});
    EXPECT_EQ(DateTaken(jpeg), "2019-09-08T07:06:05");
    // TagLib's files go the same way, after the own readers found no tag of theirs.
    const QString song =
        AudioFixtures::WriteAudio(Path("song.reader-crash.flac"), AudioFixtures::Flac(), {{"TITLE", "Blue"}});
    try {
        ReadAudioTags(song);
        ADD_FAILURE() << "the crash was not reported";
    } catch (const ETobrixError& error) {
        EXPECT_EQ(error.Message(),
                  "Reading the metadata of '" + song + "' failed: the reader stopped (signal 11).");
    }
    EXPECT_EQ(DateTaken(photo), "2021-01-02T03:04:05");
}

TEST_F(ReaderProcessTest, AReaderThatCannotStartFailsEachFileSayingWhy) {
    const TMediaReaderProcesses readers(Path("nowhere/tobrix-reader"), TestTimeLimit,
                                        []() -> const IMediaReaders& { throw ETobrixError("not here"); });
    const QString photo = Photo("a", "2021:01:02 03:04:05");
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            readers.ReadDateTaken(photo);
            ADD_FAILURE() << "no reader, yet an answer";
        } catch (const ETobrixError& error) {
            EXPECT_EQ(error.Message(), "Reading the metadata of '" + photo + "' failed: the reader " +
                                           Path("nowhere/tobrix-reader") +
                                           " cannot be started: No such file or directory");
        }
    }
}

// The window reads in several threads at once (a preview and the expression builder): each gets its own
// answers, and a crash among them fails only its own file.
TEST_F(ReaderProcessTest, ThreadsReadingAtOnceGetTheirOwnAnswers) {
    QStringList paths, expected;
    for (int i = 0; i < 48; ++i) {
        const QString taken = QStringLiteral("2022:03:%1 10:00:00").arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
        const bool crash = i % 16 == 7;
        paths.append(Photo(QStringLiteral("p%1%2").arg(i).arg(crash ? ".reader-crash" : ""),
                           taken.toLatin1().constData()));
        expected.append(
            crash ? "Reading the metadata of '" + paths.last() + "' failed: the reader stopped (signal 11)."
                  : QStringLiteral("2022-03-%1T10:00:00").arg(i % 28 + 1, 2, 10, QLatin1Char('0')));
    }
    QStringList results(paths.size());
    // Small ranges, so that several threads take part on any machine.
    Base::ParallelFor(paths.size(), 12, [&](qsizetype first, qsizetype last) {
        for (qsizetype i = first; i < last; ++i)
            results[i] = DateTaken(paths.at(i));
    });
    EXPECT_EQ(results, expected);
}

TEST_F(ReaderProcessTest, ARunAndATestRunGoOnPastACrashingFile) {
    const auto song = [this](const char* name, const char* title) {
        return AudioFixtures::WriteAudio(Path(name), AudioFixtures::Flac(), {{"TITLE", title}});
    };
    const QString crash = song("b.reader-crash.flac", "Two");
    Project.SetFiles({song("a.flac", "One"), crash, song("c.flac", "Three")});
    Project.SetActions({"EXPRESSION:<MP3TAG_TITLE>;"});
    Project.SetRenaming(true);
    Project.SetBreakOnError(false);
    const QString message = "Reading the metadata of '" + crash + "' failed: the reader stopped (signal 11).";
    // Each file's row, then its action's row with the new name or the error.
    const TPreviewRows rows = Preview();
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows.at(1).at(3), "One.flac");
    EXPECT_EQ(rows.at(3).at(4), message);
    EXPECT_EQ(rows.at(5).at(3), "Three.flac");

    QStringList screen;
    EXPECT_EQ(Run(&screen), 2);
    EXPECT_EQ(Tree(), (QStringList{"One.flac", "Three.flac", "b.reader-crash.flac"}));
    EXPECT_TRUE(screen.join(u'\n').contains(message)) << screen.join(u'\n').toStdString();
}
} // namespace
