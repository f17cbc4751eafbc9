#include "desktop/render/raster_codec.h"

#include <algorithm>
#include <cstring>

namespace lockroom {

namespace {

// Each stretch of a row starts with a word: its kind in the top two bits, its length in pixels
// in the others.
enum Kind : std::uint32_t {
  kPixels = 0,  // that many pixels follow, as they are
  kRun = 1,     // one pixel follows, repeated
  kAbove = 2,   // the same as the row above
};
constexpr int kKindShift = 30;
constexpr std::uint32_t kLengthMask = (1u << kKindShift) - 1;
// Shorter runs and copies cost more to tell than the pixels themselves.
constexpr int kWorthIt = 4;

void put(std::string& out, std::uint32_t v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); }
void put(std::string& out, const std::uint32_t* pixels, std::size_t n) {
  out.append(reinterpret_cast<const char*>(pixels), n * sizeof *pixels);
}

const std::uint32_t* rowOf(const SDL_Surface& s, int y) {
  return reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * s.pitch);
}

}  // namespace

std::string packPixels(const SDL_Surface& surface) {
  std::string out;
  const int w = surface.w;
  if (SDL_MUSTLOCK(&surface) || surface.format->BytesPerPixel != 4) return out;
  out.reserve(static_cast<std::size_t>(w) * surface.h / 4);
  for (int y = 0; y < surface.h; ++y) {
    const std::uint32_t* row = rowOf(surface, y);
    const std::uint32_t* above = y > 0 ? rowOf(surface, y - 1) : nullptr;
    int x = 0, plain = 0;  // pixels from x - plain on are still to be told as they are
    auto flush = [&] {
      if (plain == 0) return;
      put(out, kPixels << kKindShift | static_cast<std::uint32_t>(plain));
      put(out, row + x - plain, static_cast<std::size_t>(plain));
      plain = 0;
    };
    while (x < w) {
      int same = 0, run = 1;
      if (above)
        while (x + same < w && row[x + same] == above[x + same]) ++same;
      while (x + run < w && row[x + run] == row[x]) ++run;
      if (same >= kWorthIt && same >= run) {
        flush();
        put(out, kAbove << kKindShift | static_cast<std::uint32_t>(same));
        x += same;
      } else if (run >= kWorthIt) {
        flush();
        put(out, kRun << kKindShift | static_cast<std::uint32_t>(run));
        put(out, row[x]);
        x += run;
      } else {
        ++plain;
        ++x;
      }
    }
    flush();
  }
  return out;
}

bool unpackPixels(std::string_view packed, int w, int h, void* pixels, int pitch) {
  // 4 * w in 64 bits: past 2^29 pixels it does not fit an int, and a row would run over the rows.
  if (w <= 0 || h <= 0 || w > static_cast<int>(kLengthMask) || pitch < 4ll * w) return false;
  const char* in = packed.data();
  const char* const end = in + packed.size();
  auto word = [&](std::uint32_t& v) {
    if (end - in < static_cast<std::ptrdiff_t>(sizeof v)) return false;
    std::memcpy(&v, in, sizeof v);
    in += sizeof v;
    return true;
  };
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch);
    const auto* above = y > 0 ? reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const Uint8*>(row) - pitch) : nullptr;
    for (int x = 0; x < w;) {
      std::uint32_t head = 0;
      if (!word(head)) return false;
      const auto n = static_cast<int>(head & kLengthMask);
      if (n == 0 || n > w - x) return false;
      switch (head >> kKindShift) {
        case kPixels:
          if (end - in < static_cast<std::ptrdiff_t>(n) * 4) return false;
          std::memcpy(row + x, in, static_cast<std::size_t>(n) * 4);
          in += static_cast<std::ptrdiff_t>(n) * 4;
          break;
        case kRun: {
          std::uint32_t pixel = 0;
          if (!word(pixel)) return false;
          std::fill_n(row + x, n, pixel);
          break;
        }
        case kAbove:
          if (!above) return false;
          std::memcpy(row + x, above + x, static_cast<std::size_t>(n) * 4);
          break;
        default:
          return false;
      }
      x += n;
    }
  }
  return in == end;
}

SurfacePtr unpackPixels(std::string_view packed, int w, int h, Uint32 format) {
  if (format != kPixelFormat && format != SDL_PIXELFORMAT_RGB888) return nullptr;
  if (w <= 0 || h <= 0) return nullptr;
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
  if (!surface || !unpackPixels(packed, w, h, surface->pixels, surface->pitch)) return nullptr;
  return surface;
}

}  // namespace lockroom
