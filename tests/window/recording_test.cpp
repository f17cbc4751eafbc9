// What the player does in the window, recorded as a driver script, replays headless to the same
// state: the real game on the real art, played with mouse clicks and keys through SDL's queue.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <stdexcept>
#include <sstream>

#include "app/probes.h"
#include "desktop/render/shot.h"
#include "desktop/window/crash_report.h"
#include "desktop/window/recorder.h"
#include "driver/clip_paths.h"
#include "driver/runner.h"
#include "driver/tap_aim.h"
#include "levels/game.h"
#include "platform/assets/sdl/rwops_source.h"
#include "platform/assets/sdl/rwops_source.h"
#include "tests/support/symbols.h"
#include "tests/window/window_fixture.h"

namespace lockroom::test {
namespace {

class Recording : public WindowTest {
 protected:
  WindowApp& openGame(const std::string& recordFile = "") {
    WindowOptions options;
    options.artFolder = LOCKROOM_ART_DIR;
    options.dataDir = (dir_ / "data").string();
    options.recordFile = recordFile;
    app_ = std::make_unique<WindowApp>(options, [this](Services& s) {
      auto game = createGame(s);
      game_ = game.get();
      return game;
    });
    std::string error;
    EXPECT_TRUE(app_->open(error)) << error;
    EXPECT_TRUE(app_->runUntil([&] { return app_->redraws() > 0; }, 1000));
    return *app_;
  }

  // Clicks the clip at `path` with the mouse, at the window point over the centre of its visible
  // part, as soon as a strict tap there would reach it (about thirty seconds at most).
  void clickClip(const std::string& path) {
    std::optional<Point> aim;
    const bool ready = app_->runUntil(
        [&] {
          const PathLookup found = resolveClipPath(app_->stage().root(), path);
          if (!found.clip || app_->stage().anyPlaying() || app_->scheduler().tweening()) return false;
          aim = aimStrictTap(app_->stage(), *found.clip).point;
          return aim.has_value();
        },
        3000, 10);
    ASSERT_TRUE(ready) << path << " never became tappable";
    int w = 0, h = 0;
    SDL_GetWindowSize(app_->window(), &w, &h);
    click(static_cast<int>(aim->x * w / kStageWidth), static_cast<int>(aim->y * h / kStageHeight));
    turnFor(60);
  }

  // Expectations that hold in the window now: every flag, taken mark and the panel of the level,
  // and the frame, visibility and text of every clip a path names.
  std::string stateAsExpectations() const {
    std::ostringstream out;
    const GameProbes* probes = probesOf(game_);
    if (const LevelProbe* level = probes ? probes->runningLevel() : nullptr) {
      for (int n = 0; n < 200; ++n)
        if (auto v = level->flag(n)) out << "expect flag " << n << " " << *v << "\n";
      for (int n = 0; n < 100; ++n)
        if (auto taken = level->itemTaken(n)) out << "expect item " << n << (*taken ? " taken" : " untaken") << "\n";
      out << "expect panel";
      for (int item : level->panel()) out << " " << item;
      out << "\n";
    }
    describeTree(*app_->stage().root(), out);
    return out.str();
  }

  void describeTree(const Clip& clip, std::ostringstream& out) const {
    const std::string path = clipPath(clip);
    // Paths name the first child of a name; others cannot be told apart by a script.
    if (!clip.name().empty() && resolveClipPath(app_->stage().root(), path).clip == &clip) {
      out << "expect " << path << " frame " << clip.currentFrame() << "\n";
      out << "expect " << path << (clip.shownOnStage() ? " visible" : " hidden") << "\n";
      if (clip.isText()) out << "expect " << path << " text " << clip.text() << "\n";
    }
    for (const auto& child : clip.children()) describeTree(*child, out);
  }

