// A level's lifecycle on both levels: start page, new game, continue, the two timers and their
// active-play rule, the end of play and the final page with its buttons.

#include <gtest/gtest.h>

#include "tests/level/level_world.h"

namespace lockroom::test {
namespace {

// Writes a record into the level's store as an earlier visit would have left it.
void storeRecord(LevelWorld& world, const std::function<void(LevelTables&)>& change) {
  // The reset comes first, so a caller's change names only the fields that differ from a new game.
  // The write goes through the level's own config and store, where the start page will look for
  // it.
  SaveRecord record(world.config);
  LevelTables t;
  record.reset(t);
  change(t);
  record.write(t, world.store());
}

// Runs each test once per level number. The shared world is built from the parameter before the
// test body starts; tests that need several fresh worlds, or a device shared between two of them,
// build their own inside the body.
class LevelLifecycle : public ::testing::TestWithParam<int> {
 protected:
  void newGame() {
    world.open();
    world.tap("play_btn");
  }
  // Leaves through the home dialog's yes button and brings the game screen up again with a
  // fresh level object, as the player going back to level select and in again does.
  void leaveAndReturn() {
    world.tap("HOME_BTN");
    world.tap("HomeMc/hmeYesBtn");
    ASSERT_EQ(world.main->currentLabel(), "a4");
    // The level's holder is placed on frame 5 of the main clip only, so passing through a4 removes
    // it and coming back to a5 builds a new level clip for open() to use.
    world.step([&] { world.main->stopAt("a5"); });
    world.open();
  }
  // True only when the clip exists and carries the handler exactly once, so a handler wired twice
  // fails just as a missing one does. Handlers compare equal when built from the same object and
  // method.
  bool wired(const std::string& path, const Handler& h) const {
    const Clip* c = world.at(path);
    if (!c) return false;
    const auto& hs = c->tapHandlers();
    return std::count(hs.begin(), hs.end(), h) == 1;
  }

