// Focus changes, the device keys and the exit dialog.

#include "tests/app/shell_harness.h"

namespace lockroom::test {
namespace {

class PauseExit : public ShellHarness {
 protected:
  void startWith(bool withAds) {
    build(withAds);
    startShell();
  }
  bool dialogOpen() { return at("ext_level")->y() == 0; }
  bool dialogParked() { return at("ext_level")->x() == 0 && at("ext_level")->y() == -800; }
  // Runs the loader up to a frame of its animation between "a2" and "a3".
  void loaderMidway() {
    waitMs(1000 + 4 * 1000 / kFramesPerSecond + 1);
    ASSERT_EQ(labelOf("mainloadmc"), "a2");
    ASSERT_GE(at("mainloadmc")->currentFrame(), 3);
  }
};

TEST_F(PauseExit, BackBeforeTheLoaderAnimationEndsTheApplicationAndMenuOrSearchDoNothing) {
  startWith(false);
  key(DeviceKey::Menu);
  key(DeviceKey::Search);
  EXPECT_FALSE(events_.exited());
  EXPECT_TRUE(dialogParked());
  waitMs(999);
  key(DeviceKey::Back);
  EXPECT_TRUE(events_.exited());
}

// From loader "a2" on, each of the three keys opens the exit dialog at once off the game screen.
TEST_F(PauseExit, EachKeyOpensTheDialogOnEveryScreenBeforeTheGame) {
  struct Case {
    const char* screen;
    DeviceKey key;
  };
  for (const Case c : {Case{"a1", DeviceKey::Back}, Case{"a2", DeviceKey::Menu}, Case{"a3", DeviceKey::Search},
                       Case{"a4", DeviceKey::Back}}) {
    SCOPED_TRACE(c.screen);
    TearDown();
    startWith(true);
    if (std::string(c.screen) == "a1") {
      loaderMidway();
    } else {
      ASSERT_TRUE(waitForLabel(".", "a2"));
      if (std::string(c.screen) >= "a3") tap("play_btn");
      if (std::string(c.screen) >= "a4") tap("next_btns");
    }
    ASSERT_EQ(labelOf("."), c.screen);
    const int shows = ads()->calls("interstitial-show");
    bool suppressed = false;
    inStep([&] { suppressed = events_.key(c.key); });
    EXPECT_TRUE(suppressed);
    EXPECT_TRUE(dialogOpen());
    EXPECT_TRUE(stage().inputOn());
    EXPECT_TRUE(flags().isBackground);
    EXPECT_TRUE(flags().GAME_DEACTIVE);
    EXPECT_TRUE(flags().BackPressed);
    EXPECT_EQ(ads()->calls("banner-dispose"), 1);
    EXPECT_EQ(ads()->calls("interstitial-show"), shows);
    EXPECT_FALSE(events_.exited());
  }
}

TEST_F(PauseExit, NoReturnsToTheSameScreenAndBringsTheBannerBackOnLevelSelectOnly) {
  startWith(true);
  ASSERT_TRUE(waitForLabel(".", "a2"));
  key(DeviceKey::Back);
  tap("ext_level/exNo");
  EXPECT_EQ(labelOf("."), "a2");
  EXPECT_TRUE(dialogParked());
  EXPECT_EQ(ads()->calls("banner-load"), 0);
  EXPECT_FALSE(flags().isBackground || flags().GAME_DEACTIVE || flags().BackPressed);

  tap("play_btn");
  tap("next_btns");
  ASSERT_EQ(ads()->calls("banner-load"), 1);
  key(DeviceKey::Back);
  EXPECT_EQ(ads()->calls("banner-dispose"), 2);
  tap("ext_level/exNo");
  EXPECT_EQ(labelOf("."), "a4");
  EXPECT_EQ(ads()->calls("banner-load"), 2);
  // The dialog's no button is unwired: a stray tap on it later changes nothing, and it no longer
  // looks like a button.
  EXPECT_FALSE(at("ext_level/exNo")->hasTapHandlers());
  EXPECT_FALSE(at("ext_level/exNo")->buttonLook());
}

TEST_F(PauseExit, YesSavesTheRunningLevelAndExits) {
  startWith(false);
  toLevelSelect();
  enterLevel1();
  key(DeviceKey::Back);
  ASSERT_TRUE(dialogOpen());
  EXPECT_EQ(lastLevel().count("SAVE_FUN"), 1);  // the dialog saves as it opens
  tap("ext_level/exYes");
  EXPECT_TRUE(events_.exited());
  EXPECT_EQ(lastLevel().count("SAVE_FUN"), 2);
  EXPECT_FALSE(flags().onLoaderStart);
  EXPECT_TRUE(dialogParked());
}

// Without an advertising service no show request can lead on to the dialog: the back key in a
// level must open it at once, or the player could not leave by the key at all.
TEST_F(PauseExit, WithoutAdsTheBackKeyInALevelOpensTheDialogAtOnce) {
  startWith(false);
  toLevelSelect();
  enterLevel1();
  flags().GAME_STARTED = true;
  key(DeviceKey::Back);
  EXPECT_TRUE(dialogOpen());
  EXPECT_FALSE(flags().ExitAdShow);
  EXPECT_TRUE(flags().addisposed);
  EXPECT_EQ(lastLevel().count("SAVE_FUN"), 1);
  tap("ext_level/exNo");
  EXPECT_TRUE(dialogParked());
  EXPECT_EQ(labelOf("."), "a5");
}

TEST_F(PauseExit, WithAdsTheBackKeyInALevelShowsAnInterstitialAndTheDialogFollows700msLater) {
  startWith(true);
  toLevelSelect();
  enterLevel1();
  const int shows = ads()->calls("interstitial-show");
  key(DeviceKey::Back);
  EXPECT_EQ(ads()->calls("interstitial-show"), shows + 1);
  EXPECT_FALSE(flags().ExitAdShow);  // cleared by the continuation that was scheduled
  EXPECT_FALSE(dialogOpen());
  EXPECT_EQ(lastLevel().count("SAVE_FUN"), 0);
  waitMs(699);
  EXPECT_FALSE(dialogOpen());
  waitMs(1);
  EXPECT_TRUE(dialogOpen());
  EXPECT_EQ(lastLevel().count("SAVE_FUN"), 1);
  EXPECT_TRUE(flags().GAME_DEACTIVE);  // play is paused behind the dialog

  // Another key press now: the show is refused (the dialog is open) and ExitAdShow stays set.
  key(DeviceKey::Back);
  EXPECT_EQ(ads()->calls("interstitial-show"), shows + 1);
  EXPECT_TRUE(flags().ExitAdShow);
  tap("ext_level/exNo");
  // The next show request on the game screen carries it: its continuation opens the dialog.
  key(DeviceKey::Back);
  EXPECT_EQ(ads()->calls("interstitial-show"), shows + 2);
  EXPECT_FALSE(flags().ExitAdShow);
  waitMs(700);
  EXPECT_TRUE(dialogOpen());
}

TEST_F(PauseExit, OnTheFinalPageTheDialogOpensAtOnceWithoutAnInterstitial) {
  startWith(true);
  toLevelSelect();
  enterLevel1();
  flags().LevelCompletbg = true;
  const int disposes = ads()->calls("interstitial-dispose");
  const int shows = ads()->calls("interstitial-show");
  key(DeviceKey::Back);
  EXPECT_TRUE(dialogOpen());
  EXPECT_EQ(ads()->calls("interstitial-show"), shows);
  EXPECT_EQ(ads()->calls("interstitial-dispose"), disposes + 1);
}

TEST_F(PauseExit, LosingTheFocusInALevelSavesStopsSoundsAndPausesAndRegainingRestartsTheMusic) {
  startWith(true);
  toLevelSelect();
  enterLevel1();
  flags().GAME_STARTED = true;
  inStep([&] { sound_->play("bgSound", 5); });
  const int disposes = ads()->calls("interstitial-dispose");
  focusLost();
  EXPECT_TRUE(flags().GAME_DEACTIVE);
  EXPECT_EQ(lastLevel().count("SAVE_FUN"), 1);
  EXPECT_TRUE(sound_->silent());
  EXPECT_EQ(ads()->calls("interstitial-dispose"), disposes + 1);
  const int loads = ads()->calls("interstitial-load");
  focusGained();
  EXPECT_FALSE(flags().GAME_DEACTIVE);
  EXPECT_EQ(lastLevel().count("soundFun"), 1);
  EXPECT_FALSE(flags().addisposed);
  EXPECT_EQ(ads()->calls("interstitial-load"), loads + 1);  // the disposed interstitial comes back

  // Before a game has started the music is not restarted.
  flags().GAME_STARTED = false;
  focusLost();
  focusGained();
  EXPECT_EQ(lastLevel().count("soundFun"), 1);
}

TEST_F(PauseExit, FocusLostBetweenLoaderA2AndA3FreezesItAndRegainingPlaysOnFromTheSameFrame) {
  startWith(false);
  loaderMidway();
  const int frame = at("mainloadmc")->currentFrame();
  focusLost();
  EXPECT_TRUE(flags().OnLoaderComplete);
  waitMs(3000);
  EXPECT_EQ(labelOf("."), "a1");
  EXPECT_EQ(at("mainloadmc")->currentFrame(), frame);
  focusGained();
  EXPECT_FALSE(flags().OnLoaderComplete);
  EXPECT_TRUE(at("mainloadmc")->playing());
  waitMs(1000 / kFramesPerSecond + 1);
  EXPECT_EQ(at("mainloadmc")->currentFrame(), frame + 1);
  ASSERT_TRUE(waitForLabel(".", "a2"));
}

TEST_F(PauseExit, FocusLostInTheLoadersFirstSecondDoesNotFreezeIt) {
  startWith(false);
  waitMs(500);
  focusLost();
  EXPECT_FALSE(flags().OnLoaderComplete);
  waitMs(600);
  EXPECT_GE(at("mainloadmc")->currentFrame(), 2);
}

TEST_F(PauseExit, TheExitDialogFreezesTheLoaderAndItsNoButtonLetsItPlayOn) {
  startWith(false);
  loaderMidway();
  const int frame = at("mainloadmc")->currentFrame();
  key(DeviceKey::Back);
  EXPECT_TRUE(flags().LoadOnce);
  EXPECT_TRUE(stage().inputOn());
  waitMs(5000);
  EXPECT_EQ(at("mainloadmc")->currentFrame(), frame);
  tap("ext_level/exNo");
  EXPECT_FALSE(flags().LoadOnce);
  ASSERT_TRUE(waitForLabel(".", "a2"));
}

TEST_F(PauseExit, WhileTheExitDialogIsOpenNoInterstitialIsLoadedOrShown) {
  startWith(true);
  toLevelSelect();
  key(DeviceKey::Back);
  ASSERT_TRUE(dialogOpen());
  const int loads = ads()->calls("interstitial-load");
  const int shows = ads()->calls("interstitial-show");
  inStep([&] {
    shell().preloadInterstitialAd();
    shell().showPendingInterstitial();
    shell().InterstitialAdFun();
  });
  inStep([&] { ads()->deliver(AdKind::Interstitial, "failed"); });
  inStep([&] { ads()->deliver(AdKind::Interstitial, "closed"); });
  EXPECT_EQ(ads()->calls("interstitial-load"), loads);
  EXPECT_EQ(ads()->calls("interstitial-show"), shows);
  // A banner is not requested behind the dialog either.
  inStep([&] { shell().showSmartBanner(); });
  EXPECT_EQ(ads()->calls("banner-load"), 1);
}

}  // namespace
}  // namespace lockroom::test
