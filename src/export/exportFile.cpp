// Writes a table to a file in one of the export formats.
#include "export/exportFile.h"

#include "base/tobrixError.h"
#include "export/delimitedExport.h"
#include "export/exportStrings.h"
#include "export/htmlExport.h"
#include "export/jsonExport.h"
#include "export/sylkExport.h"
#include "export/xlsxExport.h"
#include "export/xmlDataPacket.h"
#include "platform/fileOpen.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

namespace {
// Never returns: the throw ends ExportToFile, and an uncommitted QSaveFile discards its temporary
// file.
[[noreturn]] void Fail(const QString& fileName, const QString& reason) {
    throw ETobrixError(ExportStrings::MsgCannotWrite.arg(fileName, reason));
}

// Text and CSV share one writer, with a tab or a comma as separator. XLSX is not handled here:
// ExportToFile sends it to CopyXlsx, and reaching this switch with XLSX answers false.
bool WriteFormat(const TExportTable& table, QIODevice& device, TExportFormat format,
                 const TExportOptions& options) {
    switch (format) {
    case TExportFormat::Text:
        return Export::WriteDelimited(table, device, u'\t', options);
    case TExportFormat::Csv:
        return Export::WriteDelimited(table, device, u',', options);
    case TExportFormat::Html:
        return Export::WriteHtml(table, device, options);
    case TExportFormat::Xml:
        return Export::WriteXmlDataPacket(table, device);
    case TExportFormat::Sylk:
        return Export::WriteSylk(table, device, options);
    case TExportFormat::Json:
        return Export::WriteJson(table, device);
    case TExportFormat::Xlsx:
        break;
    }
    return false;
}

// The library writes only to a file of its own naming; the workbook is made in a private folder and copied.
bool CopyXlsx(const TExportTable& table, QIODevice& device, const TExportOptions& options) {
    // The temporary folder and the workbook in it are removed when `work` goes out of scope, after
    // the copy.
    QTemporaryDir work;
    if (!work.isValid())
        throw ETobrixError(ExportStrings::MsgXlsxFailed.arg(work.errorString()));
    const QString path = work.filePath(QStringLiteral("export.xlsx"));
    Export::WriteXlsx(table, path, options);
    QFile made(path);
    if (!made.open(QIODevice::ReadOnly))
        throw ETobrixError(ExportStrings::MsgXlsxFailed.arg(made.errorString()));
    char block[1 << 16];
    // read gives 0 at the end and -1 on an error; both end the loop. A read error is then caught
    // by made.error().
    for (qint64 n; (n = made.read(block, sizeof block)) > 0;) {
        // A short write answers false, and ExportToFile reports it with the save file's error
        // text.
        if (device.write(block, n) != n)
            return false;
    }
    return made.error() == QFileDevice::NoError;
}
} // namespace

namespace Export {
void ExportToFile(const TExportTable& table, const QString& fileName, TExportFormat format,
                  const TExportOptions& options) {
    Platform::TFileError error;
    const std::optional<QString> target = Platform::RegularFileToWrite(fileName, &error);
    if (!target)
        Fail(fileName, error.Reason);
    // QSaveFile writes to a temporary file and puts it in place only on commit.
    QSaveFile file(*target);
    if (!file.open(QIODevice::WriteOnly))
        Fail(fileName, file.errorString());
    const bool written = format == TExportFormat::Xlsx ? CopyXlsx(table, file, options)
                                                       : WriteFormat(table, file, format, options);
    // Because of the short circuit, commit is never called for a failed write, so the existing
    // file stays as it was.
    if (!written || !file.commit())
        Fail(fileName, file.errorString());
}
} // namespace Export
