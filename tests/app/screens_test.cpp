// Start-up, the five screens and the level launch of the app shell.

#include <map>

#include "app/settings.h"
#include "app/shell_flag_table.h"
#include "tests/app/shell_harness.h"

namespace lockroom::test {
namespace {

// Each test of this fixture begins with the advertising service present, the shell started and the
// application activated once, with no virtual time advanced since. The call counts of the
// advertising service therefore already include what start-up requested.
class Screens : public ShellHarness {
 protected:
  void SetUp() override {
    build(/*withAds=*/true);
    startShell();
  }
};

TEST_F(Screens, StartUpStartsTheServiceThenPreloadsAndTheLoaderPreloadsAgain) {
  EXPECT_EQ(labelOf("."), "a1");
  EXPECT_EQ(labelOf("mainloadmc"), "a1");
  const std::vector<std::string> expected{"start",        "banner-setup", "interstitial-setup", "interstitial-load",
                                          "reward-load",  "interstitial-setup", "interstitial-load"};
  // Comparing the whole log pins order and number together, so an extra request fails as surely as
  // a missing one. The interstitial is set up and loaded twice, the reward loaded once.
  EXPECT_EQ(ads()->log(), expected);
  EXPECT_EQ(ads()->appId(), settings::kAdAppId);
  EXPECT_EQ(ads()->bannerUnit(), settings::bta);
  EXPECT_EQ(ads()->interstitialUnit(), settings::ita);
  EXPECT_EQ(ads()->rewardUnit(), settings::rta);
  EXPECT_TRUE(events_.keepAwake());
}

TEST_F(Screens, LoaderHoldsItsFirstFrameOneSecondThenPlaysWithTapsBlockedUntilThePlayPage) {
  waitMs(999);
  EXPECT_EQ(at("mainloadmc")->currentFrame(), 1);
  EXPECT_FALSE(flags().onLoaderStart);
  EXPECT_TRUE(stage().inputOn());
  // The hold ends at exactly 1000 ms: after 999 ms the loader is on frame 1 with input on, and
  // this last millisecond moves it to frame 2, sets onLoaderStart and blocks taps.
  waitMs(1);
  EXPECT_EQ(at("mainloadmc")->currentFrame(), 2);
  EXPECT_TRUE(flags().onLoaderStart);
  EXPECT_FALSE(stage().inputOn());
  ASSERT_TRUE(waitForLabel(".", "a2"));
  EXPECT_TRUE(stage().inputOn());
}

TEST_F(Screens, ScreensFollowInOrderAndTheNextButtonStopsSoundsBeforeItsClick) {
  ASSERT_TRUE(waitForLabel(".", "a2"));
  tap("play_btn");
  EXPECT_EQ(labelOf("."), "a3");
  EXPECT_EQ(sound_->playCount("Button"), 1);
  // Started by hand so that the next button has something to stop. Button still playing afterwards
  // proves the order, since stopping the sounds after the click would have silenced the click too.
  inStep([&] { sound_->play("bgSound", 3); });
  tap("next_btns");
  EXPECT_EQ(labelOf("."), "a4");
  EXPECT_FALSE(sound_->playingNow("bgSound"));
  EXPECT_TRUE(sound_->playingNow("Button"));
  EXPECT_EQ(sound_->playCount("Button"), 2);
}

TEST_F(Screens, RateClicksOnlyAndPrivacyOpensItsPageWithoutLeavingTheScreen) {
  ASSERT_TRUE(waitForLabel(".", "a2"));
  tap("rateBtn");
  EXPECT_EQ(labelOf("."), "a2");
  EXPECT_EQ(sound_->playCount("Button"), 1);
  EXPECT_EQ(browser_.opened(), 0);
  tap("play_btn");
  tap("rateBtn");
  tap("PrivacyClip");
  EXPECT_EQ(labelOf("."), "a3");
  // Four clicks: rate on a2, play, rate on a3, then privacy.
  EXPECT_EQ(sound_->playCount("Button"), 4);
  ASSERT_EQ(browser_.pages(), std::vector<std::string>{std::string(settings::kPrivacyPolicyPage)});
}

TEST_F(Screens, TheBannerIsRequestedOnTheFirstArrivalAtLevelSelectOnly) {
  toLevelSelect();
  EXPECT_EQ(ads()->calls("banner-load"), 1);
  EXPECT_TRUE(flags().GAME_ONCE);
  enterLevel1();
  inStep([&] {
    shell().dropLevel(*shell().Obj(1));
    shell().GAME_MC().stopAt("a4");
  });
  EXPECT_EQ(labelOf("."), "a4");
  EXPECT_EQ(ads()->calls("banner-load"), 1);
}

TEST_F(Screens, LevelTwoIsLockedUntilTheUnlockDialogsYes) {
  toLevelSelect();
  EXPECT_EQ(at("L1")->currentFrame(), 1);
  EXPECT_EQ(at("L2")->currentFrame(), 2);
  tap("L2");
  EXPECT_EQ(labelOf("."), "a4");
  EXPECT_EQ(flags().LEVEL_NUM, 2);
  EXPECT_EQ(at("level_ad")->y(), 0);
  tap("level_ad/levelYes");
  EXPECT_EQ(at("level_ad")->y(), -800);
  EXPECT_EQ(at("L2")->currentFrame(), 1);
  EXPECT_TRUE(flags().LevelAdShow2);
  tap("L2");
  EXPECT_EQ(labelOf("."), "a5");
  ASSERT_NE(shell().Obj(2), nullptr);
  EXPECT_EQ(lastLevel().level, 2);
  EXPECT_EQ(lastLevel().clipName, "MainGameMc2");
  EXPECT_EQ(at("StartGameMc")->currentLabel(), "a2");
}

TEST_F(Screens, EveryArrivalAtTheGameScreenMakesAFreshLevelObject) {
  toLevelSelect();
  enterLevel1();
  EXPECT_EQ(lastLevel().clipName, "MainGameMc1");
  EXPECT_EQ(labelOf("Loadpan_mc"), "a1");
  EXPECT_EQ(labelOf("nMc"), "a1");
  LevelObject* first = shell().Obj(1);
  inStep([&] {
    shell().dropLevel(*first);
    shell().GAME_MC().stopAt("a4");
  });
  tap("L1");
  ASSERT_EQ(made_.size(), 2u);
  EXPECT_NE(shell().Obj(1), nullptr);
  EXPECT_TRUE(made_[0]->retired);
  EXPECT_FALSE(made_[1]->retired);
}

TEST_F(Screens, ADroppedLevelLivesUntilItsStepHasEndedAndIsNotHeldAfterwards) {
  toLevelSelect();
  enterLevel1();
  LevelRecord& record = lastLevel();
  inStep([&] {
    shell().dropLevel(*shell().Obj(1));
    EXPECT_TRUE(record.retired);
    EXPECT_FALSE(record.destroyed);
    EXPECT_EQ(shell().Obj(1), nullptr);
    EXPECT_EQ(shell().shellFlag("Obj1"), "false");
  });
  EXPECT_FALSE(record.destroyed);  // still inside the step's aftermath until time moves
  waitMs(0);
  EXPECT_TRUE(record.destroyed);
  // With nothing held, focus changes on the game screen reach no level.
  focusLost();
  focusGained();
  EXPECT_FALSE(record.actedAfterRetire);
  EXPECT_EQ(shell().runningLevel(), nullptr);
}

// A level select button that names a level the game's table lacks starts nothing and says so.
TEST_F(Screens, AButtonNamingALevelTheGameLacksIsReportedAndStartsNothing) {
  toLevelSelect();
  inStep([&] { at("L1")->setProp("num", 3.0); });
  ::testing::internal::CaptureStderr();
  tap("L1");
  const std::string report = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(report.find("the level select button L1 names level 3, which the game does not have"), std::string::npos)
      << report;
  EXPECT_EQ(labelOf("."), "a4");
  EXPECT_EQ(shell().runningLevel(), nullptr);
}

TEST_F(Screens, LevelNextAdvancesTheSelectionAndStopsAfterTheLastLevel) {
  toLevelSelect();
  enterLevel1();
  inStep([&] {
    shell().dropLevel(*shell().Obj(1));
    shell().Level_next();
  });
  EXPECT_EQ(labelOf("."), "a4");
  EXPECT_EQ(flags().LEVEL_NUM, 2);
  EXPECT_EQ(made_.size(), 1u);  // no level starts by itself

  flags().LevelAdShow2 = true;
  tap("L2");
  ASSERT_EQ(labelOf("."), "a5");
  inStep([&] {
    shell().dropLevel(*shell().Obj(2));
    shell().Level_next();
  });
  EXPECT_EQ(labelOf("."), "a4");
  EXPECT_EQ(flags().LEVEL_NUM, 3);
  EXPECT_EQ(at("L2")->integer("num"), 2);
  EXPECT_EQ(made_.size(), 2u);
}

TEST_F(Screens, HintOpensTheWalkthroughOfTheLevelShownOnlyWhileAHintTapIsHandled) {
  toLevelSelect();
  enterLevel1();
  inStep([&] { shell().HINT_CHECK_FUN(); });
  EXPECT_EQ(browser_.opened(), 0);
  flags().HINT_PRESSED = true;
  inStep([&] { shell().HINT_CHECK_FUN(); });
  EXPECT_FALSE(flags().HINT_PRESSED);
  flags().LEVEL_NUM = 2;
  // The first handled hint cleared the flag, so it must be set again. LEVEL_NUM is the index into
  // WalkIdArr: 1 for the first page, 2 for this one.
  flags().HINT_PRESSED = true;
  inStep([&] { shell().HINT_CHECK_FUN(); });
  const std::vector<std::string> pages{std::string(settings::WalkIdArr[1]), std::string(settings::WalkIdArr[2])};
  EXPECT_EQ(browser_.pages(), pages);
}

TEST_F(Screens, InputSwitchStopsEveryTapReachingTheMainClip) {
  toLevelSelect();
  inStep([&] { shell().Main_DisabledFunc(); });
  EXPECT_FALSE(stage().inputOn());
  // This is the centre of L1, whose 200 by 200 picture is placed at (300, 250). The tap goes
  // straight to the stage because the harness's tap() fails the test when the clip cannot be
  // reached.
  inStep([&] { stage().tap({400, 350}); });
  EXPECT_EQ(labelOf("."), "a4");
  inStep([&] { shell().Main_EnabledFunc(); });
  tap("L1");
  EXPECT_EQ(labelOf("."), "a5");
}

// Each flag answers by its own name: a misspelt or swapped entry shows as the wrong value.
TEST(ShellFlagTable, EveryFlagAnswersByItsExactName) {
  using Set = void (*)(ShellFlags&);
  const std::map<std::string, Set> setters{
      {"GAME_STARTED", [](ShellFlags& f) { f.GAME_STARTED = true; }},
      {"GAME_DEACTIVE", [](ShellFlags& f) { f.GAME_DEACTIVE = true; }},
      {"HOME_PRESSED", [](ShellFlags& f) { f.HOME_PRESSED = true; }},
      {"HINT_PRESSED", [](ShellFlags& f) { f.HINT_PRESSED = true; }},
      {"MUTE_PRESSED", [](ShellFlags& f) { f.MUTE_PRESSED = true; }},
      {"gameInterPause", [](ShellFlags& f) { f.gameInterPause = true; }},
      {"GAME_LEVEL1_END", [](ShellFlags& f) { f.GAME_LEVEL1_END = true; }},
      {"GAME_LEVEL2_END", [](ShellFlags& f) { f.GAME_LEVEL2_END = true; }},
      {"LevelCompletbg", [](ShellFlags& f) { f.LevelCompletbg = true; }},
      {"onLoaderStart", [](ShellFlags& f) { f.onLoaderStart = true; }},
      {"OnLoaderComplete", [](ShellFlags& f) { f.OnLoaderComplete = true; }},
      {"LoadOnce", [](ShellFlags& f) { f.LoadOnce = true; }},
      {"isBackground", [](ShellFlags& f) { f.isBackground = true; }},
      {"BackPressed", [](ShellFlags& f) { f.BackPressed = true; }},
      {"ExitAdShow", [](ShellFlags& f) { f.ExitAdShow = true; }},
      {"FinalAdShow", [](ShellFlags& f) { f.FinalAdShow = true; }},
      {"OnAdComplete", [](ShellFlags& f) { f.OnAdComplete = true; }},
      {"addisposed", [](ShellFlags& f) { f.addisposed = true; }},
      {"GAME_ONCE", [](ShellFlags& f) { f.GAME_ONCE = true; }},
      {"LevelAdShow2", [](ShellFlags& f) { f.LevelAdShow2 = true; }},
      {"LevelAdShow", [](ShellFlags& f) { f.LevelAdShow = true; }},
  };
  for (const auto& [name, set] : setters) {
    // Fresh flags in each round leave a single one true, and all 21 names are then read back. This
    // also tells apart names that share a prefix, such as LevelAdShow and LevelAdShow2.
    ShellFlags flags;
    set(flags);
    for (const auto& [other, unused] : setters)
      EXPECT_EQ(shellFlagText(flags, other), name == other ? "true" : "false") << "set " << name << ", read " << other;
    EXPECT_EQ(shellFlagText(flags, "LEVEL_NUM"), "0");
  }
  ShellFlags flags;
  flags.LEVEL_NUM = 2;
  EXPECT_EQ(shellFlagText(flags, "LEVEL_NUM"), "2");
  // Names are case-sensitive, and an unknown one gives no value instead of "false".
  EXPECT_EQ(shellFlagText(flags, "level_num"), std::nullopt);
  EXPECT_EQ(shellFlagText(flags, "Obj1"), std::nullopt);  // the shell answers those itself
}

TEST_F(Screens, TheShellAnswersItsLevelReferencesAndProbes) {
  EXPECT_TRUE(shell().hasShell());
  EXPECT_EQ(shell().shellFlag("Obj1"), "false");
  EXPECT_EQ(shell().shellFlag("LEVEL_NUM"), "0");
  EXPECT_EQ(shell().shellFlag("nonsense"), std::nullopt);
  toLevelSelect();
  enterLevel1();
  EXPECT_EQ(shell().shellFlag("Obj1"), "true");
  EXPECT_EQ(shell().shellFlag("Obj2"), "false");
  EXPECT_EQ(shell().runningLevel(), shell().Obj(1));
}

}  // namespace
}  // namespace lockroom::test
