/*
 * Works out where the stage lies in the window and paints the strips left over. StageView::of()
 * computes scales and offsets, area() and bars() derive exact rectangles from them, and
 * viewportOf() and barsOf() turn those into whole pixels. fillBars() needs the stage already drawn
 * on the renderer, because it reads back the colours at the stage's edge and fills each bar with
 * their average.
 */
#include "desktop/window/stage_view.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace lockroom {

StageView StageView::of(int windowWidth, int windowHeight, bool keepAspect) {
  StageView v;
  v.windowWidth = windowWidth;
  v.windowHeight = windowHeight;
  if (windowWidth <= 0 || windowHeight <= 0) return v;
  v.scaleX = windowWidth / kStageWidth;
  v.scaleY = windowHeight / kStageHeight;
  if (!keepAspect) return v;
  // The smaller scale fits both ways: a window twice the stage's width and just its height gives
  // scales 2 and 1, so the stage is drawn at 1 with a bar half a stage wide on each side.
  const double scale = std::min(v.scaleX, v.scaleY);
  v.scaleX = v.scaleY = scale;
  v.offsetX = (windowWidth - kStageWidth * scale) / 2;
  v.offsetY = (windowHeight - kStageHeight * scale) / 2;
  return v;
}

Rect StageView::area() const { return {offsetX, offsetY, kStageWidth * scaleX, kStageHeight * scaleY}; }

std::vector<Rect> StageView::bars() const {
  const Rect a = area();
  const double w = windowWidth, h = windowHeight;
  std::vector<Rect> found;
  if (a.x > 0) found = {{0, 0, a.x, h}, {a.x + a.w, 0, w - a.x - a.w, h}};
  if (a.y > 0) found = {{0, 0, w, a.y}, {0, a.y + a.h, w, h - a.y - a.h}};
  std::erase_if(found, [](const Rect& r) { return r.empty(); });
  return found;
}

SDL_Rect viewportOf(const StageView& view) {
  const Rect a = view.area();
  const int x = static_cast<int>(std::lround(a.x)), y = static_cast<int>(std::lround(a.y));
  // The edges are rounded, not the size: a left edge of 10.4 and a width of 100.3 end at 110.7,
  // giving pixels 10 to 111 and a width of 101, where rounding the width itself would give 100.
  return {x, y, static_cast<int>(std::lround(a.x + a.w)) - x, static_cast<int>(std::lround(a.y + a.h)) - y};
}

std::vector<Bar> barsOf(const StageView& view) {
  const SDL_Rect area = viewportOf(view);
  std::vector<Bar> found;
  for (const Rect& bar : view.bars()) {
    SDL_Rect edge = area;
    if (bar.w < view.windowWidth) {  // beside the stage: its first or last column
      edge.w = 1;
      if (bar.x > area.x) edge.x += area.w - 1;
    } else {  // above or below it: its first or last row
      edge.h = 1;
      if (bar.y > area.y) edge.y += area.h - 1;
    }
    const int x = static_cast<int>(std::floor(bar.x)), y = static_cast<int>(std::floor(bar.y));
    // Rounded outwards, so a pixel the bar covers only partly is included.
    const SDL_Rect pixels{x, y, static_cast<int>(std::ceil(bar.x + bar.w)) - x, static_cast<int>(std::ceil(bar.y + bar.h)) - y};
    found.push_back({pixels, edge, bar});
  }
  return found;
}

void fillBars(SDL_Renderer* r, const StageView& view) {
  for (const Bar& bar : barsOf(view)) {
    const SDL_Rect& edge = bar.edge;
    std::vector<Uint32> pixels(static_cast<std::size_t>(std::max(edge.w, 0)) * static_cast<std::size_t>(std::max(edge.h, 0)));
    // A bar whose edge is empty or cannot be read is left unpainted, and the loop goes on to the
    // next.
    if (pixels.empty() ||
        SDL_RenderReadPixels(r, &edge, SDL_PIXELFORMAT_ARGB8888, pixels.data(), edge.w * 4) != 0)
      continue;
    unsigned long red = 0, green = 0, blue = 0;
    for (Uint32 p : pixels) red += (p >> 16) & 0xFF, green += (p >> 8) & 0xFF, blue += p & 0xFF;
    const unsigned long n = pixels.size();
    SDL_SetRenderDrawColor(r, static_cast<Uint8>(red / n), static_cast<Uint8>(green / n), static_cast<Uint8>(blue / n),
                           255);
    const SDL_FRect fill{static_cast<float>(bar.area.x), static_cast<float>(bar.area.y), static_cast<float>(bar.area.w),
                         static_cast<float>(bar.area.h)};
    SDL_RenderFillRectF(r, &fill);
  }
}

}  // namespace lockroom
