// The window's frames: painted only where they differ from the last, into a kept frame texture
// or straight onto an output that keeps its pixels, and the pictures of the next views made ahead
// on a worker. Whatever is saved, a frame must look as a full drawing does.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "desktop/render/raster_codec.h"
#include "desktop/render/picture_prefetch.h"
#include "desktop/render/svg_raster.h"
#include "platform/assets/memory_source.h"
#include "tests/render/render_fixture.h"

namespace lockroom::test {
namespace {

// Views `from` to `to` of a clip, each a full-window picture of its own (prefix + k + ".svg",
// written in the art folder in colour(k)).
template <class Colour>
void addFullWindowViews(ArtFolder& art, SymbolDef& views, int from, int to, const std::string& prefix, Colour colour) {
  for (int k = from; k <= to; ++k) {
    const std::string file = prefix + std::to_string(k) + ".svg";
    art.write(file, solidSvg(colour(k)));
    Placement p = pictureAt(file, {0, 0, 1280, 720});
    p.from = p.to = k;
    views.placements.push_back(p);
  }
}

// A clip of two views: frame 1 shows a red square, frame 2 (not shown yet) `second`.
SymbolDef twoViews(Placement second) {
  SymbolDef views = symbolOf("Views", {pictureAt("red.svg", {0, 0, 100, 100}), std::move(second)});
  views.frames = 2;
  views.placements[0].to = 1;
  views.placements[1].from = views.placements[1].to = 2;
  return views;
}

class FrameTest : public RenderTest, public ::testing::WithParamInterface<OutputKeeps> {
 protected:
  FrameTest() {
    TextStyle style;
    style.size = 30;
    style.color = {0xFFFFFF, 1};
    addPortholeWindow();
    add(symbolOf("Root", {pictureAt("halves.svg", {0, 0, 1280, 720}, "backdrop"),
                          pictureAt("red.svg", {100, 100, 100, 100}, "a"),
                          pictureAt("green.svg", {150, 150, 100, 100}, "b"),
                          instanceOf("Window", "window", 600, 300),
                          textAt("120", {900, 40, 200, 50}, style, "countdown")}));
    make("Root");
  }
  bool kept() const { return GetParam() == OutputKeeps::Pixels; }
  // Pixels painted by the last frame beyond copying the kept frame out (where it is).
  std::uint64_t paintedSince(const Canvas& canvas, std::uint64_t before) const {
    return const_cast<Canvas&>(canvas).renderer().stats().pixelsDrawn - before - (kept() ? 0 : 1280ull * 720);
  }
};

INSTANTIATE_TEST_SUITE_P(Outputs, FrameTest, ::testing::Values(OutputKeeps::Nothing, OutputKeeps::Pixels),
                         [](const ::testing::TestParamInfo<OutputKeeps>& p) {
                           return p.param == OutputKeeps::Pixels ? "KeepsPixels" : "KeepsNothing";
                         });

bool within(const SDL_Rect& inner, const SDL_Rect& outer) {
  SDL_Rect both;
  return SDL_IntersectRect(&inner, &outer, &both) && both.x == inner.x && both.y == inner.y && both.w == inner.w &&
         both.h == inner.h;
}

TEST_P(FrameTest, EachFrameLooksAsAFullDrawingDoes) {
  Canvas canvas(1280, 720, library_, GetParam());
  Glow glow;
  glow.color = {0xFFFF00, 1};
  struct Step {
    const char* name;
    std::function<void()> change;
  };
  const std::vector<Step> steps = {
      {"first", [] {}},
      {"moved", [&] { clip("a").setPosition(400, 120); }},
      {"hidden", [&] { clip("b").hide(); }},
      {"shown again", [&] { clip("b").show(); }},
      {"raised", [&] { root_->raiseToTop(clip("a")); }},
      {"text", [&] { clip("countdown").setText("119"); }},
      {"faded", [&] { clip("b").setAlpha(0.4); }},
      {"inside a mask", [&] { clip("window/inside").setPosition(-40, 10); }},
      {"glowing", [&] { clip("window").setFilters({glow}); }},
      {"glow moved", [&] { clip("window").setPosition(620, 310); }},
      {"glow gone", [&] { clip("window").clearFilters(); }},
      {"both ends", [&] {
         clip("a").setPosition(10, 600);
         clip("countdown").setText("118");
       }},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    step.change();
    const auto [frame, painted] = canvas.frame(*root_);
    EXPECT_TRUE(painted);
    const Image full = drawScaled(1280, 720, 1, 1);
    EXPECT_EQ(differing(frame, full), 0);
  }
}

TEST_P(FrameTest, AnUnchangedTreePaintsNothingAndAChangeOnlyItsRegion) {
  Canvas canvas(1280, 720, library_, GetParam());
  EXPECT_TRUE(canvas.frame(*root_).second);
  const RenderStats first = canvas.renderer().stats();
  EXPECT_FALSE(canvas.frame(*root_).second);
  clip("a").setAlpha(1);  // marks the stage changed, paints the same
  EXPECT_FALSE(canvas.frame(*root_).second);
  EXPECT_EQ(canvas.renderer().stats().copies, first.copies);
  EXPECT_EQ(canvas.renderer().stats().presents, 1u);
  EXPECT_EQ(canvas.renderer().stats().unchanged, 2u);

  // A tick of the countdown repaints its box and what lies under it, not the stage.
  const std::uint64_t before = canvas.renderer().stats().pixelsDrawn;
  clip("countdown").setText("119");
  EXPECT_TRUE(canvas.frame(*root_).second);
  const std::uint64_t box = 200 * 50;
  EXPECT_GT(paintedSince(canvas, before), 0u);
  EXPECT_LE(paintedSince(canvas, before), 3 * box);  // the fill, the backdrop under it, the text
  // What a present has to send: the box on an output that keeps its pixels, else all of it.
  const SDL_Rect countdown{900, 40, 200, 50}, output{0, 0, 1280, 720};
  ASSERT_FALSE(canvas.renderer().changed().empty());
  for (const SDL_Rect& r : canvas.renderer().changed())
    EXPECT_TRUE(kept() ? within(r, countdown) : within(output, r)) << r.x << "," << r.y << " " << r.w << "x" << r.h;
}

TEST_P(FrameTest, AfterTheKeptFrameIsLostTheNextIsPaintedWhole) {
  Canvas canvas(1280, 720, library_, GetParam());
  canvas.frame(*root_);
  EXPECT_FALSE(canvas.frame(*root_).second);
  SDL_Event reset{};
  reset.type = SDL_RENDER_TARGETS_RESET;
  SDL_PushEvent(&reset);
  const std::uint64_t before = canvas.renderer().stats().pixelsDrawn;
  EXPECT_TRUE(canvas.frame(*root_).second);
  EXPECT_GE(paintedSince(canvas, before), 1280u * 720u);
}

TEST_P(FrameTest, AnExposedWindowGetsTheKeptFrameAgainWithoutARepaint) {
  Canvas canvas(1280, 720, library_, GetParam());
  canvas.frame(*root_);
  SDL_Event exposed{};
  exposed.type = SDL_WINDOWEVENT;
  exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
  SDL_PushEvent(&exposed);
  const std::uint64_t before = canvas.renderer().stats().pixelsDrawn;
  const auto [shown, painted] = canvas.frame(*root_);
  EXPECT_TRUE(painted);
  EXPECT_EQ(paintedSince(canvas, before), 0u);  // the copy out only, if that
  EXPECT_EQ(differing(shown, drawScaled(1280, 720, 1, 1)), 0);
  ASSERT_EQ(canvas.renderer().changed().size(), 1u);  // all of it is sent again
  EXPECT_TRUE(within(SDL_Rect{0, 0, 1280, 720}, canvas.renderer().changed().front()));
  EXPECT_FALSE(canvas.frame(*root_).second);
  EXPECT_TRUE(canvas.renderer().changed().empty());
}

TEST_P(FrameTest, ATickingNumberKeepsOneCachedText) {
  Canvas canvas(1280, 720, library_, GetParam());
  for (int n = 300; n > 100; --n) {
    clip("countdown").setText(n);
    canvas.frame(*root_);
  }
  EXPECT_EQ(canvas.renderer().cachedTexts(), 1u);
}

TEST(PicturePrefetch, GivesThePixelsOfADirectRasterisation) {
  const auto document = std::make_shared<const std::string>(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 40 30\"><defs>"
      "<linearGradient id=\"g\" x1=\"0\" x2=\"1\"><stop offset=\"0\" stop-color=\"#123456\"/>"
      "<stop offset=\"1\" stop-color=\"#fedcba\"/></linearGradient></defs>"
      "<circle cx=\"20\" cy=\"15\" r=\"12\" fill=\"url(#g)\"/></svg>");
  // Given its document, or reading it: then it gives the document too.
  const auto source = std::make_shared<MemoryAssetSource>(std::map<std::string, std::string>{{"a.svg", *document}});
  PicturePrefetch prefetch;
  prefetch.request({{"a.svg", 97, 61, document, nullptr, nullptr, false},
                    {"a.svg", 40, 30, nullptr, source, nullptr, false},
                    {"b.svg", 9, 9, nullptr, source, nullptr, false}});
  prefetch.waitIdle();
  auto done = prefetch.take();
  ASSERT_EQ(done.size(), 3u);
  const auto unread = std::ranges::find(done, std::string("b.svg"), &PicturePrefetch::Done::file);
  ASSERT_NE(unread, done.end());
  EXPECT_FALSE(unread->packed);
  EXPECT_NE(unread->error.find("b.svg"), std::string::npos) << unread->error;
  done.erase(unread);
  for (const auto& d : done) {
    EXPECT_EQ(d.document ? *d.document : "", d.w == 40 ? *document : "");
    SCOPED_TRACE(std::to_string(d.w) + " x " + std::to_string(d.h));
    std::string error;
    const SurfacePtr direct = rasteriseSvg(*document, d.w, d.h, error);
    ASSERT_TRUE(direct && d.packed) << error;
    const SurfacePtr made = unpackPixels(*d.packed, d.w, d.h);
    ASSERT_TRUE(made);
    ASSERT_EQ(made->w, direct->w);
    ASSERT_EQ(made->h, direct->h);
    for (int y = 0; y < direct->h; ++y)
      EXPECT_EQ(std::memcmp(static_cast<const Uint8*>(made->pixels) + y * made->pitch,
                            static_cast<const Uint8*>(direct->pixels) + y * direct->pitch, 4 * direct->w),
                0)
          << "row " << y;
  }
  EXPECT_TRUE(prefetch.take().empty());
}

// Between frames the loop takes the pictures the workers made ahead, once; the frame that shows
// one unpacks it, the same pixels as a picture made there and then.
TEST_F(RenderTest, PicturesMadeAheadAreTakenBetweenFramesAndDrawnAsMade) {
  add(twoViews(pictureAt("disc.svg", {0, 0, 300, 200})));
  add(symbolOf("Root", {instanceOf("Views", "views", 33.4, 12.6)}));
  make("Root");
  Canvas canvas(1280, 720, library_);
  EXPECT_FALSE(canvas.renderer().takeMadeAhead());  // nothing asked yet
  canvas.frame(*root_);
  canvas.renderer().waitForPrefetch();
  EXPECT_TRUE(canvas.renderer().takeMadeAhead());
  EXPECT_FALSE(canvas.renderer().takeMadeAhead());
  const int rasterised = canvas.renderer().rasterisations();

  clip("views").stopAt(2);
  const auto [frame, painted] = canvas.frame(*root_);
  EXPECT_TRUE(painted);
  EXPECT_EQ(canvas.renderer().stats().prefetched, 1u);
  EXPECT_EQ(canvas.renderer().rasterisations(), rasterised);
  EXPECT_EQ(differing(frame, drawScaled(1280, 720, 1, 1)), 0);
}

// Taken without waiting, a picture the workers have made is given once; one never asked for is
// the caller's to make, and one still waiting leaves the queue for the caller to make.
TEST(PicturePrefetch, APictureTakenWhenMadeIsGivenOnce) {
  const auto document = std::make_shared<const std::string>(solidSvg("#336699"));
  PicturePrefetch prefetch;
  prefetch.request({{"a.svg", 40, 30, document, nullptr, nullptr, false}});
  prefetch.waitIdle();
  EXPECT_FALSE(prefetch.takeMade("a.svg", 41, 30));
  const auto made = prefetch.takeMade("a.svg", 40, 30);
  ASSERT_TRUE(made && made->packed);
  EXPECT_EQ(made->w, 40);
  EXPECT_TRUE(prefetch.take().empty());
  EXPECT_FALSE(prefetch.takeMade("a.svg", 40, 30));
}

TEST_F(RenderTest, TheNextViewsPicturesAreMadeAheadAndDrawnAsIfMadeNow) {
  // Frame 1 shows a red square; frame 2, not shown yet, a disc inside a clip.
  add(symbolOf("Holder", {pictureAt("disc.svg", {0, 0, 300, 200}, "disc")}));
  add(twoViews(instanceOf("Holder", "holder", 250, 120)));
  add(symbolOf("Root", {instanceOf("Views", "views", 33.4, 12.6)}));
  make("Root");
  Canvas canvas(1280, 720, library_);
  canvas.frame(*root_);
  canvas.renderer().waitForPrefetch();
  EXPECT_EQ(canvas.renderer().rasterisations(), 1);  // the red square, on this thread

  clip("views").stopAt(2);
  const auto [frame, painted] = canvas.frame(*root_);
  EXPECT_TRUE(painted);
  EXPECT_EQ(canvas.renderer().rasterisations(), 1);
  EXPECT_EQ(canvas.renderer().stats().prefetched, 1u);
  EXPECT_EQ(differing(frame, drawScaled(1280, 720, 1, 1)), 0);
}

}  // namespace
}  // namespace lockroom::test

