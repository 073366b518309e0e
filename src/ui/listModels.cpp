// The log and preview models: rows are appended in ranges, never reset while a run adds to them.
#include "ui/listModels.h"

#include "engine/engineStrings.h"
#include "ui/schemeColors.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QGuiApplication>

namespace {
// The colours named for a light scheme: the sky blue of file rows lightened by 30 in each channel, green
// actions, red errors and a navy header.
const QColor FileRowColor(196, 232, 255);
const QColor ActionColor(0x00, 0x80, 0x00);
const QColor ErrorColor(0xFF, 0x00, 0x00);
const QColor HeaderColor(0x00, 0x00, 0x80);

// The preview table's colours under one palette: the named ones where they are readable there.
struct TPreviewColors {
    TPreviewColors() = default;
    // Each colour is passed through SchemeColors::Readable against the background it is drawn on:
    // file-row text and errors against the tinted file-row background, action and error texts
    // against Base, the header against Button.
    explicit TPreviewColors(const QPalette& palette)
        : FileRowBack(SchemeColors::Tint(FileRowColor, palette.color(QPalette::Base)))
        , FileRowText(SchemeColors::Readable(palette.color(QPalette::Text), FileRowBack))
        , FileRowError(SchemeColors::Readable(ErrorColor, FileRowBack))
        , Action(SchemeColors::Readable(ActionColor, palette.color(QPalette::Base)))
        , Error(SchemeColors::Readable(ErrorColor, palette.color(QPalette::Base)))
        , Header(SchemeColors::Readable(HeaderColor, palette.color(QPalette::Button))) {}

    QColor FileRowBack, FileRowText, FileRowError, Action, Error, Header;
};

const TPreviewColors& PreviewColors() {
    // The cache is asked with the application's palette at each call rather than once.
    static const SchemeColors::TPaletteCache<TPreviewColors> cache;
    return cache.For(QGuiApplication::palette());
}

QFont BoldFont() {
    QFont font;
    font.setBold(true); // only the weight: the view's own font gives the rest
    return font;
}
} // namespace

int TLogListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(FLines.size());
}

QVariant TLogListModel::data(const QModelIndex& index, int role) const {
    // index.isValid() already excludes negative rows; the check here rejects rows past the end.
    if (!index.isValid() || index.row() >= FLines.size())
        return {};
    // The tooltip is the whole line, for lines too long for the view.
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return FLines.at(index.row());
    return {};
}

void TLogListModel::Append(const QStringList& lines) {
    if (lines.isEmpty())
        return;
    const int first = int(FLines.size());
    // Example: with 10 lines, appending 3 inserts rows 10 to 12; inserting rather than resetting
    // keeps the view's selection and scroll position.
    beginInsertRows(QModelIndex(), first, first + int(lines.size()) - 1);
    FLines.append(lines);
    endInsertRows();
}

void TLogListModel::SetLines(const QStringList& lines) {
    // A reset makes views drop their selection and read everything again.
    beginResetModel();
    FLines = lines;
    endResetModel();
}

int TPreviewTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(FRows.size());
}

int TPreviewTableModel::columnCount(const QModelIndex& parent) const {
    // Five columns, matching the sections of headerData and the cases of Cell.
    return parent.isValid() ? 0 : 5;
}

bool TPreviewTableModel::IsFileRow(const QModelIndex& index) {
    // Only file rows have text in column 0, because Cell gives the number there only when FileNo >
    // 0.
    return !index.siblingAtColumn(0).data(Qt::EditRole).toString().isEmpty();
}

QString TPreviewTableModel::Cell(int row, int column) const {
    if (row < 0 || row >= FRows.size())
        return {};
    const TRow& cells = FRows.at(row);
    // A file row fills columns 0, 1 and 4, any other row columns 2, 3 and 4. Example: FileNo 3
    // with Text "a.txt" reads "3", "a.txt", "", "", Note.
    if (cells.FileNo > 0) {
        switch (column) {
        case 0:
            return QString::number(cells.FileNo);
        case 1:
            return cells.Text;
        case 4:
            return cells.Note;
        default:
            return {};
        }
    }
    switch (column) {
    case 2:
        return cells.Text;
    case 3:
        return cells.Name;
    case 4:
        return cells.Note;
    default:
        return {};
    }
}

QVariant TPreviewTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= FRows.size())
        return {};
    const bool fileRow = FRows.at(index.row()).FileNo > 0;
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return Cell(index.row(), column);
    case Qt::FontRole:
        // A null QVariant leaves the view's own font and colours in place.
        return fileRow ? QVariant(BoldFont()) : QVariant();
    case Qt::BackgroundRole:
        return fileRow ? QVariant(QBrush(PreviewColors().FileRowBack)) : QVariant();
    case Qt::ForegroundRole: {
        const TPreviewColors& colors = PreviewColors();
        if (fileRow)
            return QBrush(column == 4 ? colors.FileRowError : colors.FileRowText);
        if (column == 2)
            return QBrush(colors.Action);
        if (column == 4)
            return QBrush(colors.Error);
        return {};
    }
    case Qt::TextAlignmentRole:
        // "File no" is a number column.
        return column == 0 ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    default:
        return {};
    }
}

QVariant TPreviewTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    // The header colour is the same for every horizontal section.
    if (role == Qt::ForegroundRole)
        return QBrush(PreviewColors().Header);
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    using namespace EngineStrings;
    switch (section) {
    case 0:
        return ColumnFileNo.Text();
    case 1:
        return ColumnSourceFileName.Text();
    case 2:
        return ColumnAction.Text();
    case 3:
        return ColumnTargetFileName.Text();
    case 4:
        return ColumnErrorOrWarning.Text();
    default:
        return {};
    }
}

QString TPreviewTableModel::SourceOfRow(int row) const {
    // Walks back to the nearest file row; a row past the end starts at the last row, and a
    // negative row or no rows gives an empty string. Example: rows [file "a", action, action] give
    // "a" for row 2.
    for (int r = std::min(row, int(FRows.size()) - 1); r >= 0; --r) {
        if (FRows.at(r).FileNo > 0)
            return FRows.at(r).Text;
    }
    return {};
}

void TPreviewTableModel::Append(const TPreviewRows& rows) {
    if (rows.isEmpty())
        return;
    const int first = int(FRows.size());
    beginInsertRows(QModelIndex(), first, first + int(rows.size()) - 1);
    for (const QStringList& cells : rows) {
        // A missing or non-numeric column 0 reads as 0 and makes an action row; value() gives an
        // empty string for any column a short list lacks.
        const int fileNo = cells.value(0).toInt();
        if (fileNo > 0)
            FRows.append({fileNo, cells.value(1), QString(), cells.value(4)});
        else
            FRows.append({0, cells.value(2), cells.value(3), cells.value(4)});
    }
    endInsertRows();
}

void TPreviewTableModel::Clear() {
    // The early return avoids announcing the removal of rows 0 to -1.
    if (FRows.isEmpty())
        return;
    beginRemoveRows(QModelIndex(), 0, int(FRows.size()) - 1);
    FRows.clear();
    endRemoveRows();
}
