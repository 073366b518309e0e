// The folder scanner: files or folders of one folder and its subfolders that match masks and attribute rules.
#pragma once

#include "files/dateTimeText.h"
#include "files/nameWarnings.h"
#include "platform/localeInfo.h"
#include "platform/stringMatrix.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

enum TFolderScanRange {
    fsgFile = 0,
    fsgFolder = 1,
    fsgBoth = 2,
};

// Progress of a scan; setting Cancel stops it. The scanner passes Sender nil, Index -1, DestFileName empty.
using TProgressEvent =
    std::function<void(QObject* Sender, int Index, int FileCount, const QString& SrcFileName,
                       const QString& DestFileName, bool& Cancel)>;

class TFileScanner {
public:
    // Dates in the rows are written with this locale's short date and long time.
    explicit TFileScanner(const TLocaleInfo& locale);

    // Scans `Dir` (callers pass the same folder as `RootDir`). Output to `List` when it is given, else to
    // `FileFolderList` (6 strings a row: "0"/"1", name, size, last write, creation, last access).
    void ReadFileNames(const QString& RootDir, const QString& Dir, const QString& Mask, bool AddReadOnly,
                       bool AddHidden, bool AddSystem, bool AddSubDirs, bool ShowFullPath, bool ExtraInfo,
                       TFolderScanRange ScanRange, QStringList* List, TStringMatrix& FileFolderList);

    TProgressEvent OnProgress;
    // An entry that a project could not keep (a line break in its name, or a name that is not valid text) is
    // left out, and so is every subfolder of that kind; each is reported here once, by its full path.
    TWarningEvent OnWarning;

    int Count() const { return FCount; }
    bool Aborted() const { return FNeedAbort; }

private:
    FilesDateText::TDateFormatter FFormatter;
    bool FNeedAbort = false;
    int FCount = 0;
};

// The extension of a path's name without its dot ("" when there is none), as the grids' Type column shows it.
QString TypeOfName(const QString& name);
