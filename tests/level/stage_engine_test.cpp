// The stage engine's step kinds, one table: each case declares one close-up (zoom view 1 of
// scene 1) on the small scenes of scene_world.h, opens it with the flags and items it starts
// with, plays what the player does and checks where the inner clip stands, which flags are set,
// whether taps reach the game and what is left in the panel.
//
//   inner m1_1:  a1 rest (frame 1) | a2 animation (2..3) | a3 rest, obj7_0 (4) | a4 sub-view (5)

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "level/stage_engine.h"
#include "tests/level/scene_world.h"

namespace lockroom::test {
namespace {

constexpr FlagId kFlag{38};  // a flag no content of the fixture touches
constexpr FlagId kOther{39};
constexpr ItemId kItem{4};
constexpr int kHeld = kItem.number();

const std::string kInner = "Clip1/m1/m1_1";

// Each field has a default, so a case names only what matters to it, in field order as designated
// initialisers require. The defaults are still checked: a case without panel expects an empty
// panel, and one without flagsAfter expects kFlag and kOther both clear.
struct StepCase {
  std::string name = {};
  int level = 1;
  std::vector<StageStep> steps = {};
  std::vector<FlagId> flagsBefore = {};  // set before the close-up opens
  std::vector<int> holding = {};      // items in the panel
  std::function<void(SceneWorld&)> play = {};
  std::string label = {};             // where the inner clip stands at the end; empty: closed
  std::vector<FlagId> flagsAfter = {};   // set at the end (and no other of kFlag, kOther)
  bool inputOn = true;
  std::vector<int> panel = {};        // the panel at the end
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

// The half second lets the animation of frames 2 and 3 run out, so the checks see the clip at its
// next rest. A case that wants to see the animation itself calls w.tap without the wait.
void tapSpot(SceneWorld& w, const std::string& spot) {
  w.tap(kInner + "/" + spot);
  w.wait(500);
}

// The press selects the item and the tap then uses it. Holding the item is not enough: in
// SharedUseWithoutTheItemDoesNothing item 4 is in the panel, but item 1 is selected and the use is
// refused.
void useItemOn(SceneWorld& w, const std::string& spot) {
  w.press("PAN_MC/CONT_MC/md" + std::to_string(kHeld));
  tapSpot(w, spot);
}

// For cases where opening the close-up already decides the result. An empty play would throw
// std::bad_function_call when the test calls it.
void nothing(SceneWorld&) {}

class StepKinds : public ::testing::TestWithParam<StepCase> {
 protected:
  // The order counts. The level's config replaces the whole member, so the content pointer is set
  // after it, and withCloseUps gets the config only once that pointer leads to the declared
  // close-up.
  void SetUp() override {
    const StepCase& c = GetParam();
    content.closeUps.push_back(std::move(CloseUp(1, 1).stages(c.steps)));
    config = c.level == 1 ? level1Config() : level2Config();
    config.content = &content;
    config = withCloseUps(config);
  }
  // config keeps a pointer to this member, so it has to outlive every world built from config. The
  // test's world is a local of the test body and is gone before the fixture.
  LevelContent content;
  LevelConfig config;
};

TEST_P(StepKinds, RunsAsDeclared) {
  const StepCase& c = GetParam();
  SceneWorld w(config);
  w.newGame();
  // Flags and items are written straight into the tables, and before the tap on m1, since the
  // close-up chooses the label it opens at from the flags: with kFlag set, the tap chain opens at
  // a3 instead of a1.
  w.run([&](Level& l) {
    for (FlagId f : c.flagsBefore) w.t().HIT_ARR[static_cast<std::size_t>(f.number())] = 1;
    for (int n : c.holding) w.t().OBJECTTAKE_ARR[static_cast<std::size_t>(n)] = 1;
    w.t().GAME_Arr = c.holding;
    l.inventory().OBJ_ARRANGE_FUN();
  });
  w.tap("Clip1/m1");
  c.play(w);
  // A closed view is read off the outer clip, which is back on frame 1, as the inner clip may no
  // longer be there to ask.
  if (c.label.empty()) {
    EXPECT_EQ(w.at("Clip1/m1")->currentFrame(), 1) << "the close-up has closed";
  } else {
    const Clip* inner = w.at(kInner);
    ASSERT_NE(inner, nullptr) << "the close-up is closed";
    EXPECT_EQ(inner->currentLabel(), c.label);
  }
  // Both flags are compared both ways, so a flag set by mistake fails as surely as one left clear.
  // Flags from flagsBefore stay set and must be listed in flagsAfter again.
  for (FlagId f : {kFlag, kOther}) {
    const bool expected = std::find(c.flagsAfter.begin(), c.flagsAfter.end(), f) != c.flagsAfter.end();
    EXPECT_EQ(w.level->flag(f.number()), expected ? 1 : 0) << describe(f);
  }
  EXPECT_EQ(w.stage.inputOn(), c.inputOn);
  // Order counts too: a refused use with {1, 4} in the panel must leave exactly {1, 4}, while
  // using item 4 out of {4, 1} leaves {1}.
  EXPECT_EQ(w.tables().GAME_Arr, c.panel);
}

// The steps stand at a1, a2, a3 in turn. In the first case the clip rests at a1, the tap sends it
// to a2, where the animation sets kFlag, and it comes to rest at a3. Cases whose flag is set
// beforehand show what the close-up does when the step is already done.
const std::vector<StepCase> kCases{
    {.name = "TapPlaysOnToTheNextRest",
     .steps = {tapStage("clickmc", "T", "a2"), animationStage(kFlag), lastStage()},
     .play = [](SceneWorld& w) { tapSpot(w, "clickmc"); },
     .label = "a3",
     .flagsAfter = {kFlag}},
    {.name = "TapDoneOpensAfterItsAnimation",
     .steps = {tapStage("clickmc", "T", "a2"), animationStage(kFlag), lastStage()},
     .flagsBefore = {kFlag},
     .play = nothing,
     .label = "a3",
     .flagsAfter = {kFlag}},
    {.name = "AnimationTakesNoTaps",
     .steps = {tapStage("clickmc", "T", "a2"), animationStage(kFlag), lastStage()},
     .play = [](SceneWorld& w) { w.tap(kInner + "/clickmc"); },
     .label = "a2",
     .flagsAfter = {kFlag},
     .inputOn = false},
    {.name = "SubViewEntryStopsAtTheSubViewWhichSetsItsFlag",
     .steps = {subViewEntryStage("clickmc", "E", "a4"), animationStage(), lastStage(), subViewStage(kOther)},
     .play = [](SceneWorld& w) { tapSpot(w, "clickmc"); },
     .label = "a4",
     .flagsAfter = {kOther}},
    {.name = "DownLeavesTheSubViewForTheFirstRest",
     .steps = {subViewEntryStage("clickmc", "E", "a4"), animationStage(), lastStage(), subViewStage(kOther)},
     .play =
         [](SceneWorld& w) {
           // The entry goes straight to a4, past the animation at a2 and the rest at a3, and the
           // sub-view sets kOther there.
           tapSpot(w, "clickmc");
           w.tap("DownBtn");
         },
     .label = "a1",
     .flagsAfter = {kOther}},
    {.name = "SharedUseTakesTheSelectedItem",
     .steps = {itemUseStage("hitMc", kItem), animationStage(kFlag), lastStage()},
     .holding = {kHeld, 1},
     .play = [](SceneWorld& w) { useItemOn(w, "hitMc"); },
     .label = "a3",
     .flagsAfter = {kFlag},
     .panel = {1}},
    {.name = "SharedUseWithoutTheItemDoesNothing",
     .steps = {itemUseStage("hitMc", kItem), animationStage(kFlag), lastStage()},
     .holding = {1, kHeld},
     .play =
         [](SceneWorld& w) {
           // Item 1 is selected although item 4 is held as well. The spot wants item 4, so the
           // clip stays at a1, kFlag stays clear and the panel keeps both items.
           w.press("PAN_MC/CONT_MC/md1");
           tapSpot(w, "hitMc");
         },
     .label = "a1",
     .panel = {1, kHeld}},
    {.name = "OwnUseSetsItsFlagAndPlaysOn",
     .level = 2,
     .steps = {ownUseStage("hitMc", "HITFUN", kItem, kFlag, "a2"), animationStage(), lastStage()},
     .holding = {kHeld},
     .play = [](SceneWorld& w) { useItemOn(w, "hitMc"); },
     .label = "a3",
     .flagsAfter = {kFlag}},
    {.name = "OwnUseDoneOpensAfterItsAnimation",
     .level = 2,
     .steps = {ownUseStage("hitMc", "HITFUN", kItem, kFlag, "a2"), animationStage(), lastStage()},
     .flagsBefore = {kFlag},
     .holding = {kHeld},
     .play = nothing,
     .label = "a3",
     .flagsAfter = {kFlag},
     .panel = {kHeld}},
    {.name = "SolvedFaceOpensAfterItsAnimation",
     .steps = {faceStage([](StageEngine&, Clip&) { ADD_FAILURE() << "a solved face is not armed"; }, {}, kOther),
               animationStage(), lastStage()},
     .flagsBefore = {kOther},
     .play = nothing,
     .label = "a3",
     .flagsAfter = {kOther}},
    {.name = "FaceArmsItsPieces",
     .steps = {faceStage([](StageEngine& engine, Clip&) { engine.setFlag(kOther); }, {}), animationStage(),
               lastStage()},
     .play = nothing,
     .label = "a1",
     .flagsAfter = {kOther}},
    {.name = "AnimationRemovesTheItemThatServed",
     .steps = {tapStage("clickmc", "T", "a2"), animationStage(kFlag).removing(kItem), lastStage()},
     .holding = {kHeld, 1},
     .play = [](SceneWorld& w) { tapSpot(w, "clickmc"); },
     .label = "a3",
     .flagsAfter = {kFlag},
     .panel = {1}},
    {.name = "AutoCloseClosesTheViewAndSetsItsFlag",
     .steps = {tapStage("clickmc", "T", "a2"), animationStage(kFlag), autoCloseStage(kOther)},
     .play =
         [](SceneWorld& w) {
           tapSpot(w, "clickmc");
           // Extra time for the last step to close the view. AutoCloseDoneStaysOpen waits just as
           // long to show that the view stays open when kOther is already set.
           w.wait(400);
         },
     .label = "",
     .flagsAfter = {kFlag, kOther}},
    {.name = "AutoCloseDoneStaysOpen",
     .steps = {tapStage("clickmc", "T", "a2"), animationStage(kFlag), autoCloseStage(kOther)},
     .flagsBefore = {kFlag, kOther},
     .play = [](SceneWorld& w) { w.wait(400); },
     .label = "a3",
     .flagsAfter = {kFlag, kOther}},
};

INSTANTIATE_TEST_SUITE_P(Engine, StepKinds, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<StepCase>& p) { return p.param.name; });

// A spot the art lacks is reported once, however often the step rests, and nothing is armed.
TEST(StageEngine, AMissingChildIsReportedOnce) {
  LevelContent content;
  content.closeUps.push_back(std::move(
      CloseUp(1, 1).stages({tapStage("noSuchSpot", "T", "a2"), animationStage(kFlag), lastStage()})));
  LevelConfig config = level1Config();
  config.content = &content;
  config = withCloseUps(config);
  SceneWorld w(config);
  w.newGame();
  ::testing::internal::CaptureStderr();
  // The first step comes to rest on both visits, so the missing spot matters twice. DownBtn leaves
  // the close-up in between, and the second tap on m1 opens it afresh.
  for (int visit = 0; visit < 2; ++visit) {
    w.tap("Clip1/m1");
    w.tap("DownBtn");
  }
  const std::string report = ::testing::internal::GetCapturedStderr();
  const std::string message = "has no child \"noSuchSpot\"";
  const auto first = report.find(message);
  ASSERT_NE(first, std::string::npos) << report;
  EXPECT_EQ(report.find(message, first + 1), std::string::npos) << report;
  EXPECT_NE(report.find("m1_1"), std::string::npos) << "the report names the clip: " << report;
}

// Setting a flag the level does not declare changes nothing and says so, once; the level's own
// flags, and only they, are set. Level 2's HIT_ARR holds 50 entries but declares 43 flags.
TEST(StageEngine, AFlagTheLevelDoesNotDeclareIsReportedAndLeftUnset) {
  struct Case {
    int level;
    int flag;
    bool declared;
  };
  // The cases sit on the edges: 50 is level 1's last flag and 51 the first beyond it, and 43 and
  // 44 do the same for level 2. Flag 44 still lies inside the 50 entries of HIT_ARR, so a check
  // against the array's size alone would let it through.
  const Case cases[] = {{1, 1, true}, {1, 50, true}, {1, 51, false}, {1, 0, false},
                        {2, 43, true}, {2, 44, false}, {2, 50, false}, {2, -3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", flag " + std::to_string(c.flag));
    SceneWorld w(c.level == 1 ? level1Config() : level2Config());
    w.newGame();
    const std::vector<int> before = w.tables().HIT_ARR;
    ::testing::internal::CaptureStderr();
    w.run([&](Level& l) {
      l.setFlag(FlagId(c.flag));
      l.setFlag(FlagId(c.flag));
    });
    const std::string report = ::testing::internal::GetCapturedStderr();
    std::vector<int> expected = before;
    // Indexed only for a declared flag: -3 cast to size_t would be a huge index far outside the
    // vector.
    if (c.declared) expected[static_cast<std::size_t>(c.flag)] = 1;
    EXPECT_EQ(w.tables().HIT_ARR, expected);
    const std::string message = "Level" + std::to_string(c.level) + " has no flag " + std::to_string(c.flag);
    const auto first = report.find(message);
    EXPECT_EQ(first != std::string::npos, !c.declared) << report;
    if (first != std::string::npos) {
      EXPECT_EQ(report.find(message, first + 1), std::string::npos) << "reported once: " << report;
    }
  }
}

// Where a resting step skips to once it is done, worked out from the chain alone.
struct SkipCase {
  std::string name;
  // The steps, then their labels. With an empty label list the steps stand at a1, a2, a3 in order.
  StageChain chain;
  std::size_t step;
  // The flag that marks the step done and the label to go to then. An empty one means the step
  // never skips.
  StageChain::Skip skip;
};

void PrintTo(const SkipCase& c, std::ostream* os) { *os << c.name; }

class Skips : public ::testing::TestWithParam<SkipCase> {};

TEST_P(Skips, FollowFromTheChain) { EXPECT_EQ(GetParam().chain.skipOf(GetParam().step), GetParam().skip); }

// In EntryByThePuzzleAfterIt the entry at a1 looks past the puzzle at a2, finds flag 3 on the
// animation at a3 and skips to the rest behind it, a4. An own use brings its own flag, so
// OwnUseByItsOwnFlag gives 7 though its animation has none. In LabelsOfTheChainsOwn flag 19 comes
// from the placement step, and the target is the fourth label listed, a3.
INSTANTIATE_TEST_SUITE_P(
    Engine, Skips,
    ::testing::Values(
        SkipCase{"UseToTheRestAfterItsAnimation",
                 {{itemUseStage("hitMc", ItemId(1)), animationStage(FlagId(5)), lastStage()}, {}}, 0, {FlagId(5), "a3"}},
        SkipCase{"OwnUseByItsOwnFlag",
                 {{ownUseStage("hitMc", "H", ItemId(1), FlagId(7), "a2"), animationStage(), lastStage()}, {}}, 0, {FlagId(7), "a3"}},
        SkipCase{"EntryByThePuzzleAfterIt",
                 {{subViewEntryStage("clickmc", "E", "a2"), faceStage({}, {}), animationStage(FlagId(3)), lastStage()},
                  {}},
                 0,
                 {FlagId(3), "a4"}},
        SkipCase{"SecondUseOfAChain",
                 {{tapStage("clickmc", "T", "a2"), animationStage(FlagId(4)), ownUseStage("hitMc", "H", ItemId(1), FlagId(5), "a4"),
                   animationStage(), lastStage()},
                  {}},
                 2,
                 {FlagId(5), "a5"}},
        SkipCase{"LabelsOfTheChainsOwn",
                 {{subViewEntryStage("clickmc", "E", "a2"), PlacementStep{.flag = FlagId(19)}, animationStage(),
                   lastStage()},
                  {"a1", "a2", "p", "a3"}},
                 0,
                 {FlagId(19), "a3"}},
        SkipCase{"AnimationWithoutAFlagNeverSkips",
                 {{tapStage("clickmc", "T", "a2"), animationStage(), lastStage()}, {}}, 0, {}},
        SkipCase{"NoAnimationAfterItNeverSkips",
                 {{subViewEntryStage("clickmc", "E", "a2"), subViewStage(FlagId(9))}, {}}, 0, {}},
        SkipCase{"TheLastRestNeverSkips", {{tapStage("clickmc", "T", "a2"), animationStage(FlagId(4)), lastStage()}, {}}, 2,
                 {}}),
    [](const ::testing::TestParamInfo<SkipCase>& p) { return p.param.name; });

}  // namespace
}  // namespace lockroom::test
