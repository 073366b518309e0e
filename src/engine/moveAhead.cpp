// Moves made ahead of the run on a thread of their own, in stretches of plain moves between two open folders.
#include "engine/moveAhead.h"

#include "base/pathParts.h"
#include "engine/runFolders.h"

#include <atomic>
#include <thread>

namespace {
constexpr int StopBit = 1 << 30;
// How many moves may wait for their records: at most this many files are moved but not yet logged.
constexpr int Lead = 2;

void Relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

// The value of `value` once `ready` holds for it. The other side answers within microseconds, so a short
// spin first spares both sides the system calls of sleeping and waking.
template <typename TReady> int Await(const std::atomic<int>& value, TReady ready) {
    for (int spin = 0; spin < 2000; ++spin) {
        const int current = value.load(std::memory_order_acquire);
        if (ready(current))
            return current;
        Relax();
    }
    for (;;) {
        const int current = value.load(std::memory_order_acquire);
        if (ready(current))
            return current;
        value.wait(current, std::memory_order_acquire);
    }
}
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
        const int tried = Await(FTried, [k](int t) { return t / 2 > k || (t & 1); });
        return tried / 2 > k ? &FOutcomes[size_t(k)] : nullptr;
    }
    // The records of item `k` are written; the item after the next may be moved.
    void Written(int k) {
        // Only this side writes the value, so the stop bit read here is current.
        FWritten.store((k + 1) | (FWritten.load(std::memory_order_relaxed) & StopBit),
                       std::memory_order_release);
        FWritten.notify_one();
    }
    // Asks for a stop without waiting for it.
    void RequestStop() {
        FWritten.fetch_or(StopBit, std::memory_order_acq_rel);
        FWritten.notify_one();
    }
    // No further moves; returns how many items were moved or tried.
    int Stop() {
        RequestStop();
        if (FThread.joinable())
            FThread.join();
        return FTried.load(std::memory_order_acquire) / 2;
    }
    // The outcome of an item tried, once the moves stopped.
    const TOutcome& Outcome(int k) const { return FOutcomes[size_t(k)]; }

private:
    void Work() {
        int tried = 0;
        for (const TItem& item : FItems) {
            const int written = Await(FWritten, [tried](int w) { return (w & StopBit) || tried - w < Lead; });
            if (written & StopBit)
                break;
            TOutcome& outcome = FOutcomes[size_t(tried)];
            outcome.Ok =
                Platform::MoveFileNoReplaceInto(FFrom, item.SourceName, FTo, item.TargetName, &outcome.Error);
            ++tried;
            FTried.store(2 * tried, std::memory_order_release);
            FTried.notify_one();
            if (!outcome.Ok)
                break;
        }
        FTried.store(2 * tried + 1, std::memory_order_release);
        FTried.notify_one();
    }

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
