#include "desktop/render/picture_check.h"

#include <SDL.h>
#include <SDL_image.h>

#include "desktop/render/sdl_handles.h"
#include "desktop/render/svg_raster.h"

namespace lockroom {

namespace {

// Small, so that hundreds of pictures are checked in moments: the document is still read and
// drawn whole, as at any size.
constexpr int kCheckSide = 16;

bool endsWith(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && SDL_strncasecmp(s.data() + s.size() - end.size(), end.data(), end.size()) == 0;
}

}  // namespace

std::string pictureProblem(std::string_view file, std::string_view bytes) {
  std::string error;
  if (endsWith(file, ".png")) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    const SurfacePtr decoded(rw ? IMG_LoadPNG_RW(rw) : nullptr);
    if (rw) SDL_RWclose(rw);
    if (!decoded) error = std::string("not a readable PNG picture: ") + IMG_GetError();
    return error;
  }
  if (!rasteriseSvg(bytes, kCheckSide, kCheckSide, error) && error.empty()) error = "cannot be drawn";
  return error;
}

}  // namespace lockroom
