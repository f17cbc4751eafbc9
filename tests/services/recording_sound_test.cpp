/*
 * Checks how sounds start, end and are counted when time passes only through the scheduler. A play
 * takes its declared length from the clip library and lasts that long times its loops; playingNow,
 * playing and silent answer for the scheduler's present moment. The tests therefore play, advance
 * the clock with waitMs and then ask, often 1 ms before an expected end and again right at it.
 */
#include "platform/services/recording_sound.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/runtime/stage.h"

namespace lockroom {
namespace {

class RecordingSoundTest : public ::testing::Test {
 protected:
  RecordingSoundTest() {
    library.addSound({"Button", "sounds/button.wav", 100, "shell"});
    library.addSound({"bgSound", "sounds/bgsound.wav", 8000, "shell"});
  }
  void waitMs(int ms) { scheduler.advanceBy(ms * kMillis); }

  // Members are built in this order, so the sound gets a scheduler and a library that already
  // exist. The constructor body adds the clips after that, so play must look into this same
  // library and not into an earlier copy.
  Stage stage;
  Scheduler scheduler{stage};
  ClipLibrary library;
  RecordingSound sound{scheduler, library};
};

TEST_F(RecordingSoundTest, OnePlayLastsItsDeclaredLength) {
  EXPECT_TRUE(sound.silent());
  waitMs(250);  // a start later than 0 must count from the start, not from 0
  sound.play("Button");
  EXPECT_TRUE(sound.playingNow("Button"));
  EXPECT_FALSE(sound.playingNow("bgSound"));
  EXPECT_FALSE(sound.silent());
  // The end itself is outside the play: started at 250, it is heard at 349 and over at 350.
  waitMs(99);
  EXPECT_TRUE(sound.playingNow("Button"));
  waitMs(1);
  EXPECT_FALSE(sound.playingNow("Button"));
  EXPECT_TRUE(sound.silent());
}

TEST_F(RecordingSoundTest, LoopsMultiplyTheLength) {
  sound.play("bgSound", 3);
  // Three loops of 8000 ms end at 24000, so the sound must still be heard at 23999.
  waitMs(3 * 8000 - 1);
  EXPECT_TRUE(sound.playingNow("bgSound"));
  waitMs(1);
  EXPECT_TRUE(sound.silent());

  // Fewer than one loop means one play.
  sound.play("Button", 0);
  waitMs(99);
  EXPECT_TRUE(sound.playingNow("Button"));
  waitMs(1);
  EXPECT_TRUE(sound.silent());
}

TEST_F(RecordingSoundTest, EndlessMusicOutlastsAnyRun) {
  sound.play("bgSound", std::numeric_limits<int>::max());
  // A day is 86,400,000 ms, which still fits the int that waitMs takes.
  waitMs(24 * 3600 * 1000);
  EXPECT_TRUE(sound.playingNow("bgSound"));
  // Length times loops beyond the clock's range must not wrap round into the past.
  library.addSound({"Drone", "sounds/drone.wav", std::numeric_limits<int>::max(), "shell"});
  // 2147483647 ms times as many loops is about 4.6e18 ms.
  sound.play("Drone", std::numeric_limits<int>::max());
  EXPECT_TRUE(sound.playingNow("Drone"));
}

TEST_F(RecordingSoundTest, StopAllEndsEverySoundButNotLaterOnes) {
  sound.play("bgSound", std::numeric_limits<int>::max());
  sound.play("Button");
  sound.stopAll();
  EXPECT_TRUE(sound.silent());
  EXPECT_FALSE(sound.playingNow("bgSound"));
  EXPECT_FALSE(sound.playingNow("Button"));

  sound.play("Button");
  EXPECT_TRUE(sound.playingNow("Button"));
  EXPECT_EQ(sound.playing(), std::vector<std::string>{"Button"});
}

TEST_F(RecordingSoundTest, OverlappingPlaysRunToTheLastEnd) {
  sound.play("Button");
  // The plays cover 0 to 100 and 60 to 160, so at 120 only the second sounds and at 160 neither.
  waitMs(60);
  sound.play("Button");
  waitMs(60);  // the first has ended, the second has not
  EXPECT_TRUE(sound.playingNow("Button"));
  waitMs(40);
  EXPECT_TRUE(sound.silent());
}

TEST_F(RecordingSoundTest, CountsStartsOfLibrarySoundsOnly) {
  sound.play("Button");
  sound.play("Button");
  sound.play("bgSound", 5);
  sound.stopAll();  // stopping does not undo the starts
  sound.play("Button");
  sound.play("Missing");
  sound.play("button");  // names are exact

  EXPECT_EQ(sound.playCount("Button"), 3);
  EXPECT_EQ(sound.playCount("bgSound"), 1);  // one start, however many loops
  EXPECT_EQ(sound.playCount("Missing"), 0);
  EXPECT_EQ(sound.playCount("button"), 0);
  EXPECT_FALSE(sound.playingNow("Missing"));
  // Only the Button started after stopAll is left; the remaining loops of bgSound were cut off.
  EXPECT_EQ(sound.playing(), std::vector<std::string>{"Button"});
}

TEST_F(RecordingSoundTest, PlayingListsEachAudibleNameOnce) {
  sound.play("bgSound");
  sound.play("Button");
  sound.play("Button");
  // The expected order goes by name, capital B before small b, not by start.
  EXPECT_EQ(sound.playing(), (std::vector<std::string>{"Button", "bgSound"}));
  waitMs(100);
  EXPECT_EQ(sound.playing(), std::vector<std::string>{"bgSound"});
}

}  // namespace
}  // namespace lockroom
