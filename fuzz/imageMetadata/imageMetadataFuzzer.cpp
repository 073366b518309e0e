// Feeds arbitrary bytes to the photo metadata reader, as a file's content, and asks it what rules ask.
#include "askWhatRulesAsk.h"
#include "base/tobrixError.h"
#include "meta/imageMetadata.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const Meta::TImageMetadata metadata = Meta::TImageMetadata::ReadBytes(
            reinterpret_cast<const char*>(data), qint64(size), QStringLiteral("input"));
        return AskWhatRulesAsk(metadata) < 0 ? 1 : 0;
    } catch (const ETobrixError&) {
        // Not an image, or a damaged one: the expected outcome for most inputs.
    }
    try {
        // exif_date_time's own way: a JPEG's Exif block first.
        Meta::TImageMetadata::DateTakenOfBytes(reinterpret_cast<const char*>(data), qint64(size),
                                               QStringLiteral("input"));
    } catch (const ETobrixError&) {
    }
    return 0;
}
