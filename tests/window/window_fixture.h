/*
 * Runs the window loop on a small scene and keeps what the game was told in a record that tests
 * read. SetUp writes the art, open() builds the app around a RecordingGame, and the input helpers
 * queue SDL events addressed to that app's window. Queued events reach the game only when the loop
 * is turned, as by turnUntil or turnFor; its handlers then write to the record, which the fixture
 * owns and the game only refers to. open() has to come before the helpers that turn the loop or
 * push input, since these use the app without checking for it.
 */
#pragma once

// A window test: a small art folder, a game that records what reaches it, and helpers that
// push input into SDL's queue as the desktop would deliver it.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "desktop/window/simulated_ads.h"
#include "desktop/window/window_app.h"
#include "platform/application.h"
#include "tests/support/indexed_folder.h"
#include "tests/window/xvfb_display.h"

namespace lockroom::test {

// Tests aim at these positions: the 200 x 100 face placed at 100, 100 covers stage 100..300 by
// 100..200, so 150, 150 is on the button and 600, 600 is not. Moving a layer means changing clicks
// and pixel checks too.
inline const char* kWindowArt = R"({
  "symbols": {
    "Main": {
      "layers": [
        {"picture": "backdrop.svg", "w": 1280, "h": 720},
        {"name": "btn", "symbol": "Button", "x": 100, "y": 100},
        {"name": "label", "text": "0", "x": 400, "y": 100, "w": 300, "h": 60,
         "size": 40, "color": "#ffffff", "align": "center", "bold": true},
        {"name": "faded", "picture": "red.svg", "x": 800, "y": 100, "w": 200, "h": 100, "alpha": 0.5},
        {"name": "porthole", "symbol": "Porthole", "x": 100, "y": 400}
      ]
    },
    "Button": {
      "button": true,
      "layers": [{"name": "face", "picture": "green.svg", "w": 200, "h": 100}]
    },
    "Porthole": {
      "mask": [0, 0, 150, 150],
      "layers": [{"picture": "disc.svg", "x": 50, "y": 50, "w": 200, "h": 200}]
    }
  }
})";

// What the game saw.
struct Record {
  int presses = 0, taps = 0;
  int activates = 0, deactivates = 0, stageActivates = 0;
  std::vector<DeviceKey> keys;
  std::vector<std::string> ads;  // "loaded 1", "opened 2", "closed 2", "finished", ...
  bool suppressBack = true;
  bool exitOnSearch = false;
  std::vector<std::string> order;  // activate / deactivate / stage / ad notifications, in order
};

class RecordingGame : public Application, public AdListener {
 public:
  RecordingGame(Services& s, Record& r) : s_(s), r_(r) {}

  // A failed ASSERT only returns from this method, so without the main symbol or its button the
  // game goes on with no handlers registered.
  void start() override {
    auto root = s_.library.create(s_.stage, "Main", "main");
    ASSERT_TRUE(root);
    s_.stage.setRoot(root);
    Clip* btn = root->child("btn");
    ASSERT_TRUE(btn);
    btn->addPress(Handler(this, "press", [this](TapEvent&) { ++r_.presses; }));
    btn->addTap(Handler(this, "tap", [this](TapEvent&) {
      ++r_.taps;
      s_.stage.root()->child("label")->setText(r_.taps);
    }));
    s_.events.onActivate([this] { ++r_.activates, r_.order.push_back("activate"); });
    s_.events.onDeactivate([this] { ++r_.deactivates, r_.order.push_back("deactivate"); });
    s_.events.onStageActivate([this] { ++r_.stageActivates, r_.order.push_back("stage"); });
    s_.events.onKey([this](KeyEvent& e) {
      r_.keys.push_back(e.key);
      // The flag is read at each key, not copied at the start, so a test may change the record
      // after open().
      if (e.key == DeviceKey::Back) e.suppressed = r_.suppressBack;
      if (e.key == DeviceKey::Search && r_.exitOnSearch) s_.events.exit();
    });
    if (s_.ads) s_.ads->start(s_.stage, "test-app", *this);
  }

  void onAdClosed(AdKind k) override { note("closed", k); }
  void onAdFailed(AdKind k) override { note("failed", k); }
  void onAdLoaded(AdKind k) override { note("loaded", k); }
  void onAdOpened(AdKind k) override { note("opened", k); }
  void onRewardFinished() override { r_.ads.push_back("finished"), r_.order.push_back("finished"); }

