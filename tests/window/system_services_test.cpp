// The window loop as a phone runs it: the game is given the phone's own services in place of the
// desktop's, the calls that the system's threads leave run on the loop's thread, inside a step,
// as soon as their wake-up event arrives, and the phone's application events move the focus.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/services/fake_ads.h"
#include "platform/services/pending_calls.h"
#include "platform/services/scripted_network.h"
#include "tests/window/window_fixture.h"

namespace lockroom::test {
namespace {

// Each with both waits: the phone's own, woken by SDL's event watch, and SDL's.
class SystemServicesTest : public WindowTest, public ::testing::WithParamInterface<WaitKind> {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped()) return;
    wakeEvent_ = SDL_RegisterEvents(1);
  }

  WindowApp& openWithSystemServices() {
    return open("none", false, [this](WindowOptions& o) {
      o.systemNetwork = &network_;
      o.systemAds = &ads_;
      o.pending = &pending_;
      o.wait = GetParam();
    });
  }

  Uint32 wakeEvent_ = 0;
  ScriptedNetwork network_{false};
  FakeAds ads_;
  PendingCalls pending_{[this] {
    SDL_Event e{};
    e.type = wakeEvent_;
    SDL_PushEvent(&e);
  }};
};

TEST_P(SystemServicesTest, TheGameIsGivenTheSystemsServices) {
  openWithSystemServices();
  ASSERT_NE(services_, nullptr);
  EXPECT_EQ(services_->ads, &ads_);
  EXPECT_EQ(&services_->network, &network_);
  EXPECT_TRUE(ads_.started());
}

TEST_P(SystemServicesTest, ACallFromAnotherThreadRunsOnTheLoopInsideAStepOnceItsWakeUpArrives) {
  WindowApp& app = openWithSystemServices();
  const auto loopThread = std::this_thread::get_id();
  std::atomic<bool> ran{false}, rescued{false};
  std::thread::id ranOn;
  bool inStep = false;

  std::thread system([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    pending_.post(this, [&] {
      ranOn = std::this_thread::get_id();
      inStep = app.stage().inStep();
      ads_.deliver(AdKind::Interstitial, "loaded");
      ran = true;
    });
    // Should the wake-up fail, the loop below would sleep for good: wake it some other way
    // after a while, and let the test fail instead of hanging.
    for (int i = 0; i < 3000 && !ran; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!ran) {
      rescued = true;
      SDL_Event e{};
      e.type = SDL_USEREVENT;
      SDL_PushEvent(&e);
      pending_.post(this, [] {});
    }
  });
  // Sleeps until an event arrives: only the wake-up can end the wait in time.
  while (!ran && !rescued) app.iterate(-1);
  system.join();
  pending_.runAll();

  EXPECT_FALSE(rescued) << "the wake-up did not reach the loop";
  EXPECT_TRUE(ran);
  EXPECT_EQ(ranOn, loopThread);
  EXPECT_TRUE(inStep);
  EXPECT_EQ(record_.ads, std::vector<std::string>{"loaded 1"});
}

// A phone tells the app it goes to the background and comes back with SDL's application events,
// next to (or, on some versions, instead of) the window's minimise and restore.
TEST_P(SystemServicesTest, ThePhonesBackgroundAndForegroundDeactivateAndActivate) {
  open("none", false, [](WindowOptions& o) { o.wait = GetParam(); });
  const auto pushAppEvent = [](Uint32 type) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
  };
  pushAppEvent(SDL_APP_WILLENTERBACKGROUND);
  pushAppEvent(SDL_APP_DIDENTERBACKGROUND);
  ASSERT_TRUE(turnUntil([&] { return record_.deactivates == 1; }));
  pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);  // as the phone also says: nothing more
  pushAppEvent(SDL_APP_WILLENTERFOREGROUND);
  turnFor(50);
  EXPECT_EQ(record_.activates, 1);
  pushAppEvent(SDL_APP_DIDENTERFOREGROUND);
  ASSERT_TRUE(turnUntil([&] { return record_.activates == 2; }));
  pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  turnFor(50);
  EXPECT_EQ(record_.order, (std::vector<std::string>{"activate", "deactivate", "activate", "stage"}));
}

INSTANTIATE_TEST_SUITE_P(Waits, SystemServicesTest, ::testing::Values(WaitKind::Watched, WaitKind::Sdl),
                         [](const ::testing::TestParamInfo<WaitKind>& kind) { return std::string(nameOf(kind.param)); });

}  // namespace
}  // namespace lockroom::test
