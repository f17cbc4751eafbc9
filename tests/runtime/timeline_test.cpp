// The timeline rules: when frame actions run, and what children a frame brings.

#include <gtest/gtest.h>

#include "tests/runtime/runtime_fixture.h"

namespace lockroom::test {
namespace {

// The fixture's clip starts stopped on frame 1, where neither child exists yet: "kid" lives on
// frames 2 to 3 and "late" on 4 to 5.
class Timeline : public ::testing::Test {
 protected:
  void SetUp() override {
    // A five-frame clip with labels on frames 1, 2, 4 and an action on every frame that logs.
    world.add(symbol("Leaf", 3));
    world.add(symbol("Clip", 5, {{"a1", 1}, {"a2", 2}, {"a3", 4}},
                     {picture({0, 0, 100, 100}, 1, 5), instance("kid", "Leaf", 0, 0, 2, 3),
                      instance("late", "Leaf", 0, 0, 4, 5)}));
    clip = &world.make("Clip");
  }

  void logEveryFrame() {
    // The frame number is captured by value because the loop variable is gone by the time an
    // action runs.
    for (int f = 1; f <= 5; ++f) clip->bindFrame(f, [this, f] { log.push_back(f); });
    world.step([] {});  // runs the action deferred by binding frame 1
    // Binding frame 1 has just logged a 1; clearing leaves the tests with only the frames their
    // own jumps run.
    log.clear();
  }

