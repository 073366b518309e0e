// Binds the file-list operations to the project, whose edit operations record each change for undo.
#pragma once

#include "files/fileListProject.h"
#include "project/tobrixProject.h"

class TProjectFileListBinding : public IFileListProject {
public:
    explicit TProjectFileListBinding(TTobrixProject& project)
        : FProject(project) {}

    void SetFiles(const QStringList& AFileList) override { FProject.SetFiles(AFileList); }
    void AddFiles(const QStringList& AFileList) override { FProject.AddFiles(AFileList); }
    void RemoveFiles(const QStringList& AFileList) override { FProject.RemoveFiles(AFileList); }
    void RemoveAllFiles() override { FProject.RemoveAllFiles(); }
    QString ResolvePath(const QString& Path) const override { return FProject.ResolvePath(Path); }

private:
    TTobrixProject& FProject;
};