namespace lockroom::test {
namespace {

// A picture scaled by a tween, frame after frame: drawn stretched from the raster it already
// has while its size changes, rasterised again only when stretching would soften it, and at its
// exact size once it holds still.
// The root's clip "grow" holds one picture at (x, y), scaled from `from` on its first frame to
// `to` on frame `lastKey` and held there up to frame `frames`.
class TweenTest : public RenderTest {
 protected:
  void makeGrowing(const std::string& file, Rect box, double x, double y, double from, double to, int lastKey,
                   int frames) {
    add(symbolOf("Picture", {pictureAt(file, box, "picture")}));
    SymbolDef grow = symbolOf("Grow", {instanceOf("Picture", "picture", x, y)});
    grow.frames = frames;
    Keyframe first, last;
    first.frame = 1;
    first.scaleX = first.scaleY = from;
    last.frame = lastKey;
    last.scaleX = last.scaleY = to;
    grow.placements[0].to = frames;
    grow.placements[0].keys = {first, last};
    add(grow);
    add(symbolOf("Root", {instanceOf("Grow", "grow", 0, 0)}));
    make("Root");
  }
};

TEST_F(TweenTest, APictureBeingResizedIsStretchedUntilItHoldsStill) {
  makeGrowing("disc.svg", {0, 0, 200, 200}, 100, 100, 1.0, 2.0, 11, 12);
  Canvas canvas(1280, 720, library_);
  Clip& tween = clip("grow");
  std::vector<int> made;  // rasterisations after each frame
  std::optional<Image> shown;
  for (int frame = 1; frame <= 12; ++frame) {
    tween.stopAt(frame);
    shown = canvas.frame(*root_).first;
    made.push_back(canvas.renderer().rasterisations());
  }
  // 200 px to 400 px in ten steps of 20: made at 200, then again past 250 (260) and 325 (340),
  // then at 400 on the first frame the size held.
  EXPECT_EQ(made.front(), 1);
  EXPECT_LE(made[10], 4);
  EXPECT_EQ(made[11], made[10] + 1);
  // Held still, the frame is exactly what a fresh drawing makes; until then a frame was wanted
  // once the size had held still, in case none came.
  EXPECT_FALSE(canvas.renderer().redrawInMs());
  EXPECT_EQ(differing(*shown, drawScaled(1280, 720, 1, 1)), 0);
  EXPECT_FALSE(canvas.frame(*root_).second);
  EXPECT_EQ(canvas.renderer().rasterisations(), made.back());
}

// A tween's last frame still draws its picture stretched; no frame may follow, so the renderer
// asks for one once the size has held still, which draws the picture exact.
TEST_F(TweenTest, AFrameIsWantedOnceAResizedPictureHasHeldStill) {
  makeGrowing("disc.svg", {0, 0, 200, 200}, 100, 100, 1.0, 1.1, 2, 2);
  Canvas canvas(1280, 720, library_);
  clip("grow").stopAt(1);
  canvas.frame(*root_);
  EXPECT_FALSE(canvas.renderer().redrawInMs());
  clip("grow").stopAt(2);
  canvas.frame(*root_);
  ASSERT_TRUE(canvas.renderer().redrawInMs());  // 220 px stretched from the raster of 200
  SDL_Delay(static_cast<Uint32>(Renderer::kStillAfter.count()) + 10);
  EXPECT_TRUE(canvas.renderer().frameWanted());
  const auto [exact, painted] = canvas.frame(*root_);
  EXPECT_TRUE(painted);
  EXPECT_FALSE(canvas.renderer().redrawInMs());
  EXPECT_EQ(differing(exact, drawScaled(1280, 720, 1, 1)), 0);
}

}  // namespace
}  // namespace lockroom::test

