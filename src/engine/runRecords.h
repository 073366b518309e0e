// What a real run records for its undo: the journal (its plan on disk before the first file is touched, then
// what became of each file) and the undo records of the project.
#pragma once

#include "engine/runJournal.h"
#include "engine/runPlan.h"
#include "platform/stateFolder.h"

#include <QList>
#include <QString>
#include <functional>
#include <future>
#include <optional>

struct TRunInput;
struct TRunResult;

class TRunRecords {
public:
    TRunRecords(TRunResult& result, QString journalFolder);
    // Waits for the work begun ahead before the journal goes.
    ~TRunRecords();
    TRunRecords(const TRunRecords&) = delete;
    TRunRecords& operator=(const TRunRecords&) = delete;

    // For a long run: the journal's file is made and the identities of the sources (in list order) are read
    // on a thread of their own while the run works out the names.
    void PrepareAhead(std::function<QStringList()> sources);
    // The plan on disk: every file that will be copied or moved, in the order it will be, with the temporary
    // name of a ring's first file and the folders the run may make (and those made for it before). True with
    // nothing to write; false with `errorText` when it cannot be written, and the run touches nothing.
    bool Begin(const TRunPlan& plan, const TRunInput& input, QString* errorText);

    // Whether the file has an entry in the journal's plan.
    bool HasEntry(int file) const { return file >= 0 && file < FEntryOf.size() && FEntryOf[file] >= 0; }
    // The file was copied or moved: its undo record (`moved`: moved, else copied), and in the journal the
    // copy's identity (`made`, where it was read) and whether a file at the target was replaced.
    void Done(int file, const TPlannedFile& planned, bool moved, const Platform::TFileIdentity& made,
              bool replaced);
    // A file of a ring that went back to its own name: its undo record goes.
    void Undone(const TPlannedFile& planned);
    // The run has reached its end, however it ended: the journal says so.
    void Finish();

private:
    void WaitForAhead();

    TRunResult& FResult;
    const QString FFolder;
    std::optional<TRunJournal> FJournal;
    // Per file, its entry in the journal's plan; -1 for files the plan does not hold.
    QList<int> FEntryOf;
    // The identity of each listed file (by its index), read ahead; it uses FJournal.
    std::future<QList<TJournalIdentity>> FSourceFacts;
};
