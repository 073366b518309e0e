// exif_date_time and exif_value through the calculator, on photos the test writes: kinds, error texts that
// name the file, and their place in the function list.
#include "calc/calcLiterals.h"
#include "calc/calculator.h"
#include "calcCalls.h"
#include "photoFixtures.h"
#include "tempFolder.h"

using namespace CalcCalls;
using namespace PhotoFixtures;

namespace {
TEST(PhotoFunctions, DateTakenAndValues) {
    TTempFolder folder;
    // The photo is a small JPEG with three EXIF tags, written into a temporary folder. The
    // apostrophe in the file name checks that the path survives inside a quoted calculator string.
    const QString photo = WritePhoto(folder.Path("it's.jpg"), TinyJpeg(),
                                     {{"Exif.Photo.DateTimeOriginal", "2020:05:06 07:08:09"},
                                      {"Exif.Image.Model", "Cam X"},
                                      {"Exif.Photo.FNumber", "28/10"}});
    const TOutcome taken = Evaluate(Call("exif_date_time", photo));
    // Kinds are checked as the numbers the calculator reports: one for the date-time result,
    // another for the text from exif_value.
    EXPECT_EQ(taken.Kind, 13);
    EXPECT_EQ(Evaluate("format_date_time(" + Call("exif_date_time", photo) + ", 'yyyy-mm-dd_hh-nn-ss')").Text,
              "2020-05-06_07-08-09");
    // The photo's time of 2020 compares as earlier than date.
    EXPECT_EQ(Evaluate("compare_date_time(" + Call("exif_date_time", photo) + ", date)").Text, "-1");

    const TOutcome model = Evaluate(Call("exif_value", photo, ", 'Exif.Image.Model'"));
    EXPECT_EQ(model.Text, "Cam X");
    EXPECT_EQ(model.Kind, 2);
    // The FNumber tag is stored as the ratio 28/10, but it comes back formatted as "F2.8", not as
    // the raw fraction.
    EXPECT_EQ(Evaluate(Call("exif_value", photo, ", 'Exif.Photo.FNumber'")).Text, "F2.8");
    // A valid key missing from the photo gives empty text, while the misspelt key below is an
    // error.
    EXPECT_EQ(Evaluate(Call("exif_value", photo, ", 'Exif.Photo.ISOSpeedRatings'")).Text, "");
    EXPECT_EQ(Evaluate(Call("exif_value", photo, ", 'Exif.Image.Modle'")).Text,
              "Calculation error: 'Exif.Image.Modle' is not a valid metadata key");
}

TEST(PhotoFunctions, FilesWithoutTheFactFailNamingTheFile) {
    TTempFolder folder;
    const QString undated = WritePhoto(folder.Path("undated.jpg"), TinyJpeg(), {{"Exif.Image.Model", "Cam"}});
    // The file has a .jpg name but plain text inside, so metadata reading must fail on the
    // content, not on the extension.
    const QString text = folder.Write("notes.jpg", "no picture");
    const QString missing = folder.Path("missing.jpg");
    const std::pair<QString, QString> cases[] = {
        {Call("exif_date_time", undated), "'" + undated + "' holds no date and time the picture was taken"},
        {Call("exif_date_time", text), "'" + text + "' is not an image whose metadata can be read"},
        {Call("exif_value", text, ", 'Exif.Image.Model'"),
         "'" + text + "' is not an image whose metadata can be read"},
        {Call("exif_date_time", missing), "Cannot open file '" + missing + "'. No such file or directory"},
    };
    // Every failure is a calculation error that quotes the full path, and its outcome kind is 0.
    for (const auto& [expression, message] : cases) {
        const TOutcome outcome = Evaluate(expression);
        EXPECT_EQ(outcome.Text, "Calculation error: " + message) << expression.toStdString();
        EXPECT_EQ(outcome.Kind, 0);
    }
}

TEST(PhotoFunctions, KindChecksAndTheFunctionList) {
    // 'a.jpg' does not exist, yet these give type and count errors. Those checks therefore happen
    // before any file is opened.
    EXPECT_EQ(Evaluate("exif_date_time(1)").Text,
              "CalcErr-00001: Type mismatch in 'exif_date_time' function.");
    EXPECT_EQ(Evaluate("exif_value('a.jpg', date)").Text,
              "CalcErr-00001: Type mismatch in 'exif_value' function.");
    EXPECT_EQ(Evaluate("exif_value('a.jpg')").Text,
              "CalcErr-00005: Too few parameters in 'exif_value' function.");

    TCalculator calc(TLocaleInfo::Fixed());
    TFunctionParamDefs defs;
    EXPECT_EQ(calc.GetFunctionParamCount("exif_date_time", defs), 1);
    EXPECT_EQ(calc.GetFunctionParamCount("exif_value", defs), 2);
    // After the second call defs holds two entries, matching exif_value. The second entry, the
    // key, defaults to Exif.Image.Model.
    ASSERT_EQ(defs.size(), 2);
    EXPECT_EQ(defs.at(1).DefaultValue, "Exif.Image.Model");
}
} // namespace
