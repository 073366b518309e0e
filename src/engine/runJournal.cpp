// The journal as tab-separated UTF-8 lines streamed through a small buffer into its file, identities from one
// listing per source folder, and undo in two passes through fixed undo names, so that it may stop anywhere
// and run again.
#include "engine/runJournal.h"

#include "engine/engineStrings.h"
#include "platform/dirReader.h"
#include "platform/fileOpen.h"
#include "platform/fileOps.h"
#include "platform/stateFolder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cstring>
#include <functional>
#include <vector>

namespace {
constexpr int KeptJournals = 20;
// Below this many files in one folder a stat call per file costs less than listing the whole folder.
constexpr qsizetype ListingThreshold = 16;

// A name is short next to its folder: a plain loop from the end beats QString::lastIndexOf, which showed
// up as a fifth of the time to fill 100,000 identities.
qsizetype LastSlash(const QString& path) {
    const QChar* const data = path.constData();
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        if (data[i] == u'/')
            return i;
    }
    return -1;
}

QString FolderOf(const QString& path) {
    const qsizetype slash = LastSlash(path);
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

bool HasIdentity(const TJournalIdentity& identity) {
    return identity.Device != 0 || identity.Inode != 0;
}

// Writes lines through a plain cursor into a small buffer that goes to its sink whenever it fills: a
// QByteArray append per field, or one buffer for a whole 100,000-file plan (every page of it a fresh page
// fault), made the plan cost more than the file system's part.
class TJournalWriter {
public:
    using TSink = std::function<bool(const char* data, qsizetype size)>;

    explicit TJournalWriter(TSink sink)
        : FSink(std::move(sink)) {
        FBuffer.resize(ChunkSize);
        FAt = FBuffer.data();
    }

    // Room for a line of `units` UTF-16 units of text.
    void Reserve(qsizetype units) {
        const qsizetype needed = LineOverhead + units * BytesPerUnit;
        if (FBuffer.size() - (FAt - FBuffer.data()) >= needed)
            return;
        Flush();
        if (needed > FBuffer.size()) {
            FBuffer.resize(needed);
            FAt = FBuffer.data();
        }
    }

    // Hands on what is buffered; false once the sink has failed.
    bool Flush() {
        const qsizetype size = FAt - FBuffer.data();
        if (size > 0 && FOk)
            FOk = FSink(FBuffer.constData(), size);
        FAt = FBuffer.data();
        return FOk;
    }

    void Raw(const QByteArray& text) {
        std::memcpy(FAt, text.constData(), size_t(text.size()));
        FAt += text.size();
    }
    void Tab() { *FAt++ = '\t'; }
    void EndLine() { *FAt++ = '\n'; }

    template <typename TInt> void Number(TInt value) { FAt = std::to_chars(FAt, FAt + 24, value).ptr; }

    // The text as UTF-8 straight into the buffer, then escaped in place from the back in the rare name that
    // holds a tab, backslash or line break.
    void Text(QStringView text) {
        char* const begin = FAt;
        char* end = FEncoder.appendToBuffer(begin, text);
        qsizetype escapes = 0;
        for (const char* p = begin; p < end; ++p)
            escapes += EscapeLetters[static_cast<unsigned char>(*p)] != 0;
        if (escapes > 0) {
            char* out = end + escapes;
            for (char* p = end; p != begin;) {
                const char c = *--p;
                if (const char letter = EscapeLetters[static_cast<unsigned char>(c)]) {
                    *--out = letter;
                    *--out = '\\';
                } else {
                    *--out = c;
                }
            }
            end += escapes;
        }
        FAt = end;
    }

private:
    static constexpr qsizetype ChunkSize = 256 * 1024;
    // Longest line besides its texts: a keyword, four numbers and the separators.
    static constexpr qsizetype LineOverhead = 128;
    // A UTF-16 unit takes at most 3 bytes in UTF-8; the ASCII ones that need escaping take 2.
    static constexpr qsizetype BytesPerUnit = 3;

    static constexpr std::array<char, 256> EscapeLetters = [] {
        std::array<char, 256> letters{};
        letters['\t'] = 't';
        letters['\\'] = '\\';
        letters['\r'] = 'r';
        letters['\n'] = 'n';
        return letters;
    }();

    TSink FSink;
    QByteArray FBuffer;
    char* FAt = nullptr;
    bool FOk = true;
    QStringEncoder FEncoder{QStringEncoder::Utf8};
};

// The whole journal of a run through the writer; false when the sink failed.
bool WriteJournal(const TJournalRun& run, TJournalWriter::TSink sink) {
    TJournalWriter out(std::move(sink));
    out.Reserve(run.ProjectFileName.size());
    out.Raw(EngineStrings::JournalHeader);
    out.EndLine();
    out.Raw(EngineStrings::JournalProject);
    out.Tab();
    out.Text(run.ProjectFileName);
    out.EndLine();
    out.Raw(EngineStrings::JournalStarted);
    out.Tab();
    out.Number(run.StartedMs);
    out.EndLine();
    out.Raw(EngineStrings::JournalFiles);
    out.Tab();
    out.Number(run.Entries.size());
    out.EndLine();
    for (const TJournalEntry& entry : run.Entries) {
        out.Reserve(entry.Source.size() + entry.Target.size() + entry.Temporary.size());
        out.Raw(entry.Moved ? EngineStrings::JournalMoved : EngineStrings::JournalCopied);
        out.Tab();
        out.Number(entry.Identity.Device);
        out.Tab();
        out.Number(entry.Identity.Inode);
        out.Tab();
        out.Number(entry.Identity.Size);
        out.Tab();
        out.Number(entry.Identity.ModifiedNs);
        out.Tab();
        out.Text(entry.Source);
        out.Tab();
        out.Text(entry.Target);
        out.Tab();
        out.Text(entry.Temporary);
        out.EndLine();
    }
    for (const QString& folder : run.NewFolders) {
        out.Reserve(folder.size());
        out.Raw(EngineStrings::JournalFolder);
        out.Tab();
        out.Text(folder);
        out.EndLine();
    }
    out.Reserve(0);
    out.Raw(EngineStrings::JournalPlanned);
    out.EndLine();
    if (run.Finished) {
        out.Raw(EngineStrings::JournalFinished);
        out.EndLine();
    }
    if (run.Undone) {
        out.Raw(EngineStrings::JournalUndone);
        out.EndLine();
    }
    return out.Flush();
}

class TJournalReader {
public:
    explicit TJournalReader(const QByteArray& bytes)
        : FAt(bytes.constData())
        , FEnd(bytes.constData() + bytes.size()) {}

    // The next complete line split at its tabs; false at the end. A last line without its line end is a
    // line cut short: Incomplete() tells it from the end.
    bool NextLine() {
        FFields.clear();
        if (FAt >= FEnd)
            return false;
        const char* const lineEnd = static_cast<const char*>(std::memchr(FAt, '\n', size_t(FEnd - FAt)));
        if (!lineEnd) {
            FIncomplete = true;
            FAt = FEnd;
            return false;
        }
        const char* field = FAt;
        for (const char* p = FAt; p < lineEnd; ++p) {
            if (*p == '\t') {
                FFields.push_back(QByteArrayView(field, p - field));
                field = p + 1;
            }
        }
        FFields.push_back(QByteArrayView(field, lineEnd - field));
        FAt = lineEnd + 1;
        return true;
    }

    bool Incomplete() const { return FIncomplete; }
    qsizetype FieldCount() const { return qsizetype(FFields.size()); }
    QByteArrayView Field(qsizetype index) const { return FFields[size_t(index)]; }
    bool Is(const QByteArray& keyword, qsizetype fieldCount) const {
        return FieldCount() == fieldCount && Field(0) == keyword;
    }

    template <typename TInt> bool Number(qsizetype index, TInt& value) const {
        const QByteArrayView field = Field(index);
        if (field.isEmpty() || (field.size() > 1 && field.front() == '0'))
            return false;
        const char* const end = field.data() + field.size();
        const auto result = std::from_chars(field.data(), end, value);
        return result.ec == std::errc() && result.ptr == end;
    }

    // The field unescaped and decoded; false for an unknown escape, a raw line break or invalid UTF-8.
    // Without `text` the field is checked just as closely but not decoded, which a summary of a large run
    // spends most of its time on otherwise.
    bool Text(qsizetype index, QString* text) {
        const QByteArrayView field = Field(index);
        QByteArrayView plain = field;
        if (field.contains('\\') || field.contains('\r') || field.contains('\0')) {
            FScratch.clear();
            for (qsizetype i = 0; i < field.size(); ++i) {
                const char c = field[i];
                if (c == '\r' || c == '\0')
                    return false;
                if (c != '\\') {
                    FScratch.append(c);
                    continue;
                }
                if (++i == field.size())
                    return false;
                switch (field[i]) {
                case 't':
                    FScratch.append('\t');
                    break;
                case '\\':
                    FScratch.append('\\');
                    break;
                case 'r':
                    FScratch.append('\r');
                    break;
                case 'n':
                    FScratch.append('\n');
                    break;
                default:
                    return false;
                }
            }
            plain = FScratch;
        }
        if (!text)
            return plain.isValidUtf8();
        *text = FDecoder.decode(plain);
        return !FDecoder.hasError();
    }

    // An absolute path: undo must never act on a name relative to wherever it happens to run.
    bool Path(qsizetype index, QString* path, bool allowEmpty = false) {
        const QByteArrayView field = Field(index);
        const bool absolute = field.startsWith('/') || (allowEmpty && field.isEmpty());
        return absolute && Text(index, path);
    }

private:
    const char* FAt;
    const char* FEnd;
    bool FIncomplete = false;
    std::vector<QByteArrayView> FFields;
    QByteArray FScratch;
    QStringDecoder FDecoder{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless};
};

// One entry line; `keepTexts` false checks its paths without decoding them.
bool ReadEntry(TJournalReader& reader, TJournalEntry& entry, bool keepTexts) {
    if (reader.FieldCount() != 8)
        return false;
    if (reader.Field(0) == EngineStrings::JournalMoved)
        entry.Moved = true;
    else if (reader.Field(0) == EngineStrings::JournalCopied)
        entry.Moved = false;
    else
        return false;
    TJournalIdentity& id = entry.Identity;
    const bool numbers = reader.Number(1, id.Device) && reader.Number(2, id.Inode) &&
                         reader.Number(3, id.Size) && reader.Number(4, id.ModifiedNs);
    return numbers && id.Size >= -1 && id.ModifiedNs >= -1 &&
           reader.Path(5, keepTexts ? &entry.Source : nullptr) &&
           reader.Path(6, keepTexts ? &entry.Target : nullptr) &&
           reader.Path(7, keepTexts ? &entry.Temporary : nullptr, true);
}

void FillFromStat(TJournalIdentity& identity, const QString& path, bool withFacts) {
    const Platform::TFileIdentity found = Platform::FileIdentity(path);
    if (!found.Exists)
        return;
    identity.Device = found.Device;
    identity.Inode = found.Inode;
    if (withFacts) {
        identity.Size = found.Size;
        identity.ModifiedNs = found.ModifiedNs;
    }
}

// The devices files land on when moved into a folder: the folder's own, or that of its nearest existing
// parent when the run is still to make it. One stat per distinct folder.
class TFolderDevices {
public:
    quint64 Of(QStringView folder) {
        const auto cached = FCache.constFind(folder);
        if (cached != FCache.constEnd())
            return *cached;
        QString at = folder.toString();
        Platform::TFileIdentity found = Platform::FileIdentity(at, true);
        while (!found.Exists && at.size() > 1) {
            at = FolderOf(at);
            found = Platform::FileIdentity(at, true);
        }
        FCache.insert(folder, found.Device);
        return found.Device;
    }

private:
    QHash<QStringView, quint64> FCache; // views into the entries' own paths, which outlive it
};

QStringView FolderView(const QString& path) {
    return QStringView(path).left(std::max<qsizetype>(LastSlash(path), 1));
}

// Whether the path names a file right in the folder (most targets of a run that renames in place); the
// forward search is the fast one in Qt.
bool InFolder(const QString& path, QStringView folder) {
    const qsizetype size = folder.size();
    return path.size() > size + 1 && path.at(size) == u'/' && QStringView(path).left(size) == folder &&
           QStringView(path).mid(size + 1).indexOf(u'/') < 0;
}

// One listing of a folder; false when it cannot be read.
bool ReadListing(const QString& folder, TFolderListing& listing) {
    Platform::TDirectory dir;
    if (!dir.Open(folder) || !dir.ReadInodes(listing.Listing))
        return false;
    listing.Device = dir.Device();
    listing.Inodes.reserve(qsizetype(listing.Listing.Entries.size()));
    for (const Platform::TFolderInodes::TEntry& entry : listing.Listing.Entries) {
        const std::string_view native = listing.Listing.Name(entry);
        listing.Inodes.insert(QByteArrayView(native.data(), qsizetype(native.size())), entry.Inode);
    }
    return true;
}

// The inode the listing holds for a name of its folder, or null. The name is looked up as the file system
// stores it, without decoding the listing; `buffer` is the caller's, for the name's bytes.
const quint64* ListedInode(const TFolderListing& listing, QStringView name, QStringEncoder& encoder,
                           QByteArray& buffer) {
    buffer.resize(encoder.requiredSpace(name.size()));
    char* const end = encoder.appendToBuffer(buffer.data(), name);
    const auto found = listing.Inodes.constFind(QByteArrayView(buffer.constData(), end - buffer.constData()));
    return found == listing.Inodes.constEnd() ? nullptr : &*found;
}

void FillIdentities(QList<TJournalEntry>& entries, bool onlyMissing, const TFolderListings* listings) {
    // One detach up front, so the views below stay on the strings they were taken from.
    TJournalEntry* const data = entries.data();
    const qsizetype count = entries.size();
    // The entries by source folder. A run's files come folder by folder, so the folder is mostly the one
    // before and needs no hashing.
    QHash<QStringView, qsizetype> groupOf;
    std::vector<std::vector<qsizetype>> groups;
    QStringView lastFolder;
    qsizetype lastGroup = -1;
    for (qsizetype i = 0; i < count; ++i) {
        if (onlyMissing && HasIdentity(data[i].Identity))
            continue;
        data[i].Identity = {};
        if (LastSlash(data[i].Source) < 0)
            continue;
        const QStringView folder = FolderView(data[i].Source);
        if (lastGroup < 0 || folder != lastFolder) {
            auto group = groupOf.constFind(folder);
            if (group == groupOf.constEnd()) {
                group = groupOf.insert(folder, qsizetype(groups.size()));
                groups.emplace_back();
            }
            lastFolder = folder;
            lastGroup = *group;
        }
        groups[size_t(lastGroup)].push_back(i);
    }
    TFolderDevices devices;
    QStringEncoder encoder(QStringEncoder::Utf8);
    QByteArray name;
    for (auto group = groupOf.cbegin(); group != groupOf.cend(); ++group) {
        const std::vector<qsizetype>& members = groups[size_t(group.value())];
        const QStringView folder = group.key();
        const TFolderListing* listing = nullptr;
        TFolderListing own;
        if (qsizetype(members.size()) >= ListingThreshold) {
            const QString path = folder.toString();
            if (const auto read = listings ? listings->value(path) : nullptr)
                listing = read.get();
            else if (ReadListing(path, own))
                listing = &own;
        }
        const quint64 device = listing ? listing->Device : 0;
        for (const qsizetype i : members) {
            TJournalEntry& entry = data[i];
            // A move to another file system copies the file, which then has a new inode: its size and time
            // find it instead.
            const bool crossesDevice = entry.Moved && !InFolder(entry.Target, folder) &&
                                       devices.Of(FolderView(entry.Target)) != devices.Of(folder);
            const bool withFacts = !entry.Moved || crossesDevice;
            const quint64* inode =
                device != 0 && !withFacts
                    ? ListedInode(*listing, QStringView(entry.Source).mid(LastSlash(entry.Source) + 1),
                                  encoder, name)
                    : nullptr;
            if (inode) {
                entry.Identity.Device = device;
                entry.Identity.Inode = *inode;
            } else {
                FillFromStat(entry.Identity, entry.Source, withFacts);
            }
        }
    }
}

// A journal's name: its start in UTC, so that names sort by time whatever the zone, and the process.
QString JournalName(qint64 ms) {
    const QString stamp =
        QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    return EngineStrings::JournalPrefix + stamp + u'-' + QString::number(QCoreApplication::applicationPid()) +
           EngineStrings::JournalSuffix;
}

QStringList JournalFiles(const QString& folder) {
    return QDir(folder).entryList({EngineStrings::JournalPrefix + u'*' + EngineStrings::JournalSuffix},
                                  QDir::Files | QDir::Hidden, QDir::Name);
}

// What sets a journal's undo names apart from those of every other journal.
QString JournalId(const TJournalRun& run) {
    QString name = run.Path.mid(LastSlash(run.Path) + 1);
    if (name.endsWith(EngineStrings::JournalSuffix))
        name.chop(EngineStrings::JournalSuffix.size());
    return name.isEmpty() ? QString::number(run.StartedMs) : name;
}

QString UndoPath(const TJournalEntry& entry, const QString& id, qsizetype index) {
    return entry.Source.left(LastSlash(entry.Source) + 1) + EngineStrings::UndoNamePrefix + id + u'-' +
           QString::number(index);
}

// Whether the file at a place is the entry's file: the same inode, or for a file that crossed file systems
// (moved there as a copy) the same size and time.
bool IsEntryFile(const TJournalEntry& entry, const Platform::TFileIdentity& found) {
    if (!found.Exists || found.IsDir)
        return false;
    const TJournalIdentity& id = entry.Identity;
    if (found.Device == id.Device && found.Inode == id.Inode)
        return true;
    return found.IsFile && id.Size >= 0 && id.ModifiedNs >= 0 && found.Size == id.Size &&
           found.ModifiedNs == id.ModifiedNs;
}

enum class TUndoState {
    Untouched, // nothing to do
    AtSource,
    AtUndoName,
    Failed,
};

struct TUndoFile {
    TUndoState State = TUndoState::Untouched;
    QString FoundAt;
    QString Line;
};

// Phase 1 for one moved file: out of every place another file may need, onto its undo name.
void ParkMovedFile(const TJournalEntry& entry, const QString& undoPath, TUndoFile& file) {
    if (IsEntryFile(entry, Platform::FileIdentity(entry.Source))) {
        file.State = TUndoState::AtSource;
        return;
    }
    if (IsEntryFile(entry, Platform::FileIdentity(undoPath))) {
        file.State = TUndoState::AtUndoName;
        file.FoundAt = undoPath;
        return;
    }
    for (const QString& place : {entry.Temporary, entry.Target}) {
        if (place.isEmpty() || place == entry.Source || !IsEntryFile(entry, Platform::FileIdentity(place)))
            continue;
        Platform::TFileError error;
        if (Platform::MoveFileNoReplace(place, undoPath, &error)) {
            file.State = TUndoState::AtUndoName;
            file.FoundAt = place;
        } else {
            file.State = TUndoState::Failed;
            file.Line = EngineStrings::UndoMoveFailed.arg(place, entry.Source, error.Reason);
        }
        return;
    }
    file.State = TUndoState::Failed;
    file.Line = EngineStrings::UndoNotFound.arg(entry.Source, entry.Target);
}

// Phase 2 for one moved file: from its undo name home, never over another file.
void ReturnMovedFile(const TJournalEntry& entry, const QString& undoPath, TUndoFile& file) {
    Platform::TFileError error;
    if (Platform::MoveFileNoReplace(undoPath, entry.Source, &error)) {
        file.State = TUndoState::AtSource;
        file.Line = EngineStrings::UndoMovedBack.arg(file.FoundAt, entry.Source);
    } else if (error.Kind == Platform::TFileErrorKind::TargetExists) {
        file.State = TUndoState::Failed;
        file.Line = EngineStrings::UndoSourceTaken.arg(undoPath, entry.Source);
    } else {
        file.State = TUndoState::Failed;
        file.Line = EngineStrings::UndoMoveFailed.arg(undoPath, entry.Source, error.Reason);
    }
}

// A copy goes only while it is still the copy the run made: same size and time as its source then, and
// not the source itself.
void RemoveCopy(const TJournalEntry& entry, TJournalUndoResult& result, TUndoFile& file) {
    const Platform::TFileIdentity found = Platform::FileIdentity(entry.Target);
    if (!found.Exists) {
        ++result.Restored;
        file.Line = EngineStrings::UndoCopyGone.arg(entry.Target);
        return;
    }
    const TJournalIdentity& id = entry.Identity;
    const Platform::TFileIdentity source = Platform::FileIdentity(entry.Source);
    const bool isSource = (found.Device == id.Device && found.Inode == id.Inode) ||
                          (source.Exists && found.Device == source.Device && found.Inode == source.Inode);
    if (!found.IsFile || isSource || found.Size != id.Size || found.ModifiedNs != id.ModifiedNs) {
        ++result.Kept;
        file.Line = EngineStrings::UndoCopyChanged.arg(entry.Target);
        return;
    }
    Platform::TFileError error;
    if (Platform::DeleteFile(entry.Target, &error)) {
        ++result.Restored;
        file.Line = EngineStrings::UndoCopyRemoved.arg(entry.Target);
    } else {
        ++result.Failed;
        file.Line = EngineStrings::UndoCopyFailed.arg(entry.Target, error.Reason);
    }
}
} // namespace

