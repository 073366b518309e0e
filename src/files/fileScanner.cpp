// Depth-first scan of one folder level: masks in order over the level's entries, then the subfolders.
#include "files/fileScanner.h"

#include "base/parallelFor.h"
#include "base/textCase.h"
#include "base/wildcardMask.h"
#include "files/filesStrings.h"
#include "platform/dirReader.h"
#include "platform/pathCompare.h"

#include <QFile>

#include <algorithm>
#include <optional>

namespace {
QString WithTrailingSlash(const QString& path) {
    return path.endsWith(u'/') ? path : path + u'/';
}

bool IsRoot(const QString& rootDir, const QString& dir) {
    return Platform::SamePath(WithTrailingSlash(rootDir), WithTrailingSlash(dir));
}

// The first mask as typed, later ones trimmed, empty pieces kept (they match nothing).
QStringList SplitMasks(const QString& mask) {
    QStringList masks;
    QString rest = mask;
    while (!rest.isEmpty()) {
        const qsizetype semicolon = rest.indexOf(u';');
        if (semicolon < 0) {
            masks.append(rest);
            break;
        }
        masks.append(rest.left(semicolon));
        rest = Base::TrimControl(rest.mid(semicolon + 1));
    }
    return masks;
}

bool IsDotOrDotDot(const QString& name) {
    return name == u"." || name == u"..";
}

// Fewer entries than this in a folder are not worth a thread of their own.
constexpr size_t StatsPerThread = 32;

// What the scan learns about one entry, read at most once however many masks ask.
struct TEntryState {
    std::optional<QString> Folded;
    std::optional<Platform::TRawFileFacts> Facts; // following a link; a dangling link reports itself
    bool IsDir = false;
    bool Dangling = false;
    bool Warned = false;
};

// Whether the entry's name can be listed; the first refusal of an entry is reported.
bool NameIsKept(const QString& dirWithSlash, const Platform::TDirEntry& entry, TEntryState& state,
                const TWarningEvent& onWarning) {
    if (entry.Decodable && !Base::HasLineBreak(entry.Name))
        return true;
    if (!state.Warned && onWarning)
        onWarning(FileNames::SkipWarning(QFile::encodeName(dirWithSlash) +
                                         QByteArray::fromStdString(entry.Native)));
    state.Warned = true;
    return false;
}

const Platform::TRawFileFacts& FactsOf(const Platform::TDirectory& dir, const Platform::TDirEntry& entry,
                                       TEntryState& state) {
    if (!state.Facts) {
        Platform::TRawFileFacts facts = dir.Stat(entry.Native, true);
        if (!facts.Exists) {
            facts = dir.Stat(entry.Native, false);
            state.Dangling = facts.Exists;
        }
        state.Facts = facts;
        state.IsDir = facts.IsDir;
    }
    return *state.Facts;
}

// Whether the entry is a folder (or a link to one), asking the file system only when its type is unknown.
bool IsDirEntry(const Platform::TDirectory& dir, const Platform::TDirEntry& entry, TEntryState& state) {
    switch (entry.Kind) {
    case Platform::TEntryKind::Dir:
        return true;
    case Platform::TEntryKind::File:
    case Platform::TEntryKind::Other:
        return false;
    default:
        FactsOf(dir, entry, state);
        return state.IsDir;
    }
}

// Letter case folded as QString::compare folds it, without its tables for names of plain ASCII.
int CompareFolded(const Platform::TDirEntry& a, const Platform::TDirEntry& b) {
    if (!a.Ascii || !b.Ascii)
        return a.Name.compare(b.Name, Qt::CaseInsensitive);
    const auto fold = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
    const qsizetype common = std::min(a.Name.size(), b.Name.size());
    const QChar* x = a.Name.constData();
    const QChar* y = b.Name.constData();
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t fx = fold(x[i].unicode());
        const char16_t fy = fold(y[i].unicode());
        if (fx != fy)
            return fx < fy ? -1 : 1;
    }
    return a.Name.size() == b.Name.size() ? 0 : (a.Name.size() < b.Name.size() ? -1 : 1);
}

// Alphabetical without regard to case; names equal but for case in the order of their code units.
bool NameBefore(const Platform::TDirEntry& a, const Platform::TDirEntry& b) {
    const int folded = CompareFolded(a, b);
    return folded != 0 ? folded < 0 : a.Name < b.Name;
}

// Hidden entries are the ones whose name starts with a dot; there are no system entries here.
bool IsHidden(const QString& name) {
    return !name.isEmpty() && name.front() == u'.';
}
} // namespace

// Where accepted entries go: a list of lines, a matrix of texts, or a receiver of values.
struct TFileScanner::TOutput {
    QStringList* List = nullptr;
    TStringMatrix* Matrix = nullptr;
    const TScanEntryEvent* OnEntry = nullptr;

    // A receiver has been handed nothing yet when a scan starts, so it has nothing to clear.
    void Clear() const {
        if (List)
            List->clear();
        else if (Matrix)
            Matrix->clear();
    }
};

