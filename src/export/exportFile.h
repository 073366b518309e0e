// Writes a table to a file in one of the export formats, replacing the file only once the export is whole.
#pragma once

#include "export/exportFormat.h"
#include "export/exportTable.h"

namespace Export {
// The new file goes to a temporary name in the target's folder and takes the target's name only when it is
// complete, so a failed export leaves an existing file as it was and no partial one. Only a regular file is
// written: through a symbolic link its target is replaced and the link kept; a device, FIFO, socket, folder
// or a link to nothing is refused unchanged. Throws ETobrixError with the file's name and the reason when it
// cannot be written.
void ExportToFile(const TExportTable& table, const QString& fileName, TExportFormat format,
                  const TExportOptions& options);
} // namespace Export
