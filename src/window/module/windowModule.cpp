// The window module's plugin object: what the program's start calls to open the window.
#include "app/windowStart.h"

#include <QObject>

class TWindowModule : public QObject, public IWindowModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TOBRIX_WINDOW_MODULE_IID)
    Q_INTERFACES(IWindowModule)

public:
    std::optional<QString> PlatformProblem(int argc, char* argv[]) const override {
        return WindowPlatformProblem(argc, argv);
    }
    int Run(int argc, char* argv[]) const override { return RunWindow(argc, argv); }
};

#include "windowModule.moc"
