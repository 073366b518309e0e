// Loading the program's and Qt's translations for the chosen language.
#include "app/uiTranslation.h"

#include "platform/settingsKeys.h"
#include "platform/uiLanguage.h"
#include "platform/userSettings.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

QString InstallUiTranslation(const Platform::TUserSettings& settings) {
    const QStringList folders = Platform::TranslationFolders();
    const QString language =
        Platform::ChooseUiLanguage(settings.Value(SettingsKeys::KeySettings, SettingsKeys::ValueLanguage),
                                   Platform::WantedLanguages(), Platform::TranslatedLanguages(folders));
    // The source language needs no translator, because its texts are already the ones shown.
    if (language == Platform::SourceLanguage)
        return language;
    // A translator that fails to load is freed by its unique_ptr on return. One that loads is
    // parented to the application, so it is freed along with it, and only then released to
    // installTranslator.
    const auto install = [](const QString& name, const QString& folder) {
        auto translator = std::make_unique<QTranslator>();
        if (!translator->load(name, folder))
            return;
        translator->setParent(QCoreApplication::instance());
        QCoreApplication::installTranslator(translator.release());
    };
    // Qt's own first: the program's, installed last, is asked first.
    install(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // Folders are tried in the order TranslationFolders gives; the first that holds
    // tobrix_<language>.qm is loaded and the rest are skipped.
    for (const QString& folder : folders) {
        if (QFile::exists(folder + QStringLiteral("/tobrix_") + language + QStringLiteral(".qm"))) {
            install(QStringLiteral("tobrix_") + language, folder);
            break;
        }
    }
    // The chosen language is returned even when neither file for it could be found or loaded.
    return language;
}
