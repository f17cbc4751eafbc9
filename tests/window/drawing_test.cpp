// The two ways the window draws, GPU and software onto the window's surface: what reaches the
// screen, read back from the display server, is the stage as a shot shows it after every kind
// of change, the bars of a kept aspect included, and after the window lost its picture.

#include <gtest/gtest.h>

#include <functional>

#include "desktop/window/game_window.h"
#include "tests/window/window_fixture.h"
#include "tests/window/window_pictures.h"

namespace lockroom::test {
namespace {

class DrawingTest : public WindowTest, public ::testing::WithParamInterface<Drawing> {
 protected:
  WindowApp& openDrawing(bool keepAspect = false) {
    WindowApp& app = open("none", keepAspect, [](WindowOptions& o) { o.drawing = GetParam(); });
    EXPECT_EQ(app.drawing(), GetParam());
    return app;
  }
  static void pushEvent(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
  }
  // Turns the loop until everything is drawn exact and a little longer, then reads the screen.
  SurfacePtr exactScreen(WindowApp& app) {
    if (!turnUntil([&] { return app.upToDate(); })) return nullptr;
    turnFor(30);
    return screenPixels(app.window());
  }
  // The same, compared with a shot.
  void expectScreenIsTheStage(WindowApp& app, const char* step) {
    SCOPED_TRACE(step);
    SurfacePtr screen = exactScreen(app);
    ASSERT_TRUE(screen);
    SurfacePtr shot = shotOf(app, (dir_ / "shot.png").string());
    ASSERT_TRUE(shot);
    ASSERT_EQ(screen->w, shot->w);
    ASSERT_EQ(screen->h, shot->h);
    const Difference d = compare(*screen, *shot, 6);
    EXPECT_EQ(d.over, 0) << "worst difference " << d.worst << " at " << d.x << "," << d.y;
  }
};

INSTANTIATE_TEST_SUITE_P(Drawings, DrawingTest, ::testing::Values(Drawing::Gpu, Drawing::Software),
                         [](const ::testing::TestParamInfo<Drawing>& p) { return std::string(nameOf(p.param)); });

TEST_P(DrawingTest, TheScreenShowsTheStageAfterEveryChange) {
  WindowApp& app = openDrawing();
  Clip& root = *app.stage().root();
  Glow glow;
  glow.color = {0xFFFFFF, 1};
  glow.blurX = glow.blurY = 12;
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"first", [] {}},
      {"a ticking number", [&] { root.child("label")->setText("119"); }},
      {"another", [&] { root.child("label")->setText("118"); }},
      {"moved", [&] { root.child("btn")->setPosition(640, 420); }},
      {"glowing", [&] { root.child("btn")->setFilters({glow}); }},
      {"faded and hidden", [&] {
         root.child("faded")->setAlpha(0.2);
         root.child("porthole")->hide();
       }},
      {"shown again far away", [&] {
         root.child("porthole")->show();
         root.child("porthole")->setPosition(1100, 560);
       }},
  };
  for (const auto& [name, change] : steps) {
    app.stage().step(change);
    expectScreenIsTheStage(app, name);
  }
  // The first frame showed the backdrop from a stand-in: the loop drew the exact one when it came.
  EXPECT_GE(app.renderStats().standInFrames, 1u);
}

TEST_P(DrawingTest, BarsFollowTheStagesEdgeWhenItChanges) {
  WindowApp& app = openDrawing(true);
  ASSERT_TRUE(resizeTo(1280, 540)) << "the window was not resized";
  // The backdrop makes the edge a gradient; without it the edge, and so the bars, are the
  // stage's background.
  for (const bool backdrop : {true, false, true}) {
    SCOPED_TRACE(backdrop ? "backdrop" : "no backdrop");
    app.stage().step([&] { app.stage().root()->children().front()->setVisible(backdrop); });
    SurfacePtr screen = exactScreen(app);
    ASSERT_TRUE(screen);
    // The stage covers columns 160..1119.
    expectBarTakesEdgeColour(*screen, 20, 160, {5, 270, 535});
    expectBarTakesEdgeColour(*screen, 1260, 1119, {5, 270, 535});
  }
}

TEST_P(DrawingTest, AWindowThatLostItsPictureGetsItBack) {
  WindowApp& app = openDrawing();
  expectScreenIsTheStage(app, "first");
  const int before = app.redraws();
  spoilAndExpose(app.window());
  ASSERT_TRUE(turnUntil([&] { return app.redraws() > before; }));
  expectScreenIsTheStage(app, "exposed");
}

