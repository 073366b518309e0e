// A QCoreApplication for the tests that need one: translators, event loops, queued signals.
#pragma once

#include <QCoreApplication>

class TTestApplication {
public:
    TTestApplication()
        : FApp(FArgc, FArgv) {}

private:
    int FArgc = 1;
    char FName[5] = "test";
    char* FArgv[2] = {FName, nullptr};
    QCoreApplication FApp;
};
