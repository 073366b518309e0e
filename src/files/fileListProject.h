// What the file-list operations ask of the project: the four edit operations that record an undoable step.
#pragma once

#include <QStringList>

struct IFileListProject {
    virtual ~IFileListProject() = default;

    // The complete new list, in grid order.
    virtual void SetFiles(const QStringList& fileList) = 0;
    // Paths to append.
    virtual void AddFiles(const QStringList& fileList) = 0;
    // Index entries: the 0-based position before the removal, "=", the path.
    virtual void RemoveFiles(const QStringList& fileList) = 0;
    virtual void RemoveAllFiles() = 0;
    // A listed path as the file system is to be asked about it (a relative one is relative to the project
    // file's folder); empty when no file can be meant.
    virtual QString ResolvePath(const QString& path) const = 0;
};
