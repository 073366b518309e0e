// Feeds arbitrary bytes to the CSV table reader and checks what must always hold: every row has a first
// field, and the row found for a key is the first row with that key.
#include "base/csvTable.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Base::TCsvTable table =
        Base::TCsvTable::Parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    for (qsizetype r = 0; r < table.RowCount(); ++r) {
        const QStringList& row = table.Row(r);
        if (row.isEmpty())
            std::abort();
        qsizetype first = 0;
        while (table.Row(first).first() != row.first())
            ++first;
        if (table.Find(row.first()) != &table.Row(first))
            std::abort();
    }
    return 0;
}
