#pragma once

// Pictures of a window test: what the display server shows in the window, read back from the X
// server itself (the pixels a present has actually sent, which the renderer's own output may
// not be), a shot of the same stage, and how far two pictures differ.

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "desktop/render/sdl_handles.h"
#include "desktop/render/shot.h"
#include "desktop/window/window_app.h"

namespace lockroom::test {

inline int channel(Uint32 v, int shift) { return static_cast<int>((v >> shift) & 0xFF); }

// Largest difference of a colour channel between two images of the same size, and where.
struct Difference {
  int worst = 0;
  int x = -1, y = -1;
  long long over = 0;  // pixels further apart than the tolerance
};

inline Difference compare(const SDL_Surface& a, const SDL_Surface& b, int tolerance) {
  Difference d;
  for (int y = 0; y < a.h; ++y)
    for (int x = 0; x < a.w; ++x) {
      const Uint32 p = pixelAt(a, x, y), q = pixelAt(b, x, y);
      int worst = 0;
      for (int shift : {0, 8, 16}) worst = std::max(worst, std::abs(channel(p, shift) - channel(q, shift)));
      if (worst > tolerance) ++d.over;
      if (worst > d.worst) d = {worst, x, y, d.over};
    }
  return d;
}

inline SurfacePtr shotOf(const WindowApp& app, const std::string& png) {
  std::string error;
  EXPECT_TRUE(renderShot(*const_cast<WindowApp&>(app).stage().root(), app.library(), png, error)) << error;
  SurfacePtr loaded(IMG_Load(png.c_str()));
  EXPECT_TRUE(loaded) << IMG_GetError();
  return loaded ? SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), kPixelFormat, 0)) : nullptr;
}

// Expects the pixels of a bar at column barX, in each of the rows, to be the mean colour of
// the stage's column `edge` beside it (within 2 a channel).
inline void expectBarTakesEdgeColour(const SDL_Surface& s, int barX, int edge, std::initializer_list<int> rows) {
  long sum[3] = {0, 0, 0};
  for (int y = 0; y < s.h; ++y)
    for (int c = 0; c < 3; ++c) sum[c] += (pixelAt(s, edge, y) >> (16 - 8 * c)) & 0xFF;
  for (int y : rows)
    for (int c = 0; c < 3; ++c)
      EXPECT_NEAR((pixelAt(s, barX, y) >> (16 - 8 * c)) & 0xFF, sum[c] / s.h, 2) << "bar at " << barX << ", row " << y;
}

// The window's pixels on the X server as ARGB8888; null where it is not an X11 window.
SurfacePtr screenPixels(SDL_Window* window);
// Paints the whole window magenta behind SDL's back, as a lost picture.
void spoil(SDL_Window* window);
// The same, and has the server send the window an Expose event.
void spoilAndExpose(SDL_Window* window);

}  // namespace lockroom::test
