// Rows of the file grids from file facts: times become local date-time values here, once.
#include "files/fileGridRow.h"

#include "files/dateTimeText.h"

namespace FileList {
// Only the two date columns and Size have their own styles; Path, Type and any other index sort as
// text.
TSortStyle FileColumnStyle(int col, bool naturalOrder) {
    switch (col) {
    case FileColumn::Modified:
    case FileColumn::Created:
        return TSortStyle::Date;
    case FileColumn::Size:
        return TSortStyle::Numeric;
    default:
        return naturalOrder ? TSortStyle::Natural : TSortStyle::AlphaNoCase;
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
    // A missing file gets size 0 and both dates 0, the zero value of 1899-12-30. A folder gets
    // size 0 in both overloads.
    if (!facts.Exists)
        return FileRow(path, 0, 0, 0);
    return FileRow(path, facts.IsDir ? 0 : facts.Size, FilesDateText::DateTimeValue(facts.ModifiedMs),
                   FilesDateText::DateTimeValue(facts.CreatedMs));
}
// entry.Name is moved into the row, so the caller's entry loses its name.
TGridRow TFileRowMaker::Row(TScanEntry& entry) {
    const Platform::TDateTimeValue modified = FTimes.Of(entry.ModifiedMs);
    // New files were often born at the moment they were last written.
    const Platform::TDateTimeValue created =
        entry.CreatedMs == entry.ModifiedMs ? modified : FTimes.Of(entry.CreatedMs);
    QString type = TypeOf(entry.Name);
    return TGridRow{std::move(entry.Name), TGridCell::DateTime(modified), std::move(type),
                    TGridCell::Integer(entry.Size), TGridCell::DateTime(created)};
}

TGridRow TFileRowMaker::Row(const QString& path, const Platform::TRawFileFacts& facts) {
    if (!facts.Exists)
        return FileRow(path, 0, 0, 0);
    TScanEntry entry;
    entry.Name = path;
    entry.Size = facts.IsDir ? 0 : facts.Size;
    entry.ModifiedMs = facts.ModifiedMs;
    entry.CreatedMs = facts.CreatedMs;
    return Row(entry);
}

// Takes the text after the last dot of the last path component, without the dot, and hands out a
// shared copy from an 8-slot ring, so rows of one type share a single string.
QString TFileRowMaker::TypeOf(const QString& name) {
    qsizetype dot = -1;
    for (qsizetype i = name.size() - 1; i >= 0; --i) {
        const QChar c = name.at(i);
        if (c == u'.') {
            dot = i;
            break;
        }
        if (c == u'/' || c == u'\\')
            break;
    }
    if (dot < 0)
        return {};
    const QStringView type = QStringView(name).sliced(dot + 1);
    for (const QString& known : FTypes) {
        // Null slots are skipped, so slots the ring has not filled yet never match.
        if (!known.isNull() && known == type)
            return known;
    }
    // On a miss the slot next in round-robin order is overwritten.
    QString& slot = FTypes[FNextType];
    FNextType = (FNextType + 1) % FTypes.size();
    slot = type.toString();
    return slot;
}
} // namespace FileList
