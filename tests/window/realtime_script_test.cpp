// A driver script played in the window on the real clock: the driver's commands and
// expectations, real waits, and the headless exit status.

#include <chrono>
#include <cstdlib>
#include <sstream>

#include "desktop/window/realtime_script.h"
#include "platform/assets/sdl/rwops_source.h"
#include "tests/window/window_fixture.h"

namespace lockroom::test {
namespace {

class RealtimeScriptTest : public WindowTest {
 protected:
  // Held for the whole test: each run opens and closes its own window, and a display server
  // that resets when its last client leaves would refuse the next run for a moment.
  void SetUp() override {
    WindowTest::SetUp();
    if (!IsSkipped()) {
      ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
  }
  void TearDown() override {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    WindowTest::TearDown();
  }

  struct Outcome {
    int status;
    std::string out, err;
    double seconds;
  };

  Outcome play(const std::string& script) {
    write("play.txt", script);
    DriverOptions options;
    options.script = (dir_ / "play.txt").string();
    options.dataDir = (dir_ / "data").string();
    options.artFolder = art_->path();
    options.openArt = openAssetFolder;
    std::ostringstream out, err;
    const auto start = std::chrono::steady_clock::now();
    const int status = runScriptInWindow(options, false, Drawing::Automatic, "", [this](Services& s) {
      return std::make_unique<RecordingGame>(s, record_);
    }, out, err);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return {status, out.str(), err.str(), seconds};
  }
};

TEST_F(RealtimeScriptTest, ExitStatusAndMessagesAreTheHeadlessOnes) {
  struct Case {
    const char* script;
    int status;
    const char* err;  // part of standard error
  } cases[] = {
      {"tap btn\nexpect label text 1\ntap btn\nexpect label text 2\n", kDriverPassed, ""},
      {"tap btn\nexpect label text 5\n", kDriverFailed, "play.txt:2: expect label text 5 / text \"1\""},
      {"tap nowhere\n", kDriverFailed, "play.txt:1: tap nowhere"},
      {"tap btn\nfly away\n", kDriverBadScript, "play.txt:2: unknown command \"fly\""},
  };
  for (const Case& c : cases) {
    record_ = Record{};
    const Outcome o = play(c.script);
    EXPECT_EQ(o.status, c.status) << c.script << o.err;
    EXPECT_NE(o.err.find(c.err), std::string::npos) << c.script << o.err;
  }
}

TEST_F(RealtimeScriptTest, TapsReachTheGameThroughTheHitTest) {
  const Outcome o = play("tap btn\ntap-at 10 10\ntap-at 150 150\n");
  EXPECT_EQ(o.status, kDriverPassed) << o.err;
  EXPECT_EQ(record_.taps, 2);  // the tap at 10 10 lands beside the button
}

TEST_F(RealtimeScriptTest, WaitsTakeRealTime) {
  const Outcome o = play("wait 400\nwait 300\n");
  EXPECT_EQ(o.status, kDriverPassed) << o.err;
  EXPECT_GE(o.seconds, 0.7);
}

// The first frame shows the large backdrop from a stand-in; while the script waits, the exact
// one comes from the workers and is drawn.
TEST_F(RealtimeScriptTest, PicturesMadeDuringAWaitAreDrawnWhenTheyCome) {
  setenv("LOCKROOM_STATS", "1", 1);
  const Outcome o = play("wait 3000\n");
  unsetenv("LOCKROOM_STATS");
  EXPECT_EQ(o.status, kDriverPassed) << o.err;
  EXPECT_NE(o.err.find(" stand-in-frames=1 "), std::string::npos) << o.err;
  // Drawn when it came, not when the wait was over: tens of milliseconds against three seconds,
  // a worker below the drawing thread's priority on a busy machine taking some hundreds.
  const std::size_t at = o.err.find(" longest-stand-in-ms=");
  ASSERT_NE(at, std::string::npos) << o.err;
  EXPECT_LT(std::stod(o.err.substr(at + 21)), 2500.0) << o.err;
}

TEST_F(RealtimeScriptTest, ClosingTheWindowEndsTheRunAsFailed) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // Queued before the window opens: the first wait meets it.
  SDL_InitSubSystem(SDL_INIT_EVENTS);
  SDL_PushEvent(&quit);
  const Outcome o = play("wait 60000\n");
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
  EXPECT_EQ(o.status, kDriverFailed);
  EXPECT_NE(o.err.find("play.txt:1: wait 60000 / the window was closed"), std::string::npos) << o.err;
  EXPECT_LT(o.seconds, 30.0);
}

}  // namespace
}  // namespace lockroom::test
