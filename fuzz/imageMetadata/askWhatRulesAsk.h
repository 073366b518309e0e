// What the photo fuzz targets ask of metadata once it is read: what rules ask, every value touched.
#pragma once

#include "meta/imageMetadata.h"

#include <QString>

// Returns a figure that depends on every value, so that none of the reads is left out.
inline qsizetype AskWhatRulesAsk(const Meta::TImageMetadata& metadata) {
    qsizetype total = metadata.DateTaken() ? 1 : 0;
    for (const char* key : {"Exif.Image.Model", "Exif.Photo.FNumber", "Exif.Photo.UserComment",
                            "Iptc.Application2.Keywords", "Xmp.dc.title", "Xmp.dc.subject"})
        total += metadata.Value(QString::fromLatin1(key)).size();
    return total;
}