// What a phone sends when its picture is gone without an exposure: back from the background on
// a new surface, a lost render target, a lost device and every texture with it. Nothing changes
// on stage, and the screen is whole again.
TEST_P(DrawingTest, AfterTheOutputOrItsTexturesAreLostTheWholeFrameIsDrawnAgain) {
  WindowApp& app = openDrawing();
  expectScreenIsTheStage(app, "first");
  const std::vector<std::pair<const char*, std::function<void()>>> losses = {
      {"back in the foreground", [] { pushEvent(SDL_APP_DIDENTERFOREGROUND); }},
      {"restored", [&] { pushWindowEvent(SDL_WINDOWEVENT_RESTORED); }},
      {"shown", [&] { pushWindowEvent(SDL_WINDOWEVENT_SHOWN); }},
      {"render targets reset", [] { pushEvent(SDL_RENDER_TARGETS_RESET); }},
      {"render device reset", [] { pushEvent(SDL_RENDER_DEVICE_RESET); }},
  };
  for (const auto& [name, loss] : losses) {
    SCOPED_TRACE(name);
    const int before = app.redraws();
    const std::uint64_t painted = app.renderStats().pixelsDrawn;
    spoil(app.window());
    loss();
    ASSERT_TRUE(turnUntil([&] { return app.redraws() > before; }));
    EXPECT_GE(app.renderStats().pixelsDrawn - painted, 1280u * 720u) << "the frame was not painted whole";
    EXPECT_FALSE(app.stage().dirty());
    expectScreenIsTheStage(app, name);
  }
}

// The system short of memory: what the screen does not show goes, and comes back when shown.
TEST_P(DrawingTest, LowMemoryLetsGoOfWhatIsNotShownAndItIsMadeAgainWhenNeeded) {
  WindowApp& app = openDrawing();
  Clip& root = *app.stage().root();
  expectScreenIsTheStage(app, "first");
  app.stage().step([&] {
    root.child("porthole")->hide();
    root.child("faded")->hide();
  });
  expectScreenIsTheStage(app, "hidden");
  const std::size_t held = app.renderStats().cacheBytes;
  pushEvent(SDL_APP_LOWMEMORY);
  turnFor(30);
  EXPECT_LT(app.renderStats().cacheBytes, held);
  EXPECT_GT(app.renderStats().cacheBytes, 0u) << "what the screen shows is kept";
  expectScreenIsTheStage(app, "still whole");
  app.stage().step([&] {
    root.child("porthole")->show();
    root.child("faded")->show();
  });
  expectScreenIsTheStage(app, "shown again");
}

TEST(DrawingChoice, AGpuThatRastersOnTheCpuIsPassedOverForSoftware) {
  if (XvfbDisplay::get().empty()) GTEST_SKIP() << "Xvfb is not available";
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  struct Case {
    Drawing asked;
    bool (*gpuDevice)();
    Drawing got;
  } cases[] = {
      {Drawing::Gpu, [] { return true; }, Drawing::Gpu},
      {Drawing::Software, [] { return true; }, Drawing::Software},
      {Drawing::Automatic, [] { return false; }, Drawing::Software},
      // Xvfb's OpenGL is Mesa's, rasterised on the CPU, whatever devices the machine has.
      {Drawing::Automatic, [] { return true; }, Drawing::Software},
  };
  for (const Case& c : cases) {
    std::string error;
    auto window = GameWindow::open(false, c.asked, error, c.gpuDevice);
    ASSERT_TRUE(window) << error;
    EXPECT_EQ(window->drawing(), c.got) << nameOf(c.asked);
    EXPECT_EQ(window->outputKeeps(), c.got == Drawing::Software ? OutputKeeps::Pixels : OutputKeeps::Nothing);
    // It draws: a cleared window shows the colour it was cleared to.
    SDL_SetRenderDrawColor(window->renderer(), 0x12, 0x34, 0x56, 255);
    SDL_RenderClear(window->renderer());
    window->present({SDL_Rect{0, 0, 1280, 720}});
    SurfacePtr screen = screenPixels(window->window());
    ASSERT_TRUE(screen);
    EXPECT_EQ(pixelAt(*screen, 640, 360) & 0xFFFFFF, 0x123456u) << nameOf(c.asked);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(DrawingChoice, NamesGoBothWays) {
  for (const Drawing d : {Drawing::Automatic, Drawing::Gpu, Drawing::Software}) EXPECT_EQ(drawingNamed(nameOf(d)), d);
  EXPECT_FALSE(drawingNamed("opengl"));
}

}  // namespace
}  // namespace lockroom::test
