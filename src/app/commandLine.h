// The command line: switch form (a project and what to do with it) or plain form (paths to open or add).
#pragma once

#include "engine/commandLineRequest.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Whether an argument is a switch: one of the program's "/" switch names (compared without regard to case,
// up to and including the first "="), or anything that starts with '-'. Every other argument is a path,
// since every absolute path starts with '/'.
bool IsCommandLineSwitch(const QString& argument);

// Reads the arguments (without the program name) into a request. `nativeArguments`, when given, holds the
// same arguments as the bytes the process received; they tell which arguments cannot be read.
TCommandLineRequest ParseCommandLine(const QStringList& arguments,
                                     const QList<QByteArray>& nativeArguments = {});
