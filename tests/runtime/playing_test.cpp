// What plays in the tree is kept as it changes rather than looked up by a walk of the tree: these
// tests hold the kept answers against a walk after each change, and check the order of ticks.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/runtime/runtime_fixture.h"

namespace lockroom::test {
namespace {

bool walkFindsPlaying(const Clip& c, bool countDecorative) {
  if (c.playing() && (countDecorative || !c.decorative())) return true;
  for (const auto& child : c.children())
    if (walkFindsPlaying(*child, countDecorative)) return true;
  return false;
}

void everyClip(Clip& c, std::vector<Clip*>& out) {
  out.push_back(&c);
  for (const auto& child : c.children()) everyClip(*child, out);
}

// Rooms whose frames bring in and take away nested clips, some of them decorative loops.
void addNestedRooms(World& world) {
  SymbolDef spinner = symbol("Spinner", 3, {}, {picture(10, 10)});
  spinner.loop = true;
  world.add(spinner);
  world.add(symbol("Leaf", 3, {}, {picture(20, 20, 1, 3)}));
  world.add(symbol("Mid", 4, {},
                   {instance("c", "Leaf", 0, 0, 1, 2), instance("d", "Leaf", 30, 0, 3, 4),
                    instance("spin", "Spinner", 60, 0, 4, 4), picture(40, 40, 1, 4)}));
  world.add(symbol("Outer", 6, {},
                   {instance("a", "Mid", 0, 0, 1, 3), instance("b", "Mid", 100, 0, 2, 6),
                    instance("s", "Spinner", 200, 0, 4, 6), instance("e", "Leaf", 300, 0, 1, 6)}));
}

void expectKeptMatchesWalk(Clip& root, Stage& stage, const std::string& when) {
  EXPECT_EQ(stage.anyPlaying(), walkFindsPlaying(root, false)) << when;
  EXPECT_EQ(stage.anyAnimating(), walkFindsPlaying(root, true)) << when;
  std::vector<Clip*> all;
  everyClip(root, all);
  for (Clip* c : all) {
    ASSERT_EQ(c->playingInSubtree(false), walkFindsPlaying(*c, false)) << clipPath(*c) << " " << when;
    ASSERT_EQ(c->playingInSubtree(true), walkFindsPlaying(*c, true)) << clipPath(*c) << " " << when;
  }
}

TEST(PlayingClips, KeptAnswersMatchAWalkOfTheTreeThroughRandomPlay) {
  World world;
  addNestedRooms(world);
  Clip& root = world.make("Outer");
  std::mt19937 random(25);
  for (int i = 0; i < 3000; ++i) {
    std::vector<Clip*> all;
    everyClip(root, all);
    Clip* c = all[random() % all.size()];
    const int frame = 1 + static_cast<int>(random() % 6);
    const unsigned op = random() % 6;
    const std::string when = "step " + std::to_string(i) + ": op " + std::to_string(op) + " on " + clipPath(*c);
    world.step([&] {
      switch (op) {
        case 0: c->play(); break;
        case 1: c->stop(); break;
        case 2: c->stopAt(frame); break;
        case 3: c->playFrom(frame); break;
        case 4: c->advance(); break;
        default: break;
      }
    });
    if (op == 5) world.scheduler.advanceBy(frameTime(1 + random() % 4));
    expectKeptMatchesWalk(root, world.stage, when);
    if (HasFatalFailure()) return;
  }
}

TEST(PlayingClips, AClipThatLeavesViewWhilePlayingNoLongerCounts) {
  World world;
  addNestedRooms(world);
  Clip& root = world.make("Outer");
  Clip* a = root.child("a");
  Clip* leaf = a->child("c");
  world.step([&] { leaf->play(); });
  EXPECT_TRUE(world.stage.anyPlaying());
  EXPECT_TRUE(a->playingInSubtree(false));
  // Frame 4 of the room ends the span of "a", and with it the leaf inside it.
  world.step([&] { root.stopAt(4); });
  EXPECT_FALSE(world.stage.anyPlaying());
  // The decorative loop that frame 4 brings in animates, but plays nothing the game waits for.
  EXPECT_TRUE(world.stage.anyAnimating());
  EXPECT_TRUE(root.child("s")->playing());
  world.step([&] { root.stopAt(1); });
  EXPECT_FALSE(world.stage.anyAnimating());
}

TEST(PlayingClips, ATickAdvancesPlayingClipsInTreeOrderOnly) {
  World world;
  addNestedRooms(world);
  Clip& root = world.make("Outer");
  world.step([&] { root.stopAt(2); });  // "a" and "b" both on stage
  std::vector<std::string> order;
  for (Clip* c : {root.child("e"), root.child("b")->child("c"), root.child("a")}) {
    c->bindFrame(2, [&order, c] { order.push_back(clipPath(*c)); });
    world.step([&] { c->play(); });
  }
  world.stage.tick();
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b/c", "e"}));
  EXPECT_EQ(root.child("a")->child("c")->currentFrame(), 1);  // not playing: left standing
}

}  // namespace
}  // namespace lockroom::test
