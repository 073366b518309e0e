// The file-list operations: grid edits plus the one project call that records each as an undoable step.
#include "files/projectFileList.h"

#include "base/naturalOrder.h"
#include "base/parallelFor.h"
#include "base/pathParts.h"
#include "base/textCase.h"
#include "files/dateTimeText.h"
#include "files/fileGridRow.h"
#include "files/filesStrings.h"
#include "files/nameWarnings.h"
#include "platform/dirReader.h"
#include "platform/pathCompare.h"

#include <QSet>
#include <algorithm>
#include <chrono>
#include <numeric>
#include <random>

namespace {
// Adds a slash unless one is there, so "/data" and "/data/" both give "/data/" before a name is
// joined.
QString WithTrailingSlash(const QString& path) {
    return path.endsWith(u'/') ? path : path + u'/';
}

// Hundredths of `total / unit`, rounded half up, without overflow for any 64-bit size.
qint64 Hundredths(qint64 total, qint64 unit) {
    // Negative totals count as 0. Splitting into quotient and remainder keeps each product small:
    // 1536 and 1024 give 1*100 plus (512*100+512)/1024 = 50, so 150.
    total = std::max<qint64>(total, 0);
    return total / unit * 100 + (total % unit * 100 + unit / 2) / unit;
}

// Without dropZeros there are always two digits (150 gives "1.50"); with it, 150 gives "1.5", 200
// gives "2" and 105 gives "1.05".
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
    // Separators are the code units up to '/', ':' to '@', '[' to '^', '`' and '{' to 127;
    // letters, digits, '_' and everything above 127 belong to words.
    return u <= 47 || (u >= 58 && u <= 64) || (u >= 91 && u <= 94) || u == 96 || (u >= 123 && u <= 127);
}

// An empty text never matches. For "songs song" and "song", the first hit at 0 is followed by 's',
// so the result is false although the second one stands alone.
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

// Below 1024 the bytes show as a whole number, negatives as 0; 1536 shows as "1.5" with the KB
// unit, and from 1048576 on the value is given in MB.
QString SizeTotalText(qint64 total, QChar decimalSeparator) {
    if (total < 1024)
        return QString::number(std::max<qint64>(total, 0)) + FilesStrings::UnitBytes.Text();
    if (total < 1048576)
        return TwoDecimals(Hundredths(total, 1024), decimalSeparator, true) + FilesStrings::UnitKb.Text();
    return TwoDecimals(Hundredths(total, 1048576), decimalSeparator, true) + FilesStrings::UnitMb.Text();
}

// Always two decimals: 1000 bytes give (100000+512)/1024 = 98 hundredths, so "0.98".
QString SizeKbText(qint64 size, QChar decimalSeparator) {
    return TwoDecimals(Hundredths(size, 1024), decimalSeparator, false);
}

// A cell that is not a number counts as 0 bytes.
QString SizeKbText(const QString& sizeCell, QChar decimalSeparator) {
    return SizeKbText(sizeCell.toLongLong(), decimalSeparator);
}

QString NotFoundMessage(const QString& text) {
    return FilesStrings::MsgTextNotFound.arg(text);
}

} // namespace FileList

// Natural order starts off, which also installs the column styles. AfterSort reports every
// completed grid sort to the project and sets FSortRecorded, so a folder add can tell whether the
// sort already did so.
TProjectFileList::TProjectFileList(IFileListProject& project, const TLocaleInfo& locale)
    : FProject(project)
    , FLocale(locale)
    , FGrid(FileColumn::Count, locale) {
    SetNaturalOrder(false);
    FGrid.AfterSort = [this] {
        ListChanged = true;
        RecordOrder();
        FSortRecorded = true;
    };
}

// The empty grid's blank row is not reported as a file; otherwise the Path column is returned in
// grid order.
QStringList TProjectFileList::Files() const {
    QStringList files;
    if (FGrid.IsEmpty())
        return files;
    files.reserve(FGrid.RowCount());
    for (const TGridRow& row : FGrid.Rows())
        files.append(row.at(FileColumn::Path).Text());
    return files;
}

