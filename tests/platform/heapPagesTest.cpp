// Large pages for the heap: the blocks a run allocates afterwards lie where the system may use them.
#include "platform/heapPages.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

namespace {
// The "THPeligible" line of the mapping that holds `address`, from the process's own memory map.
QByteArray LargePageEligibility(const void* address) {
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return {};
    const auto at = reinterpret_cast<quintptr>(address);
    bool inside = false;
    static const QRegularExpression range(QStringLiteral("^([0-9a-f]+)-([0-9a-f]+) "));
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        const QRegularExpressionMatch match = range.match(QString::fromLatin1(line));
        if (match.hasMatch()) {
            inside = match.captured(1).toULongLong(nullptr, 16) <= at &&
                     at < match.captured(2).toULongLong(nullptr, 16);
        } else if (inside && line.startsWith("THPeligible:")) {
            return line.simplified();
        }
    }
    return {};
}

TEST(HeapPages, LargeBlocksAndSmallOnesComeFromLargePages) {
    QFile setting(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
    if (!setting.open(QIODevice::ReadOnly) || setting.readAll().contains("[never]"))
        GTEST_SKIP() << "this system offers no large pages";
    Platform::UseLargeHeapPages();
    // A list of files as a run holds it, and the strings of its names, more than the heap had free before.
    const std::unique_ptr<char[]> list(new char[8 << 20]);
    std::vector<std::unique_ptr<char[]>> names;
    for (int i = 0; i < 200000; ++i)
        names.emplace_back(new char[64]);
    EXPECT_EQ(LargePageEligibility(list.get() + (8 << 20) - 1), "THPeligible: 1");
    EXPECT_EQ(LargePageEligibility(names.back().get()), "THPeligible: 1");

    // A thread's blocks come from a heap of its own.
    QByteArray inThread;
    std::thread([&inThread] {
        Platform::AdviseThreadHeap();
        std::vector<std::unique_ptr<char[]>> own;
        for (int i = 0; i < 100000; ++i)
            own.emplace_back(new char[64]);
        inThread = LargePageEligibility(own.back().get());
    }).join();
    EXPECT_EQ(inThread, "THPeligible: 1");
}
} // namespace