 private:
  // The kind is written as its enum number, for example "loaded 1" for an interstitial, so
  // reordering AdKind would change the strings that tests expect.
  void note(const char* what, AdKind k) {
    const std::string s = std::string(what) + " " + std::to_string(static_cast<int>(k));
    r_.ads.push_back(s);
    r_.order.push_back(s);
  }
  Services& s_;
  Record& r_;
};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skip returns from this method only: a derived SetUp must ask IsSkipped() before going
    // on, and dir_ stays empty, which TearDown checks.
    if (XvfbDisplay::get().empty()) GTEST_SKIP() << "Xvfb is not available";
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The process id keeps test programs running side by side apart. Tests within one process
    // share the path, so each relies on TearDown having removed it.
    dir_ = std::filesystem::temp_directory_path() / ("lockroom-window-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_ / "art");
    art_ = std::make_unique<test::IndexedFolder>("lockroom-window-art-");
    art_->linkFonts();
    write("art/main.json", kWindowArt);
    write("art/backdrop.svg",
          "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 1280 720\"><defs>"
          "<linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
          "<stop offset=\"0\" stop-color=\"#203a5c\"/><stop offset=\"1\" stop-color=\"#5c7a99\"/>"
          "</linearGradient></defs><rect width=\"1280\" height=\"720\" fill=\"url(#g)\"/></svg>");
    write("art/green.svg",
          "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 20 10\">"
          "<rect width=\"20\" height=\"10\" rx=\"2\" fill=\"#00ff00\"/></svg>");
    write("art/red.svg",
          "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\"><rect width=\"10\" height=\"10\" fill=\"#ff0000\"/></svg>");
    write("art/disc.svg",
          "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\"><circle cx=\"50\" cy=\"50\" r=\"50\" fill=\"#ffcc00\"/></svg>");
  }

  void TearDown() override {
    // The app goes first, while everything it was given still exists. Members of a derived
    // fixture, such as services passed in through the options, are destroyed before app_ would be,
    // so leaving this to the destructor would be too late.
    app_.reset();
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }

  // "art/x" goes into the indexed art folder, anything else under the test's folder.
  void write(const std::string& name, const std::string& text) {
    if (name.rfind("art/", 0) == 0)
      art_->write(name.substr(4), text);
    else
      std::ofstream(dir_ / name, std::ios::binary) << text;
  }

  // Opens the window on the test art and turns the loop until the first frame is drawn.
  WindowApp& open(const std::string& ads = "none", bool keepAspect = false,
                  const std::function<void(WindowOptions&)>& adjust = {}) {
    WindowOptions options;
    options.keepAspect = keepAspect;
    options.artFolder = art_->path();
    options.dataDir = (dir_ / "data").string();
    options.ads = ads;
    // Runs after the defaults are set, so a test can override any of them.
    if (adjust) adjust(options);
    // services_ is set when the app calls this to make its game, and stays null until then.
    app_ = std::make_unique<WindowApp>(options, [this](Services& s) {
      services_ = &s;
      return std::make_unique<RecordingGame>(s, record_);
    });
    std::string error;
    // EXPECT and not ASSERT, because ASSERT returns void and this method returns a reference.
    // After a failure the caller still gets the app.
    EXPECT_TRUE(app_->open(error)) << error;
    EXPECT_TRUE(app_->runUntil([&] { return app_->redraws() > 0; }, 1000));
    return *app_;
  }

  // Turns the loop until `done` holds: at once when it does, at most about thirty seconds, room
  // for a machine whose every core is busy.
  bool turnUntil(const std::function<bool()>& done) { return app_->runUntil(done, 3000, 10); }
  // Turns the loop for about ms milliseconds, and at least once: on a loaded machine the time
  // may be gone before the first turn, and what was pushed must still be handled.
  void turnFor(int ms) {
    const Uint64 until = SDL_GetTicks64() + static_cast<Uint64>(ms);
    do {
      // A false result from the loop ends the wait before the time is up.
      if (!app_->iterate(10)) return;
    } while (SDL_GetTicks64() < until);
  }

  // Resizes the window and turns the loop until it has that size and has drawn it.
  bool resizeTo(int w, int h) {
    SDL_SetWindowSize(app_->window(), w, h);
    const bool resized = turnUntil([&] {
      int nowW = 0, nowH = 0;
      SDL_GetWindowSize(app_->window(), &nowW, &nowH);
      return nowW == w && nowH == h;
    });
    // The right size does not yet mean a new picture, so the loop gets another 50 ms to draw. This
    // also runs when the resize timed out.
    turnFor(50);
    return resized;
  }

  Uint32 windowId() const { return SDL_GetWindowID(app_->window()); }

  // x and y are window coordinates, not stage ones: in a 640 x 540 window with the stage
  // stretched, 100, 112 lands on stage 200, 149.3.
  void pushButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = windowId();
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
  void click(int x, int y) {
    pushButton(SDL_MOUSEBUTTONDOWN, x, y);
    pushButton(SDL_MOUSEBUTTONUP, x, y);
  }
  void pushMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = windowId();
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
  }
  // SDL_PushEvent copies the event, so the same one can be altered and pushed again as the
  // release. The modifier travels in the event alone; SDL's own keyboard state does not change.
  void pushKey(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = windowId();
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    SDL_PushEvent(&e);
  }
  // Only the notification is queued: the real window is not minimised or restored, and the event's
  // data fields stay zero.
  void pushWindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = windowId();
    e.window.event = event;
    SDL_PushEvent(&e);
  }

  std::filesystem::path dir_;
  std::unique_ptr<test::IndexedFolder> art_;
  Record record_;
  Services* services_ = nullptr;
  std::unique_ptr<WindowApp> app_;
};

}  // namespace lockroom::test
