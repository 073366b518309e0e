// The file-list operations: grid edits plus the one project call that records each as an undoable step.
#include "files/projectFileList.h"

#include "files/dateTimeText.h"
#include "files/filesStrings.h"
#include "files/nameWarnings.h"
#include "platform/dirReader.h"
#include "platform/pathCompare.h"
#include "platform/textCase.h"

#include <QSet>
#include <algorithm>
#include <chrono>
#include <random>

namespace {
QString WithTrailingSlash(const QString& path) {
    return path.endsWith(u'/') ? path : path + u'/';
}

// Hundredths of `total / unit`, rounded half up, without overflow for any 64-bit size.
qint64 Hundredths(qint64 total, qint64 unit) {
    total = std::max<qint64>(total, 0);
    return total / unit * 100 + (total % unit * 100 + unit / 2) / unit;
}

QString TwoDecimals(qint64 hundredths, QChar separator, bool dropZeros) {
    const qint64 whole = hundredths / 100;
    const int fraction = int(hundredths % 100);
    QString text = QString::number(whole);
    if (!dropZeros)
        return text + separator + QString::number(fraction).rightJustified(2, u'0');
    if (fraction == 0)
        return text;
    if (fraction % 10 == 0)
        return text + separator + QString::number(fraction / 10);
    return text + separator + QString::number(fraction).rightJustified(2, u'0');
}
} // namespace

namespace FileList {
bool IsWordSeparator(QChar c) {
    const char16_t u = c.unicode();
    return u <= 47 || (u >= 58 && u <= 64) || (u >= 91 && u <= 94) || u == 96 || (u >= 123 && u <= 127);
}

bool FindMatch(const QString& cell, const QString& text, bool wholeWord) {
    if (text.isEmpty())
        return false;
    const qsizetype pos = cell.indexOf(text);
    if (pos < 0)
        return false;
    if (!wholeWord || cell == text)
        return true;
    // Only the first occurrence counts.
    const qsizetype end = pos + text.size();
    const bool startOk = pos == 0 || IsWordSeparator(cell.at(pos - 1));
    const bool endOk = end == cell.size() || IsWordSeparator(cell.at(end));
    return startOk && endOk;
}

QString SizeTotalText(qint64 total, QChar decimalSeparator) {
    if (total < 1024)
        return QString::number(std::max<qint64>(total, 0)) + FilesStrings::UnitBytes;
    if (total < 1048576)
        return TwoDecimals(Hundredths(total, 1024), decimalSeparator, true) + FilesStrings::UnitKb;
    return TwoDecimals(Hundredths(total, 1048576), decimalSeparator, true) + FilesStrings::UnitMb;
}

QString SizeKbText(const QString& sizeCell, QChar decimalSeparator) {
    return TwoDecimals(Hundredths(sizeCell.toLongLong(), 1024), decimalSeparator, false);
}

QString NotFoundMessage(const QString& text) {
    return FilesStrings::MsgTextNotFound.arg(text);
}

TSortStyle FileColumnStyle(int col) {
    switch (col) {
    case FileColumn::Modified:
    case FileColumn::Created:
        return TSortStyle::Date;
    case FileColumn::Size:
        return TSortStyle::Numeric;
    default:
        return TSortStyle::AlphaNoCase;
    }
}
} // namespace FileList

TProjectFileList::TProjectFileList(IFileListProject& project, const TLocaleInfo& locale)
    : FProject(project)
    , FLocale(locale)
    , FFormatter(locale)
    , FGrid(FileColumn::Count, locale) {
    FGrid.OnGetColFormat = [](int col, TSortStyle& style) { style = FileList::FileColumnStyle(col); };
    FGrid.AfterSort = [this] {
        ListChanged = true;
        RecordOrder();
        FSortRecorded = true;
    };
}

QStringList TProjectFileList::Files() const {
    QStringList files;
    if (FGrid.IsEmpty())
        return files;
    files.reserve(FGrid.RowCount());
    for (const QStringList& row : FGrid.Rows())
        files.append(row.at(FileColumn::Path));
    return files;
}

