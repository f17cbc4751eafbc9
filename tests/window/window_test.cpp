#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/window/window_fixture.h"
#include "tests/window/window_pictures.h"

namespace lockroom::test {
namespace {

TEST_F(WindowTest, WindowShowsWhatAShotShows) {
  WindowApp& app = open();
  // A glow and a changed text make sure the comparison covers more than plain pictures.
  Glow glow;
  glow.color = {0xFFFFFF, 1};
  glow.blurX = glow.blurY = 12;
  app.stage().root()->child("btn")->setFilters({glow});
  app.stage().root()->child("label")->setText("Lockroom 7");
  ASSERT_TRUE(turnUntil([&] { return !app.stage().dirty(); }));

  SurfacePtr window = app.capture();
  ASSERT_TRUE(window) << SDL_GetError();
  ASSERT_EQ(window->w, 1280);
  ASSERT_EQ(window->h, 720);
  SurfacePtr shot = shotOf(app, (dir_ / "shot.png").string());
  ASSERT_TRUE(shot);
  const Difference d = compare(*window, *shot, 6);
  EXPECT_EQ(d.over, 0) << "worst difference " << d.worst << " at " << d.x << "," << d.y;
  // And the picture is not empty: the button's green shows where it stands.
  EXPECT_EQ(pixelAt(*window, 200, 150) & 0xFFFFFF, 0x00FF00u);
}

TEST_F(WindowTest, StageIsScaledToFillTheWindowInBothDirections) {
  WindowApp& app = open();
  ASSERT_TRUE(resizeTo(640, 540)) << "the window was not resized";
  EXPECT_DOUBLE_EQ(app.scaleX(), 0.5);
  EXPECT_DOUBLE_EQ(app.scaleY(), 0.75);
  SurfacePtr window = app.capture();
  ASSERT_TRUE(window);
  // The button (stage 100..300 x 100..200) now covers 50..150 x 75..150.
  EXPECT_EQ(pixelAt(*window, 100, 112) & 0xFFFFFF, 0x00FF00u);
  // Column 155 is stage x 310, past the button's right edge at 300; row 155 is stage y 206.7, past
  // its bottom at 200.
  EXPECT_NE(pixelAt(*window, 155, 112) & 0xFFFFFF, 0x00FF00u);
  EXPECT_NE(pixelAt(*window, 100, 155) & 0xFFFFFF, 0x00FF00u);
  // Clicks are mapped back to the stage.
  click(100, 112);
  EXPECT_TRUE(turnUntil([&] { return record_.taps == 1; }));
  click(200, 112);  // stage 400, 150: the label, which has no handler
  turnFor(50);
  EXPECT_EQ(record_.taps, 1);
}

TEST_F(WindowTest, WithItsAspectKeptTheStageIsCentredAndTheBarsTakeItsEdgeColour) {
  WindowApp& app = open("none", true);
  ASSERT_TRUE(resizeTo(1280, 540)) << "the window was not resized";
  // The smaller of 1280 / 1280 and 540 / 720 applies to both directions, giving a stage 960 wide
  // and bars of (1280 - 960) / 2 = 160.
  EXPECT_DOUBLE_EQ(app.scaleX(), 0.75);
  EXPECT_DOUBLE_EQ(app.scaleY(), 0.75);
  SurfacePtr window = app.capture();
  ASSERT_TRUE(window);
  // The stage covers 160..1120 x 0..540; the button (stage 100..300 x 100..200) 235..385 x 75..150.
  EXPECT_EQ(pixelAt(*window, 300, 112) & 0xFFFFFF, 0x00FF00u);
  EXPECT_NE(pixelAt(*window, 100, 112) & 0xFFFFFF, 0x00FF00u);
  // Each bar is one colour: the mean of the stage's column next to it (the backdrop's gradient).
  expectBarTakesEdgeColour(*window, 20, 160, {5, 270, 535});
  // Clicks go through the same transform: on the button, then in the bar beside it.
  click(300, 112);
  // Stage x is (300 - 160) / 0.75 = 186.7 and y is 112 / 0.75 = 149.3, well inside the button.
  EXPECT_TRUE(turnUntil([&] { return record_.taps == 1; }));
  click(60, 112);  // stage -133, 149: off the stage
  turnFor(50);
  EXPECT_EQ(record_.taps, 1);
}

TEST_F(WindowTest, MouseButtonPressesAndReleasesSeparately) {
  WindowApp& app = open();
  pushButton(SDL_MOUSEBUTTONDOWN, 150, 150);
  ASSERT_TRUE(turnUntil([&] { return record_.presses == 1; }));
  turnFor(30);
  EXPECT_EQ(record_.taps, 0);
  // Moved by 10 but still on the button, so it counts as a tap.
  pushButton(SDL_MOUSEBUTTONUP, 160, 160);
  ASSERT_TRUE(turnUntil([&] { return record_.taps == 1; }));
  // The game's change is drawn.
  EXPECT_TRUE(turnUntil([&] { return !app.stage().dirty(); }));
  EXPECT_EQ(app.stage().root()->child("label")->text(), "1");
  // Released somewhere else, a press is no tap.
  pushButton(SDL_MOUSEBUTTONDOWN, 150, 150);
  pushButton(SDL_MOUSEBUTTONUP, 900, 600);
  turnFor(50);
  EXPECT_EQ(record_.presses, 2);
  EXPECT_EQ(record_.taps, 1);
}

TEST_F(WindowTest, GameCodeThatThrowsEndsOnlyThatPieceAndTheLoopGoesOn) {
  WindowApp& app = open();
  int throws = 0;
  // Joins the game's own press handler on the same button, so one of them failing must not keep
  // the other from running.
  app.stage().root()->child("btn")->addPress(Handler(this, "throws", [&](TapEvent&) {
    ++throws;
    throw std::runtime_error("a press that fails in the window");
  }));
  app.scheduler().after(1, [] { throw std::runtime_error("a delay that fails in the window"); });
  ::testing::internal::CaptureStderr();
  click(150, 150);
  click(150, 150);
  // Reached only if a release still makes a tap after its press handler threw.
  ASSERT_TRUE(turnUntil([&] { return record_.taps == 2; }));
  const std::string reported = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(app.ended());
  EXPECT_EQ(throws, 2);
  EXPECT_EQ(record_.presses, 2);  // the game's own press handler still ran each time
  // Two from the presses and one from the delay.
  EXPECT_EQ(app.stage().faults().count(), 3u);
  EXPECT_NE(reported.find("the press handler of btn threw an exception (a press that fails in the window)"),
            std::string::npos) << reported;
  EXPECT_NE(reported.find("a delay of 1 ms threw an exception (a delay that fails in the window)"),
            std::string::npos) << reported;
  EXPECT_TRUE(turnUntil([&] { return app.stage().root()->child("label")->text() == "2"; }));
}

TEST_F(WindowTest, PointerIsAHandOverButtons) {
  WindowApp& app = open();
  // The first point is on the button, the second on bare backdrop.
  pushMotion(150, 150);
  ASSERT_TRUE(turnUntil([&] { return app.handCursor(); }));
  pushMotion(600, 600);
  EXPECT_TRUE(turnUntil([&] { return !app.handCursor(); }));
}

TEST_F(WindowTest, KeysReachTheGameAsDeviceKeys) {
  open();
  pushKey(SDLK_F1);
  pushKey(SDLK_f, KMOD_LCTRL);
  pushKey(SDLK_f);  // without Ctrl: nothing
  pushKey(SDLK_ESCAPE);
  pushKey(SDLK_BACKSPACE);
  // Five keys are pressed and four should arrive; the extra turn afterwards gives a stray fifth,
  // or a release taken for a press, time to show.
  ASSERT_TRUE(turnUntil([&] { return record_.keys.size() >= 4; }));
  turnFor(30);
  const std::vector<DeviceKey> expected = {DeviceKey::Menu, DeviceKey::Search, DeviceKey::Back, DeviceKey::Back};
  EXPECT_EQ(record_.keys, expected);
  EXPECT_FALSE(app_->ended());  // the game suppressed back
}

TEST_F(WindowTest, UnsuppressedBackEndsTheGameAfterDeactivating) {
  open();
  record_.suppressBack = false;
  pushKey(SDLK_ESCAPE);
  // The condition never holds, so false alone does not tell an ended loop from one that ran out of
  // turns; ended() does.
  EXPECT_FALSE(app_->runUntil([] { return false; }, 100, 10));
  EXPECT_TRUE(app_->ended());
  EXPECT_EQ(record_.deactivates, 1);
}

TEST_F(WindowTest, GameExitEndsTheLoop) {
  open();
  record_.exitOnSearch = true;
  // The game asks for the exit from within its key handler, while the loop is still delivering the
  // key.
  pushKey(SDLK_AC_SEARCH);
  EXPECT_FALSE(app_->runUntil([] { return false; }, 100, 10));
  EXPECT_TRUE(app_->ended());
}

TEST_F(WindowTest, FocusChangesActivateAndDeactivateTheGame) {
  WindowApp& app = open();
  EXPECT_EQ(record_.activates, 1);  // delivered at start
  EXPECT_TRUE(app.active());
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  ASSERT_TRUE(turnUntil([&] { return record_.deactivates == 1; }));
  pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);  // already inactive: nothing more
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);  // still minimised
  turnFor(50);
  EXPECT_EQ(record_.deactivates, 1);
  EXPECT_EQ(record_.activates, 1);
  // The focus came back while minimised and was remembered, so restoring is enough to activate.
  pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  ASSERT_TRUE(turnUntil([&] { return record_.activates == 2; }));
  // Two activations but one stage activation: the one at start brings none.
  EXPECT_EQ(record_.stageActivates, 1);
  const std::vector<std::string> order = {"activate", "deactivate", "activate", "stage"};
  EXPECT_EQ(record_.order, order);
}

