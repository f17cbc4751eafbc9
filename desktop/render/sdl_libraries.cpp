/*
 * Shuts down SDL_image first, then SDL, which it builds on.
 */
#include "desktop/render/sdl_libraries.h"

#include <SDL.h>
#include <SDL_image.h>

namespace lockroom {

void quitSdlLibraries() {
  IMG_Quit();
  SDL_Quit();
}

}  // namespace lockroom
