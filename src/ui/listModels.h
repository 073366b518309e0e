// Item models over the run's output: the on-screen log and the preview table, filled piece by piece while a
// run works, so that a view shows 100,000 files without copying them into widgets.
#pragma once

#include "engine/runProject.h"

#include <QAbstractListModel>
#include <QAbstractTableModel>
#include <QStringList>

// The lines of the on-screen log (`LstLog`) or of the settings summary (`LstSetting`).
class TLogListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    void Append(const QStringList& lines);
    void SetLines(const QStringList& lines);
    const QStringList& Lines() const { return FLines; }

private:
    QStringList FLines;
};

// The preview table: "File no", "Source file name", "Action", "Target file name", "Error or warning".
class TPreviewTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void Append(const TPreviewRows& rows);
    void Clear();
    const TPreviewRows& Rows() const { return FRows; }

private:
    TPreviewRows FRows;
};
