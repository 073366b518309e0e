// The folder tree's model: folders only, each level read when it is first shown and read again when the
// file system reports a change of it, so a folder holding 100,000 files costs one pass over its names.
#pragma once

#include <QAbstractItemModel>
#include <QFileSystemWatcher>
#include <QIcon>
#include <memory>
#include <vector>

class TFolderTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit TFolderTreeModel(QObject* parent = nullptr);
    ~TFolderTreeModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The folder of an item, and the item of an existing folder (its levels are read on the way); an invalid
    // index for a path that names no folder.
    QString FilePath(const QModelIndex& index) const;
    QModelIndex IndexOf(const QString& path);

private:
    struct TNode {
        QString Name;
        QString Path;
        TNode* Parent = nullptr;
        std::vector<std::unique_ptr<TNode>> Children;
        bool Fetched = false;
    };

    TNode* NodeOf(const QModelIndex& index) const;
    QModelIndex IndexOfNode(TNode* node) const;
    int RowOf(const TNode* node) const;
    void Fetch(TNode* node);
    // Brings the node's children in line with the folders on disk, row by row.
    void Refresh(TNode* node);
    TNode* FindNode(TNode* from, const QString& path) const;
    std::vector<std::unique_ptr<TNode>>::iterator InsertChild(TNode* node, const QString& name);
    static QStringList SubFolders(const QString& path);

    std::unique_ptr<TNode> FRoot;
    QFileSystemWatcher FWatcher;
    QIcon FFolderIcon;
};
