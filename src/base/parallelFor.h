// Work on many independent items, spread over the machine's cores: for lists that wait on the kernel item by
// item (a stat per file), where one thread leaves the other cores idle.
#pragma once

#include <QThread>

#include <algorithm>
#include <thread>
#include <vector>

namespace Base {
// Calls work(first, last) for consecutive ranges that cover [0, count), each on a thread of its own; the
// calling thread takes the first range. Fewer threads when the items are few (at least minPerThread each).
template <typename TWork> void ParallelFor(qsizetype count, qsizetype minPerThread, TWork work) {
    const qsizetype threads =
        std::clamp<qsizetype>(count / std::max<qsizetype>(minPerThread, 1), 1, QThread::idealThreadCount());
    const qsizetype per = (count + threads - 1) / threads;
    std::vector<std::jthread> helpers;
    helpers.reserve(size_t(threads - 1));
    for (qsizetype t = 1; t < threads; ++t) {
        const qsizetype first = t * per;
        const qsizetype last = std::min(count, first + per);
        if (first < last)
            helpers.emplace_back([&work, first, last] { work(first, last); });
    }
    work(0, std::min(count, per));
}
} // namespace Base