// One folder being read: its entries in name order and what is known of each.
struct TFileScanner::TLevel {
    QString Dir;
    QString DirWithSlash;
    QString Prefix; // what goes before an entry's name
    bool AtRoot = false;
    Platform::TDirectory Folder;
    std::vector<Platform::TDirEntry> Entries;
    std::vector<TEntryState> States;
    QString LastAccepted;
};

QString TypeOfName(const QString& name) {
    for (qsizetype i = name.size() - 1; i >= 0; --i) {
        const QChar c = name.at(i);
        if (c == u'.')
            return name.mid(i + 1);
        if (c == u'/' || c == u'\\')
            break;
    }
    return {};
}

TFileScanner::TFileScanner()
    : TFileScanner(TLocaleInfo()) {}

TFileScanner::TFileScanner(const TLocaleInfo& locale)
    : FFormatter(locale) {}

void TFileScanner::ReadFileNames(const QString& rootDir, const QString& dir, const TFileScanOptions& options,
                                 QStringList* list, TStringMatrix& fileFolderList) {
    TOutput output;
    if (list)
        output.List = list;
    else
        output.Matrix = &fileFolderList;
    ScanFolder(rootDir, dir, options, output);
}

void TFileScanner::ReadFileNames(const QString& rootDir, const QString& dir, const TFileScanOptions& options,
                                 const TScanEntryEvent& onEntry) {
    TOutput output;
    output.OnEntry = &onEntry;
    ScanFolder(rootDir, dir, options, output);
}

void TFileScanner::ScanFolder(const QString& rootDir, const QString& dir, const TFileScanOptions& options,
                              TOutput& output) {
    // One open folder at a time, however deep the tree: the level is closed before its subfolders.
    const QStringList subfolders = ScanLevel(rootDir, dir, options, output);
    const QString dirWithSlash = WithTrailingSlash(dir);
    for (const QString& name : subfolders) {
        ScanFolder(rootDir, dirWithSlash + name, options, output);
        if (FNeedAbort)
            return;
    }
}

// One folder level; returns the subfolders to enter next.
QStringList TFileScanner::ScanLevel(const QString& rootDir, const QString& dir,
                                    const TFileScanOptions& options, TOutput& output) {
    TLevel level;
    level.AtRoot = IsRoot(rootDir, dir);
    if (FNeedAbort && !level.AtRoot)
        return {};
    if (Base::TrimControl(dir).isEmpty()) {
        output.Clear();
        return {};
    }
    level.Dir = dir;
    if (!OpenLevel(level))
        return {};
    if (level.AtRoot)
        StartScan(output);

    level.DirWithSlash = WithTrailingSlash(dir);
    level.Prefix = options.ShowFullPath ? level.DirWithSlash
                   : level.AtRoot       ? QString()
                                        : level.DirWithSlash.mid(WithTrailingSlash(rootDir).size());
    FCurrentDir = dir;
    const QString masks =
        Base::TrimControl(options.Mask).isEmpty() ? FilesStrings::AllFilesMask : options.Mask;
    for (const QString& mask : SplitMasks(masks)) {
        SearchMask(mask, options, level, output);
        if (FNeedAbort)
            return {};
    }
    if (!options.AddSubDirs)
        return {};
    return Subfolders(level);
}

// Reads the level's entries; false when the folder cannot be entered.
bool TFileScanner::OpenLevel(TLevel& level) const {
    if (!level.Folder.Open(level.Dir) || !level.Folder.ReadEntries(level.Entries))
        return false;
    // The file system hands entries out in no useful order; people expect names in alphabetical order, and
    // the order becomes the numbering of the files.
    std::sort(level.Entries.begin(), level.Entries.end(), NameBefore);
    level.States.resize(level.Entries.size());
    // A stat per entry is most of a scan's time, and the kernel answers them side by side: a big folder's
    // facts are read on all cores at once, each entry's into its own slot.
    if (level.Entries.size() >= StatsPerThread * 2)
        Base::ParallelFor(qsizetype(level.Entries.size()), StatsPerThread,
                          [&level](qsizetype first, qsizetype last) {
                              for (qsizetype i = first; i < last; ++i) {
                                  const Platform::TDirEntry& entry = level.Entries[size_t(i)];
                                  if (!IsDotOrDotDot(entry.Name))
                                      FactsOf(level.Folder, entry, level.States[size_t(i)]);
                              }
                          });
    return true;
}

// The root of a scan starts from nothing: no cancel, no count, no output.
void TFileScanner::StartScan(TOutput& output) {
    FNeedAbort = false;
    FCount = 0;
    output.Clear();
}