QString DefaultJournalFolder() {
    return Platform::UserStateFolder() + u'/' + EngineStrings::JournalSubfolder;
}

QByteArray JournalToBytes(const TJournalRun& run) {
    QByteArray bytes;
    WriteJournal(run, [&bytes](const char* data, qsizetype size) {
        bytes.append(data, size);
        return true;
    });
    return bytes;
}

bool JournalFromBytes(const QByteArray& bytes, TJournalRun& run, TJournalDetail detail) {
    const QString path = run.Path;
    run = TJournalRun();
    run.Path = path;
    const bool keepEntries = detail == TJournalDetail::Entries;
    TJournalReader in(bytes);
    qint64 files = 0;
    if (!in.NextLine() || !in.Is(EngineStrings::JournalHeader, 1))
        return false;
    if (!in.NextLine() || !in.Is(EngineStrings::JournalProject, 2) || !in.Text(1, &run.ProjectFileName))
        return false;
    if (!in.NextLine() || !in.Is(EngineStrings::JournalStarted, 2) || !in.Number(1, run.StartedMs))
        return false;
    if (!in.NextLine() || !in.Is(EngineStrings::JournalFiles, 2) || !in.Number(1, files) || files < 0)
        return false;
    // The count comes from the file: no more room than its bytes could fill.
    if (keepEntries)
        run.Entries.reserve(std::min<qint64>(files, bytes.size() / 16));
    for (qint64 i = 0; i < files; ++i) {
        TJournalEntry entry;
        if (!in.NextLine() || !ReadEntry(in, entry, keepEntries))
            return false;
        if (keepEntries)
            run.Entries.append(std::move(entry));
    }
    run.FileCount = files;
    bool planned = false;
    while (!planned && in.NextLine()) {
        if (in.Is(EngineStrings::JournalPlanned, 1)) {
            planned = true;
        } else {
            QString folder;
            if (!in.Is(EngineStrings::JournalFolder, 2) || !in.Path(1, &folder))
                return false;
            run.NewFolders.append(folder);
        }
    }
    if (!planned)
        return false;
    // A marker cut short by a crash while it was appended (its first bytes, or zeros where the system had not
    // written them yet) is no damage to the plan: it is as if not written. The next marker starts a new line.
    const auto cutShort = [&in] {
        const QByteArrayView line = in.Field(0);
        const bool zeros =
            !line.isEmpty() && std::all_of(line.begin(), line.end(), [](char c) { return c == 0; });
        return in.FieldCount() == 1 && (zeros || EngineStrings::JournalFinished.startsWith(line) ||
                                        EngineStrings::JournalUndone.startsWith(line));
    };
    while (in.NextLine()) {
        if (in.Is(EngineStrings::JournalFinished, 1))
            run.Finished = true;
        else if (in.Is(EngineStrings::JournalUndone, 1))
            run.Undone = true;
        else if (!cutShort())
            return false;
    }
    return true;
}