int TProjectFileList::FileCount() const {
    return FGrid.IsEmpty() ? 0 : FGrid.RowCount();
}

void TProjectFileList::RecordOrder() {
    FProject.SetFiles(Files());
}

QStringList TProjectFileList::RowFromDisk(const QString& path) const {
    const Platform::TRawFileFacts facts = Platform::StatFileRaw(FProject.ResolvePath(path));
    if (!facts.Exists) {
        const QString zero = FFormatter.CellText(Platform::TLocalTimeParts{});
        return {path, zero, TypeOfName(path), QStringLiteral("0"), zero};
    }
    return {path, FFormatter.CellText(facts.ModifiedMs), TypeOfName(path),
            QString::number(facts.IsDir ? 0 : facts.Size), FFormatter.CellText(facts.CreatedMs)};
}

QString TProjectFileList::ListedKey(const QString& path) const {
    const QString resolved = FProject.ResolvePath(path);
    return Platform::PathKey(resolved.isEmpty() ? path : resolved);
}

bool TProjectFileList::IsKeepable(const QString& path) const {
    const QString warning = FileNames::SkipWarning(path);
    if (warning.isEmpty())
        return true;
    if (OnWarning)
        OnWarning(warning);
    return false;
}

int TProjectFileList::AddFileRow(const QString& path, int index) {
    const int position = index < 0 ? -1 : index + 1;
    return FGrid.InsertRows(position, {RowFromDisk(path)});
}

int TProjectFileList::AddFromFolderGrid(const QString& folder, const TStringMatrix& folderRows) {
    QSet<QString> current;
    if (!AllowAddDuplicates) {
        const QStringList files = Files();
        current.reserve(files.size());
        for (const QString& file : files)
            current.insert(ListedKey(file));
    }
    const QString folderWithSlash = WithTrailingSlash(folder);
    TStringMatrix kept;
    QStringList keptPaths;
    for (const QStringList& row : folderRows) {
        const QString path = folderWithSlash + row.value(0);
        // Rows kept earlier in this add are not checked against: the folder grid lists each file once.
        if (!AllowAddDuplicates && current.contains(Platform::PathKey(path)))
            continue;
        if (!IsKeepable(path))
            continue;
        QStringList gridRow = row;
        if (gridRow.isEmpty())
            gridRow.append(QString());
        gridRow[0] = path;
        kept.append(gridRow);
        keptPaths.append(path);
    }
    if (kept.isEmpty())
        return 0;
    const bool sorted = FGrid.IsSorted();
    if (!sorted)
        FProject.AddFiles(keptPaths);
    const int first = FGrid.InsertRows(-1, kept);
    FGrid.SetRow(first);
    if (sorted) {
        // The sort records the new order; a grid too short to sort still has to tell the project.
        FSortRecorded = false;
        FGrid.Sort();
        if (!FSortRecorded)
            RecordOrder();
    }
    ListChanged = true;
    return int(kept.size());
}

int TProjectFileList::AddDropped(const QStringList& paths) {
    QSet<QString> known;
    {
        const QStringList files = Files();
        known.reserve(files.size());
        for (const QString& file : files)
            known.insert(ListedKey(file));
    }
    QStringList added;
    TStringMatrix rows;
    auto addFile = [&](const QString& path) {
        const QString key = Platform::PathKey(path);
        if (known.contains(key))
            return;
        known.insert(key);
        rows.append(RowFromDisk(path));
        added.append(path);
    };
    for (const QString& path : paths) {
        // A folder whose own path cannot be kept gives no file that could.
        if (!IsKeepable(path))
            continue;
        const Platform::TRawFileFacts facts = Platform::StatFileRaw(path);
        if (!facts.Exists || !facts.IsDir) {
            addFile(path);
            continue;
        }
        TFileScanner scanner(FLocale);
        scanner.OnProgress = OnScanProgress;
        scanner.OnWarning = OnWarning;
        TStringMatrix found;
        TFileScanOptions options;
        options.Mask = FilesStrings::AllFilesMask;
        options.AddSubDirs = true;
        options.ShowFullPath = true;
        scanner.ReadFileNames(path, path, options, nullptr, found);
        for (const QStringList& entry : found) {
            const QString file = entry.at(1);
            const Platform::TRawFileFacts fileFacts = Platform::StatFileRaw(file);
            if (fileFacts.Exists && !fileFacts.IsDir)
                addFile(file);
        }
    }
    if (added.isEmpty())
        return 0;
    FGrid.InsertRows(-1, rows);
    FProject.AddFiles(added);
    ListChanged = true;
    return int(added.size());
}

