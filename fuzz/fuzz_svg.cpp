// The SVG path of the renderer on any document: the rewriting of the root element and of the
// gradients, then SDL_image's rasteriser, at a small size taken from the first two bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "desktop/render/svg_raster.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int width = 1 + data[0] % 64;
  const int height = 1 + data[1] % 64;
  const std::string_view document(reinterpret_cast<const char*>(data) + 2, size - 2);
  std::string error;
  const lockroom::SurfacePtr surface = lockroom::rasteriseSvg(document, width, height, error);
  if (surface && (surface->w != width || surface->h != height)) __builtin_trap();
  return 0;
}