  Application* game_ = nullptr;
};

TEST_F(Recording, APlayInTheWindowReplaysHeadlessToTheSameFlagsPanelAndScene) {
  const std::string file = (dir_ / "played.txt").string();
  openGame(file);
  for (const char* path : {"play_btn", "next_btns", "L1", "StartGameMc/MainGameMc1/play_btn",
                           "StartGameMc/MainGameMc1/Clip1/obj5_0", "StartGameMc/MainGameMc1/RightBtn",
                           "StartGameMc/MainGameMc1/RightBtn", "StartGameMc/MainGameMc1/Clip3/obj13_0",
                           "StartGameMc/MainGameMc1/PAN_MC/CONT_MC/md13"})
    clickClip(path);
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  turnFor(100);
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  turnFor(100);
  pushKey(SDLK_F1);  // the menu key
  turnFor(300);
  const std::string expected = stateAsExpectations();
  ASSERT_NE(expected.find("expect panel 13 5"), std::string::npos) << "the play did not go as planned:\n" << expected;

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(app_->runUntil([] { return false; }, 50, 10));
  const std::string recorded = app_->finishRecording();

  std::ifstream written(file);
  std::stringstream onDisk;
  onDisk << written.rdbuf();
  EXPECT_EQ(onDisk.str(), recorded);
  EXPECT_NE(recorded.find("\ntap-at "), std::string::npos) << recorded;
  EXPECT_NE(recorded.find("\nfocus lost\nwait "), std::string::npos) << recorded;
  EXPECT_NE(recorded.find("\nfocus gained\n"), std::string::npos) << recorded;
  EXPECT_NE(recorded.find("\nkey menu\n"), std::string::npos) << recorded;
  EXPECT_EQ(recorded.find("# a press released elsewhere"), std::string::npos) << recorded;

  // The recording ends with the quit's deactivation; the state it left is checked in a replay
  // that runs the script up to there and then every expectation, on a fresh data folder.
  const std::string replay = (dir_ / "replay.txt").string();
  std::ofstream(replay) << recorded << "expect store Game221 record\n" << expected;
  DriverOptions options;
  options.script = replay;
  options.dataDir = (dir_ / "replay-data").string();
  options.artFolder = LOCKROOM_ART_DIR;
  options.shot = renderShotSized;
  options.openArt = openAssetFolder;
  options.openArt = openAssetFolder;
  std::ostringstream out, err;
  EXPECT_EQ(runDriver(options, createGame, out, err), kDriverPassed) << err.str() << "\nthe recording:\n" << recorded;
}

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Replays `script` headless on `dataDir`; the driver's messages when it fails.
std::string replayFails(const std::string& script, const std::string& dataDir) {
  DriverOptions options;
  options.script = script;
  options.dataDir = dataDir;
  options.artFolder = LOCKROOM_ART_DIR;
  options.openArt = openAssetFolder;
  std::ostringstream out, err;
  return runDriver(options, createGame, out, err) == kDriverPassed ? "" : err.str() + "\nthe script:\n" + fileText(script);
}

// The exit dialog's yes ends the game on that tap: the recording ends there, with no wait after
// it that the replay could not run, and replays to the exit with the level saved.
TEST_F(Recording, ARecordingEndedByTheExitDialogReplaysToTheExit) {
  const std::string file = (dir_ / "played.txt").string();
  openGame(file);
  for (const char* path : {"play_btn", "next_btns", "L1", "StartGameMc/MainGameMc1/play_btn",
                           "StartGameMc/MainGameMc1/Clip1/obj5_0"})
    clickClip(path);
  pushKey(SDLK_ESCAPE);  // the back key opens the exit dialog
  turnFor(100);
  clickClip("ext_level/exYes");
  EXPECT_TRUE(app_->ended());
  const std::string expected = stateAsExpectations();
  ASSERT_NE(expected.find("expect panel 5"), std::string::npos) << expected;
  const std::string recorded = app_->finishRecording();
  EXPECT_EQ(fileText(file), recorded);
  EXPECT_TRUE(recorded.ends_with("\n") && recorded.substr(recorded.rfind('\n', recorded.size() - 2) + 1).starts_with("tap-at "))
      << recorded;
  const std::string replay = (dir_ / "replay.txt").string();
  std::ofstream(replay) << recorded << "expect exited\nexpect store Game221 record\n" << expected;
  EXPECT_EQ(replayFails(replay, (dir_ / "replay-data").string()), "");
}

// Killed with SIGKILL, the game leaves its recording up to the last action, which replays to
// the state of that moment; the next session, recorded on the saves the killed one left in
// the database's log, replays on their copy to the same continued game.
TEST_F(Recording, AGameKilledLeavesItsRecordingAndTheNextOneCopiesEverySave) {
  const std::string killed = (dir_ / "killed.txt").string();
  const std::string killedState = (dir_ / "killed-state.txt").string();
  EXPECT_EXIT(
      {
        openGame(killed);
        for (const char* path : {"play_btn", "next_btns", "L1", "StartGameMc/MainGameMc1/play_btn",
                                 "StartGameMc/MainGameMc1/Clip1/obj5_0", "StartGameMc/MainGameMc1/RightBtn"})
          clickClip(path);
        pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);  // a save, left in the log
        turnFor(100);
        pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        turnFor(100);
        std::ofstream(killedState) << stateAsExpectations();
        std::raise(SIGKILL);
      },
      ::testing::KilledBySignal(SIGKILL), "");
  const std::string recorded = fileText(killed);
  // The state of the last action: the countdown and the score may have ticked in the window
  // after it, which no recording of a killed game can hold.
  std::string expected;
  std::istringstream stateLines(fileText(killedState));
  for (std::string line; std::getline(stateLines, line);)
    if (line.find("/TimeTxt text") == std::string::npos && line.find("/Scoretxt text") == std::string::npos)
      expected += line + "\n";
  ASSERT_NE(expected.find("expect panel 5"), std::string::npos) << expected;
  EXPECT_NE(recorded.find("\nfocus gained\n"), std::string::npos) << recorded;
  EXPECT_EQ(recorded.find("# the end of the recording"), std::string::npos) << recorded;
  const std::string replay = (dir_ / "replay-killed.txt").string();
  std::ofstream(replay) << recorded << "expect store Game221 record\n" << expected;
  EXPECT_EQ(replayFails(replay, (dir_ / "replay-killed-data").string()), "");

