// The folders a run works in, held open between files: the target folder of the current file (made where
// missing) and the source folder of the current move, so that the files of one folder cost one open.
#pragma once

#include "engine/runPlan.h"
#include "platform/fileOps.h"

#include <QSet>
#include <QString>
#include <QStringList>

class TRunFolders {
public:
    // Opens (and creates) the folder of `target`; the last one stays open for the next file.
    bool OpenTarget(const TTargetPath& target, Platform::TFileError* error);
    // The folders made since last asked, outer ones first (also those of an open that failed later on).
    QStringList TakeCreated() { return std::exchange(FCreated, {}); }
    const Platform::TFolder& Target() const { return FTarget; }

    // The folder of a file to move, opened once for all its files, and the file's name in it; null where it
    // cannot be opened.
    const Platform::TFolder* SourceOf(const QString& path, QString& name);
    const Platform::TFolder& Source() const { return FSource; }

    // Whether the file goes from the source folder open now into the target folder open now.
    bool AreOpenFor(const TPlannedFile& file) const;

private:
    Platform::TFolder FTarget;
    QString FTargetKey;
    Platform::TFolder FSource;
    QString FSourcePath;
    // Roots this run found or made and folders it cleaned, so each is looked at once, not once per file.
    QSet<QString> FKnownRoots;
    QSet<QString> FSweptFolders;
    QStringList FCreated;
};
