// The photo, music, document and spreadsheet libraries' part of the program (exiv2, TagLib, poppler,
// libxlsxwriter) as the module tobrix-media.so offers it. The program loads the module only when a rule
// reads a photo's metadata, a tag TagLib knows or a PDF's facts, or an export writes an XLSX file: loading
// those libraries costs every command about 10 ms, most of its start-up, and most commands never need them.
#pragma once

#include "export/exportFormat.h"
#include "export/exportTable.h"
#include "meta/documentInfo.h"
#include "platform/dateTime.h"
#include "platform/fileOpen.h"
#include "tags/audioTagValues.h"

#include <QString>
#include <QtPlugin>

inline constexpr char MediaModuleName[] = "tobrix-media.so";

// Each does what the program's own function of the same name does, and fails as it does: by throwing
// ETobrixError, which reaches the caller across the module's border (one C++ runtime serves both).
class IMediaReaders {
public:
    virtual ~IMediaReaders() = default;

    virtual Platform::TDateTimeValue ReadDateTaken(const QString& fileName) const = 0;
    virtual QString ReadImageValue(const QString& fileName, const QString& key) const = 0;
    // A photo's moment, or nothing when it holds none (date_taken words that failure itself).
    virtual std::optional<Platform::TDateTimeValue> FindDateTaken(const QString& fileName) const = 0;
    virtual Meta::TDocumentValue ReadDocumentValue(const QString& fileName, const QString& key) const = 0;
    virtual bool ReadTagLibValues(const QString& fileName, TTagValues& values, QString& source,
                                  Platform::TReadOnlyFile* open) const = 0;
    virtual void WriteXlsx(const TExportTable& table, const QString& path, const TExportOptions& options,
                           qsizetype rowsPerSheet) const = 0;
};

// The version ends the name: a module built against another shape of the interface does not load.
#define TOBRIX_MEDIA_READERS_IID "org.tobrix.MediaReaders/2"
Q_DECLARE_INTERFACE(IMediaReaders, TOBRIX_MEDIA_READERS_IID)