  World world;
  Clip* clip = nullptr;
  std::vector<int> log;
};

TEST_F(Timeline, JumpToAnotherFrameRunsItsActionBeforeReturning) {
  logEveryFrame();
  world.step([&] {
    // The log is checked inside the step, since a jump runs the target's action before it returns
    // and does not wait for the end of the step.
    clip->stopAt(3);
    EXPECT_EQ(log, std::vector<int>{3});
    clip->playFrom("a3");
    EXPECT_EQ(log, (std::vector<int>{3, 4}));
  });
  EXPECT_EQ(clip->currentFrame(), 4);
  EXPECT_TRUE(clip->playing());
}

TEST_F(Timeline, JumpToTheCurrentFrameRunsNothingButPlayStillPlays) {
  logEveryFrame();
  world.step([&] {
    // The clip already stands on frame 1, which is also label "a1", so none of these three calls
    // is a move and no action runs. They still switch playback off and on again.
    clip->stopAt(1);
    clip->stopAt("a1");
    EXPECT_FALSE(clip->playing());
    clip->playFrom(1);
  });
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(clip->playing());
}

TEST_F(Timeline, ActionThatStopsAtItsOwnLabelDoesNotRunAgain) {
  int runs = 0;
  clip->bindLabel("a2", [&] {
    ++runs;
    // This jump goes to the frame the clip is already on, so it does not start the action again
    // and cannot recurse. It only ends playback, which playFrom must have switched on before
    // running the action, or the stop would be lost.
    clip->stopAt("a2");
  });
  world.step([&] { clip->playFrom("a2"); });
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(clip->playing());
}

TEST_F(Timeline, BindingTheCurrentFrameRunsOnceAtTheEndOfTheStep) {
  world.step([&] {
    clip->bindFrame(1, [&] { log.push_back(1); });
    EXPECT_TRUE(log.empty()) << "must not run inside the binding call";
    clip->bindFrame(1, [&] { log.push_back(10); });  // rebinding replaces, still once
  });
  EXPECT_EQ(log, std::vector<int>{10});
  // An empty step shows that the deferred run was used up: the action is not repeated at the end
  // of later steps.
  world.step([] {});
  EXPECT_EQ(log, std::vector<int>{10});
}

TEST_F(Timeline, DeferredActionIsDroppedWhenTheClipMovedOnInTheSameStep) {
  world.step([&] {
    clip->bindFrame(1, [&] { log.push_back(1); });
    clip->bindFrame(3, [&] { log.push_back(3); });
    // Moving off frame 1 cancels its waiting action. The 3 in the log comes from the jump itself,
    // as frame 3 was not current when it was bound.
    clip->stopAt(3);
  });
  EXPECT_EQ(log, std::vector<int>{3});
}

TEST_F(Timeline, BindingAnotherFrameRunsNothing) {
  // The clip stands on frame 1, so frame 2's action is stored for a later arrival and nothing is
  // deferred.
  world.step([&] { clip->bindFrame(2, [&] { log.push_back(2); }); });
  EXPECT_TRUE(log.empty());
}

TEST_F(Timeline, NestedReEntrantJumpsRunInCallOrder) {
  std::vector<std::string> order;
  clip->bindFrame(2, [&] {
    order.push_back("2 in");
    // The nested jump finishes frame 3's action, including its own jump to 5, before this line
    // returns, so the entries nest like plain function calls. The outer actions do not put the
    // frame back when they resume, and the clip ends on 5.
    clip->stopAt(3);
    order.push_back("2 out");
  });
  clip->bindFrame(3, [&] {
    order.push_back("3 in");
    clip->stopAt(5);
    order.push_back("3 out");
  });
  clip->bindFrame(5, [&] { order.push_back("5"); });
  world.step([&] { clip->stopAt(2); });
  EXPECT_EQ(order, (std::vector<std::string>{"2 in", "3 in", "5", "3 out", "2 out"}));
  EXPECT_EQ(clip->currentFrame(), 5);
}

TEST_F(Timeline, ActionMayRebindItsOwnFrame) {
  // The action replaces itself while it is still running. The replacement is deferred like any
  // binding of the current frame, so 20 follows 2 instead of running inside it.
  clip->bindFrame(2, [&] {
    log.push_back(2);
    clip->bindFrame(2, [&] { log.push_back(20); });  // clip stands on 2: runs at step end
  });
  world.step([&] { clip->stopAt(2); });
  EXPECT_EQ(log, (std::vector<int>{2, 20}));
}

TEST_F(Timeline, CurrentLabelIsTheNearestAtOrBefore) {
  // Labels sit on frames 1, 2 and 4, so frames 3 and 5 have none of their own and report "a2" and
  // "a3".
  const std::vector<std::pair<int, std::string>> cases = {{1, "a1"}, {2, "a2"}, {3, "a2"}, {4, "a3"}, {5, "a3"}};
  for (const auto& [frame, label] : cases) {
    world.step([&] { clip->stopAt(frame); });
    EXPECT_EQ(clip->currentLabel(), label) << "frame " << frame;
  }
}

TEST_F(Timeline, FramesOutsideTheTimelineAreClampedAndUnknownLabelsIgnored) {
  world.step([&] {
    // On five frames, 99 becomes 5 and -3 becomes 1. An unknown label leaves the clip where it
    // was.
    clip->stopAt(99);
    EXPECT_EQ(clip->currentFrame(), 5);
    clip->stopAt(-3);
    EXPECT_EQ(clip->currentFrame(), 1);
    clip->stopAt("nowhere");
    EXPECT_EQ(clip->currentFrame(), 1);
  });
}

TEST_F(Timeline, ChildrenComeAndGoWithTheirFrameSpans) {
  EXPECT_EQ(clip->child("kid"), nullptr);
  world.step([&] { clip->stopAt(2); });
  Clip* kid = clip->child("kid");
  ASSERT_NE(kid, nullptr);
  EXPECT_EQ(kid->currentFrame(), 1);
  EXPECT_FALSE(kid->playing());

  // The same instance stays while the span lasts.
  kid->setProp("num", 7.0);
  world.step([&] {
    // The child's own frame is independent of its parent's: it stays on 3 while the parent moves
    // within the span of 2 to 3.
    kid->stopAt(3);
    clip->stopAt(3);
  });
  EXPECT_EQ(clip->child("kid"), kid);
  EXPECT_EQ(kid->currentFrame(), 3);

  // Leaving the span drops it; coming back brings a fresh one on frame 1.
  auto held = kid->shared_from_this();
  int taps = 0;
  kid->addTap(Handler(this, "count", [&](TapEvent&) { ++taps; }));
  // Frame 4 lies past the kid's span and opens that of "late". The shared pointer keeps the
  // removed kid alive, so it can still be examined: it must have lost its property and its tap
  // handler.
  world.step([&] { clip->stopAt(4); });
  EXPECT_EQ(clip->child("kid"), nullptr);
  EXPECT_NE(clip->child("late"), nullptr);
  EXPECT_FALSE(held->attached());
  EXPECT_FALSE(held->hasProp("num"));
  EXPECT_FALSE(held->hasTapHandlers());

  world.step([&] { clip->stopAt(2); });
  ASSERT_NE(clip->child("kid"), nullptr);
  // The old clip is still held, so its address cannot be reused, and a different pointer proves a
  // new instance.
  EXPECT_NE(clip->child("kid"), held.get());
  EXPECT_EQ(clip->child("kid")->currentFrame(), 1);
  EXPECT_FALSE(clip->child("kid")->hasProp("num"));
}

TEST_F(Timeline, ChildThatAppearsRunsItsFrameOneActionOnceBound) {
  int runs = 0;
  clip->bindFrame(2, [&] {
    // The clip is already on frame 2, so this runs nothing again. The kid exists by now because
    // children are placed before the frame's action runs.
    clip->stopAt(2);
    // The new kid stands on its frame 1, so this binding is deferred to the end of the step.
    clip->child("kid")->bindFrame(1, [&] { ++runs; });
    EXPECT_EQ(runs, 0);
  });
  world.step([&] { clip->stopAt(2); });
  EXPECT_EQ(runs, 1);
}

TEST_F(Timeline, PlaybackRunsEachFrameOnArrivalAndStopsWhereAnActionStops) {
  logEveryFrame();
  clip->bindLabel("a3", [&] {
    log.push_back(40);
    clip->stopAt("a3");
  });
  // Arriving on frame 2 logs 2 at once. The first tick logs 3, the second reaches frame 4, whose
  // action stops the clip, and the third must change nothing.
  world.step([&] { clip->playFrom("a2"); });
  EXPECT_EQ(log, std::vector<int>{2});
  world.stage.tick();
  world.stage.tick();
  world.stage.tick();
  EXPECT_EQ(log, (std::vector<int>{2, 3, 40}));
  EXPECT_EQ(clip->currentFrame(), 4);
  EXPECT_FALSE(clip->playing());
}

TEST_F(Timeline, PlaybackLoopsFromTheLastFrameToTheFirst) {
  logEveryFrame();
  // The jump itself logs 5; the two ticks then wrap to frame 1 and go on to 2.
  world.step([&] { clip->playFrom(5); });
  world.stage.tick();
  world.stage.tick();
  EXPECT_EQ(log, (std::vector<int>{5, 1, 2}));
}

TEST_F(Timeline, PlaybackAtTwentyFourFramesASecond) {
  world.step([&] { clip->playFrom(1); });
  world.scheduler.advanceTo(frameTime(3));
  EXPECT_EQ(clip->currentFrame(), 4);
  world.scheduler.advanceTo(kMillis * 1000);  // 24 ticks in all: 1 + 24 = frame 25, looped on 5 frames
  // 24 steps are four whole loops of five frames plus 4 more, which leads from frame 1 to frame 5.
  EXPECT_EQ(clip->currentFrame(), 5);
}

TEST(TimelineKeys, PositionsBetweenKeysMoveLinearlyUntilCodeMovesTheClip) {
  World world;
  world.add(symbol("Dot", 1, {}, {picture({0, 0, 10, 10})}));
  Placement moving = instance("dot", "Dot", 0, 0, 1, 11);
  Keyframe first, last;
  first.frame = 1;
  first.x = 0.0;
  first.alpha = 1.0;
  last.frame = 11;
  last.x = 100.0;
  last.alpha = 0.0;
  moving.keys = {first, last};
  world.add(symbol("Anim", 11, {}, {moving}));
  Clip& anim = world.make("Anim");
  Clip* dot = anim.child("dot");
  // Frame 6 is 5 of the 10 steps between the keys, so x is halfway from 0 to 100 and alpha halfway
  // from 1 to 0.
  world.step([&] { anim.stopAt(6); });
  EXPECT_DOUBLE_EQ(dot->x(), 50);
  EXPECT_DOUBLE_EQ(dot->alpha(), 0.5);
  // From here on code owns the position: the last key would put x at 100 on frame 11, but 7 must
  // remain.
  dot->setX(7);
  world.step([&] { anim.stopAt(11); });
  EXPECT_DOUBLE_EQ(dot->x(), 7);
}

TEST(TimelineLoops, DecorativeLoopsPlayFromCreationButDoNotCountAsPlaying) {
  World world;
  SymbolDef spinner = symbol("Spinner", 4);
  spinner.loop = true;
  world.add(spinner);
  world.add(symbol("Room", 1, {}, {instance("spin", "Spinner", 0, 0, 1, 1)}));
  Clip& room = world.make("Room");
  EXPECT_TRUE(room.child("spin")->playing());
  // The stage answers two separate questions: a decorative loop is not "playing", yet it is
  // "animating", and its frames still advance, from 1 to 3 in two ticks.
  EXPECT_FALSE(world.stage.anyPlaying());
  EXPECT_TRUE(world.stage.anyAnimating());
  world.scheduler.advanceTo(frameTime(2));
  EXPECT_EQ(room.child("spin")->currentFrame(), 3);
}

TEST(TimelineNesting, SymbolThatContainsItselfStopsInsteadOfRecursingForever) {
  World world;
  world.add(symbol("Ouroboros", 1, {}, {instance("me", "Ouroboros", 0, 0, 1, 1)}));
  Clip& root = world.make("Ouroboros");
  int depth = 0;
  // Walks down the nested copies until one has no child. The test asks for at least two levels and
  // fewer than 100, without fixing the exact limit.
  for (Clip* c = &root; c; c = c->child("me")) ++depth;
  EXPECT_GT(depth, 1);
  EXPECT_LT(depth, 100);
}

}  // namespace
}  // namespace lockroom::test
