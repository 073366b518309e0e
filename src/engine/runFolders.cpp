// The folders of a run, opened once for the files that follow each other in them.
#include "engine/runFolders.h"

#include "base/pathParts.h"
#include "platform/fileInfo.h"

bool TRunFolders::OpenTarget(const TTargetPath& target, Platform::TFileError* error) {
    // The key is the root and the subfolder joined by a slash. For example, root /data and
    // subfolder a/b give /data/a/b, the shape AreOpenFor checks.
    const QString key = target.Root + u'/' + target.SubFolder;
    if (FTarget.IsOpen() && FTargetKey == key)
        return true;
    // The old target is closed and its key cleared first. A failed open therefore leaves no folder
    // open, and the next call tries again.
    FTarget.Close();
    FTargetKey.clear();
    QStringList created;
    bool opened = true;
    if (!FKnownRoots.contains(target.Root) && !Platform::DirExists(target.Root))
        opened = Platform::ForceDirectories(target.Root, created, error);
    if (opened)
        opened = Platform::OpenFolderBeneath(target.Root, target.SubFolder, FTarget, &created, error);
    // Folders made before a later failure are still kept, so TakeCreated reports them.
    FCreated.append(created);
    if (!opened)
        return false;
    FKnownRoots.insert(target.Root);
    FTargetKey = key;
    // A copy killed in an earlier run may have left its partial file here.
    if (!FSweptFolders.contains(key)) {
        Platform::RemoveStaleTemporaries(FTarget);
        FSweptFolders.insert(key);
    }
    return true;
}

const Platform::TFolder* TRunFolders::SourceOf(const QString& path, QString& name) {
    const QStringView folder = Base::FolderOfPath(path);
    if (folder.isNull())
        return nullptr;
    // If the open fails, FSourcePath already holds the new path while FSource stays closed. The
    // next call therefore reopens it instead of taking the old folder.
    if (!FSource.IsOpen() || FSourcePath != folder) {
        FSource.Close();
        FSourcePath = folder.toString();
        if (!Platform::OpenFolder(FSourcePath, FSource))
            return nullptr;
    }
    name = Base::NameOfPath(path).toString();
    return &FSource;
}

bool TRunFolders::AreOpenFor(const TPlannedFile& file) const {
    if (!FSource.IsOpen() || !FTarget.IsOpen())
        return false;
    const QStringView folder = Base::FolderOfPath(file.SourcePath);
    if (folder.isNull() || folder != FSourcePath)
        return false;
    const TTargetPath& target = file.Target;
    // The key is compared piece by piece (length, root prefix, slash, subfolder suffix), so no
    // string is built for each file.
    return FTargetKey.size() == target.Root.size() + 1 + target.SubFolder.size() &&
           FTargetKey.startsWith(target.Root) && FTargetKey.at(target.Root.size()) == u'/' &&
           FTargetKey.endsWith(target.SubFolder);
}
