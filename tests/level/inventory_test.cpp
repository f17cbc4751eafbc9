// The inventory panel on small fixture scenes: pickups taken into slot 0 with the fly-to and the
// panel's return to the top, scroll bounds, selection, and removal closing the gap.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/level/scene_world.h"

namespace lockroom::test {
namespace {

// Plays a new game of each level through taps and a clock the tests move on by hand, then compares
// the clips with the tables behind them. OBJECTTAKE_ARR marks by item number what was ever taken;
// GAME_Arr lists what the panel holds, newest first, and its order gives the slots. Items enter by
// a real pickup or through holding, which writes both tables directly. Flights and scrolls switch
// input off, so a test waits them out before its next tap.
class Inventory : public ::testing::TestWithParam<int> {
 protected:
  SceneWorld w{GetParam()};
  void SetUp() override { w.newGame(); }

  // Puts items in the panel as a continued game finds them: `items` newest first.
  void holding(const std::vector<int>& items) {
    w.run([&](Level& l) {
      for (int n : items) w.t().OBJECTTAKE_ARR[static_cast<std::size_t>(n)] = 1;
      w.t().GAME_Arr = items;
      // The arranging comes last because it places the icons from the list just written. Taken
      // flags set by an earlier call stay set.
      l.inventory().OBJ_ARRANGE_FUN();
    });
  }
  void expectOnSlot(int item, int slot) {
    // Icons and markers share the parent CONT_MC, so their positions compare directly however far
    // the panel is scrolled.
    Clip* marker = w.at("PAN_MC/CONT_MC/nn" + std::to_string(slot));
    EXPECT_EQ(w.md(item)->x(), marker->x()) << "md" << item;
    EXPECT_EQ(w.md(item)->y(), marker->y()) << "md" << item << " on slot " << slot;
  }
  Clip& content() { return *w.at("PAN_MC/CONT_MC"); }
  // The scene and pickup of one item lying in a scene of this level.
  int lyingScene() const { return GetParam() == 1 ? 1 : 3; }
  // Level 1's two pickups lie in different scenes, level 2's in the same one, so a test that takes
  // both must walk on in level 1.
  std::string lyingPickup(int which) const {
    if (GetParam() == 1) return which == 0 ? "Clip1/obj5_0" : "Clip3/obj13_0";
    return which == 0 ? "Clip3/obj24_0" : "Clip3/obj23_0";
  }
  int lyingItem(int which) const { return GetParam() == 1 ? (which == 0 ? 5 : 13) : (which == 0 ? 24 : 23); }
  void goTo(int scene) {
    while (w.tables().CFRAME < scene) w.tap("RightBtn");
  }
};

TEST_P(Inventory, APickupFliesIntoSlotZeroAndPushesTheOthersDown) {
  goTo(lyingScene());
  const std::string first = lyingPickup(0);
  const Point start = w.at(first)->visibleStageBounds().centre();
  // The picture's x and y count in the level clip's coordinates, so the stage point has to be
  // converted before the two are compared.
  const Point inLevel = w.levelClip().stageTransform().invert(start);
  w.tap(first);
  Clip& called = *w.at("called");
  EXPECT_FALSE(w.at(first)->visible());
  EXPECT_EQ(w.tables().OBJECTTAKE_ARR[static_cast<std::size_t>(lyingItem(0))], 1);
  EXPECT_EQ(called.currentFrame(), lyingItem(0));
  EXPECT_EQ(called.x(), inLevel.x);
  EXPECT_EQ(called.y(), inLevel.y);
  EXPECT_FALSE(w.stage.inputOn()) << "no second taking while the picture flies";
  EXPECT_EQ(w.tables().GAME_Arr, (std::vector<int>{lyingItem(0)}));
  EXPECT_NE(w.md(lyingItem(0))->x(), 45) << "the icon shows only when the picture has arrived";
  // Waiting 499 ms and then 1 more pins the flight at 500 ms: input is still off just before the
  // end and on at it.
  w.wait(499);
  EXPECT_FALSE(w.stage.inputOn());
  w.wait(1);
  EXPECT_TRUE(w.stage.inputOn());
  EXPECT_EQ(called.x(), 1000);
  EXPECT_EQ(called.y(), 800);
  expectOnSlot(lyingItem(0), 0);

  if (GetParam() == 1) goTo(3);
  w.take(lyingPickup(1));
  EXPECT_EQ(w.tables().GAME_Arr, (std::vector<int>{lyingItem(1), lyingItem(0)}));
  expectOnSlot(lyingItem(1), 0);
  expectOnSlot(lyingItem(0), 1);
}

TEST_P(Inventory, TakingWhileScrolledReturnsThePanelToTheTopInAFifthOfASecond) {
  goTo(lyingScene());
  w.tap("PAN_MC/Up_Arr");
  w.wait(300);
  ASSERT_EQ(content().y(), -340);
  w.tap(lyingPickup(0));
  // Two movements start with the tap: the panel's return takes 200 ms, the flight 500. At this
  // moment the panel is back but the picture has not reached slot 0 at (45, 95).
  w.wait(200);
  EXPECT_EQ(content().y(), 0);
  Clip& called = *w.at("called");
  EXPECT_FALSE(called.x() == 45 && called.y() == 95) << "the picture is still on its way";
  EXPECT_FALSE(w.stage.inputOn());
  w.wait(300);
  EXPECT_TRUE(w.stage.inputOn());
}

TEST_P(Inventory, ATakenPickupStaysHiddenWhenItsSceneIsSetUpAgain) {
  goTo(lyingScene());
  w.take(lyingPickup(0));
  // Going away and back sets the scene up anew, so the pickup stays hidden only if the set-up
  // heeds that it was taken.
  w.tap("RightBtn");
  w.tap("LeftBtn");
  EXPECT_FALSE(w.at(lyingPickup(0))->visible());
  if (GetParam() == 2) {  // the other item lying in the same scene is still offered
    EXPECT_TRUE(w.at(lyingPickup(1))->visible());
    EXPECT_TRUE(w.at(lyingPickup(1))->hasTapHandlers());
  }
}

TEST_P(Inventory, EightStepsUpReachTheLastPageAndANinthDoesNothing) {
  w.tap("PAN_MC/Down_Arr");
  EXPECT_EQ(content().y(), 0);
  EXPECT_TRUE(w.stage.inputOn()) << "Down at the top does nothing";
  // Eight steps of 340 end at -2720. Input is off while the panel moves, so each step waits the
  // full 300 ms before the next tap.
  for (int step = 1; step <= 8; ++step) {
    w.tap("PAN_MC/Up_Arr");
    EXPECT_FALSE(w.stage.inputOn());
    w.wait(300);
    EXPECT_TRUE(w.stage.inputOn());
    EXPECT_EQ(content().y(), -340.0 * step);
  }
  w.tap("PAN_MC/Up_Arr");
  // Input still on right after the tap shows that no scroll began.
  EXPECT_TRUE(w.stage.inputOn());
  w.wait(300);
  EXPECT_EQ(content().y(), -2720);
  w.tap("PAN_MC/Down_Arr");
  w.wait(300);
  EXPECT_EQ(content().y(), -2380);
}

// The panel's signs say that items lie on pages other than the one shown: more_after while some
// lie after it (Up brings them), more_before while some lie before it (Down brings them back).
TEST_P(Inventory, TheMoreSignsShowExactlyWhileItemsLieOnOtherPages) {
  struct Case {
    int held;     // items 1..held in the panel
    int pagesUp;  // taps on Up from the first page
    bool after, before;
  };
  // A page holds four items. With 9 held, one step up shows the fifth to the eighth: four lie
  // before and one after, so both signs show. An empty panel scrolled by a page shows neither, as
  // the signs go by items and not by the scroll.
  const Case cases[] = {{0, 0, false, false}, {4, 0, false, false}, {5, 0, true, false}, {5, 1, false, true},
                        {8, 1, false, true},  {9, 1, true, true},   {9, 2, false, true}, {0, 1, false, false},
                        {12, 2, false, true}, {13, 2, true, true}};
  for (const Case& c : cases) {
    // The cases share one world, so the panel must return to its first page before the next list
    // is put in.
    while (content().y() < 0) {
      w.tap("PAN_MC/Down_Arr");
      w.wait(300);
    }
    std::vector<int> items;
    for (int n = c.held; n >= 1; --n) items.push_back(n);
    holding(items);
    for (int step = 0; step < c.pagesUp; ++step) {
      w.tap("PAN_MC/Up_Arr");
      w.wait(300);
    }
    EXPECT_EQ(w.at("PAN_MC/more_after")->visible(), c.after) << c.held << " items, page " << c.pagesUp;
    EXPECT_EQ(w.at("PAN_MC/more_before")->visible(), c.before) << c.held << " items, page " << c.pagesUp;
  }
}

TEST_P(Inventory, TheMoreSignsFollowARemovalAndATaking) {
  holding({5, 4, 3, 2, 1});
  ASSERT_TRUE(w.at("PAN_MC/more_after")->visible());
  w.run([](Level& l) { l.inventory().OBJECT_SPLICE_FUN(3); });
  EXPECT_FALSE(w.at("PAN_MC/more_after")->visible()) << "four items fill the first page";

  // The scene must be set up before the list is filled: level 1's pickup is item 5, which the list
  // marks as taken, and a later set-up would hide it.
  goTo(lyingScene());
  holding({5, 4, 3, 2, 1});
  w.tap("PAN_MC/Up_Arr");
  w.wait(300);
  ASSERT_TRUE(w.at("PAN_MC/more_before")->visible());
  w.tap(lyingPickup(0));
  w.wait(200);  // the panel is back on its first page
  EXPECT_FALSE(w.at("PAN_MC/more_before")->visible());
  EXPECT_TRUE(w.at("PAN_MC/more_after")->visible());
}

TEST_P(Inventory, OneIconIsSelectedAtATime) {
  holding({1, 4});  // items neither level inspects
  w.press("PAN_MC/CONT_MC/md4");
  EXPECT_EQ(w.md(4)->currentFrame(), 2);
  EXPECT_EQ(w.at("called")->currentFrame(), 4);
  // Frame 2 is a selected icon, frame 1 an unselected one. This press must also put md4 back, and
  // DUMMY_CLIP then points to md1.
  w.press("PAN_MC/CONT_MC/md1");
  EXPECT_EQ(w.md(1)->currentFrame(), 2);
  EXPECT_EQ(w.md(4)->currentFrame(), 1);
  EXPECT_EQ(w.probe().inventory().DUMMY_CLIP.lock().get(), w.md(1));
  w.press("PAN_MC/CONT_MC/md1");
  EXPECT_EQ(w.md(1)->currentFrame(), 1);
}

TEST_P(Inventory, RemovingAnItemClosesTheGapAndDeselects) {
  holding({5, 4, 3, 2, 1});
  // The selected icon is not the one removed, so the test shows that a removal clears the
  // selection of another item too. Item 2 then moves from slot 3 to 2, and item 1 from slot 4 to
  // 3.
  w.press("PAN_MC/CONT_MC/md1");
  w.run([](Level& l) { l.inventory().OBJECT_SPLICE_FUN(3); });
  EXPECT_EQ(w.tables().GAME_Arr, (std::vector<int>{5, 4, 2, 1}));
  expectOnSlot(2, 2);
  expectOnSlot(1, 3);
  EXPECT_EQ(w.md(3)->x(), 1500);
  EXPECT_EQ(w.md(3)->y(), 1000);
  EXPECT_EQ(w.md(1)->currentFrame(), 1);
  EXPECT_EQ(w.tables().OBJECTTAKE_ARR[3], 1) << "a used item stays taken";
  // Item 3 is no longer held and item 9 never was; both removals must leave the list as it is.
  w.run([](Level& l) { l.inventory().OBJECT_SPLICE_FUN(3); });
  w.run([](Level& l) { l.inventory().OBJECT_SPLICE_FUN(9); });
  EXPECT_EQ(w.tables().GAME_Arr, (std::vector<int>{5, 4, 2, 1}));
}

TEST_P(Inventory, ATakingLeavesNoIconSelected) {
  holding({4});
  w.press("PAN_MC/CONT_MC/md4");
  goTo(lyingScene());
  w.take(lyingPickup(0));
  EXPECT_EQ(w.md(4)->currentFrame(), 1);
  EXPECT_EQ(w.md(lyingItem(0))->currentFrame(), 1);
  // The new item took slot 0, which pushed item 4 down by one.
  expectOnSlot(4, 1);
}

INSTANTIATE_TEST_SUITE_P(BothLevels, Inventory, ::testing::Values(1, 2),
                         [](const auto& p) { return "Level" + std::to_string(p.param); });

}  // namespace
}  // namespace lockroom::test
