// Moves made ahead of the run on a thread of their own, in stretches of plain moves between two open folders.
#include "engine/moveAhead.h"

#include "base/pathParts.h"
#include "engine/runFolders.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace {
// How many moves may wait for their records: at most this many files are moved but not yet logged. Either
// side sleeps for a stretch of this size, so they wake each other once a stretch, not once a file.
constexpr int Lead = 64;
constexpr int Stretch = 16;

void Relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

// A count one thread raises and the other waits for, closed once no more comes. The waiter tells how far it
// wants the count before it sleeps, and the raiser wakes it only once it is there: a wait-and-wake per
// stretch of files instead of per file, and no thread spins for long on a machine with other work to do.
class TProgressCount {
public:
    // Only one thread raises and closes a count.
    void Raise(int count) {
        const int closed = FValue.load(std::memory_order_relaxed) & ClosedBit;
        FValue.store(count | closed, std::memory_order_seq_cst);
        if (count >= FWanted.load(std::memory_order_seq_cst))
            FValue.notify_one();
    }
    void Close() {
        FValue.fetch_or(ClosedBit, std::memory_order_seq_cst);
        FValue.notify_one();
    }
    struct TState {
        int Count;
        bool Closed;
    };
    TState Load() const { return Split(FValue.load(std::memory_order_acquire)); }
    // The state once the count reached `count` or was closed; a sleeping wait lasts until `wanted` (at least
    // `count`) or the close.
    TState Await(int count, int wanted) {
        const auto ready = [count](TState s) { return s.Closed || s.Count >= count; };
        // The other side is usually a move or a record away: a short spin spares both a system call.
        for (int spin = 0; spin < 64; ++spin) {
            if (const TState s = Load(); ready(s))
                return s;
            Relax();
        }
        FWanted.store(wanted, std::memory_order_seq_cst);
        TState s;
        for (;;) {
            const int value = FValue.load(std::memory_order_seq_cst);
            s = Split(value);
            if (ready(s))
                break;
            FValue.wait(value, std::memory_order_seq_cst);
        }
        FWanted.store(NobodyWaits, std::memory_order_relaxed);
        return s;
    }

private:
    static constexpr int ClosedBit = 1 << 30;
    static constexpr int NobodyWaits = ClosedBit;
    static TState Split(int value) { return {value & ~ClosedBit, (value & ClosedBit) != 0}; }

    std::atomic<int> FValue{0};
    std::atomic<int> FWanted{NobodyWaits};
};
} // namespace

// One stretch of moves, in order from one folder into another, never replacing a file; it stops at the first
// move that fails. Its thread is joined before the object goes, so it never outlives the folders or items.
class TMoveAhead::TBatch {
public:
    struct TItem {
        QString SourceName;
        QString TargetName;
    };

    TBatch(const Platform::TFolder& from, const Platform::TFolder& to, std::vector<TItem> items)
        : FFrom(from)
        , FTo(to)
        , FItems(std::move(items))
        , FOutcomes(FItems.size())
        , FThread([this] { Work(); }) {}
    ~TBatch() { Stop(); }
    TBatch(const TBatch&) = delete;
    TBatch& operator=(const TBatch&) = delete;

    int Size() const { return int(FItems.size()); }
    // Waits for item `k`: its outcome once it was moved or tried; null when the moves stopped before it.
    // Items are taken in order.
    const TOutcome* Take(int k) {
        const auto tried = FTried.Await(k + 1, std::min(k + Stretch, Size()));
        return tried.Count > k ? &FOutcomes[size_t(k)] : nullptr;
    }
    // The records of item `k` are written; the moves may go on up to `Lead` items past it.
    void Written(int k) { FWritten.Raise(k + 1); }
    // Asks for a stop without waiting for it.
    void RequestStop() { FWritten.Close(); }
    // No further moves; returns how many items were moved or tried.
    int Stop() {
        RequestStop();
        if (FThread.joinable())
            FThread.join();
        return FTried.Load().Count;
    }
    // The outcome of an item tried, once the moves stopped.
    const TOutcome& Outcome(int k) const { return FOutcomes[size_t(k)]; }

private:
    void Work() {
        int tried = 0;
        for (const TItem& item : FItems) {
            const int needed = tried - Lead + 1;
            if (FWritten.Await(needed, needed + Stretch - 1).Closed)
                break;
            TOutcome& outcome = FOutcomes[size_t(tried)];
            outcome.Ok =
                Platform::MoveFileNoReplaceInto(FFrom, item.SourceName, FTo, item.TargetName, &outcome.Error);
            FTried.Raise(++tried);
            if (!outcome.Ok)
                break;
        }
        FTried.Close();
    }

