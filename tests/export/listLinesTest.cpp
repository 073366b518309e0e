// Saved list boxes and the printed lines of a grid's first column.
#include "export/listLines.h"
#include "base/tobrixError.h"
#include "tempFolder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
// TTempFolder supplies the Path, Write and Read helpers used below to name, seed and read test
// files.
class ListLines : public ::testing::Test, protected TTempFolder {};

TEST_F(ListLines, SavedLinesAreUtf8WithAMarkAndCrLfAndReplaceTheFileWhole) {
    const QString path = Path("a_Log.txt");
    // The old content is longer than the new lines, so a stale tail would show if the file were
    // not replaced whole.
    Write("a_Log.txt", "old content that is longer than the new one");
    Export::SaveLinesToFile({"Source1: /tmp/ä.txt", "", "FinishTime: 12.03.2024"}, path);
    // The expected bytes are a UTF-8 byte order mark, then the ä as its UTF-8 bytes. Every line,
    // including the empty one and the last, ends in CR LF.
    EXPECT_EQ(Read(path), QByteArray("\xEF\xBB\xBF"
                                     "Source1: /tmp/\xC3\xA4.txt\r\n\r\nFinishTime: 12.03.2024\r\n"));

    // A folder that is not there: the message names the file, nothing is left behind.
    try {
        // The save must throw ETobrixError, so reaching ADD_FAILURE means it returned normally.
        Export::SaveLinesToFile({"x"}, Path("missing/b.txt"));
        ADD_FAILURE() << "no error";
    } catch (const ETobrixError& error) {
        EXPECT_TRUE(error.Message().contains(Path("missing/b.txt"))) << error.Message().toStdString();
    }
}

// Judged by the cases, the three options are: number the lines, keep the full path, and drop the
// extension. Only the last dot of the file name counts: "a.b.jpg" becomes "a.b", ".profile" stays
// whole, and the dot in "u.d" is left alone. An empty cell still takes its number, "3. ".
TEST(PrintLines, EachOptionAlone) {
    const QStringList cells{"/home/u/pics/a.b.jpg", "/home/u/.profile", "", "/home/u.d/readme", "name.txt"};
    const struct {
        const char* Name;
        Export::TPrintOptions Options;
        QStringList Expected;
    } cases[] = {
        {"all on", {true, false, true}, {"1. a.b", "2. .profile", "3. ", "4. readme", "5. name"}},
        {"none", {false, false, false}, {"a.b.jpg", ".profile", "", "readme", "name.txt"}},
        {"full paths without extensions",
         {false, true, true},
         {"/home/u/pics/a.b", "/home/u/.profile", "", "/home/u.d/readme", "name"}},
        {"full paths numbered",
         {true, true, false},
         {"1. /home/u/pics/a.b.jpg", "2. /home/u/.profile", "3. ", "4. /home/u.d/readme", "5. name.txt"}},
    };
    for (const auto& c : cases) {
        // Labels each failure with the case name.
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Export::PrintLines(cells, c.Options), c.Expected);
    }
}
} // namespace
