// date_taken, media_value and doc_value through the calculator on photos, clips and PDF documents the test
// makes: kinds, the order of a holiday's photos and clips, and error texts that name the file or the key.
#include "calc/calcLiterals.h"
#include "calc/calculator.h"
#include "calcCalls.h"
#include "photoFixtures.h"
#include "tempFolder.h"
#include "videoFixtures.h"

#include <QProcess>

using namespace CalcCalls;
using namespace PhotoFixtures;
using namespace VideoFixtures;

namespace {
// Formats date_taken as a fixed stamp, so the checks do not depend on how the locale writes dates.
QString Stamp(const QString& path) {
    return Evaluate("format_date_time(" + Call("date_taken", path) + ", 'yyyy-mm-dd_hh-nn-ss')").Text;
}

// These are the kind codes the calculator reports for a date-time, a number and text.
constexpr int DateTimeKind = 13, NumberKind = 4, TextKind = 2;

TEST(MediaFunctions, DateTakenOfPhotosAndVideos) {
    TTempFolder folder;
    const QString photo = WritePhoto(folder.Path("p.jpg"), TinyJpeg(),
                                     {{"Exif.Photo.DateTimeOriginal", "2020:05:06 07:08:09"},
                                      {"Exif.Image.DateTime", "2024:01:01 00:00:00"}});
    // The photo carries two dates, and the 2020 DateTimeOriginal wins over the 2024 image date.
    EXPECT_EQ(Stamp(photo), "2020-05-06_07-08-09"); // exif_date_time's order of keys
    EXPECT_EQ(Evaluate(Call("date_taken", photo)).Kind, DateTimeKind);
    // The movie header's time counts seconds from 1904-01-01 UTC. date_taken shows it in local
    // time, so the expected stamp is worked out the same way.
    EXPECT_EQ(Stamp(folder.Write("m.mov", MovieWithHeader(3700000000u))),
              QDateTime(QDate(1904, 1, 1), QTime(0, 0), Qt::UTC)
                  .addSecs(3700000000)
                  .toLocalTime()
                  .toString("yyyy-MM-dd_HH-mm-ss"));

    const QString undatedPhoto = WritePhoto(folder.Path("u.jpg"), TinyJpeg(), {{"Exif.Image.Model", "Cam"}});
    const QString undatedVideo = folder.Write("u.mp4", MovieWithHeader(0));
    const QString text = folder.Write("notes.mp4", "plain text");
    // Only the first 40 bytes are kept, which cuts the headers and gives the "looks damaged"
    // message.
    const QString cut = folder.Write("cut.mp4", MovieWithHeader(3700000000u).left(40));
    QByteArray packets(3 * 192, '\0');
    // Three 192-byte packets carry the byte at offsets 4, 196 and 388, that is 4 + 192·k. That is
    // enough for the file to be taken as such a stream while holding no date.
    for (const int sync : {4, 196, 388})
        packets[sync] = 0x47;
    const QString avchd = folder.Write("00001.m2ts", packets); // its moment lies in the pictures' data
    const QString missing = folder.Path("missing.mov");
    // Each kind of failure names the path in its own message, and the missing file carries the
    // system's reason.
    const std::pair<QString, QString> cases[] = {
        {undatedPhoto, "'" + undatedPhoto + "' holds no date and time the picture or video was taken"},
        {undatedVideo, "'" + undatedVideo + "' holds no date and time the picture or video was taken"},
        {avchd, "'" + avchd + "' holds no date and time the picture or video was taken"},
        {text, "'" + text + "' is not a photo or video whose metadata can be read"},
        {cut, "'" + cut + "' looks damaged: its video headers cannot be read"},
        {missing, "Cannot open file '" + missing + "'. No such file or directory"},
    };
    for (const auto& [path, message] : cases) {
        const TOutcome outcome = Evaluate(Call("date_taken", path));
        EXPECT_EQ(outcome.Text, "Calculation error: " + message);
        EXPECT_EQ(outcome.Kind, 0);
    }
}

TEST(MediaFunctions, MediaValues) {
    // ffmpeg is needed to make the clip, so the test skips without it.
    if (Ffmpeg().isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    TTempFolder folder;
    const QString clip = folder.Path("clip.mkv");
    ASSERT_TRUE(MakeClip(clip));
    // Make and Model, which the clip lacks, come back as empty text of kind 2 rather than as
    // errors.
    const struct {
        const char* Key;
        const char* Text;
        int Kind;
    } cases[] = {
        {"Width", "160", NumberKind},
        {"Height", "120", NumberKind},
        {"FrameRate", "25", NumberKind},
        {"VideoCodec", "H.264", TextKind},
        {"AudioCodec", "Vorbis", TextKind},
        {"Make", "", TextKind},
        {"Model", "", TextKind},
    };
    for (const auto& c : cases) {
        const TOutcome outcome =
            Evaluate(Call("media_value", clip, (", '" + std::string(c.Key) + "'").c_str()));
        EXPECT_EQ(outcome.Text, c.Text) << c.Key;
        EXPECT_EQ(outcome.Kind, c.Kind) << c.Key;
    }
    // Only the rounded duration is pinned.
    EXPECT_EQ(Evaluate("round(" + Call("media_value", clip, ", 'Duration'") + ")").Text, "1");
    // An unknown key's message lists every key media_value accepts.
    EXPECT_EQ(Evaluate(Call("media_value", clip, ", 'Bitrate'")).Text,
              "Calculation error: 'Bitrate' is not a valid media key (Duration, Width, Height, FrameRate, "
              "VideoCodec, AudioCodec, Make, Model)");
    const QString photo = WritePhoto(folder.Path("p.jpg"), TinyJpeg(), {});
    // A photo given to media_value gets a message listing the container formats it reads.
    EXPECT_EQ(Evaluate(Call("media_value", photo, ", 'Width'")).Text,
              "Calculation error: '" + photo +
                  "' is not a video or sound file whose facts can be read (MP4, MOV, M4A, 3GP, MKV, WebM)");
}

TEST(MediaFunctions, DocumentValues) {
    TTempFolder folder;
    // Author uses a PDF octal escape, and the table expects the decoded letter as UTF-8 text.
    // Keywords is present but empty.
    const QString pdf = folder.Write("letter.pdf", Pdf("/Title (Letter to Ann) /Author (B\\351la) "
                                                       "/CreationDate (D:20210506070809Z) /Keywords ()"));
    const struct {
        const char* Expression;
        const char* Text;
        int Kind;
    } cases[] = {
        {"doc_value(%1, 'Title')", "Letter to Ann", TextKind},
        {"doc_value(%1, 'Author')", "B\xC3\xA9la", TextKind},
        {"doc_value(%1, 'Pages')", "1", NumberKind},
        {"doc_value(%1, 'Keywords')", "", TextKind},
        {"doc_value(%1, 'Modified')", "", TextKind}, // a date the document lacks: empty text
        {"compare_date_time(doc_value(%1, 'Created'), date)", "-1", NumberKind},
    };
    for (const auto& c : cases) {
        // arg puts the quoted path in place of %1 in each expression.
        const TOutcome outcome = Evaluate(QString::fromUtf8(c.Expression).arg(Calc::Quote(pdf)));
        EXPECT_EQ(outcome.Text, QString::fromUtf8(c.Text)) << c.Expression;
        EXPECT_EQ(outcome.Kind, c.Kind) << c.Expression;
    }
    // CreationDate ends in Z, so it is UTC and shows here converted to local time.
    EXPECT_EQ(
        Evaluate("format_date_time(" + Call("doc_value", pdf, ", 'Created'") + ", 'yyyy-mm-dd hh:nn')").Text,
        QDateTime(QDate(2021, 5, 6), QTime(7, 8, 9), Qt::UTC).toLocalTime().toString("yyyy-MM-dd HH:mm"));

    // A valid header followed by junk and a plain text file both give the same "not a PDF
    // document" message.
    const QString damaged = folder.Write("damaged.pdf", "%PDF-1.4\n" + QByteArray(3000, 'x'));
    const QString text = folder.Write("notes.pdf", "plain text");
    const std::pair<QString, QString> failures[] = {
        {Call("doc_value", damaged, ", 'Title'"),
         "'" + damaged + "' is not a PDF document whose facts can be read"},
        {Call("doc_value", text, ", 'Title'"),
         "'" + text + "' is not a PDF document whose facts can be read"},
        {Call("doc_value", pdf, ", 'Pagecount'"), "'Pagecount' is not a valid document key (Title, Author, "
                                                  "Subject, Keywords, Creator, Producer, Pages, "
                                                  "Created, Modified)"},
    };
    for (const auto& [expression, message] : failures)
        EXPECT_EQ(Evaluate(expression).Text, "Calculation error: " + message) << expression.toStdString();

    // The earlier checks have already run when this skips for a missing qpdf, so their results
    // still count.
    const QString qpdf = QStandardPaths::findExecutable("qpdf");
    if (qpdf.isEmpty())
        GTEST_SKIP() << "qpdf is not installed";
    const QString locked = folder.Path("locked.pdf");
    // qpdf writes an encrypted copy with user and owner passwords and a 256-bit key. doc_value
    // then reports it as encrypted instead of reading its title.
    ASSERT_EQ(QProcess::execute(qpdf, {"--encrypt", "user", "owner", "256", "--", pdf, locked}), 0);
    EXPECT_EQ(Evaluate(Call("doc_value", locked, ", 'Title'")).Text,
              "Calculation error: '" + locked +
                  "' is an encrypted PDF document: its facts cannot be read without "
                  "its password");
}

// Through the program itself, whose readers of photos and documents live in the media module.
TEST(MediaFunctions, ThroughTheProgram) {
    TTempFolder folder;
    const QString pdf = folder.Write("a.pdf", Pdf("/Title (Minutes)"));
    const QString video = folder.Write("v.mp4", MovieWithHeader(0));
    QProcess process;
    // Each rule runs the built program with --eval, and its standard output is the result followed
    // by a newline. The wait is capped at 30 seconds.
    const auto run = [&](const QString& rule) {
        process.start(QStringLiteral(TOBRIX_EXECUTABLE), {"--eval", rule});
        EXPECT_TRUE(process.waitForFinished(30000));
        return QString::fromUtf8(process.readAllStandardOutput());
    };
    EXPECT_EQ(run(Call("doc_value", pdf, ", 'Title'")), "Minutes\n");
    // A movie made with MovieWithHeader(0) lasts 2.5 seconds.
    EXPECT_EQ(run(Call("media_value", video, ", 'Duration'")), "2.5\n");
}

TEST(MediaFunctions, KindChecksAndTheFunctionList) {
    // The kind check and the parameter count fail with different CalcErr codes.
    EXPECT_EQ(Evaluate("date_taken(1)").Text, "CalcErr-00001: Type mismatch in 'date_taken' function.");
    EXPECT_EQ(Evaluate("media_value('a.mp4')").Text,
              "CalcErr-00005: Too few parameters in 'media_value' function.");
    TCalculator calc(TLocaleInfo::Fixed());
    TFunctionParamDefs defs;
    // GetFunctionParamCount returns the arity and fills defs. The same defs is filled again for
    // media_value before index 1 is read, so its default is Duration, not doc_value's Title.
    EXPECT_EQ(calc.GetFunctionParamCount("date_taken", defs), 1);
    EXPECT_EQ(calc.GetFunctionParamCount("doc_value", defs), 2);
    ASSERT_EQ(defs.size(), 2);
    EXPECT_EQ(defs.at(1).DefaultValue, "Title");
    EXPECT_EQ(calc.GetFunctionParamCount("media_value", defs), 2);
    EXPECT_EQ(defs.at(1).DefaultValue, "Duration");
}
} // namespace
