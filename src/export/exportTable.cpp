// Filling an export table from the cells or texts of a grid.
#include "export/exportTable.h"

#include "base/textCase.h"
#include "base/tobrixError.h"
#include "export/exportStrings.h"
#include "files/dateTimeText.h"

namespace {

// Turns a grid cell into the kind its field declares. It keeps a reference to `fields`, which must
// outlive it; in Build that is the caller's list.
class TCellConverter {
public:
    TCellConverter(const TExportFields& fields, const TLocaleInfo& locale)
        : FFields(fields)
        , FFormatter(locale) {}

    // A cell already of the field's kind passes unchanged. Otherwise its shown text, formatted for
    // the locale, is parsed. For a text field any other cell becomes its shown text.
    TGridCell Convert(const TGridCell& cell, int field, qsizetype row) const {
        const TExportField& f = FFields.at(field);
        switch (f.Kind) {
        case TExportFieldKind::Text:
            return cell.Kind() == TGridCell::TKind::Text ? cell : TGridCell(cell.ShownText(FFormatter));
        case TExportFieldKind::Integer:
            if (cell.Kind() == TGridCell::TKind::Integer)
                return cell;
            return IntegerOf(cell.ShownText(FFormatter), field, row);
        case TExportFieldKind::DateTime:
            if (cell.Kind() == TGridCell::TKind::DateTime)
                return cell;
            return DateTimeOf(cell.ShownText(FFormatter), field, row);
        }
        return cell;
    }

private:
    // Text that is empty after Base::TrimControl gives an empty cell, not an error. The message
    // quotes the untrimmed text with a 1-based row: r = 0 is reported as row 2's predecessor, row
    // 1.
    TGridCell IntegerOf(const QString& text, int field, qsizetype row) const {
        if (Base::TrimControl(text).isEmpty())
            return {};
        bool ok = false;
        // The number is read in base 10 only: "0x10" and "1,000" both fail and throw.
        const qint64 value = Base::TrimControl(text).toLongLong(&ok, 10);
        if (!ok)
            throw ETobrixError(
                ExportStrings::MsgNotAnInteger.arg(text).arg(row + 1).arg(FFields.at(field).Name));
        return TGridCell::Integer(value);
    }

    // Empty text gives an empty cell, as for integers. Otherwise the locale's formatter reads the
    // text into a double, and a failed read throws with the field's name.
    TGridCell DateTimeOf(const QString& text, int field, qsizetype row) const {
        if (Base::TrimControl(text).isEmpty())
            return {};
        double value = 0;
        if (!FFormatter.Read(Base::TrimControl(text), value))
            throw ETobrixError(ExportStrings::MsgNotADate.arg(text).arg(row + 1).arg(FFields.at(field).Name));
        return TGridCell::DateTime(value);
    }

    const TExportFields& FFields;
    FilesDateText::TDateFormatter FFormatter;
};

// Shared by both entry points; cellOf adapts one element of a row to a TGridCell. A row shorter
// than the fields is padded with empty cells, and extra elements are ignored. resize(0) empties
// `record` again after each move.
template <typename TRows, typename TCellOf>
TExportTable Build(const TExportFields& fields, const TRows& rows, const TLocaleInfo& locale,
                   TCellOf cellOf) {
    TExportTable table(fields);
    table.Reserve(rows.size());
    const TCellConverter converter(fields, locale);
    TGridRow record;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const auto& row = rows.at(r);
        record.resize(0);
        for (int f = 0; f < fields.size(); ++f)
            record.append(f < row.size() ? converter.Convert(cellOf(row.at(f)), f, r) : TGridCell());
        table.AppendRow(std::move(record));
    }
    return table;
}
} // namespace

TExportTable::TExportTable(TExportFields fields)
    : FFields(std::move(fields)) {}

// Every row takes exactly FieldCount cells in one flat list, a row after another. With 5 fields, a
// row of 3 gets 2 empty cells, and a row of 7 loses its last 2.
void TExportTable::AppendRow(const TGridRow& cells) {
    for (int f = 0; f < FieldCount(); ++f)
        FCells.push_back(f < cells.size() ? cells.at(f) : TGridCell());
}

// Same as above, but each cell is moved out of `cells` instead of copied.
void TExportTable::AppendRow(TGridRow&& cells) {
    for (int f = 0; f < FieldCount(); ++f)
        FCells.push_back(f < cells.size() ? std::move(cells[f]) : TGridCell());
}

namespace Export {
// The order is the column order. Build pairs a row's element f with field f, so rows must hold
// their values in this order.
TExportFields FileListFields() {
    using namespace ExportStrings;
    return {{FieldFileName, TExportFieldKind::Text, 255},
            {FieldLastModifiedDate, TExportFieldKind::DateTime, 0},
            {FieldFileType, TExportFieldKind::Text, 25},
            {FieldFileSize, TExportFieldKind::Integer, 0},
            {FieldCreatedDate, TExportFieldKind::DateTime, 0}};
}

TExportFields PreviewFields() {
    using namespace ExportStrings;
    return {{FieldFileNo, TExportFieldKind::Integer, 0},
            {FieldSourceFileName, TExportFieldKind::Text, 255},
            {FieldAction, TExportFieldKind::Text, 255},
            {FieldTargetFileName, TExportFieldKind::Text, 255},
            {FieldErrorOrWarning, TExportFieldKind::Text, 255}};
}

TExportFields ActionListFields() {
    using namespace ExportStrings;
    return {{FieldActionType, TExportFieldKind::Text, 40},
            {FieldActionParameters, TExportFieldKind::Text, 255},
            {FieldActionPreview, TExportFieldKind::Text, 255}};
}

TExportTable TableOfCells(const TExportFields& fields, const TGridRows& rows, const TLocaleInfo& locale) {
    // The explicit reference return type passes each cell through without a copy; a lambda
    // returning by value would copy every cell.
    return Build(fields, rows, locale, [](const TGridCell& cell) -> const TGridCell& { return cell; });
}

TExportTable TableOfTexts(const TExportFields& fields, const TStringMatrix& rows, const TLocaleInfo& locale) {
    // Each string becomes a text cell and is then converted by its field's kind. "42" under
    // FileSize becomes the integer 42, while "abc" throws.
    return Build(fields, rows, locale, [](const QString& text) { return TGridCell(text); });
}
} // namespace Export
