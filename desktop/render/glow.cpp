/*
 * Builds a glow's raster on the CPU. Pieces are first flattened into a grid of coverage, one float
 * a pixel, row by row; a copy of that grid is blurred, and the untouched one then masks the result
 * as it becomes colour and alpha. The grid passed on must hold at least w * h values.
 */
#include "desktop/render/glow.h"

#include <algorithm>
#include <cmath>

namespace lockroom {

std::vector<float> shapeCoverage(const std::vector<ShapePiece>& pieces, const SDL_Rect& area) {
  std::vector<float> out(static_cast<std::size_t>(std::max(area.w, 0)) * std::max(area.h, 0), 0.f);
  for (const auto& p : pieces) {
    if (!p.surface || p.dst.w <= 0 || p.dst.h <= 0) continue;
    SDL_Rect r;
    if (!SDL_IntersectRect(&p.dst, &area, &r)) continue;
    if (p.clip && !SDL_IntersectRect(&r, &*p.clip, &r)) continue;
    const SDL_Surface& s = *p.surface;
    for (int y = r.y; y < r.y + r.h; ++y) {
      // Takes the nearest source pixel at or before the point: with 100 rows stretched over 200,
      // offset 150 reads row 75, or 24 when flipped. The product is widened so that it cannot
      // overflow an int.
      int sy = static_cast<int>((static_cast<long long>(y - p.dst.y) * s.h) / p.dst.h);
      if (p.flipY) sy = s.h - 1 - sy;
      float* row = out.data() + static_cast<std::size_t>(y - area.y) * area.w;
      for (int x = r.x; x < r.x + r.w; ++x) {
        int sx = static_cast<int>((static_cast<long long>(x - p.dst.x) * s.w) / p.dst.w);
        if (p.flipX) sx = s.w - 1 - sx;
        const float a = static_cast<float>(alphaOf(pixelAt(s, sx, sy)) / 255.0 * p.alpha);
        float& d = row[x - area.x];
        // Coverage adds up as layers do: two pieces of 0.5 give 0.75, so an overlap of alphas
        // within 0 to 1 stays within 1.
        d = a + d * (1 - a);
      }
    }
  }
  return out;
}

namespace {

// One box pass along a line of n values, `stride` apart.
void blurLine(float* v, int n, std::ptrdiff_t stride, int r, float outside, std::vector<float>& tmp) {
  tmp.resize(static_cast<std::size_t>(n));
  auto at = [&](int i) { return i < 0 || i >= n ? outside : v[i * stride]; };
  double sum = 0;
  // The window of 2r + 1 values is summed once and then slid, one value in and one out, so the
  // cost of a step does not grow with r.
  for (int i = -r; i <= r; ++i) sum += at(i);
  const double width = 2.0 * r + 1;
  for (int i = 0; i < n; ++i) {
    // Results wait in tmp because the sliding sum still has to subtract the old values behind it.
    tmp[static_cast<std::size_t>(i)] = static_cast<float>(sum / width);
    sum += at(i + r + 1) - at(i - r);
  }
  for (int i = 0; i < n; ++i) v[i * stride] = tmp[static_cast<std::size_t>(i)];
}

}  // namespace

void boxBlur(std::vector<float>& values, int w, int h, int rx, int ry, int passes, float outside) {
  if (w <= 0 || h <= 0) return;
  std::vector<float> tmp;
  for (int pass = 0; pass < passes; ++pass) {
    if (rx > 0)
      for (int y = 0; y < h; ++y) blurLine(values.data() + static_cast<std::ptrdiff_t>(y) * w, w, 1, rx, outside, tmp);
    if (ry > 0)
      for (int x = 0; x < w; ++x) blurLine(values.data() + x, h, w, ry, outside, tmp);
  }
}

int blurRadius(double blur, double scale) {
  const double px = blur * std::abs(scale);
  // Half the scaled blur, as the window reaches to both sides: 5 at scale 2 is 10 pixels, radius
  // 5. One pixel or less means no blur.
  return px <= 1 ? 0 : static_cast<int>(std::lround(px / 2));
}

SurfacePtr glowSurface(const std::vector<float>& shape, int w, int h, const Glow& glow, int rx, int ry) {
  if (w <= 0 || h <= 0) return nullptr;
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kPixelFormat));
  if (!s) return nullptr;
  const int passes = std::clamp(glow.quality, 1, 3);
  std::vector<float> blurred(shape);
  // An inner glow comes in from outside the shape, so the inverse is blurred, and beyond the grid
  // counts as 1 to let it enter at the borders too.
  if (glow.inner)
    for (auto& v : blurred) v = 1 - v;
  boxBlur(blurred, w, h, rx, ry, passes, glow.inner ? 1.f : 0.f);

  const Uint32 rgb = glow.color.rgb & 0xFFFFFF;
  const double colourAlpha = std::clamp(glow.color.alpha, 0.0, 1.0);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
    for (int x = 0; x < w; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * w + x;
      // Capped before masking, so strength cannot outweigh the mask: 0.4 at strength 3 is held to
      // 1, and a knockout over coverage 0.25 leaves 0.75.
      double a = std::min(1.0, blurred[i] * glow.strength);
      if (glow.inner)
        a *= shape[i];
      else if (glow.knockout)
        a *= 1 - shape[i];
      a *= colourAlpha;
      const auto alpha = static_cast<Uint32>(std::lround(std::clamp(a, 0.0, 1.0) * 255));
      // The colour is stored at full value whatever the alpha, not multiplied by it.
      row[x] = (alpha << 24) | rgb;
    }
  }
  return s;
}

}  // namespace lockroom
