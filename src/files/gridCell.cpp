// Grid cells: values kept apart from their texts.
#include "files/gridCell.h"

// The default cell holds an empty text, so Destroy ends that string's life and leaves the storage
// as integer 0; the kind and value can then be set by plain assignment, with no placement new.
TGridCell TGridCell::Integer(qint64 value) {
    TGridCell cell;
    cell.Destroy();
    cell.FKind = TKind::Integer;
    cell.FInteger = value;
    return cell;
}

TGridCell TGridCell::DateTime(Platform::TDateTimeValue value) {
    TGridCell cell;
    cell.Destroy();
    cell.FKind = TKind::DateTime;
    cell.FDateTime = value;
    return cell;
}

// The union of a QString, a qint64 and a date-time value, plus the one-byte kind, must fit the 32
// bytes the grid's memory budget counts on; a larger value member fails here.
static_assert(sizeof(TGridCell) == 32);

// A single empty string lives for the program, so Text() can return a reference even for value
// cells.
const QString& TGridCell::NoText() {
    static const QString none;
    return none;
}

QString TGridCell::ShownText(const FilesDateText::TDateFormatter& formatter) const {
    switch (FKind) {
    case TKind::Integer:
        return QString::number(FInteger);
    case TKind::DateTime:
        return formatter.ValueText(FDateTime);
    case TKind::Text:
        break;
    }
    return FText;
}

// Cells of different kinds are never equal, even when they show the same text: Integer(5) and the
// text "5" differ.
bool TGridCell::operator==(const TGridCell& other) const {
    if (FKind != other.FKind)
        return false;
    switch (FKind) {
    case TKind::Integer:
        return FInteger == other.FInteger;
    case TKind::DateTime:
        return FDateTime == other.FDateTime;
    case TKind::Text:
        break;
    }
    return FText == other.FText;
}

TGridRow GridRowOfTexts(const QStringList& texts) {
    TGridRow row;
    row.reserve(texts.size());
    for (const QString& text : texts)
        row.append(TGridCell(text));
    return row;
}
