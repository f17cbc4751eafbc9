/*
 * Draws a clip tree into a surface in memory through SDL's software renderer, then saves that
 * surface as a PNG. Size and codec are checked before anything is allocated, and each failure
 * returns early with its reason in `error`.
 */
#include "desktop/render/shot.h"

#include <SDL_image.h>

#include <string>

#include "desktop/render/renderer.h"
#include "desktop/render/sdl_handles.h"

namespace lockroom {

namespace {

constexpr int kMaxShotSide = 8192;

// SDL_image keeps its PNG codec loaded once initialised; doing it once per process is enough.
bool pngReady(std::string& error) {
  // The first result is kept, a failure too: later calls do not try to load the codec again.
  static const bool ready = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
  if (!ready) error = std::string("PNG support is missing: ") + IMG_GetError();
  return ready;
}

}  // namespace

bool renderShot(const Clip& root, const ClipLibrary& library, const std::string& pngPath,
                std::string& error) {
  return renderShotSized(root, library, pngPath, 0, 0, error);
}

bool renderShotSized(const Clip& root, const ClipLibrary& library, const std::string& pngPath, int width,
                     int height, std::string& error) {
  // Only both zero select the stage's size; 0 x 720 is refused below.
  if (width == 0 && height == 0) {
    width = static_cast<int>(kStageWidth);
    height = static_cast<int>(kStageHeight);
  }
  if (width < 1 || height < 1 || width > kMaxShotSide || height > kMaxShotSide) {
    error = "a picture of " + std::to_string(width) + " x " + std::to_string(height) + " pixels (1 to " +
            std::to_string(kMaxShotSide) + " a side)";
    return false;
  }
  if (!pngReady(error)) return false;
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface) {
    error = std::string("cannot make a surface: ") + SDL_GetError();
    return false;
  }
  {
    // Draws into the surface's own pixels, so the surface is declared outside this block and
    // outlives the renderer.
    RendererPtr sdl(SDL_CreateSoftwareRenderer(surface.get()));
    if (!sdl) {
      error = std::string("cannot make a software renderer: ") + SDL_GetError();
      return false;
    }
    SDL_SetRenderDrawColor(sdl.get(), kStageBackground.r(), kStageBackground.g(), kStageBackground.b(), 255);
    SDL_RenderClear(sdl.get());
    {
      Renderer renderer(sdl.get(), library);
      // Each direction has its own scale: 1920 x 720 gives 1.5 and 1.
      renderer.draw(root, width / kStageWidth, height / kStageHeight);
      // SDL may still hold queued drawing commands; they must reach the surface before it is
      // saved.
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
