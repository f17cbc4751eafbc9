#pragma once

// A driver script played in a real window on the real clock (`lockroom --script FILE` without
// --headless): the driver's own commands and expectations on the driver's scripted services,
// but every wait is a real wait and every change is drawn as it happens, so that a run can be
// watched and measured. Taps go through the same hit test as in a headless run. The exit
// status is the headless one; closing the window ends the run as failed.

#include <ostream>

#include "desktop/window/game_window.h"
#include "driver/runner.h"

namespace lockroom {

// `cacheDir`: where pictures drawn are kept between runs, as the game keeps them ("": nowhere).
int runScriptInWindow(const DriverOptions& options, bool fullscreen, Drawing drawing, const std::string& cacheDir,
                      const ApplicationFactory& factory, std::ostream& out, std::ostream& err);

}  // namespace lockroom
