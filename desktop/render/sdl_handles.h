#pragma once

// Owning handles for the SDL objects the drawing code keeps.

#include <memory>

#include <SDL.h>

namespace lockroom {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct TextureDeleter {
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, RendererDeleter>;

// Every surface the drawing code keeps has this layout, so that pixels can be read directly.
inline constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;

inline Uint8 alphaOf(Uint32 argb) { return static_cast<Uint8>(argb >> 24); }

// Pixel (x, y) of an ARGB8888 surface.
inline Uint32 pixelAt(const SDL_Surface& s, int x, int y) {
  const auto* row = static_cast<const Uint8*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * s.pitch;
  Uint32 v;
  SDL_memcpy(&v, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
  return v;
}

}  // namespace lockroom
