#pragma once

// Glow filters, worked out on the CPU so that the window and the software renderer of shots
// draw the same halo: the shape's coverage is blurred with a box blur, as a timeline editor's
// glow filter does, scaled by the strength and coloured.

#include <cstdint>
#include <optional>
#include <vector>

#include "desktop/render/sdl_handles.h"
#include "platform/runtime/clip.h"

namespace lockroom {

// One picture or text of the shape: `surface` drawn stretched over `dst` (output pixels).
struct ShapePiece {
  const SDL_Surface* surface = nullptr;
  SDL_Rect dst{};
  bool flipX = false, flipY = false;
  double alpha = 1;
  std::optional<SDL_Rect> clip;  // masks met inside the glowing clip
  std::uint64_t source = 0;      // which raster the surface belongs to, for caching
};

// Coverage of the pieces over `area`, 0..1 a pixel, row by row (area.w * area.h values).
std::vector<float> shapeCoverage(const std::vector<ShapePiece>& pieces, const SDL_Rect& area);

// Averages over a (2 rx + 1) x (2 ry + 1) box, `passes` times; pixels beyond the edge count as
// `outside`.
void boxBlur(std::vector<float>& values, int w, int h, int rx, int ry, int passes, float outside);

// Blur radius in output pixels for a filter's blur size in stage units at that output scale.
int blurRadius(double blur, double scale);

// The glow of a shape whose coverage over a w x h area is `shape`: an ARGB8888 surface of the
// glow colour, its alpha the glow's. An outer glow lies around the shape (and, with knockout,
// only outside it); an inner glow lies inside the shape along its edge.
SurfacePtr glowSurface(const std::vector<float>& shape, int w, int h, const Glow& glow, int rx, int ry);

}  // namespace lockroom
