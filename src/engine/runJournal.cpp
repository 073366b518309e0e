// The journal's writer: the plan as tab-separated UTF-8 lines streamed through a small buffer into its file,
// the outcomes appended in blocks, and the identities of the files read folder by folder.
#include "engine/runJournal.h"

#include "base/parallelFor.h"
#include "base/pathParts.h"
#include "engine/engineStrings.h"
#include "engine/folderOfPaths.h"
#include "engine/journalFiles.h"
#include "platform/fileOps.h"
#include "platform/stateFolder.h"

#include <QDateTime>
#include <QStringEncoder>
#include <array>
#include <charconv>
#include <cstring>
#include <functional>

namespace {
constexpr int KeptJournals = 20;
// Outcomes are handed to the system in blocks of about this size, and at the end of the run.
constexpr qsizetype OutcomeBlockBytes = 32 * 1024;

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

TJournalIdentity IdentityOf(const Platform::TFileIdentity& found) {
    if (!found.Exists)
        return {};
    return {found.Device, found.Inode, found.Size, found.ModifiedNs, found.BirthNs, -1};
}

// Identities of paths, each folder opened once while its files follow each other (a run's files mostly come
// folder by folder), so that the system walks no path per file.
class TIdentityReader {
public:
    TJournalIdentity Of(const QString& path) {
        if (Base::LastSlashOf(path) < 0)
            return {};
        QString name;
        const Platform::TFolder* const folder = FFolders.Open(path, name);
        return IdentityOf(folder ? Platform::FileIdentityIn(*folder, name) : Platform::FileIdentity(path));
    }

private:
    TFolderOfPaths FFolders;
};

// Below this many files a thread of its own costs more than the stat calls it would share.
constexpr qsizetype IdentitiesPerThread = 4096;

void FillIdentities(QList<TJournalEntry>& entries, bool onlyMissing) {
    TJournalEntry* const data = entries.data(); // detached once, before the threads write to it
    Base::ParallelFor(entries.size(), IdentitiesPerThread,
                      [data, onlyMissing](qsizetype first, qsizetype last) {
                          TIdentityReader reader;
                          for (qsizetype i = first; i < last; ++i) {
                              if (!onlyMissing || !data[i].Identity.IsKnown())
                                  data[i].Identity = reader.Of(data[i].Source);
                          }
                      });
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
    const QStringList names = JournalFileNames(FFolder);
    quint64 number = (names.isEmpty() ? 0 : JournalNumber(names.last())) + 1;
    for (int attempt = 0; attempt <= 100; ++attempt, ++number) {
        const QString path = FFolder + u'/' + JournalFileName(number);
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
    const QStringList names = JournalFileNames(FFolder);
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
