/*
 * Checks, on hand-built lists of draw operations, the decisions that let a frame be painted in
 * part. Damage compares the list of the last frame with the next and gives the rectangles to
 * repaint; coveredOps then tells which operations within a region lie hidden under an opaque one.
 * A third check reads the pixels of a surface to tell whether it is opaque throughout. No renderer
 * or window is needed, since the lists are plain data and only the last test makes surfaces, in
 * memory.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "desktop/render/display_list.h"
#include "desktop/render/sdl_handles.h"

namespace lockroom::test {
namespace {

// Fields not set here keep the defaults of DrawOp, so two operations built with the same source
// and box differ in nothing.
DrawOp op(std::uint64_t source, SDL_Rect dst) {
  DrawOp o;
  o.source = source;
  o.dst = dst;
  return o;
}

const SDL_Rect kOutput{0, 0, 1280, 720};
// The backdrop fills the output and the other three boxes are apart from one another, so a change
// to one of them should damage its own box alone.
const std::vector<DrawOp> kScene = {op(1, {0, 0, 1280, 720}), op(2, {100, 100, 50, 50}), op(3, {1000, 20, 80, 40}),
                                    op(4, {600, 400, 100, 100})};

// Writes rectangles as "[100,100 60x50]", x and y before the size, and no rectangles as an empty
// string. The order is kept, so a comparison of these strings also fixes the order in which the
// regions come.
std::string describe(const std::vector<SDL_Rect>& rects) {
  std::string out;
  for (const auto& r : rects)
    out += "[" + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" +
           std::to_string(r.h) + "]";
  return out;
}

TEST(Damage, IsWhereTheFramesPaintDifferently) {
  struct Case {
    const char* name;
    std::vector<DrawOp> after;
    std::string expected;
  };
  // Changes a copy, so kScene stays the "before" list of each case.
  auto with = [](std::size_t i, DrawOp o) {
    auto list = kScene;
    list[i] = o;
    return list;
  };
  auto alpha = [](DrawOp o, Uint8 a) {
    o.alpha = a;
    return o;
  };
  auto clipped = [](DrawOp o, SDL_Rect c) {
    o.clip = c;
    return o;
  };
  std::vector<DrawOp> inserted = kScene;
  // The operations after the new one move up by one index, yet only the new box may be damaged:
  // comparing the lists index by index would report the later pictures too.
  inserted.insert(inserted.begin() + 2, op(9, {300, 300, 10, 10}));
  std::vector<DrawOp> removed = kScene;
  removed.erase(removed.begin() + 1);
  std::vector<DrawOp> offStage = kScene;
  offStage.push_back(op(9, {1500, 1000, 76, 76}));
  // A short move gives one region around both places: x from 100 to 150 and from 110 to 160 makes
  // 60 wide. A far move keeps two, so the space between is not repainted. A mask added to a
  // picture damages its whole old box, because the part now cut off has to be cleared. A change
  // wholly outside the output gives nothing.
  const std::vector<Case> cases = {
      {"the same list", kScene, ""},
      {"a new source in the same place", with(2, op(7, {1000, 20, 80, 40})), "[1000,20 80x40]"},
      {"moved", with(1, op(2, {110, 100, 50, 50})), "[100,100 60x50]"},
      {"moved far: both places", with(1, op(2, {900, 600, 50, 50})), "[100,100 50x50][900,600 50x50]"},
      {"alpha", with(3, alpha(kScene[3], 128)), "[600,400 100x100]"},
      {"cut by a mask: only what it can reach", with(3, clipped(kScene[3], {650, 450, 500, 500})),
       "[600,400 100x100]"},
      {"inserted", inserted, "[300,300 10x10]"},
      {"removed", removed, "[100,100 50x50]"},
      {"off the output", offStage, ""},
      {"cleared", {}, "[0,0 1280x720]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(describe(damage(kScene, c.after, kOutput)), c.expected);
  }
}

TEST(Damage, ChangedStackingCoversWhereTheSwappedOperationsOverlap) {
  const std::vector<DrawOp> before = {op(1, {0, 0, 1280, 720}), op(2, {100, 100, 50, 50}), op(3, {120, 120, 50, 50}),
                                      op(4, {600, 400, 10, 10})};
  std::vector<DrawOp> after = before;
  std::swap(after[1], after[2]);
  const auto rects = damage(before, after, kOutput);
  ASSERT_FALSE(rects.empty());
  // The boxes span 100 to 150 and 120 to 170 on both axes, so they share 120 to 150. Only there
  // does swapping the two change what is on top.
  const SDL_Rect overlap{120, 120, 30, 30};
  bool covered = false;
  for (const auto& r : rects) {
    SDL_Rect both;
    // One rectangle has to hold the whole overlap; pieces that cover it only together would not
    // pass.
    covered = covered || (SDL_IntersectRect(&overlap, &r, &both) && both.w == 30 && both.h == 30);
    EXPECT_FALSE(SDL_HasIntersection(&r, &before[3].dst)) << "the still picture is not damaged";
  }
  EXPECT_TRUE(covered) << describe(rects);
}

TEST(Damage, TwoChangesFarApartStayTwoRegionsWhateverLiesBetween) {
  // The countdown and the score change on a tick; everything between them stands still.
  std::vector<DrawOp> before = {op(1, {0, 0, 1280, 720}), op(10, {20, 10, 60, 30})};
  // Forty unchanged pictures, side by side from x 0 to 800, stand between the two changes in the
  // list, so that a single span from the first change to the last would take them in.
  for (std::uint64_t i = 0; i < 40; ++i) before.push_back(op(100 + i, {static_cast<int>(20 * i), 300, 20, 20}));
  before.push_back(op(11, {1200, 10, 60, 30}));
  auto after = before;
  after[1].source = 20;
  after.back().source = 21;
  EXPECT_EQ(describe(damage(before, after, kOutput)), "[20,10 60x30][1200,10 60x30]");
}

TEST(Damage, ManyRegionsAreMergedDownToTheLimit) {
  std::vector<DrawOp> before, after;
  for (int i = 0; i < 20; ++i) {
    // The boxes are 60 apart across and alternate between y 0 and 500, so none touch. The sources,
    // 1 to 20 before and 100 to 119 after, share no value, which makes all twenty places change.
    before.push_back(op(static_cast<std::uint64_t>(i + 1), {i * 60, (i % 2) * 500, 10, 10}));
    after.push_back(op(static_cast<std::uint64_t>(i + 100), {i * 60, (i % 2) * 500, 10, 10}));
  }
  // The last argument is the most rectangles allowed. Merged ones may take in unchanged space, so
  // the test asks only that no change is left out.
  const auto rects = damage(before, after, kOutput, 4);
  ASSERT_LE(rects.size(), 4u);
  // Every changed operation is still covered.
  for (const auto& o : after) {
    bool covered = false;
    for (const auto& r : rects) {
      SDL_Rect both;
      covered = covered || (SDL_IntersectRect(&o.dst, &r, &both) && both.w == o.dst.w && both.h == o.dst.h);
    }
    EXPECT_TRUE(covered) << o.dst.x << "," << o.dst.y;
  }
}

}  // namespace
}  // namespace lockroom::test

namespace lockroom::test {
namespace {

// The opaque mark is set by hand, as these scenes have no pixels to read it from.
DrawOp opaqueOp(std::uint64_t source, SDL_Rect dst, std::optional<SDL_Rect> clip = std::nullopt) {
  DrawOp o = op(source, dst);
  o.opaque = true;
  o.clip = clip;
  return o;
}

// Which operations painting may skip: a table of small scenes, bottom first, the last
// operation of each the one asked about unless `asked` says otherwise.
TEST(CoveredOps, AreThoseWhollyUnderOneOpaqueOperationAbove) {
  struct Case {
    const char* name;
    std::vector<DrawOp> ops;
    SDL_Rect region;
    std::vector<bool> expected;
  };
  const SDL_Rect picture{100, 100, 50, 50};
  // The picture spans x 100 to 150. A mask ending at 120 leaves 30 columns of it in view, so it
  // must be painted. Covers meeting at 125 hide it only together, which does not count. With a
  // region starting at 100, the columns from 90 to 100 no longer matter and the picture counts as
  // covered. An operation that paints nothing in the region, by place or by size, also counts as
  // covered.
  const std::vector<Case> cases = {
      {"under an opaque backdrop", {op(1, picture), opaqueOp(2, kOutput)}, kOutput, {true, false}},
      {"under a translucent backdrop", {op(1, picture), op(2, kOutput)}, kOutput, {false, false}},
      {"above the backdrop", {opaqueOp(2, kOutput), op(1, picture)}, kOutput, {false, false}},
      {"sticking out of the cover", {op(1, {90, 100, 50, 50}), opaqueOp(2, {100, 0, 500, 500})}, kOutput,
       {false, false}},
      {"sticking out only beyond the region", {op(1, {90, 100, 50, 50}), opaqueOp(2, {100, 0, 500, 500})},
       {100, 0, 600, 600}, {true, false}},
      {"under the part of a cover its mask keeps", {op(1, picture), opaqueOp(2, kOutput, SDL_Rect{0, 0, 200, 200})},
       kOutput, {true, false}},
      {"under the part of a cover its mask cuts", {op(1, picture), opaqueOp(2, kOutput, SDL_Rect{0, 0, 120, 720})},
       kOutput, {false, false}},
      {"under two covers side by side, neither whole", {op(1, picture), opaqueOp(2, {0, 0, 125, 720}),
                                                       opaqueOp(3, {125, 0, 1155, 720})},
       kOutput, {false, false, false}},
      {"under a cover that is itself covered", {op(1, picture), opaqueOp(2, {0, 0, 640, 720}), opaqueOp(3, kOutput)},
       kOutput, {true, true, false}},
      {"outside the region", {op(1, picture)}, {600, 600, 10, 10}, {true}},
      {"of no size", {op(1, {10, 10, 0, 20})}, kOutput, {true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(coveredOps(c.ops, c.region), c.expected);
  }
}

TEST(CoveredOps, AnOpaqueSurfaceIsOneWithEveryPixelOpaque) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 37, 5, 32, SDL_PIXELFORMAT_ARGB8888));
  ASSERT_TRUE(s);
  SDL_FillRect(s.get(), nullptr, 0xFF336699u);
  EXPECT_TRUE(everyPixelOpaque(*s));
  // The pitch is in bytes and may exceed 37 * 4, so the row is reached through a byte pointer
  // before the cast to pixels. Row 4 and column 36 are the last of a 37 x 5 surface, which a check
  // that stops short would miss.
  auto* lastRow = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + 4 * s->pitch);
  lastRow[36] = 0xFE336699u;  // the last pixel, not quite opaque
  EXPECT_FALSE(everyPixelOpaque(*s));
  SurfacePtr rgb(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGB888));
  ASSERT_TRUE(rgb);
  EXPECT_FALSE(everyPixelOpaque(*rgb));  // not a format it can tell
}

}  // namespace
}  // namespace lockroom::test
