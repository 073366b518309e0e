// TActionListPanel: one of the two action lists of the "Specify renaming actions (rules)" page, with its
// choice list, buttons and grid (type, parameters, preview on the project's first file). The window uses it
// twice, for the file-name actions and for the extension actions.
#pragma once

#include "engine/actionListEdit.h"
#include "ui/actionEditor.h"

#include <QAbstractTableModel>
#include <QWidget>
#include <functional>

class QComboBox;
class QPushButton;
class QTableView;
class QToolButton;
class TTobrixProject;

// The rows of an action list as the grid shows them.
class TActionListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void SetActions(const QStringList& actions);
    void SetRow(int row, const QString& action);
    void SetPreview(const QStringList& preview);

private:
    QList<TActionRow> FRows;
    QStringList FPreview;
};

class TActionListPanel : public QWidget {
    Q_OBJECT

public:
    // `services` is asked each time a dialog opens, so that replaced questions are used.
    TActionListPanel(TTobrixProject& project, bool isExtension,
                     std::function<TActionEditorServices()> services, QWidget* parent = nullptr);

    QComboBox* ChoiceList() const { return FChoices; }
    QTableView* Grid() const { return FGrid; }
    TActionListModel& Model() { return FModel; }

    // Adds an action of the choice list's kind, or edits the current row.
    void AddOrEditAction(bool adding, TActionKind kind);
    void AddSelected();
    void EditCurrent();
    void RemoveSelected();
    void RemoveAll();
    void MoveUp();
    void MoveDown();

    // From the project: all rows (row 1 current), or one row after its action was replaced.
    void ReloadActionGrid();
    void RewriteRow(int index);
    // Recomputes the preview column when the first file or the actions changed since the last time.
    void RefillPreview(bool force = false);
    void UpdateActionButtons();
    // The status bar's count for this list.
    QString CountText() const;
    // The list or its choice box has the focus.
    bool HasListFocus() const;

Q_SIGNALS:
    void CountChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ReloadModel();
    std::optional<TRowBlock> SelectedBlock() const;
    void SelectBlock(TRowBlock block);
    void Run(const std::function<void()>& edit);

    TTobrixProject& FProject;
    TActionListEdit FEdit;
    std::function<TActionEditorServices()> FServices;
    TActionListModel FModel;
    QString FPreviewKey;
    bool FPreviewKeyValid = false;
    QComboBox* FChoices = nullptr;
    QPushButton* FAddBtn = nullptr;
    QToolButton* FEditBtn = nullptr;
    QToolButton* FRemoveBtn = nullptr;
    QToolButton* FRemoveAllBtn = nullptr;
    QToolButton* FUpBtn = nullptr;
    QToolButton* FDownBtn = nullptr;
    QTableView* FGrid = nullptr;
};
