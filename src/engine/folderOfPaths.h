// The folder of each path in turn, opened once while paths of one folder follow each other.
#pragma once

#include "platform/fileOps.h"

#include <QString>

// Files of a run mostly come folder by folder: asking by an open folder and a name spares the system a walk
// of the whole path per file.
class TFolderOfPaths {
public:
    // The open folder of `path`, with the path's name in it; null where the path has no folder or the
    // folder cannot be opened.
    const Platform::TFolder* Open(const QString& path, QString& name);

private:
    QString FPath;
    Platform::TFolder FFolder;
};
