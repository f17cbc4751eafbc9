/*
 * Builds small clip trees from simple pictures and text, draws them in software and compares
 * pixels, ink boxes, counters and error output with what the layout predicts. A drawing test
 * registers its symbols leaf first with add(), instantiates the root with make(), may change live
 * clips through clip(), and then draws. make() has to come before clip() and any draw, because
 * these dereference the root it sets. shot() goes through renderShot and a PNG file, while Canvas
 * and drawScaled() read the target surface directly and allow other scales. Expected positions are
 * worked out by hand from instance offsets, boxes and scales, and sampled a few pixels off the
 * edges so that rounding or blending there does not decide the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "tests/render/render_fixture.h"

namespace lockroom::test {
namespace {

// Reads the pixel once, so the comparison and the message show the same value. near() compares
// red, green and blue within 12 each and ignores alpha. The do/while makes the macro a single
// statement, and a mismatch does not end the test, so the remaining points are still checked.
#define EXPECT_PIXEL(image, x, y, colour)                                            \
  do {                                                                               \
    const Rgba seen_ = (image).at(x, y);                                             \
    EXPECT_TRUE(near(seen_, colour)) << "at (" << (x) << ", " << (y) << "): " << seen_ \
                                     << " instead of " << (colour);                  \
  } while (false)

// --- pictures ---

TEST_F(RenderTest, PictureFillsItsBoxAtItsPlace) {
  add(symbolOf("Holder", {pictureAt("red.svg", {100, 50, 200, 100})}));
  // The instance offset adds to the box inside the symbol: 100 + 40 = 140 across and 50 + 30 = 80
  // down.
  add(symbolOf("Root", {instanceOf("Holder", "holder", 40, 30)}));
  make("Root");
  const Image img = shot();
  // These checks are fatal because at() dereferences the surface and the points below assume a
  // 1280 x 720 picture.
  ASSERT_TRUE(img.valid());
  ASSERT_EQ(img.width(), 1280);
  ASSERT_EQ(img.height(), 720);
  // The box lands on x 140..340, y 80..180.
  EXPECT_PIXEL(img, 141, 81, kRed);
  EXPECT_PIXEL(img, 338, 178, kRed);
  EXPECT_PIXEL(img, 240, 130, kRed);
  EXPECT_PIXEL(img, 137, 130, kBackground);
  EXPECT_PIXEL(img, 343, 130, kBackground);
  EXPECT_PIXEL(img, 240, 77, kBackground);
  EXPECT_PIXEL(img, 240, 183, kBackground);
}

TEST_F(RenderTest, PictureIsStretchedToItsBoxInEachDirection) {
  // halves.svg is 20 x 10 (green left, blue right); its box is eight times wider than high.
  add(symbolOf("Root", {pictureAt("halves.svg", {100, 100, 400, 50})}));
  // Across, 20 units become 400 pixels; down, 10 become 50. The colour border at unit 10 therefore
  // lands on 100 + 10 * 20 = 300, which the points at 295 and 305 straddle. Had the proportions
  // been kept, the picture would be only 100 pixels wide and could not reach both 105 and 495.
  make("Root");
  const Image img = shot();
  EXPECT_PIXEL(img, 105, 125, kGreen);
  EXPECT_PIXEL(img, 295, 147, kGreen);
  EXPECT_PIXEL(img, 305, 103, kBlue);
  EXPECT_PIXEL(img, 495, 125, kBlue);
  EXPECT_PIXEL(img, 505, 125, kBackground);
  EXPECT_PIXEL(img, 300, 153, kBackground);
}

TEST_F(RenderTest, MirroredClipDrawsItsPictureMirrored) {
  add(symbolOf("Holder", {pictureAt("halves.svg", {0, 0, 200, 50})}));
  Placement mirrored = instanceOf("Holder", "holder", 500, 100);
  // Mirroring turns about the clip's own origin, so local x lands on 500 - x: the green half
  // 0..100 goes to 400..500 and the blue half 100..200 to 300..400.
  mirrored.scaleX = -1;
  add(symbolOf("Root", {mirrored}));
  make("Root");
  const Image img = shot();
  // The box covers x 300..500, blue now on the left.
  EXPECT_PIXEL(img, 310, 125, kBlue);
  EXPECT_PIXEL(img, 490, 125, kGreen);
  EXPECT_PIXEL(img, 295, 125, kBackground);
}

TEST_F(RenderTest, PngPictureIsStretchedOverItsBox) {
  // A 2 x 1 PNG: green pixel, blue pixel.
  SurfacePtr png(SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, kPixelFormat));
  auto* px = static_cast<Uint32*>(png->pixels);
  // Pixels are written as alpha, red, green, blue from the high byte down, the same layout
  // Image::at() takes apart. Both lie in the first row, so the surface's pitch plays no part.
  px[0] = 0xFF00FF00;
  px[1] = 0xFF0000FF;
  ASSERT_EQ(IMG_SavePNG(png.get(), art_.file("pair.png").c_str()), 0) << IMG_GetError();
  // SDL saved this file rather than the folder's write(), so it is listed by hand; the library
  // then has to be reopened, since it took its assets when the fixture was constructed.
  art_.list("pair.png");
  reopenArt();
  add(symbolOf("Root", {pictureAt("pair.png", {100, 100, 200, 100})}));
  make("Root");
  const Image img = shot();
  // Both points keep well away from x 200, where the two source pixels meet and scaling may blend
  // them.
  EXPECT_PIXEL(img, 110, 150, kGreen);
  EXPECT_PIXEL(img, 290, 150, kBlue);
  EXPECT_PIXEL(img, 305, 150, kBackground);
}

// --- visibility and alpha ---

TEST_F(RenderTest, HiddenClipsAndEverythingInThemAreNotDrawn) {
  add(symbolOf("Inner", {pictureAt("green.svg", {0, 0, 100, 100})}));
  add(symbolOf("Outer", {instanceOf("Inner", "inner", 200, 0)}));
  add(symbolOf("Root", {pictureAt("red.svg", {0, 0, 100, 100}, "square"), instanceOf("Outer", "outer", 0, 100)}));
  struct Case {
    const char* hide;
    int goneX, goneY;
  };
  // The three cases hide a picture itself, a clip two levels above a picture, and the clip
  // directly holding it. The green square sits at 200..300 across and 100..200 down, from the
  // offsets of inner and outer together.
  const Case cases[] = {{"square", 50, 50}, {"outer", 250, 150}, {"outer/inner", 250, 150}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hide);
    // A fresh tree for each case keeps one case's hide and show from affecting the next.
    make("Root");
    clip(c.hide).hide();
    Image img = shot();
    EXPECT_PIXEL(img, c.goneX, c.goneY, kBackground);
    clip(c.hide).show();
    img = shot();
    EXPECT_PIXEL(img, 50, 50, kRed);
    EXPECT_PIXEL(img, 250, 150, kGreen);
  }
}

TEST_F(RenderTest, AlphaMultipliesDownTheTree) {
  add(symbolOf("Inner", {pictureAt("red.svg", {0, 0, 100, 100})}));
  add(symbolOf("Outer", {instanceOf("Inner", "inner")}));
  add(symbolOf("Root", {instanceOf("Outer", "outer"), pictureAt("red.svg", {300, 0, 100, 100})}));
  make("Root");
  clip("outer").setAlpha(0.5);
  Image img = shot();
  EXPECT_TRUE(near(img.at(50, 50), over(kRed, kBackground, 0.5), 4)) << img.at(50, 50);
  // The two alphas multiply to 0.5 * 0.5 = 0.25. The tolerance of 4 is tighter than the usual 12,
  // so that a slightly wrong product shows up.
  clip("outer/inner").setAlpha(0.5);
  img = shot();
  EXPECT_TRUE(near(img.at(50, 50), over(kRed, kBackground, 0.25), 4)) << img.at(50, 50);
  // This square is a sibling of the faded clip, so it must stay fully opaque.
  EXPECT_PIXEL(img, 350, 50, kRed);
  // The inner clip keeps its 0.5, but a zero anywhere above it makes the product zero.
  clip("outer").setAlpha(0);
  img = shot();
  EXPECT_PIXEL(img, 50, 50, kBackground);
}

// --- masks ---

TEST_F(RenderTest, MaskShowsChildrenOnlyInsideItsRectangle) {
  SymbolDef masked = symbolOf("Masked", {pictureAt("red.svg", {50, 50, 200, 200})});
  // The mask is given in the symbol's own coordinates and moves with the instance, here by 100 in
  // both directions.
  masked.mask = Rect{0, 0, 100, 100};
  add(masked);
  add(symbolOf("Root", {instanceOf("Masked", "masked", 100, 100), pictureAt("blue.svg", {600, 100, 50, 50})}));
  make("Root");
  const Image img = shot();
  // The mask lies on x, y 100..200; the picture on 150..350.
  EXPECT_PIXEL(img, 160, 160, kRed);
  EXPECT_PIXEL(img, 197, 197, kRed);
  EXPECT_PIXEL(img, 203, 180, kBackground);
  EXPECT_PIXEL(img, 180, 203, kBackground);
  // Inside the picture but outside the mask on both axes.
  EXPECT_PIXEL(img, 300, 300, kBackground);
  // A later sibling is not cut by the mask before it.
  EXPECT_PIXEL(img, 625, 125, kBlue);
}

TEST_F(RenderTest, NestedMasksCutToTheirIntersection) {
  SymbolDef inner = symbolOf("InnerMask", {pictureAt("green.svg", {0, 0, 200, 200})});
  inner.mask = Rect{0, 0, 100, 100};
  add(inner);
  SymbolDef outer = symbolOf("OuterMask", {instanceOf("InnerMask", "inner", 50, 50)});
  outer.mask = Rect{0, 0, 100, 100};
  add(outer);
  add(symbolOf("Root", {instanceOf("OuterMask", "outer", 100, 100)}));
  make("Root");
  const Image img = shot();
  // Outer mask: 100..200; inner mask: 150..250; shown: 150..200.
  EXPECT_PIXEL(img, 175, 175, kGreen);
  // Inside the outer mask only.
  EXPECT_PIXEL(img, 145, 175, kBackground);
  EXPECT_PIXEL(img, 205, 175, kBackground);
  EXPECT_PIXEL(img, 175, 205, kBackground);
  // Inside the inner mask only: if the inner mask replaced the outer one instead of being cut by
  // it, this point would be green.
  EXPECT_PIXEL(img, 230, 230, kBackground);
}

// --- stacking ---

TEST_F(RenderTest, LaterSiblingsDrawOverEarlierOnes) {
  add(symbolOf("Root", {pictureAt("red.svg", {100, 100, 100, 100}, "under"),
                        pictureAt("green.svg", {150, 150, 100, 100}, "over")}));
  Clip& root = make("Root");
  Image img = shot();
  EXPECT_PIXEL(img, 175, 175, kGreen);
  EXPECT_PIXEL(img, 125, 125, kRed);
  EXPECT_PIXEL(img, 225, 225, kGreen);
  // The squares overlap on 150..200. Raising the first one changes the order in the live tree, so
  // only the overlap changes colour, while 225 belongs to green alone.
  root.raiseToTop(clip("under"));
  img = shot();
  EXPECT_PIXEL(img, 175, 175, kRed);
  EXPECT_PIXEL(img, 225, 225, kGreen);
}

// --- glow ---

class GlowTest : public RenderTest {
 protected:
  GlowTest() {
    add(symbolOf("Holder", {pictureAt("red.svg", {0, 0, 100, 100})}));
    add(symbolOf("Root", {instanceOf("Holder", "holder", 200, 200)}));
    make("Root");
  }
  static Glow glow(std::uint32_t colour, bool inner = false, bool knockout = false) {
    Glow g;
    g.color = {colour, 1};
    // The blur reaches roughly this far, which decides the sample points: 3 pixels from the edge
    // must glow, 30 pixels away must not.
    g.blurX = g.blurY = 10;
    g.strength = 2;
    g.inner = inner;
    g.knockout = knockout;
    return g;
  }
};

TEST_F(GlowTest, OuterGlowLiesJustOutsideTheShape) {
  clip("holder").setFilters({glow(0x00FF00)});
  const Image img = shot();
  // The holder covers 200..300 both ways, and these points lie just beyond each of its four sides.
  // Only the first entry names its type; the other braces take theirs from it.
  for (const auto& [x, y] : {std::pair{197, 250}, {303, 250}, {250, 197}, {250, 303}}) {
    const Rgba p = img.at(x, y);
    // The exact falloff is not pinned down, so green only has to rise clearly; the limit on red
    // shows that it is the glow and not the picture spilling over.
    EXPECT_GT(p.g, kBackground.g + 60) << "at " << x << "," << y << ": " << p;
    EXPECT_LT(p.r, kBackground.r + 20) << "at " << x << "," << y << ": " << p;
  }
  EXPECT_PIXEL(img, 250, 250, kRed);
  EXPECT_PIXEL(img, 203, 250, kRed);
  EXPECT_PIXEL(img, 170, 250, kBackground);
  EXPECT_PIXEL(img, 250, 330, kBackground);
}

TEST_F(GlowTest, InnerGlowTintsTheShapeAlongItsEdge) {
  clip("holder").setFilters({glow(0x0000FF, true)});
  const Image img = shot();
  const Rgba edge = img.at(201, 250);
  EXPECT_GT(edge.b, 100) << edge;
  EXPECT_PIXEL(img, 250, 250, kRed);
  // An inner glow must not leave the shape, so the point where an outer glow would show stays
  // background.
  EXPECT_PIXEL(img, 197, 250, kBackground);
}

TEST_F(GlowTest, KnockoutDrawsTheGlowWithoutTheShape) {
  clip("holder").setFilters({glow(0x00FF00, false, true)});
  const Image img = shot();
  EXPECT_GT(img.at(197, 250).g, kBackground.g + 60);
  // The shape's centre shows the background, not red: the picture only shapes the glow.
  EXPECT_PIXEL(img, 250, 250, kBackground);
}

TEST_F(GlowTest, GlowFollowsTheClipAndGoesWithItsFilters) {
  clip("holder").setFilters({glow(0x00FF00)});
  Image img = shot();
  EXPECT_GT(img.at(197, 250).g, kBackground.g + 60);
  clip("holder").setX(600);
  img = shot();
  EXPECT_PIXEL(img, 197, 250, kBackground);
  EXPECT_GT(img.at(597, 250).g, kBackground.g + 60);
  // Clearing the filters must remove the glow but leave the picture, which now covers x 600..700.
  clip("holder").clearFilters();
  img = shot();
  EXPECT_PIXEL(img, 597, 250, kBackground);
  EXPECT_PIXEL(img, 650, 250, kRed);
}

// --- text ---

// Bounding box of the pixels clearly brighter than the background.
std::optional<SDL_Rect> inkBox(const Image& img) {
  // The box starts inside out, so the first bright pixel sets all four edges; if none is found, x1
  // stays -1 and the result is empty. Both ends are inclusive, hence the + 1: a single pixel gives
  // a width of 1.
  int x0 = img.width(), y0 = img.height(), x1 = -1, y1 = -1;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const Rgba p = img.at(x, y);
      // The sum of the channels has to exceed the background by a clear margin, so faint edge
      // pixels of a glyph may fall outside the box.
      if (p.r + p.g + p.b > 3 * kBackground.r + 200) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
    }
  if (x1 < 0) return std::nullopt;
  return SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

class TextTest : public RenderTest {
 protected:
  Clip& field(TextAlign align, const std::string& text = "Lockroom 42") {
    TextStyle style;
    style.size = 40;
    style.color = {0xFFFFFF, 1};
    style.align = align;
    // The counter gives each call its own symbol name (Text0, Text1, ...), so one test can
    // register several fields in the same library. Each call also replaces the root, so use the
    // returned clip before calling again.
    const std::string name = "Text" + std::to_string(fields_++);
    add(symbolOf(name, {textAt(text, {100, 300, 600, 60}, style)}));
    make(name);
    return clip("label");
  }
  int fields_ = 0;
};

TEST_F(TextTest, TextIsDrawnInsideItsBoxAligned) {
  struct Case {
    TextAlign align;
    const char* name;
  };
  for (const auto& c : {Case{TextAlign::Left, "left"}, Case{TextAlign::Centre, "centre"}, Case{TextAlign::Right, "right"}}) {
    SCOPED_TRACE(c.name);
    field(c.align);
    const auto ink = inkBox(shot());
    ASSERT_TRUE(ink);
    EXPECT_GE(ink->x, 100);
    EXPECT_LE(ink->x + ink->w, 700);
    EXPECT_GE(ink->y, 300);
    EXPECT_LE(ink->y + ink->h, 360);
    EXPECT_GT(ink->h, 20);  // about the height of capitals at size 40
    EXPECT_LT(ink->w, 400);
    EXPECT_NEAR(ink->y + ink->h / 2.0, 330, 8);  // centred vertically
    // The box spans 100..700, so its middle is 400. The ink is measured at the matching edge or
    // centre, with 8 pixels allowed for the space glyphs leave around themselves.
    const double expected = c.align == TextAlign::Left ? 100 : c.align == TextAlign::Right ? 700 : 400;
    const double seen = c.align == TextAlign::Left    ? ink->x
                        : c.align == TextAlign::Right ? ink->x + ink->w
                                                      : ink->x + ink->w / 2.0;
    EXPECT_NEAR(seen, expected, 8);
  }
}

TEST_F(TextTest, ChangedTextIsDrawnAnew) {
  Clip& label = field(TextAlign::Left, "1");
  const auto one = inkBox(shot());
  // The same clip is changed between draws, so ink left over from the earlier text would show as
  // too narrow a box here, or as any box at all once the text is empty.
  label.setText(1234567);
  const auto many = inkBox(shot());
  ASSERT_TRUE(one && many);
  EXPECT_GT(many->w, 4 * one->w);
  label.setText("");
  EXPECT_FALSE(inkBox(shot()));
}

TEST_F(TextTest, FontSizeScalesWithTheDraw) {
  field(TextAlign::Left);
  const auto small = inkBox(drawScaled(1280, 720, 1, 1));
  const auto large = inkBox(drawScaled(2560, 1440, 2, 2));
  ASSERT_TRUE(small && large);
  // Glyphs at the larger size need not come out at exactly twice the width or height, hence a
  // tolerance of a tenth.
  EXPECT_NEAR(static_cast<double>(large->h) / small->h, 2.0, 0.2);
  EXPECT_NEAR(static_cast<double>(large->w) / small->w, 2.0, 0.2);
  EXPECT_NEAR(large->x, 2 * small->x, 3);
}

// --- scale ---

TEST_F(RenderTest, DrawingAtAScalePutsThingsAtScaledCoordinates) {
  add(symbolOf("Root", {pictureAt("red.svg", {100, 50, 20, 10})}));
  make("Root");
  struct Case {
    int w, h;
    double sx, sy;
  };
  // Scales both axes alike, one axis alone, then shrinks one while stretching the other. In the
  // last case the box 100..120 by 50..60 becomes 50..60 by 75..90.
  for (const auto& c : {Case{2560, 1440, 2, 2}, Case{2560, 720, 2, 1}, Case{640, 1080, 0.5, 1.5}}) {
    SCOPED_TRACE(std::to_string(c.sx) + " x " + std::to_string(c.sy));
    const Image img = drawScaled(c.w, c.h, c.sx, c.sy);
    const int x0 = static_cast<int>(100 * c.sx), x1 = static_cast<int>(120 * c.sx);
    const int y0 = static_cast<int>(50 * c.sy), y1 = static_cast<int>(60 * c.sy);
    EXPECT_PIXEL(img, x0 + 1, y0 + 1, kRed);
    EXPECT_PIXEL(img, x1 - 2, y1 - 2, kRed);
    EXPECT_PIXEL(img, x0 - 2, (y0 + y1) / 2, kBackground);
    EXPECT_PIXEL(img, x1 + 1, (y0 + y1) / 2, kBackground);
    EXPECT_PIXEL(img, (x0 + x1) / 2, y0 - 2, kBackground);
    EXPECT_PIXEL(img, (x0 + x1) / 2, y1 + 1, kBackground);
  }
}

// --- the picture cache ---

TEST_F(RenderTest, PictureIsRasterisedAgainOnlyWhenItsSizeChanges) {
  add(symbolOf("Root", {pictureAt("disc.svg", {0, 0, 100, 100}, "disc")}));
  make("Root");
  // One canvas serves the whole test because the counter lives in its renderer; drawScaled() would
  // start a new one on every call.
  Canvas canvas(2560, 1440, library_);
  canvas.draw(*root_, 1, 1);
  EXPECT_EQ(canvas.renderer().rasterisations(), 1);
  canvas.draw(*root_, 1, 1);
  clip("disc").setPosition(300, 200);
  canvas.draw(*root_, 1, 1);
  // Neither a repeated draw nor a move changes the size in pixels, so the first raster has to
  // serve all three draws.
  EXPECT_EQ(canvas.renderer().rasterisations(), 1);
  const Image big = canvas.draw(*root_, 2, 2);
  EXPECT_EQ(canvas.renderer().rasterisations(), 2);
  // The disc at twice the size: its centre red, its corner empty.
  EXPECT_PIXEL(big, 700, 500, kRed);
  // Doubled, the disc's box starts at (600, 400) with radius 100 around (700, 500). This point is
  // 96 away on each axis, about 136 in all, so it lies outside the circle.
  EXPECT_PIXEL(big, 604, 404, kBackground);
  canvas.draw(*root_, 1, 1);
  // Returning to the first size must cost nothing, so drawing another size in between may not push
  // the earlier raster out.
  EXPECT_EQ(canvas.renderer().rasterisations(), 2);
}

// --- faulty pictures ---

TEST_F(RenderTest, MissingOrBrokenPictureDrawsNothingAndIsReportedOnce) {
  art_.write("not-a-picture.svg", "this is no picture at all");
  reopenArt();
  add(symbolOf("Root", {pictureAt("not-a-picture.svg", {0, 0, 100, 100}),
                        pictureAt("nowhere.svg", {100, 0, 100, 100}),
                        pictureAt("red.svg", {200, 0, 100, 100})}));
  make("Root");
  // Capturing starts after make() and spans both shots, so a report repeated by the second draw
  // would raise the counts below to 2.
  testing::internal::CaptureStderr();
  shot();
  const Image img = shot();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_PIXEL(img, 50, 50, kBackground);
  EXPECT_PIXEL(img, 150, 50, kBackground);
  EXPECT_PIXEL(img, 250, 50, kRed);
  auto count = [&](const std::string& what) {
    int n = 0;
    // Searching on from at + 1 moves past the match just found. The quotes are part of the
    // searched text, so only the quoted name counts.
    for (auto at = err.find(what); at != std::string::npos; at = err.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("\"not-a-picture.svg\""), 1) << err;
  EXPECT_EQ(count("\"nowhere.svg\""), 1) << err;
}

// --- boxes far beyond any output ---

TEST(PixelRect, HugeAndBrokenBoxesStayInsideAnInt) {
  constexpr double kHuge = 1e11;
  const double nan = std::nan("");
  struct Case {
    Rect box;
    SDL_Rect expected;
  };
  // The expected values follow from limiting each edge, not the width. A box from 5 to far right
  // ends at kMaxPixelEdge and is kMaxPixelEdge - 5 wide; one wholly beyond the limit has both
  // edges on it and width 0. A NaN x gives 0 for both side edges, again width 0, while y and
  // height keep their values.
  const Case cases[] = {
      {{5, 5, 10.4, 20.6}, {5, 5, 10, 21}},
      {{5, 0, kHuge, 10}, {5, 0, kMaxPixelEdge - 5, 10}},
      {{-kHuge, -kHuge, 2 * kHuge, kHuge}, {-kMaxPixelEdge, -kMaxPixelEdge, 2 * kMaxPixelEdge, kMaxPixelEdge}},
      {{kHuge, 0, 10, 10}, {kMaxPixelEdge, 0, 0, 10}},
      {{nan, 3, 10, 10}, {0, 3, 0, 10}},
  };
  for (const Case& c : cases) {
    const SDL_Rect r = pixelRect(c.box);
    EXPECT_TRUE(r.x == c.expected.x && r.y == c.expected.y && r.w == c.expected.w && r.h == c.expected.h)
        << c.box.x << "," << c.box.y << " " << c.box.w << "x" << c.box.h << " -> " << r.x << "," << r.y << " "
        << r.w << "x" << r.h;
  }
}

TEST_F(RenderTest, BoxOfAHundredBillionPixelsIsReportedAndTheRestIsDrawn) {
  constexpr double kHuge = 123456789012;
  add(symbolOf("Cut", {pictureAt("green.svg", {0, 0, 100, 100})}));
  SymbolDef masked = symbolOf("Masked", {instanceOf("Cut", "cut")});
  masked.mask = Rect{5, 5, kHuge, kHuge};
  add(std::move(masked));
  // The red square comes after the oversized picture and the masked clip after the oversized text,
  // so both appear only if drawing carries on past each of them.
  add(symbolOf("Root", {pictureAt("blue.svg", {5, 5, kHuge, 10}), pictureAt("red.svg", {200, 200, 100, 100}),
                        textAt("far", {5, 300, kHuge, kHuge}, TextStyle{}), instanceOf("Masked", "masked", 400, 0)}));
  make("Root");
  testing::internal::CaptureStderr();
  const Image img = shot();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("\"blue.svg\" is too large to draw"), std::string::npos) << err;
  EXPECT_PIXEL(img, 250, 250, kRed);
  // The mask starts at (405, 5) and runs far past the output, yet it must still let the green
  // square through here.
  EXPECT_PIXEL(img, 450, 50, kGreen);
}

}  // namespace
}  // namespace lockroom::test