int TProjectFileList::FileCount() const {
    return FGrid.IsEmpty() ? 0 : FGrid.RowCount();
}

// The project receives the whole list, in its current order.
void TProjectFileList::RecordOrder() {
    FProject.SetFiles(Files());
}

// The file is looked up through its resolved path, but the row keeps the path as given.
TGridRow TProjectFileList::RowFromDisk(const QString& path) const {
    return FileList::FileRow(path, Platform::StatFileRaw(FProject.ResolvePath(path)));
}

// The key comes from the resolved path, or from the path as listed when resolving yields nothing.
QString TProjectFileList::ListedKey(const QString& path) const {
    const QString resolved = FProject.ResolvePath(path);
    return Platform::PathKey(resolved.isEmpty() ? path : resolved);
}

// The warning goes to OnWarning when one is set; otherwise the path is skipped silently.
bool TProjectFileList::IsKeepable(const QString& path) const {
    const QString warning = FileNames::SkipWarning(path);
    if (warning.isEmpty())
        return true;
    if (OnWarning)
        OnWarning(warning);
    return false;
}

// A negative index appends; any other inserts just below that row. Returns where the row landed.
int TProjectFileList::AddFileRow(const QString& path, int index) {
    const int position = index < 0 ? -1 : index + 1;
    return FGrid.InsertRows(position, {RowFromDisk(path)});
}

// The listed files' keys are built once per call, and only when duplicates are refused.
TFolderAddResult TProjectFileList::AddFromFolderGrid(const QString& folder, const TGridRows& folderRows) {
    QSet<QString> current;
    if (!AllowAddDuplicates) {
        const QStringList files = Files();
        current.reserve(files.size());
        for (const QString& file : files)
            current.insert(ListedKey(file));
    }
    const QString folderWithSlash = WithTrailingSlash(folder);
    TGridRows kept;
    QStringList keptPaths;
    for (const TGridRow& row : folderRows) {
        // Each folder row names a file relative to `folder`; its first cell is replaced by the
        // full path, and a row without cells gets one.
        const QString path = folderWithSlash + (row.isEmpty() ? QString() : row.at(0).Text());
        // Rows kept earlier in this add are not checked against: the folder grid lists each file once.
        if (!AllowAddDuplicates && current.contains(Platform::PathKey(path)))
            continue;
        if (!IsKeepable(path))
            continue;
        TGridRow gridRow = row;
        if (gridRow.isEmpty())
            gridRow.append(TGridCell());
        gridRow[0] = path;
        kept.append(std::move(gridRow));
        keptPaths.append(path);
    }
    TFolderAddResult result;
    if (kept.isEmpty())
        return result;
    result.Added = int(kept.size());
    // An unsorted grid appends, so the project is told of the additions alone; in a sorted grid
    // the rows move, so the whole order is recorded instead.
    const bool sorted = FGrid.IsSorted();
    if (!sorted)
        FProject.AddFiles(keptPaths);
    // InsertRows with -1 appends; the first new row becomes current unless the sort moves it.
    result.CurrentRow = FGrid.InsertRows(-1, std::move(kept));
    if (sorted) {
        // The sort records the new order; a grid too short to sort still has to tell the project.
        FSortRecorded = false;
        result.CurrentRow = FGrid.Sort(result.CurrentRow);
        if (!FSortRecorded)
            RecordOrder();
    }
    ListChanged = true;
    return result;
}

// Scan progress goes to OnScanProgress, and the scan's result is added by the overload below.
int TProjectFileList::AddDropped(const QStringList& paths) {
    TDropScanJob job(paths);
    job.OnProgress = OnScanProgress;
    return AddDropped(job.Exec());
}

