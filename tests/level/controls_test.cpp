// The in-level controls: the sound dialog, the home dialog, the hint, the no-connection notice,
// and what a level object does once it has been dropped.

#include <gtest/gtest.h>

#include "tests/level/level_world.h"

namespace lockroom::test {

// The fixture starts every test inside a running game: it opens the level given by the parameter,
// 1 or 2, and taps play, so the music and the countdown are already going. Tests then tap clips by
// path, move time on with wait, and read the outcome from flags, tables, clip frames and recorded
// sounds. Sound counts add up over a whole test, so a restart is proved by taking the count first
// and expecting one more.
class LevelControls : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    world.open();
    world.tap("play_btn");
  }
  // A running total, not the clicks since the last call. The play tap in SetUp adds none: the
  // first test counts 1 right after its own first tap.
  int clicks() const { return world.sound.playCount("Button"); }
  int musicStarts() const { return world.sound.playCount("bgSound"); }

  // GetParam can be used in this initialiser because GoogleTest sets the parameter before it
  // constructs the fixture.
  LevelWorld world{GetParam()};
};

TEST_P(LevelControls, SoundDialogTurnsMusicAndClicksOffAndOn) {
  // An assertion that ends the test, since the check for silence further down would prove nothing
  // if no music had been playing.
  ASSERT_TRUE(world.sound.playingNow("bgSound"));
  world.tap("MUTE_BTN");
  EXPECT_TRUE(world.at("MuteMc")->visible());
  EXPECT_TRUE(world.flags().MUTE_PRESSED);
  EXPECT_EQ(clicks(), 1);

  world.tap("MuteMc/bg_snd");
  EXPECT_TRUE(world.sound.silent()) << "music off stops every sound at once";
  EXPECT_EQ(world.at("MuteMc/bg_snd")->currentFrame(), 2);
  // Read while the music is off, so that the one extra start below can only come from switching it
  // on again.
  const int starts = musicStarts();
  world.tap("MuteMc/bg_snd");
  EXPECT_EQ(world.at("MuteMc/bg_snd")->currentFrame(), 1);
  EXPECT_EQ(musicStarts(), starts + 1) << "music on starts it from its beginning";
  EXPECT_TRUE(world.sound.playingNow("bgSound"));
  EXPECT_EQ(clicks(), 1) << "the switches themselves do not click";

  world.tap("MuteMc/e_snd");
  EXPECT_EQ(world.at("MuteMc/e_snd")->currentFrame(), 2);
  world.tap("MuteMc/cls");
  EXPECT_FALSE(world.at("MuteMc")->visible());
  EXPECT_FALSE(world.flags().MUTE_PRESSED);
  // Closing the sound dialog, opening and refusing the home dialog, the hint and the sound button
  // again: five taps with clicks off, and the count stays at the 1 from the very first tap. The
  // last of them also leaves the dialog open for the rate button.
  world.tap("HOME_BTN");
  world.tap("HomeMc/hmeNoBtn");
  world.tap("HINT_BTN");
  world.tap("MUTE_BTN");
  EXPECT_EQ(clicks(), 1) << "with clicks off every control inside the level is silent";
  world.tap("MuteMc/rateBtn");
  EXPECT_EQ(clicks(), 2) << "the rate button clicks whatever the level's switch";
  world.tap("MuteMc/e_snd");
  EXPECT_EQ(world.at("MuteMc/e_snd")->currentFrame(), 1);
  world.tap("MuteMc/cls");
  // The three are the first opening, the rate button and this closing, which clicks again because
  // the switch was turned back on just before.
  EXPECT_EQ(clicks(), 3);
}

TEST_P(LevelControls, MusicOffStaysOffThroughTheHomeDialogAndAResume) {
  world.tap("MUTE_BTN");
  world.tap("MuteMc/bg_snd");
  world.tap("MuteMc/cls");
  // Taken once the music is off. The No button normally starts the music from its beginning, so an
  // unchanged count shows that both it and the resume respect the switch.
  const int starts = musicStarts();
  world.tap("HOME_BTN");
  world.tap("HomeMc/hmeNoBtn");
  world.run([](Level& l) { l.soundFun(); });  // the app shell's resume
  EXPECT_EQ(musicStarts(), starts);
  EXPECT_FALSE(world.sound.playingNow("bgSound"));
}