TRunJournal::TRunJournal(QString folder)
    : FFolder(std::move(folder)) {}

TRunJournal::~TRunJournal() = default;

bool TRunJournal::Prepare(qint64 startedMs, QString* errorText) {
    FFile.reset();
    auto file = std::make_unique<Platform::TDurableFile>();
    Platform::TFileError error;
    if (!CreateFile(*file, startedMs, &error) || !file->SyncName(&error)) {
        if (errorText)
            *errorText = EngineStrings::MsgJournalNotWritten.arg(error.Text());
        return false;
    }
    FFile = std::move(file);
    FStartedMs = startedMs;
    return true;
}

bool TRunJournal::Begin(TJournalRun& run, QString* errorText, const TFolderListings* listings) {
    run.Path.clear();
    const bool prepared = FFile != nullptr;
    if (prepared)
        run.StartedMs = FStartedMs;
    else if (run.StartedMs == 0)
        run.StartedMs = QDateTime::currentMSecsSinceEpoch();
    FillIdentities(run.Entries, true, listings);
    run.Finished = false;
    run.Undone = false;
    run.FileCount = run.Entries.size();
    Platform::TFileError error;
    const std::unique_ptr<Platform::TDurableFile> file =
        prepared ? std::move(FFile) : std::make_unique<Platform::TDurableFile>();
    const auto sink = [&file, &error](const char* data, qsizetype size) {
        return file->Write(data, size, &error);
    };
    if ((!prepared && !CreateFile(*file, run.StartedMs, &error)) || !WriteJournal(run, sink) ||
        !file->Commit(&error)) {
        FPreparedPath.clear();
        if (errorText)
            *errorText = EngineStrings::MsgJournalNotWritten.arg(error.Text());
        return false;
    }
    FPath = FPreparedPath;
    FPreparedPath.clear();
    run.Path = FPath;
    // Only now: a run that never writes its plan takes no older journal's place.
    RemoveOldest();
    return true;
}

