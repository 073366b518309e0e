// The file-list operations on the real project: each one is a step that undo and redo take back and forth.
#include "app/projectFileListBinding.h"
#include "files/projectFileList.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ProjectFileListBinding, OperationsAreRecordedInTheProject) {
    QTemporaryDir dir;
    QStringList paths;
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        paths.append(dir.filePath(name));
    }
    TTobrixProject project;
    TProjectFileListBinding binding(project);
    TProjectFileList list(binding, TLocaleInfo::Fixed());

    EXPECT_EQ(list.AddDropped({dir.path()}), 3);
    EXPECT_EQ(project.FileList().Items(), paths);

    list.Grid().SetSelection(1, 1, 1); // data rows count from 0: b.txt
    EXPECT_TRUE(list.MoveUp());
    EXPECT_EQ(project.FileList().Items(), (QStringList{paths[1], paths[0], paths[2]}));

    list.Grid().SetSelection(0, 1, 0);
    EXPECT_TRUE(list.RemoveSelected());
    EXPECT_EQ(project.FileList().Items(), QStringList{paths[2]});

    project.Undo();
    EXPECT_EQ(project.FileList().Items(), (QStringList{paths[1], paths[0], paths[2]}));
    project.Undo();
    EXPECT_EQ(project.FileList().Items(), paths);
    project.Undo();
    EXPECT_TRUE(project.FileList().IsEmpty());
    project.Redo();
    EXPECT_EQ(project.FileList().Items(), paths);
}
