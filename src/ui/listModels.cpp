// The log and preview models: rows are appended in ranges, never reset while a run adds to them.
#include "ui/listModels.h"

#include "engine/engineStrings.h"

int TLogListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(FLines.size());
}

QVariant TLogListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= FLines.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return FLines.at(index.row());
    return {};
}

void TLogListModel::Append(const QStringList& lines) {
    if (lines.isEmpty())
        return;
    const int first = int(FLines.size());
    beginInsertRows(QModelIndex(), first, first + int(lines.size()) - 1);
    FLines.append(lines);
    endInsertRows();
}

void TLogListModel::SetLines(const QStringList& lines) {
    beginResetModel();
    FLines = lines;
    endResetModel();
}

int TPreviewTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(FRows.size());
}

int TPreviewTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 5;
}

QVariant TPreviewTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= FRows.size() ||
        (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const QStringList& row = FRows.at(index.row());
    return index.column() < row.size() ? row.at(index.column()) : QString();
}

QVariant TPreviewTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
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

void TPreviewTableModel::Append(const TPreviewRows& rows) {
    if (rows.isEmpty())
        return;
    const int first = int(FRows.size());
    beginInsertRows(QModelIndex(), first, first + int(rows.size()) - 1);
    FRows.append(rows);
    endInsertRows();
}

void TPreviewTableModel::Clear() {
    if (FRows.isEmpty())
        return;
    beginRemoveRows(QModelIndex(), 0, int(FRows.size()) - 1);
    FRows.clear();
    endRemoveRows();
}