// The matches of one mask in the level's order, each followed by a progress report.
void TFileScanner::SearchMask(const QString& maskText, const TFileScanOptions& options, TLevel& level,
                              TOutput& output) {
    const Base::TWildcardMask mask(maskText);
    for (size_t i = 0; i < level.Entries.size(); ++i) {
        const Platform::TDirEntry& entry = level.Entries[i];
        TEntryState& state = level.States[i];
        if (!mask.MatchesAll()) {
            if (!state.Folded)
                state.Folded = Base::FoldForMask(entry.Name);
            if (!mask.MatchesFolded(*state.Folded))
                continue;
        }
        // What the search itself leaves out: folders unless asked for, hidden entries unless hidden or
        // system ones are (there are no system entries here, so AddSystem only widens the search).
        if (IsHidden(entry.Name) && !options.AddHidden && !options.AddSystem && !IsDotOrDotDot(entry.Name))
            continue;
        const bool isDir = IsDirEntry(level.Folder, entry, state);
        if (isDir && options.ScanRange == TFolderScanRange::File)
            continue;

        if (IsAccepted(i, options, level)) {
            const Platform::TRawFileFacts& facts = *state.Facts;
            TScanEntry accepted;
            accepted.Name = level.Prefix.isEmpty() ? entry.Name : level.Prefix + entry.Name;
            accepted.IsDir = isDir;
            accepted.Dangling = state.Dangling;
            accepted.Size = isDir ? 0 : facts.Size;
            accepted.ModifiedMs = facts.ModifiedMs;
            accepted.CreatedMs = facts.CreatedMs;
            accepted.AccessedMs = facts.AccessedMs;
            Output(accepted, options, output);
            level.LastAccepted = entry.Name;
            ++FCount;
        }
        ReportProgress(level);
        if (FNeedAbort)
            return;
    }
}

// The kind and attribute rules, and whether a project could keep the name.
bool TFileScanner::IsAccepted(size_t index, const TFileScanOptions& options, TLevel& level) {
    const Platform::TDirEntry& entry = level.Entries[index];
    TEntryState& state = level.States[index];
    if (IsDotOrDotDot(entry.Name))
        return false;
    const bool isDir = IsDirEntry(level.Folder, entry, state);
    const bool kindWanted =
        options.ScanRange == TFolderScanRange::Both || (options.ScanRange == TFolderScanRange::File) != isDir;
    if (!kindWanted)
        return false;
    const Platform::TRawFileFacts& facts = FactsOf(level.Folder, entry, state);
    return facts.Exists && (options.AddReadOnly || !facts.ReadOnly) &&
           (options.AddHidden || !IsHidden(entry.Name)) &&
           NameIsKept(level.DirWithSlash, entry, state, OnWarning);
}

void TFileScanner::Output(TScanEntry& entry, const TFileScanOptions& options, TOutput& output) const {
    if (output.OnEntry) {
        (*output.OnEntry)(entry);
        return;
    }
    if (output.List) {
        QString line = entry.Name;
        if (options.ExtraInfo) {
            line = (entry.IsDir ? u'0' : u'1') + FilesDateText::Stamp(entry.CreatedMs) +
                   FilesDateText::Stamp(entry.ModifiedMs) + FilesDateText::Stamp(entry.AccessedMs) +
                   QStringLiteral("%1").arg(entry.Size, 15, 10, QChar(u'0')) + entry.Name;
        }
        output.List->append(line);
        return;
    }
    // Equal times share one text: new files often carry the same moment three times.
    const QString modified = FFormatter.CellText(entry.ModifiedMs);
    const QString created =
        entry.CreatedMs == entry.ModifiedMs ? modified : FFormatter.CellText(entry.CreatedMs);
    const QString accessed = entry.AccessedMs == entry.ModifiedMs  ? modified
                             : entry.AccessedMs == entry.CreatedMs ? created
                                                                   : FFormatter.CellText(entry.AccessedMs);
    output.Matrix->append(QStringList{
        entry.IsDir ? QStringLiteral("0") : QStringLiteral("1"),
        entry.Name,
        QString::number(entry.Size),
        modified,
        created,
        accessed,
    });
}

// After every entry the search returns; the handler may cancel the scan.
void TFileScanner::ReportProgress(const TLevel& level) {
    if (OnProgress)
        OnProgress(nullptr, -1, FCount, level.LastAccepted, QString(), FNeedAbort);
}

// The folders to enter below this level, in its order.
QStringList TFileScanner::Subfolders(TLevel& level) {
    QStringList subfolders;
    for (size_t i = 0; i < level.Entries.size(); ++i) {
        const Platform::TDirEntry& entry = level.Entries[i];
        // Hidden folders are never entered, and a link to a folder is never followed (no loops).
        if (IsHidden(entry.Name))
            continue;
        if (entry.Kind == Platform::TEntryKind::Unknown) {
            if (!level.Folder.Stat(entry.Native, false).IsDir)
                continue;
        } else if (entry.Kind != Platform::TEntryKind::Dir) {
            continue;
        }
        // Below such a folder every name would be split or lost, and the folder itself could not be opened
        // by its name.
        if (!NameIsKept(level.DirWithSlash, entry, level.States[i], OnWarning))
            continue;
        subfolders.append(entry.Name);
    }
    return subfolders;
}