bool TProjectFileList::CheckAddFileToProject(int index, const QString& path) {
    if (!IsKeepable(path))
        return false;
    if (!AllowAddDuplicates) {
        const QString key = Platform::PathKey(path);
        for (const QString& file : Files()) {
            if (ListedKey(file) == key)
                return false;
        }
    }
    FGrid.SetRow(AddFileRow(path, index));
    RecordOrder();
    ListChanged = true;
    return true;
}

bool TProjectFileList::RemoveSelected() {
    if (FGrid.IsEmpty())
        return false;
    int first = FGrid.Row();
    int last = FGrid.Row();
    if (FGrid.SelBottom() > FGrid.SelTop()) {
        first = FGrid.SelTop();
        last = FGrid.SelBottom();
    }
    QStringList entries;
    std::vector<bool> remove(static_cast<size_t>(FGrid.RowCount()), false);
    for (int r = first; r <= last; ++r) {
        entries.append(QString::number(r) + u'=' + FGrid.Cell(FileColumn::Path, r));
        remove[size_t(r)] = true;
    }
    FGrid.TakeRows(remove);
    FGrid.SetRow(std::min(first, FGrid.RowCount() - 1));
    FProject.RemoveFiles(entries);
    ListChanged = true;
    return true;
}

int TProjectFileList::RemoveNonExisting() {
    if (FGrid.IsEmpty())
        return 0;
    const int current = FGrid.Row();
    QStringList entries;
    std::vector<bool> remove(static_cast<size_t>(FGrid.RowCount()), false);
    for (int r = 0; r < FGrid.RowCount(); ++r) {
        const QString path = FGrid.Cell(FileColumn::Path, r);
        const Platform::TRawFileFacts facts = Platform::StatFileRaw(FProject.ResolvePath(path));
        if (facts.Exists && !facts.IsDir)
            continue;
        entries.append(QString::number(r) + u'=' + path);
        remove[size_t(r)] = true;
    }
    if (entries.isEmpty())
        return 0;
    FGrid.TakeRows(remove);
    FGrid.SetRow(std::min(current, FGrid.RowCount() - 1));
    FProject.RemoveFiles(entries);
    ListChanged = true;
    return int(entries.size());
}

void TProjectFileList::RemoveAll() {
    FProject.RemoveAllFiles();
    FGrid.Clear();
    ListChanged = true;
}

bool TProjectFileList::MoveUp() {
    const int top = FGrid.SelTop();
    const int bottom = FGrid.SelBottom();
    if (FGrid.IsEmpty() || top <= 0)
        return false;
    FGrid.Unsort();
    FGrid.MoveRow(top - 1, bottom);
    FGrid.SetSelection(top - 1, bottom - 1, FGrid.Row() - 1);
    RecordOrder();
    ListChanged = true;
    return true;
}

bool TProjectFileList::MoveDown() {
    const int top = FGrid.SelTop();
    const int bottom = FGrid.SelBottom();
    if (FGrid.IsEmpty() || bottom >= FGrid.RowCount() - 1)
        return false;
    FGrid.Unsort();
    FGrid.MoveRow(bottom + 1, top);
    FGrid.SetSelection(top + 1, bottom + 1, FGrid.Row() + 1);
    RecordOrder();
    ListChanged = true;
    return true;
}