  LevelWorld world{GetParam()};
};

TEST_P(LevelLifecycle, StartPageWithoutRecordOffersOnlyNewGameAndRunsNoTimer) {
  world.open();
  EXPECT_EQ(world.levelClip().currentLabel(), "StartPage");
  EXPECT_TRUE(wired("play_btn", Handler(world.level.get(), &Level::PLAYBTN_FUN)));
  // The pointer is cast to Shell because the expected handler has to be built from the same type
  // and method as the one the level wires; the level knows the shell only by its base class.
  EXPECT_TRUE(wired("rateBtn", Handler(static_cast<Shell*>(world.shell.get()), &Shell::rateBtnFun)));
  EXPECT_EQ(world.at("loadbtn")->currentFrame(), 2);
  EXPECT_FALSE(world.at("loadbtn")->hasTapHandlers());
  world.wait(5000);
  EXPECT_EQ(world.tables().TIMECNT, 480);
  EXPECT_EQ(world.tables().Score, 0);
  EXPECT_FALSE(world.flags().GAME_STARTED);
}

TEST_P(LevelLifecycle, StartPageOffersContinueForARecordUnlessTheLevelHasEnded) {
  for (const bool ended : {false, true}) {
    SCOPED_TRACE(ended ? "level ended in this run" : "level not ended");
    LevelWorld w(GetParam());
    storeRecord(w, [](LevelTables& t) { t.Score = 70; });
    // endFlag is a pointer to a member of ShellFlags, so the same line sets whichever flag belongs
    // to the level under test.
    w.flags().*w.config.endFlag = ended;
    w.open();
    EXPECT_EQ(w.tables().Score, 70) << "the start page loads the record";
    EXPECT_EQ(w.at("loadbtn")->currentFrame(), ended ? 2 : 1);
    const Clip* load = w.at("loadbtn");
    EXPECT_EQ(std::count(load->tapHandlers().begin(), load->tapHandlers().end(),
                         Handler(w.level.get(), &Level::LOADBTN_FUN)),
              ended ? 0 : 1);
  }
}

TEST_P(LevelLifecycle, NewGameClearsTheStoreAndStartsPlayFromTheFirstScene) {
  // Each value here differs from that of a new game, so a field left over from the loaded record
  // would show in the checks below.
  storeRecord(world, [&](LevelTables& t) {
    t.CFRAME = 2;
    t.HIT_ARR[4] = 1;
    t.OBJECTTAKE_ARR[2] = 1;
    t.GAME_Arr = {2};
    t.TIMECNT = 100;
    t.Score = 700;
  });
  world.flags().LevelCompletbg = true;
  world.flags().*world.config.endFlag = true;
  world.open();
  // Counted after open(), so that only the request made by the tap on play_btn is measured.
  const int preloads = world.shell->preloads;
  world.tap("play_btn");

  EXPECT_FALSE(world.stores.device().hasRecord(world.config.storeName)) << "the store is cleared at once";
  EXPECT_EQ(world.shell->preloads, preloads + 1) << "the reset asks for an interstitial";
  EXPECT_EQ(world.levelClip().currentLabel(), "a1");
  EXPECT_EQ(world.tables().CFRAME, 1);
  // flag() and itemTaken() return optionals. Comparing with 0 and false also demands that a value
  // is present, so an empty result fails instead of passing as unset.
  EXPECT_EQ(world.level->flag(4), 0);
  EXPECT_EQ(world.level->itemTaken(2), false);
  EXPECT_TRUE(world.level->panel().empty());
  EXPECT_EQ(world.tables().TIMECNT, 480);
  EXPECT_EQ(world.tables().Score, 0);
  EXPECT_TRUE(world.flags().GAME_STARTED);
  EXPECT_FALSE(world.flags().LevelCompletbg);
  EXPECT_FALSE(world.flags().*world.config.endFlag);
  for (const char* closed : {"MuteMc", "watch_vid", "HomeMc", "popUp", "CloseBtn"})
    EXPECT_FALSE(world.at(closed)->visible()) << closed;
  EXPECT_EQ(world.at("InWind")->currentLabel(), "empty");
  EXPECT_TRUE(world.sound.playingNow("bgSound"));
  EXPECT_EQ(world.at("PAN_MC/CONT_MC/md7")->integer("id"), 7);
  EXPECT_TRUE(world.at("PAN_MC/CONT_MC/md7")->hasPressHandlers());
}

TEST_P(LevelLifecycle, CountdownShows479AfterOneSecondAnd480AgainAfterTheLast) {
  newGame();
  // 999 ms and then 1 ms pin the first tick to exactly one second: a timer that fired at the start
  // of play would already show 479 here.
  world.wait(999);
  EXPECT_EQ(world.tables().TIMECNT, 480) << "the first tick is a full second after play starts";
  world.wait(1);
  EXPECT_EQ(world.text("TimeTxt"), "479");
  // From 479, another 478 ticks lead to 1. The tick after that goes straight back to 480.
  world.wait(478 * 1000);
  EXPECT_EQ(world.text("TimeTxt"), "1");
  world.wait(1000);
  EXPECT_EQ(world.text("TimeTxt"), "480") << "0 is never shown; the countdown starts again";
  EXPECT_TRUE(world.flags().GAME_STARTED) << "the countdown never ends the level";
  world.wait(1000);
  EXPECT_EQ(world.text("TimeTxt"), "479");
  // The waits add up to 1 + 478 + 1 + 1 = 481 seconds at 7 points each, 3367 in all. The score
  // runs on through the restart of the countdown.
  EXPECT_EQ(world.text("Scoretxt"), std::to_string(481 * 7));
}

TEST_P(LevelLifecycle, ElevenActiveSecondsAdd77Points) {
  newGame();
  world.wait(11000);
  EXPECT_EQ(world.text("Scoretxt"), "77");
  EXPECT_EQ(world.tables().Score, 77);
}

// Each way play pauses: opened, eleven seconds pass without a point or a second counted, closed,
// and eleven more seconds count again.
TEST_P(LevelLifecycle, NoPointsAndNoCountdownWhilePlayIsPaused) {
  // One way of pausing, with the action that starts it and the one that ends it. Both take the
  // world as an argument because each case runs in a fresh one.
  struct Pause {
    const char* what;
    std::function<void(LevelWorld&)> open, close;
  };
  // The first three pauses go through the dialogs and the network notice. The last three write a
  // shell flag directly, so each flag is shown to stop both timers without a dialog being open.
  const Pause pauses[] = {
      {"home dialog", [](LevelWorld& w) { w.tap("HOME_BTN"); }, [](LevelWorld& w) { w.tap("HomeMc/hmeNoBtn"); }},
      {"sound dialog", [](LevelWorld& w) { w.tap("MUTE_BTN"); }, [](LevelWorld& w) { w.tap("MuteMc/cls"); }},
      {"no-connection notice", [](LevelWorld& w) { w.networkDown(); }, [](LevelWorld& w) { w.networkUp(); }},
      {"application in the background", [](LevelWorld& w) { w.flags().GAME_DEACTIVE = true; },
       [](LevelWorld& w) { w.flags().GAME_DEACTIVE = false; }},
      {"hint being handled", [](LevelWorld& w) { w.flags().HINT_PRESSED = true; },
       [](LevelWorld& w) { w.flags().HINT_PRESSED = false; }},
      {"no level started", [](LevelWorld& w) { w.flags().GAME_STARTED = false; },
       [](LevelWorld& w) { w.flags().GAME_STARTED = true; }},
  };
  for (const Pause& pause : pauses) {
    SCOPED_TRACE(pause.what);
    LevelWorld w(GetParam());
    w.open();
    w.tap("play_btn");
    // Two seconds give 14 points and a countdown of 478. The paused eleven add nothing, and the
    // eleven after closing give 14 + 77 = 91 points and 478 - 11 = 467.
    w.wait(2000);
    ASSERT_EQ(w.text("Scoretxt"), "14");
    pause.open(w);
    w.wait(11000);
    EXPECT_EQ(w.tables().Score, 14);
    EXPECT_EQ(w.text("Scoretxt"), "14");
    EXPECT_EQ(w.tables().TIMECNT, 478);
    EXPECT_EQ(w.text("TimeTxt"), "478");
    pause.close(w);
    w.wait(11000);
    EXPECT_EQ(w.tables().Score, 14 + 77);
    EXPECT_EQ(w.text("TimeTxt"), "467");
  }
}

TEST_P(LevelLifecycle, ContinueRestoresSceneCountdownScoreAndPanel) {
  const int last = world.config.sceneCount();
  const int total = world.config.GAME_Total;
  // The last scene and the highest item number are used so that the ends of both ranges survive
  // the record. They come from the config since the two levels may differ in size.
  storeRecord(world, [&](LevelTables& t) {
    t.CFRAME = last;
    t.OBJECTTAKE_ARR[3] = t.OBJECTTAKE_ARR[static_cast<std::size_t>(total)] = 1;
    t.GAME_Arr = {total, 3};
    t.HIT_ARR[12] = 1;
    t.TIMECNT = 300;
    t.Score = 700;
  });
  world.flags().LevelCompletbg = true;  // continue leaves it alone
  world.open();
  world.tap("loadbtn");
  EXPECT_EQ(world.levelClip().currentLabel(), sceneLabel(last));
  EXPECT_EQ(world.tables().CFRAME, last);
  EXPECT_EQ(world.text("sizetxt"), std::to_string(last));
  EXPECT_TRUE(world.flags().LevelCompletbg);
  EXPECT_TRUE(world.flags().GAME_STARTED);
  EXPECT_EQ(world.level->flag(12), 1);
  EXPECT_EQ(world.level->panel(), (std::vector<int>{total, 3}));
  const Clip* newest = world.at("PAN_MC/CONT_MC/md" + std::to_string(total));
  const Clip* older = world.at("PAN_MC/CONT_MC/md3");
  // The panel is listed newest first: the first entry sits at y 95 and the next one 85 lower, at
  // 180.
  EXPECT_EQ(newest->x(), 45);
  EXPECT_EQ(newest->y(), 95);
  EXPECT_EQ(older->y(), 95 + 85);
  world.wait(1000);
  EXPECT_EQ(world.text("TimeTxt"), "299");
  EXPECT_EQ(world.text("Scoretxt"), "707");
}

TEST_P(LevelLifecycle, HomeYesThenContinueComesBackToTheSameState) {
  newGame();
  world.wait(5000);
  leaveAndReturn();
  EXPECT_EQ(world.at("loadbtn")->currentFrame(), 1);
  world.tap("loadbtn");
  EXPECT_EQ(world.levelClip().currentLabel(), "a1");
  EXPECT_EQ(world.text("sizetxt"), "1");
  world.wait(1000);
  // Five seconds before leaving and one after continuing make six: 480 - 6 = 474 and 6 * 7 = 42.
  // The test never saves by itself, so the home dialog's yes button must have stored the state.
  EXPECT_EQ(world.text("TimeTxt"), "474");
  EXPECT_EQ(world.text("Scoretxt"), "42");
}

TEST_P(LevelLifecycle, ARecordOutlivesTheApplication) {
  auto device = std::make_shared<MemoryDevice>();
  {
    // This world is destroyed at the end of the block, and only the device passes to the second
    // one. What that one finds must therefore have been flushed by SAVE_FUN.
    LevelWorld first(GetParam(), device);
    first.open();
    first.tap("play_btn");
    first.wait(3000);
    first.run([](Level& l) { l.SAVE_FUN(); });  // the deactivation's save; then the system ends it
  }
  LevelWorld second(GetParam(), device);
  second.open();
  ASSERT_EQ(second.at("loadbtn")->currentFrame(), 1);
  second.tap("loadbtn");
  EXPECT_EQ(second.tables().TIMECNT, 477);
  EXPECT_EQ(second.tables().Score, 21);
}

// Not run per level, since it needs both levels over one device. Each saves under its own store
// name, and clearing level 2's record must leave level 1's 14 points readable.
TEST(LevelRecords, TheTwoLevelsKeepTheirOwnRecords) {
  auto device = std::make_shared<MemoryDevice>();
  {
    LevelWorld one(1, device);
    one.open();
    one.tap("play_btn");
    one.wait(2000);
    one.run([](Level& l) { l.SAVE_FUN(); });
  }
  EXPECT_TRUE(device->hasRecord("Game221"));
  EXPECT_FALSE(device->hasRecord("Level22221"));
  {
    LevelWorld two(2, device);
    two.open();
    EXPECT_EQ(two.at("loadbtn")->currentFrame(), 2) << "level 1's record is not level 2's";
    two.tap("play_btn");
    two.wait(4000);
    two.run([](Level& l) { l.SAVE_FUN(); });
    two.run([](Level& l) { l.AGAINBTN_FUN(); });  // clears level 2's store only
  }
  EXPECT_TRUE(device->hasRecord("Game221"));
  EXPECT_FALSE(device->hasRecord("Level22221"));
  LevelWorld again(1, device);
  again.open();
  again.tap("loadbtn");
  EXPECT_EQ(again.tables().Score, 14);
}

TEST_P(LevelLifecycle, EndOfPlayStopsTimersSoundsAndTheIcons) {
  newGame();
  world.wait(3000);
  world.run([](Level& l) { l.REMOVE_LIST(); });
  EXPECT_FALSE(world.flags().GAME_STARTED);
  EXPECT_TRUE(world.sound.silent());
  for (int n = 1; n <= world.config.GAME_Total; ++n) {
    const Clip* md = world.at("PAN_MC/CONT_MC/md" + std::to_string(n));
    EXPECT_FALSE(md->hasPressHandlers()) << n;
    EXPECT_FALSE(md->buttonLook()) << n;
  }
  // In the pause test, setting this flag again lets the timers count on. After REMOVE_LIST it
  // changes nothing, which shows that the timers were removed and not merely held.
  world.flags().GAME_STARTED = true;  // even so, the timers are gone
  world.wait(5000);
  EXPECT_EQ(world.tables().Score, 21);
  EXPECT_EQ(world.tables().TIMECNT, 477);
}

// The end-of-level advertisement may run the final page two or three times for one ending.
TEST_P(LevelLifecycle, FinalPageRunThreeTimesEndsInOneState) {
  newGame();
  world.wait(11000);
  // The ad clip is moved off a1 and taps are blocked to imitate an advertisement in progress. The
  // final page has to undo both, as the checks on nMc and tapsEnabled() show.
  world.step([&] { world.main->find("nMc")->stopAt("a2"); });
  world.step([&] { world.main->setTapsEnabled(false); });  // the advertisement blocks taps
  const int preloads = world.shell->preloads;
  world.run([](Level& l) {
    l.REMOVE_LIST();
    l.FINAL_PAGE_FUN();
  });
  world.run([](Level& l) { l.FINAL_PAGE_FUN(); });
  world.run([](Level& l) { l.FINAL_PAGE_FUN(); });

  EXPECT_EQ(world.levelClip().currentLabel(), "FinalPage");
  EXPECT_EQ(world.text("total_txt"), "77");
  EXPECT_TRUE(world.flags().*world.config.endFlag);
  EXPECT_TRUE(world.flags().LevelCompletbg);
  EXPECT_GE(world.shell->disposals, 3);
  // Both counters are checked as lower bounds, at least one call for each of the three runs;
  // further calls are allowed.
  EXPECT_GE(world.shell->preloads, preloads + 3);
  EXPECT_TRUE(world.main->tapsEnabled());
  const Clip* nMc = world.main->find("nMc");
  EXPECT_EQ(nMc->currentLabel(), "a1");
  EXPECT_TRUE(nMc->visible());
  EXPECT_FALSE(world.at("HomeMc")->visible());
  EXPECT_FALSE(world.stores.device().hasRecord(world.config.storeName));
  EXPECT_EQ(world.tables().TIMECNT, 480);
  EXPECT_EQ(world.tables().Score, 77) << "the final page keeps the score reached";
  EXPECT_EQ(world.tables().CFRAME, 1);
  EXPECT_TRUE(world.sound.silent());
  Level* level = world.level.get();
  // Since wired() accepts exactly one copy, these checks also show that running the page three
  // times does not stack handlers, which would make one tap act several times.
  EXPECT_TRUE(wired("again_btn", Handler(level, &Level::AGAINBTN_FUN)));
  LevelControls* controls = &level->controls();
  EXPECT_TRUE(wired("HOME_BTN", Handler(controls, &LevelControls::HOME_CLICK_FUN)));
  EXPECT_TRUE(wired("HomeMc/hmeYesBtn", Handler(controls, &LevelControls::HOME_YES_FUN)));
  EXPECT_TRUE(wired("HomeMc/hmeNoBtn", Handler(controls, &LevelControls::HOME_NO_FUN)));
  EXPECT_TRUE(wired("rateBtn", Handler(static_cast<Shell*>(world.shell.get()), &Shell::rateBtnFun)));
  EXPECT_TRUE(wired("NextLevel", Handler(level, &Level::NextLevelFun)));
  world.wait(5000);
  EXPECT_EQ(world.text("total_txt"), "77");
  EXPECT_EQ(world.tables().Score, 77);
}

TEST_P(LevelLifecycle, PlayAgainStartsFromZeroWithContinueDisabled) {
  newGame();
  world.wait(4000);
  world.run([](Level& l) {
    l.REMOVE_LIST();
    l.FINAL_PAGE_FUN();
  });
  // This puts a record back after the final page has cleared the store. The tap on again_btn must
  // remove it, or the start page could offer continue.
  world.run([](Level& l) { l.SAVE_FUN(); });  // a save on the final page writes the reset state
  world.tap("again_btn");
  EXPECT_EQ(world.levelClip().currentLabel(), "StartPage");
  EXPECT_EQ(world.tables().Score, 0);
  EXPECT_EQ(world.tables().TIMECNT, 480);
  EXPECT_FALSE(world.stores.device().hasRecord(world.config.storeName));
  EXPECT_EQ(world.at("loadbtn")->currentFrame(), 2);
  world.tap("play_btn");
  world.wait(1000);
  EXPECT_EQ(world.text("TimeTxt"), "479");
  EXPECT_EQ(world.text("Scoretxt"), "7");
}

TEST_P(LevelLifecycle, AfterTheFinalPageASavedRecordIsOfferedOnlyAfterARestart) {
  auto device = std::make_shared<MemoryDevice>();
  {
    LevelWorld w(GetParam(), device);
    w.open();
    w.tap("play_btn");
    w.wait(3000);
    w.run([](Level& l) {
      l.REMOVE_LIST();
      l.FINAL_PAGE_FUN();
    });
    w.run([](Level& l) { l.SAVE_FUN(); });
    // Going by way of a4 gives the next level object a fresh clip, while the shell and its end
    // flag stay the same. The restarted world below has a new shell, so only the saved record
    // carries over.
    w.step([&] { w.main->stopAt("a4"); });
    w.step([&] { w.main->stopAt("a5"); });
    w.open();  // the same run: the end flag keeps continue disabled
    EXPECT_EQ(w.at("loadbtn")->currentFrame(), 2);
  }
  LevelWorld restarted(GetParam(), device);
  restarted.open();
  ASSERT_EQ(restarted.at("loadbtn")->currentFrame(), 1);
  restarted.tap("loadbtn");
  EXPECT_EQ(restarted.levelClip().currentLabel(), "a1");
  // The final page had already reset the countdown but kept the score, so the record pairs a full
  // 480 with the 21 points of the three seconds played.
  EXPECT_EQ(restarted.tables().TIMECNT, 480);
  EXPECT_EQ(restarted.tables().Score, 21) << "the old final score goes on growing";
}

TEST_P(LevelLifecycle, NextLevelLeavesWithAClickUnlessClicksAreOff) {
  for (const bool clicksOff : {false, true}) {
    SCOPED_TRACE(clicksOff ? "clicks off" : "clicks on");
    LevelWorld w(GetParam());
    w.open();
    w.tap("play_btn");
    if (clicksOff) {
      w.tap("MUTE_BTN");
      w.tap("MuteMc/e_snd");
      w.tap("MuteMc/cls");
    }
    w.wait(2000);
    w.run([](Level& l) {
      l.REMOVE_LIST();
      l.FINAL_PAGE_FUN();
    });
    // Taken after the sound dialog has been used, so clicks made on the way here do not count.
    const int clicks = w.sound.playCount("Button");
    w.tap("rateBtn");
    EXPECT_EQ(w.sound.playCount("Button"), clicks + 1) << "the rate button always clicks";
    // Set by hand so that the check below proves that NextLevelFun clears it.
    w.flags().HOME_PRESSED = true;
    w.tap("NextLevel");
    EXPECT_EQ(w.sound.playCount("Button"), clicks + 1 + (clicksOff ? 0 : 1));
    EXPECT_EQ(w.shell->drops, 1);
    EXPECT_EQ(w.shell->levelNext, 1);
    EXPECT_FALSE(w.flags().HOME_PRESSED);
    EXPECT_FALSE(w.flags().GAME_STARTED);
    EXPECT_FALSE(w.stores.device().hasRecord(w.config.storeName));
    // The fake shell's dropLevel only retires the level and the world still owns the object, so
    // its tables can be read after the level has been left.
    EXPECT_EQ(w.tables().Score, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(BothLevels, LevelLifecycle, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& level) { return "Level" + std::to_string(level.param); });

}  // namespace
}  // namespace lockroom::test