    const Platform::TFolder& FFrom;
    const Platform::TFolder& FTo;
    const std::vector<TItem> FItems;
    std::vector<TOutcome> FOutcomes;
    // The items tried; closed once the worker stopped.
    TProgressCount FTried;
    // The items written; closed once a stop was asked for.
    TProgressCount FWritten;
    std::thread FThread;
};

TMoveAhead::TMoveAhead(TRunMovesView view)
    : FView(std::move(view)) {}

TMoveAhead::~TMoveAhead() {
    Settle();
}

bool TMoveAhead::InBatch(qsizetype step) const {
    return FBatch && step >= FFirstStep && step < FFirstStep + FBatch->Size();
}

void TMoveAhead::Begin(qsizetype step, const std::function<bool()>& cancelRequested) {
    FCurrent = nullptr;
    if (!InBatch(step))
        return;
    // A cancel stops the moves ahead; the ones already made are recorded as usual.
    if (cancelRequested())
        FBatch->RequestStop();
    FCurrent = FBatch->Take(int(step - FFirstStep));
}

bool TMoveAhead::MoveNoReplace(const Platform::TFolder& from, const QString& fromName,
                               const Platform::TFolder& to, const QString& toName,
                               Platform::TFileError* error) {
    const TOutcome* made = std::exchange(FCurrent, nullptr);
    if (!made)
        return TRunMoves::MoveNoReplace(from, fromName, to, toName, error);
    ++FHandedOut;
    if (error)
        *error = made->Error;
    return made->Ok;
}

QList<qsizetype> TMoveAhead::Recorded(qsizetype step, bool mayStartNext) {
    FCurrent = nullptr;
    QList<qsizetype> unrecorded;
    if (InBatch(step)) {
        FBatch->Written(int(step - FFirstStep));
        if (step == FFirstStep + FBatch->Size() - 1)
            unrecorded = Settle();
    }
    if (!FBatch && mayStartNext)
        StartAt(step + 1);
    return unrecorded;
}

QList<qsizetype> TMoveAhead::Settle() {
    QList<qsizetype> unrecorded;
    if (!FBatch)
        return unrecorded;
    const int tried = FBatch->Stop();
    for (int k = FHandedOut; k < tried; ++k) {
        if (FBatch->Outcome(k).Ok)
            unrecorded.append(FFirstStep + k);
    }
    FBatch.reset();
    FCurrent = nullptr;
    return unrecorded;
}

// Plain moves from step `first` on, between the folders the run has open: no failure known before, no file
// of the run that holds the target, no change of letter case. A file of the run that leaves the target first
// has to have left, or be an earlier move of the same stretch: those stop at the first failure.
void TMoveAhead::StartAt(qsizetype first) {
    const TRunPlan& plan = FView.Plan;
    std::vector<TBatch::TItem> items;
    std::vector<bool> inBatch(size_t(plan.Files.size()), false);
    for (qsizetype s = first; s < plan.Steps.size(); ++s) {
        const TPlanStep& step = plan.Steps[s];
        if (step.Kind != TPlanStepKind::Whole)
            break;
        const TPlannedFile& file = plan.Files[step.File];
        const int owner = plan.SourceOwner[step.File];
        const bool plain = file.Failure.isEmpty() && file.Moves() && !file.SameEntry &&
                           plan.Holder[step.File] < 0 &&
                           (owner < 0 || FView.IsDone(owner) || inBatch[size_t(owner)]);
        if (!plain || !FView.Folders.AreOpenFor(file))
            break;
        items.push_back({Base::NameOfPath(file.SourcePath).toString(), file.Target.Name});
        inBatch[size_t(step.File)] = true;
    }
    if (items.size() < size_t(MinMoves))
        return;
    FFirstStep = first;
    FHandedOut = 0;
    FBatch = std::make_unique<TBatch>(FView.Folders.Source(), FView.Folders.Target(), std::move(items));
}