bool TProjectFileList::MoveToPosition(int position) {
    const int count = FileCount();
    if (count == 0)
        return false;
    const int to = std::clamp(position, 1, count) - 1;
    FGrid.Unsort();
    FGrid.MoveRow(FGrid.SelTop(), to);
    FGrid.SetRow(to);
    RecordOrder();
    ListChanged = true;
    return true;
}

void TProjectFileList::Randomize() {
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    Randomize(quint64(now));
}

void TProjectFileList::Randomize(quint64 seed) {
    if (FGrid.IsEmpty())
        return;
    const QString currentPath = FGrid.Cell(FileColumn::Path, FGrid.Row());
    FGrid.Unsort();
    TStringMatrix rows = FGrid.Rows();
    const int n = int(rows.size());
    std::mt19937_64 generator(seed);
    std::uniform_int_distribution<int> pick(0, n - 1);
    // N random transpositions, as the program has always shuffled.
    for (int k = 0; k < n; ++k) {
        const int i = pick(generator);
        const int j = pick(generator);
        if (i != j)
            rows[i].swap(rows[j]);
    }
    FGrid.SetRows(std::move(rows));
    for (int r = 0; r < FGrid.RowCount(); ++r) {
        if (FGrid.Cell(FileColumn::Path, r) == currentPath) {
            FGrid.SetRow(r);
            break;
        }
    }
    RecordOrder();
    ListChanged = true;
}

void TProjectFileList::HeaderClick(int col, bool shift) {
    FGrid.HeaderClick(col, shift);
}

void TProjectFileList::ReloadFileGrid(const QStringList& files) {
    FGrid.Unsort();
    TStringMatrix rows;
    rows.reserve(files.size());
    for (const QString& file : files)
        rows.append(RowFromDisk(file));
    FGrid.SetRows(std::move(rows));
    FGrid.SetRow(0);
    ListChanged = true;
}

bool TProjectFileList::Find(const QString& text, const TFindOptions& options) {
    if (FGrid.IsEmpty())
        return false;
    const QString needle = options.MatchCase ? text : Platform::LowerCase(text);
    const int step = options.Down ? 1 : -1;
    for (int r = FGrid.Row() + step; r >= 0 && r < FGrid.RowCount(); r += step) {
        const QString cell = FGrid.Cell(FileColumn::Path, r);
        if (FileList::FindMatch(options.MatchCase ? cell : Platform::LowerCase(cell), needle,
                                options.WholeWord)) {
            FGrid.SetRow(r);
            return true;
        }
    }
    return false;
}

qint64 TProjectFileList::TotalSize() {
    if (ListChanged) {
        qint64 total = 0;
        if (!FGrid.IsEmpty()) {
            for (const QStringList& row : FGrid.Rows())
                total += row.at(FileColumn::Size).toLongLong();
        }
        FTotalSize = total;
        ListChanged = false;
    }
    return FTotalSize;
}

QString TProjectFileList::StatusText(bool showRow) {
    const int count = FileCount();
    const QString counter = showRow && count > 0 ? QStringLiteral("%1/%2").arg(FGrid.Row() + 1).arg(count)
                                                 : QString::number(count);
    return u' ' + counter + QStringLiteral("  (") +
           FileList::SizeTotalText(TotalSize(), FLocale.DecimalSeparator) + u')';
}

TFileListButtonStates TProjectFileList::ButtonStates() const {
    TFileListButtonStates states;
    const bool filled = !FGrid.IsEmpty();
    states.MoveUp = filled && FGrid.SelTop() > 0;
    states.MoveDown = filled && FGrid.SelBottom() < FGrid.RowCount() - 1;
    states.MoveToPos = FileCount() >= 2;
    states.Remove = states.RemoveNotExisting = states.RemoveAll = states.Find = filled;
    states.Print = states.Export = states.Copy = states.Randomize = filled;
    return states;
}
