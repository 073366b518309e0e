// How the heap of a process that works through one long list and ends takes its memory from the system.
#pragma once

namespace Platform {
// Asks the system to back the heap with its large pages (2 MB on x86-64) where it offers them on request, as
// Linux's transparent huge pages do in their usual "madvise" mode. A run over 50,000 files fills some 90 MB
// of small objects, and taking them a large page at a time instead of 4 KB at a time spares it a fifth of
// its time. The heap then keeps up to 256 MB of freed memory for reuse instead of handing it back, which
// suits a command that ends after its work, not a window that stays open. Where the system has no large
// pages, nothing changes.
void UseLargeHeapPages();

// The same for the heap of the calling thread, once UseLargeHeapPages was called: threads that fill long
// lists of their own (names worked out on every core, a folder's listing) take their memory from a heap of
// their own, which would otherwise fault in 4 KB at a time.
void AdviseThreadHeap();
} // namespace Platform
