// The frames of an output that keeps nothing (a GPU's back buffer) while few small operations
// change: the kept frame texture holds the others, and each present copies it out and draws over
// it what changed lately with what lies over that. Whatever is split off, every present must look
// as a full drawing does.

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "tests/render/render_fixture.h"

namespace lockroom::test {
namespace {

constexpr int kW = 1280, kH = 720;
constexpr Uint32 kScribble = 0xFFFF00FF;  // what a back buffer holds before a present draws on it

// A software renderer onto a surface that stands for a GPU's back buffer: scribbled over before
// every frame and every showFrame, so that only what the renderer draws then is seen.
class BackBuffer {
 public:
  BackBuffer(const ClipLibrary& library)
      : target_(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, kPixelFormat)),
        sdl_(SDL_CreateSoftwareRenderer(target_.get())),
        renderer_(sdl_.get(), library, OutputKeeps::Nothing) {}

  // The pixels of a frame of root, and whether it was painted.
  std::pair<Image, bool> frame(const Clip& root) {
    SDL_FillRect(target_.get(), nullptr, kScribble);
    renderer_.beginFrame(1, 1);
    renderer_.add(root);
    const bool painted = renderer_.endFrame(kStageBackground);
    return {read(), painted};
  }
  // The pixels of the kept frame shown again.
  Image show() {
    SDL_FillRect(target_.get(), nullptr, kScribble);
    renderer_.showFrame();
    return read();
  }
  Renderer& renderer() { return renderer_; }

 private:
  Image read() {
    SDL_RenderFlush(sdl_.get());
    return Image(SurfacePtr(SDL_ConvertSurfaceFormat(target_.get(), kPixelFormat, 0)));
  }

  SurfacePtr target_;
  RendererPtr sdl_;
  Renderer renderer_;
};

void push(Uint32 type, Uint8 windowEvent = 0) {
  SDL_Event e{};
  e.type = type;
  e.window.event = windowEvent;
  SDL_PushEvent(&e);
}

// A backdrop, two overlapping opaque squares (a under b), a disc seen through a mask, a
// full-window cover (hidden), a countdown and, above it beside it, a badge.
class LayeredFrameTest : public RenderTest {
 protected:
  LayeredFrameTest() {
    TextStyle style;
    style.size = 30;
    style.color = {0xFFFFFF, 1};
    addPortholeWindow();
    add(symbolOf("Root", {pictureAt("halves.svg", {0, 0, kW, kH}, "backdrop"),
                          pictureAt("red.svg", {100, 100, 100, 100}, "a"),
                          pictureAt("green.svg", {150, 150, 100, 100}, "b"),
                          instanceOf("Window", "window", 600, 300),
                          pictureAt("white.svg", {0, 0, kW, kH}, "cover"),
                          textAt("120", {900, 40, 200, 50}, style, "countdown"),
                          pictureAt("white.svg", {1150, 40, 60, 50}, "badge")}));
    make("Root");
    clip("cover").hide();
  }
  Image full() { return drawScaled(kW, kH, 1, 1); }
};

TEST_F(LayeredFrameTest, EveryPresentLooksAsAFullDrawingDoes) {
  BackBuffer out(library_);
  int tick = 119;
  const auto countdown = [&] { clip("countdown").setText(tick--); };
  struct Step {
    const char* name;
    std::function<void()> change;
    int live;  // operations drawn over the kept frame afterwards; -1: any
  };
  const std::vector<Step> steps = {
      {"first frame", [] {}, 0},
      {"tick after a frame that changed everything", countdown, 0},
      {"tick", countdown, 1},
      {"a moved, still under b", [&] { clip("a").setPosition(120, 110); }, 3},
      {"tick after a change lower down", countdown, 3},
      {"tick again: the lower ones go still", countdown, 1},
      {"inside a mask", [&] { clip("window/inside").setPosition(-40, 10); }, 2},
      {"the mask moved", [&] { clip("window").setPosition(620, 310); }, 1},
      {"b right over a", [&] { clip("b").setPosition(120, 110); }, 2},
      {"b off a again", [&] { clip("b").setPosition(400, 420); }, 1},
      {"b faded", [&] { clip("b").setAlpha(0.5); }, 1},
      {"exposed", [] { push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_EXPOSED); }, 1},
      {"a raised to the top", [&] { root_->raiseToTop(clip("a")); }, 2},
      {"the top one hidden", [&] { clip("a").hide(); }, 0},
      {"tick", countdown, 1},
      {"a view over it all", [&] { clip("cover").show(); }, 0},
      {"tick over the view", countdown, 0},
      {"tick over the view again", countdown, 1},
      {"targets reset", [] { push(SDL_RENDER_TARGETS_RESET); }, -1},
      {"the view gone", [&] { clip("cover").hide(); }, 0},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    step.change();
    const auto [frame, painted] = out.frame(*root_);
    EXPECT_TRUE(painted);
    const Image expected = full();
    EXPECT_EQ(differing(frame, expected), 0);
    if (step.live >= 0) {
      EXPECT_EQ(out.renderer().liveOps(), static_cast<std::size_t>(step.live));
    }
    // Shown again without a frame (a window's capture), the same.
    EXPECT_EQ(differing(out.show(), expected), 0);
  }
}