int TProjectFileList::AddDropped(TScanJobResult dropped) {
    // The scan's warnings are passed on before any row is added.
    if (OnWarning) {
        for (const QString& warning : dropped.Warnings)
            OnWarning(warning);
    }
    TGridRows& rows = dropped.Rows;
    QStringList added;
    added.reserve(rows.size());
    const QStringList files = Files();
    // With an empty list and rows the scan marked as distinct, no key set is needed and every row
    // is added.
    if (files.isEmpty() && dropped.Distinct) {
        for (const TGridRow& row : std::as_const(rows))
            added.append(row.at(FileColumn::Path).Text());
    } else {
        QSet<QString> known;
        known.reserve(files.size() + rows.size());
        for (const QString& file : files)
            known.insert(ListedKey(file));
        // A file dropped twice, or found again below a dropped folder, is added once. The rows that stay
        // close up in place: a drop can bring 100,000 of them.
        qsizetype kept = 0;
        for (qsizetype r = 0; r < rows.size(); ++r) {
            const QString& path = rows[r].at(FileColumn::Path).Text();
            // Inserting and then comparing the set's size does the lookup and the insertion in one
            // step; an unchanged size means the path was known.
            const qsizetype before = known.size();
            known.insert(Platform::PathKey(path));
            if (known.size() == before)
                continue;
            added.append(path);
            if (kept != r)
                rows[kept] = std::move(rows[r]);
            ++kept;
        }
        rows.resize(kept);
    }
    // When nothing is new, neither the grid nor the project changes.
    if (added.isEmpty())
        return 0;
    FGrid.InsertRows(-1, std::move(rows));
    FProject.AddFiles(added);
    ListChanged = true;
    return int(added.size());
}

// A path that cannot be kept is refused before the duplicate check, so its warning is shown even
// when it is also listed. Returns the new row, or nothing when the path is skipped.
std::optional<int> TProjectFileList::CheckAddFileToProject(int index, const QString& path) {
    if (!IsKeepable(path))
        return std::nullopt;
    if (!AllowAddDuplicates) {
        const QString key = Platform::PathKey(path);
        for (const QString& file : Files()) {
            if (ListedKey(file) == key)
                return std::nullopt;
        }
    }
    const int row = AddFileRow(path, index);
    // The row may go mid-list, so the whole order is recorded.
    RecordOrder();
    ListChanged = true;
    return row;
}

std::optional<int> TProjectFileList::RemoveSelected(const TGridSelection& selection) {
    if (FGrid.IsEmpty())
        return std::nullopt;
    // Only a selection of more than one row (Bottom above Top) is removed as a range; otherwise
    // the current row alone goes.
    int first = selection.Current;
    int last = selection.Current;
    if (selection.Bottom > selection.Top) {
        first = selection.Top;
        last = selection.Bottom;
    }
    first = std::clamp(first, 0, FGrid.RowCount() - 1);
    last = std::clamp(last, first, FGrid.RowCount() - 1);
    QStringList entries;
    std::vector<bool> remove(static_cast<size_t>(FGrid.RowCount()), false);
    for (int r = first; r <= last; ++r) {
        // Entries take the "row=path" form with the index before removal, such as
        // "3=/music/a.mp3".
        entries.append(QString::number(r) + u'=' + FGrid.CellAt(FileColumn::Path, r).Text());
        remove[size_t(r)] = true;
    }
    FGrid.TakeRows(remove);
    FProject.RemoveFiles(entries);
    ListChanged = true;
    // The row to make current is the first removed index, or the new last row when that index is
    // past the end.
    return std::min(first, FGrid.RowCount() - 1);
}

