// Saved list boxes and printed grid lines.
#include "export/listLines.h"

#include "base/pathParts.h"
#include "base/tobrixError.h"
#include "export/exportStrings.h"
#include "platform/fileOpen.h"

#include <QSaveFile>
#include <QStringEncoder>

namespace Export {
// The whole file is encoded in memory first, and the target is checked before anything is opened;
// QSaveFile writes to a temporary that commit() puts in place, so a failed open, short write or
// commit keeps the old file and throws with the save file's error text.
void SaveLinesToFile(const QStringList& lines, const QString& fileName) {
    QStringEncoder encoder(QStringEncoder::Utf8);
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString& line : lines) {
        bytes += encoder.encode(line);
        bytes += "\r\n";
    }
    Platform::TFileError error;
    const std::optional<QString> target = Platform::RegularFileToWrite(fileName, &error);
    if (!target)
        throw ETobrixError(ExportStrings::MsgCannotWrite.arg(fileName, error.Reason));
    QSaveFile file(*target);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw ETobrixError(ExportStrings::MsgCannotWrite.arg(fileName, file.errorString()));
}

// Numbers count every cell from 1. With OmitExt, "docs/notes.txt" prints as "1. notes", while with
// full paths "docs/.profile" keeps its name, since its dot sits at nameStart and is not beyond it.
QStringList PrintLines(const QStringList& cells, const TPrintOptions& options) {
    QStringList lines;
    lines.reserve(cells.size());
    int number = 0;
    for (const QString& cell : cells) {
        ++number;
        const qsizetype nameStart = Base::LastSlashOf(cell) + 1;
        QString line = options.ShowFullPaths ? cell : cell.mid(nameStart);
        if (options.OmitExt) {
            // A dot that starts the name (".profile") is part of the name, not an extension.
            const qsizetype dot = line.lastIndexOf(u'.');
            const qsizetype name = options.ShowFullPaths ? nameStart : 0;
            if (dot > name)
                line.truncate(dot);
        }
        if (options.ShowFileNumbers)
            line.prepend(QString::number(number) + QStringLiteral(". "));
        lines.append(line);
    }
    return lines;
}
} // namespace Export
