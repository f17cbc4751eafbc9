// The inspect window on small fixture windows: opening only while closed, the content hook of
// each window, closing, the automatic removal of the inspected item, and level 1's armed
// target put aside while a window is open.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/level/scene_world.h"

namespace lockroom::test {
namespace {

struct WindowCase {
  int level;
  int window;    // a window that removes its item
  int item;      // the item it shows
  int revealed;  // the item it reveals; taking it removes `item`
  int never;     // a window whose item is never removed, and its item
  int neverItem;
};

class InspectWindow : public ::testing::TestWithParam<WindowCase> {
 protected:
  SceneWorld w{GetParam().level};
  int shown = 0;  // how often the window's inner clip came to its first stage

  void SetUp() override {
    w.newGame();
    const WindowCase& c = GetParam();
    // The window's content: it opens straight on its last view, which offers the revealed item.
    w.probe().setWindowContent(c.window, [this, c](Clip& inner) {
      inner.bindLabel("a1", [this, &inner] {
        ++shown;
        inner.stopAt("a3");
      });
      inner.bindLabel("a3", [this, c, &inner] {
        inner.stopAt("a3");
        w.level->inventory().SINGLE_OBJECT_PROC_FUN(inner, {ItemId(c.revealed)});
      });
    });
  }
  void holding(const std::vector<int>& items) {
    w.run([&](Level& l) {
      for (int n : items) w.t().OBJECTTAKE_ARR[static_cast<std::size_t>(n)] = 1;
      w.t().GAME_Arr = items;
      l.inventory().OBJ_ARRANGE_FUN();
    });
  }
  std::string iconPath(int item) const { return "PAN_MC/CONT_MC/md" + std::to_string(item); }
};

TEST_P(InspectWindow, PressingAnInspectableItemOpensTheWindowOnlyWhileItIsClosed) {
  const WindowCase& c = GetParam();
  holding({c.item, 4});
  w.press(iconPath(4));
  w.press(iconPath(c.item));
  EXPECT_EQ(w.at("InWind")->currentLabel(), sceneLabel(c.window));
  EXPECT_TRUE(w.at("CloseBtn")->visible());
  EXPECT_EQ(w.md(c.item)->currentFrame(), 1) << "opening leaves no icon selected";
  EXPECT_EQ(w.md(4)->currentFrame(), 1);
  EXPECT_EQ(shown, 1) << "the window's content binds its inner clip once it shows";

  w.press(iconPath(c.item));
  EXPECT_EQ(w.md(c.item)->currentFrame(), 2) << "while the window is open the item is only selected";
  EXPECT_EQ(w.at("InWind")->currentLabel(), sceneLabel(c.window));
  EXPECT_EQ(shown, 1);

  w.tap("CloseBtn");
  EXPECT_EQ(w.at("InWind")->currentLabel(), "empty");
  EXPECT_FALSE(w.at("CloseBtn")->visible());
  w.press(iconPath(c.item));  // selected: it goes back to frame 1 and opens the window again
  EXPECT_EQ(w.at("InWind")->currentLabel(), sceneLabel(c.window));
  EXPECT_EQ(shown, 2);
}

TEST_P(InspectWindow, TakingTheRevealedItemRemovesTheInspectedOneAndTheWindowStays) {
  const WindowCase& c = GetParam();
  holding({4, c.item});
  w.press(iconPath(c.item));
  const std::string pickup = "InWind/in_" + std::to_string(c.window) + "/obj" + std::to_string(c.revealed) + "_0";
  ASSERT_TRUE(w.at(pickup)->hasTapHandlers());
  w.tap(pickup);
  EXPECT_EQ(w.tables().GAME_Arr, (std::vector<int>{c.revealed, 4})) << "removed before the new item enters";
  EXPECT_EQ(w.md(c.item)->x(), 1500);
  w.wait(500);
  EXPECT_EQ(w.tables().GAME_Arr, (std::vector<int>{c.revealed, 4}));
  EXPECT_EQ(w.at("InWind")->currentLabel(), sceneLabel(c.window));
  EXPECT_TRUE(w.at("CloseBtn")->visible());
}

TEST_P(InspectWindow, AWindowThatNeverRemovesKeepsItsItemAndAClosedWindowRemovesNothing) {
  const WindowCase& c = GetParam();
  holding({c.neverItem, c.item});
  w.t().OBJECTTAKE_ARR[static_cast<std::size_t>(c.revealed)] = 1;
  w.run([](Level& l) { l.window().IN_WIN_OBJ_FUN(); });  // closed: nothing
  EXPECT_EQ(w.tables().GAME_Arr, (std::vector<int>{c.neverItem, c.item}));
  w.press(iconPath(c.neverItem));
  ASSERT_EQ(w.at("InWind")->currentLabel(), sceneLabel(c.never));
  w.run([](Level& l) { l.window().IN_WIN_OBJ_FUN(); });
  EXPECT_EQ(w.tables().GAME_Arr, (std::vector<int>{c.neverItem, c.item}));
}

INSTANTIATE_TEST_SUITE_P(BothLevels, InspectWindow,
                         ::testing::Values(WindowCase{1, 2, 6, 22, 1, 12}, WindowCase{2, 4, 24, 26, 9, 17}),
                         [](const auto& p) { return "Level" + std::to_string(p.param.level); });

TEST(InspectWindowLevel1, TheCloseUpsArmedTargetSurvivesTheWindow) {
  SceneWorld w(1);
  w.newGame();
  // Scene 1 zoom view 1 arms a use of item 4; window 3 (item 9) arms its own inner clip.
  w.probe().addZoomShot(1, [&w] {
    Clip* view = w.at("Clip1/m1");
    view->bindLabel("a2", [&w, view] {
      view->stopAt("a2");
      Clip* inner = view->child("m1_1");
      inner->bindLabel("a1", [&w, inner] {
        inner->stopAt("a1");
        w.probe().itemUse().HIT_ID = 4;
        w.probe().itemUse().HIT_PARENT_CLIP = inner->weak_from_this();
        wireButton(inner->child("hitMc"), w.level->itemUse().HitCheckFun(4, *inner));
      });
    });
  });
  w.probe().setWindowContent(3, [&w](Clip& inner) {
    inner.bindLabel("a1", [&w, &inner] {
      inner.stopAt("a1");
      w.probe().itemUse().HIT_ID = 2;
      w.probe().itemUse().HIT_PARENT_CLIP = inner.weak_from_this();
    });
  });
  w.tap("RightBtn");
  w.tap("LeftBtn");
  w.run([&](Level& l) {
    for (int n : {9, 4}) w.t().OBJECTTAKE_ARR[static_cast<std::size_t>(n)] = 1;
    w.t().GAME_Arr = {9, 4};
    l.inventory().OBJ_ARRANGE_FUN();
  });
  w.tap("Clip1/m1");
  Clip* closeUp = w.at("Clip1/m1/m1_1");
  ASSERT_EQ(w.probe().itemUse().HIT_PARENT_CLIP.lock().get(), closeUp);

  w.press("PAN_MC/CONT_MC/md9");
  EXPECT_EQ(w.probe().itemUse().HIT_PARENT_CLIP.lock().get(), w.at("InWind/in_3")) << "the window arms its own target";
  EXPECT_EQ(w.probe().window().TEMP_HIT_PARENT_CLIP.lock().get(), closeUp);
  w.tap("CloseBtn");
  EXPECT_EQ(w.probe().itemUse().HIT_PARENT_CLIP.lock().get(), closeUp);
  EXPECT_TRUE(w.probe().window().TEMP_HIT_PARENT_CLIP.expired());

  w.press("PAN_MC/CONT_MC/md4");
  w.tap("Clip1/m1/m1_1/hitMc");
  EXPECT_EQ(w.tables().GAME_Arr, (std::vector<int>{9}));
  EXPECT_EQ(closeUp->currentFrame(), 2) << "the close-up's target played on";
}

}  // namespace
}  // namespace lockroom::test
