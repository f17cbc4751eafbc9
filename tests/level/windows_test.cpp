// The inspect windows of both levels on the game's real art: every window run through its
// pattern to its last view by taps and uses through the hit test, reopening at that view, the
// revealed item taken with the automatic removal, continue starting closed; and the cases where
// a window must do nothing, keep an item, or give back level 1's armed target.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "levels/level1/windows.h"
#include "levels/level2/windows.h"
#include "tests/level/level_world.h"

namespace lockroom::test {
namespace {

// 1000 / 24 is cut to 41, so the 1 added makes 42 ms: just over one frame at 24 frames a second
// and well short of two.
constexpr int kOneFrameMs = 1000 / 24 + 1;

bool contains(const std::vector<int>& list, int n) { return std::find(list.begin(), list.end(), n) != list.end(); }

struct WindowId {
  int level;
  int window;
};

// What the player does in a window, read off its chain: one entry per resting step that waits
// for a tap or a use, with the flag that marks it done.
struct PlayerStep {
  std::string spot;
  int item = 0;
  int flag = 0;
};

struct WindowPlay {
  std::vector<PlayerStep> steps;
  int viewedFlag = 0;          // a window whose looking is enough
  std::vector<int> revealed;   // offered at the last label
  std::string last;            // the last label
};

// The play is read from the level's own window chains, so the test follows a window when its steps
// change. The id has to name a window of that level, since the search result is used as it comes.
// chain refers into the local all, so what the caller needs is copied into play.
WindowPlay playOf(const WindowId& id) {
  const auto all = id.level == 1 ? level1Windows() : level2Windows();
  const auto found =
      std::find_if(all.begin(), all.end(), [&](const InspectWindow& w) { return w.window == id.window; });
  const StageChain& chain = found->chain;
  WindowPlay play;
  play.last = chain.label(chain.steps.size() - 1);
  for (std::size_t i = 0; i < chain.steps.size(); ++i) {
    const StageStep& step = chain.steps[i];
    // Asked of the chain and not of the step, because a tap carries no flag itself: in a tap, an
    // animation with flag 4 and a rest, the flag that marks the tap done is 4.
    const int flag = chain.skipOf(i).flag.number();
    if (const auto* tap = std::get_if<TapStep>(&step)) play.steps.push_back({tap->spot, 0, flag});
    if (const auto* use = std::get_if<UseStep>(&step)) play.steps.push_back({use->spot, use->item.number(), flag});
    if (const auto* own = std::get_if<OwnUseStep>(&step)) play.steps.push_back({own->spot, own->item.number(), flag});
    if (const auto* viewed = std::get_if<SubViewStep>(&step)) play.viewedFlag = viewed->flag.number();
    if (const auto* last = std::get_if<LastStep>(&step))
      for (ItemId n : last->reward) play.revealed.push_back(n.number());
  }
  return play;
}

std::vector<WindowId> everyWindow() {
  std::vector<WindowId> ids;
  for (const InspectWindow& w : level1Windows()) ids.push_back({1, w.window});
  for (const InspectWindow& w : level2Windows()) ids.push_back({2, w.window});
  return ids;
}

class EveryWindow : public ::testing::TestWithParam<WindowId> {
 protected:
  // The members are initialised from top to bottom and build on each other: item reads w.config
  // and last reads pattern, so they have to stay in this order.
  RealLevelWorld w{GetParam().level};
  const WindowPlay pattern = playOf(GetParam());
  const int item = w.config.GME_IN_WIN_ARR[static_cast<std::size_t>(GetParam().window)].number();
  const std::string last = pattern.last;

