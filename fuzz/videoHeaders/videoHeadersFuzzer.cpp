// Feeds arbitrary bytes to the ISO base media and Matroska header readers and asks every fact of them.
#include "base/tobrixError.h"
#include "meta/videoHeaders.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Meta::TMemoryBytes bytes(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    try {
        const std::optional<Meta::TVideoFacts> facts = Meta::ReadVideoFacts(bytes, QStringLiteral("input"));
        if (!facts)
            return 0;
        const double sum = facts->Taken.value_or(0) + facts->Duration.value_or(0) +
                           facts->FrameRate.value_or(0) + facts->Width.value_or(0) +
                           facts->Height.value_or(0);
        const qsizetype texts =
            facts->VideoCodec.size() + facts->AudioCodec.size() + facts->Make.size() + facts->Model.size();
        return sum < -1e300 || texts < 0 ? 1 : 0;
    } catch (const ETobrixError&) {
        // A damaged container: the expected outcome for most inputs.
    }
    return 0;
}
