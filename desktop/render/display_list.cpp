#include "desktop/render/display_list.h"

#include <algorithm>

namespace lockroom {

namespace {

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

long long area(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0 ? 0 : static_cast<long long>(r.w) * r.h; }

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect out;
  SDL_UnionRect(&a, &b, &out);
  return out;
}

// Middles longer than this (after the common start and end are taken off) are not matched
// operation by operation: all of it counts as changed.
constexpr std::size_t kMaxMatchedMiddle = 512;
// More changed rectangles than this are not merged pair by pair.
constexpr std::size_t kMaxMergedRects = 64;

// Marks the operations of a and b that belong to a longest common subsequence.
void matchMiddle(const DrawOp* a, std::size_t n, const DrawOp* b, std::size_t m, std::vector<bool>& keptA,
                 std::vector<bool>& keptB) {
  if (n == 0 || m == 0 || n > kMaxMatchedMiddle || m > kMaxMatchedMiddle) return;
  // lengths[i][j]: the longest common subsequence of a[i..] and b[j..].
  std::vector<std::uint16_t> lengths((n + 1) * (m + 1), 0);
  auto at = [&](std::size_t i, std::size_t j) -> std::uint16_t& { return lengths[i * (m + 1) + j]; };
  for (std::size_t i = n; i-- > 0;)
    for (std::size_t j = m; j-- > 0;)
      at(i, j) = a[i] == b[j] ? static_cast<std::uint16_t>(at(i + 1, j + 1) + 1) : std::max(at(i + 1, j), at(i, j + 1));
  std::size_t i = 0, j = 0;
  while (i < n && j < m) {
    if (a[i] == b[j]) {
      keptA[i++] = true;
      keptB[j++] = true;
    } else if (at(i + 1, j) >= at(i, j + 1)) {
      ++i;
    } else {
      ++j;
    }
  }
}

// Which operations of each list are matched, in the same stacking order, by an equal one of the
// other: the common start and end, and a longest common subsequence of the middle.
struct Matching {
  std::vector<bool> before, after;
};

Matching matchLists(std::span<const DrawOp> before, std::span<const DrawOp> after) {
  std::size_t start = 0;
  while (start < before.size() && start < after.size() && before[start] == after[start]) ++start;
  std::size_t endA = before.size(), endB = after.size();
  while (endA > start && endB > start && before[endA - 1] == after[endB - 1]) --endA, --endB;

  const std::size_t n = endA - start, m = endB - start;
  std::vector<bool> keptA(n, false), keptB(m, false);
  matchMiddle(before.data() + start, n, after.data() + start, m, keptA, keptB);
  Matching out{std::vector<bool>(before.size(), true), std::vector<bool>(after.size(), true)};
  for (std::size_t i = 0; i < n; ++i) out.before[start + i] = keptA[i];
  for (std::size_t j = 0; j < m; ++j) out.after[start + j] = keptB[j];
  return out;
}

}  // namespace

bool DrawOp::operator==(const DrawOp& o) const {
  if (source != o.source || fill != o.fill || alpha != o.alpha || flipX != o.flipX || flipY != o.flipY) return false;
  if (!sameRect(dst, o.dst) || clip.has_value() != o.clip.has_value()) return false;
  return !clip || sameRect(*clip, *o.clip);
}

SDL_Rect DrawOp::reach() const {
  if (!clip) return dst;
  SDL_Rect out;
  if (!SDL_IntersectRect(&dst, &*clip, &out)) return {dst.x, dst.y, 0, 0};
  return out;
}

std::vector<bool> coveredOps(std::span<const DrawOp> ops, const SDL_Rect& region) {
  // The opaque areas met so far from the top, the largest few: a view's backdrop, a close-up's.
  constexpr std::size_t kMostCovers = 8;
  std::vector<SDL_Rect> covers;
  std::vector<bool> covered(ops.size(), false);
  for (std::size_t i = ops.size(); i-- > 0;) {
    const SDL_Rect reach = ops[i].reach();
    SDL_Rect seen;
    if (area(reach) == 0 || !SDL_IntersectRect(&reach, &region, &seen)) {
      covered[i] = true;
      continue;
    }
    covered[i] = std::any_of(covers.begin(), covers.end(), [&](const SDL_Rect& c) {
      return seen.x >= c.x && seen.y >= c.y && seen.x + seen.w <= c.x + c.w && seen.y + seen.h <= c.y + c.h;
    });
    if (covered[i] || !ops[i].opaque) continue;
    if (covers.size() < kMostCovers) {
      covers.push_back(seen);
    } else {
      auto smallest = std::min_element(covers.begin(), covers.end(),
                                       [](const SDL_Rect& a, const SDL_Rect& b) { return area(a) < area(b); });
      if (area(*smallest) < area(seen)) *smallest = seen;
    }
  }
  return covered;
}

bool everyPixelOpaque(const SDL_Surface& surface) {
  if (surface.format->format != SDL_PIXELFORMAT_ARGB8888 || !surface.pixels) return false;
  for (int y = 0; y < surface.h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
    Uint32 all = 0xFF000000u;
    for (int x = 0; x < surface.w; ++x) all &= row[x];
    if (all != 0xFF000000u) return false;
  }
  return true;
}

std::vector<std::size_t> matchOps(std::span<const DrawOp> before, std::span<const DrawOp> after) {
  const Matching kept = matchLists(before, after);
  // The matched operations of both lists pair up in order.
  std::vector<std::size_t> out(after.size(), kUnmatched);
  std::size_t i = 0;
  for (std::size_t j = 0; j < after.size(); ++j) {
    if (!kept.after[j]) continue;
    while (!kept.before[i]) ++i;
    out[j] = i++;
  }
  return out;
}

std::vector<SDL_Rect> damage(std::span<const DrawOp> before, std::span<const DrawOp> after,
                             const SDL_Rect& output, std::size_t maxRects) {
  const Matching kept = matchLists(before, after);
  std::vector<SDL_Rect> rects;
  auto add = [&](const DrawOp& op) {
    const SDL_Rect reach = op.reach();
    SDL_Rect seen;
    if (area(reach) > 0 && SDL_IntersectRect(&reach, &output, &seen)) rects.push_back(seen);
  };
  for (std::size_t i = 0; i < before.size(); ++i)
    if (!kept.before[i]) add(before[i]);
  for (std::size_t j = 0; j < after.size(); ++j)
    if (!kept.after[j]) add(after[j]);

  // Many changed operations (a new view): one rectangle around them all.
  if (rects.size() > kMaxMergedRects) {
    SDL_Rect all = rects.front();
    for (const auto& r : rects) all = unite(all, r);
    return {all};
  }
  // Merge where one rectangle costs little more than two, then until few enough are left,
  // always the pair whose union adds the least.
  constexpr long long kSlack = 64 * 64;
  for (bool merged = true; merged && rects.size() > 1;) {
    merged = false;
    std::size_t bestI = 0, bestJ = 0;
    long long bestGrowth = 0;
    bool found = false;
    for (std::size_t i = 0; i < rects.size(); ++i)
      for (std::size_t j = i + 1; j < rects.size(); ++j) {
        const long long growth = area(unite(rects[i], rects[j])) - area(rects[i]) - area(rects[j]);
        if (!found || growth < bestGrowth) bestI = i, bestJ = j, bestGrowth = growth, found = true;
      }
    if (found && (bestGrowth <= kSlack || rects.size() > maxRects)) {
      rects[bestI] = unite(rects[bestI], rects[bestJ]);
      rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bestJ));
      merged = true;
    }
  }
  return rects;
}

}  // namespace lockroom
