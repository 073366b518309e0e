// Folders read with a directory iterator that asks only for folders; hidden ones are left out, as the scans
// never enter them.
#include "ui/folderTreeModel.h"

#include <QDir>
#include <QDirIterator>
#include <QFileIconProvider>
#include <algorithm>

namespace {
// Joins without doubling the root's slash: "/" and "usr" give "/usr", "/usr" and "lib" give
// "/usr/lib".
QString ChildPath(const QString& folder, const QString& name) {
    return folder == u"/" ? QString(u'/' + name) : QString(folder + u'/' + name);
}

// Case-insensitive order with ties broken case-sensitively, so "a" sorts before "B" and "B" before
// "b"; the binary searches in Refresh and InsertChild rely on children being kept in this order.
bool NameBefore(const QString& a, const QString& b) {
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}
} // namespace

// FRoot stands behind the invalid index and is marked as read; its single child "/" is the only
// top-level row.
TFolderTreeModel::TFolderTreeModel(QObject* parent)
    : QAbstractItemModel(parent)
    , FRoot(std::make_unique<TNode>())
    , FFolderIcon(QFileIconProvider().icon(QAbstractFileIconProvider::Folder)) {
    FRoot->Fetched = true;
    auto top = std::make_unique<TNode>();
    top->Name = QStringLiteral("/");
    top->Path = QStringLiteral("/");
    top->Parent = FRoot.get();
    FRoot->Children.push_back(std::move(top));
    connect(&FWatcher, &QFileSystemWatcher::directoryChanged, this, [this](const QString& path) {
        // A change in a watched folder refreshes its node when that node is still in the tree.
        if (TNode* node = FindNode(FRoot.get(), path))
            Refresh(node);
    });
}

TFolderTreeModel::~TFolderTreeModel() = default;

TFolderTreeModel::TNode* TFolderTreeModel::NodeOf(const QModelIndex& index) const {
    // The invalid index stands for FRoot; every valid index carries its TNode in its internal
    // pointer.
    return index.isValid() ? static_cast<TNode*>(index.internalPointer()) : FRoot.get();
}

int TFolderTreeModel::RowOf(const TNode* node) const {
    // Linear search among the siblings; the node must have a parent, so FRoot itself never comes
    // here.
    const auto& siblings = node->Parent->Children;
    const auto found =
        std::find_if(siblings.begin(), siblings.end(),
                     [node](const std::unique_ptr<TNode>& sibling) { return sibling.get() == node; });
    return int(found - siblings.begin());
}

QModelIndex TFolderTreeModel::IndexOfNode(TNode* node) const {
    if (!node || node == FRoot.get())
        return {};
    return createIndex(RowOf(node), 0, node);
}

QModelIndex TFolderTreeModel::index(int row, int column, const QModelIndex& parent) const {
    const TNode* node = NodeOf(parent);
    if (column != 0 || row < 0 || row >= int(node->Children.size()))
        return {};
    return createIndex(row, 0, node->Children[size_t(row)].get());
}

QModelIndex TFolderTreeModel::parent(const QModelIndex& child) const {
    if (!child.isValid())
        return {};
    return IndexOfNode(NodeOf(child)->Parent);
}

int TFolderTreeModel::rowCount(const QModelIndex& parent) const {
    return int(NodeOf(parent)->Children.size());
}

int TFolderTreeModel::columnCount(const QModelIndex&) const {
    return 1;
}

bool TFolderTreeModel::hasChildren(const QModelIndex& parent) const {
    const TNode* node = NodeOf(parent);
    // An unread folder may have subfolders: its expander shows until it is opened.
    return !node->Fetched || !node->Children.empty();
}

bool TFolderTreeModel::canFetchMore(const QModelIndex& parent) const {
    return !NodeOf(parent)->Fetched;
}

void TFolderTreeModel::fetchMore(const QModelIndex& parent) {
    Fetch(NodeOf(parent));
}

QVariant TFolderTreeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const TNode* node = NodeOf(index);
    switch (role) {
    case Qt::DisplayRole:
        return node->Name;
    case Qt::ToolTipRole:
        return node->Path;
    case Qt::DecorationRole:
        return FFolderIcon;
    default:
        return {};
    }
}

Qt::ItemFlags TFolderTreeModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

QString TFolderTreeModel::FilePath(const QModelIndex& index) const {
    return index.isValid() ? NodeOf(index)->Path : QString();
}

QStringList TFolderTreeModel::SubFolders(const QString& path) {
    QStringList names;
    // Without QDir::Hidden in the filter, hidden folders are skipped; the names are then sorted in
    // NameBefore order.
    QDirIterator it(path, QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        names.append(it.fileName());
    }
    std::sort(names.begin(), names.end(), NameBefore);
    return names;
}

