#pragma once

// A frame as the list of what it paints, bottom first, so that two frames can be compared and
// only the pixels where they differ painted again.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <SDL.h>

namespace lockroom {

// One painting operation: a raster (picture, text or glow) stretched over `dst`, or, when
// `source` is 0, `dst` filled with `fill`. The same source always stands for the same pixels.
struct DrawOp {
  std::uint64_t source = 0;
  Uint32 fill = 0;  // ARGB of a filled rectangle
  SDL_Rect dst{};
  Uint8 alpha = 255;
  bool flipX = false, flipY = false;
  std::optional<SDL_Rect> clip;  // the masks above it, intersected
  // It paints every pixel of its reach opaque: what lies beneath there is not seen. Follows from
  // the source and alpha, so two equal operations agree on it.
  bool opaque = false;

  bool operator==(const DrawOp& o) const;
  // The pixels the operation can touch.
  SDL_Rect reach() const;
};

// The regions of `output` whose pixels may differ between a frame painted from `before` and one
// painted from `after`: the reach of every operation that is not matched, in the same stacking
// order, by an equal one of the other frame. Every pixel outside them is covered by the same
// operations in the same order in both frames. Overlapping or nearby regions are merged, and
// at most `maxRects` are returned. Empty when the frames paint the same.
// For each operation, whether nothing it paints inside `region` would be seen: its reach there
// lies wholly under one opaque operation above it (or is empty). Painting may skip those.
std::vector<bool> coveredOps(std::span<const DrawOp> ops, const SDL_Rect& region);

// Whether every pixel of an ARGB8888 surface is opaque.
bool everyPixelOpaque(const SDL_Surface& surface);

std::vector<SDL_Rect> damage(std::span<const DrawOp> before, std::span<const DrawOp> after,
                             const SDL_Rect& output, std::size_t maxRects = 8);

// For each operation of `after`, the index of the equal operation of `before` that damage matches
// it with, or kUnmatched: it is new, changed or moved in the stacking.
inline constexpr std::size_t kUnmatched = static_cast<std::size_t>(-1);
std::vector<std::size_t> matchOps(std::span<const DrawOp> before, std::span<const DrawOp> after);

}  // namespace lockroom
