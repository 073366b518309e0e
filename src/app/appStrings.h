// Texts of the application shell: command-line usage and messages.
#pragma once

#include <QString>

namespace AppStrings {
inline const QString ApplicationTitle = QStringLiteral("Tobrix");
inline const QString MutexName = QStringLiteral("TobrixKX");
inline const QString NewProject = QStringLiteral("New project");
inline const QString MsgAddFolder = QStringLiteral("Do you wish to add the folder '%1' to the project '%2'?");
inline const QString MsgAddFiles =
    QStringLiteral("Do you wish to add the files/folders to the project '%1'?");
inline const QString MsgFileDoesNotExist = QStringLiteral("File '%1' does not exist.");
inline const QString MsgUnknownOption = QStringLiteral("unknown option '%1'");
inline const QString MsgOptionNeedsValue = QStringLiteral("option '%1' needs a value (%1=VALUE)");
inline const QString MsgAlreadyListed = QStringLiteral("File '%1' is already in the project.");
inline const QString MsgNoProjectNamed = QStringLiteral("no project file is named on the command line");
inline const QString MsgRunCounts = QStringLiteral("Files failed: %1, skipped because the target exists: %2.");
inline const QString MsgNameNotText =
    QStringLiteral("The name '%1' is not valid text in this system's encoding; Tobrix cannot use it.");
inline const QString MsgNoReadablePath =
    QStringLiteral("None of the paths on the command line is valid text in this system's encoding.");
inline const QString KindError = QStringLiteral("error");
inline const QString KindWarning = QStringLiteral("warning");
inline const QString KindInformation = QStringLiteral("information");
inline const QString Progress = QStringLiteral("%1 of %2  %3");

// User settings: subkeys and value names.
inline const QString SettingsKey = QStringLiteral("Settings");
inline const QString SettingXmlLog = QStringLiteral("XMLLog");
inline const QString SettingAllowAddDuplicates = QStringLiteral("AllowAddDuplicates");
// Code page of single-byte text without a byte-order mark: "1252" (default), "1250" or "1251".
inline const QString SettingLegacyCodePage = QStringLiteral("LegacyCodePage");
} // namespace AppStrings
