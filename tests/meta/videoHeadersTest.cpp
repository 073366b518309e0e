// The video header readers on clips ffmpeg makes at test time: dates in their zones, the facts, the movie
// header before or after the media, and files cut short or made of garbage.
#include "meta/videoHeaders.h"
#include "base/tobrixError.h"
#include "errorText.h"
#include "meta/mediaFacts.h"
#include "tempFolder.h"
#include "videoFixtures.h"

#include <ctime>

using namespace VideoFixtures;

namespace {
QDateTime Moment(const std::optional<Platform::TDateTimeValue>& value) {
    return value ? Platform::FromDateTimeValue(*value) : QDateTime();
}

std::optional<Meta::TVideoFacts> FactsOf(const QByteArray& bytes, const QString& name = QStringLiteral("v")) {
    Meta::TMemoryBytes source(bytes);
    return Meta::ReadVideoFacts(source, name);
}

// Runs the test in a zone far from UTC, so that a moment read as the wrong one shows.
class TZoneScope {
public:
    explicit TZoneScope(const char* zone)
        : FOld(qgetenv("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    ~TZoneScope() {
        if (FOld.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", FOld);
        tzset();
    }

private:
    QByteArray FOld;
};

#define REQUIRE_FFMPEG()                                                                                     \
    if (Ffmpeg().isEmpty())                                                                                  \
    GTEST_SKIP() << "ffmpeg is not installed"

TEST(VideoHeaders, ClipsOfEachContainer) {
    REQUIRE_FFMPEG();
    const TZoneScope zone("America/New_York");
    TTempFolder folder;
    const QDateTime taken = QDateTime(QDate(2021, 5, 6), QTime(7, 8, 9), Qt::UTC).toLocalTime();
    ASSERT_EQ(taken.time().hour(), 3); // four hours behind UTC in May
    struct TCase {
        const char* File;
        QStringList Extra;
        const char* VideoCodec;
        const char* AudioCodec;
    };
    const TCase cases[] = {
        {"clip.mp4", {}, "H.264", "AAC"}, // the movie header behind the media, as ffmpeg writes it by default
        {"first.mp4", {"-movflags", "+faststart"}, "H.264", "AAC"},
        {"clip.mov", {}, "H.264", "AAC"},
        {"clip.3gp", {"-c:v", "h263", "-s", "176x144", "-c:a", "aac", "-ar", "8000"}, "H.263", "AAC"},
        {"clip.mkv", {}, "H.264", "Vorbis"},
        {"clip.webm", {}, "VP9", "Opus"},
    };
    for (const TCase& c : cases) {
        const QString path = folder.Path(c.File);
        ASSERT_TRUE(MakeClip(path, "2021-05-06T07:08:09Z", c.Extra)) << c.File;
        const std::optional<Meta::TVideoFacts> facts = FactsOf(TTempFolder::Read(path), path);
        ASSERT_TRUE(facts) << c.File;
        EXPECT_EQ(Moment(facts->Taken), taken) << c.File;
        EXPECT_EQ(Moment(Meta::ReadDateTakenOfAny(path)), taken) << c.File;
        ASSERT_TRUE(facts->Duration) << c.File;
        EXPECT_NEAR(*facts->Duration, 1.0, 0.05) << c.File;
        const bool small = QString::fromLatin1(c.File).endsWith(u".3gp");
        EXPECT_EQ(facts->Width, small ? 176 : 160) << c.File;
        EXPECT_EQ(facts->Height, small ? 144 : 120) << c.File;
        EXPECT_EQ(facts->FrameRate, 25.0) << c.File;
        EXPECT_EQ(facts->VideoCodec, c.VideoCodec) << c.File;
        EXPECT_EQ(facts->AudioCodec, c.AudioCodec) << c.File;
        EXPECT_EQ(facts->Make, "") << c.File;
    }
}

// A phone's creation date states its own zone: the clock time it shows is kept, wherever the program runs,
// and it wins over the movie header's UTC moment. Make and model come from the keys or the user data.
TEST(VideoHeaders, QuickTimeKeysKeepTheirClockTime) {
    REQUIRE_FFMPEG();
    if (Exiftool().isEmpty())
        GTEST_SKIP() << "exiftool (libimage-exiftool-perl) is not installed";
    const TZoneScope zone("Europe/Berlin");
    TTempFolder folder;
    const QString keys = folder.Path("keys.mov"), userData = folder.Path("userdata.mp4");
    ASSERT_TRUE(MakeClip(keys, "2021-05-06T07:08:09Z"));
    ASSERT_TRUE(ExiftoolWrite(
        keys, {"-Keys:CreationDate=2022:03:04 05:06:07+09:00", "-Keys:Make=Maker", "-Keys:Model=Phone 12"}));
    ASSERT_TRUE(MakeClip(userData));
    ASSERT_TRUE(ExiftoolWrite(userData, {"-UserData:Make=Old Maker", "-UserData:Model=Cam 1"}));

    const auto fromKeys = FactsOf(TTempFolder::Read(keys));
    ASSERT_TRUE(fromKeys);
    EXPECT_EQ(Moment(fromKeys->Taken), QDateTime(QDate(2022, 3, 4), QTime(5, 6, 7)));
    EXPECT_EQ(fromKeys->Make, "Maker");
    EXPECT_EQ(fromKeys->Model, "Phone 12");
    const auto fromUserData = FactsOf(TTempFolder::Read(userData));
    ASSERT_TRUE(fromUserData);
    EXPECT_EQ(fromUserData->Make, "Old Maker");
    EXPECT_EQ(fromUserData->Model, "Cam 1");
    EXPECT_FALSE(fromUserData->Taken); // ffmpeg writes no creation time unless told
}

TEST(VideoHeaders, MovieHeaderTimesThatSayNothing) {
    constexpr quint32 unixEpoch = 2082844800;
    EXPECT_FALSE(FactsOf(MovieWithHeader(0))->Taken);
    EXPECT_FALSE(FactsOf(MovieWithHeader(unixEpoch))->Taken);
    const auto facts = FactsOf(MovieWithHeader(unixEpoch + 86400));
    EXPECT_EQ(Moment(facts->Taken), QDateTime(QDate(1970, 1, 2), QTime(0, 0), Qt::UTC).toLocalTime());
    EXPECT_EQ(facts->Duration, 2.5);
    EXPECT_FALSE(facts->Width); // no track at all
    EXPECT_EQ(facts->VideoCodec, "");
}

TEST(VideoHeaders, QuickTimeDateTexts) {
    const struct {
        const char* Text;
        QDateTime Expected;
    } cases[] = {
        {"2022-03-04T05:06:07+0900", QDateTime(QDate(2022, 3, 4), QTime(5, 6, 7))},
        {"2022-03-04T05:06:07-05:00", QDateTime(QDate(2022, 3, 4), QTime(5, 6, 7))},
        {"2022-03-04T05:06Z", QDateTime(QDate(2022, 3, 4), QTime(5, 6))},
        {"2022-03-04", QDateTime(QDate(2022, 3, 4), QTime(0, 0))},
        {"2022-02-30T05:06:07+0900", QDateTime()},
        {"0000-00-00T00:00:00Z", QDateTime()},
        {"", QDateTime()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Moment(Meta::QuickTimeDate(QString::fromLatin1(c.Text))), c.Expected) << c.Text;
}

// Files that are not videos are none of the readers' business; files that start as one but are cut short
// or broken fail with a message naming them, never more.
TEST(VideoHeaders, NotVideosAndDamagedOnes) {
    EXPECT_FALSE(FactsOf("plain text, not a video"));
    EXPECT_FALSE(FactsOf(Box("ftyp", "heic" + Be32(0) + "mif1heic"))); // a HEIF photo is the photo reader's
    const QString damaged = "'v' looks damaged: its video headers cannot be read";
    const QByteArray movie = MovieWithHeader(3000000000u);
    for (const QByteArray& bytes :
         QList<QByteArray>{movie.left(40),                                // the movie box cut off
                           Box("ftyp", "isom") + QByteArray(500, '\xFF'), // sizes beyond the end
                           QByteArray("\x1A\x45\xDF\xA3\x80", 5),         // an EBML header alone
                           QByteArray("\x1A\x45\xDF\xA3\x84\x42\x86\x81\x01\x18\x53\x80\x67\x80", 14)})
        EXPECT_EQ(ErrorOf([&] { FactsOf(bytes); }), damaged) << bytes.toHex().toStdString();

    // Garbage of tiny boxes is given up before it is walked through.
    QByteArray tiny = Box("ftyp", "isom");
    QByteArray boxes;
    for (int i = 0; i < 300000; ++i)
        boxes += Box("free", {});
    EXPECT_EQ(ErrorOf([&] { FactsOf(tiny + Box("moov", boxes)); }), damaged);
}

TEST(VideoHeaders, TruncatedClipsFailCleanly) {
    REQUIRE_FFMPEG();
    TTempFolder folder;
    for (const char* name : {"cut.mp4", "cut.mkv", "cut.webm"}) {
        ASSERT_TRUE(MakeClip(folder.Path(name), "2021-05-06T07:08:09Z"));
        const QByteArray whole = TTempFolder::Read(folder.Path(name));
        for (const qsizetype length : {qsizetype(12), qsizetype(100), whole.size() / 2, whole.size() - 1}) {
            // Each either keeps what it holds or fails in the readers' own words.
            try {
                FactsOf(whole.left(length));
            } catch (const ETobrixError& error) {
                EXPECT_EQ(error.Message(), "'v' looks damaged: its video headers cannot be read") << name;
            }
        }
    }
}
} // namespace
