// Fuzz target: the PE version-resource reader on arbitrary bytes.
#include "platform/peVersion.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString version =
        Platform::PeFileVersion(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    // What is read never leaves the image.
    if (version.size() > qsizetype(size))
        __builtin_trap();
    return 0;
}
