// Grid cells: values kept apart from their texts.
#include "files/kxGridCell.h"

// If the default cell holds a text, Destroy ends it before the storage is reused for the number,
// so no string is leaked or overwritten while alive.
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

// The cell's size is pinned at 32 bytes, so a member change that grows it fails to compile.
static_assert(sizeof(TGridCell) == 32);

TGridCell::TGridCell(const TGridCell& other)
    : FKind(other.FKind) {
    if (FKind == TKind::Text)
        new (&FText) QString(other.FText);
    else
        CopyValue(other);
}

TGridCell::TGridCell(TGridCell&& other) noexcept
    : FKind(other.FKind) {
    if (FKind == TKind::Text)
        new (&FText) QString(std::move(other.FText));
    else
        CopyValue(other);
}

// Copies into a temporary first and then moves it in, so every change of kind goes through the
// move assignment.
TGridCell& TGridCell::operator=(const TGridCell& other) {
    if (this != &other) {
        TGridCell copy(other);
        *this = std::move(copy);
    }
    return *this;
}

TGridCell& TGridCell::operator=(TGridCell&& other) noexcept {
    if (this == &other)
        return *this;
    // Both sides hold a live QString, so a plain string move is enough; any other pair ends this
    // cell's value with Destroy and builds the new one in place.
    if (FKind == TKind::Text && other.FKind == TKind::Text) {
        FText = std::move(other.FText);
        return *this;
    }
    Destroy();
    FKind = other.FKind;
    if (FKind == TKind::Text)
        new (&FText) QString(std::move(other.FText));
    else
        CopyValue(other);
    return *this;
}

TGridCell::~TGridCell() {
    Destroy();
}

// Ends the text's life; the storage then holds a value until a text is made in it again.
void TGridCell::Destroy() {
    if (FKind == TKind::Text)
        FText.~QString();
    FKind = TKind::Integer;
    FInteger = 0;
}

void TGridCell::CopyValue(const TGridCell& other) {
    if (FKind == TKind::DateTime)
        FDateTime = other.FDateTime;
    else
        FInteger = other.FInteger;
}

// Cells of other kinds answer with one shared empty string, so the returned reference stays valid
// after the call.
const QString& TGridCell::Text() const {
    static const QString none;
    return FKind == TKind::Text ? FText : none;
}

// An integer shows as its decimal digits (1536 gives "1536"), and a date-time goes through the
// formatter's locale text.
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

// Cells of different kinds never compare equal, so an integer 5 and a text "5" differ.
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

// Builds one cell per text, in the texts' order.
TGridRow GridRowOfTexts(const QStringList& texts) {
    TGridRow row;
    row.reserve(texts.size());
    for (const QString& text : texts)
        row.append(TGridCell(text));
    return row;
}
