// Item models over the run's output: the on-screen log and the preview table, filled piece by piece while a
// run works, so that a view shows 100,000 files without copying them into widgets.
#pragma once

#include "engine/runJob.h"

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

// The preview table: "File no", "Source file name", "Action", "Target file name", "Error or warning". A row
// whose "File no" is set starts a file: bold on light blue, its path shown across columns 1 to 3 (the
// delegate of previewGrid.h draws that); actions are green and errors red in every row. The header's captions
// are navy; the grid makes its header's font bold, so that it measures the captions in the font it draws.
// Each colour follows the application's palette where the named one would be hard to read on it.
class TPreviewTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    static bool IsFileRow(const QModelIndex& index);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The source path of the file a row belongs to (its file row's); empty outside the rows.
    QString SourceOfRow(int row) const;

    void Append(const TPreviewRows& rows);
    void Clear();
    QString Cell(int row, int column) const;

private:
    // A row as it is kept: 700,000 rows of five strings each would cost a list block per row. A file row
    // has its number, its path and a note; an action row its action, the name after it and a note.
    struct TRow {
        int FileNo = 0; // 0: an action row
        QString Text;   // the path of a file row, the action of an action row
        QString Name;   // the name after the action
        QString Note;   // "Error or warning"
    };
    QList<TRow> FRows;
};