namespace lockroom::test {
namespace {

// Sixteen views of a full-screen picture each, one a frame of the root's clip. Walking the
// first eight, the workers make their neighbours ahead; going back over them needs no picture
// made again: the guesses wait apart and never push out what was seen.
// A picture on stage that is not drawn now may be the next thing drawn: hidden, or faded out
// (a fade in starts at alpha 0). Its raster is made ahead like one of another frame's.
struct NotDrawn {
  const char* name;
  const char* clip;  // which clip hides the disc, and how
  bool hidden;       // else faded out
};
void PrintTo(const NotDrawn& n, std::ostream* out) { *out << n.name; }

class NotDrawnTest : public RenderTest, public ::testing::WithParamInterface<NotDrawn> {};

TEST_P(NotDrawnTest, APictureOnStageButNotDrawnIsMadeAhead) {
  add(symbolOf("Holder", {pictureAt("disc.svg", {0, 0, 300, 200}, "disc")}));
  add(symbolOf("Root", {pictureAt("red.svg", {0, 0, 100, 100}), instanceOf("Holder", "holder", 250, 120)}));
  make("Root");
  Clip& hider = clip(GetParam().clip);
  auto show = [&](bool on) { GetParam().hidden ? hider.setVisible(on) : hider.setAlpha(on ? 1 : 0); };
  show(false);
  Canvas canvas(1280, 720, library_);
  canvas.frame(*root_);
  canvas.renderer().waitForPrefetch();
  EXPECT_EQ(canvas.renderer().rasterisations(), 1);  // the red square

  show(true);
  const auto [frame, painted] = canvas.frame(*root_);
  EXPECT_TRUE(painted);
  EXPECT_EQ(canvas.renderer().rasterisations(), 1);
  EXPECT_EQ(canvas.renderer().stats().prefetched, 1u);
  EXPECT_EQ(differing(frame, drawScaled(1280, 720, 1, 1)), 0);
}

INSTANTIATE_TEST_SUITE_P(Frames, NotDrawnTest,
                         ::testing::Values(NotDrawn{"HiddenPicture", "holder/disc", true},
                                           NotDrawn{"FadedPicture", "holder/disc", false},
                                           NotDrawn{"FadedHolder", "holder", false}),
                         [](const ::testing::TestParamInfo<NotDrawn>& p) { return std::string(p.param.name); });

// The art folder read through a source that notes the thread of each read.
class ReadsNoted : public AssetSource {
 public:
  explicit ReadsNoted(AssetSourcePtr inner) : AssetSource(inner->names(), inner->where()), inner_(std::move(inner)) {}
  // Reads of `file`, on this thread or on others.
  std::pair<int, int> reads(const std::string& file) const {
    std::lock_guard lock(mutex_);
    std::pair<int, int> n{0, 0};
    for (const auto& [thread, name] : reads_)
      if (name == file) ++(thread == std::this_thread::get_id() ? n.first : n.second);
    return n;
  }