TRemoveResult TProjectFileList::RemoveNonExisting(int currentRow) {
    TRemoveResult result;
    result.CurrentRow = currentRow;
    if (FGrid.IsEmpty())
        return result;
    QStringList entries;
    std::vector<bool> remove(static_cast<size_t>(FGrid.RowCount()), false);
    for (int r = 0; r < FGrid.RowCount(); ++r) {
        const QString& path = FGrid.CellAt(FileColumn::Path, r).Text();
        const Platform::TRawFileFacts facts = Platform::StatFileRaw(FProject.ResolvePath(path));
        // Rows whose resolved path is missing or is a folder are removed.
        if (facts.Exists && !facts.IsDir)
            continue;
        entries.append(QString::number(r) + u'=' + path);
        remove[size_t(r)] = true;
    }
    if (entries.isEmpty())
        return result;
    FGrid.TakeRows(remove);
    FProject.RemoveFiles(entries);
    ListChanged = true;
    result.Removed = int(entries.size());
    // The given current row is clamped to the rows that remain.
    result.CurrentRow = std::clamp(currentRow, 0, FGrid.RowCount() - 1);
    return result;
}

void TProjectFileList::RemoveAll() {
    // The project is told first; the grid then falls back to its blank row.
    FProject.RemoveAllFiles();
    FGrid.Clear();
    ListChanged = true;
}

std::optional<TGridSelection> TProjectFileList::MoveUp(const TGridSelection& selection) {
    const int top = selection.Top;
    const int bottom = selection.Bottom;
    if (FGrid.IsEmpty() || top <= 0 || bottom >= FGrid.RowCount())
        return std::nullopt;
    // A hand-made order no longer matches any sort, so the stored order is dropped.
    FGrid.Unsort();
    // The row above the block moves below it: for a block of 3 to 5, row 2 goes to 5 and the block
    // becomes 2 to 4.
    FGrid.MoveRow(top - 1, bottom);
    RecordOrder();
    ListChanged = true;
    return TGridSelection{selection.Current - 1, top - 1, bottom - 1};
}

std::optional<TGridSelection> TProjectFileList::MoveDown(const TGridSelection& selection) {
    const int top = selection.Top;
    const int bottom = selection.Bottom;
    if (FGrid.IsEmpty() || top < 0 || bottom >= FGrid.RowCount() - 1)
        return std::nullopt;
    FGrid.Unsort();
    // The row below the block moves above it, so the block shifts down by one.
    FGrid.MoveRow(bottom + 1, top);
    RecordOrder();
    ListChanged = true;
    return TGridSelection{selection.Current + 1, top + 1, bottom + 1};
}

std::optional<int> TProjectFileList::MoveToPosition(const TGridSelection& selection, int position) {
    const int count = FileCount();
    if (count == 0)
        return std::nullopt;
    // Positions count from 1 and are clamped to the list; only the selection's top row moves.
    const int to = std::clamp(position, 1, count) - 1;
    FGrid.Unsort();
    FGrid.MoveRow(std::clamp(selection.Top, 0, count - 1), to);
    RecordOrder();
    ListChanged = true;
    return to;
}

std::optional<TGridSelection> TProjectFileList::MoveBlockTo(const TGridSelection& selection,
                                                            int destination) {
    const int count = FileCount();
    const int top = selection.Top;
    const int bottom = selection.Bottom;
    if (count == 0 || top < 0 || bottom >= count || top > bottom)
        return std::nullopt;
    // The destination is a gap between rows, 0 to count.
    destination = std::clamp(destination, 0, count);
    // Dropped onto itself or just below itself: the order stays, so no step is recorded.
    if (destination >= top && destination <= bottom + 1)
        return std::nullopt;
    // Lists the old row for each new position. With 6 rows, block 1 to 2 and destination 5, the
    // order is 0,3,4,1,2,5 and the block starts at 3; block 3 to 4 to destination 0 gives
    // 3,4,0,1,2,5.
    std::vector<int> order;
    order.reserve(size_t(count));
    const auto appendRange = [&order](int first, int last) {
        for (int r = first; r <= last; ++r)
            order.push_back(r);
    };
    const int size = bottom - top + 1;
    int newTop = 0;
    if (destination < top) {
        appendRange(0, destination - 1);
        appendRange(top, bottom);
        appendRange(destination, top - 1);
        appendRange(bottom + 1, count - 1);
        newTop = destination;
    } else {
        appendRange(0, top - 1);
        appendRange(bottom + 1, destination - 1);
        appendRange(top, bottom);
        appendRange(destination, count - 1);
        newTop = destination - size;
    }
    FGrid.Unsort();
    FGrid.Reorder(order);
    RecordOrder();
    ListChanged = true;
    return TGridSelection{newTop + (selection.Current - top), newTop, newTop + size - 1};
}

