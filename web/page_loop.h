#pragma once

// The game in the page: the window's loop body, called by the browser once a frame
// (emscripten_set_main_loop) and never waiting itself, with the page's own services: its
// stores kept in IndexedDB, its visibility as the focus, no advertising.

#include "web/page_options.h"

namespace lockroom {

// Starts the game in the page's canvas and hands the loop to the browser; returns at once.
// False, with the reasons printed, when the art or the canvas cannot be had.
bool startPageGame(const PageOptions& options);

}  // namespace lockroom
