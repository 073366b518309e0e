// The export layer's texts: messages a person reads, and the fixed names that the file formats carry.
#pragma once

#include "base/translatable.h"

#include <QString>

namespace ExportStrings {
inline constexpr TTranslatable MsgNotADate{
    "Export", QT_TRANSLATE_NOOP("Export", "'%1' is not a valid date and time (row %2, field %3).")};
inline constexpr TTranslatable MsgNotAnInteger{
    "Export", QT_TRANSLATE_NOOP("Export", "'%1' is not a valid integer value (row %2, field %3).")};
inline constexpr TTranslatable MsgCannotWrite{"Export",
                                              QT_TRANSLATE_NOOP("Export", "Cannot write the file '%1': %2")};
inline constexpr TTranslatable MsgUnknownFormat{
    "Export", QT_TRANSLATE_NOOP("Export", "'%1' names no export format; the file name must end in %2.")};
inline constexpr TTranslatable MsgXlsxFailed{
    "Export", QT_TRANSLATE_NOOP("Export", "The spreadsheet cannot be made: %1")};
inline constexpr TTranslatable ListOr{"Export", QT_TRANSLATE_NOOP("Export", " or ")};

// Field names of the exported lists.
inline const QString FieldFileName = QStringLiteral("FileName");
inline const QString FieldLastModifiedDate = QStringLiteral("LastModifiedDate");
inline const QString FieldFileType = QStringLiteral("FileType");
inline const QString FieldFileSize = QStringLiteral("FileSize");
inline const QString FieldCreatedDate = QStringLiteral("CreatedDate");
inline const QString FieldFileNo = QStringLiteral("FileNo");
inline const QString FieldSourceFileName = QStringLiteral("SourceFileName");
inline const QString FieldAction = QStringLiteral("Action");
inline const QString FieldTargetFileName = QStringLiteral("TargetFileName");
inline const QString FieldErrorOrWarning = QStringLiteral("ErrorOrWarning");
inline const QString FieldActionType = QStringLiteral("ActionType");
inline const QString FieldActionParameters = QStringLiteral("ActionParameters");
inline const QString FieldActionPreview = QStringLiteral("ActionPreview");

// The title of an HTML export and the producer named in a SYLK file.
inline const QString HtmlTitle = QStringLiteral("Files");
inline const QString SylkProducer = QStringLiteral("TOBRIX");
// The worksheets of an XLSX export: this text and the sheet's number.
inline const QString SheetName = QStringLiteral("Sheet");
} // namespace ExportStrings
