// Moves of consecutive files of a run, made on a thread of their own one file ahead of the run, which writes
// the records of the file before meanwhile: the kernel's renames and the run's own work overlap.
#pragma once

#include "platform/fileOps.h"

#include <QString>
#include <atomic>
#include <thread>
#include <vector>

class TMoveAhead {
public:
    struct TItem {
        QString SourceName;
        QString TargetName;
    };
    struct TOutcome {
        bool Ok = false;
        Platform::TFileError Error;
    };

    // Starts moving the items in order from `from` into `to`, never replacing a file; it stops at the first
    // move that fails. Both folders stay open and unchanged until the object is gone.
    TMoveAhead(const Platform::TFolder& from, const Platform::TFolder& to, std::vector<TItem> items);
    ~TMoveAhead();
    TMoveAhead(const TMoveAhead&) = delete;
    TMoveAhead& operator=(const TMoveAhead&) = delete;

    int Size() const { return int(FItems.size()); }
    // Waits for item `k`: its outcome once it was moved or tried; null when the moves stopped before it.
    // Items are taken in order.
    const TOutcome* Take(int k);
    // The records of item `k` are written; the item after the next may be moved.
    void Written(int k);
    // No further moves; returns how many items were moved or tried.
    int Stop();
    // The outcome of an item tried, once the moves stopped.
    const TOutcome& Outcome(int k) const { return FOutcomes[size_t(k)]; }
    // Asks for a stop without waiting for it.
    void RequestStop();

private:
    void Work();

    const Platform::TFolder& FFrom;
    const Platform::TFolder& FTo;
    const std::vector<TItem> FItems;
    std::vector<TOutcome> FOutcomes;
    // Twice the items tried, plus one once the worker stopped.
    std::atomic<int> FTried{0};
    // The items written, plus StopBit once a stop was asked for.
    std::atomic<int> FWritten{0};
    std::thread FThread;
};