int TProjectFileList::Randomize(int currentRow) {
    // The clock's tick count seeds the shuffle.
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    return Randomize(currentRow, quint64(now));
}

// For a given seed and row count, the shuffle repeats with the same standard library.
int TProjectFileList::Randomize(int currentRow, quint64 seed) {
    if (FGrid.IsEmpty())
        return currentRow;
    // The current row's path is remembered and looked up after the shuffle; with duplicate paths
    // the first match wins.
    const QString currentPath = FGrid.CellAt(FileColumn::Path, currentRow).Text();
    FGrid.Unsort();
    const int n = FGrid.RowCount();
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::mt19937_64 generator(seed);
    std::uniform_int_distribution<int> pick(0, n - 1);
    // N random transpositions, as the program has always shuffled.
    for (int k = 0; k < n; ++k) {
        const int i = pick(generator);
        const int j = pick(generator);
        std::swap(order[size_t(i)], order[size_t(j)]);
    }
    FGrid.Reorder(order);
    int row = currentRow;
    for (int r = 0; r < FGrid.RowCount(); ++r) {
        if (FGrid.CellAt(FileColumn::Path, r).Text() == currentPath) {
            row = r;
            break;
        }
    }
    RecordOrder();
    ListChanged = true;
    return row;
}

void TProjectFileList::SortFiles(const TFileListSort& sort) {
    if (FGrid.IsEmpty())
        return;
    using TKey = TFileListSort::TKey;
    const TGridRows& rows = FGrid.Rows();
    std::vector<int> order;
    // By name: the name parts are compared naturally or without case, ties fall back to the full
    // paths, and the stable sort keeps rows with equal paths in list order.
    if (sort.Key == TKey::Natural || sort.Key == TKey::Name) {
        order.resize(rows.size());
        std::iota(order.begin(), order.end(), 0);
        const auto pathOf = [&rows](int r) -> const QString& { return rows[r][FileColumn::Path].Text(); };
        const auto compare = [&](int a, int b) {
            const QString& pathA = pathOf(a);
            const QString& pathB = pathOf(b);
            const QStringView nameA = Base::NameOfPath(pathA);
            const QStringView nameB = Base::NameOfPath(pathB);
            int result = sort.Key == TKey::Natural ? Base::NaturalCompare(nameA, nameB)
                                                   : nameA.compare(nameB, Qt::CaseInsensitive);
            if (result == 0)
                result = pathA.compare(pathB);
            // Descending swaps the test rather than negating it, so equal rows still compare as
            // equivalent.
            return sort.Descending ? result > 0 : result < 0;
        };
        std::stable_sort(order.begin(), order.end(), compare);
    } else {
        // Every key not named here sorts by the Type column.
        const int column = sort.Key == TKey::Path       ? FileColumn::Path
                           : sort.Key == TKey::Modified ? FileColumn::Modified
                           : sort.Key == TKey::Created  ? FileColumn::Created
                           : sort.Key == TKey::Size     ? FileColumn::Size
                                                        : FileColumn::Type;
        order = GridSort::SortedRowOrder(
            rows, {{column, sort.Descending ? TSortDirection::Descending : TSortDirection::Ascending}},
            [](int col) { return FileList::FileColumnStyle(col); }, FLocale);
    }
    FGrid.Unsort();
    FGrid.Reorder(order);
    RecordOrder();
    ListChanged = true;
}

