// Item use on small fixture close-ups: level 1's armed target advanced by one frame, level 1's
// placement target in either order, and level 2's own handler per use.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/level/scene_world.h"

namespace lockroom::test {
namespace {

// Checks using a held item on a target inside a close-up, driven by taps and presses on a fixture
// level. The close-up's content is declared first, then items go into the panel, the view is
// opened, an icon is pressed to select it and the use spot is tapped. Results are read from the
// level's tables (flags, held items, placed items) and from the frames and labels the clips stand
// on. The order matters: the spot gets its handler only when the opened view's inner clip reaches
// "a1", so tapping the spot before that finds nothing wired.
constexpr int kUseFlag = 38;

// What a close-up's content does, declared on zoom view k of scene 1: its open action binds the
// inner clip's stages; "a1" arms the use spot with `arm`, "a2" switches input off and (level 1)
// sets the flag, "a3" rests and switches input on.
void declareTarget(SceneWorld& w, int k, std::function<void(Clip& inner)> arm, bool animationSetsFlag) {
  // The closures keep `w` by reference, so the world must outlive them, but `arm` by copy, so the
  // caller may pass a temporary lambda. Call this after newGame() with scene 1 showing; it ends in
  // scene 1 again.
  w.probe().addZoomShot(1, [&w, k, arm, animationSetsFlag] {
    Clip* view = w.at("Clip1/m" + std::to_string(k));
    view->bindLabel("a2", [&w, view, k, arm, animationSetsFlag] {
      view->stopAt("a2");
      Clip* inner = view->child("m" + std::to_string(k) + "_1");
      inner->bindLabel("a1", [inner, arm] {
        inner->stopAt("a1");
        arm(*inner);
      });
      // There is no stopAt here, so the inner clip plays on from "a2" to "a3", where input comes
      // back.
      inner->bindLabel("a2", [&w, animationSetsFlag] {
        w.level->DisabledFunc();
        // Level 2 tests pass false, so a flag found set there can only come from the use handler.
        if (animationSetsFlag) w.t().HIT_ARR[kUseFlag] = 1;
      });
      inner->bindLabel("a3", [&w, inner] {
        inner->stopAt("a3");
        w.level->EnabledFunc();
      });
    });
  });
  w.tap("RightBtn");
  w.tap("LeftBtn");  // scene 1 set up again with the declaration
}

class ItemUse : public ::testing::Test {
 protected:
  // Replaces the panel's list rather than adding to it. Taken marks from an earlier call stay set,
  // and OBJ_ARRANGE_FUN runs last because it lays out the icons from the new list.
  void holding(SceneWorld& w, const std::vector<int>& items) {
    w.run([&](Level& l) {
      for (int n : items) w.t().OBJECTTAKE_ARR[static_cast<std::size_t>(n)] = 1;
      w.t().GAME_Arr = items;
      l.inventory().OBJ_ARRANGE_FUN();
    });
  }
};

TEST_F(ItemUse, Level1UsesTheSelectedItemOnTheArmedTargetOnce) {
  SceneWorld w(1);
  w.newGame();
  declareTarget(
      w, 1,
      [&w](Clip& inner) {
        // Arming takes both the expected item and the target clip; the handler wired below is
        // given the same item number, 4.
        w.probe().itemUse().HIT_ID = 4;
        w.probe().itemUse().HIT_PARENT_CLIP = inner.weak_from_this();
        wireButton(inner.child("hitMc"), w.level->itemUse().HitCheckFun(4, inner));
      },
      true);
  holding(w, {7, 4});
  w.tap("Clip1/m1");
  const std::string inner = w.innerPath(1);
  ASSERT_TRUE(w.at(inner + "/hitMc")->hasTapHandlers());

  w.tap(inner + "/hitMc");  // nothing selected
  w.press("PAN_MC/CONT_MC/md7");
  w.tap(inner + "/hitMc");  // the wrong item
  EXPECT_EQ(w.tables().GAME_Arr, (std::vector<int>{7, 4}));
  // Frame 2 of an icon means selected, frame 1 not selected.
  EXPECT_EQ(w.md(7)->currentFrame(), 2) << "a failed use leaves the selection";
  EXPECT_EQ(w.at(inner)->currentLabel(), "a1");

  w.press("PAN_MC/CONT_MC/md4");
  w.tap(inner + "/hitMc");
  EXPECT_EQ(w.tables().GAME_Arr, (std::vector<int>{7}));
  EXPECT_EQ(w.md(7)->currentFrame(), 1);
  EXPECT_EQ(w.at(inner)->currentLabel(), "a2");
  EXPECT_EQ(w.tables().HIT_ARR[kUseFlag], 1) << "the animation label sets the flag";
  EXPECT_FALSE(w.stage.inputOn());
  // The inner clip is still on stage, as the label checks below show, so an expired pointer means
  // the use let go of the target, not that the clip was destroyed.
  EXPECT_TRUE(w.probe().itemUse().HIT_PARENT_CLIP.expired());
  w.wait(200);
  EXPECT_EQ(w.at(inner)->currentLabel(), "a3");
  EXPECT_TRUE(w.stage.inputOn());

  // The use spot keeps its handler, but no target is armed any more.
  ASSERT_TRUE(w.at(inner + "/hitMc")->hasTapHandlers());
  // Item 4 is handed back and selected again, so that the tap cannot fail merely for want of the
  // right item.
  holding(w, {4});
  w.press("PAN_MC/CONT_MC/md4");
  w.tap(inner + "/hitMc");
  EXPECT_EQ(w.tables().GAME_Arr, (std::vector<int>{4}));
}

TEST_F(ItemUse, Level2HandlerSetsItsFlagRemovesTheItemAndLetsGo) {
  SceneWorld w(2);
  w.newGame();
  declareTarget(
      w, 2,
      [&w](Clip& inner) {
        wireButton(inner.child("hitMc"),
                    w.level->itemUse().ownUseHandler({.name = "HITFUN12", .item = ItemId(4), .flag = FlagId(kUseFlag),
                                            .target = inner.weak_from_this(), .label = "a2"}));
      },
      false);
  holding(w, {4, 1});
  w.tap("Clip1/m2");
  const std::string spot = w.innerPath(2) + "/hitMc";
  w.press("PAN_MC/CONT_MC/md1");
  w.tap(spot);
  // Item 1 is selected but the handler wants 4: flag, items and their order stay as they were.
  EXPECT_EQ(w.tables().HIT_ARR[kUseFlag], 0);
  EXPECT_EQ(w.tables().GAME_Arr, (std::vector<int>{4, 1}));

  w.press("PAN_MC/CONT_MC/md4");
  w.tap(spot);
  EXPECT_EQ(w.tables().HIT_ARR[kUseFlag], 1);
  EXPECT_EQ(w.tables().GAME_Arr, (std::vector<int>{1}));
  EXPECT_FALSE(w.at(spot)->hasTapHandlers()) << "the handler leaves the use spot";
  EXPECT_EQ(w.at(w.innerPath(2))->currentLabel(), "a2");
  EXPECT_FALSE(w.stage.inputOn());
  w.wait(200);
  EXPECT_TRUE(w.stage.inputOn());
}

TEST_F(ItemUse, Level2HandlerDoesNothingOnceItsFlagIsSet) {
  SceneWorld w(2);
  w.newGame();
  Clip* spot = nullptr;
  declareTarget(
      w, 1,
      [&w, &spot](Clip& inner) {
        spot = inner.child("hitMc");
        wireButton(spot, w.level->itemUse().ownUseHandler({.name = "HITFUN11", .item = ItemId(4), .flag = FlagId(kUseFlag),
                                                  .target = inner.weak_from_this(), .label = "a2"}));
      },
      false);
  holding(w, {4});
  // Set before the view opens. The spot is still wired and the right item is selected, so the
  // refusal has to come from the handler's own look at the flag.
  w.t().HIT_ARR[kUseFlag] = 1;
  w.tap("Clip1/m1");
  w.press("PAN_MC/CONT_MC/md4");
  w.tap(w.innerPath(1) + "/hitMc");
  EXPECT_EQ(w.tables().GAME_Arr, (std::vector<int>{4}));
  EXPECT_EQ(w.md(4)->currentFrame(), 2);
  EXPECT_EQ(w.at(w.innerPath(1))->currentLabel(), "a1");
}

// The parameter lists the two item numbers in the order they are placed.
class Placement : public ItemUse, public ::testing::WithParamInterface<std::vector<int>> {};

TEST_P(Placement, BothItemsInEitherOrderCompleteTheTarget) {
  const std::vector<int> order = GetParam();
  SceneWorld w(1);
  w.newGame();
  declareTarget(
      w, 3,
      [&w](Clip& inner) {
        w.probe().itemUse().HIT_PARENT_CLIP = inner.weak_from_this();
        // Slot l stands for item 19 + l: MHitArr[1] is item 20 with picture s20, MHitArr[2] is
        // item 21 with s21. This runs again whenever the view is reopened, which is how a placed
        // item reappears.
        for (int l = 1; l <= 2; ++l)
          if (w.tables().MHitArr[static_cast<std::size_t>(l)] == 1)
            inner.child("s" + std::to_string(19 + l))->stopAt(2);
        wireButton(inner.child("hitMc"), Handler(&w, "placement", [&w](TapEvent&) { w.level->itemUse().MultiFun(); }));
      },
      true);
  // Item 1 belongs to neither slot and serves as the wrong item later.
  holding(w, {21, 20, 1});
  w.tap("Clip1/m3");
  const std::string inner = w.innerPath(3);

  w.tap(inner + "/hitMc");  // no icon pressed yet
  EXPECT_EQ(w.tables().Folwercount, 0);
  w.press("PAN_MC/CONT_MC/md" + std::to_string(order[0]));
  w.tap(inner + "/hitMc");
  EXPECT_EQ(w.tables().Folwercount, 1);
  EXPECT_EQ(w.tables().MHitArr[static_cast<std::size_t>(order[0] - 19)], 1);
  EXPECT_EQ(w.at(inner + "/s" + std::to_string(order[0]))->currentFrame(), 2);
  EXPECT_EQ(w.at(inner)->currentLabel(), "a1");

  // Out and in again: the placed item is still shown.
  w.tap("DownBtn");
  w.tap("Clip1/m3");
  EXPECT_EQ(w.at(inner + "/s" + std::to_string(order[0]))->currentFrame(), 2);
  EXPECT_EQ(w.at(inner + "/s" + std::to_string(order[1]))->currentFrame(), 1);

  w.press("PAN_MC/CONT_MC/md1");  // not one of the two
  w.tap(inner + "/hitMc");
  EXPECT_EQ(w.tables().Folwercount, 1);
  w.press("PAN_MC/CONT_MC/md" + std::to_string(order[1]));
  w.tap(inner + "/hitMc");
  // The count goes back to 0 on completion instead of staying at 2, while MHitArr keeps both
  // placements.
  EXPECT_EQ(w.tables().Folwercount, 0);
  EXPECT_EQ(w.tables().MHitArr, (std::vector<int>{0, 1, 1}));
  EXPECT_EQ(w.tables().GAME_Arr, (std::vector<int>{1}));
  EXPECT_EQ(w.at(inner)->currentLabel(), "a2");
  EXPECT_TRUE(w.probe().itemUse().HIT_PARENT_CLIP.expired());
}

// The test name uses only the first item, giving First20 and First21. Another order starting with
// 20 or 21 would repeat a name, which GoogleTest rejects.
INSTANTIATE_TEST_SUITE_P(Level1, Placement, ::testing::Values(std::vector<int>{20, 21}, std::vector<int>{21, 20}),
                         [](const auto& p) { return "First" + std::to_string(p.param[0]); });

}  // namespace
}  // namespace lockroom::test
