// A list of the window as a table of typed fields: the one input of every export writer.
#pragma once

#include "base/stringMatrix.h"
#include "files/gridCell.h"
#include "platform/localeInfo.h"

#include <QList>
#include <QString>
#include <vector>

enum class TExportFieldKind : quint8 {
    Text,
    Integer, // 64-bit: file numbers and sizes in bytes
    DateTime,
};

struct TExportField {
    QString Name;
    TExportFieldKind Kind = TExportFieldKind::Text;
    // The length a text field is declared with; longer texts are kept whole all the same.
    int Width = 0;
};
using TExportFields = QList<TExportField>;

// The records, a cell per field. A value is a TGridCell of its field's kind (text, integer, date-time); a
// blank text cell is the null value of every kind.
class TExportTable {
public:
    explicit TExportTable(TExportFields fields);

    const TExportFields& Fields() const { return FFields; }
    int FieldCount() const { return int(FFields.size()); }
    qsizetype RowCount() const { return FieldCount() == 0 ? 0 : qsizetype(FCells.size()) / FieldCount(); }
    const TGridCell& Value(qsizetype row, int field) const {
        return FCells[size_t(row * FieldCount() + field)];
    }
    static bool IsNull(const TGridCell& value) { return value.IsBlank(); }

    void Reserve(qsizetype rows) { FCells.reserve(size_t(rows * FieldCount())); }
    // Appends one record of cells already of their fields' kinds (missing cells are null).
    void AppendRow(const TGridRow& cells);
    void AppendRow(TGridRow&& cells);

private:
    TExportFields FFields;
    std::vector<TGridCell> FCells;
};

namespace Export {
// The fields of the file grids (project list and folder grid), of the preview grid and of the action lists.
TExportFields FileListFields();
TExportFields PreviewFields();
TExportFields ActionListFields();

// A table of grid rows, column i feeding field i; cells the grid keeps as values are taken as they are,
// texts are read as their field's kind: integers in decimal, dates by the locale's formats, a blank cell as
// null; a text field takes any cell as the grid shows it. Throws ETobrixError naming the first cell that
// cannot be read.
TExportTable TableOfCells(const TExportFields& fields, const TGridRows& rows, const TLocaleInfo& locale);
TExportTable TableOfTexts(const TExportFields& fields, const TStringMatrix& rows, const TLocaleInfo& locale);
} // namespace Export