TEST_F(WindowTest, IdleSceneIsNotRedrawnAndChangesAre) {
  WindowApp& app = open();
  // Once every picture is exact (the backdrop's comes from a worker, however busy the machine).
  ASSERT_TRUE(turnUntil([&] { return app.upToDate(); }));
  EXPECT_FALSE(app.scheduler().nextDue(false));
  // Idle, the loop waits for input and draws nothing. The window system may still send an event
  // that asks for a frame (an exposure, late on a loaded machine), so one quiet spell of 300 ms
  // among ten is asked for, not the first: a loop that redraws an idle scene has none.
  bool quiet = false;
  for (int spell = 0; spell < 10 && !quiet; ++spell) {
    const int before = app.redraws();
    turnFor(300);
    quiet = app.redraws() == before;
  }
  EXPECT_TRUE(quiet) << "redrawn in each of ten spells of 300 ms with nothing to draw";
  // A change made by a delay of the game is drawn when the delay runs, however late that is.
  int atChange = -1;
  app.scheduler().after(100, [&] {
    app.stage().root()->child("label")->setText("later");
    atChange = app.redraws();
  });
  ASSERT_TRUE(app.runUntil([&] { return atChange >= 0 && app.redraws() > atChange; }, 5000, 10));
  EXPECT_EQ(app.stage().root()->child("label")->text(), "later");
  EXPECT_GE(app.scheduler().now(), 100 * kMillis);
}

