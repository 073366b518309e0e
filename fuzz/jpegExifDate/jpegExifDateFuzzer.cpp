// Feeds arbitrary bytes, as a file's content, to the own reader of a JPEG file's Exif dates, which the
// program runs in its own process.
#include "meta/jpegExifDate.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Only the bytes asked for are handed out, as a file read in parts would give them.
    const auto taken = Meta::JpegExifDateTaken(
        [data, size](qint64 end) { return end >= 0 && quint64(end) <= size ? data : nullptr; }, qint64(size));
    return taken && *taken != *taken ? 1 : 0;
}
