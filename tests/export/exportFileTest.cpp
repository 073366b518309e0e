// Export files are written whole or not at all.
#include "export/exportFile.h"
#include "base/tobrixError.h"
#include "exportFixtures.h"
#include "tempFolder.h"

#include <gtest/gtest.h>

namespace {
class ExportFile : public ::testing::Test, protected TTempFolder {
protected:
    static TExportOptions Fixed() {
        TExportOptions options;
        options.Locale = TLocaleInfo::Fixed();
        return options;
    }

    // The message of the failure, or nothing when the export went through.
    QString Failure(const TExportTable& table, const QString& path, TExportFormat format) {
        try {
            Export::ExportToFile(table, path, format, Fixed());
        } catch (const ETobrixError& error) {
            return error.Message();
        }
        return {};
    }
};

TEST_F(ExportFile, ReplacesAnExistingFileInEveryFormat) {
    const struct {
        TExportFormat Format;
        QByteArray Start;
    } cases[] = {
        {TExportFormat::Text, "\xEF\xBB\xBF"
                              "FileName\tLast"},
        {TExportFormat::Csv, "\xEF\xBB\xBF"
                             "FileName,Last"},
        {TExportFormat::Html, "\xEF\xBB\xBF<!DOCTYPE"},
        {TExportFormat::Xml, "<?xml version="},
        {TExportFormat::Sylk, "ID;PTOBRIX\r\n"},
        {TExportFormat::Xlsx, "PK\x03\x04"},
        {TExportFormat::Json, "[\n{\"FileName\":"},
    };
    for (const auto& c : cases) {
        const QString path = TTempFolder::Write("list.out", "old contents");
        EXPECT_EQ(Failure(FileListFixture(), path, c.Format), "");
        EXPECT_TRUE(Read(path).startsWith(c.Start)) << int(c.Format);
        EXPECT_EQ(Tree(), QStringList{"list.out"});
    }
}

TEST_F(ExportFile, AFailedExportLeavesNoFileBehind) {
    // A text longer than a spreadsheet cell can hold makes the library give up half-way.
    TExportTable table({{"Name", TExportFieldKind::Text, 255}});
    table.AppendRow({QStringLiteral("short")});
    table.AppendRow({QString(40000, u'x')});
    const QString path = TTempFolder::Write("list.xlsx", "old contents");
    EXPECT_TRUE(Failure(table, path, TExportFormat::Xlsx).startsWith("The spreadsheet cannot be made: "));
    EXPECT_EQ(Read(path), "old contents");
    EXPECT_FALSE(Failure(table, Path("new.xlsx"), TExportFormat::Xlsx).isEmpty());
    EXPECT_EQ(Tree(), QStringList{"list.xlsx"});

    // A folder that is not there, and a folder where the file should be.
    const QString missing = Path("no/such/folder/list.csv");
    EXPECT_TRUE(Failure(FileListFixture(), missing, TExportFormat::Csv)
                    .startsWith("Cannot write the file '" + missing + "': "));
    QDir().mkpath(Path("folder.csv"));
    EXPECT_FALSE(Failure(FileListFixture(), Path("folder.csv"), TExportFormat::Csv).isEmpty());
    EXPECT_EQ(Tree(), (QStringList{"folder.csv/", "list.xlsx"}));
}
} // namespace
