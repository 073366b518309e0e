// Depth-first scan of one folder level: masks in order over the level's entries, then the subfolders.
#include "files/kxFileScanner.h"

#include <algorithm>

#include "files/dateTimeText.h"
#include "files/filesStrings.h"
#include "platform/dirReader.h"
#include "platform/pathCompare.h"
#include "platform/textCase.h"
#include "platform/wildcardMask.h"

#include <QFile>

#include <optional>
#include <vector>

namespace {
QString WithTrailingSlash(const QString& path) {
    return path.endsWith(u'/') ? path : path + u'/';
}

bool IsRoot(const QString& rootDir, const QString& dir) {
    return Platform::SamePath(WithTrailingSlash(rootDir), WithTrailingSlash(dir));
}

// The masks of step 6: the first as typed, later ones trimmed, empty pieces kept (they match nothing).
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
        rest = Platform::TrimControl(rest.mid(semicolon + 1));
    }
    return masks;
}

bool IsDotOrDotDot(const QString& name) {
    return name == u"." || name == u"..";
}

// What the scan learns about one entry, read at most once however many masks ask.
struct TEntryState {
    std::optional<QString> Folded;
    std::optional<Platform::TRawFileFacts> Facts; // following a link; a dangling link reports itself
    bool IsDir = false;
    bool Warned = false;
};

// Whether the entry's name can be listed; the first refusal of an entry is reported.
bool NameIsKept(const QString& dirWithSlash, const Platform::TDirEntry& entry, TEntryState& state,
                const TWarningEvent& onWarning) {
    if (entry.Decodable && !Platform::HasLineBreak(entry.Name))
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
        if (!facts.Exists)
            facts = dir.Stat(entry.Native, false);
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
} // namespace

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

TFileScanner::TFileScanner(const TLocaleInfo& locale)
    : FFormatter(locale) {}

