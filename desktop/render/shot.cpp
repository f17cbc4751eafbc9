/*
 * Draws a clip tree into a surface in memory and saves that as a PNG. A step that fails sets
 * `error` and returns false before the next begins.
 */
#include "desktop/render/shot.h"

#include <SDL_image.h>

#include "desktop/render/renderer.h"
#include "desktop/render/sdl_handles.h"

namespace lockroom {

namespace {

// SDL_image keeps its PNG codec loaded once initialised; doing it once per process is enough.
bool pngReady(std::string& error) {
  // IMG_Init returns a mask of loaded codecs, hence the bit test; a failed first try stays failed
  // for later calls.
  static const bool ready = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
  if (!ready) error = std::string("PNG support is missing: ") + IMG_GetError();
  return ready;
}

}  // namespace

bool renderShot(const Clip& root, const ClipLibrary& library, const std::string& pngPath,
                std::string& error) {
  if (!pngReady(error)) return false;
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(kStageWidth),
                                                    static_cast<int>(kStageHeight), 32,
                                                    SDL_PIXELFORMAT_RGBA32));
  if (!surface) {
    error = std::string("cannot make a surface: ") + SDL_GetError();
    return false;
  }
  {
    // Draws straight into the surface's pixels without owning them, so the block destroys it while
    // the surface still lives.
    RendererPtr sdl(SDL_CreateSoftwareRenderer(surface.get()));
    if (!sdl) {
      error = std::string("cannot make a software renderer: ") + SDL_GetError();
      return false;
    }
    SDL_SetRenderDrawColor(sdl.get(), kStageBackground.r(), kStageBackground.g(), kStageBackground.b(), 255);
    SDL_RenderClear(sdl.get());
    {
      // Destroyed before the SDL renderer it was given.
      Renderer renderer(sdl.get(), library);
      renderer.draw(root, 1.0, 1.0);
      // SDL may queue draw commands; flushing puts them into the pixels before the save.
      SDL_RenderFlush(sdl.get());
    }
  }
  if (IMG_SavePNG(surface.get(), pngPath.c_str()) != 0) {
    error = "cannot write " + pngPath + ": " + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace lockroom
