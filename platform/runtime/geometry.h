#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace lockroom {

// The stage is 1280 x 720 logical pixels; every coordinate of art and code is in these units.
inline constexpr double kStageWidth = 1280.0;
inline constexpr double kStageHeight = 720.0;

struct Point {
  double x = 0;
  double y = 0;
};

struct Rect {
  double x = 0;
  double y = 0;
  double w = 0;
  double h = 0;

  bool empty() const { return w <= 0 || h <= 0; }
  bool contains(Point p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
  Point centre() const { return {x + w / 2, y + h / 2}; }

  Rect intersect(const Rect& o) const {
    const double l = std::max(x, o.x), t = std::max(y, o.y);
    const double r = std::min(x + w, o.x + o.w), b = std::min(y + h, o.y + o.h);
    return r > l && b > t ? Rect{l, t, r - l, b - t} : Rect{l, t, 0, 0};
  }
  Rect unite(const Rect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    const double l = std::min(x, o.x), t = std::min(y, o.y);
    const double r = std::max(x + w, o.x + o.w), b = std::max(y + h, o.y + o.h);
    return {l, t, r - l, b - t};
  }
  bool operator==(const Rect&) const = default;
};

// Clips only translate and scale, so a transform is four numbers and maps rectangles to rectangles.
struct Transform {
  double sx = 1, sy = 1, tx = 0, ty = 0;

  Point apply(Point p) const { return {p.x * sx + tx, p.y * sy + ty}; }
  Point invert(Point p) const { return {(p.x - tx) / sx, (p.y - ty) / sy}; }
  Rect apply(const Rect& r) const {
    Point a = apply(Point{r.x, r.y});
    Point b = apply(Point{r.x + r.w, r.y + r.h});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  }
  // The transform of a child placed at (x, y) with scale (csx, csy) inside this one.
  Transform then(double x, double y, double csx, double csy) const {
    return {sx * csx, sy * csy, tx + x * sx, ty + y * sy};
  }
};

// 0xRRGGBB colour with a separate alpha in 0..1.
struct Color {
  std::uint32_t rgb = 0;
  double alpha = 1;
  std::uint8_t r() const { return static_cast<std::uint8_t>(rgb >> 16); }
  std::uint8_t g() const { return static_cast<std::uint8_t>(rgb >> 8); }
  std::uint8_t b() const { return static_cast<std::uint8_t>(rgb); }
  bool operator==(const Color&) const = default;
};

}  // namespace lockroom
