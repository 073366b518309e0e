// The rows of the two file grids: their columns, the sort style of each, and a row made from a file's facts.
#pragma once

#include "files/dateTimeText.h"
#include "files/fileScanner.h"
#include "files/gridCell.h"
#include "files/gridSort.h"
#include "platform/dirReader.h"

#include <array>

// The columns of the project's file grid and of the folder grid.
namespace FileColumn {
constexpr int Path = 0;
constexpr int Modified = 1;
constexpr int Type = 2;
constexpr int Size = 3;
constexpr int Created = 4;
constexpr int Count = 5;
} // namespace FileColumn

namespace FileList {
// How a header click sorts a column: dates, sizes, and text without regard to letter case, or in natural
// order
// ("IMG_2" before "IMG_10") when the user chose it.
TSortStyle FileColumnStyle(int col, bool naturalOrder = false);
// The name (a full path, or a name relative to the folder grid's folder), the last modified date, the type,
// the size and the creation date; the dates and the size as values.
TGridRow FileRow(const QString& name, qint64 size, Platform::TDateTimeValue modified,
                 Platform::TDateTimeValue created);
// The row of a scanned entry, under the name the scan gave it.
TGridRow FileRow(const TScanEntry& entry);
// The row of a file as the file system describes it; one that does not exist has the zero dates and size 0.
TGridRow FileRow(const QString& path, const Platform::TRawFileFacts& facts);

// The same rows for many files at a time: the time zone is asked once an hour of file times, and files of
// one type share the text of their type.
class TFileRowMaker {
public:
    // Takes the entry's name.
    TGridRow Row(TScanEntry& entry);
    TGridRow Row(const QString& path, const Platform::TRawFileFacts& facts);

private:
    QString TypeOf(const QString& name);

    FilesDateText::TDateTimeValues FTimes;
    std::array<QString, 8> FTypes;
    size_t FNextType = 0;
};
} // namespace FileList
