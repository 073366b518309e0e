// The folder tree's model on a real folder: folders only, found by path, following folders made and removed.
#include "ui/folderTreeModel.h"
#include "tempFolder.h"
#include "widgetTestApplication.h"

#include <QDir>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {
// The TTempFolder base supplies Write and Path for the real folder. App is declared before Model,
// so the application object exists before the model is built, because members are built in
// declaration order.
class FolderTree : public ::testing::Test, protected TTempFolder {
protected:
    // Calls fetchMore first so that a folder whose rows are loaded lazily is filled before
    // rowCount is read. Returns the column-0 display text of each row in row order.
    QStringList Children(const QModelIndex& parent) {
        Model.fetchMore(parent);
        QStringList names;
        for (int row = 0; row < Model.rowCount(parent); ++row)
            names.append(Model.index(row, 0, parent).data().toString());
        return names;
    }

    TWidgetTestApplication App;
    TFolderTreeModel Model;
};

TEST_F(FolderTree, ListsFoldersOnlyAndFindsThemByPath) {
    Write("root/b/x.txt");
    Write("root/A/y.txt");
    Write("root/c.txt");
    Write("root/.hidden/z.txt");
    const QModelIndex root = Model.IndexOf(Path("root"));
    ASSERT_TRUE(root.isValid());
    EXPECT_EQ(Model.FilePath(root), Path("root"));
    // The file c.txt is left out, and so is the dot folder, until it is asked for by path.
    EXPECT_EQ(Children(root), (QStringList{"A", "b"}));
    // A trailing slash still finds the folder, and its path comes back without the slash.
    EXPECT_EQ(Model.FilePath(Model.IndexOf(Path("root/b/"))), Path("root/b"));
    // Before its rows are fetched, root/A claims children. Once it is fetched and found to hold
    // only a file, it reports none.
    EXPECT_TRUE(Model.hasChildren(Model.IndexOf(Path("root/A"))));
    EXPECT_EQ(Children(Model.IndexOf(Path("root/A"))), QStringList{});
    EXPECT_FALSE(Model.hasChildren(Model.IndexOf(Path("root/A"))));
    // Files and missing folders are no folders; a hidden one is shown once it is asked for by its path.
    EXPECT_FALSE(Model.IndexOf(Path("root/c.txt")).isValid());
    EXPECT_FALSE(Model.IndexOf(Path("root/none")).isValid());
    EXPECT_TRUE(Model.IndexOf(Path("root/.hidden")).isValid());
    // Asking for the hidden folder by path adds it to root's rows, sorted ahead of the others.
    EXPECT_EQ(Children(root), (QStringList{".hidden", "A", "b"}));
}

TEST_F(FolderTree, FollowsFoldersMadeAndRemoved) {
    Write("root/b/x.txt");
    const QModelIndex root = Model.IndexOf(Path("root"));
    ASSERT_EQ(Children(root), QStringList{"b"});

    // The spy is made before mkdir so the signal cannot be missed. wait(5000) runs the event loop
    // for up to five seconds until rowsInserted arrives.
    QSignalSpy inserted(&Model, &QAbstractItemModel::rowsInserted);
    ASSERT_TRUE(QDir().mkdir(Path("root/a")));
    ASSERT_TRUE(inserted.wait(5000));
    EXPECT_EQ(Children(root), (QStringList{"a", "b"}));

    // As with the insertion, the spy must exist before removeRecursively so a quick rowsRemoved is
    // still caught.
    QSignalSpy removed(&Model, &QAbstractItemModel::rowsRemoved);
    ASSERT_TRUE(QDir(Path("root/b")).removeRecursively());
    ASSERT_TRUE(removed.wait(5000));
    EXPECT_EQ(Children(root), QStringList{"a"});
}
} // namespace
