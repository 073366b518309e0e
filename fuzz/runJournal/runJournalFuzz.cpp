// Fuzz target: any bytes as a run's journal are refused or read, a summary accepts exactly what a full read
// accepts, and what was read writes out and reads back the same.
#include "engine/journalFiles.h"
#include "engine/runJournal.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    TJournalRun run;
    TJournalRun summary;
    const bool read = JournalFromBytes(bytes, run);
    // Undo picks its run by the summary and then reads it in full: both must agree on every input.
    if (JournalFromBytes(bytes, summary, TJournalDetail::Summary) != read)
        std::abort();
    if (!read)
        return 0;
    if (summary.FileCount != run.Entries.size() || summary.Finished != run.Finished ||
        summary.Undone != run.Undone || summary.ProjectFileName != run.ProjectFileName)
        std::abort();
    const QByteArray written = JournalToBytes(run);
    TJournalRun again;
    if (!JournalFromBytes(written, again) || JournalToBytes(again) != written)
        std::abort();
    return 0;
}