int TProjectFileList::HeaderClick(int col, bool shift, int currentRow) {
    // When the grid does not take the click, the current row stays.
    return FGrid.HeaderClick(col, shift, currentRow).value_or(currentRow);
}

void TProjectFileList::ReloadFileGrid(const QStringList& files) {
    FGrid.Unsort();
    // The rows are sized up front so each worker writes only its own slots, in chunks of 4096 with
    // one row maker per chunk.
    TGridRows rows(files.size());
    TGridRow* const out = rows.data();
    // One stat per file: a project of 100,000 files waits mostly on the kernel, so the cores share it.
    Base::ParallelFor(files.size(), 4096, [&](qsizetype first, qsizetype last) {
        FileList::TFileRowMaker maker;
        for (qsizetype i = first; i < last; ++i)
            out[i] = maker.Row(files.at(i), Platform::StatFileRaw(FProject.ResolvePath(files.at(i))));
    });
    FGrid.SetRows(std::move(rows));
    ListChanged = true;
}

// The search starts next to the current row in the chosen direction, looks only at paths, and
// stops at the end without wrapping.
std::optional<int> TProjectFileList::Find(const QString& text, const TFindOptions& options, int currentRow) {
    if (FGrid.IsEmpty())
        return std::nullopt;
    // Without MatchCase both the text and each cell are lowercased.
    const QString needle = options.MatchCase ? text : Base::LowerCase(text);
    const int step = options.Down ? 1 : -1;
    for (int r = currentRow + step; r >= 0 && r < FGrid.RowCount(); r += step) {
        const QString& cell = FGrid.CellAt(FileColumn::Path, r).Text();
        if (FileList::FindMatch(options.MatchCase ? cell : Base::LowerCase(cell), needle, options.WholeWord))
            return r;
    }
    return std::nullopt;
}

qint64 TProjectFileList::TotalSize() {
    // The total is recomputed only after a change; a size cell may hold an integer or a text, and
    // a text that is not a number counts as 0.
    if (ListChanged) {
        qint64 total = 0;
        if (!FGrid.IsEmpty()) {
            for (const TGridRow& row : FGrid.Rows()) {
                const TGridCell& size = row.at(FileColumn::Size);
                total +=
                    size.Kind() == TGridCell::TKind::Integer ? size.IntegerValue() : size.Text().toLongLong();
            }
        }
        FTotalSize = total;
        ListChanged = false;
    }
    return FTotalSize;
}

QString TProjectFileList::StatusText(std::optional<int> selectedRow) {
    const int count = FileCount();
    // Row 2 of 10 selected gives "3/10"; no selection or no files gives just the count.
    const QString counter = selectedRow && count > 0
                                ? QStringLiteral("%1/%2").arg(*selectedRow + 1).arg(count)
                                : QString::number(count);
    return u' ' + counter + QStringLiteral("  (") +
           FileList::SizeTotalText(TotalSize(), FLocale.DecimalSeparator) + u')';
}

TFileListButtonStates TProjectFileList::ButtonStates(const TGridSelection& selection) const {
    TFileListButtonStates states;
    const bool filled = !FGrid.IsEmpty();
    states.MoveUp = filled && selection.Top > 0;
    states.MoveDown = filled && selection.Bottom < FGrid.RowCount() - 1;
    // Moving to a position needs at least 2 files; the empty grid's blank row turns every list
    // action off.
    states.MoveToPos = FileCount() >= 2;
    states.Remove = states.RemoveNotExisting = states.RemoveAll = states.Find = filled;
    states.Print = states.Export = states.Copy = states.Randomize = filled;
    return states;
}

void TProjectFileList::SetNaturalOrder(bool natural) {
    // The handler keeps its own copy of the flag and is replaced on each call.
    FGrid.OnGetColFormat = [natural](int col, TSortStyle& style) {
        style = FileList::FileColumnStyle(col, natural);
    };
}