  // The next session continues the saved game, and ends by closing the window.
  const std::string next = (dir_ / "next.txt").string();
  openGame(next);
  for (const char* path : {"play_btn", "next_btns", "L1", "StartGameMc/MainGameMc1/loadbtn"}) clickClip(path);
  const std::string continued = stateAsExpectations();
  ASSERT_NE(continued.find("expect panel 5"), std::string::npos) << continued;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(app_->runUntil([] { return false; }, 50, 10));
  const std::string nextRecorded = app_->finishRecording();
  EXPECT_EQ(fileText(next), nextRecorded);
  const std::string nextReplay = (dir_ / "replay-next.txt").string();
  std::ofstream(nextReplay) << nextRecorded << continued;
  EXPECT_EQ(replayFails(nextReplay, next + ".data"), "");
}

// What the loop hands the recorder becomes script lines: waits in whole milliseconds of the
// game's clock, taps where a press and a release met the same clip, comments for the rest.
TEST(InputRecorder, WritesWhatReachedTheGameAsScriptLines) {
  Stage stage;
  ClipLibrary library;
  SymbolDef square = symbol("Square", 1, {}, {picture({0, 0, 50, 50})});
  library.add(square);
  library.add(symbol("Room", 1, {}, {instance("a", "Square", 0, 0), instance("b", "Square", 100, 0)}));
  auto room = library.create(stage, "Room", "root");
  Clip* a = room->child("a");
  Clip* b = room->child("b");

  InputRecorder recorder(RecordingStart{false, false, ""});
  recorder.pointerDown(1500 * kMillis, {10, 10}, a);
  recorder.pointerUp(1620 * kMillis, {12.5, 11}, a);
  recorder.pointerDown(2000 * kMillis, {10, 10}, a);
  recorder.pointerUp(2100 * kMillis, {110, 10}, b);  // released on another clip: no tap
  recorder.pointerDown(2200 * kMillis, {500, 500}, nullptr);
  recorder.pointerUp(2300 * kMillis, {10, 10}, a);  // went down on nothing: nothing ran
  recorder.key(2300 * kMillis, DeviceKey::Back);
  recorder.focus(2300 * kMillis, false);
  recorder.network(3000 * kMillis, true);
  recorder.fault(3000 * kMillis, Fault{"a delay of 5 ms", "boom"});
  recorder.focus(4000 * kMillis, true);
  recorder.key((4000 + 2 * 3600 * 1000 + 5) * kMillis, DeviceKey::Menu);  // over two hours later
  recorder.end((4500 + 2 * 3600 * 1000) * kMillis, false);

  const std::string script = recorder.script();
  const std::string body = script.substr(script.find("# network: down\n") + 16);
  EXPECT_EQ(body,
            "wait 1620\n"
            "tap-at 12.5 11\n"
            "# a press released elsewhere at 110 10 (no tap)\n"
            "wait 680\n"
            "key back\n"
            "focus lost\n"
            "wait 700\n"
            "network up\n"
            "# at 3000 ms a delay of 5 ms threw an exception (boom)\n"
            "wait 1000\n"
            "focus gained\n"
            "wait 3600000\n"
            "wait 3600000\n"
            "wait 5\n"
            "key menu\n"
            "wait 495\n"
            "# the end of the recording\n");
  EXPECT_NE(script.find("--network down"), std::string::npos) << script;
  // And it is a script the driver reads.
  const ParsedScript parsed = parseScript(script, "recorded.txt");
  EXPECT_FALSE(parsed.error) << parsed.error->describe();
}

}  // namespace
}  // namespace lockroom::test

