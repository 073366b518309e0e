// The photo, music and spreadsheet libraries' part of the program (exiv2, TagLib, libxlsxwriter) as the
// module tobrix-media.so hands it over. The program loads the module only when a rule reads a photo's
// metadata or a tag TagLib knows, or an export writes an XLSX file: loading those libraries costs every
// command about a third of its start-up, and most commands never need them.
#pragma once

#include "export/exportFormat.h"
#include "export/exportTable.h"
#include "platform/dateTime.h"
#include "platform/fileOpen.h"
#include "tags/audioTagValues.h"

#include <QString>

inline constexpr int MediaEntriesVersion = 1;
inline constexpr char MediaModuleName[] = "tobrix-media.so";
inline constexpr char MediaEntriesSymbol[] = "TobrixMediaEntries";

// What the module does, each as the program's own function of the same name does it; where that one throws,
// these return false with its message in `error`, so that no exception crosses the module's border.
struct TMediaEntries {
    int Version = MediaEntriesVersion;
    bool (*ReadDateTaken)(const QString& fileName, Platform::TDateTimeValue& value, QString& error);
    bool (*ReadImageValue)(const QString& fileName, const QString& key, QString& value, QString& error);
    bool (*ReadTagLibValues)(const QString& fileName, TTagValues& values, QString& source,
                             Platform::TReadOnlyFile* open, bool& found, QString& error);
    bool (*WriteXlsx)(const TExportTable& table, const QString& path, const TExportOptions& options,
                      qsizetype rowsPerSheet, QString& error);
};
using TMediaEntriesFunction = const TMediaEntries* (*)();
