// Ranges spread over threads cover every item exactly once, whatever the count against the minimum per
// thread.
#include "base/parallelFor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

TEST(ParallelFor, CoversEveryItemOnce) {
    for (const qsizetype count : {0, 1, 99, 100, 101, 1000, 12345}) {
        SCOPED_TRACE(count);
        const auto visits = std::make_unique<std::atomic<int>[]>(size_t(count) + 1);
        std::atomic<int> calls{0};
        Base::ParallelFor(count, 100, [&](qsizetype first, qsizetype last) {
            EXPECT_LE(0, first);
            EXPECT_LE(last, count);
            ++calls;
            for (qsizetype i = first; i < last; ++i)
                ++visits[size_t(i)];
        });
        for (qsizetype i = 0; i < count; ++i)
            ASSERT_EQ(visits[size_t(i)], 1) << i;
        // Few items stay on the calling thread.
        if (count < 200) {
            EXPECT_EQ(calls, 1);
        }
    }
}
