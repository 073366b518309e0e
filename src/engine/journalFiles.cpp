// Journals read back: lines checked as closely as they are written, entries decoded only when kept, and the
// journals of a folder found by the numbers of their names.
#include "engine/journalFiles.h"

#include "base/pathParts.h"

#include "engine/engineStrings.h"
#include "platform/fileOpen.h"
#include "platform/fileOps.h"
#include "platform/stateFolder.h"

#include <QDir>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <vector>

namespace {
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

// Whether a journal line says the run finished or was undone.
bool IsSettledMarker(const QByteArray& line) {
    return line == EngineStrings::JournalFinished || line == EngineStrings::JournalUndone ||
           line.startsWith(QByteArray(EngineStrings::JournalUndone + '\t'));
}
} // namespace

// A journal's name: a number one above the highest of the folder, so that names tell the order the journals
// were written in whatever the clock said.
QString JournalFileName(quint64 number) {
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
QStringList JournalFileNames(const QString& folder) {
    QStringList names =
        QDir(folder).entryList({EngineStrings::JournalPrefix + u'*' + EngineStrings::JournalSuffix},
                               QDir::Files | QDir::Hidden, QDir::Name);
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return JournalNumber(a) < JournalNumber(b); });
    return names;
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

QStringList JournalFilesNewestFirst(const QString& folder) {
    QStringList paths;
    const QStringList names = JournalFileNames(folder);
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
    QString name = Base::NameOfPath(path).toString();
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
