#include "platform/heapPages.h"

#include <cstdint>
#include <cstdlib>

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace Platform {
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
    if (start < end)
        ::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
#endif
}
} // namespace Platform
