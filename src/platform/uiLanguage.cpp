// Reading the environment's language wishes and finding the translation files.
#include "platform/uiLanguage.h"

#include "platform/pathNames.h"

#include <QDir>

namespace Platform {
namespace {
// "uk_UA.UTF-8@euro" -> "uk".
QString LanguagePart(const QString& name) {
    qsizetype end = 0;
    // Letters are taken from the start only: "uk_UA.UTF-8@euro" stops at '_'. A name that starts
    // with no letter gives an empty string.
    while (end < name.size() && name[end].isLetter())
        ++end;
    return name.left(end).toLower();
}

bool IsPlainLocale(const QString& name) {
    // Exactly "C" or "POSIX", or any "C." form such as "C.UTF-8".
    return name == QLatin1String("C") || name == QLatin1String("POSIX") ||
           name.startsWith(QLatin1String("C."));
}
} // namespace

QStringList WantedLanguages(const std::function<QString(const char*)>& variable) {
    QString locale;
    // The first non-empty value wins; an empty value counts as unset.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = variable(name);
        if (!locale.isEmpty())
            break;
    }
    QStringList wanted;
    // LANGUAGE is read only when a locale is set and is not plain, and its empty items, as in
    // "uk::de", are skipped.
    if (!locale.isEmpty() && !IsPlainLocale(locale)) {
        for (const QString& language : variable("LANGUAGE").split(u':', Qt::SkipEmptyParts))
            wanted.append(language);
    }
    // The locale comes after LANGUAGE's items: LANGUAGE=uk:de with LANG=en_US.UTF-8 gives uk, de,
    // en_US.UTF-8.
    if (!locale.isEmpty())
        wanted.append(locale);
    return wanted;
}

QStringList WantedLanguages() {
    return WantedLanguages([](const char* name) { return qEnvironmentVariable(name); });
}

QString ChooseUiLanguage(const QString& choice, const QStringList& wanted, const QStringList& available) {
    // A choice in the settings holds only when it is the source language or has a translation;
    // otherwise, as with "", the environment decides.
    if (choice == SourceLanguage || available.contains(choice))
        return choice;
    for (const QString& name : wanted) {
        // The plain locale means the program's own texts, as any other program shows them there.
        if (IsPlainLocale(name))
            return SourceLanguage;
        const QString language = LanguagePart(name);
        // The first match in the wanted order wins, so a later entry never overrides an earlier
        // one that has a translation.
        if (language == SourceLanguage || available.contains(language))
            return language;
    }
    return SourceLanguage;
}

QStringList TranslationFolders() {
    const QString programFolder = ExecutableFolder();
    QStringList folders{QDir::cleanPath(programFolder + QStringLiteral("/" TOBRIX_TRANSLATIONS_FROM_BINDIR))};
    // Only a program inside its own build folder looks there; an installed one never does.
    if (programFolder.startsWith(QStringLiteral(TOBRIX_BINARY_DIR "/")))
        folders.append(QStringLiteral(TOBRIX_BINARY_DIR "/translations"));
    return folders;
}

QStringList TranslatedLanguages(const QStringList& folders) {
    QStringList languages;
    for (const QString& folder : folders) {
        // Later folders add only languages not yet found; the order follows the folders, then each
        // folder's listing.
        for (const QString& file : QDir(folder).entryList({QStringLiteral("tobrix_*.qm")}, QDir::Files)) {
            // "tobrix_" is 7 characters and ".qm" is 3, so "tobrix_uk.qm" (12) gives mid(7, 2),
            // which is "uk".
            const QString language = file.mid(7, file.size() - 10);
            if (!languages.contains(language))
                languages.append(language);
        }
    }
    return languages;
}
} // namespace Platform
