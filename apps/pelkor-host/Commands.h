#pragma once
// The verbs of pelkor-host, each a whole run: its set-up, its own work and
// its exit status (0 done, 1 failure, 2 usage error).

#include "apps/pelkor-host/CommandLine.h"

namespace pelkor_host {

/** Renders to the outputs the options name. */
int runRender(const Options& options);

/** Lists the host controls, or the steps of one. */
int runParams(const Options& options);

/** Shows the editor headless, runs the mouse events and writes the window as a PNG. */
int runScreenshot(const Options& options);

/** Shows the editor in a window on the display while the plug-in plays in real time. */
int runEdit(const Options& options);

}  // namespace pelkor_host
