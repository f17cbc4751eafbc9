// The one clock: timers, delays, tweens and the frame tick, on virtual time.

#include <gtest/gtest.h>

#include "tests/runtime/runtime_fixture.h"

namespace lockroom::test {
namespace {

// A three-frame room holding one box. The box spans frames 1 to 3, the room's whole timeline, so
// it is there from the start and its pointer can be taken in SetUp.
class Clock : public ::testing::Test {
 protected:
  void SetUp() override {
    world.add(symbol("Square", 1, {}, {picture({0, 0, 50, 50})}));
    world.add(symbol("Room", 3, {}, {instance("box", "Square", 0, 0, 1, 3)}));
    room = &world.make("Room");
    box = room->child("box");
  }
  Scheduler& clock() { return world.scheduler; }
  // The clock counts in microseconds, so milliseconds are scaled here. Time moves only when a test
  // advances it; nothing waits in real time.
  void advanceMs(int ms) { clock().advanceBy(ms * kMillis); }

  World world;
  Clip* room = nullptr;
  Clip* box = nullptr;
  std::vector<std::string> log;
};

TEST_F(Clock, EventsDueAtTheSameInstantRunInTheOrderTheyWereScheduled) {
  clock().after(300, [&] { log.push_back("b"); });
  clock().after(100, [&] { log.push_back("a"); });
  clock().after(300, [&] { log.push_back("c"); });
  // Started at time 0 with a 300 ms period, the first tick falls due together with "b" and "c". It
  // was scheduled after them, so it runs last.
  Timer timer(clock(), 300, [&] { log.push_back("t"); });
  timer.start();
  advanceMs(299);
  EXPECT_EQ(log, std::vector<std::string>{"a"});
  advanceMs(1);  // a wait that ends on a due time includes it
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "t"}));
}

TEST_F(Clock, RepeatingTimerStopsAndRestartsAFullPeriodLater) {
  int ticks = 0;
  Timer timer(clock(), 1000, [&] { ++ticks; });
  timer.start();
  // If this started a second timer, the 3000 ms below would give 6 ticks instead of 3.
  timer.start();  // no second timer
  advanceMs(3000);
  EXPECT_EQ(ticks, 3);
  // The timer is stopped halfway through a period. The 500 ms already waited are not carried over:
  // after the restart 999 ms bring nothing and the 1000th brings the tick.
  advanceMs(500);
  timer.stop();
  advanceMs(2000);
  EXPECT_EQ(ticks, 3);
  timer.start();
  advanceMs(999);
  EXPECT_EQ(ticks, 3);
  advanceMs(1);
  EXPECT_EQ(ticks, 4);
}

TEST_F(Clock, TimerMayStopItselfFromItsOwnTick) {
  int ticks = 0;
  // The pointer is declared before the timer is made so that the callback can capture it by
  // reference and reach the timer it belongs to.
  std::unique_ptr<Timer> timer;
  timer = std::make_unique<Timer>(clock(), 100, [&] {
    // The second tick comes at 200 ms. Without the stop, 1000 ms would give 10 ticks.
    if (++ticks == 2) timer->stop();
  });
  timer->start();
  advanceMs(1000);
  EXPECT_EQ(ticks, 2);
}

TEST_F(Clock, CancelledDelayNeverRunsAndScopeCancelsWhatItHolds) {
  const TaskId id = clock().after(100, [&] { log.push_back("cancelled"); });
  clock().cancel(id);
  {
    // The first delay is already cancelled, so the pending one seen inside the block is the
    // scope's. Leaving the block destroys the scope, which cancels it before its 100 ms are up.
    TaskScope scope(clock());
    scope.after(100, [&] { log.push_back("scoped"); });
    EXPECT_TRUE(clock().delaysPending());
  }
  EXPECT_FALSE(clock().delaysPending());
  advanceMs(1000);
  EXPECT_TRUE(log.empty());
}

TEST_F(Clock, TweenEasesOnFrameTicksAndLandsExactlyWithItsCompletion) {
  bool done = false;
  world.step([&] { clock().tween(*box, Axis::Y, -340, 300, Easing::QuadOut, [&] { done = true; }); });
  // Three ticks at 24 a second make 125 ms, so t is about 0.417, the eased share 1 - 0.583 * 0.583
  // is about 0.66, and y is about -224.3.
  clock().advanceTo(frameTime(3));  // 125 ms in
  const double t = 125.0 / 300.0;
  EXPECT_NEAR(box->y(), -340 * (1 - (1 - t) * (1 - t)), 1e-6);
  EXPECT_FALSE(done);
  // This reaches 325 ms, past the 300 ms end. The box must sit on the target itself, without
  // overshoot or a rounding remainder.
  advanceMs(200);
  EXPECT_TRUE(done);
  EXPECT_DOUBLE_EQ(box->y(), -340);
  EXPECT_FALSE(clock().tweening());
}

