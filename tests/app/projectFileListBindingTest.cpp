// The file-list operations on the real project: each one is a step that undo and redo take back and forth.
#include "project/projectFileListBinding.h"
#include "files/projectFileList.h"
#include "tempFolder.h"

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

    EXPECT_TRUE(list.MoveUp(TGridSelection::Single(1))); // data rows count from 0: b.txt
    EXPECT_EQ(project.FileList().Items(), (QStringList{paths[1], paths[0], paths[2]}));

    EXPECT_TRUE(list.RemoveSelected({.Current = 0, .Top = 0, .Bottom = 1}));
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

TEST(ProjectFileListBinding, RelativePathsInALoadedProjectNameFilesBesideIt) {
    TTempFolder temp;
    temp.Write("trip/photos/a.jpg", "12345");
    // The trap: the same relative name in the folder the program runs from.
    temp.Write("elsewhere/photos/a.jpg", "1");
    temp.Write("trip/p.tbx", "object TTobrixProject\r\n"
                             "  Files = 'photos/a.jpg'#13#10'photos/gone.jpg'#13#10\r\n"
                             "end\r\n");
    TCurrentFolderScope scope(temp.Path("elsewhere"));
    TTobrixProject project;
    project.LoadFromFile(temp.Path("trip/p.tbx"));
    TProjectFileListBinding binding(project);
    TProjectFileList list(binding, TLocaleInfo::Fixed());

    list.ReloadFileGrid(project.FileList().Items());
    EXPECT_EQ(list.Grid().Cell(FileColumn::Path, 0), "photos/a.jpg"); // the list keeps what the project holds
    EXPECT_EQ(list.Grid().Cell(FileColumn::Size, 0), "5");
    // The file it names is listed already, however it is spelled.
    EXPECT_EQ(list.AddDropped({temp.Path("trip/photos/a.jpg")}), 0);
    EXPECT_FALSE(list.CheckAddFileToProject(-1, temp.Path("trip/photos/a.jpg")));
    EXPECT_EQ(list.RemoveNonExisting(0).Removed, 1);
    EXPECT_EQ(project.FileList().Items(), QStringList{"photos/a.jpg"});
}
