// Natural order of names: numbers by value, letters without regard to case, leading zeros as the last tie.
#include "base/naturalOrder.h"

#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

TEST(NaturalOrder, ComparesPairs) {
    const struct {
        const char* a;
        const char* b;
        int expected;
    } cases[] = {
        {"IMG_2", "IMG_10", -1},
        {"IMG_10", "IMG_2", 1},
        {"img_2.jpg", "IMG_2.JPG", 0}, // letter case alone is a tie the caller breaks
        {"a1b", "a01b", -1},           // same value: fewer leading zeros first
        {"a01b", "a1c", -1},           // ... but only when the rest is equal
        {"a007", "a7", 1},
        {"a0", "a00", -1},
        {"a", "a1", -1}, // a prefix first
        {"1", "a", -1},  // digits before letters, as in plain order
        {"x99999999999999999999999", "x100000000000000000000000", -1}, // longer than any integer
        {"v1.2.10", "v1.2.9", 1},
        {"track 3 - b", "track 3 - a", 1},
        {"", "", 0},
        {"", "0", -1},
        {"Ärger 2", "ärger 10", -1},
        {"файл 2", "Файл 11", -1},
        {"a\u0663", "a\u0662", 1}, // digits of other scripts by their value
    };
    for (const auto& c : cases) {
        const QString a = QString::fromUtf8(c.a);
        const QString b = QString::fromUtf8(c.b);
        EXPECT_EQ(Base::NaturalCompare(a, b), c.expected) << c.a << " vs " << c.b;
        EXPECT_EQ(Base::NaturalCompare(b, a), -c.expected) << c.b << " vs " << c.a;
    }
}

TEST(NaturalOrder, SortsAListAsPeopleNumberIt) {
    QStringList names = {"IMG_10.jpg", "img_1.jpg", "IMG_2.jpg", "IMG_02.jpg", "IMG_100.jpg",
                         "IMG_9a.jpg", "IMG_9.jpg", "notes.txt", "IMG_.jpg"};
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return Base::NaturalCompare(a, b) < 0; });
    const QStringList expected = {"IMG_.jpg",   "img_1.jpg",  "IMG_2.jpg",   "IMG_02.jpg", "IMG_9.jpg",
                                  "IMG_9a.jpg", "IMG_10.jpg", "IMG_100.jpg", "notes.txt"};
    EXPECT_EQ(names, expected);
}
