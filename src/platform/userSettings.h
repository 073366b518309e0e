// The user's own settings, kept between runs: QSettings in the native store (an INI file under ~/.config
// on Linux), below a group named after the program's major version, one group per subkey.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QSettings;

namespace Platform {
class TUserSettings {
public:
    // The user's store ("Tobrix"/"Tobrix", group = the major version).
    TUserSettings();
    // An INI file of its own, for tests.
    explicit TUserSettings(const QString& iniFile);
    ~TUserSettings();

    // Values are strings; a missing value gives the default.
    QString Value(const QString& subkey, const QString& name, const QString& defaultValue = QString()) const;
    // Booleans are stored as "0" and "1"; anything else gives the default.
    bool Flag(const QString& subkey, const QString& name, bool defaultValue) const;
    void SetValue(const QString& subkey, const QString& name, const QString& value);
    void SetFlag(const QString& subkey, const QString& name, bool value);
    // The names of the values of a subkey (lists such as the masks are stored one value per item).
    QStringList Names(const QString& subkey) const;
    // Erases a subkey with all its values, before a list is written anew.
    void RemoveSubkey(const QString& subkey);
    // Writes pending changes to the store at once (it also happens when the object ends).
    void Sync();

private:
    QString Key(const QString& subkey, const QString& name) const;

    std::unique_ptr<QSettings> FSettings;
    QString FGroup;
};
} // namespace Platform
