// The journal as tab-separated UTF-8 lines streamed through a small buffer into its file, the outcomes
// appended in blocks, identities read folder by folder, and undo in two passes through fixed undo names, so
// that it may stop anywhere and run again.
#include "engine/runJournal.h"

#include "base/parallelFor.h"
#include "base/pathParts.h"
#include "engine/engineStrings.h"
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
// Outcomes are handed to the system in blocks of about this size, and at the end of the run.
constexpr qsizetype OutcomeBlockBytes = 32 * 1024;

qsizetype LastSlash(const QString& path) {
    return Base::LastSlashOf(path);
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

template <typename TInt> void AppendNumber(QByteArray& bytes, TInt value) {
    char digits[24];
    const char* const end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    bytes.append(digits, end - digits);
}

// An outcome line: entry `index` done (with the identity of the copy it made), or its target replaced.
void AppendOutcome(QByteArray& bytes, qsizetype index, bool replaced, const TJournalIdentity* made) {
    bytes.append(replaced ? EngineStrings::JournalReplaced : EngineStrings::JournalDone);
    bytes.append('\t');
    AppendNumber(bytes, index);
    if (made && !replaced) {
        bytes.append('\t');
        AppendNumber(bytes, made->Device);
        bytes.append('\t');
        AppendNumber(bytes, made->Inode);
        for (const qint64 value : {made->Size, made->ModifiedNs, made->BirthNs, made->ChangedNs}) {
            bytes.append('\t');
            AppendNumber(bytes, value);
        }
    }
    bytes.append('\n');
}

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
        out.Number(entry.Identity.BirthNs);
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
    if (run.RecordsOutcomes) {
        out.Raw(EngineStrings::JournalOutcomes);
        out.EndLine();
    }
    if (run.MayOverwrite) {
        out.Raw(EngineStrings::JournalOverwrite);
        out.EndLine();
    }
    out.Raw(EngineStrings::JournalPlanned);
    out.EndLine();
    QByteArray outcome;
    for (qsizetype i = 0; i < run.Entries.size(); ++i) {
        const TJournalEntry& entry = run.Entries.at(i);
        outcome.clear();
        if (entry.Done)
            AppendOutcome(outcome, i, false, entry.Made ? &*entry.Made : nullptr);
        if (entry.Replaced)
            AppendOutcome(outcome, i, true, nullptr);
        if (!outcome.isEmpty()) {
            out.Reserve(outcome.size());
            out.Raw(outcome);
        }
    }
    out.Reserve(0);
    if (run.Finished) {
        out.Raw(EngineStrings::JournalFinished);
        out.EndLine();
    }
    if (run.Undone) {
        out.Raw(EngineStrings::JournalUndone);
        if (run.MissingCount > 0) {
            out.Tab();
            out.Number(run.MissingCount);
        }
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

// One entry line; `keepTexts` false checks its paths without decoding them. Lines of older versions have no
// birth time.
bool ReadEntry(TJournalReader& reader, TJournalEntry& entry, bool keepTexts) {
    const qsizetype fields = reader.FieldCount();
    if (fields != 8 && fields != 9)
        return false;
    if (reader.Field(0) == EngineStrings::JournalMoved)
        entry.Moved = true;
    else if (reader.Field(0) == EngineStrings::JournalCopied)
        entry.Moved = false;
    else
        return false;
    TJournalIdentity& id = entry.Identity;
    const qsizetype path = fields - 3;
    const bool numbers = reader.Number(1, id.Device) && reader.Number(2, id.Inode) &&
                         reader.Number(3, id.Size) && reader.Number(4, id.ModifiedNs) &&
                         (fields == 8 || reader.Number(5, id.BirthNs));
    return numbers && id.Size >= -1 && id.ModifiedNs >= -1 && id.BirthNs >= -1 &&
           reader.Path(path, keepTexts ? &entry.Source : nullptr) &&
           reader.Path(path + 1, keepTexts ? &entry.Target : nullptr) &&
           reader.Path(path + 2, keepTexts ? &entry.Temporary : nullptr, true);
}

// An outcome line after the plan: false when it is none. `index` is checked against the plan by the caller.
bool ReadOutcome(const TJournalReader& reader, qint64& index, bool& replaced,
                 std::optional<TJournalIdentity>& made) {
    replaced = reader.Field(0) == EngineStrings::JournalReplaced;
    const qsizetype fields = reader.FieldCount();
    if (replaced ? fields != 2
                 : (reader.Field(0) != EngineStrings::JournalDone || (fields != 2 && fields != 8)))
        return false;
    if (!reader.Number(1, index))
        return false;
    made.reset();
    if (fields == 2)
        return true;
    TJournalIdentity id;
    if (!reader.Number(2, id.Device) || !reader.Number(3, id.Inode) || !reader.Number(4, id.Size) ||
        !reader.Number(5, id.ModifiedNs) || !reader.Number(6, id.BirthNs) ||
        !reader.Number(7, id.ChangedNs) || id.Size < -1 || id.ModifiedNs < -1 || id.BirthNs < -1 ||
        id.ChangedNs < -1)
        return false;
    made = id;
    return true;
}

TJournalIdentity IdentityOf(const Platform::TFileIdentity& found) {
    if (!found.Exists)
        return {};
    return {found.Device, found.Inode, found.Size, found.ModifiedNs, found.BirthNs, -1};
}

QStringView FolderView(const QString& path) {
    return Base::FolderOfPath(path);
}

// Identities of paths, each folder opened once while its files follow each other (a run's files mostly come
// folder by folder), so that the system walks no path per file.
class TIdentityReader {
public:
    TJournalIdentity Of(const QString& path) {
        const qsizetype slash = LastSlash(path);
        if (slash < 0)
            return {};
        const QStringView folder = FolderView(path);
        if (FFolderPath.isNull() || folder != FFolderPath) {
            FFolderPath = folder.toString();
            FFolder.Close();
            Platform::OpenFolder(FFolderPath, FFolder);
        }
        if (!FFolder.IsOpen())
            return IdentityOf(Platform::FileIdentity(path));
        return IdentityOf(Platform::FileIdentityIn(FFolder, path.mid(slash + 1)));
    }

private:
    QString FFolderPath;
    Platform::TFolder FFolder;
};

// Below this many files a thread of its own costs more than the stat calls it would share.
constexpr qsizetype IdentitiesPerThread = 4096;

void FillIdentities(QList<TJournalEntry>& entries, bool onlyMissing) {
    TJournalEntry* const data = entries.data(); // detached once, before the threads write to it
    Base::ParallelFor(entries.size(), IdentitiesPerThread,
                      [data, onlyMissing](qsizetype first, qsizetype last) {
                          TIdentityReader reader;
                          for (qsizetype i = first; i < last; ++i) {
                              if (!onlyMissing || !HasIdentity(data[i].Identity))
                                  data[i].Identity = reader.Of(data[i].Source);
                          }
                      });
}

// A journal's name: a number one above the highest of the folder, so that names tell the order the journals
// were written in whatever the clock said.
QString JournalName(quint64 number) {
    return EngineStrings::JournalPrefix + QString::number(number) + EngineStrings::JournalSuffix;
}

// The number of a journal's name; 0 for the names of older versions (a start time), which come before.
quint64 JournalNumber(QStringView name) {
    const QStringView stem =
        name.mid(EngineStrings::JournalPrefix.size(),
                 name.size() - EngineStrings::JournalPrefix.size() - EngineStrings::JournalSuffix.size());
    bool ok = false;
    const quint64 number = stem.toULongLong(&ok);
    return ok && !stem.startsWith(u'+') ? number : 0;
}

// The journal files of the folder, oldest first: numbered ones by number after the older names by name.
QStringList JournalFiles(const QString& folder) {
    QStringList names =
        QDir(folder).entryList({EngineStrings::JournalPrefix + u'*' + EngineStrings::JournalSuffix},
                               QDir::Files | QDir::Hidden, QDir::Name);
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return JournalNumber(a) < JournalNumber(b); });
    return names;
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

// Whether two birth times may be of the same file: equal, or one of them not known.
bool SameBirth(qint64 recorded, qint64 found) {
    return recorded < 0 || found < 0 || recorded == found;
}

enum class TMatch {
    None,    // nothing of the entry's there (no file, a folder, another inode)
    Changed, // its inode, but not its size, time or birth: the inode was reused, or the file was changed
    Entry,
};

// Whether the file at a place is the entry's moved file: its device, inode, size, modification and birth
// time; a file moved to another file system (copied there, so with a new inode) by its size and times.
TMatch MatchMoved(const TJournalEntry& entry, const Platform::TFileIdentity& found) {
    if (!found.Exists || found.IsDir)
        return TMatch::None;
    const TJournalIdentity& id = entry.Identity;
    const bool facts =
        (id.Size < 0 || found.Size == id.Size) && (id.ModifiedNs < 0 || found.ModifiedNs == id.ModifiedNs);
    if (found.Device == id.Device && found.Inode == id.Inode)
        return facts && SameBirth(id.BirthNs, found.BirthNs) ? TMatch::Entry : TMatch::Changed;
    const bool crossed = found.Device != id.Device && found.IsFile && id.Size >= 0 && id.ModifiedNs >= 0;
    return crossed && facts ? TMatch::Entry : TMatch::None;
}

enum class TUndoState {
    Untouched, // nothing to do
    AtSource,
    AtUndoName,
    Failed,
    Missing, // not found, or not the run's file any more: left alone
};

struct TUndoFile {
    TUndoState State = TUndoState::Untouched;
    QString FoundAt;
    QString Line;
};

// Phase 1 for one moved file: out of every place another file may need, onto its undo name.
void ParkMovedFile(const TJournalEntry& entry, const QString& undoPath, TUndoFile& file) {
    if (MatchMoved(entry, Platform::FileIdentity(entry.Source)) == TMatch::Entry) {
        file.State = TUndoState::AtSource;
        return;
    }
    if (MatchMoved(entry, Platform::FileIdentity(undoPath)) == TMatch::Entry) {
        file.State = TUndoState::AtUndoName;
        file.FoundAt = undoPath;
        return;
    }
    bool changed = false;
    for (const QString& place : {entry.Temporary, entry.Target}) {
        if (place.isEmpty() || place == entry.Source)
            continue;
        const TMatch match = MatchMoved(entry, Platform::FileIdentity(place));
        changed = changed || match == TMatch::Changed;
        if (match != TMatch::Entry)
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
    file.State = TUndoState::Missing;
    file.Line = changed ? EngineStrings::UndoNotTheRunsFile.arg(entry.Target)
                        : EngineStrings::UndoNotFound.arg(entry.Source, entry.Target);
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

// Whether the file at a copy's target is the copy the run made and recorded: the same inode, size and times
// (the change time too: a copy written to or renamed since is no longer only the run's).
bool IsRecordedCopy(const TJournalIdentity& made, const Platform::TFileIdentity& found) {
    return found.IsFile && found.Device == made.Device && found.Inode == made.Inode &&
           found.Size == made.Size && found.ModifiedNs == made.ModifiedNs &&
           found.ChangedNs == made.ChangedNs && SameBirth(made.BirthNs, found.BirthNs);
}

// Journals of older versions: a copy goes only while it has the size and time its source had, and is not
// the source itself.
bool IsPlannedCopy(const TJournalEntry& entry, const Platform::TFileIdentity& found) {
    const TJournalIdentity& id = entry.Identity;
    const Platform::TFileIdentity source = Platform::FileIdentity(entry.Source);
    const bool isSource = (found.Device == id.Device && found.Inode == id.Inode) ||
                          (source.Exists && found.Device == source.Device && found.Inode == source.Inode);
    return found.IsFile && !isSource && found.Size == id.Size && found.ModifiedNs == id.ModifiedNs;
}

void RemoveCopy(const TJournalEntry& entry, TJournalUndoResult& result, TUndoFile& file) {
    const Platform::TFileIdentity found = Platform::FileIdentity(entry.Target);
    if (!found.Exists) {
        ++result.Restored;
        file.Line = EngineStrings::UndoCopyGone.arg(entry.Target);
        return;
    }
    if (entry.Made ? !IsRecordedCopy(*entry.Made, found) : !IsPlannedCopy(entry, found)) {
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

// What undo does with an entry: everything of a journal that records no outcomes; of one that does, what the
// run did, and where it did not reach its end also every move (found by its identity, wherever the kill
// left it) and every copy it may have made.
bool Considered(const TJournalRun& run, const TJournalEntry& entry) {
    return !run.RecordsOutcomes || entry.Done || !run.Finished;
}

// Whether a journal line says the run finished or was undone.
bool IsSettledMarker(const QByteArray& line) {
    return line == EngineStrings::JournalFinished || line == EngineStrings::JournalUndone ||
           line.startsWith(QByteArray(EngineStrings::JournalUndone + '\t'));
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
        } else if (in.Is(EngineStrings::JournalOutcomes, 1)) {
            run.RecordsOutcomes = true;
        } else if (in.Is(EngineStrings::JournalOverwrite, 1)) {
            run.MayOverwrite = true;
        } else {
            QString folder;
            if (!in.Is(EngineStrings::JournalFolder, 2) || !in.Path(1, &folder))
                return false;
            run.NewFolders.append(folder);
        }
    }
    if (!planned)
        return false;
    // A line cut short by a crash while it was appended (its first bytes, or zeros where the system had not
    // written them yet) is no damage to the plan: it is as if not written. The next line starts a new line.
    static const std::array<const QByteArray*, 4> Keywords = {
        &EngineStrings::JournalFinished, &EngineStrings::JournalUndone, &EngineStrings::JournalDone,
        &EngineStrings::JournalReplaced};
    const auto cutShort = [&in] {
        const QByteArrayView line = in.Field(0);
        const bool zeros =
            !line.isEmpty() && std::all_of(line.begin(), line.end(), [](char c) { return c == 0; });
        const bool keywordStart =
            in.FieldCount() == 1 && std::any_of(Keywords.begin(), Keywords.end(),
                                                [&line](const QByteArray* k) { return k->startsWith(line); });
        // An outcome or mark cut inside its numbers (which can only make fewer files the run's own).
        const bool numbersCut = in.FieldCount() > 1 && in.FieldCount() < 8 &&
                                (line == EngineStrings::JournalDone || line == EngineStrings::JournalUndone);
        return (in.FieldCount() == 1 && zeros) || keywordStart || numbersCut;
    };
    while (in.NextLine()) {
        qint64 index = -1;
        bool replaced = false;
        std::optional<TJournalIdentity> made;
        int missing = 0;
        if (in.Is(EngineStrings::JournalFinished, 1)) {
            run.Finished = true;
        } else if (in.Is(EngineStrings::JournalUndone, 1)) {
            run.Undone = true;
            run.MissingCount = 0;
        } else if (in.Is(EngineStrings::JournalUndone, 2) && in.Number(1, missing) && missing > 0) {
            run.Undone = true;
            run.MissingCount = missing;
        } else if (ReadOutcome(in, index, replaced, made)) {
            if (index < 0 || index >= files)
                return false;
            if (keepEntries) {
                TJournalEntry& entry = run.Entries[index];
                if (replaced) {
                    entry.Replaced = true;
                } else {
                    entry.Done = true;
                    entry.Made = made;
                }
            }
        } else if (!cutShort()) {
            return false;
        }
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
    if (!CreateFile(*file, &error) || !file->SyncName(&error)) {
        if (errorText)
            *errorText = EngineStrings::MsgJournalNotWritten.arg(error.Text());
        return false;
    }
    FFile = std::move(file);
    FStartedMs = startedMs;
    return true;
}

bool TRunJournal::Begin(TJournalRun& run, QString* errorText) {
    run.Path.clear();
    const bool prepared = FFile != nullptr;
    if (prepared)
        run.StartedMs = FStartedMs;
    else if (run.StartedMs == 0)
        run.StartedMs = QDateTime::currentMSecsSinceEpoch();
    FillIdentities(run.Entries, true);
    run.Finished = false;
    run.Undone = false;
    run.MissingCount = 0;
    run.FileCount = run.Entries.size();
    Platform::TFileError error;
    const std::unique_ptr<Platform::TDurableFile> file =
        prepared ? std::move(FFile) : std::make_unique<Platform::TDurableFile>();
    const auto sink = [&file, &error](const char* data, qsizetype size) {
        return file->Write(data, size, &error);
    };
    if ((!prepared && !CreateFile(*file, &error)) || !WriteJournal(run, sink) || !file->Commit(&error)) {
        FPreparedPath.clear();
        if (errorText)
            *errorText = EngineStrings::MsgJournalNotWritten.arg(error.Text());
        return false;
    }
    FPath = FPreparedPath;
    FPreparedPath.clear();
    FOutcomes.clear();
    run.Path = FPath;
    // Only now: a run that never writes its plan takes no older journal's place.
    RemoveOldest();
    return true;
}

bool TRunJournal::CreateFile(Platform::TDurableFile& file, Platform::TFileError* error) {
    // One above the highest number of the folder; a run of another process that takes it first makes this
    // one take the next.
    const QStringList names = JournalFiles(FFolder);
    quint64 number = (names.isEmpty() ? 0 : JournalNumber(names.last())) + 1;
    for (int attempt = 0; attempt <= 100; ++attempt, ++number) {
        const QString path = FFolder + u'/' + JournalName(number);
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

void TRunJournal::RecordDone(qsizetype index, const TJournalIdentity* made, bool replaced) {
    if (FPath.isEmpty())
        return;
    AppendOutcome(FOutcomes, index, false, made);
    if (replaced)
        AppendOutcome(FOutcomes, index, true, nullptr);
    if (FOutcomes.size() >= OutcomeBlockBytes)
        AppendOutcomes();
}

void TRunJournal::AppendOutcomes() {
    if (FOutcomes.isEmpty())
        return;
    FOutcomes.chop(1); // the line end AppendLine adds
    Platform::AppendLine(FPath, FOutcomes);
    FOutcomes.clear();
}

void TRunJournal::MarkFinished() {
    if (FPath.isEmpty())
        return;
    AppendOutcomes();
    Platform::AppendLine(FPath, EngineStrings::JournalFinished);
}

void FillJournalIdentities(QList<TJournalEntry>& entries) {
    FillIdentities(entries, false);
}

QList<TJournalIdentity> SourceIdentities(const QStringList& sources) {
    QList<TJournalIdentity> identities(sources.size());
    TJournalIdentity* const data = identities.data();
    // A stat call per file waits on the kernel: the cores share them, each range with its folders opened
    // once.
    Base::ParallelFor(sources.size(), IdentitiesPerThread, [data, &sources](qsizetype first, qsizetype last) {
        TIdentityReader reader;
        for (qsizetype i = first; i < last; ++i)
            data[i] = reader.Of(sources.at(i));
    });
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

bool IsJournalWithoutPlan(const QString& path) {
    const Platform::TFileIdentity found = Platform::FileIdentity(path);
    return found.IsFile && found.Size == 0;
}

QString JournalRunId(const QString& path) {
    QString name = path.mid(LastSlash(path) + 1);
    if (name.startsWith(EngineStrings::JournalPrefix))
        name.remove(0, EngineStrings::JournalPrefix.size());
    if (name.endsWith(EngineStrings::JournalSuffix))
        name.chop(EngineStrings::JournalSuffix.size());
    return name;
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
    QList<bool> considered(count);
    for (qsizetype i = 0; i < count; ++i)
        considered[i] = Considered(run, run.Entries.at(i));
    // Phase 1 empties every place a file must return to, whatever order the run stopped in; phase 2 then
    // needs no order either.
    for (qsizetype i = 0; i < count; ++i) {
        const TJournalEntry& entry = run.Entries.at(i);
        if (!entry.Moved || !considered[i])
            continue;
        if (!HasIdentity(entry.Identity))
            files[i].Line = EngineStrings::UndoNotRecorded.arg(entry.Source);
        else
            ParkMovedFile(entry, UndoPath(entry, id, i), files[i]);
    }
    // Copies go before the moved files return: a copy may stand where one of them belongs.
    for (qsizetype i = 0; i < count; ++i) {
        const TJournalEntry& entry = run.Entries.at(i);
        if (entry.Moved || !considered[i])
            continue;
        if (run.RecordsOutcomes && !entry.Made) {
            // The run did not get to record it: whatever is there now is left as it is.
            considered[i] = Platform::FileIdentity(entry.Target).Exists;
            if (considered[i]) {
                ++result.Kept;
                files[i].Line = EngineStrings::UndoCopyUnrecorded.arg(entry.Target);
            }
        } else if (!entry.Made && (entry.Identity.Size < 0 || entry.Identity.ModifiedNs < 0)) {
            files[i].Line = EngineStrings::UndoNotRecorded.arg(entry.Source);
        } else {
            RemoveCopy(entry, result, files[i]);
        }
    }
    for (qsizetype i = 0; i < count; ++i) {
        if (!considered[i])
            continue;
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
        else if (file.State == TUndoState::Missing)
            ++result.Missing;
        if (report)
            report(file.Line);
        if (entry.Replaced) {
            ++result.Lost;
            if (report)
                report(EngineStrings::UndoReplacedLost.arg(entry.Target));
        }
    }
    result.LostUnknown = run.MayOverwrite && run.RecordsOutcomes && !run.Finished;
    if (result.LostUnknown && report)
        report(EngineStrings::UndoMayHaveReplaced);
    for (auto folder = run.NewFolders.crbegin(); folder != run.NewFolders.crend(); ++folder) {
        // A folder that holds anything now is the user's as well; it stays.
        if (Platform::FileIdentity(*folder).IsDir && Platform::RemoveFolder(*folder) && report)
            report(EngineStrings::UndoFolderRemoved.arg(*folder));
    }
    // Files missing stay missing, and what was replaced stays lost: the run is undone as far as it can be,
    // and the next undo goes on to the run before it. A file found but not put back keeps it open.
    if (result.Failed == 0 && !run.Path.isEmpty()) {
        QByteArray mark = EngineStrings::JournalUndone;
        if (result.Missing > 0)
            mark += '\t' + QByteArray::number(result.Missing);
        Platform::TFileError error;
        if (!Platform::AppendLine(run.Path, mark, &error))
            result.MarkError = error.Text();
    }
    return result;
}

namespace {
// Whether the last lines of a journal mark its run finished or undone, read from its last bytes only: markers
// are appended after the plan and its outcomes, and no other line is a single keyword.
bool EndsSettled(const QString& path) {
    const std::unique_ptr<QFile> file = Platform::OpenFile(path, Platform::TOpenMode::ReadRegular);
    constexpr qint64 TailBytes = 64;
    if (!file || (file->size() > TailBytes && !file->seek(file->size() - TailBytes)))
        return false;
    const QList<QByteArray> lines = file->read(TailBytes).split('\n');
    // The first piece may be the end of a longer line, the last one a marker cut short.
    return lines.size() > 2 && std::any_of(lines.begin() + 1, lines.end() - 1, IsSettledMarker);
}
} // namespace

std::optional<TJournalRun> NewestInterruptedRun(const QString& folder) {
    for (const QString& path : JournalFilesNewestFirst(folder)) {
        if (IsJournalWithoutPlan(path))
            continue;
        if (EndsSettled(path))
            return std::nullopt;
        TJournalRun run;
        if (!ReadJournalFile(path, run, TJournalDetail::Summary) || run.Finished || run.Undone)
            return std::nullopt;
        return run;
    }
    return std::nullopt;
}

std::optional<TJournalRun> NewestJournalRun(const QString& folder,
                                            const std::function<bool(const TJournalRun&)>& accept,
                                            TJournalDetail detail, QString* unreadable) {
    for (const QString& path : JournalFilesNewestFirst(folder)) {
        if (IsJournalWithoutPlan(path))
            continue;
        TJournalRun run;
        if (!ReadJournalFile(path, run, TJournalDetail::Summary) ||
            (detail != TJournalDetail::Summary && accept(run) && !ReadJournalFile(path, run, detail))) {
            if (unreadable)
                *unreadable = path;
            return std::nullopt;
        }
        if (accept(run))
            return run;
    }
    return std::nullopt;
}
