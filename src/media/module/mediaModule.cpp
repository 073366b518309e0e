// The one symbol of the media module: the program's readers and writer that need the outside libraries.
#include "base/tobrixError.h"
#include "export/xlsxExport.h"
#include "media/mediaEntries.h"
#include "meta/imageMetadata.h"
#include "tags/tagLibReader.h"

#include <exception>

namespace {
// Runs `work`; false with the message of what it threw.
template <typename TWork> bool Guarded(QString& error, TWork work) {
    try {
        work();
        return true;
    } catch (const ETobrixError& failure) {
        // A tobrix error already holds a message for people, which is passed on as it is.
        error = failure.Message();
    } catch (const std::exception& failure) {
        error = QString::fromLocal8Bit(failure.what());
    }
    return false;
}

// A photo without the moment fails here too, so the program's proxy throws that message again.
bool DateTaken(const QString& fileName, Platform::TDateTimeValue& value, QString& error) {
    return Guarded(error, [&] { value = Meta::ReadDateTaken(fileName); });
}

bool ImageValue(const QString& fileName, const QString& key, QString& value, QString& error) {
    // The metadata lives only for this call, so each value asked for opens and parses the file
    // once more.
    return Guarded(error, [&] { value = Meta::TImageMetadata::ReadFile(fileName).Value(key); });
}

bool TagLibValues(const QString& fileName, TTagValues& values, QString& source, Platform::TReadOnlyFile* open,
                  bool& found, QString& error) {
    // The outcome is reported apart from the failure: `found` tells whether values were read,
    // while the return value tells whether the read succeeded.
    return Guarded(error, [&] { found = ReadTagLibValues(fileName, values, source, open); });
}

bool Xlsx(const TExportTable& table, const QString& path, const TExportOptions& options,
          qsizetype rowsPerSheet, QString& error) {
    return Guarded(error, [&] { Export::WriteXlsx(table, path, options, rowsPerSheet); });
}
} // namespace

extern "C" Q_DECL_EXPORT const TMediaEntries* TobrixMediaEntries() {
    // The proxy takes this table only if its Version matches its own. Being static, the address
    // stays valid while the module is loaded.
    static const TMediaEntries entries{MediaEntriesVersion, &DateTaken, &ImageValue, &TagLibValues, &Xlsx};
    return &entries;
}
