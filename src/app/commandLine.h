// The command line: switch form (a project and what to do with it) or plain form (paths to open or add).
#pragma once

#include <QString>
#include <QStringList>

struct TCommandLineRequest {
    QString ProjectFileName;
    QString SaveAsFileName;
    QString AddFileName;
    QString AddFolderName;
    bool ClearFilesRequested = false;
    bool SaveRequested = false;
    bool ExecuteRequested = false;
    bool SilentRequested = false;
    bool TestRequested = false; // a test run instead of a real one: nothing on disk changes
    QStringList PlainArguments;
    // Options starting with '-' that the program does not know; the caller reports them as wrong usage.
    QStringList UnknownOptions;

    bool IsSwitchForm() const { return !IsPlainForm(); }
    bool IsPlainForm() const { return !PlainArguments.isEmpty(); }
};

// Whether an argument is a switch: one of the program's "/" switch names (compared without regard to case,
// up to and including the first "="), or anything that starts with '-'. Every other argument is a path,
// since every absolute path starts with '/'.
bool IsCommandLineSwitch(const QString& argument);

// Reads the arguments (without the program name) into a request.
TCommandLineRequest ParseCommandLine(const QStringList& arguments);
