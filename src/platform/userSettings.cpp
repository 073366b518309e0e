// The user's settings through QSettings.
#include "platform/userSettings.h"

#include "platform/platformStrings.h"
#include "platform/version.h"

#include <QSettings>

namespace Platform {
// Every key lies below the major version's group, so the settings of another major version stay
// apart.
TUserSettings::TUserSettings()
    : FSettings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                            PlatformStrings::ProgramName, PlatformStrings::ProgramName))
    , FGroup(QString::number(TOBRIX_VERSION_MAJOR)) {}

TUserSettings::TUserSettings(const QString& iniFile)
    : FSettings(std::make_unique<QSettings>(iniFile, QSettings::IniFormat))
    , FGroup(QString::number(TOBRIX_VERSION_MAJOR)) {}

TUserSettings::~TUserSettings() = default;

// Major 3, subkey "Settings" and name "Mask" give "3/Settings/Mask".
QString TUserSettings::Key(const QString& subkey, const QString& name) const {
    return FGroup + u'/' + subkey + u'/' + name;
}

QString TUserSettings::Value(const QString& subkey, const QString& name, const QString& defaultValue) const {
    const QVariant value = FSettings->value(Key(subkey, name));
    // Only a missing key gives the default; a stored empty string is valid and is returned as it
    // is.
    return value.isValid() ? value.toString() : defaultValue;
}

bool TUserSettings::Flag(const QString& subkey, const QString& name, bool defaultValue) const {
    // Surrounding spaces are ignored, so " 1 " reads as true, while "true" or "2" gives the
    // default.
    const QString value = Value(subkey, name).trimmed();
    if (value == QLatin1String("1"))
        return true;
    if (value == QLatin1String("0"))
        return false;
    return defaultValue;
}

void TUserSettings::SetValue(const QString& subkey, const QString& name, const QString& value) {
    FSettings->setValue(Key(subkey, name), value);
}

void TUserSettings::SetFlag(const QString& subkey, const QString& name, bool value) {
    SetValue(subkey, name, value ? QStringLiteral("1") : QStringLiteral("0"));
}
QStringList TUserSettings::Names(const QString& subkey) const {
    // The group is closed again right after, so that it does not prefix later keys; childKeys
    // lists only the values directly in it, not subgroups.
    FSettings->beginGroup(FGroup + u'/' + subkey);
    const QStringList names = FSettings->childKeys();
    FSettings->endGroup();
    return names;
}

void TUserSettings::RemoveSubkey(const QString& subkey) {
    // Removing the group removes every value below it.
    FSettings->remove(FGroup + u'/' + subkey);
}

void TUserSettings::Sync() {
    // Writes the pending changes and also reloads what other processes have stored meanwhile.
    FSettings->sync();
}
} // namespace Platform
