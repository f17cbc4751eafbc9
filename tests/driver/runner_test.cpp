// The driver playing scripts against the fixture application: commands, expectations, their
// failure messages, time, and restarts.

#include "tests/driver/driver_harness.h"

namespace lockroom::test {
namespace {

// One script that must fail, paired with the exact text of its failure. The message starts with
// the script name and the number of the failing line, so a case with set-up lines reports 2 or 3
// rather than 1.
struct FailCase {
  std::string script;
  std::string message;  // what the driver prints on err, without the newline
};

// Compares the whole of err, so a second message or a missing newline fails the case too. Each
// script gets a new run, but the cases of one test share its data folder, library and options.
void expectFailures(DriverTest& t, const std::vector<FailCase>& cases) {
  for (const auto& c : cases) EXPECT_EQ(t.failureOf(c.script), c.message + "\n") << c.script;
}

using DriverRun = DriverTest;

// Reads the start state before the tap and the changed state after it: flag 2 goes from 0 to 1. No
// time passes between the tap and the a2 check, so the clip is still at its starting label; settle
// then lets it run to frame 6, where the a3 binding stops it.
TEST_F(DriverRun, AScriptWhoseExpectationsAllHoldPasses) {
  const int status = run(
      "# start-up ran and the app was activated\n"
      "expect running\n"
      "expect shell paused false\n"
      "expect sound playing bgSound\n"
      "expect button visible\n"
      "expect button x 100.0\n"
      "expect button at 100 100\n"
      "expect status text idle\n"
      "expect input on\n"
      "expect flag 1 1\n"
      "expect flag 2 0\n"
      "expect item 1 taken\n"
      "expect item 2 untaken\n"
      "expect panel 3 7\n"
      "expect zoom 1 2 1\n"
      "expect shell backKeys 0\n"
      "expect store Fixture empty\n"
      "expect opened 0\n"
      "expect hiddenBtn hidden\n"
      "expect group/inner hidden\n"
      "expect window/nothing absent\n"
      "tap button\n"
      "expect flag 2 1\n"
      "expect sound played Button 1\n"
      "expect sound playing Button\n"
      "expect anim label a2\n"
      "settle\n"
      "expect anim label a3\n"
      "expect anim frame 6\n");
  EXPECT_EQ(status, 0) << err.str();
  EXPECT_EQ(err.str(), "");
}

// Each message repeats the failing line and, after the slash, gives the state that was found.
// Shell flags compare as text, so 0 does not match false. The cases with several lines first bring
// about a state that start-up does not give, such as an exit, two opened pages or a saved record.
TEST_F(DriverRun, EachKindOfExpectationSaysWhatItFound) {
  expectFailures(*this, {
      {"expect button label a1", "s.txt:1: expect button label a1 / no label (frame 1)"},
      {"expect anim label a2", "s.txt:1: expect anim label a2 / label \"a1\" (frame 1)"},
      {"expect anim frame 2", "s.txt:1: expect anim frame 2 / frame 1 (label \"a1\")"},
      {"expect hiddenBtn visible", "s.txt:1: expect hiddenBtn visible / hidden"},
      {"expect group/inner visible", "s.txt:1: expect group/inner visible / hidden: group is hidden"},
      {"expect window/half hidden", "s.txt:1: expect window/half hidden / visible"},
      {"expect button absent", "s.txt:1: expect button absent / present (visible)"},
      {"expect status text done", "s.txt:1: expect status text done / text \"idle\""},
      {"expect button text done", "s.txt:1: expect button text done / not a text field"},
      {"expect button at 100 101", "s.txt:1: expect button at 100 101 / at 100 100"},
      {"expect button x 12", "s.txt:1: expect button x 12 / x 100"},
      {"expect button y 12", "s.txt:1: expect button y 12 / y 100"},
      {"expect input off", "s.txt:1: expect input off / input on"},
      {"expect flag 1 0", "s.txt:1: expect flag 1 0 / flag 1 is 1"},
      {"expect flag 9 1", "s.txt:1: expect flag 9 1 / no flag 9"},
      {"expect item 2 taken", "s.txt:1: expect item 2 taken / item 2 untaken"},
      {"expect item 1 untaken", "s.txt:1: expect item 1 untaken / item 1 taken"},
      {"expect panel 3", "s.txt:1: expect panel 3 / panel 3 7"},
      {"expect panel", "s.txt:1: expect panel / panel 3 7"},
      {"expect zoom 1 2 0", "s.txt:1: expect zoom 1 2 0 / zoom 1 2 is 1"},
      {"expect zoom 3 1 0", "s.txt:1: expect zoom 3 1 0 / no zoom 3 1"},
      {"expect shell paused true", "s.txt:1: expect shell paused true / paused is false"},
      {"expect shell backKeys 1", "s.txt:1: expect shell backKeys 1 / backKeys is 0"},
      {"expect shell paused 0", "s.txt:1: expect shell paused 0 / paused is false"},
      {"expect shell nope true", "s.txt:1: expect shell nope true / no shell flag \"nope\""},
      {"expect store Fixture record", "s.txt:1: expect store Fixture record / store Fixture is empty"},
      {"expect sound silent", "s.txt:1: expect sound silent / playing bgSound"},
      {"expect sound playing Button", "s.txt:1: expect sound playing Button / playing bgSound"},
      {"expect sound played Button 1", "s.txt:1: expect sound played Button 1 / Button played 0 times"},
      {"expect opened 1", "s.txt:1: expect opened 1 / no page opened"},
      {"expect ads banner-load 1", "s.txt:1: expect ads banner-load 1 / no advertising service (run with --ads fake)"},
      {"expect exited", "s.txt:1: expect exited / running"},
      {"tap exitBtn\nexpect running", "s.txt:2: expect running / exited"},
      {"tap linkBtn\ntap linkBtn\nexpect opened 1",
       "s.txt:3: expect opened 1 / 2 opened: https://example.com/fixture https://example.com/fixture"},
      {"tap button\nexpect sound played Button 2", "s.txt:2: expect sound played Button 2 / Button played 1 time"},
      {"focus lost\nexpect store Fixture empty", "s.txt:2: expect store Fixture empty / store Fixture holds a record"},
  });
}

TEST_F(DriverRun, TheFirstFailureEndsTheScript) {
  EXPECT_EQ(run("tap linkBtn\nexpect opened 2\ntap linkBtn\nexpect opened 5\n"), 1);
  EXPECT_EQ(err.str(), "s.txt:2: expect opened 2 / 1 opened: https://example.com/fixture\n");
}

// The message names the first segment that is missing and the clip it was looked for in: for
// window/nope/half that is nope in window, not half. A leading ./ is left out of the reported
// path, and a variable is replaced before the line is echoed.
TEST_F(DriverRun, APathThatDoesNotResolveNamesItsFirstMissingSegment) {
  expectFailures(*this, {
      {"expect nope visible", "s.txt:1: expect nope visible / no child \"nope\" in the main clip"},
      {"expect window/nope/half frame 1", "s.txt:1: expect window/nope/half frame 1 / no child \"nope\" in window"},
      {"expect ./window/half/deeper x 0", "s.txt:1: expect ./window/half/deeper x 0 / no child \"deeper\" in window/half"},
      {"tap window/missing", "s.txt:1: tap window/missing / no child \"missing\" in window"},
      {"try-tap nowhere", "s.txt:1: try-tap nowhere / no child \"nowhere\" in the main clip"},
      {"set W window\nexpect $W/half absent", "s.txt:2: expect window/half absent / present (visible)"},
  });
  // A missing path satisfies absent, while a lone dot stands for the main clip itself.
  EXPECT_EQ(run("expect window/nope absent\nexpect . visible\nexpect . frame 1\n"), 0) << err.str();
}

// The aim is the middle of the clip: covered spans 400 to 500 by 100 to 150, which gives (450,
// 125), where cover lies on top. Each other case blocks the tap in a different way: hidden itself,
// hidden through its parent, masked out, taps off on the clip, or input off. Waiting 999 ms stops
// one millisecond short of the 1000 after which input returns.
TEST_F(DriverRun, AStrictTapFailsUnlessItReachesItsClip) {
  expectFailures(*this, {
      {"tap covered", "s.txt:1: tap covered / the tap at (450, 125) reaches cover (picture box.svg)"},
      {"press covered", "s.txt:1: press covered / the tap at (450, 125) reaches cover (picture box.svg)"},
      {"tap hiddenBtn", "s.txt:1: tap hiddenBtn / hiddenBtn is hidden"},
      {"tap group/inner", "s.txt:1: tap group/inner / group/inner is hidden: group is hidden"},
      {"tap window/outside", "s.txt:1: tap window/outside / window/outside has no visible part on the stage"},
      {"tap deaf", "s.txt:1: tap deaf / taps are switched off on deaf"},
      {"tap offBtn\nexpect input off\ntap button", "s.txt:3: tap button / input is off"},
      {"tap offBtn\nwait 999\npress button", "s.txt:3: press button / input is off"},
  });
}

TEST_F(DriverRun, AStrictTapAimsAtTheVisiblePartOfItsClip) {
  // The right half of window/half lies outside the window's mask: the tap goes to the middle
  // of the left half, which is the clip's and nobody else's.
  EXPECT_EQ(run("tap window/half\nexpect status text half\n"), 0) << err.str();
  // Input comes back after the off button's second.
  EXPECT_EQ(run("tap offBtn\nwait 1000\nexpect input on\ntap button\nexpect flag 2 1\n"), 0) << err.str();
}

// None of these taps fails its line, even when it lands on another clip, a hidden one or a stage
// with input off. The status stays idle because cover takes the first two. The point (875, 125) is
// the middle of the visible half in the window; the first tap there comes while input is off, and
// the second, after 1000 ms, shows half.
TEST_F(DriverRun, LooseTapsGoWhereverTheyReach) {
  EXPECT_EQ(run("try-tap covered\n"
                "tap-at 450 125\n"
                "try-tap hiddenBtn\n"
                "tap offBtn\n"
                "try-tap button\n"
                "expect status text idle\n"
                "expect flag 2 0\n"
                "tap-at 875 125\n"
                "wait 1000\n"
                "tap-at 875 125\n"
                "expect status text half\n"),
            0)
      << err.str();
}

// Ticks fall at 100, 200 and 300 ms, so 250 ms gives 2 and the next 50 ms include the third. The
// tap at 300 ms schedules its text for 800: at 799 the status is still idle, at 800 it is done.
// The 1000 ms bgSound is then still playing and falls silent when the last wait reaches 1000.
TEST_F(DriverRun, WaitRunsEverythingDueUpToItsEndInclusive) {
  EXPECT_EQ(run("wait 250\n"
                "expect ticks text 2\n"
                "wait 50\n"
                "expect ticks text 3\n"
                "wait 0\n"
                "expect ticks text 3\n"
                "tap delayBtn\n"
                "wait 499\n"
                "expect status text idle\n"
                "wait 1\n"
                "expect status text done\n"
                "expect sound playing bgSound\n"
                "wait 200\n"
                "expect sound silent\n"),
            0)
      << err.str();
}

// The tick counter serves as the clock here, one tick for each 100 ms. In the button script the
// 200 ms Button sound is not waited for either, or the count would be 2 instead of 1.
TEST_F(DriverRun, SettleWaitsForAnimationsTweensAndDelaysButNotForTimersOrLoops) {
  // Nothing to wait for: no time passes, although a timer repeats and a loop plays.
  EXPECT_EQ(run("settle\nexpect ticks text 0\n"), 0) << err.str();
  // The animation a2 -> a3 takes four frames (167 ms): one timer tick.
  EXPECT_EQ(run("tap button\nsettle\nexpect anim frame 6\nexpect ticks text 1\n"), 0) << err.str();
  // The tween lasts 300 ms, and the tick due at that very moment has run as well, hence 3.
  EXPECT_EQ(run("tap mover\nexpect mover x 300\nsettle\nexpect mover x 600\nexpect ticks text 3\n"), 0) << err.str();
  // Nothing moves during these 500 ms, so it is the pending delayed call alone that keeps settle
  // waiting.
  EXPECT_EQ(run("tap delayBtn\nsettle\nexpect status text done\nexpect ticks text 5\n"), 0) << err.str();
}

// spinner has no stop bound to a3, so it never comes to rest. anim is not playing and stays on
// frame 1. A path that does not resolve makes until keep trying for the full time, where expect
// would fail at once.
TEST_F(DriverRun, SettleAndUntilGiveUpAfterSixtySeconds) {
  expectFailures(*this, {
      {"tap endlessBtn\nsettle", "s.txt:2: settle / still busy after 60 s: playing spinner"},
      {"until anim frame 9", "s.txt:1: until anim frame 9 / still frame 1 (label \"a1\") after 60 s"},
      {"until nope visible", "s.txt:1: until nope visible / still no child \"nope\" in the main clip after 60 s"},
  });
  // The limit is 60 s of virtual time: a condition that holds by then is met.
  EXPECT_EQ(run("until ticks text 600\n"), 0) << err.str();
  // Tick 601 is due at 60.1 s, just past the limit, so the last text seen is 600.
  EXPECT_EQ(failureOf("until ticks text 601\n"), "s.txt:1: until ticks text 601 / still text \"600\" after 60 s\n");
}

// The condition is tested before any time passes: running already holds, so no tick is counted.
TEST_F(DriverRun, UntilAdvancesFrameByFrameUntilItsExpectationHolds) {
  EXPECT_EQ(run("until running\nexpect ticks text 0\n"), 0) << err.str();
  // The text changes at 500 ms and the count is still 5, so until ended before the tick at 600.
  EXPECT_EQ(run("tap delayBtn\nuntil status text done\nexpect ticks text 5\n"), 0) << err.str();
  // Frame 4 lies between a2 at frame 2 and a3 at frame 6, so until has stopped in the middle of
  // the play and settle finishes it.
  EXPECT_EQ(run("tap button\nuntil anim frame 4\nexpect anim label a2\nsettle\nexpect anim label a3\n"), 0)
      << err.str();
  // until is still accepted after the exit when its condition is met.
  EXPECT_EQ(run("tap exitBtn\nuntil exited\n"), 0) << err.str();
}

// The menu key reaches the same handler but is not counted, so two back keys give 2. Start-up
// activates the application without a stage activation, which is why that counter is 0 until focus
// returns. Losing focus both pauses and writes the record.
TEST_F(DriverRun, DeviceKeysFocusAndNetworkReachTheApplication) {
  EXPECT_EQ(run("key back\n"
                "key menu\n"
                "key back\n"
                "expect shell backKeys 2\n"
                "expect shell stageActivations 0\n"
                "focus lost\n"
                "expect shell paused true\n"
                "expect store Fixture record\n"
                "focus gained\n"
                "expect shell paused false\n"
                "expect shell stageActivations 1\n"
                "expect shell online true\n"
                "network down\n"
                "expect shell online false\n"
                "network up\n"
                "expect shell online true\n"),
            0)
      << err.str();
  // With the network down from the start no change is reported, so this checks the value that
  // start() reads for itself.
  options.networkUp = false;
  EXPECT_EQ(run("expect shell online false\n"), 0) << err.str();
}

// Without the fake service the ad command has nothing to act on and fails its line. With it, the
// application asks for one banner during start() and for no interstitial. The failed interstitial
// leaves adsLoaded at 1, because only a loaded ad is counted.
TEST_F(DriverRun, AdsNeedTheFakeService) {
  expectFailures(*this, {
      {"ad banner loaded", "s.txt:1: ad banner loaded / no advertising service (run with --ads fake)"},
  });
  options.fakeAds = true;
  EXPECT_EQ(run("expect ads banner-load 1\n"
                "expect ads interstitial-load 0\n"
                "ad banner loaded\n"
                "ad interstitial failed\n"
                "expect shell adsLoaded 1\n"),
            0)
      << err.str();
  // The wrong count is deliberate: it shows that the message uses the singular for one.
  EXPECT_EQ(failureOf("expect ads banner-load 2"), "s.txt:1: expect ads banner-load 2 / banner-load 1 time\n");
}

// The fixture options are handed to the factory on each run, so a change here takes effect with
// the next script. With the shell off even the level probes answer "not available yet", although
// the level option is still on.
TEST_F(DriverRun, ProbesOfTheShellAndTheLevelSayWhenThereIsNothingToRead) {
  fixture.shell = false;
  expectFailures(*this, {
      {"expect shell paused false", "s.txt:1: expect shell paused false / not available yet"},
      {"expect flag 1 1", "s.txt:1: expect flag 1 1 / not available yet"},
      {"expect panel 3 7", "s.txt:1: expect panel 3 7 / not available yet"},
  });
  // With the shell back and the level gone, the level probes give their own reason and the shell
  // flags can be read again.
  fixture.shell = true;
  fixture.level = false;
  expectFailures(*this, {
      {"expect flag 1 1", "s.txt:1: expect flag 1 1 / no level is running"},
      {"expect item 1 taken", "s.txt:1: expect item 1 taken / no level is running"},
      {"expect panel 3 7", "s.txt:1: expect panel 3 7 / no level is running"},
      {"expect zoom 1 2 1", "s.txt:1: expect zoom 1 2 1 / no level is running"},
  });
  EXPECT_EQ(run("expect shell paused false\n"), 0) << err.str();
}

TEST_F(DriverRun, NothingButRestartAndExpectationsRunsAfterExit) {
  const std::string exitNow = "tap exitBtn\nexpect exited\nexpect button visible\n";
  const std::string why = " / the application has exited (only restart and expectations run now)\n";
  for (const std::string line : {"tap button", "try-tap button", "tap-at 1 1", "wait 10", "settle",
                                 "key back", "focus lost", "network down", "shot x.png"})
    EXPECT_EQ(failureOf(exitNow + line), "s.txt:4: " + line + why);
  // After restart the same tap works again, on a new application.
  EXPECT_EQ(run(exitNow + "restart\nexpect running\ntap button\nexpect flag 2 1\n"), 0) << err.str();
}

// Both taps play the Button sound, so it counts 2 before the restart. Afterwards the opened pages,
// sound counts, ticks, flags and animation are back at their starting values, and bgSound plays
// because start() has run again.
TEST_F(DriverRun, RestartStartsAFreshRunOnTheSameData) {
  EXPECT_EQ(run("tap linkBtn\n"
                "tap button\n"
                "wait 250\n"
                "expect opened 1\n"
                "expect sound played Button 2\n"
                "expect ticks text 2\n"
                "expect flag 2 1\n"
                "restart\n"
                "expect opened 0\n"
                "expect sound played Button 0\n"
                "expect sound playing bgSound\n"
                "expect ticks text 0\n"
                "expect flag 2 0\n"
                "expect anim frame 1\n"),
            0)
      << err.str();
  // The system ends the old run: nothing is saved on the way out, and what was saved stays.
  EXPECT_EQ(run("restart\n"
                "expect store Fixture empty\n"
                "focus lost\n"
                "restart\n"
                "expect store Fixture record\n"
                "expect shell paused false\n"),
            0)
      << err.str();
  // Three runs are started in all and each asks for a banner, so a count of 1 shows that ad
  // requests are counted per run.
  options.fakeAds = true;
  EXPECT_EQ(run("restart\nrestart\nexpect ads banner-load 1\n"), 0) << err.str();
}

TEST_F(DriverRun, GameCodeThatThrowsFailsTheLine) {
  EXPECT_EQ(failureOf("tap throwBtn\nexpect running"), "s.txt:1: tap throwBtn / the game threw an exception: boom\n");
}

// The harness installs a picture maker in SetUp, so it is taken out here. The line fails with a
// reason and leaves no file behind in the working directory.
TEST_F(DriverRun, AShotWithoutAPictureMakerFailsTheLine) {
  options.shot = nullptr;
  EXPECT_EQ(failureOf("expect running\nshot x.png\n"),
            "s.txt:2: shot x.png / this build of the driver cannot draw pictures\n");
  EXPECT_FALSE(std::filesystem::exists("x.png"));
}

// Calls runScript directly, because run() passes the fixture's own factory. The failure comes
// before the first script line, so the message says start-up where a line number would stand.
TEST_F(DriverRun, AnApplicationThatIsNotCreatedFailsAtStartUp) {
  const ParsedScript parsed = parseScript("expect running\n", "s.txt");
  const ApplicationFactory none = [](Services&) { return std::unique_ptr<Application>(); };
  EXPECT_EQ(runScript(parsed.script, library, options, none, out, err), 1);
  EXPECT_EQ(err.str(), "s.txt: start-up / no application was created\n");
}

}  // namespace
}  // namespace lockroom::test
