// Game code that throws: the exception ends the piece that threw, is reported once with what was
// running, and everything after it (in the same step and in later steps) runs as usual.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "tests/runtime/runtime_fixture.h"

namespace lockroom::test {
namespace {

// Room: a 50x50 button at (100, 100) and a three-frame strip ("open" on frame 2).
class Faults : public ::testing::Test {
 public:
  // Both symbols that Room names are registered before world.make("Room"), and the clip pointers
  // are read from the finished room. A case can therefore use room, button and strip straight
  // away.
  void SetUp() override {
    world.add(symbol("Square", 1, {}, {picture({0, 0, 50, 50})}));
    world.add(symbol("Strip", 3, {{"shut", 1}, {"open", 2}}, {picture({0, 0, 10, 10}, 1, 3)}));
    world.add(symbol("Room", 1, {},
                     {picture({0, 0, 1280, 720}), instance("button", "Square", 100, 100),
                      instance("strip", "Strip", 600, 0)}));
    room = &world.make("Room");
    button = room->child("button");
    strip = room->child("strip");
  }

  // Copies the message when it is called, not when the returned function runs, so `error` has to
  // be set before this. The returned function holds no pointer to the fixture.
  std::function<void()> thrower() const {
    const std::string message = error;
    return [message] { throw std::runtime_error(message); };
  }
  // The exception leaves through the handler call itself, so whatever dispatches the tap has to
  // stop it there for later handlers to run.
  Handler throwingHandler() {
    auto fn = thrower();
    return Handler(this, "throws", [fn](TapEvent&) { fn(); });
  }
  // The text is both the handler's name and the entry it logs, so the log shows which handlers ran
  // and in what order.
  Handler logger(const std::string& what) {
    return Handler(this, what, [this, what](TapEvent&) { log.push_back(what); });
  }
  void note(const std::string& what) { log.push_back(what); }

  World world;
  // These three stay null until SetUp has made the room.
  Clip* room = nullptr;
  Clip* button = nullptr;
  Clip* strip = nullptr;
  std::vector<std::string> log;
  std::string error;  // each case throws a message of its own, so that each is reported anew
};

// One row of the table. `arm` is called once and `run` twice, so `run` has to leave the clips
// ready for a repeat: strip back on frame 1, button back at x 100.
struct FaultCase {
  std::string name;
  // Arms the fault and what must still run after it; returns nothing.
  std::function<void(Faults&)> arm;
  // Runs the steps in which the fault happens.
  std::function<void(Faults&)> run;
  std::string running;                 // what the report names
  // Holds the entries of a single run; the test body doubles them before comparing.
  std::vector<std::string> stillRuns;  // the log once the steps are done
};

// The table's lambdas are written outside the class and take a Faults&, which is why the fixture's
// members are public.
class FaultTable : public Faults, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FaultTable, IsCaughtWhereItIsThrownReportedOnceAndTheGameGoesOn) {
  const FaultCase& c = GetParam();
  // Must come before arm, because thrower() copies the message as it is at that moment.
  error = "boom in " + c.name;
  c.arm(*this);
  ::testing::internal::CaptureStderr();
  c.run(*this);
  // The same fault again is counted but not reported again.
  c.run(*this);
  // Ends the capture after both runs, so the exact comparison below fails if the second fault
  // prints a line as well.
  const std::string reported = ::testing::internal::GetCapturedStderr();

  const FaultLog& faults = world.stage.faults();
  // Two faults are counted although one line was printed: counting and reporting are separate.
  EXPECT_EQ(faults.count(), 2u);
  EXPECT_EQ(faults.last().running, c.running);
  EXPECT_EQ(faults.last().error, error);
  EXPECT_EQ(reported, "lockroom: " + c.running + " threw an exception (" + error + "); the game goes on\n");
  // For the tap handler case this gives button tap, room tap, button tap, room tap.
  std::vector<std::string> twice = c.stillRuns;
  twice.insert(twice.end(), c.stillRuns.begin(), c.stillRuns.end());
  EXPECT_EQ(log, twice);