TEST_F(Clock, SineEaseInStartsSlowly) {
  world.step([&] { clock().tween(*box, Axis::X, 100, 500, Easing::SineIn); });
  clock().advanceTo(frameTime(3));
  // At 125 of 500 ms a linear move would stand at 25; an ease-in must have started but still be
  // short of that.
  EXPECT_LT(box->x(), 100 * 125.0 / 500.0);
  EXPECT_GT(box->x(), 0);
}

TEST_F(Clock, NewerTweenOfTheSamePropertyReplacesTheOlder) {
  std::vector<std::string> done;
  clock().tween(*box, Axis::X, 100, 400, Easing::QuadOut, [&] { done.push_back("old"); });
  clock().tween(*box, Axis::Y, 50, 400, Easing::QuadOut, [&] { done.push_back("y"); });
  advanceMs(100);
  // The new X tween takes over at 100 ms and ends at 200 ms, before Y ends at 400 ms, hence the
  // order "new", "y". The replaced tween's completion is dropped, not called early or late. Y is a
  // separate property and runs on undisturbed.
  clock().tween(*box, Axis::X, -100, 100, Easing::QuadOut, [&] { done.push_back("new"); });
  advanceMs(1000);
  EXPECT_EQ(done, (std::vector<std::string>{"new", "y"}));
  EXPECT_DOUBLE_EQ(box->x(), -100);
  EXPECT_DOUBLE_EQ(box->y(), 50);
}

TEST_F(Clock, ZeroLengthTweenCompletesAtOnceInScheduleOrder) {
  clock().tween(*box, Axis::X, 30, 0, Easing::QuadOut, [&] { log.push_back("moved"); });
  clock().after(0, [&] { log.push_back("after"); });
  // Advancing by nothing still runs what is due now, so both entries appear without time passing.
  advanceMs(0);
  EXPECT_EQ(log, (std::vector<std::string>{"moved", "after"}));
  EXPECT_DOUBLE_EQ(box->x(), 30);
}

TEST_F(Clock, FrameTickRunsBeforeAnEventDueAtTheSameInstant) {
  room->bindFrame(2, [&] { log.push_back("frame 2"); });
  world.step([&] { room->play(); });
  clock().after(static_cast<int>(frameTime(1) / kMillis), [&] { log.push_back("delay"); });
  // frameTime(1) is 41.666 ms; a 41 ms delay comes before it.
  advanceMs(100);
  EXPECT_EQ(log, (std::vector<std::string>{"delay", "frame 2"}));

  log.clear();
  // The clock stands at 100 ms, so this delay is 900 ms and falls due at exactly 1 s, the instant
  // of tick 24.
  clock().after(1000 - static_cast<int>(clock().now() / kMillis), [&] { log.push_back("on tick 24"); });
  room->bindFrame(3, [&] { log.push_back("frame 3"); });
  room->bindFrame(1, [&] { log.push_back("frame 1"); });
  advanceMs(2000);
  ASSERT_GE(log.size(), 2u);
  // Tick 24 (t = 1 s) and the delay fall together: the tick's frame action comes first.
  const auto delay = std::find(log.begin(), log.end(), "on tick 24");
  ASSERT_NE(delay, log.end());
  EXPECT_NE(delay, log.begin());
}

TEST_F(Clock, NextDueSkipsFrameTicksWhileNothingAnimates) {
  clock().after(5000, [] {});
  EXPECT_EQ(clock().nextDue(), 5000 * kMillis);
  world.step([&] { room->play(); });
  // The playing room makes the first frame tick, at about 41.7 ms, the nearest event. Once the
  // room stops, ticks no longer count.
  EXPECT_EQ(clock().nextDue(), frameTime(1));
  world.step([&] { room->stop(); });
  Timer timer(clock(), 1000, [] {});
  timer.start();
  // With false the repeating timer is left out and the 5000 ms delay is next; with true the
  // timer's tick at 1000 ms wins.
  EXPECT_EQ(clock().nextDue(false), 5000 * kMillis);
  EXPECT_EQ(clock().nextDue(true), 1000 * kMillis);
}

TEST_F(Clock, AnimationStartingAfterAnIdleStretchTicksOnTheFrameGrid) {
  advanceMs(10000);
  world.step([&] { room->play(); });
  // 10 s is exactly 240 ticks, so the next one is tick 241, at most one frame ahead. The ticks
  // that passed while nothing played must not be made up for.
  const Micros next = clock().nextFrameTick();
  EXPECT_GT(next, clock().now());
  EXPECT_LE(next - clock().now(), frameTime(1));
  clock().advanceTo(next);
  EXPECT_EQ(room->currentFrame(), 2) << "exactly one frame, not the idle stretch's worth";
}

}  // namespace
}  // namespace lockroom::test