void TFileScanner::ReadFileNames(const QString& RootDir, const QString& Dir, const QString& Mask,
                                 bool AddReadOnly, bool AddHidden, bool AddSystem, bool AddSubDirs,
                                 bool ShowFullPath, bool ExtraInfo, TFolderScanRange ScanRange,
                                 QStringList* List, TStringMatrix& FileFolderList) {
    const bool atRoot = IsRoot(RootDir, Dir);
    if (FNeedAbort && !atRoot)
        return;
    if (Platform::TrimControl(Dir).isEmpty()) {
        if (List)
            List->clear();
        else
            FileFolderList.clear();
        return;
    }
    const QString masks = Platform::TrimControl(Mask).isEmpty() ? FilesStrings::AllFilesMask : Mask;

    Platform::TDirectory dir;
    std::vector<Platform::TDirEntry> entries;
    if (!dir.Open(Dir) || !dir.ReadEntries(entries))
        return;
    // The file system hands entries out in no useful order; people expect names in alphabetical order, and
    // the order becomes the numbering of the files.
    std::sort(entries.begin(), entries.end(), [](const Platform::TDirEntry& a, const Platform::TDirEntry& b) {
        const int folded = a.Name.compare(b.Name, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a.Name < b.Name;
    });

    if (atRoot) {
        FNeedAbort = false;
        FCount = 0;
        if (List)
            List->clear();
        else
            FileFolderList.clear();
    }

    const bool wantDirs = ScanRange == fsgFolder || ScanRange == fsgBoth;
    const QString dirWithSlash = WithTrailingSlash(Dir);
    const QString prefix = ShowFullPath ? dirWithSlash
                           : atRoot     ? QString()
                                        : dirWithSlash.mid(WithTrailingSlash(RootDir).size());
    std::vector<TEntryState> states(entries.size());
    QString lastAccepted;

    for (const QString& maskText : SplitMasks(masks)) {
        const Platform::TWildcardMask mask(maskText);
        for (size_t i = 0; i < entries.size(); ++i) {
            const Platform::TDirEntry& entry = entries[i];
            TEntryState& state = states[i];
            if (!mask.MatchesAll()) {
                if (!state.Folded)
                    state.Folded = Platform::FoldForMask(entry.Name);
                if (!mask.MatchesFolded(*state.Folded))
                    continue;
            }
            // What the search itself leaves out: folders unless asked for, hidden entries unless hidden or
            // system ones are (there are no system entries here, so AddSystem only widens the search).
            const bool hidden = entry.Name.startsWith(u'.');
            if (hidden && !AddHidden && !AddSystem && !IsDotOrDotDot(entry.Name))
                continue;
            const bool isDir = IsDirEntry(dir, entry, state);
            if (isDir && !wantDirs)
                continue;

            if (!IsDotOrDotDot(entry.Name) && (ScanRange == fsgBoth || (ScanRange == fsgFile) != isDir)) {
                const Platform::TRawFileFacts& facts = FactsOf(dir, entry, state);
                if (facts.Exists && (AddReadOnly || !facts.ReadOnly) && (AddHidden || !hidden) &&
                    NameIsKept(dirWithSlash, entry, state, OnWarning)) {
                    const QString name = prefix + entry.Name;
                    const qint64 size = isDir ? 0 : facts.Size;
                    if (List) {
                        QString line = name;
                        if (ExtraInfo) {
                            line = (isDir ? u'0' : u'1') + FilesDateText::Stamp(facts.CreatedMs) +
                                   FilesDateText::Stamp(facts.ModifiedMs) +
                                   FilesDateText::Stamp(facts.AccessedMs) +
                                   QStringLiteral("%1").arg(size, 15, 10, QChar(u'0')) + name;
                        }
                        List->append(line);
                    } else {
                        // Equal times share one text: new files often carry the same moment three times.
                        const QString modified = FFormatter.CellText(facts.ModifiedMs);
                        const QString created = facts.CreatedMs == facts.ModifiedMs
                                                    ? modified
                                                    : FFormatter.CellText(facts.CreatedMs);
                        const QString accessed = facts.AccessedMs == facts.ModifiedMs ? modified
                                                 : facts.AccessedMs == facts.CreatedMs
                                                     ? created
                                                     : FFormatter.CellText(facts.AccessedMs);
                        FileFolderList.append(QStringList{
                            isDir ? QStringLiteral("0") : QStringLiteral("1"),
                            name,
                            QString::number(size),
                            modified,
                            created,
                            accessed,
                        });
                    }
                    lastAccepted = entry.Name;
                    ++FCount;
                }
            }
            if (OnProgress) {
                OnProgress(nullptr, -1, FCount, lastAccepted, QString(), FNeedAbort);
                if (FNeedAbort)
                    break;
            }
        }
        if (FNeedAbort)
            break;
    }

    if (FNeedAbort || !AddSubDirs)
        return;
    QStringList subfolders;
    for (size_t i = 0; i < entries.size(); ++i) {
        const Platform::TDirEntry& entry = entries[i];
        // Hidden folders are never entered, and a link to a folder is never followed (no loops).
        if (entry.Name.startsWith(u'.'))
            continue;
        if (entry.Kind == Platform::TEntryKind::Unknown) {
            if (!dir.Stat(entry.Native, false).IsDir)
                continue;
        } else if (entry.Kind != Platform::TEntryKind::Dir) {
            continue;
        }
        // Below such a folder every name would be split or lost, and the folder itself could not be opened
        // by its name.
        if (!NameIsKept(dirWithSlash, entry, states[i], OnWarning))
            continue;
        subfolders.append(entry.Name);
    }
    // One open folder at a time, however deep the tree.
    dir.Close();
    std::vector<Platform::TDirEntry>().swap(entries);
    std::vector<TEntryState>().swap(states);
    for (const QString& name : subfolders) {
        ReadFileNames(RootDir, dirWithSlash + name, Mask, AddReadOnly, AddHidden, AddSystem, AddSubDirs,
                      ShowFullPath, ExtraInfo, ScanRange, List, FileFolderList);
        if (FNeedAbort)
            return;
    }
}
