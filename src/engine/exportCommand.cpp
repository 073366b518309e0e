// The --export switch of the command line.
#include "engine/exportCommand.h"

#include "engine/projectSwitches.h"
#include "export/exportFile.h"
#include "export/exportStrings.h"

namespace {
void WriteTable(const TExportTable& table, const QString& fileName, const TLocaleInfo& locale) {
    TExportOptions options;
    options.Locale = locale;
    // Checked before anything was read; a format is there.
    Export::ExportToFile(table, fileName, *Export::FormatOfFileName(fileName), options);
}
} // namespace

namespace ExportCommand {
QString FileNameError(const QString& fileName) {
    if (!Export::FormatOfFileName(fileName))
        return ExportStrings::MsgUnknownFormat.arg(fileName, Export::AcceptedExtensions());
    return WriteTargetError(fileName);
}

void ExportFileGrid(const TSortableGrid& grid, const QString& fileName, const TLocaleInfo& locale) {
    // An empty list is one blank row in the grid, and no record in the file.
    const TGridRows rows = grid.IsEmpty() ? TGridRows() : grid.Rows();
    WriteTable(Export::TableOfCells(Export::FileListFields(), rows, locale), fileName, locale);
}

void ExportPreviewRows(const TStringMatrix& rows, const QString& fileName, const TLocaleInfo& locale) {
    WriteTable(Export::TableOfTexts(Export::PreviewFields(), rows, locale), fileName, locale);
}
} // namespace ExportCommand
