// The --export switch: the project's file list, or the rows of a test run, written as an export file.
#pragma once

#include "files/sortableGrid.h"
#include "platform/localeInfo.h"

#include <QString>

namespace ExportCommand {
// Why a file name cannot be exported to (its extension names no format, or it is no regular file); empty
// when it can.
QString FileNameError(const QString& fileName);
// The file grid's five fields as the grid holds them, read from the files on disk. Throws ETobrixError.
void ExportFileGrid(const TSortableGrid& grid, const QString& fileName, const TLocaleInfo& locale);
// The preview grid's five columns. Throws ETobrixError.
void ExportPreviewRows(const TStringMatrix& rows, const QString& fileName, const TLocaleInfo& locale);
} // namespace ExportCommand