bool TRunJournal::CreateFile(Platform::TDurableFile& file, qint64 startedMs, Platform::TFileError* error) {
    // Names sort by time: runs in the same millisecond take the next free one, here and in other processes.
    static std::atomic<qint64> lastNameMs{0};
    qint64 nameMs = 0;
    qint64 last = lastNameMs.load();
    do {
        nameMs = std::max(startedMs, last + 1);
    } while (!lastNameMs.compare_exchange_weak(last, nameMs));
    for (int attempt = 0; attempt <= 100; ++attempt, ++nameMs) {
        const QString path = FFolder + u'/' + JournalName(nameMs);
        if (file.Create(path, error)) {
            FPreparedPath = path;
            return true;
        }
        if (error->Kind != Platform::TFileErrorKind::TargetExists)
            break;
    }
    return false;
}

void TRunJournal::RemoveOldest() {
    const QStringList names = JournalFiles(FFolder);
    for (qsizetype i = 0; i + KeptJournals < names.size(); ++i)
        Platform::DeleteFile(FFolder + u'/' + names.at(i));
}

void TRunJournal::MarkFinished() {
    if (!FPath.isEmpty())
        Platform::AppendLine(FPath, EngineStrings::JournalFinished);
}

void FillJournalIdentities(QList<TJournalEntry>& entries) {
    FillIdentities(entries, false, nullptr);
}

