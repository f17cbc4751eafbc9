// The advertising adapter and the sequences it drives.

#include "app/settings.h"
#include "platform/runtime/geometry.h"
#include "tests/app/shell_harness.h"

namespace lockroom::test {
namespace {

// Drives the shell through the ad service of the harness: tests deliver the events a real service
// would send, then read the shell's flags, its labels and the counted requests.
class Advertising : public ShellHarness {
 protected:
  void deliver(AdKind kind, std::string_view event) {
    // Delivered inside a step of the harness. The assertion ends the lambda only, so a refused
    // event fails the test without stopping it.
    inStep([&] { ASSERT_TRUE(ads()->deliver(kind, event)); });
  }
};

TEST_F(Advertising, TheBannerSitsAtTheBottomLeftAndAFailedOneIsAskedForAgainAtOnceEveryTime) {
  build(true);
  startShell();
  toLevelSelect();
  ASSERT_EQ(ads()->calls("banner-load"), 1);
  deliver(AdKind::Banner, "loaded");
  ASSERT_TRUE(ads()->bannerPlacement());
  EXPECT_EQ(ads()->bannerPlacement()->x, 0);
  EXPECT_EQ(ads()->bannerPlacement()->y, kStageHeight - kBannerHeight);
  // Each failure disposes of the banner and asks for a new one without any wait, with no limit on
  // attempts: after the third there are 1 + 3 = 4 loads and 3 disposals.
  for (int failure = 1; failure <= 3; ++failure) {
    deliver(AdKind::Banner, "failed");
    EXPECT_EQ(ads()->calls("banner-load"), 1 + failure);
    EXPECT_EQ(ads()->calls("banner-dispose"), failure);
  }
  EXPECT_EQ(ads()->bannerUnit(), settings::bta);
}

TEST_F(Advertising, AnInterstitialThatLoadsIsNotShownForThatAndFailuresReloadIt) {
  build(true);
  startShell();
  // Starting the shell may already have loaded one, so the test counts from here.
  const int loads = ads()->calls("interstitial-load");
  deliver(AdKind::Interstitial, "loaded");
  EXPECT_EQ(ads()->calls("interstitial-show"), 0);
  EXPECT_TRUE(ads()->interstitialReady());
  deliver(AdKind::Interstitial, "failed");
  deliver(AdKind::Interstitial, "failed");
  EXPECT_EQ(ads()->calls("interstitial-load"), loads + 2);
}

TEST_F(Advertising, AfterADisposeInterstitialAdFunReloadsTwiceAndClearsBothMarks) {
  build(true);
  startShell();
  inStep([&] { shell().disposeInterstitial(); });
  EXPECT_TRUE(flags().addisposed);
  EXPECT_TRUE(flags().OnAdComplete);
  const int loads = ads()->calls("interstitial-load");
  // Both calls run within one step and together account for exactly two loads.
  inStep([&] {
    shell().Main_DisabledFunc();
    shell().InterstitialAdFun();
  });
  EXPECT_EQ(ads()->calls("interstitial-load"), loads + 2);
  EXPECT_FALSE(flags().addisposed);
  EXPECT_FALSE(flags().OnAdComplete);
  EXPECT_TRUE(stage().inputOn());
}

// Loading waits while the application is away, the dialog is open or the loader is frozen.
TEST_F(Advertising, PreloadLoadsOnlyWhileNothingHoldsItBack) {
  struct Case {
    const char* what;
    bool ShellFlags::*flag;
  };
  // Each flag is tried alone on a shell built anew, first set and then cleared, so the one load
  // counted at the end is due to that flag being released.
  for (const Case c : {Case{"GAME_DEACTIVE", &ShellFlags::GAME_DEACTIVE}, Case{"isBackground", &ShellFlags::isBackground},
                       Case{"OnLoaderComplete", &ShellFlags::OnLoaderComplete}}) {
    SCOPED_TRACE(c.what);
    build(true);
    startShell();
    const int loads = ads()->calls("interstitial-load");
    const int setups = ads()->calls("interstitial-setup");
    flags().*(c.flag) = true;
    inStep([&] { shell().preloadInterstitialAd(); });
    EXPECT_EQ(ads()->calls("interstitial-load"), loads);
    EXPECT_EQ(ads()->calls("interstitial-setup"), setups + 1);  // the unit is still set up
    flags().*(c.flag) = false;
    inStep([&] { shell().preloadInterstitialAd(); });
    EXPECT_EQ(ads()->calls("interstitial-load"), loads + 1);
  }
}

TEST_F(Advertising, ARewardedVideoMarksItsEndUntilItClosesAndIsReloadedAfterCloseOrFailure) {
  build(true);
  startShell();
  EXPECT_EQ(ads()->calls("reward-load"), 1);
  // The end of the video sets LevelAdShow and only its closing clears it. Of the events here, the
  // closing and the failure each bring a new load, taking the count from 1 to 3.
  deliver(AdKind::Reward, "finished");
  EXPECT_TRUE(flags().LevelAdShow);
  deliver(AdKind::Reward, "closed");
  EXPECT_FALSE(flags().LevelAdShow);
  EXPECT_EQ(ads()->calls("reward-load"), 2);
  deliver(AdKind::Reward, "failed");
  EXPECT_EQ(ads()->calls("reward-load"), 3);
  EXPECT_EQ(ads()->rewardUnit(), settings::rta);
}

// --- loader advertisement ---

TEST_F(Advertising, TheLoaderAdvertisementHandsOver700msAfterItsShowRequestWhenThatComesFirst) {
  // From "a3" to "a4" are 36 frames, about 1500 ms at the 24 frames a second of this timeline, so
  // the 700 ms continuation comes well before "a4".
  build(true, ShellArtTiming{.loaderA3 = 12, .loaderA4 = 48});
  startShell();
  ASSERT_TRUE(waitForLabel("mainloadmc", "a3"));
  EXPECT_EQ(ads()->calls("interstitial-show"), 1);
  EXPECT_TRUE(flags().OnAdComplete);
  // Stopping at 699 ms and then adding 1 ms pins the delay exactly.
  waitMs(699);
  EXPECT_EQ(labelOf("."), "a1");
  waitMs(1);
  EXPECT_EQ(labelOf("."), "a2");
  EXPECT_TRUE(stage().inputOn());
  EXPECT_FALSE(flags().OnLoaderComplete);
}

TEST_F(Advertising, TheLoaderHandsOverAtItsA4WhenThatComesBeforeTheContinuation) {
  build(true, ShellArtTiming{.loaderA3 = 12, .loaderA4 = 16});  // four frames: 167 ms
  startShell();
  ASSERT_TRUE(waitForLabel("mainloadmc", "a3"));
  const Micros shown = scheduler().now();
  ASSERT_TRUE(waitForLabel(".", "a2"));
  EXPECT_LT(scheduler().now() - shown, 700 * kMillis);
  EXPECT_TRUE(stage().inputOn());
  // The continuation then finds the play page already there and leaves it be.
  tap("play_btn");
  EXPECT_EQ(labelOf("."), "a3");
}

TEST_F(Advertising, WithoutAServiceTheLoaderReachesThePlayPageAtItsA4) {
  // The same 36 frames as with a service, but no continuation follows a show request: at 700 ms
  // the main clip is still on "a1", and it moves on when the loader reaches "a4".
  build(false, ShellArtTiming{.loaderA3 = 12, .loaderA4 = 48});
  startShell();
  ASSERT_TRUE(waitForLabel("mainloadmc", "a3"));
  waitMs(700);
  EXPECT_EQ(labelOf("."), "a1");
  ASSERT_TRUE(waitForLabel(".", "a2"));
  EXPECT_TRUE(stage().inputOn());
}

// --- unlock of level 2 ---

struct UnlockCase {
  // Becomes the last part of the test's name, so GoogleTest allows only letters, digits and
  // underscores.
  const char* name;
  bool rewardLoaded;
  bool videoAlreadyFinished;  // LevelAdShow: a video ended and was not closed yet
  bool opens;
};

class Unlock : public ShellHarness, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(Unlock, YesOpensLevelTwoWhetherOrNotAVideoHasLoaded) {
  const UnlockCase c = GetParam();
  build(true);
  startShell();
  toLevelSelect();
  if (c.rewardLoaded) inStep([&] { ads()->deliver(AdKind::Reward, "loaded"); });
  if (c.videoAlreadyFinished) inStep([&] { ads()->deliver(AdKind::Reward, "finished"); });
  // Counted as a difference across the tap: a show request made with no video loaded adds one, as
  // in the case WithoutAVideo.
  const int emptyShows = ads()->emptyShows();
  tap("L2");
  tap("level_ad/levelYes");
  EXPECT_EQ(at("level_ad")->y(), -800);
  // With a finished video not yet closed, Yes shuts the dialog but neither opens the level nor
  // requests a video.
  EXPECT_EQ(flags().LevelAdShow2, c.opens);
  EXPECT_EQ(at("L2")->currentFrame(), c.opens ? 1 : 2);
  EXPECT_EQ(ads()->calls("reward-show"), c.opens ? 1 : 0);
  EXPECT_EQ(ads()->emptyShows() - emptyShows, c.opens && !c.rewardLoaded ? 1 : 0);
  // Closing the video early takes nothing back.
  inStep([&] { ads()->deliver(AdKind::Reward, "closed"); });
  // The second tap shows what was kept: an opened level 2 leads to "a5", while a locked one leaves
  // the main clip on "a4".
  tap("L2");
  EXPECT_EQ(labelOf("."), c.opens ? "a5" : "a4");
}

INSTANTIATE_TEST_SUITE_P(Cases, Unlock,
                         ::testing::Values(UnlockCase{"WithALoadedVideo", true, false, true},
                                           UnlockCase{"WithoutAVideo", false, false, true},
                                           UnlockCase{"WhileAFinishedVideoIsOpen", true, true, false}),
                         [](const ::testing::TestParamInfo<UnlockCase>& p) { return std::string(p.param.name); });

TEST_F(Advertising, WithoutAServiceYesStillOpensLevelTwo) {
  build(false);
  startShell();
  toLevelSelect();
  tap("L2");
  tap("level_ad/levelYes");
  EXPECT_EQ(at("L2")->currentFrame(), 1);
  tap("L2");
  EXPECT_EQ(labelOf("."), "a5");
}

TEST_F(Advertising, NoLeavesLevelTwoLockedAndTheDialogOpensAgain) {
  build(true);
  startShell();
  toLevelSelect();
  // Two rounds, to show that No puts the dialog back where it can be opened again: y is 0 while it
  // is open and -800 once it is put away.
  for (int round = 0; round < 2; ++round) {
    tap("L2");
    EXPECT_EQ(at("level_ad")->y(), 0);
    tap("level_ad/levelNo");
    EXPECT_EQ(at("level_ad")->y(), -800);
    EXPECT_EQ(at("L2")->currentFrame(), 2);
    EXPECT_FALSE(flags().LevelAdShow2);
  }
  EXPECT_EQ(ads()->calls("reward-show"), 0);
  EXPECT_EQ(labelOf("."), "a4");
}

// --- end-of-level advertisement ---

class EndOfLevel : public ShellHarness {
 protected:
  // With the default, "a3" and "a4" of ins are 32 frames apart, about 1333 ms, so the 700 ms
  // continuation wins. A smaller insA4 turns the order round.
  void begin(bool withAds, int insA4 = 40) {
    build(withAds, ShellArtTiming{.insA3 = 8, .insA4 = insA4});
    startShell();
    toLevelSelect();
    enterLevel1();
    flags().GAME_STARTED = true;
  }
  // What the level ending does once the level is solved.
  void solveLevel() {
    inStep([&] {
      flags().LevelCompletbg = true;
      Clip& main = shell().GAME_MC();
      main.find("nMc")->show();
      // ins exists only while nMc stands on "a2", so nMc must be moved there before ins is looked
      // up on the next line.
      main.find("nMc")->stopAt("a2");
      main.find("nMc/ins")->playFrom("a2");
    });
  }
  int finalPages() { return lastLevel().count("FINAL_PAGE_FUN"); }
};

TEST_F(EndOfLevel, TheFinalPageComes700msAfterTheShowRequestWhenThatIsFirst) {
  begin(true);
  const int shows = ads()->calls("interstitial-show");
  solveLevel();
  EXPECT_FALSE(stage().inputOn());
  EXPECT_TRUE(flags().FinalAdShow);
  ASSERT_TRUE(waitForLabel("nMc/ins", "a3"));
  EXPECT_EQ(ads()->calls("interstitial-show"), shows + 1);
  waitMs(699);
  EXPECT_EQ(finalPages(), 0);
  waitMs(1);
  EXPECT_EQ(finalPages(), 1);
  // The list is removed before the final page is called; comparing whole lists also rules out
  // other calls to the level.
  const std::vector<std::string> order{"REMOVE_LIST", "FINAL_PAGE_FUN"};
  EXPECT_EQ(lastLevel().calls, order);
  EXPECT_FALSE(flags().FinalAdShow);
  EXPECT_EQ(labelOf("nMc"), "a1");
  EXPECT_FALSE(at("nMc")->visible());
  // nMc left "a2", so ins is gone and its "a4" never comes: no second round here.
  waitMs(3000);
  EXPECT_EQ(finalPages(), 1);
}

TEST_F(EndOfLevel, WhenInsReachesA4FirstTheContinuationRepeatsTheFinalPage) {
  begin(true, /*insA4=*/12);  // four frames after "a3"
  solveLevel();
  ASSERT_TRUE(waitForLabel("nMc", "a1"));
  // ins reached "a4" after four frames, about 167 ms, and brought the first final page. The
  // continuation is still to come and repeats the pair of calls.
  EXPECT_EQ(finalPages(), 1);
  EXPECT_TRUE(stage().inputOn());
  EXPECT_TRUE(flags().FinalAdShow);  // until the continuation
  waitMs(700);
  EXPECT_EQ(finalPages(), 2);
  const std::vector<std::string> order{"REMOVE_LIST", "FINAL_PAGE_FUN", "REMOVE_LIST", "FINAL_PAGE_FUN"};
  EXPECT_EQ(lastLevel().calls, order);
  EXPECT_FALSE(flags().FinalAdShow);
}

TEST_F(EndOfLevel, WithoutAServiceTheSequenceReachesTheFinalPageAtInsA4) {
  begin(false);
  solveLevel();
  ASSERT_TRUE(waitForLabel("nMc/ins", "a3"));
  // Past the moment at which a show request would have continued. Without a service nothing
  // happens until "a4", and input stays off until then.
  waitMs(700);
  EXPECT_EQ(finalPages(), 0);
  EXPECT_FALSE(stage().inputOn());
  ASSERT_TRUE(waitForLabel("nMc", "a1"));
  EXPECT_EQ(finalPages(), 1);
  EXPECT_TRUE(stage().inputOn());
}

TEST_F(EndOfLevel, AnInterstitialClosingDuringTheSequenceEndsItAndTheContinuationStillComes) {
  begin(true);
  solveLevel();
  ASSERT_TRUE(waitForLabel("nMc/ins", "a3"));
  waitMs(100);
  inStep([&] { ads()->deliver(AdKind::Interstitial, "closed"); });
  EXPECT_EQ(labelOf("nMc"), "a1");
  // 100 + 600 ms reaches the 700 ms mark. By then the final page has been called once in all,
  // though the closing had already sent nMc back to "a1".
  waitMs(600);
  EXPECT_EQ(finalPages(), 1);
}

TEST_F(EndOfLevel, FocusLostFreezesInsAndRegainingLetsItPlayOn) {
  begin(false);
  solveLevel();
  waitMs(100);
  Clip* ins = at("nMc/ins");
  ASSERT_NE(ins, nullptr);
  const int frame = ins->currentFrame();
  focusLost();
  EXPECT_EQ(lastLevel().count("SAVE_FUN"), 1);
  // Far longer than the frames ins has left, so an unfrozen clip would have reached "a4" by now.
  waitMs(5000);
  EXPECT_EQ(ins->currentFrame(), frame);
  focusGained();
  EXPECT_TRUE(ins->playing());
  ASSERT_TRUE(waitForLabel("nMc", "a1"));
  EXPECT_EQ(finalPages(), 1);
}

TEST_F(EndOfLevel, TheExitDialogFreezesInsAndItsNoButtonLetsItPlayOn) {
  begin(true);
  solveLevel();
  waitMs(100);
  const int frame = at("nMc/ins")->currentFrame();
  key(DeviceKey::Back);  // LevelCompletbg: the dialog opens at once
  EXPECT_EQ(at("ext_level")->y(), 0);
  EXPECT_TRUE(stage().inputOn());
  waitMs(2000);
  EXPECT_EQ(at("nMc/ins")->currentFrame(), frame);
  tap("ext_level/exNo");
  EXPECT_TRUE(at("nMc/ins")->playing());
}

}  // namespace
}  // namespace lockroom::test
