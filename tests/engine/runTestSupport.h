// A temporary folder of real files and a project over them, for tests of runs and their undo.
#pragma once

#include "engine/executeProject.h"
#include "platform/dateTime.h"
#include "project/tobrixProject.h"
#include "tempFolder.h"

#include <gtest/gtest.h>

class RunFixture : public ::testing::Test, protected TTempFolder {
protected:
    TRunHooks Hooks() const {
        TRunHooks hooks;
        hooks.Locale = TLocaleInfo::Fixed();
        hooks.Now = [] { return Platform::ToDateTimeValue(QDateTime(QDate(2024, 3, 12), QTime(10, 15, 2))); };
        return hooks;
    }

    // Runs the project for real with a screen log and returns the count.
    int Run(QStringList* screen = nullptr, QString* error = nullptr, const TRunHooks* hooks = nullptr) {
        QStringList localScreen;
        QString localError;
        const TRunHooks defaults = Hooks();
        return RunProject(false, false, false, nullptr, nullptr, screen ? screen : &localScreen,
                          error ? *error : localError, Project, hooks ? *hooks : defaults);
    }

    TTobrixProject Project;
};