TFolderListings ReadSourceListings(const QStringList& sources) {
    QHash<QStringView, qsizetype> counts;
    for (const QString& source : sources) {
        if (LastSlash(source) >= 0)
            ++counts[FolderView(source)];
    }
    TFolderListings listings;
    for (auto count = counts.cbegin(); count != counts.cend(); ++count) {
        if (count.value() < ListingThreshold)
            continue;
        auto listing = std::make_shared<TFolderListing>();
        if (ReadListing(count.key().toString(), *listing))
            listings.insert(count.key().toString(), std::move(listing));
    }
    return listings;
}

QList<TJournalIdentity> ListedIdentities(const QStringList& sources, const TFolderListings& listings) {
    QList<TJournalIdentity> identities(sources.size());
    QStringEncoder encoder(QStringEncoder::Utf8);
    QByteArray name;
    // A run's files come folder by folder: the folder is looked up again only when it changes.
    QStringView lastFolder;
    const TFolderListing* listing = nullptr;
    for (qsizetype i = 0; i < sources.size(); ++i) {
        const QString& source = sources.at(i);
        const qsizetype slash = LastSlash(source);
        if (slash < 0)
            continue;
        const QStringView folder = QStringView(source).left(std::max<qsizetype>(slash, 1));
        if (lastFolder.isNull() || folder != lastFolder) {
            const auto found = listings.constFind(folder.toString());
            listing = found == listings.constEnd() ? nullptr : found->get();
            lastFolder = folder;
        }
        if (!listing)
            continue;
        if (const quint64* inode = ListedInode(*listing, QStringView(source).mid(slash + 1), encoder, name))
            identities[i] = {listing->Device, *inode, -1, -1};
    }
    return identities;
}