  // A later step is not touched by it.
  bool later = false;
  // The new delay shares the scheduler with whatever the case left there. The repeating timers
  // have fired at 100 and 200 ms, and these 10 ms reach 210, short of their next turn, so the
  // count stays at 2.
  world.scheduler.after(10, [&] { later = true; });
  world.scheduler.advanceBy(10 * kMillis);
  EXPECT_TRUE(later);
  EXPECT_EQ(world.stage.faults().count(), 2u);
}

// Inside the button, which covers 100 to 150 on both axes, and also over the room's floor picture.
const Point kOnButton{110, 110};

INSTANTIATE_TEST_SUITE_P(
    Table, FaultTable,
    ::testing::Values(
        FaultCase{"tap handler",
                  [](Faults& f) {
                    // The throwing handler is wired first, so the button's logger and the room's
                    // logger both come after the fault.
                    f.button->addTap(f.throwingHandler());
                    f.button->addTap(f.logger("button tap"));
                    f.room->addTap(f.logger("room tap"));
                  },
                  [](Faults& f) { f.world.stage.tap(kOnButton); }, "the tap handler of button",
                  {"button tap", "room tap"}},
        FaultCase{"press handler",
                  [](Faults& f) {
                    // One stage.tap gives a press and then a tap, so a fault in the press must
                    // cost neither the room's press nor the button's tap.
                    f.button->addPress(f.throwingHandler());
                    f.room->addPress(f.logger("room press"));
                    f.button->addTap(f.logger("button tap"));
                  },
                  [](Faults& f) { f.world.stage.tap(kOnButton); }, "the press handler of button",
                  {"room press", "button tap"}},
        FaultCase{"frame action on a jump",
                  [](Faults& f) { f.strip->bindLabel("open", f.thrower()); },
                  [](Faults& f) {
                    f.world.step([&] {
                      // The exception must not come out of stopAt, or the note on the next line
                      // would be skipped.
                      f.strip->stopAt("open");
                      f.note("after the jump");
                      // Returns to frame 1 so that the second run jumps to "open" again.
                      f.strip->stopAt("shut");
                    });
                  },
                  "the action of frame 2 (\"open\") of strip", {"after the jump"}},
        FaultCase{"frame action in playback",
                  [](Faults& f) {
                    f.strip->bindFrame(2, f.thrower());
                    // Reaching this action shows that playback went on past the frame that threw.
                    // stopAt(1) then ends it where it began, ready for the next run.
                    f.strip->bindFrame(3, [&f] {
                      f.note("frame 3");
                      f.strip->stopAt(1);
                    });
                  },
                  [](Faults& f) {
                    f.world.step([&] { f.strip->play(); });
                    f.world.scheduler.advanceBy(200 * kMillis);
                  },
                  "the action of frame 2 (\"open\") of strip", {"frame 3"}},
        FaultCase{"deferred frame action",
                  [](Faults&) {},
                  [](Faults& f) {
                    f.world.step([&] {
                      // Both clips already stand on frame 1, so binding is enough to make the
                      // actions run in this step, without a jump. The strip's fault must not keep
                      // the button's action from running.
                      f.strip->bindFrame(1, f.thrower());
                      f.button->bindFrame(1, [&f] { f.note("button frame 1"); });
                    });
                  },
                  "the action of frame 1 (\"shut\") of strip", {"button frame 1"}},
        FaultCase{"repeating timer",
                  [](Faults& f) {
                    // Armed once for both runs: the timer has to survive its own exception,
                    // otherwise the second 100 ms would add no second fault.
                    f.world.scheduler.every(100, f.thrower());
                    f.world.scheduler.every(100, [&f] { f.note("other timer"); });
                  },
                  [](Faults& f) { f.world.scheduler.advanceBy(100 * kMillis); }, "a repeating timer of 100 ms",
                  {"other timer"}},
        FaultCase{"delay",
                  [](Faults&) {},
                  [](Faults& f) {
                    // A delay fires once, so each run schedules a new pair. Both are due at the
                    // same moment, the throwing one first.
                    f.world.scheduler.after(250, f.thrower());
                    f.world.scheduler.after(250, [&f] { f.note("next delay"); });
                    f.world.scheduler.advanceBy(250 * kMillis);
                  },
                  "a delay of 250 ms", {"next delay"}},
        FaultCase{"tween completion",
                  [](Faults&) {},
                  [](Faults& f) {
                    // The button moves from x 100 to 400 in 100 ms, and the position noted
                    // afterwards shows that the move was complete although its completion threw.
                    f.world.scheduler.tween(*f.button, Axis::X, 400, 100, Easing::Linear, f.thrower());
                    f.world.scheduler.advanceBy(100 * kMillis);
                    f.note("button at " + std::to_string(static_cast<int>(f.button->x())));
                    // Without this the second tween would start at 400 and have no distance to
                    // cover.
                    f.button->setX(100);
                  },
                  "the end of a tween of button", {"button at 400"}},
        FaultCase{"event of the front end",
                  [](Faults&) {},
                  [](Faults& f) {
                    f.world.stage.step(
                        [&] {
                          // Bound before the throw, so the action is already waiting when the
                          // step's function fails, and it still has to run.
                          f.button->bindFrame(1, [&f] { f.note("deferred action"); });
                          f.thrower()();
                        },
                        "the back key");
                  },
                  "the back key", {"deferred action"}}),
    [](const ::testing::TestParamInfo<FaultCase>& param) {
      std::string name = param.param.name;
      // GoogleTest accepts letters, digits and underscores in these names, so "tap handler"
      // becomes "tap_handler".
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

TEST_F(Faults, SomethingThatIsNotAStdExceptionIsCaughtToo) {
  // An int has no what() to quote, so the report carries a fixed phrase in place of the message.
  button->addTap(Handler(this, "throws an int", [](TapEvent&) { throw 42; }));
  ::testing::internal::CaptureStderr();
  world.stage.tap(kOnButton);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "lockroom: the tap handler of button threw an exception (something that is not a std::exception); "
            "the game goes on\n");
  EXPECT_EQ(world.stage.faults().count(), 1u);
}

}  // namespace
}  // namespace lockroom::test
