// Binds the file-list operations to the project, whose edit operations record each change for undo.
#pragma once

#include "files/fileListProject.h"
#include "project/tobrixProject.h"

class TProjectFileListBinding : public IFileListProject {
public:
    explicit TProjectFileListBinding(TTobrixProject& project)
        : FProject(project) {}

    void SetFiles(const QStringList& fileList) override { FProject.SetFiles(fileList); }
    void AddFiles(const QStringList& fileList) override { FProject.AddFiles(fileList); }
    void RemoveFiles(const QStringList& fileList) override { FProject.RemoveFiles(fileList); }
    void RemoveAllFiles() override { FProject.RemoveAllFiles(); }
    QString ResolvePath(const QString& path) const override { return FProject.ResolvePath(path); }

private:
    TTobrixProject& FProject;
};