QStringList JournalFilesNewestFirst(const QString& folder) {
    QStringList paths;
    const QStringList names = JournalFiles(folder);
    for (auto name = names.crbegin(); name != names.crend(); ++name)
        paths.append(folder + u'/' + *name);
    return paths;
}

bool ReadJournalFile(const QString& path, TJournalRun& run, TJournalDetail detail) {
    run.Path = path;
    const std::unique_ptr<QFile> file = Platform::OpenFile(path, Platform::TOpenMode::ReadRegular);
    return file && JournalFromBytes(file->readAll(), run, detail);
}

QList<TJournalRun> ListJournalRuns(const QString& folder, TJournalDetail detail) {
    QList<TJournalRun> runs;
    for (const QString& path : JournalFilesNewestFirst(folder)) {
        TJournalRun run;
        if (ReadJournalFile(path, run, detail))
            runs.append(std::move(run));
    }
    return runs;
}

TJournalUndoResult UndoJournalRun(const TJournalRun& run, const TJournalReport& report) {
    TJournalUndoResult result;
    const QString id = JournalId(run);
    const qsizetype count = run.Entries.size();
    QList<TUndoFile> files(count);
    // Phase 1 empties every place a file must return to, whatever order the run stopped in; phase 2 then
    // needs no order either.
    for (qsizetype i = 0; i < count; ++i) {
        const TJournalEntry& entry = run.Entries.at(i);
        if (!entry.Moved)
            continue;
        if (!HasIdentity(entry.Identity))
            files[i].Line = EngineStrings::UndoNotRecorded.arg(entry.Source);
        else
            ParkMovedFile(entry, UndoPath(entry, id, i), files[i]);
    }
    // Copies go before the moved files return: a copy may stand where one of them belongs.
    for (qsizetype i = 0; i < count; ++i) {
        const TJournalEntry& entry = run.Entries.at(i);
        if (entry.Moved)
            continue;
        if (entry.Identity.Size < 0 || entry.Identity.ModifiedNs < 0)
            files[i].Line = EngineStrings::UndoNotRecorded.arg(entry.Source);
        else
            RemoveCopy(entry, result, files[i]);
    }
    for (qsizetype i = 0; i < count; ++i) {
        TUndoFile& file = files[i];
        const TJournalEntry& entry = run.Entries.at(i);
        if (file.State == TUndoState::AtSource && file.Line.isEmpty())
            file.Line = EngineStrings::UndoAlreadyInPlace.arg(entry.Source);
        else if (file.State == TUndoState::AtUndoName)
            ReturnMovedFile(entry, UndoPath(entry, id, i), file);
        if (file.State == TUndoState::AtSource)
            ++result.Restored;
        else if (file.State == TUndoState::Failed)
            ++result.Failed;
        if (report)
            report(file.Line);
    }
    for (auto folder = run.NewFolders.crbegin(); folder != run.NewFolders.crend(); ++folder) {
        // A folder that holds anything now is the user's as well; it stays.
        if (Platform::FileIdentity(*folder).IsDir && Platform::RemoveFolder(*folder) && report)
            report(EngineStrings::UndoFolderRemoved.arg(*folder));
    }
    if (result.Failed == 0 && !run.Path.isEmpty())
        Platform::AppendLine(run.Path, EngineStrings::JournalUndone);
    return result;
}

