// Rows of the file grids from file facts: times become local date-time values here, once.
#include "files/fileGridRow.h"

#include "files/dateTimeText.h"

namespace FileList {
TSortStyle FileColumnStyle(int col) {
    switch (col) {
    case FileColumn::Modified:
    case FileColumn::Created:
        return TSortStyle::Date;
    case FileColumn::Size:
        return TSortStyle::Numeric;
    default:
        return TSortStyle::AlphaNoCase;
    }
}

TGridRow FileRow(const QString& name, qint64 size, Platform::TDateTimeValue modified,
                 Platform::TDateTimeValue created) {
    return TGridRow{name, TGridCell::DateTime(modified), TypeOfName(name), TGridCell::Integer(size),
                    TGridCell::DateTime(created)};
}

TGridRow FileRow(const TScanEntry& entry) {
    return FileRow(entry.Name, entry.Size, FilesDateText::DateTimeValue(entry.ModifiedMs),
                   FilesDateText::DateTimeValue(entry.CreatedMs));
}

TGridRow FileRow(const QString& path, const Platform::TRawFileFacts& facts) {
    if (!facts.Exists)
        return FileRow(path, 0, 0, 0);
    return FileRow(path, facts.IsDir ? 0 : facts.Size, FilesDateText::DateTimeValue(facts.ModifiedMs),
                   FilesDateText::DateTimeValue(facts.CreatedMs));
}
} // namespace FileList
