// The language of the texts shown: the environment's wishes as gettext reads them, and the user's choice.
#include "platform/uiLanguage.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {
// Why labels a failing row. Environment answers each variable lookup, and a name not in the map
// gives an empty string through QMap::value. Choice is the user's setting, and an empty one means
// no choice was made.
struct TLanguageCase {
    const char* Why;
    QMap<QString, QString> Environment;
    QString Choice;
    QString Expected;
};

// The lambda feeds the variables to WantedLanguages, so the real environment is never read. The
// chosen language is then picked against a list that offers only "uk"; every row ends in "en" when
// nothing offered is wanted.
QString Chosen(const TLanguageCase& row) {
    const QStringList wanted = Platform::WantedLanguages(
        [&](const char* name) { return row.Environment.value(QString::fromLatin1(name)); });
    return Platform::ChooseUiLanguage(row.Choice, wanted, {QStringLiteral("uk")});
}
} // namespace

// Order is LANGUAGE's list, then LC_ALL, LC_MESSAGES and LANG. LANGUAGE counts only when a locale
// is set and is not C. A user's choice wins only if a translation exists; "pl" falls back to the
// environment. English is always accepted as a result, and an English wish before "uk" stops the
// search.
TEST(UiLanguage, FollowsTheEnvironmentUnlessTheUserChose) {
    const TLanguageCase rows[] = {
        {"nothing set", {}, "", "en"},
        {"LANG", {{"LANG", "uk_UA.UTF-8"}}, "", "uk"},
        {"LC_MESSAGES before LANG", {{"LC_MESSAGES", "uk_UA.UTF-8"}, {"LANG", "en_GB.UTF-8"}}, "", "uk"},
        {"LC_ALL before LC_MESSAGES", {{"LC_ALL", "en_US.UTF-8"}, {"LC_MESSAGES", "uk_UA.UTF-8"}}, "", "en"},
        {"LANGUAGE's list first", {{"LANGUAGE", "uk:en"}, {"LANG", "en_US.UTF-8"}}, "", "uk"},
        {"untranslated languages skipped", {{"LANGUAGE", "de:fr:uk"}, {"LANG", "de_DE.UTF-8"}}, "", "uk"},
        {"English wished before Ukrainian", {{"LANGUAGE", "en_GB:uk"}, {"LANG", "uk_UA.UTF-8"}}, "", "en"},
        {"nothing translated wished", {{"LANG", "de_DE.UTF-8"}}, "", "en"},
        {"LANGUAGE ignored in the C locale", {{"LANGUAGE", "uk"}, {"LANG", "C.UTF-8"}}, "", "en"},
        {"LANGUAGE ignored without a locale", {{"LANGUAGE", "uk"}}, "", "en"},
        {"the user's English", {{"LANG", "uk_UA.UTF-8"}}, "en", "en"},
        {"the user's Ukrainian", {{"LANG", "en_US.UTF-8"}}, "uk", "uk"},
        {"a choice with no translation", {{"LANG", "uk_UA.UTF-8"}}, "pl", "uk"},
    };
    for (const TLanguageCase& row : rows)
        EXPECT_EQ(Chosen(row), row.Expected) << row.Why;
}