namespace {
// Whether the last lines of a journal mark its run finished or undone, read from its last bytes only: markers
// are appended after the plan, and no other line is a single keyword.
bool EndsSettled(const QString& path) {
    const std::unique_ptr<QFile> file = Platform::OpenFile(path, Platform::TOpenMode::ReadRegular);
    constexpr qint64 TailBytes = 64;
    if (!file || (file->size() > TailBytes && !file->seek(file->size() - TailBytes)))
        return false;
    const QList<QByteArray> lines = file->read(TailBytes).split('\n');
    // The first piece may be the end of a longer line, the last one a marker cut short.
    return lines.size() > 2 && std::any_of(lines.begin() + 1, lines.end() - 1, [](const QByteArray& line) {
               return line == EngineStrings::JournalFinished || line == EngineStrings::JournalUndone;
           });
}
} // namespace

std::optional<TJournalRun> NewestInterruptedRun(const QString& folder) {
    for (const QString& path : JournalFilesNewestFirst(folder)) {
        if (EndsSettled(path))
            return std::nullopt;
        TJournalRun run;
        if (!ReadJournalFile(path, run, TJournalDetail::Summary))
            continue;
        if (run.Finished || run.Undone)
            return std::nullopt;
        return run;
    }
    return std::nullopt;
}

std::optional<TJournalRun> NewestJournalRun(const QString& folder,
                                            const std::function<bool(const TJournalRun&)>& accept,
                                            TJournalDetail detail) {
    for (const QString& path : JournalFilesNewestFirst(folder)) {
        TJournalRun run;
        if (!ReadJournalFile(path, run, TJournalDetail::Summary) || !accept(run))
            continue;
        if (detail == TJournalDetail::Summary || ReadJournalFile(path, run, detail))
            return run;
    }
    return std::nullopt;
}
