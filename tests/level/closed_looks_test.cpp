// What the stage engine shows of a close-up while it is closed, a table each: the closed look the
// flags and items call for, the animation a look plays, the zoom view a look frees, and the
// level's ending. Each case declares zoom view 1 of scene 1 (and a locked view 2 where one is
// freed) on the small scenes, sets its flags and items, and has the scene set up again.
//
//   zoom view m1:  a1 closed, m1_2 (1) | a2 open (2) | a3 .. a6 more looks, the ending (3..6)
//   closed m1_2:   a1 (1) | a2, anim and door and obj9_0 (2) | a3 (3)
//   anim:          a1 (1) | a2 playing (2..3) | a3 rest, obj8_0 (4)

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "level/stage_engine.h"
#include "tests/level/scene_world.h"

namespace lockroom::test {
namespace {

constexpr FlagId kFlag{38};  // flags and items no content of the fixture touches
constexpr FlagId kOther{39};
constexpr ItemId kItem{9};
constexpr ItemId kOffered{8};

void closeUpArt(ClipLibrary& library, const LevelConfig&) {
  library.add(symbol("Zoom1", 6, {{"a1", 1}, {"a2", 2}, {"a3", 3}, {"a4", 4}, {"a5", 5}, {"a6", 6}},
                     {box({}, 1, 6, 0, 0, 80, 80), instance("m1_2", "Closed", 0, 0, 1, 1),
                      instance("m1_1", "Inner", 0, 0, 2, 2)}));
  library.add(symbol("Closed", 3, {{"a1", 1}, {"a2", 2}, {"a3", 3}},
                     {box({}, 1, 3, 0, 0, 80, 80), instance("anim", "Anim", 0, 0, 2, 3),
                      instance("door", "Door", 0, 0, 2, 2), instance("obj9_0", "Spot", 10, 10, 2, 2)}));
  library.add(symbol("Anim", 4, {{"a1", 1}, {"a2", 2}, {"a3", 4}},
                     {box({}, 1, 4, 0, 0, 40, 40), instance("obj8_0", "Spot", 5, 5, 4, 4)}));
}

// The world of one case: the close-ups, the level's values on them, the level itself.
struct Declared {
  Declared(int level, std::vector<CloseUp> closeUps) {
    content.closeUps = std::move(closeUps);
    config = level == 1 ? level1Config() : level2Config();
    config.content = &content;
    config = withCloseUps(config);
  }
  LevelContent content;
  LevelConfig config;
};

struct State {
  std::vector<FlagId> flags = {};
  std::vector<ItemId> taken = {};
};

// A new game with `state`, and scene 1 set up again by a walk to scene 2 and back.
void playWith(SceneWorld& w, const State& state) {
  w.newGame();
  w.run([&](Level&) {
    for (FlagId f : state.flags) w.t().HIT_ARR[static_cast<std::size_t>(f.number())] = 1;
    for (ItemId n : state.taken) w.t().OBJECTTAKE_ARR[static_cast<std::size_t>(n.number())] = 1;
  });
  w.tap("RightBtn");
  w.tap("LeftBtn");
}

struct LookCase {
  std::string name;
  State state;
  std::string closedPicture;  // level 1: the label of m1_2
  std::string ownLabel;       // level 2: the label of m1 itself
};

void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }

class ClosedLooks : public ::testing::TestWithParam<LookCase> {};

// The last look whose flag is set or whose item is taken shows; a look with neither always holds.
TEST_P(ClosedLooks, ShowTheLastLookThatHolds) {
  const LookCase& c = GetParam();
  {
    SCOPED_TRACE("level 1, the closed picture");
    Declared d(1, {std::move(CloseUp(1, 1).closedLooks(
                      {{"a1"}, {"a2", kFlag}, ClosedLook::whenTaken("a3", kItem)}))});
    SceneWorld w(d.config, closeUpArt);
    playWith(w, c.state);
    ASSERT_NE(w.at("Clip1/m1/m1_2"), nullptr);
    EXPECT_EQ(w.at("Clip1/m1/m1_2")->currentLabel(), c.closedPicture);
    EXPECT_EQ(w.at("Clip1/m1")->currentLabel(), "a1");
  }
  {
    SCOPED_TRACE("level 2, the zoom view's own labels");
    Declared d(2, {std::move(CloseUp(1, 1).closedByOwnLabels().closedLooks(
                      {{"a1"}, {"a4", kFlag}, ClosedLook::whenTaken("a3", kItem)}))});
    SceneWorld w(d.config, closeUpArt);
    playWith(w, c.state);
    EXPECT_EQ(w.at("Clip1/m1")->currentLabel(), c.ownLabel);
  }
}

INSTANTIATE_TEST_SUITE_P(Engine, ClosedLooks,
                         ::testing::Values(LookCase{"NothingDone", {}, "a1", "a1"},
                                           LookCase{"FlagSet", {{kFlag}, {}}, "a2", "a4"},
                                           LookCase{"ItemTaken", {{}, {kItem}}, "a3", "a3"},
                                           LookCase{"BothTheLaterWins", {{kFlag}, {kItem}}, "a3", "a3"}),
                         [](const ::testing::TestParamInfo<LookCase>& p) { return p.param.name; });

// A look's animation plays once its trigger is set, sets its own flag, rests at "a3" with input
// back on and offers what it yields; once its own flag is set it stands at its rest at once.
TEST(ClosedLookAnimation, PlaysOnceAndOffersAtItsRest) {
  struct Case {
    std::string name;
    State state;
    int waitMs;
    std::string label;  // of anim
    bool ownFlag;
    bool inputOn;
    bool offered;  // obj8_0 wired for pickup
  };
  const Case cases[] = {
      {"TriggeredPlaysWithInputOff", {{kFlag}, {}}, 0, "a2", true, false, false},
      {"TriggeredRestsAndOffers", {{kFlag}, {}}, 1000, "a3", true, true, true},
      {"PlayedBeforeRestsAtOnce", {{kFlag, kOther}, {}}, 0, "a3", true, true, true},
      {"OfferedItemTakenStaysHidden", {{kFlag, kOther}, {kOffered}}, 0, "a3", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Declared d(1, {std::move(CloseUp(1, 1).closedLooks(
                      {{"a1"}, ClosedLook("a2", kFlag).playing({.name = "anim",
                                                                .triggerFlag = kFlag,
                                                                .ownFlag = kOther,
                                                                .offers = {kOffered}})}))});
    SceneWorld w(d.config, closeUpArt);
    playWith(w, c.state);
    w.wait(c.waitMs);
    const Clip* anim = w.at("Clip1/m1/m1_2/anim");
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->currentLabel(), c.label);
    EXPECT_EQ(w.level->flag(kOther.number()), c.ownFlag ? 1 : 0);
    EXPECT_EQ(w.stage.inputOn(), c.inputOn);
    const Clip* offered = w.at("Clip1/m1/m1_2/anim/obj8_0");
    EXPECT_EQ(offered && offered->visible() && offered->hasTapHandlers(), c.offered);
  }
}

// A look that frees a locked zoom view does so once, the first time it shows, recording it in
// its flag; the freed view opens in the same visit.
TEST(ClosedLookFreeing, FreesTheLockedViewOnce) {
  struct Case {
    std::string name;
    State state;
    int zoomStatus;  // of view 2
    bool recorded;
  };
  const Case cases[] = {
      {"LookNotShown", {}, 1, false},
      {"LookShownFreesIt", {{kFlag}, {}}, 0, true},
      {"FreedBeforeStaysAsItIs", {{kFlag, kOther}, {}}, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Declared d(1, {std::move(CloseUp(1, 1).closedLooks({{"a1"}, ClosedLook("a2", kFlag).freeing(kOther, 2)})),
                   std::move(CloseUp(1, 2).lockedAtStart())});
    SceneWorld w(d.config, closeUpArt);
    playWith(w, c.state);
    EXPECT_EQ(w.level->zoom(1, 2), c.zoomStatus);
    EXPECT_EQ(w.level->flag(kOther.number()), c.recorded ? 1 : 0);
    EXPECT_EQ(w.zoomView(1, 2).hasTapHandlers(), c.zoomStatus == 0) << "a free view opens on a tap";
  }
}

// The ending on a zoom view's own labels (level 2's form): it starts once its trigger is set,
// wins the level with the arrows gone and hands over to the shell's end-of-level advertisement;
// a game continued after it started goes to the final page at once.
TEST(LevelEndingOfAView, StartsWinsAndHandsOver) {
  struct Case {
    std::string name;
    State state;
    std::string zoomLabel;   // where m1 stands at the end
    bool won;                // LevelCompletbg (the final page sets it too), the arrows hidden, `started` set
    std::string adClip;      // nMc's label
    std::string levelLabel;  // the level clip's
  };
  const Case cases[] = {
      {"NotTriggered", {}, "a1", false, "a1", "a1"},
      {"TriggeredPlaysToTheAdvertisement", {{kFlag}, {}}, "a5", true, "a2", "a1"},
      {"ContinuedAfterItStartedShowsTheFinalPage", {{kFlag, kOther}, {}}, "a6", true, "a1", "FinalPage"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Declared d(2, {std::move(CloseUp(1, 1)
                                 .closedByOwnLabels()
                                 .closedLooks({{"a1"}, {"a3", kFlag}, {"a6", kOther}})
                                 .endingTheLevel({.trigger = kFlag,
                                                  .started = kOther,
                                                  .decide = "a3",
                                                  .start = "a4",
                                                  .advertisement = "a5",
                                                  .finalPage = "a6",
                                                  .clearsRecord = true}))});
    SceneWorld w(d.config, closeUpArt);
    playWith(w, c.state);
    w.wait(1000);
    EXPECT_EQ(w.levelClip().currentLabel(), c.levelLabel);
    EXPECT_EQ(w.main->find("nMc")->currentLabel(), c.adClip);
    EXPECT_EQ(w.flags().LevelCompletbg, c.won);
    if (c.levelLabel == "FinalPage") continue;  // the scene is gone
    EXPECT_EQ(w.at("Clip1/m1")->currentLabel(), c.zoomLabel);
    EXPECT_EQ(w.level->flag(kOther.number()), c.won ? 1 : 0);
    EXPECT_EQ(w.at("LeftBtn")->visible() || w.at("RightBtn")->visible(), !c.won) << "the arrows";
  }
}

}  // namespace
}  // namespace lockroom::test
