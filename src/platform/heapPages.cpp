#include "platform/heapPages.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(__linux__) && defined(__GLIBC__)
#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {
std::atomic<bool> LargePagesWanted{false};

#if defined(__linux__) && defined(__GLIBC__) && defined(MADV_HUGEPAGE)
// Where the mapping of the process that holds `address` starts, from its memory map; false when not found
// there. Whether it is the main heap ("[heap]") comes through `mainHeap`.
bool MappingOf(uintptr_t address, uintptr_t& start, bool& mainHeap) {
    const int fd = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // A few dozen lines of about 100 bytes; one line is read whole at a time.
    char buffer[16384];
    size_t filled = 0;
    bool found = false;
    for (;;) {
        const ssize_t got = ::read(fd, buffer + filled, sizeof buffer - 1 - filled);
        if (got <= 0)
            break;
        filled += size_t(got);
        buffer[filled] = 0;
        char* line = buffer;
        char* newline = nullptr;
        while ((newline = std::strchr(line, '\n')) != nullptr) {
            *newline = 0;
            char* rest = nullptr;
            const uintptr_t from = std::strtoull(line, &rest, 16);
            const uintptr_t to = *rest == '-' ? std::strtoull(rest + 1, &rest, 16) : 0;
            if (from <= address && address < to) {
                start = from;
                mainHeap = std::strstr(rest, "[heap]") != nullptr;
                found = true;
                break;
            }
            line = newline + 1;
        }
        if (found)
            break;
        filled = size_t(buffer + filled - line);
        std::memmove(buffer, line, filled);
    }
    ::close(fd);
    return found;
}
#endif
} // namespace

namespace Platform {
void AdviseThreadHeap() {
#if defined(__linux__) && defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    if (!LargePagesWanted.load(std::memory_order_relaxed))
        return;
    // The C library gives each further thread a heap of its own: a mapping of 64 MB (on 64-bit systems) at an
    // address that is a multiple of its size, where the thread's small blocks lie.
    constexpr uintptr_t ThreadHeapSize = uintptr_t(64) << 20;
    constexpr uintptr_t LargePage = uintptr_t(2) << 20;
    void* const probe = std::malloc(64);
    const auto at = reinterpret_cast<uintptr_t>(probe);
    std::free(probe);
    uintptr_t start = 0;
    bool mainHeap = false;
    const uintptr_t heap = at & ~(ThreadHeapSize - 1);
    // The whole of such a heap, also the part it has not taken into use yet; any other place is left alone.
    if (at == 0 || !MappingOf(at, start, mainHeap) || mainHeap || start != heap)
        return;
    ::madvise(reinterpret_cast<void*>(heap), ThreadHeapSize, MADV_HUGEPAGE);
    // The heap's first pages were taken when the thread first allocated, before the advice: without a
    // collapse into one large page, the rest of that first large page would still come 4 KB at a time.
    // Linux 6.1 and later; elsewhere the call fails and nothing changes.
    constexpr int Collapse = 25; // MADV_COLLAPSE
    ::madvise(reinterpret_cast<void*>(heap), LargePage, Collapse);
#endif
}

void UseLargeHeapPages() {
#if defined(__linux__) && defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    // Address space only: a page is taken when it is first written.
    constexpr int Reserve = 256 << 20;
    constexpr uintptr_t LargePage = uintptr_t(2) << 20;
    // Large blocks (the lists of a run) come from the heap as well, not each from a mapping of its own; the
    // heap grows by the whole reserve at once and keeps it.
    if (mallopt(M_MMAP_THRESHOLD, 32 << 20) == 0 || mallopt(M_TOP_PAD, Reserve) == 0)
        return;
    void* volatile probe = std::malloc(1 << 20);
    std::free(probe);
    const auto end = reinterpret_cast<uintptr_t>(::sbrk(0));
    if (end == uintptr_t(-1) || end < uintptr_t(Reserve))
        return;
    // The free top of the heap, from the first large page boundary in it; where the heap could not grow,
    // the part that is not mapped is passed over.
    const uintptr_t start = (end - uintptr_t(Reserve) + LargePage - 1) & ~(LargePage - 1);
    LargePagesWanted = true;
    if (start < end)
        ::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
#endif
}
} // namespace Platform
