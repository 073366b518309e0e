// The translation of the texts a person reads, chosen and installed when the program starts.
#pragma once

#include <QString>

namespace Platform {
class TUserSettings;
}

// Installs the translation of the language the settings name, or else the environment's, with Qt's own for
// the standard buttons and dialogs; nothing for English. Needs the application object; call it before any
// text is made. Returns the language chosen.
QString InstallUiTranslation(const Platform::TUserSettings& settings);
