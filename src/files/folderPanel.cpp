// Mask history, rescans and navigation state of the folder panel.
#include "files/folderPanel.h"

#include "files/filesStrings.h"
#include "files/projectFileList.h"
#include "platform/fileInfo.h"

TFolderPanel::TFolderPanel(const TLocaleInfo& locale)
    : FLocale(locale)
    , FGrid(FileColumn::Count, locale) {
    FGrid.OnGetColFormat = [](int col, TSortStyle& style) { style = FileList::FileColumnStyle(col); };
}

QString TFolderPanel::GetCurrentMask(const QString& text, bool maskEditEnabled) {
    if (text.isEmpty())
        return FilesStrings::AllFilesMask;
    if (maskEditEnabled) {
        Masks.removeAll(text);
        Masks.prepend(text);
    }
    return text;
}

void TFolderPanel::RefreshFolderFiles(const TRescan& rescan, const TProgressEvent& progress) {
    TFileScanner scanner(FLocale);
    scanner.OnProgress = progress;
    scanner.OnWarning = OnWarning;
    TFileScanOptions options;
    options.Mask = rescan.Mask;
    options.AddReadOnly = rescan.IncludeReadOnly;
    options.AddSubDirs = rescan.IncludeSubDirs;
    TStringMatrix found;
    scanner.ReadFileNames(rescan.Folder, rescan.Folder, options, nullptr, found);
    FGrid.SetRows(FolderGridRows(found));
    FGrid.Sort();
    FGrid.SetRow(0);
}

TStringMatrix TFolderPanel::RowsToAdd(bool all) const {
    TStringMatrix rows;
    if (FGrid.IsEmpty())
        return rows;
    const int first = all ? 0 : FGrid.SelTop();
    const int last = all ? FGrid.RowCount() - 1 : FGrid.SelBottom();
    for (int r = first; r <= last; ++r)
        rows.append(FGrid.RowAt(r));
    return rows;
}

TFolderPanel::TFolderChange TFolderPanel::FolderChanged(const QString& folder) {
    TFolderChange change;
    const QString parent = ParentFolder(folder);
    change.UpEnabled = !parent.isEmpty() && Platform::DirExists(parent);
    FOldDir1 = FOldDir2;
    FOldDir2 = folder;
    change.BackEnabled = !FOldDir1.isEmpty();
    return change;
}

TStringMatrix FolderGridRows(const TStringMatrix& scanRows) {
    TStringMatrix rows;
    rows.reserve(scanRows.size());
    for (const QStringList& scan : scanRows) {
        const QString name = scan.value(1);
        rows.append({name, scan.value(3), TypeOfName(name), scan.value(2), scan.value(4)});
    }
    return rows;
}

QString ParentFolder(const QString& folder) {
    QString path = folder;
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    if (path == u"/")
        return {};
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return {};
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}