 protected:
  std::string readListed(const std::string& name, std::string& error) const override {
    {
      std::lock_guard lock(mutex_);
      reads_.emplace_back(std::this_thread::get_id(), name);
    }
    AssetBytes bytes = inner_->read(name);
    error = std::move(bytes.error);
    return std::move(bytes.bytes);
  }

 private:
  AssetSourcePtr inner_;
  mutable std::mutex mutex_;
  mutable std::vector<std::pair<std::thread::id, std::string>> reads_;
};

TEST_F(RenderTest, TheNextViewsDocumentsAreReadByTheWorkersOnce) {
  auto noted = std::make_shared<ReadsNoted>(art_.open().source);
  library_.useAssets(noted);
  add(twoViews(pictureAt("disc.svg", {0, 0, 300, 200})));
  add(symbolOf("Root", {instanceOf("Views", "views", 33.4, 12.6)}));
  make("Root");
  Canvas canvas(1280, 720, library_);
  canvas.frame(*root_);
  canvas.renderer().waitForPrefetch();
  EXPECT_EQ(noted->reads("disc.svg"), std::pair(0, 1));

  // Drawn from what the worker made, then at another size from the document it read.
  clip("views").stopAt(2);
  const Image frame = canvas.frame(*root_).first;
  EXPECT_EQ(canvas.renderer().stats().prefetched, 1u);
  canvas.draw(*root_, 0.5, 0.5);  // shrunk from the raster it has, as in a tween
  const Image half = canvas.draw(*root_, 0.5, 0.5);
  EXPECT_EQ(canvas.renderer().rasterisations(), 2);  // the red square, the disc at half size
  EXPECT_EQ(noted->reads("disc.svg"), std::pair(0, 1));
  EXPECT_EQ(differing(frame, drawScaled(1280, 720, 1, 1)), 0);
  EXPECT_EQ(differing(half, drawScaled(1280, 720, 0.5, 0.5)), 0);
}

TEST_F(RenderTest, PicturesMadeAheadNeverPushOutThoseSeen) {
  constexpr int kViews = 16;
  SymbolDef views = symbolOf("Views", {});
  views.frames = kViews;
  addFullWindowViews(art_, views, 1, kViews, "view", [](int k) {
    char colour[8];
    std::snprintf(colour, sizeof colour, "#%02x%02x40", 12 * k, 255 - 12 * k);
    return std::string(colour);
  });
  reopenArt();
  add(views);
  add(symbolOf("Root", {instanceOf("Views", "views", 0, 0)}));
  make("Root");
  Canvas canvas(1280, 720, library_);
  for (int k = 1; k <= 8; ++k) {
    clip("views").stopAt(k);
    canvas.frame(*root_);
    canvas.renderer().waitForPrefetch();
  }
  const int made = canvas.renderer().rasterisations();
  EXPECT_GT(canvas.renderer().stats().prefetched, 0u);
  for (int k = 7; k >= 1; --k) {
    clip("views").stopAt(k);
    const auto [frame, painted] = canvas.frame(*root_);
    EXPECT_TRUE(painted);
    EXPECT_EQ(pixelAt(frame.surface(), 640, 360) & 0xFFFFFF, pixelAt(drawScaled(1280, 720, 1, 1).surface(), 640, 360) & 0xFFFFFF);
    canvas.renderer().waitForPrefetch();
  }
  EXPECT_EQ(canvas.renderer().rasterisations(), made);
  EXPECT_LE(canvas.renderer().stats().cacheBytes, Renderer::kPictureBudget + Renderer::kTextBudget);
}

}  // namespace
}  // namespace lockroom::test

