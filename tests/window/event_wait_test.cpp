// The watched wait, the phone's: events that other threads push end it, as SDL's Java side
// pushes what the phone says; it leaves them in the queue, and it sleeps out its time when
// nothing comes.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <SDL.h>

#include "desktop/window/event_wait.h"

namespace lockroom {
namespace {

using Clock = std::chrono::steady_clock;

class WatchedEventWaitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    wait_ = std::make_unique<WatchedEventWait>();
  }
  void TearDown() override {
    wait_.reset();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
  }

  static void push(Sint32 code) {
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    e.user.code = code;
    SDL_PushEvent(&e);
  }
  static int queuedEvents() { return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT); }

  std::unique_ptr<WatchedEventWait> wait_;
};

TEST_F(WatchedEventWaitTest, AnEventAlreadyQueuedEndsTheWaitAtOnceAndStaysQueued) {
  push(1);
  EXPECT_EQ(wait_->wait(-1), 0);  // never slept
  EXPECT_EQ(queuedEvents(), 1);
}

TEST_F(WatchedEventWaitTest, WithNothingPushedItSleepsOutItsTimeInOneWakeUp) {
  const auto start = Clock::now();
  EXPECT_EQ(wait_->wait(60), 1);
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(60));
  EXPECT_EQ(queuedEvents(), 0);
}

// Each event comes from another thread while the loop sleeps with no limit of its own: only the
// push can end each wait before its second is out. The pushes land at every moment of the
// wait's cycle, also between its look at the queue and its sleep.
TEST_F(WatchedEventWaitTest, EveryEventPushedFromOtherThreadsWakesTheWaitingLoop) {
  constexpr int kThreads = 3, kEach = 60;
  std::atomic<int> handled{0};
  std::vector<std::thread> pushers;
  for (int t = 0; t < kThreads; ++t)
    pushers.emplace_back([t, &handled] {
      for (int i = 0; i < kEach; ++i) {
        const int target = handled.load() + 1;
        push(t * kEach + i);
        // The next push waits until the loop has taken this one, or a while at most.
        for (int spin = 0; spin < 2000 && handled.load() < target; ++spin) std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::microseconds((i * 37 + t * 11) % 400));
      }
    });
  int received = 0, sleptOut = 0;
  while (received < kThreads * kEach) {
    const auto start = Clock::now();
    wait_->wait(-1);
    // Only its longest sleep, a second, ends a wait that no push woke.
    if (Clock::now() - start >= std::chrono::milliseconds(900)) ++sleptOut;
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_USEREVENT) handled = ++received;
  }
  for (auto& p : pushers) p.join();
  EXPECT_EQ(received, kThreads * kEach);
  EXPECT_EQ(sleptOut, 0) << "a push did not wake the wait";
}

TEST(EventWaitKind, NamesGoBothWays) {
  for (const WaitKind kind : {WaitKind::Sdl, WaitKind::Watched}) EXPECT_EQ(waitKindNamed(nameOf(kind)), kind);
  EXPECT_FALSE(waitKindNamed("phone"));
}

}  // namespace
}  // namespace lockroom