  void SetUp() override {
    w.newGame();
    // The window's item goes in with the items its steps use, so that each step can be played. The
    // revealed items are left out, since the window has to give them.
    std::vector<int> held{item};
    for (const PlayerStep& s : pattern.steps)
      if (s.item) held.push_back(s.item);
    w.holding(held);
  }
  // The window's item held aside, as its removal condition would: every revealed item taken.
  bool removedWhenRevealedTaken() const {
    const InWindowRemoval& r = w.config.GME_IN_WIN_OBJ_ARR[static_cast<std::size_t>(GetParam().window)];
    // A window with no removal kinds, or whose first kind is not 0, is expected to leave its item
    // in the panel.
    return !r.kinds.empty() && r.kinds[0] == 0;
  }
};

TEST_P(EveryWindow, RunsItsPatternToItsLastViewAndOpensThereAgain) {
  const int win = GetParam().window;
  w.pressIcon(item);
  ASSERT_EQ(w.window()->currentLabel(), sceneLabel(win));
  EXPECT_TRUE(w.at("CloseBtn")->shownOnStage());
  EXPECT_EQ(w.md(item)->currentFrame(), 1) << "opening leaves the item unselected";

  for (std::size_t i = 0; i < pattern.steps.size(); ++i) {
    const PlayerStep& step = pattern.steps[i];
    SCOPED_TRACE("step " + std::to_string(i + 1));
    // Each player step is followed by one animation, so the rests have odd labels: a1 for i = 0,
    // a3 for i = 1, a5 for i = 2.
    EXPECT_EQ(w.inner(win)->currentLabel(), sceneLabel(static_cast<int>(2 * i + 1)));
    EXPECT_TRUE(w.inputOn());
    EXPECT_EQ(w.flag(step.flag), 0);
    if (step.item) w.pressIcon(step.item);
    w.tap(w.innerPath(win) + "/" + step.spot);
    // One frame only, so that the checks below fall while the animation still runs. The flag and
    // the panel have to change as it starts, not when it ends.
    w.wait(kOneFrameMs);
    EXPECT_EQ(w.flag(step.flag), 1);
    EXPECT_FALSE(w.inputOn()) << "the animation takes no taps";
    if (step.item) {
      EXPECT_FALSE(contains(w.panel(), step.item)) << "the used item leaves the panel";
    }
    w.settle();
  }
  EXPECT_EQ(w.inner(win)->currentLabel(), last);
  EXPECT_TRUE(w.inputOn());
  // With no player steps, opening the window is all that has happened, so the opening itself must
  // have set the flag.
  if (pattern.steps.empty()) {
    EXPECT_EQ(w.flag(pattern.viewedFlag), 1) << "viewing is enough";
  }
  for (int n : pattern.revealed) EXPECT_TRUE(w.at(w.innerPath(win) + "/obj" + std::to_string(n) + "_0")->shownOnStage());

  // Closed and opened again: straight at the last view, the revealed items still there.
  w.tap("CloseBtn");
  EXPECT_EQ(w.window()->currentLabel(), "empty");
  EXPECT_FALSE(w.at("CloseBtn")->visible());
  w.pressIcon(item);
  ASSERT_EQ(w.window()->currentLabel(), sceneLabel(win));
  EXPECT_EQ(w.inner(win)->currentLabel(), last);
  EXPECT_TRUE(w.inputOn());

  for (int n : pattern.revealed) {
    w.tap(w.innerPath(win) + "/obj" + std::to_string(n) + "_0");
    EXPECT_TRUE(w.taken(n));
    // Checked before settle, so the window's item has to go with the tap itself.
    EXPECT_EQ(contains(w.panel(), item), !removedWhenRevealedTaken()) << "removed at once when its condition holds";
    w.settle();
    EXPECT_EQ(w.panel().front(), n);
  }
  EXPECT_EQ(w.window()->currentLabel(), sceneLabel(win)) << "the window stays open on its last view";
  EXPECT_EQ(w.inner(win)->currentLabel(), last);
}

TEST_P(EveryWindow, AContinuedGameStartsClosedAndTheWindowRebuildsFromTheFlags) {
  const int win = GetParam().window;
  w.pressIcon(item);
  for (const PlayerStep& step : pattern.steps) {
    if (step.item) w.pressIcon(step.item);
    w.tap(w.innerPath(win) + "/" + step.spot);
    w.settle();
  }
  ASSERT_EQ(w.inner(win)->currentLabel(), last);
  // The game is saved with the window open at its last view. That open window is not carried over:
  // it comes back closed, and opening it has to find the last label again.
  w.saveAndContinue();
  EXPECT_EQ(w.window()->currentLabel(), "empty");
  EXPECT_FALSE(w.at("CloseBtn")->visible());
  w.pressIcon(item);
  ASSERT_EQ(w.window()->currentLabel(), sceneLabel(win));
  EXPECT_EQ(w.inner(win)->currentLabel(), last);
  for (int n : pattern.revealed) EXPECT_TRUE(w.at(w.innerPath(win) + "/obj" + std::to_string(n) + "_0")->shownOnStage());
}

INSTANTIATE_TEST_SUITE_P(Windows, EveryWindow, ::testing::ValuesIn(everyWindow()),
                         [](const ::testing::TestParamInfo<WindowId>& param) {
                           return "Level" + std::to_string(param.param.level) + "Window" + std::to_string(param.param.window);
                         });

// --- uses that must not happen ---

struct WrongUse {
  int level;
  int window;
  std::vector<int> held;  // the window's item first
  int selected;           // 0: nothing selected
};

class WindowUse : public ::testing::TestWithParam<WrongUse> {};

TEST_P(WindowUse, AnotherItemOrNoneOnTheUseSpotChangesNothing) {
  const WrongUse& c = GetParam();
  RealLevelWorld w{c.level};
  w.newGame();
  w.holding(c.held);
  w.pressIcon(c.held.front());
  // Pressed only after the window is open, because opening it deselects the icons and would undo
  // an earlier selection.
  if (c.selected) w.pressIcon(c.selected);
  const std::vector<int> before = w.panel();
  const std::string rest = w.inner(c.window)->currentLabel();
  w.tap(w.innerPath(c.window) + "/hitMc");
  w.settle();
  EXPECT_EQ(w.panel(), before);
  EXPECT_EQ(w.inner(c.window)->currentLabel(), rest);
  EXPECT_TRUE(w.inputOn());
  if (c.selected) {
    EXPECT_EQ(w.md(c.selected)->currentFrame(), 2) << "the selection stays";
  }
  // No step may count as done. For level 2 window 1, flags 31 and 32 both stay 0 when the water,
  // item 32, is offered before the seed, item 27.
  for (const PlayerStep& s : playOf({c.level, c.window}).steps) EXPECT_EQ(w.flag(s.flag), 0);
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowUse,
                         ::testing::Values(WrongUse{1, 3, {9, 14}, 14}, WrongUse{1, 3, {9, 2}, 0},
                                           // The water before the seed is not taken.
                                           WrongUse{2, 1, {11, 27, 32}, 32}, WrongUse{2, 6, {8, 7}, 7},
                                           WrongUse{2, 7, {22, 28}, 0}));

// --- single cases ---

TEST(Windows, Level1Window1SetsFlag46AndNothingElse) {
  RealLevelWorld w{1};
  w.newGame();
  w.holding({12, 4});
  const std::vector<int> flagsBefore = w.t().HIT_ARR;
  w.pressIcon(12);
  EXPECT_EQ(w.flag(46), 1);
  // The whole table is compared, not just flag 46, so a window that sets some other flag as well
  // fails.
  std::vector<int> expected = flagsBefore;
  expected[46] = 1;
  EXPECT_EQ(w.t().HIT_ARR, expected) << "flag 46 only";
  EXPECT_TRUE(w.at("InWind/in_1/tune")->shownOnStage()) << "the tune is on the page";
  w.tap("CloseBtn");
  w.pressIcon(12);
  EXPECT_EQ(w.t().HIT_ARR, expected);
  EXPECT_EQ(w.panel(), (std::vector<int>{12, 4})) << "looking at the sheet keeps it";
}

TEST(Windows, Level1Window3OpensOnlyWhileClosedAndThenTheItemIsSelected) {
  RealLevelWorld w{1};
  w.newGame();
  w.holding({9, 4});
  // Selected first, so that opening the window has something to deselect.
  w.pressIcon(4);
  w.pressIcon(9);
  EXPECT_EQ(w.window()->currentLabel(), "a3");
  EXPECT_TRUE(w.at("CloseBtn")->shownOnStage());
  EXPECT_EQ(w.md(9)->currentFrame(), 1);
  EXPECT_EQ(w.md(4)->currentFrame(), 1) << "opening deselects every icon";
  // The same press now has another meaning: with the window already open it selects item 9, whose
  // icon moves to frame 2, and the window stays as it is.
  w.pressIcon(9);
  EXPECT_EQ(w.md(9)->currentFrame(), 2) << "with the window open the press selects";
  EXPECT_EQ(w.window()->currentLabel(), "a3");
}

TEST(Windows, Level1ArmedTargetSurvivesAWindowWithATargetOfItsOwn) {
  RealLevelWorld w{1};
  w.newGame();
  w.holding({9, 12});
  auto& probe = w.probe<Level1>();
  Clip* scene = w.at("Clip1");
  ASSERT_NE(scene, nullptr);
  // Set by hand through the probe. The pointer is weak and does not keep the clip alive, so the
  // checks below lock it and compare addresses.
  probe.itemUse().HIT_PARENT_CLIP = scene->weak_from_this();  // a close-up's target armed beneath

  w.pressIcon(9);
  EXPECT_EQ(probe.itemUse().HIT_PARENT_CLIP.lock().get(), w.inner(3)) << "window 3 arms its own target";
  // The target beneath is put aside here while the window has its own. Closing puts it back and
  // clears this copy.
  EXPECT_EQ(probe.window().TEMP_HIT_PARENT_CLIP.lock().get(), scene);
  w.tap("CloseBtn");
  EXPECT_EQ(probe.itemUse().HIT_PARENT_CLIP.lock().get(), scene);
  EXPECT_EQ(probe.window().TEMP_HIT_PARENT_CLIP.lock(), nullptr);

  // The copy was cleared by the first close, so closing this window must not put an empty pointer
  // over the armed target.
  w.pressIcon(12);
  w.tap("CloseBtn");
  EXPECT_EQ(probe.itemUse().HIT_PARENT_CLIP.lock().get(), scene);
}

TEST(Windows, Level2Window1TakesTheSeedThenTheWaterAndKeepsTheFlask) {
  RealLevelWorld w{2};
  w.newGame();
  w.holding({32, 27, 11});
  w.pressIcon(11);
  w.pressIcon(27);
  w.tap("InWind/in_1/hitMc");
  w.settle();
  EXPECT_EQ(w.flag(31), 1);
  EXPECT_EQ(w.inner(1)->currentLabel(), "a3");
  w.pressIcon(32);
  w.tap("InWind/in_1/hitMc");
  // After one frame the clip is in the second animation, a4. Starting over from a1 or a2 for the
  // second use would fail here.
  w.wait(kOneFrameMs);
  EXPECT_EQ(w.inner(1)->currentLabel(), "a4") << "it plays on from where it rests";
  EXPECT_FALSE(w.inputOn());
  w.settle();
  EXPECT_EQ(w.flag(32), 1);
  EXPECT_EQ(w.inner(1)->currentLabel(), "a5");
  EXPECT_EQ(w.panel(), (std::vector<int>{11}));
  EXPECT_TRUE(w.at("InWind/in_1/clue")->shownOnStage()) << "the grown sunflower is the clue";
}

TEST(Windows, Level2Windows9And10SetTheirFlagsByBeingOpened) {
  RealLevelWorld w{2};
  w.newGame();
  w.holding({17, 2});
  w.pressIcon(17);
  EXPECT_EQ(w.flag(40), 1);
  // The window of item 2 has not been opened yet, so its flag must still be clear.
  EXPECT_EQ(w.flag(41), 0);
  w.tap("CloseBtn");
  w.pressIcon(2);
  EXPECT_EQ(w.flag(41), 1);
  EXPECT_EQ(w.panel(), (std::vector<int>{17, 2})) << "neither is removed by being looked at";
}

}  // namespace
}  // namespace lockroom::test