namespace lockroom::test {
namespace {

std::vector<std::filesystem::path> filesIn(const std::filesystem::path& dir, const std::string& ending) {
  std::vector<std::filesystem::path> found;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.path().filename().string().starts_with("crash-") && entry.path().string().ends_with(ending))
      found.push_back(entry.path());
  return found;
}

std::string contentOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A fatal signal while the reporter is armed: the recording so far and a report land in the data
// folder, standard error says where, and the process still dies of the signal.
TEST(CrashReporterDeathTest, AFatalSignalWritesTheRecordingBesideAReport) {
  const auto dir = std::filesystem::temp_directory_path() / ("lockroom-crash-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  InputRecorder recorder(RecordingStart{});
  recorder.key(250 * kMillis, DeviceKey::Menu);
  EXPECT_EXIT(
      {
        CrashReporter reporter(dir.string(), recorder);
        std::raise(SIGSEGV);
      },
      ::testing::KilledBySignal(SIGSEGV), "crashed on SIGSEGV.*what was played is in .*crash-.*\\.txt, a report in");
  const auto scripts = filesIn(dir, "-report.txt");
  ASSERT_EQ(scripts.size(), 1u);
  const std::string report = contentOf(scripts[0]);
  EXPECT_NE(report.find("lockroom crashed on SIGSEGV"), std::string::npos) << report;
  std::string played = scripts[0].string();
  played.replace(played.size() - std::string("-report.txt").size(), std::string::npos, ".txt");
  EXPECT_EQ(contentOf(played), recorder.script());
  EXPECT_NE(recorder.script().find("wait 250\nkey menu\n"), std::string::npos);
  std::filesystem::remove_all(dir);
}

// On a disk that takes nothing more no crash file is left half written
// and none is announced: both messages say the recording could not be written.
TEST(CrashReporter, AFullDiskLeavesNoCrashFilesAndAnnouncesNone) {
  const auto dir = std::filesystem::temp_directory_path() / ("lockroom-crash-full-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  InputRecorder recorder(RecordingStart{});
  recorder.key(250 * kMillis, DeviceKey::Menu);
  // A child of its own, its standard error on a pipe, which the file size limit leaves alone.
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    dup2(pipeEnds[1], STDERR_FILENO);
    std::signal(SIGXFSZ, SIG_IGN);  // a refused write fails instead of ending the process
    const rlimit nothing{};         // no file may grow past its first byte
    setrlimit(RLIMIT_FSIZE, &nothing);
    CrashReporter reporter(dir.string(), recorder);
    reporter.write("fault", "the game met a fault");
    std::raise(SIGSEGV);
    _exit(0);
  }
  close(pipeEnds[1]);
  std::string said;
  char buffer[4096];
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<std::size_t>(n));
  close(pipeEnds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGSEGV) << status;
  EXPECT_NE(said.find("lockroom: the game met a fault; cannot write "), std::string::npos) << said;
  EXPECT_NE(said.find("lockroom: crashed on SIGSEGV (a bad memory access); the recording could not be written into the "
                      "data folder\n"),
            std::string::npos)
      << said;
  EXPECT_EQ(said.find("what was played is in"), std::string::npos) << said;
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) left.push_back(entry.path().string());
  EXPECT_TRUE(left.empty()) << left.front();
  std::filesystem::remove_all(dir);
}

// Game code that throws in the window: the game goes on, and the first fault leaves what was
// played until then in the data folder, naming what threw.
TEST_F(WindowTest, TheFirstFaultLeavesTheRecordingInTheDataFolderAndTheGameGoesOn) {
  WindowApp& app = open();
  app.stage().root()->child("btn")->addTap(Handler(this, "throws", [](TapEvent&) {
    throw std::runtime_error("a tap that fails in a recorded window");
  }));
  click(150, 150);
  click(150, 150);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(app.run(), 0);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(record_.taps, 2);
  const auto scripts = filesIn(dir_ / "data", "-fault.txt");
  ASSERT_EQ(scripts.size(), 1u) << said;
  EXPECT_NE(said.find("the game met a fault and went on (the tap handler of btn); what was played is in " +
                      scripts[0].string()),
            std::string::npos)
      << said;
  const std::string played = contentOf(scripts[0]);
  EXPECT_NE(played.find("tap-at 150 150\n"), std::string::npos) << played;
  EXPECT_NE(contentOf(scripts[0].string().substr(0, scripts[0].string().size() - 4) + "-report.txt")
                .find("the tap handler of btn"),
            std::string::npos);
}

}  // namespace
}  // namespace lockroom::test
