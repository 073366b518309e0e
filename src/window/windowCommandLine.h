// The command line carried out by the main window once it is shown: open, change, save and run a project,
// or offer to add the paths named to a new one.
#pragma once

#include "app/commandLine.h"

class TMainWindow;

void ProcessCommandLine(TMainWindow& window, const TCommandLineRequest& request);
