// A descriptor becoming readable arrives as one SDL event, and the next only after the loop has
// read it and re-armed the watch.

#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>

#include "desktop/window/fd_watch.h"

namespace lockroom {
namespace {

class FdWatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    ASSERT_EQ(::pipe(ends_), 0);
  }
  void TearDown() override {
    ::close(ends_[0]);
    ::close(ends_[1]);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
  }

  // Events of the watch type that arrive within `ms`.
  int watchEvents(int ms, Sint32 code) {
    int n = 0;
    const Uint64 until = SDL_GetTicks64() + static_cast<Uint64>(ms);
    SDL_Event e;
    while (SDL_GetTicks64() < until) {
      if (SDL_WaitEventTimeout(&e, 10) == 1 && e.type == FdWatch::eventType()) {
        EXPECT_EQ(e.user.code, code);
        ++n;
      }
    }
    return n;
  }
  // The event a change brings, however late a loaded machine delivers it, and then no other
  // within `quietMs`: 1, or the number of events seen.
  int oneEventThenQuiet(int quietMs, Sint32 code) {
    SDL_Event e;
    const Uint64 limit = SDL_GetTicks64() + 30000;
    while (SDL_GetTicks64() < limit) {
      if (SDL_WaitEventTimeout(&e, 100) == 1 && e.type == FdWatch::eventType()) {
        EXPECT_EQ(e.user.code, code);
        return 1 + watchEvents(quietMs, code);
      }
    }
    return 0;
  }
  void send() { ASSERT_EQ(::write(ends_[1], "x", 1), 1); }
  void drain() {
    char c;
    ASSERT_EQ(::read(ends_[0], &c, 1), 1);
  }

  int ends_[2] = {-1, -1};
};

TEST_F(FdWatchTest, OneEventAChangeAndNoneWhileQuiet) {
  FdWatch watch(ends_[0], 7);
  ASSERT_TRUE(watch.watching());
  EXPECT_EQ(watchEvents(200, 7), 0);
  send();
  EXPECT_EQ(oneEventThenQuiet(300, 7), 1);  // still readable, but not re-armed: no second event
  drain();
  watch.rearm();
  EXPECT_EQ(watchEvents(200, 7), 0);
  send();
  EXPECT_EQ(oneEventThenQuiet(300, 7), 1);
}

TEST_F(FdWatchTest, RearmedWhileStillReadableTellsAgain) {
  FdWatch watch(ends_[0], 3);
  send();
  EXPECT_EQ(oneEventThenQuiet(300, 3), 1);
  watch.rearm();  // the loop read nothing: the data is still there
  EXPECT_EQ(oneEventThenQuiet(300, 3), 1);
}

TEST(FdWatch, NoDescriptorNoThread) {
  FdWatch watch(-1, 0);
  EXPECT_FALSE(watch.watching());
}

}  // namespace
}  // namespace lockroom