TEST_P(LevelControls, HomeDialogNoRestartsTheMusicAndStaysInTheLevel) {
  world.tap("HOME_BTN");
  EXPECT_TRUE(world.at("HomeMc")->visible());
  EXPECT_TRUE(world.flags().HOME_PRESSED);
  EXPECT_TRUE(world.sound.playingNow("bgSound")) << "the music goes on behind the dialog";
  // The count is read with the dialog open, so the extra start belongs to the No button and not to
  // the opening.
  const int starts = musicStarts();
  world.tap("HomeMc/hmeNoBtn");
  EXPECT_EQ(musicStarts(), starts + 1);
  EXPECT_FALSE(world.at("HomeMc")->visible());
  EXPECT_FALSE(world.flags().HOME_PRESSED);
  EXPECT_EQ(world.shell->drops, 0);
}

TEST_P(LevelControls, HomeDialogYesSavesAndLeavesForLevelSelect) {
  // Three seconds of play take the countdown from 480 to 477 and bring 3 x 7 = 21 points. If the
  // four seconds behind the dialog counted too, the record would hold 473 and 49.
  world.wait(3000);
  world.tap("HOME_BTN");
  world.wait(4000);  // the countdown and the score stand still from the tap on the home button
  world.tap("HomeMc/hmeYesBtn");
  EXPECT_TRUE(world.stores.device().hasRecord(world.config.storeName));
  EXPECT_TRUE(world.sound.silent());
  EXPECT_EQ(world.shell->drops, 1);
  EXPECT_FALSE(world.flags().HOME_PRESSED);
  EXPECT_FALSE(world.flags().GAME_STARTED);
  EXPECT_EQ(world.main->currentLabel(), "a4");
  SaveRecord record(world.config);
  // A second provider on the same device reads the record back, so the values checked are those
  // that reached the device and not those held by the provider the game wrote through.
  MemoryStoreProvider reread(world.stores.sharedDevice());
  std::string problem;
  const auto saved = record.read(reread.open(world.config.storeName), problem);
  // Must stop the test on failure, because the result is dereferenced below.
  ASSERT_TRUE(saved) << problem;
  EXPECT_EQ(saved->TIMECNT, 477);
  EXPECT_EQ(saved->Score, 21);
}

// A dropped level object never acts again: no tick, no notice, no handler, no frame action,
// even though its clip is still there.
TEST_P(LevelControls, ADroppedLevelIsInert) {
  // Taken before the level is left: the shared pointer keeps the clip alive for the checks at the
  // end, whoever else lets go of it.
  Clip::Ptr clip = world.levelClip().shared_from_this();
  world.tap("HOME_BTN");
  world.tap("HomeMc/hmeYesBtn");
  const LevelTables before = world.tables();
  // Leaving cleared this flag. Raising it by hand means that unchanged tables cannot be put down
  // to the flag alone.
  world.flags().GAME_STARTED = true;
  world.wait(5000);
  EXPECT_EQ(world.tables(), before);
  world.networkDown();
  // Longer than the one second after which a live level would show its notice.
  world.wait(2000);
  EXPECT_FALSE(world.flags().gameInterPause);
  EXPECT_EQ(world.network.subscriberCount(), 0u);
  // Held in a named std::function because the lambda calls itself for each child, which takes it
  // through the whole tree below the level clip.
  std::function<void(const Clip&)> check = [&](const Clip& c) {
    EXPECT_FALSE(c.hasTapHandlers() || c.hasPressHandlers()) << c.name() << " still has handlers";
    for (const auto& child : c.children()) check(*child);
  };
  check(*clip);
  world.step([&] { clip->stopAt("StartPage"); });
  EXPECT_FALSE(clip->find("play_btn")->hasTapHandlers()) << "the start page action is unbound";
}

TEST_P(LevelControls, HintOpensTheLevelsWalkthroughWithoutPausing) {
  // Shown by hand so that its disappearance after the tap can be seen.
  world.at("watch_vid")->show();
  world.tap("HINT_BTN");
  ASSERT_EQ(world.browser.opened(), 1);
  EXPECT_EQ(world.browser.pages()[0], "https://example.org/level" + std::to_string(GetParam()));
  EXPECT_FALSE(world.flags().HINT_PRESSED);
  EXPECT_FALSE(world.at("watch_vid")->visible());
  world.wait(2000);
  // Two seconds at 7 points each: the score kept running, so the hint did not pause play.
  EXPECT_EQ(world.tables().Score, 14);
}

