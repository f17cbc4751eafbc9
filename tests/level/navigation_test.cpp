// Scenes and zoom views on small fixture scenes: the scene graph's arrows, opening a zoom view
// above its siblings, Down at each depth with the stacking index restored, zoom views retired
// by their conditions or locked, the two forms of DOWN_SET_FUN, and continue reopening the
// saved close-up.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/level/scene_world.h"

namespace lockroom::test {
namespace {

using Rows = std::vector<std::vector<int>>;

// Each test plays a small fixture level through taps on named clips, then compares three views of
// the same state: the clips on stage, the level's tables and the arrows shown. Where a tap cannot
// reach the code or would hide the order of its steps, the test calls the level's methods directly
// inside a run, or adds a routine to a scene's set-up and records what it sees. A scene's set-up
// runs on arrival, so a test that changes something mid-scene often walks away and back before
// checking. Most tests run once per level, since the two levels differ in the order of some steps.
struct GraphCase {
  int level;
  Rows arrows;  // per scene: LeftBtn, RightBtn, UpBtn, DownBtn shown
};

class SceneGraph : public ::testing::TestWithParam<GraphCase> {};

TEST_P(SceneGraph, ArrowsWalkTheRowOfScenesBothWays) {
  const GraphCase& c = GetParam();
  SceneWorld w(c.level);
  w.newGame();
  const int last = static_cast<int>(c.arrows.size());
  // Label, CFRAME and arrows must agree at every stop. Scenes count from 1 and the rows from 0, so
  // scene 3 is checked against arrows[2].
  const auto expectScene = [&](int scene) {
    EXPECT_EQ(w.levelClip().currentLabel(), sceneLabel(scene));
    EXPECT_EQ(w.tables().CFRAME, scene);
    EXPECT_EQ(w.arrows(), c.arrows[static_cast<std::size_t>(scene - 1)]) << "scene " << scene;
  };
  expectScene(1);
  for (int s = 2; s <= last; ++s) {
    // The play count is a running total, so it is read before each tap and must grow by exactly
    // one.
    const int clicks = w.sound.playCount("Button");
    w.tap("RightBtn");
    EXPECT_EQ(w.sound.playCount("Button"), clicks + 1);
    expectScene(s);
  }
  // The first walk ends on the last scene, so the way back starts one below it: with four rows it
  // goes right to 2, 3, 4 and then left to 3, 2, 1.
  for (int s = last - 1; s >= 1; --s) {
    w.tap("LeftBtn");
    expectScene(s);
  }
}

INSTANTIATE_TEST_SUITE_P(BothLevels, SceneGraph,
                         ::testing::Values(GraphCase{1, {{0, 1, 0, 0}, {1, 1, 0, 0}, {1, 1, 0, 0}, {1, 0, 0, 0}}},
                                           GraphCase{2,
                                                     {{0, 1, 0, 0},
                                                      {1, 1, 0, 0},
                                                      {1, 1, 0, 0},
                                                      {1, 1, 0, 0},
                                                      {1, 0, 0, 0}}}),
                         [](const auto& p) { return "Level" + std::to_string(p.param.level); });

// A level of more than five scenes: every scene has its frame action, the sixth and seventh too.
TEST(SceneGraph, ALevelOfSevenScenesSetsUpEachOfThem) {
  // The world works on this object rather than on one of the built-in configs, so it is declared
  // before the world and outlives it.
  LevelConfig config = level2Config();
  config.BTN_Array = {{0, 1, 0, 0}, {1, 1, 0, 0}, {1, 1, 0, 0}, {1, 1, 0, 0}, {1, 1, 0, 0}, {1, 1, 0, 0}, {1, 0, 0, 0}};
  // Each row names the neighbour's label in the arrows' order, left then right, and is empty where
  // BTN_Array has a 0: scene 2 goes to a1 or a3, scene 7 only to a6.
  config.Btn_Nav_Array = {{{"", "a2", "", ""}}, {{"a1", "a3", "", ""}}, {{"a2", "a4", "", ""}}, {{"a3", "a5", "", ""}},
                          {{"a4", "a6", "", ""}}, {{"a5", "a7", "", ""}}, {{"a6", "", "", ""}}};
  // The fixture art looks up scenePickups for every scene it builds, so the list needs an entry
  // for each of the seven.
  config.scenePickups.resize(7);
  config = withCloseUps(config);
  SceneWorld w(config);
  w.newGame();
  for (int s = 2; s <= 7; ++s) {
    w.tap("RightBtn");
    EXPECT_EQ(w.levelClip().currentLabel(), sceneLabel(s));
    EXPECT_EQ(w.tables().CFRAME, s) << "scene " << s << " was set up";
    EXPECT_EQ(w.arrows(), (s == 7 ? std::vector<int>{1, 0, 0, 0} : std::vector<int>{1, 1, 0, 0})) << "scene " << s;
  }
}

// The parameter is the level number. Each test gets a world of its own, already in scene 1 of a
// new game.
class ZoomViews : public ::testing::TestWithParam<int> {
 protected:
  SceneWorld w{GetParam()};
  void SetUp() override { w.newGame(); }
};

TEST_P(ZoomViews, OpeningRaisesTheViewAndDownPutsItBack) {
  Clip& room = *w.at("Clip1");
  Clip& m1 = w.zoomView(1, 1);
  const int index = room.childIndex(m1);
  // The view must start below the top, or raising it would change nothing and the check after the
  // tap would prove nothing.
  ASSERT_LT(index, room.numChildren() - 1);
  w.tap("Clip1/m1");
  EXPECT_EQ(m1.currentFrame(), 2);
  EXPECT_EQ(room.childIndex(m1), room.numChildren() - 1);
  EXPECT_EQ(w.arrows(), (std::vector<int>{0, 0, 0, 1}));
  EXPECT_EQ(w.tables().GME_TOPCOUNT, 1);
  // GME_ID keeps the index the view had before it was raised, which is the place Down has to
  // return it to.
  EXPECT_EQ(w.tables().GME_ID, index);
  EXPECT_FALSE(m1.hasTapHandlers());

  w.tap("DownBtn");
  EXPECT_EQ(m1.currentFrame(), 1);
  EXPECT_EQ(room.childIndex(m1), index);
  EXPECT_EQ(w.arrows(), (std::vector<int>{0, 1, 0, 0}));
  EXPECT_EQ(w.tables().GME_TOPCOUNT, 0);
  EXPECT_EQ(w.tables().GME_ID, 0);
  EXPECT_TRUE(m1.hasTapHandlers()) << "the scene set-up arms it again";
}

TEST_P(ZoomViews, DownLeavesASubViewFirstThenTheCloseUp) {
  w.tap("Clip1/m2");
  // The inner clip exists only on the zoom view's open frame, so it can be looked up only after
  // the tap.
  Clip& inner = *w.at(w.innerPath(2));
  int restings = 0;
  w.step([&] {
    inner.bindLabel("a1", [&] {
      ++restings;
      inner.stopAt("a1");
    });
  });
  // The inner clip is already at a1 when the action is bound, so a run caused by the binding
  // itself is discarded and only the one caused by Down counts.
  restings = 0;
  w.step([&] {
    // This puts the close-up into its sub-view by hand: DOWN_CLIP names the clip the next Down
    // sends back to rest, and a4 is the sub-view's frame.
    w.probe().scenes().DOWN_CLIP = inner.weak_from_this();
    inner.stopAt("a4");
  });
  w.tap("DownBtn");
  EXPECT_EQ(inner.currentLabel(), "a1");
  EXPECT_EQ(restings, 1) << "the resting label's action restores the inner clip";
  EXPECT_EQ(w.zoomView(1, 2).currentFrame(), 2) << "the close-up stays open";
  EXPECT_EQ(w.arrows(), (std::vector<int>{0, 0, 0, 1}));
  // With DOWN_CLIP empty again, the second Down closes the close-up instead of returning to the
  // inner clip.
  EXPECT_TRUE(w.probe().scenes().DOWN_CLIP.expired());

  w.tap("DownBtn");
  EXPECT_EQ(w.zoomView(1, 2).currentFrame(), 1);
  EXPECT_EQ(w.arrows(), (std::vector<int>{0, 1, 0, 0}));
}

TEST_P(ZoomViews, DownWithNothingOpenDoesNothing) {
  // DownBtn is hidden in scene 1 with no view open, so both methods are called directly.
  w.run([](Level& l) { l.scenes().DownBtn_fun(); });
  w.run([](Level& l) { l.scenes().DOWN_SET_FUN(); });
  EXPECT_EQ(w.arrows(), (std::vector<int>{0, 1, 0, 0}));
  EXPECT_EQ(w.levelClip().currentLabel(), "a1");
}

TEST_P(ZoomViews, AViewWhoseConditionsHoldWhileOpenClosesAndStopsOpening) {
  // Level 1 scene 1 zoom view 1 finishes with item 1 taken; level 2's with items 1 and 2.
  w.tap("Clip1/m1");
  w.t().OBJECTTAKE_ARR[1] = 1;
  w.t().OBJECTTAKE_ARR[2] = 1;
  EXPECT_EQ(w.tables().COMPLETE_ARR[1][1], 0) << "nothing is checked while a view is open";
  w.tap("DownBtn");
  EXPECT_EQ(w.zoomView(1, 1).currentFrame(), 1);
  EXPECT_EQ(w.tables().COMPLETE_ARR[1][1], 1);
  EXPECT_FALSE(w.zoomView(1, 1).hasTapHandlers());
  // The second view is the control: closing arms the scene's views again and leaves out only the
  // finished one.
  EXPECT_TRUE(w.zoomView(1, 2).hasTapHandlers());
}

TEST_P(ZoomViews, OneConditionOfTwoLeavesTheViewOpenable) {
  // Level 1 scene 4 zoom view 3 needs items 16 and 17; level 2 scene 1 zoom view 1 items 1 and 2.
  const int scene = GetParam() == 1 ? 4 : 1;
  // This is the first item of the pair; the second is item + 1, so 16 and 17 or 1 and 2.
  const int item = GetParam() == 1 ? 16 : 1;
  const int k = GetParam() == 1 ? 3 : 1;
  w.t().OBJECTTAKE_ARR[static_cast<std::size_t>(item)] = 1;
  for (int s = 1; s < scene; ++s) w.tap("RightBtn");
  w.run([&](Level& l) { l.scenes().ZOOM_CHECK_FUN(scene, k); });
  EXPECT_EQ(w.tables().COMPLETE_ARR[static_cast<std::size_t>(scene)][static_cast<std::size_t>(k)], 0);
  w.t().OBJECTTAKE_ARR[static_cast<std::size_t>(item + 1)] = 1;
  w.run([&](Level& l) { l.scenes().ZOOM_CHECK_FUN(scene, k); });
  EXPECT_EQ(w.tables().COMPLETE_ARR[static_cast<std::size_t>(scene)][static_cast<std::size_t>(k)], 1);
  // Level 1 has four scenes and level 2 five, so 9 is out of range for both, and the call only has
  // to return.
  w.run([&](Level& l) { l.scenes().ZOOM_CHECK_FUN(9, 1); });  // a scene the level does not have
}

TEST_P(ZoomViews, TheOpenActionSeesTheLevelsOrderOfOpening) {
  // -1 means the action never ran, which keeps that case apart from a real 0.
  int seenTop = -1, seenIndex = -1;
  w.probe().addZoomShot(1, [&] {
    Clip* m3 = w.at("Clip1/m3");
    // The action runs after the routine has returned, so it takes its own copy of the pointer m3;
    // the test's variables outlive it and are captured by reference.
    m3->bindLabel("a2", [&, m3] {
      m3->stopAt("a2");
      seenTop = w.tables().GME_TOPCOUNT;
      seenIndex = m3->parent()->childIndex(*m3);
    });
  });
  w.tap("RightBtn");
  w.tap("LeftBtn");  // the set-up binds the routine's actions
  Clip& room = *w.at("Clip1");
  const int before = room.childIndex(*w.at("Clip1/m3"));
  w.tap("Clip1/m3");
  if (GetParam() == 1) {
    EXPECT_EQ(seenTop, 0) << "level 1 opens the view before it records it";
    EXPECT_EQ(seenIndex, before);
  } else {
    EXPECT_EQ(seenTop, 3);
    EXPECT_EQ(seenIndex, room.numChildren() - 1);
  }
  EXPECT_EQ(w.tables().GME_TOPCOUNT, 3);
}

TEST_P(ZoomViews, DownSetFunClosesASolvedCloseUpInTheLevelsForm) {
  w.tap("Clip1/m1");
  std::vector<int> inside;
  w.run([&](Level& l) {
    l.scenes().DOWN_SET_FUN();
    // The arrows are read before the run ends, which is the only moment the levels differ; after
    // it both show the scene's own arrows.
    inside = w.arrows();
  });
  if (GetParam() == 1)
    EXPECT_EQ(inside, (std::vector<int>{0, 0, 0, 1})) << "level 1 sets the scene up after the call";
  else
    EXPECT_EQ(inside, (std::vector<int>{0, 1, 0, 0})) << "level 2 sets the scene up inside the call";
  EXPECT_EQ(w.arrows(), (std::vector<int>{0, 1, 0, 0}));
  EXPECT_EQ(w.zoomView(1, 1).currentFrame(), 1);
  EXPECT_EQ(w.tables().GME_TOPCOUNT, 0);
  EXPECT_TRUE(w.zoomView(1, 1).hasTapHandlers());
}

TEST_P(ZoomViews, ContinueReopensTheSavedCloseUpAndDownReturnsItToItsPlace) {
  // Both worlds share this device, so the second reads what the first saved.
  auto device = w.stores.sharedDevice();
  w.tap("RightBtn");
  Clip& room = *w.at("Clip2");
  // The index is read before the tap, because opening moves the view to the top. It can be
  // compared with the second world's since both build the scene from the same art.
  const int index = room.childIndex(*w.at("Clip2/m3"));
  w.tap("Clip2/m3");
  w.run([](Level& l) { l.SAVE_FUN(); });

  SceneWorld again(GetParam(), device);
  int opened = 0;
  // The routine has to be in place before continue is tapped, because that tap sets scene 2 up.
  again.probe().addZoomShot(2, [&] {
    Clip* m3 = again.at("Clip2/m3");
    m3->bindLabel("a2", [&, m3] {
      ++opened;
      m3->stopAt("a2");
    });
  });
  again.tap("loadbtn");
  Clip& room2 = *again.at("Clip2");
  Clip& m3 = *again.at("Clip2/m3");
  EXPECT_EQ(again.levelClip().currentLabel(), "a2");
  EXPECT_EQ(m3.currentFrame(), 2);
  EXPECT_EQ(opened, 1) << "the open frame's action runs once its routine binds it";
  EXPECT_EQ(room2.childIndex(m3), room2.numChildren() - 1);
  EXPECT_EQ(again.arrows(), (std::vector<int>{0, 0, 0, 1}));
  EXPECT_FALSE(again.at("Clip2/m1")->hasTapHandlers()) << "the other views wait for the close-up to close";

  again.tap("DownBtn");
  EXPECT_EQ(room2.childIndex(m3), index);
  EXPECT_EQ(m3.currentFrame(), 1);
  EXPECT_TRUE(again.at("Clip2/m1")->hasTapHandlers());
  EXPECT_EQ(again.arrows(), (std::vector<int>{1, 1, 0, 0}));
}

TEST_P(ZoomViews, ContinueWithNoViewOpenShowsTheSceneView) {
  auto device = w.stores.sharedDevice();
  // Two taps lead to scene 3, which has neighbours on both sides in either level, so one set of
  // expected arrows serves both.
  w.tap("RightBtn");
  w.tap("RightBtn");
  w.run([](Level& l) { l.SAVE_FUN(); });
  SceneWorld again(GetParam(), device);
  again.tap("loadbtn");
  EXPECT_EQ(again.levelClip().currentLabel(), "a3");
  EXPECT_EQ(again.arrows(), (std::vector<int>{1, 1, 0, 0}));
  EXPECT_TRUE(again.at("Clip3/m1")->hasTapHandlers());
}

TEST_P(ZoomViews, SetUpOffersPickupsOnTheLevelsSideOfTheZoomRoutines) {
  // Level 1 scene 1 has item 5 lying, level 2 scene 3 items 24 and 23.
  const int scene = GetParam() == 1 ? 1 : 3;
  const std::string pickup = GetParam() == 1 ? "Clip1/obj5_0" : "Clip3/obj24_0";
  // -1 means the routine never ran, 0 that it found the pickup not yet armed, 1 that it found it
  // armed.
  int armedWhenRoutineRan = -1;
  w.probe().addZoomShot(scene, [&] { armedWhenRoutineRan = w.at(pickup)->hasTapHandlers() ? 1 : 0; });
  for (int s = 1; s < scene; ++s) w.tap("RightBtn");
  // Scene 1 was set up by the new game, before the routine was added, so it has to be left and
  // entered again. Scene 3 is first reached by the walk above.
  if (scene == 1) {
    w.tap("RightBtn");
    w.tap("LeftBtn");
  }
  EXPECT_EQ(armedWhenRoutineRan, GetParam() == 1 ? 1 : 0);
  EXPECT_TRUE(w.at(pickup)->hasTapHandlers());
}

TEST_P(ZoomViews, ArrowClicksAreSilentWhileEffectsAreOff) {
  w.tap("MUTE_BTN");
  w.tap("MuteMc/e_snd");
  w.tap("MuteMc/cls");
  // The count is taken after the mute panel's taps, so that only the arrow's tap can change it.
  const int clicks = w.sound.playCount("Button");
  w.tap("RightBtn");
  EXPECT_EQ(w.levelClip().currentLabel(), "a2");
  EXPECT_EQ(w.sound.playCount("Button"), clicks);
}

TEST_P(ZoomViews, OnlyLevel2sFirstSceneLeavesTheControlsAsTheyAre) {
  // The controls' set-up puts the no-connection notice away; a notice left showing tells
  // whether the arrival ran it.
  w.tap("RightBtn");
  // The notice is shown only after the arrival in scene 2, whose own set-up would put it away, so
  // it is still up when scene 1 is entered.
  w.step([&] { w.at("popUp")->show(); });
  w.tap("LeftBtn");
  EXPECT_EQ(w.at("popUp")->visible(), GetParam() == 2);
  w.tap("RightBtn");
  EXPECT_FALSE(w.at("popUp")->visible());
}

INSTANTIATE_TEST_SUITE_P(BothLevels, ZoomViews, ::testing::Values(1, 2),
                         [](const auto& p) { return "Level" + std::to_string(p.param); });

// Level 1 only: the locked views, the armed target cleared by navigation, and the pot.
class Level1Scenes : public ::testing::Test {
 protected:
  SceneWorld w{1};
  void SetUp() override { w.newGame(); }
};

TEST_F(Level1Scenes, LockedViewsOpenOnlyOnceTheContentFreesThem) {
  w.tap("RightBtn");
  w.tap("RightBtn");
  EXPECT_FALSE(w.at("Clip3/m5")->hasTapHandlers());
  // A locked view starts with the same 1 in COMPLETE_ARR that a finished one gets, and either way
  // it is given no tap handlers.
  EXPECT_EQ(w.tables().COMPLETE_ARR[3][5], 1);
  w.tap("RightBtn");
  EXPECT_FALSE(w.at("Clip4/m9")->hasTapHandlers());
  EXPECT_EQ(w.tables().COMPLETE_ARR[4][9], 1);
  // The content frees scene 4's view and prepares the scene's views again.
  w.run([&](Level& l) {
    // The entry is cleared before the views are prepared, since a view still marked 1 would be
    // left without handlers.
    w.t().COMPLETE_ARR[4][9] = 0;
    l.scenes().ZOOM_CALL_FUN(*w.at("Clip4"), 4, 1, 9);
  });
  EXPECT_TRUE(w.at("Clip4/m9")->hasTapHandlers());
  w.tap("Clip4/m9");
  EXPECT_EQ(w.tables().GME_TOPCOUNT, 9);
}

TEST_F(Level1Scenes, ThePotIsGoneOnceFlag19IsSet) {
  w.tap("RightBtn");
  w.tap("RightBtn");
  EXPECT_TRUE(w.at("Clip3/pot")->visible());
  w.t().HIT_ARR[19] = 1;
  // Leaving and returning makes scene 3's set-up run with the flag set.
  w.tap("LeftBtn");
  w.tap("RightBtn");
  EXPECT_FALSE(w.at("Clip3/pot")->visible());
}

TEST_F(Level1Scenes, ArrivalsAndDownClearTheArmedTarget) {
  const auto arm = [&] {
    // The inner clip is there only while the close-up is open; once it has closed, the scene's own
    // clip stands in as the target's parent.
    Clip* inner = w.at("Clip1/m1/m1_1");
    w.probe().itemUse().HIT_ID = 5;
    w.probe().itemUse().HIT_PARENT_CLIP = inner ? inner->weak_from_this() : w.at("Clip1")->weak_from_this();
  };
  w.tap("Clip1/m1");
  arm();
  Clip& inner = *w.at("Clip1/m1/m1_1");
  w.step([&] {
    w.probe().scenes().DOWN_CLIP = inner.weak_from_this();
    inner.stopAt("a4");
  });
  w.tap("DownBtn");  // out of the sub-view
  EXPECT_EQ(w.probe().itemUse().HIT_ID, 0);
  EXPECT_TRUE(w.probe().itemUse().HIT_PARENT_CLIP.expired());
  // The first Down cleared the target, so it is armed again before each further step; otherwise
  // the later checks would pass without anything being cleared.
  arm();
  w.tap("DownBtn");  // out of the close-up
  EXPECT_EQ(w.probe().itemUse().HIT_ID, 0);
  EXPECT_TRUE(w.probe().itemUse().HIT_PARENT_CLIP.expired());
  arm();
  w.tap("RightBtn");  // another scene's set-up
  EXPECT_EQ(w.probe().itemUse().HIT_ID, 0);
  EXPECT_TRUE(w.probe().itemUse().HIT_PARENT_CLIP.expired());
}

}  // namespace
}  // namespace lockroom::test
