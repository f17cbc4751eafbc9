// Pictures kept beyond the frame that made them: on disk for the next run, and packed in memory
// once they leave the pictures seen.

#include <gtest/gtest.h>

#include <string>

#include "desktop/render/raster_disk_cache.h"
#include "tests/render/render_fixture.h"

namespace lockroom::test {
namespace {

// Frame 1: a red square. Frame k (2..): a full-window picture of a colour of its own.
class KeptPicturesTest : public RenderTest, public ::testing::WithParamInterface<OutputKeeps> {
 protected:
  void makeViews(int last) {
    SymbolDef views = symbolOf("Views", {pictureAt("red.svg", {0, 0, 100, 100})});
    views.frames = last;
    views.placements[0].to = 1;
    for (int k = 2; k <= last; ++k) {
      const std::string file = "view" + std::to_string(k) + ".svg";
      art_.write(file, "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 64 36\">"
                       "<rect width=\"64\" height=\"36\" fill=\"#" + colour(k) + "\"/>"
                       "<circle cx=\"" + std::to_string(4 * k) + "\" cy=\"18\" r=\"9\" fill=\"#ffffff\"/></svg>");
      Placement p = pictureAt(file, {0, 0, 1280, 720});
      p.from = p.to = k;
      views.placements.push_back(p);
    }
    reopenArt();
    add(views);
    add(symbolOf("Root", {instanceOf("Views", "views", 0, 0)}));
    make("Root");
  }
  static std::string colour(int k) {
    static const char* const colours[] = {"204060", "406020", "602040", "a0a030", "30a0a0", "a030a0", "123456"};
    return colours[k % 7];
  }
  std::string cacheFolder() const { return art_.file("cache"); }
};

// What one run rasterised, the next reads from the disk: the view opens exact in its first frame,
// with no stand-in and no rasterising on the drawing thread. Art that changes is not found there.
TEST_P(KeptPicturesTest, TheNextRunOpensAViewExactFromTheDisk) {
  makeViews(2);
  {
    Canvas canvas(1280, 720, library_, GetParam());
    canvas.renderer().setStandIns(true);
    canvas.renderer().setDiskCache(RasterDiskCache::open(cacheFolder()));
    canvas.frame(*root_);
    canvas.renderer().waitForPrefetch();  // the next view's picture, made ahead and kept on disk
  }
  clip("views").stopAt(2);
  const Image exact = drawScaled(1280, 720, 1, 1);
  {
    Canvas canvas(1280, 720, library_, GetParam());
    canvas.renderer().setStandIns(true);
    canvas.renderer().setDiskCache(RasterDiskCache::open(cacheFolder()));
    const auto [frame, painted] = canvas.frame(*root_);
    EXPECT_TRUE(painted);
    EXPECT_EQ(canvas.renderer().stats().standInFrames, 0u);
    EXPECT_EQ(canvas.renderer().stats().fromDisk, 1u);
    EXPECT_EQ(canvas.renderer().awaitedPictures(), 0u);
    EXPECT_EQ(canvas.renderer().rasterisations(), 0);
    EXPECT_EQ(differing(frame, exact), 0);
  }

  // The picture drawn otherwise now: its old pixels are never shown.
  art_.write("view2.svg", solidSvg("#ff8800"));
  reopenArt();
  Canvas canvas(1280, 720, library_, GetParam());
  canvas.renderer().setStandIns(true);
  canvas.renderer().setDiskCache(RasterDiskCache::open(cacheFolder()));
  canvas.frame(*root_);
  EXPECT_EQ(canvas.renderer().stats().fromDisk, 0u);
  EXPECT_EQ(canvas.renderer().stats().standInFrames, 1u);
  canvas.renderer().waitForAwaited();
  const auto [frame, painted] = canvas.frame(*root_);
  EXPECT_TRUE(painted);
  EXPECT_TRUE(near(frame.at(640, 360), rgb(0xFF8800))) << frame.at(640, 360);
}

// With room in memory for two screens only, views visited again come back from their packed
// pixels (into the texture a view gone left spare), never rasterised again, and every frame is
// the picture a fresh drawing makes.
TEST_P(KeptPicturesTest, PicturesThatLeaveMemoryComeBackWithTheSamePixels) {
  constexpr int kLast = 6;
  makeViews(kLast);
  Canvas canvas(1280, 720, library_, GetParam());
  canvas.renderer().setStandIns(true);
  canvas.renderer().setDeviceMemory(128ull * 2 * 4 * 1280 * 720);
  canvas.frame(*root_);
  int rasterised = 0;
  for (int round = 0; round < 2; ++round) {
    for (int k = 2; k <= kLast; ++k) {
      SCOPED_TRACE("round " + std::to_string(round) + ", view " + std::to_string(k));
      canvas.renderer().waitForPrefetch();
      canvas.renderer().takeMadeAhead();
      clip("views").stopAt(k);
      const auto [frame, painted] = canvas.frame(*root_);
      EXPECT_TRUE(painted);
      EXPECT_EQ(differing(frame, drawScaled(1280, 720, 1, 1)), 0);
    }
    if (round == 0) rasterised = canvas.renderer().rasterisations();
  }
  EXPECT_EQ(canvas.renderer().rasterisations(), rasterised);
  EXPECT_EQ(canvas.renderer().stats().standInFrames, 0u);
  EXPECT_LE(canvas.renderer().stats().cacheBytes, Renderer::pictureBudgetFor(1280, 720, 128ull * 2 * 4 * 1280 * 720) +
                                                       4u * 1280 * 720 + Renderer::kTextBudget);
}

// The disk is filled with the game's large pictures however deep its symbols place them, not only
// with those of the views near this one: a picture seven symbols down, on a frame not shown, is
// made for the disk in the background.
TEST_F(RenderTest, TheGamesPicturesAreKeptOnDiskHoweverDeepTheyLie) {
  const std::string deep = solidSvg("#336699");
  art_.write("deep.svg", deep);
  reopenArt();
  constexpr int kLevels = 7;
  add(symbolOf("D" + std::to_string(kLevels), {pictureAt("deep.svg", {0, 0, 1280, 720})}));
  for (int i = kLevels - 1; i >= 0; --i)
    add(symbolOf("D" + std::to_string(i), {instanceOf("D" + std::to_string(i + 1), "d")}));
  SymbolDef views = symbolOf("Views", {pictureAt("red.svg", {0, 0, 100, 100}), instanceOf("D0", "far")});
  views.frames = 2;
  views.placements[0].to = 1;
  views.placements[1].from = views.placements[1].to = 2;
  add(views);
  add(symbolOf("Root", {instanceOf("Views", "views")}));
  make("Root");

  const std::string folder = art_.file("cache");
  {
    Canvas canvas(1280, 720, library_, OutputKeeps::Pixels);
    canvas.renderer().setStandIns(true);
    canvas.renderer().setDiskCache(RasterDiskCache::open(folder));
    canvas.frame(*root_);
    canvas.renderer().waitForPrefetch();
  }
  const auto kept = RasterDiskCache::open(folder);
  ASSERT_TRUE(kept);
  kept->waitForListing();
  EXPECT_TRUE(kept->holds({RasterDiskCache::documentKey(deep), 1280, 720}));
}

INSTANTIATE_TEST_SUITE_P(Outputs, KeptPicturesTest, ::testing::Values(OutputKeeps::Nothing, OutputKeeps::Pixels),
                         [](const auto& param) { return param.param == OutputKeeps::Pixels ? "Surface" : "BackBuffer"; });

}  // namespace
}  // namespace lockroom::test