void TFolderTreeModel::Fetch(TNode* node) {
    if (node->Fetched)
        return;
    // Marked as read before reading, so a second call does nothing even when the folder turned out
    // to be empty or unreadable.
    node->Fetched = true;
    const QStringList names = SubFolders(node->Path);
    if (!names.isEmpty()) {
        beginInsertRows(IndexOfNode(node), 0, int(names.size()) - 1);
        for (const QString& name : names) {
            auto child = std::make_unique<TNode>();
            child->Name = name;
            child->Path = ChildPath(node->Path, name);
            child->Parent = node;
            node->Children.push_back(std::move(child));
        }
        endInsertRows();
    } else {
        // No expander any more.
        const QModelIndex index = IndexOfNode(node);
        // With no subfolders there are no rows to insert, so dataChanged lets the view ask
        // hasChildren again.
        if (index.isValid())
            Q_EMIT dataChanged(index, index);
    }
    // Watched only once read; an unread folder is read fresh when it is opened, so it needs no
    // watching.
    FWatcher.addPath(node->Path);
}

void TFolderTreeModel::Refresh(TNode* node) {
    // An unread node has no rows to bring up to date.
    if (!node->Fetched)
        return;
    const QModelIndex parentIndex = IndexOfNode(node);
    const QStringList names = SubFolders(node->Path);
    // Gone folders leave, last first.
    for (int row = int(node->Children.size()) - 1; row >= 0; --row) {
        TNode* child = node->Children[size_t(row)].get();
        if (std::binary_search(names.begin(), names.end(), child->Name, NameBefore))
            continue;
        // A hidden folder that was opened by its path stays while it exists.
        if (child->Name.startsWith(u'.') && QFileInfo(child->Path).isDir())
            continue;
        beginRemoveRows(parentIndex, row, row);
        FWatcher.removePath(child->Path);
        node->Children.erase(node->Children.begin() + row);
        endRemoveRows();
    }
    // New folders come in at their place in the order.
    for (const QString& name : names) {
        // lower_bound finds a name already present; each InsertChild keeps the children in
        // NameBefore order.
        const auto place = std::lower_bound(node->Children.begin(), node->Children.end(), name,
                                            [](const std::unique_ptr<TNode>& child, const QString& key) {
                                                return NameBefore(child->Name, key);
                                            });
        if (place != node->Children.end() && (*place)->Name == name)
            continue;
        InsertChild(node, name);
    }
}

// Inserts at the sorted position and returns an iterator to the new child; it does not check
// whether the name is already there.
std::vector<std::unique_ptr<TFolderTreeModel::TNode>>::iterator
TFolderTreeModel::InsertChild(TNode* node, const QString& name) {
    const auto place = std::lower_bound(
        node->Children.begin(), node->Children.end(), name,
        [](const std::unique_ptr<TNode>& child, const QString& key) { return NameBefore(child->Name, key); });
    const int row = int(place - node->Children.begin());
    auto child = std::make_unique<TNode>();
    child->Name = name;
    child->Path = ChildPath(node->Path, name);
    child->Parent = node;
    beginInsertRows(IndexOfNode(node), row, row);
    const auto inserted = node->Children.insert(node->Children.begin() + row, std::move(child));
    endInsertRows();
    return inserted;
}

// Depth-first, entering only a child whose path equals the target or is a prefix ending at a
// slash: "/usr/lib" goes through "/", then "/usr", then "/usr/lib", while "/usrx" is never
// entered.
TFolderTreeModel::TNode* TFolderTreeModel::FindNode(TNode* from, const QString& path) const {
    if (from != FRoot.get() && from->Path == path)
        return from;
    for (const std::unique_ptr<TNode>& child : from->Children) {
        const QString& childPath = child->Path;
        if (childPath == path || (childPath == u"/" || path.startsWith(childPath + u'/'))) {
            if (TNode* found = FindNode(child.get(), path))
                return found;
        }
    }
    // An unread or removed folder gives null.
    return nullptr;
}

QModelIndex TFolderTreeModel::IndexOf(const QString& path) {
    // cleanPath drops doubled and trailing slashes and "." and ".." parts; relative paths and
    // non-folders are refused.
    const QString clean = QDir::cleanPath(path);
    if (!clean.startsWith(u'/') || !QFileInfo(clean).isDir())
        return {};
    // The walk starts at "/" and reads each level on the way: "/home/a" gives the parts "home" and
    // "a"; "/" alone gives no parts and returns the top row.
    TNode* node = FRoot->Children.front().get();
    const QStringList parts = clean.split(u'/', Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        Fetch(node);
        const auto found =
            std::find_if(node->Children.begin(), node->Children.end(),
                         [&part](const std::unique_ptr<TNode>& child) { return child->Name == part; });
        if (found == node->Children.end()) {
            // A folder made since its parent was read, or a hidden one opened by its path.
            Refresh(node);
            auto again =
                std::find_if(node->Children.begin(), node->Children.end(),
                             [&part](const std::unique_ptr<TNode>& child) { return child->Name == part; });
            // A name still missing after Refresh is not listed by SubFolders, as with a hidden
            // folder, and is inserted directly; Refresh keeps such a folder while it exists.
            if (again == node->Children.end())
                again = InsertChild(node, part);
            node = again->get();
        } else {
            node = found->get();
        }
    }
    return IndexOfNode(node);
}