TEST_F(LayeredFrameTest, AnIdleTickCopiesTheKeptFrameAndDrawsTheCountdownOnly) {
  BackBuffer out(library_);
  out.frame(*root_);
  for (int n = 119; n > 116; --n) {
    clip("countdown").setText(n);
    out.frame(*root_);
  }
  ASSERT_EQ(out.renderer().liveOps(), 1u);
  for (int n = 116; n > 110; --n) {
    SCOPED_TRACE(n);
    const RenderStats before = out.renderer().stats();
    clip("countdown").setText(n);
    const auto [frame, painted] = out.frame(*root_);
    EXPECT_TRUE(painted);
    const RenderStats& after = out.renderer().stats();
    // The kept frame copied out and the text drawn: nothing painted into the texture (that would
    // fill the box and copy the backdrop under it), nor the badge above drawn again.
    EXPECT_EQ(after.copies - before.copies, 2u);
    const std::uint64_t drawn = after.pixelsDrawn - before.pixelsDrawn;
    EXPECT_GT(drawn, static_cast<std::uint64_t>(kW) * kH);
    EXPECT_LE(drawn, static_cast<std::uint64_t>(kW) * kH + 200 * 50);
    EXPECT_EQ(differing(frame, full()), 0);
  }
}

TEST(MatchOps, PairsEachOperationWithTheEqualOneOfTheLastList) {
  const auto op = [](std::uint64_t source) {
    DrawOp o;
    o.source = source;
    o.dst = {static_cast<int>(source) * 10, 0, 10, 10};
    return o;
  };
  const std::vector<DrawOp> before = {op(1), op(2), op(3), op(4)};
  constexpr std::size_t no = kUnmatched;
  struct Case {
    const char* name;
    std::vector<DrawOp> after;
    std::vector<std::size_t> expected;
  };
  const std::vector<Case> cases = {
      {"the same", before, {0, 1, 2, 3}},
      {"one changed", {op(1), op(2), op(9), op(4)}, {0, 1, no, 3}},
      {"one put in", {op(1), op(9), op(2), op(3), op(4)}, {0, no, 1, 2, 3}},
      {"one taken out", {op(1), op(3), op(4)}, {0, 2, 3}},
      {"one raised to the top", {op(1), op(3), op(4), op(2)}, {0, 2, 3, no}},
      {"all new", {op(7), op(8)}, {no, no}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(matchOps(before, c.after), c.expected);
  }
}

}  // namespace
}  // namespace lockroom::test
