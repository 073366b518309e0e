#include "engine/moveAhead.h"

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

TMoveAhead::TMoveAhead(const Platform::TFolder& from, const Platform::TFolder& to, std::vector<TItem> items)
    : FFrom(from)
    , FTo(to)
    , FItems(std::move(items))
    , FOutcomes(FItems.size())
    , FThread([this] { Work(); }) {}

TMoveAhead::~TMoveAhead() {
    Stop();
}

void TMoveAhead::Work() {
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

const TMoveAhead::TOutcome* TMoveAhead::Take(int k) {
    const int tried = Await(FTried, [k](int t) { return t / 2 > k || (t & 1); });
    return tried / 2 > k ? &FOutcomes[size_t(k)] : nullptr;
}

void TMoveAhead::Written(int k) {
    // Only this side writes the value, so the stop bit read here is current.
    FWritten.store((k + 1) | (FWritten.load(std::memory_order_relaxed) & StopBit), std::memory_order_release);
    FWritten.notify_one();
}

void TMoveAhead::RequestStop() {
    FWritten.fetch_or(StopBit, std::memory_order_acq_rel);
    FWritten.notify_one();
}

int TMoveAhead::Stop() {
    RequestStop();
    if (FThread.joinable())
        FThread.join();
    return FTried.load(std::memory_order_acquire) / 2;
}
