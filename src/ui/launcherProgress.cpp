// The com.canonical.Unity.LauncherEntry "Update" signal on the session bus.
#include "ui/launcherProgress.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantMap>

TLauncherProgress::TLauncherProgress(QString desktopId)
    : FAppUri(QStringLiteral("application://") + desktopId) {}

TLauncherProgress::~TLauncherProgress() {
    // Clear sends only when the last signal showed a bar, so a bar left on the icon by a run is
    // hidden when this object goes.
    Clear();
}

void TLauncherProgress::SetProgress(double fraction) {
    Send(fraction, true);
}

void TLauncherProgress::Clear() {
    if (FShown)
        Send(0, false);
}

void TLauncherProgress::Send(double fraction, bool visible) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a session bus nothing is sent and FShown keeps its value.
    if (!bus.isConnected())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(
        QStringLiteral("/com/canonical/unity/launcherentry/tobrix"),
        QStringLiteral("com.canonical.Unity.LauncherEntry"), QStringLiteral("Update"));
    QVariantMap properties;
    properties.insert(QStringLiteral("progress"), fraction);
    properties.insert(QStringLiteral("progress-visible"), visible);
    signal << FAppUri << properties;
    bus.send(signal);
    // FShown follows what the last sent signal asked for.
    FShown = visible;
}
