// An application object for the tests that need one: translators, event loops, queued signals, widgets.
#pragma once

#include <QCoreApplication>

template <typename TApp> class TTestApplicationOf {
public:
    TTestApplicationOf()
        : FApp(FArgc, FArgv) {}

private:
    int FArgc = 1;
    char FName[5] = "test";
    char* FArgv[2] = {FName, nullptr};
    TApp FApp;
};

using TTestApplication = TTestApplicationOf<QCoreApplication>;
