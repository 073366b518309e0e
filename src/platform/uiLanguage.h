// Which language the texts a person reads are shown in, and where their translations lie.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace Platform {
// The language of the texts' sources, which needs no translation.
inline const QString SourceLanguage = QStringLiteral("en");

// The languages the environment asks for, most wanted first, read as gettext reads them: LANGUAGE's list,
// then the first of LC_ALL, LC_MESSAGES and LANG that is set. LANGUAGE counts only where that locale is not
// C or POSIX. `variable` gives a variable's value (empty when unset).
QStringList WantedLanguages(const std::function<QString(const char*)>& variable);
// The same, from the process's own environment.
QStringList WantedLanguages();

// The language to show: `choice` ("en", "uk", ...) where the user made one in the settings, else the first
// wanted language ("uk_UA.UTF-8" counts as "uk") that is the source's or one of `available`; the source's
// language when none is.
QString ChooseUiLanguage(const QString& choice, const QStringList& wanted, const QStringList& available);

// Where the program's translations (tobrix_LANG.qm) may lie, in the order to look: below the data folder
// where it is installed, and in the build folder for a program run from there.
QStringList TranslationFolders();
// The languages with a translation file in any of `folders`.
QStringList TranslatedLanguages(const QStringList& folders);
} // namespace Platform
