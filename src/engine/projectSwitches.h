// What the command line's action and option switches do to a project, shared by the terminal and the window.
#pragma once

#include "engine/commandLineRequest.h"

#include <QString>
#include <QStringList>

class TTobrixProject;

// A path from the command line as the project is to keep it: absolute against the folder the command runs
// in, since the project may be run from anywhere later. Raises ETobrixError when no current folder exists.
QString CommandLinePath(const QString& path);
QStringList CommandLinePaths(const QStringList& paths);

// Why the action and option switches cannot be applied as given; empty when they can. Actions are checked as
// the action editor and a run would check them; the target must be a folder where anything is there, and
// the log a regular file; neither path may hold a control character, as the options page refuses them.
QString ProjectSwitchError(const TCommandLineRequest& request);

// Why the program must not write to `path` (a device, FIFO, socket, folder or a link to nothing); empty
// when it may.
QString WriteTargetError(const QString& path);

// The action and option switches, through the project's own edit operations and setters, as the window's
// controls change it: cleared lists first, then the added actions in their order, then the options.
void ApplyProjectSwitches(const TCommandLineRequest& request, TTobrixProject& project);