TEST_F(WindowTest, KeepAwakeFollowsTheGame) {
  WindowApp& app = open();
  turnFor(20);
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
  app.events().setKeepAwake(true);
  // The loop passes the setting on to SDL, so it must turn before the check; keeping awake means
  // the screen saver is disabled.
  turnFor(20);
  EXPECT_FALSE(SDL_IsScreenSaverEnabled());
  app.events().setKeepAwake(false);
  turnFor(20);
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

TEST(WindowOpen, ArtErrorsStopTheStart) {
  if (XvfbDisplay::get().empty()) GTEST_SKIP() << "Xvfb is not available";
  const auto dir = std::filesystem::temp_directory_path() / ("lockroom-window-bad-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // Valid JSON, but with text as "frames", which the loader has to reject by naming the file.
  std::ofstream(dir / "broken.json") << "{ \"symbols\": { \"Main\": { \"frames\": \"many\" } } }";
  std::ofstream(dir / "index.txt") << "broken.json\n";
  bool created = false;
  WindowOptions options;
  options.artFolder = dir.string();
  options.dataDir = (dir / "data").string();
  WindowApp app(options, [&](Services&) {
    created = true;
    return std::unique_ptr<Application>();
  });
  std::string error;
  EXPECT_FALSE(app.open(error));
  EXPECT_NE(error.find("broken.json"), std::string::npos) << error;
  // The art is read before the game is made, so the factory must not have run.
  EXPECT_FALSE(created);
  testing::internal::CaptureStderr();
  // The same failure through runWindow: return value 1 and the reason on stderr.
  EXPECT_EQ(runWindow(options, [](Services&) { return std::unique_ptr<Application>(); }), 1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("broken.json"), std::string::npos);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lockroom::test

namespace lockroom::test {
namespace {

TEST_F(WindowTest, SimulatedInterstitialTakesTheFocusUntilClosed) {
  WindowApp& app = open("simulated");
  ASSERT_TRUE(services_ && services_->ads);
  ASSERT_EQ(services_->ads, app.simulatedAds());
  // Calls on the ads are made inside a step, as the game's own code would make them.
  app.stage().step([&] {
    services_->ads->setUpInterstitial("unit");
    services_->ads->loadInterstitial();
  });
  ASSERT_TRUE(turnUntil([&] { return app.simulatedAds()->interstitialReady(); }));
  app.stage().step([&] { services_->ads->showInterstitial(); });
  ASSERT_TRUE(turnUntil([&] { return record_.deactivates == 1; }));
  EXPECT_FALSE(app.active());
  // Stage and advertisement have separate dirty flags, and the capture needs both drawn.
  ASSERT_TRUE(turnUntil([&] { return !app.stage().dirty() && !app.simulatedAds()->dirty(); }));
  SurfacePtr covered = app.capture();
  ASSERT_TRUE(covered);
  EXPECT_EQ(pixelAt(*covered, 200, 150) & 0xFFFFFF, SimulatedAds::kCoverColour);

  click(200, 150);  // the game's button lies under the advertisement
  turnFor(50);
  EXPECT_EQ(record_.taps, 0);
  const Point close = SimulatedAds::closeButton().centre();
  click(static_cast<int>(close.x), static_cast<int>(close.y));
  ASSERT_TRUE(turnUntil([&] { return record_.activates == 2; }));
  EXPECT_EQ(record_.stageActivates, 1);
  // The game is active again before it hears of the close; 1 is the interstitial's number.
  const std::vector<std::string> tail(record_.order.end() - 3, record_.order.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"activate", "stage", "closed 1"}));
  click(200, 150);
  EXPECT_TRUE(turnUntil([&] { return record_.taps == 1; }));
}

}  // namespace
}  // namespace lockroom::test
