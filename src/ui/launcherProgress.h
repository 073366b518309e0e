// Progress of a run on the desktop's launcher entry (the dock or task manager shows a bar on the icon).
#pragma once

#include <QString>

// Sends the launcher-entry signal that KDE Plasma and GNOME docks understand; only when a session bus is
// there, nothing otherwise.
class TLauncherProgress {
public:
    explicit TLauncherProgress(QString desktopId = QStringLiteral("tobrix.desktop"));
    ~TLauncherProgress();

    // A fraction from 0 to 1; sent at most a few times a second by the caller.
    void SetProgress(double fraction);
    void Clear();

private:
    void Send(double fraction, bool visible);
    QString FAppUri;
    bool FShown = false;
};
