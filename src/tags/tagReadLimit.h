// The bound on reading one file's tags: every reader of them (ID3v2, ID3v1, APE and TagLib) shares the file
// opened here, so together they read at most what the limit allows.
#pragma once

#include "base/tobrixError.h"
#include "platform/fileOpen.h"
#include "tags/tagStrings.h"

#include <memory>

// The file, open for its tags' readers under the metadata read limit; nothing when it cannot be opened.
inline std::unique_ptr<Platform::TReadOnlyDevice> OpenTagFile(const QString& fileName,
                                                              Platform::TFileError* error = nullptr) {
    std::unique_ptr<Platform::TReadOnlyDevice> file = Platform::OpenReadOnlyDevice(fileName, error);
    if (file)
        file->File().SetReadLimit(Platform::MetadataReadLimit);
    return file;
}

// Raises the file's failure when its readers used up the limit: what they found by then is not trusted.
inline void CheckTagReadLimit(const Platform::TReadOnlyFile& file, const QString& fileName) {
    if (file.LimitReached())
        throw ETobrixError(TagStrings::MsgTagReadingGivenUp.arg(fileName));
}