TEST_P(LevelControls, LostConnectionPausesAtOnceAndShowsTheNoticeASecondLater) {
  world.wait(1000);
  world.networkDown();
  EXPECT_TRUE(world.flags().gameInterPause);
  // The waits of 999 and then 1 pin the delay to exactly one second. The pause holds from the
  // start of it, while the music stops only when the notice appears.
  world.wait(999);
  EXPECT_FALSE(world.at("popUp")->visible());
  EXPECT_TRUE(world.sound.playingNow("bgSound"));
  world.wait(1);
  EXPECT_TRUE(world.at("popUp")->visible());
  EXPECT_TRUE(world.sound.silent());
  // Still the 7 points from the second before the loss; the second spent waiting for the notice
  // earned nothing.
  EXPECT_EQ(world.tables().Score, 7);

  const int starts = musicStarts();
  world.networkUp();
  EXPECT_FALSE(world.at("popUp")->visible());
  EXPECT_FALSE(world.flags().gameInterPause);
  EXPECT_EQ(world.shell->bannerDisposals, 1);
  EXPECT_EQ(world.shell->bannerLoads, 1);
  EXPECT_EQ(musicStarts(), starts + 1);
  world.wait(1000);
  // One more second of play adds 7 to the 7 kept over the pause, so scoring resumes where it
  // stood.
  EXPECT_EQ(world.tables().Score, 14);
}

TEST_P(LevelControls, NoticeButtonEndsTheApplication) {
  world.networkDown();
  // The button can be used only once the notice is up, a full second after the loss.
  world.wait(1000);
  world.tap("popUp/okBtn");
  EXPECT_TRUE(world.events.exited());
}

// The fault: a connection back within the second used to get the notice anyway, with the
// sounds stopped while play ran on behind it.
TEST_P(LevelControls, ConnectionBackWithinTheSecondShowsNoNotice) {
  world.networkDown();
  world.wait(400);
  world.networkUp();
  // Runs well past the moment, 600 ms after the return, at which a notice still pending from the
  // loss would appear.
  world.wait(2000);
  EXPECT_FALSE(world.at("popUp")->visible());
  EXPECT_TRUE(world.sound.playingNow("bgSound"));
  EXPECT_FALSE(world.flags().gameInterPause);
  // Lost again later: the notice comes a full second after that loss, not earlier.
  world.networkDown();
  world.wait(999);
  EXPECT_FALSE(world.at("popUp")->visible());
  world.wait(1);
  EXPECT_TRUE(world.at("popUp")->visible());
}

// The delayed step itself asks whether the pause still holds when it runs.
TEST_P(LevelControls, DelayedNoticeDoesNothingOncePlayIsNoLongerPausedForTheNetwork) {
  world.networkDown();
  world.wait(500);
  // The flag is cleared directly and the network stays down, so nothing that a returning
  // connection does can be what holds the notice back.
  world.flags().gameInterPause = false;
  world.wait(1000);
  EXPECT_FALSE(world.at("popUp")->visible());
  EXPECT_TRUE(world.sound.playingNow("bgSound"));
}

TEST_P(LevelControls, SceneArrivalsDoNotMultiplyTheSubscription) {
  // If each arrival subscribed afresh, at least three subscriptions would be left after these
  // calls.
  for (int i = 0; i < 3; ++i) world.run([](Level& l) { l.controls().HINT_HOME_FUN(); });
  EXPECT_EQ(world.network.subscriberCount(), 1u);
}

TEST_P(LevelControls, InterfacesAreReadInOrderAndAnEmptyListChangesNothing) {
  // The inactive interface comes first on purpose: a check that settled on the first entry would
  // pause here.
  world.networkSet({{"eth0", false}, {"wlan0", true}});
  EXPECT_FALSE(world.flags().gameInterPause) << "one active interface is enough";
  world.networkSet({});
  EXPECT_FALSE(world.flags().gameInterPause) << "no list keeps the last result";
  world.networkSet({{"eth0", false}});
  EXPECT_TRUE(world.flags().gameInterPause);
  // The empty list is tried a second time from the paused state, which shows that it neither
  // starts a pause nor ends one.
  world.networkSet({});
  EXPECT_TRUE(world.flags().gameInterPause) << "no list keeps the last result";
}

TEST_P(LevelControls, LeavingAndComingBackStartsWithBothSoundsOn) {
  world.tap("MUTE_BTN");
  world.tap("MuteMc/bg_snd");
  world.tap("MuteMc/e_snd");
  world.tap("MuteMc/cls");
  world.tap("HOME_BTN");
  world.tap("HomeMc/hmeYesBtn");
  world.step([&] { world.main->stopAt("a5"); });
  world.open();
  // Continues from the record saved on leaving. Music and clicks are on again even so, because the
  // two switches do not come back with the record.
  world.tap("loadbtn");
  EXPECT_TRUE(world.sound.playingNow("bgSound"));
  EXPECT_EQ(world.at("MuteMc/bg_snd")->currentFrame(), 1);
  EXPECT_EQ(world.at("MuteMc/e_snd")->currentFrame(), 1);
  // This local hides the fixture's clicks() for the rest of the test, hence the direct calls to
  // playCount.
  const int clicks = world.sound.playCount("Button");
  world.tap("MUTE_BTN");
  EXPECT_EQ(world.sound.playCount("Button"), clicks + 1);
}