namespace lockroom::test {
namespace {

// A view whose large pictures were not made ahead opens at once, from quick stand-ins; the
// workers make the exact rasters, an event tells the window's loop, and the next frame is what
// a full drawing makes.
TEST_F(RenderTest, ALargePictureNotMadeYetStandsInUntilTheWorkersHaveMadeIt) {
  add(symbolOf("Root", {pictureAt("halves.svg", {0, 0, 1280, 720}, "backdrop"),
                        pictureAt("red.svg", {100, 100, 100, 100}, "small")}));
  make("Root");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  const Uint32 ready = Renderer::picturesReadyEvent();
  ASSERT_NE(ready, 0u);
  SDL_FlushEvent(ready);
  Canvas canvas(1280, 720, library_);
  canvas.renderer().setStandIns(true);

  const auto [first, painted] = canvas.frame(*root_);
  EXPECT_TRUE(painted);
  EXPECT_EQ(canvas.renderer().awaitedPictures(), 1u);  // the backdrop; the small square is made at once
  EXPECT_EQ(canvas.renderer().rasterisations(), 2);    // the square and the backdrop's stand-in
  EXPECT_EQ(canvas.renderer().stats().standInFrames, 1u);
  EXPECT_TRUE(near(first.at(200, 500), kGreen)) << first.at(200, 500);
  EXPECT_TRUE(near(first.at(1100, 500), kBlue)) << first.at(1100, 500);
  EXPECT_TRUE(near(first.at(150, 150), kRed)) << first.at(150, 150);

  canvas.renderer().waitForAwaited();
  EXPECT_TRUE(canvas.renderer().picturesArrived());
  EXPECT_TRUE(SDL_HasEvent(ready));
  canvas.renderer().takeMadeAhead();  // taken between frames, it still wants one
  EXPECT_TRUE(canvas.renderer().frameWanted());
  const auto [exact, repainted] = canvas.frame(*root_);
  EXPECT_TRUE(repainted);
  EXPECT_EQ(canvas.renderer().awaitedPictures(), 0u);
  EXPECT_FALSE(canvas.renderer().picturesArrived());
  EXPECT_EQ(differing(exact, drawScaled(1280, 720, 1, 1)), 0);
  EXPECT_FALSE(canvas.frame(*root_).second);
  EXPECT_EQ(canvas.renderer().stats().standInFrames, 1u);
  SDL_FlushEvent(ready);
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// While a large picture's size changes it stands in for itself and the workers are not asked
// for rasters that would be of no use once made; the size it holds is asked for once.
TEST_F(TweenTest, ALargePictureBeingResizedAsksForItsExactRasterOnlyOnceStill) {
  makeGrowing("halves.svg", {0, 0, 1280, 720}, 0, 0, 0.5, 1.0, 11, 12);
  Canvas canvas(1280, 720, library_);
  canvas.renderer().setStandIns(true);
  Clip& tween = clip("grow");

  tween.stopAt(1);
  canvas.frame(*root_);
  EXPECT_EQ(canvas.renderer().awaitedPictures(), 1u);  // 640 x 360, shown still so far
  canvas.renderer().waitForAwaited();
  for (int frame = 2; frame <= 11; ++frame) {
    SCOPED_TRACE(frame);
    tween.stopAt(frame);
    EXPECT_TRUE(canvas.frame(*root_).second);
    EXPECT_EQ(canvas.renderer().awaitedPictures(), 0u);
  }
  tween.stopAt(12);
  canvas.frame(*root_);
  EXPECT_EQ(canvas.renderer().awaitedPictures(), 1u);
  canvas.renderer().waitForAwaited();
  EXPECT_EQ(differing(canvas.frame(*root_).first, drawScaled(1280, 720, 1, 1)), 0);
}

// What an opaque picture hides is not painted; what shows through a translucent picture, or
// through the transparent pixels of one, still is.
TEST_F(RenderTest, OnlyWhatAnOpaquePictureHidesGoesUnpainted) {
  add(symbolOf("Root", {pictureAt("red.svg", {100, 100, 100, 100}, "under"),
                        pictureAt("green.svg", {0, 0, 400, 400}, "cover")}));
  make("Root");
  struct Case {
    const char* name;
    std::function<void()> change;
    Rgba seen;           // at the middle of the red square
    bool redPainted;
  };
  const std::vector<Case> cases = {
      {"an opaque cover", [] {}, kGreen, false},
      {"the cover at half opacity", [&] { clip("cover").setAlpha(0.5); }, over(kGreen, kRed, 0.5), true},
      {"a cover of transparent corners", [&] {
         clip("cover").setAlpha(1);
         art_.write("green.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 400 400\">"
                                 "<circle cx=\"400\" cy=\"400\" r=\"200\" fill=\"#00ff00\"/></svg>");
         reopenArt();
       }, kRed, true},
      {"a cover over part of the square", [&] {
         art_.write("green.svg", solidSvg("#00ff00"));
         reopenArt();
         clip("cover").setPosition(160, 0);
       }, kRed, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.change();
    Canvas canvas(1280, 720, library_);
    const Image drawn = canvas.draw(*root_, 1, 1);
    EXPECT_TRUE(near(drawn.at(150, 150), c.seen, 3)) << drawn.at(150, 150);
    EXPECT_EQ(canvas.renderer().stats().copies, c.redPainted ? 2u : 1u);
  }
}

}  // namespace
}  // namespace lockroom::test

namespace lockroom::test {
namespace {

// The views next to this one come first: their exact pictures are made ahead before the quick
// stand-ins of views further off, even when those alone would fill what may be made ahead.
TEST_F(RenderTest, TheNextViewsExactPicturesComeBeforeStandInsOfViewsFurtherOff) {
  const auto [qw, qh] = Renderer::standInSize(1280, 720);
  const int further = static_cast<int>(Renderer::kAheadBudget / (4u * qw * qh)) + 2;
  SymbolDef views = twoViews(pictureAt("halves.svg", {0, 0, 1280, 720}));
  views.frames = 2 + further;
  addFullWindowViews(art_, views, 3, views.frames, "far", [](int) { return std::string("#204060"); });
  reopenArt();
  add(views);
  add(symbolOf("Root", {instanceOf("Views", "views", 0, 0)}));
  make("Root");
  Canvas canvas(1280, 720, library_);
  canvas.renderer().setStandIns(true);
  canvas.frame(*root_);
  canvas.renderer().waitForPrefetch();

  clip("views").stopAt(2);
  const auto [frame, painted] = canvas.frame(*root_);
  EXPECT_TRUE(painted);
  EXPECT_EQ(canvas.renderer().stats().standInFrames, 0u);
  EXPECT_EQ(canvas.renderer().awaitedPictures(), 0u);
  EXPECT_EQ(differing(frame, drawScaled(1280, 720, 1, 1)), 0);
}

// With stand-ins, what the next view needs to open at once is made ahead first: here its large
// picture is too large for the pictures made ahead, but its quick stand-in is made, and the view
// opens from it without rasterising anything on this thread.
TEST_F(RenderTest, TheNextViewsStandInsAreMadeAheadEvenWhenItsPicturesAreNot) {
  SymbolDef views = symbolOf("Views", {pictureAt("halves.svg", {0, 0, 3800, 3000}), pictureAt("red.svg", {0, 0, 100, 100})});
  views.frames = 2;
  views.placements[0].from = views.placements[0].to = 2;
  views.placements[1].to = 2;
  add(views);
  add(symbolOf("Root", {instanceOf("Views", "views", 0, 0)}));
  make("Root");
  ASSERT_GT(4ull * 3800 * 3000, Renderer::kAheadBudget);
  Canvas canvas(1280, 720, library_);
  canvas.renderer().setStandIns(true);
  canvas.frame(*root_);
  canvas.renderer().waitForPrefetch();
  EXPECT_EQ(canvas.renderer().rasterisations(), 1);  // the red square

  clip("views").stopAt(2);
  const auto [frame, painted] = canvas.frame(*root_);
  EXPECT_TRUE(painted);
  EXPECT_EQ(canvas.renderer().rasterisations(), 1);
  EXPECT_EQ(canvas.renderer().stats().prefetched, 1u);
  EXPECT_EQ(canvas.renderer().awaitedPictures(), 1u);
  EXPECT_TRUE(near(frame.at(640, 360), kGreen)) << frame.at(640, 360);  // the left half covers the canvas
  EXPECT_FALSE(canvas.renderer().redrawInMs());
}

}  // namespace
}  // namespace lockroom::test

namespace lockroom::test {
namespace {

TEST(PictureBudget, FollowsTheScreenAndTheDevicesMemory) {
  constexpr std::uint64_t kGiB = 1ull << 30;
  constexpr std::size_t kMiB = 1u << 20;
  struct Case {
    int w, h;
    std::uint64_t device;
    std::size_t budget;
  };
  for (const Case c : {
           Case{1280, 720, 0, 20u * 4 * 1280 * 720},     // a stage-sized window: twenty screens
           Case{640, 360, 16 * kGiB, 20u * 4 * 640 * 360},  // a smaller one, fewer bytes
           Case{2400, 1080, 16 * kGiB, Renderer::kPictureBudget},  // a larger one, fewer screens
           Case{2400, 1080, 4 * kGiB, 32 * kMiB},           // a phone of 4 GiB
           Case{1280, 720, 2 * kGiB, 16 * kMiB},
       }) {
    const std::size_t budget = Renderer::pictureBudgetFor(c.w, c.h, c.device);
    EXPECT_EQ(budget, c.budget) << c.w << "x" << c.h << " on " << c.device / kGiB << " GiB";
    EXPECT_LE(Renderer::aheadBudgetOf(budget), budget * 5 / 9 + 1);
  }
  EXPECT_EQ(Renderer::aheadBudgetOf(Renderer::kPictureBudget), Renderer::kAheadBudget);
}

}  // namespace
}  // namespace lockroom::test

namespace lockroom::test {
namespace {

// The largest difference of a colour channel between two images of the same size.
int worstChannel(const Image& a, const Image& b) {
  int worst = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      for (const int shift : {0, 8, 16}) {
        const int ca = static_cast<int>((pixelAt(a.surface(), x, y) >> shift) & 0xFF);
        const int cb = static_cast<int>((pixelAt(b.surface(), x, y) >> shift) & 0xFF);
        worst = std::max(worst, std::abs(ca - cb));
      }
  return worst;
}

// A window's surface without alpha: opaque pictures are held in its format, and every frame
// shows what the renderer's own format shows: exactly, stretched from a stand-in, at their size,
// moved and under a picture that is not opaque; faded, within SDL's rounding of a blend.
TEST_F(RenderTest, PicturesHeldInTheOutputsFormatDrawTheSamePixels) {
  art_.write("seethrough.svg",
             "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\">"
             "<rect width=\"10\" height=\"10\" fill=\"#ffffff\" fill-opacity=\"0.5\"/></svg>");
  reopenArt();
  add(symbolOf("Panel", {pictureAt("halves.svg", {0, 0, 400, 200})}));
  add(symbolOf("Root", {pictureAt("halves.svg", {0, 0, 1280, 720}, "backdrop"), instanceOf("Panel", "panel", 100, 100),
                        pictureAt("seethrough.svg", {150, 150, 300, 300}, "veil")}));
  make("Root");
  Canvas own(1280, 720, library_, OutputKeeps::Pixels);
  Canvas window(1280, 720, library_, OutputKeeps::Pixels, SDL_PIXELFORMAT_RGB888);
  own.renderer().setStandIns(true);
  window.renderer().setStandIns(true);
  struct Step {
    std::function<void()> change;
    int tolerance;
  };
  const std::vector<Step> steps = {
      {[] {}, 0},  // the large pictures from their stand-ins, stretched
      {[&] {
         own.renderer().waitForAwaited();
         window.renderer().waitForAwaited();
       },
       0},
      {[&] { clip("panel").setX(130); }, 0},
      {[&] { clip("panel").setAlpha(0.5); }, 1},
      {[&] { clip("panel").setAlpha(1); }, 0},
      {[&] { clip("veil").hide(); }, 0},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    steps[i].change();
    const Image expected = own.frame(*root_).first;
    const Image seen = window.frame(*root_).first;
    EXPECT_LE(worstChannel(seen, expected), steps[i].tolerance) << "step " << i;
  }
  EXPECT_GT(own.renderer().stats().standInFrames, 0u);
  EXPECT_EQ(window.renderer().stats().standInFrames, own.renderer().stats().standInFrames);
}

}  // namespace
}  // namespace lockroom::test
