#pragma once

// What SDL and SDL_image keep for the whole process once started (subsystems, codecs, hints)
// is handed back on the way out, so that nothing of theirs is left for the leak check at exit.

namespace lockroom {

// Call once nothing of SDL is in use any more (windows, renderers, surfaces, fonts, sounds).
void quitSdlLibraries();

}  // namespace lockroom