INSTANTIATE_TEST_SUITE_P(BothLevels, LevelControls, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& level) { return "Level" + std::to_string(level.param); });

// Losing the connection on the start page shows nothing and pauses nothing.
TEST(LevelStartPage, NoConnectionDoesNothingBeforePlay) {
  // Built here and not through LevelControls, whose SetUp would already have tapped play.
  LevelWorld world(1);
  world.network.set({{"wlan0", false}});
  world.open();
  world.run([](Level& l) { l.controls().isConnectionOn(); });
  world.wait(2000);
  EXPECT_FALSE(world.flags().gameInterPause);
}

// A record that fails its checks is no record: continue stays disabled, a new game starts
// clean, and the problem is told once however often the start page comes back.
TEST(LevelBadRecord, CountsAsNoRecordAndIsReportedOnce) {
  auto device = std::make_shared<MemoryDevice>();
  // Either value is enough to spoil the record: there is no scene 77, and the flag list is far too
  // short.
  device->putText("Game221", "CFRAME", "77");
  device->putText("Game221", "HIT_ARR", "[null,1,1]");
  testing::internal::CaptureStderr();
  {
    // The world lives in an inner scope, so anything it prints while being destroyed is captured
    // as well.
    LevelWorld world(1, device);
    world.open();
    EXPECT_EQ(world.at("loadbtn")->currentFrame(), 2);
    EXPECT_FALSE(world.at("loadbtn")->hasTapHandlers());
    EXPECT_EQ(world.tables().CFRAME, 1) << "nothing of the bad record is taken";
    EXPECT_TRUE(world.stores.device().hasRecord("Game221")) << "the record is left as it is";
    // Going to another label and back brings up the start page a second time, which is where a
    // repeated report would come from.
    world.step([&] { world.main->stopAt("a4"); });
    world.step([&] { world.main->stopAt("a5"); });
    world.open();
    world.tap("play_btn");
    EXPECT_EQ(world.level->flag(1), 0);
    // Opening the start page left the record in place; it is gone only after a new game has been
    // started.
    EXPECT_FALSE(world.stores.device().hasRecord("Game221"));
  }
  const std::string err = testing::internal::GetCapturedStderr();
  int lines = 0;
  // Counts how often the store's name occurs, so a report has to name the store exactly once to
  // pass.
  for (std::size_t at = err.find("Game221"); at != std::string::npos; at = err.find("Game221", at + 1)) ++lines;
  EXPECT_EQ(lines, 1) << err;
  EXPECT_NE(err.find("CFRAME"), std::string::npos) << err;
}

// On the real art the top bar's sound button is struck through while music and clicks are both
// off, and only then, also after the player has moved on to another scene.
class SoundButton : public ::testing::TestWithParam<int> {};

TEST_P(SoundButton, ShowsEverythingMutedOnlyWhileMusicAndClicksAreOff) {
  RealLevelWorld world(GetParam());
  world.newGame();
  world.tap("RightBtn");
  ASSERT_TRUE(world.at("MUTE_BTN"));
  EXPECT_EQ(world.at("MUTE_BTN")->currentFrame(), 1);
  world.tap("MUTE_BTN");
  world.tap("MuteMc/bg_snd");
  // One switch alone leaves the button on frame 1; frame 2 needs both off.
  EXPECT_EQ(world.at("MUTE_BTN")->currentFrame(), 1) << "the clicks are still on";
  world.tap("MuteMc/e_snd");
  EXPECT_EQ(world.at("MUTE_BTN")->currentFrame(), 2);
  world.tap("MuteMc/cls");
  world.tap("LeftBtn");
  // The button has to keep frame 2 after the move to another scene, not fall back to its first
  // frame.
  EXPECT_EQ(world.at("MUTE_BTN")->currentFrame(), 2);
  world.tap("RightBtn");
  world.tap("MUTE_BTN");
  world.tap("MuteMc/bg_snd");
  EXPECT_EQ(world.at("MUTE_BTN")->currentFrame(), 1) << "the music is on again";
}

INSTANTIATE_TEST_SUITE_P(BothLevels, SoundButton, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& p) { return "Level" + std::to_string(p.param); });

}  // namespace lockroom::test
