#pragma once

// A level object with recording services and a fake app shell, for unit tests of the level
// runtime: on a small hand-built level clip (LevelWorld), or on the shipped art (RealLevelWorld).
// The hand-built clip has every child the runtime touches, laid out as the art lays it out: the
// start page on frame 1, one frame per scene, the final page last.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/shell.h"
#include "level/level.h"
#include "levels/level1/level1.h"
#include "levels/level2/level2.h"
#include "platform/art/art_loader.h"
#include "platform/assets/sdl/rwops_source.h"
#include "platform/runtime/clip_library.h"
#include "platform/runtime/scheduler.h"
#include "platform/runtime/stage.h"
#include "platform/services/app_events.h"
#include "platform/services/recording_browser.h"
#include "platform/services/recording_sound.h"
#include "platform/services/network_status.h"
#include "platform/store/memory_store.h"
#include "tests/support/symbols.h"

namespace lockroom::test {

inline Placement textField(std::string name, int from, int to, std::string text = "-") {
  Placement p;
  p.kind = Placement::Kind::Text;
  p.name = std::move(name);
  p.text = std::move(text);
  p.bounds = {0, 0, 100, 30};
  p.from = from;
  p.to = to;
  return p;
}


// The level clip of `config` and the main clip around it: "Main" stands on "a5" with
// StartGameMc/MainGameMc and the end-of-level ad clip nMc. Symbols added to the library before
// (a scene container "Room<s>", the inspect window "Window", ...) are kept in place of these.
inline void addLevelSymbols(ClipLibrary& library, const LevelConfig& config) {
  const int scenes = config.sceneCount();
  const int first = 2, last = scenes + 1, final = scenes + 2;
  library.add(symbol("Button", 1));
  library.add(symbol("Toggle", 2));
  library.add(symbol("Icon", 2));
  library.add(symbol("Called", config.GAME_Total));
  for (int s = 1; s <= scenes; ++s) library.add(symbol("Room" + std::to_string(s), 1));
  library.add(symbol("Mute", 1, {},
                       {instance("bg_snd", "Toggle", 0, 0, 1, 1), instance("e_snd", "Toggle", 0, 0, 1, 1),
                        instance("cls", "Button", 0, 0, 1, 1), instance("rateBtn", "Button", 0, 0, 1, 1)}));
  library.add(symbol("Home", 1, {}, {instance("hmeYesBtn", "Button", 0, 0, 1, 1), instance("hmeNoBtn", "Button", 0, 0, 1, 1)}));
  library.add(symbol("Notice", 1, {}, {instance("okBtn", "Button", 0, 0, 1, 1)}));
  library.add(symbol("Window", 4, {{"a1", 1}, {"a2", 2}, {"a3", 3}, {"empty", 4}}));
  std::vector<Placement> content;
  for (int n = 1; n <= config.GAME_Total; ++n)
    content.push_back(instance("md" + std::to_string(n), "Icon", 1500 + n, 1000, 1, 1));
  for (int i = 0; i < config.GAME_Total; ++i)
    content.push_back(instance("nn" + std::to_string(i), "Button", 45, 95 + 85 * i, 1, 1));
  library.add(symbol("Content", 1, {}, std::move(content)));
  library.add(symbol("Panel", 1, {},
                       {instance("CONT_MC", "Content", 0, 0, 1, 1), instance("Up_Arr", "Button", 0, 0, 1, 1),
                        instance("Down_Arr", "Button", 0, 0, 1, 1), instance("more_after", "Button", 0, 0, 1, 1),
                        instance("more_before", "Button", 0, 0, 1, 1)}));

  std::vector<FrameLabel> labels{{"StartPage", 1}};
  for (int s = 1; s <= scenes; ++s) labels.push_back({sceneLabel(s), s + 1});
  labels.push_back({"FinalPage", final});
  std::vector<Placement> layers{
      instance("play_btn", "Button", 0, 0, 1, 1), instance("loadbtn", "Toggle", 0, 0, 1, 1), instance("rateBtn", "Button", 0, 0, 1, 1),
      textField("TimeTxt", first, last), textField("Scoretxt", first, last), textField("sizetxt", first, last),
      instance("LeftBtn", "Button", 0, 0, first, last), instance("RightBtn", "Button", 0, 0, first, last),
      instance("UpBtn", "Button", 0, 0, first, last), instance("DownBtn", "Button", 0, 0, first, last),
      instance("PAN_MC", "Panel", 0, 0, first, last), instance("MUTE_BTN", "Button", 0, 0, first, last),
      instance("HINT_BTN", "Button", 0, 0, first, last), instance("HOME_BTN", "Button", 0, 0, first, last),
      instance("called", "Called", 1000, 800, first, last), instance("InWind", "Window", 0, 0, first, last),
      instance("CloseBtn", "Button", 0, 0, first, last), instance("MuteMc", "Mute", 0, 0, first, last),
      instance("HomeMc", "Home", 0, 0, first, last), instance("watch_vid", "Button", 0, 0, first, last),
      instance("popUp", "Notice", 0, 0, first, last),
      textField("total_txt", final, final), instance("again_btn", "Button", 0, 0, final, final),
      instance("HOME_BTN", "Button", 0, 0, final, final), instance("HomeMc", "Home", 0, 0, final, final),
      instance("rateBtn", "Button", 0, 0, final, final), instance("NextLevel", "Button", 0, 0, final, final)};
  for (int s = 1; s <= scenes; ++s) layers.push_back(instance("Clip" + std::to_string(s), "Room" + std::to_string(s), 0, 0, s + 1, s + 1));
  library.add(symbol(config.symbol, final, labels, std::move(layers)));

  library.add(symbol("Holder", 1, {{"a1", 1}}, {instance("MainGameMc", config.symbol, 0, 0, 1, 1)}));
  library.add(symbol("AdClip", 2, {{"a1", 1}, {"a2", 2}}));
  library.add(symbol("Main", 5, {{"a1", 1}, {"a2", 2}, {"a3", 3}, {"a4", 4}, {"a5", 5}},
                       {instance("StartGameMc", "Holder", 0, 0, 5, 5), instance("nMc", "AdClip", 0, 0, 5, 5)}));
  library.addSound({"Button", "button.wav", 100, "test"});
  library.addSound({"bgSound", "bgsound.wav", 8000, "test"});
}

// The app shell as a level sees it, recording what the level asks of it.
class FakeShell : public Shell {
 public:
  FakeShell(Clip& main, SoundService& sound, Browser& browser) : main_(main), sound_(sound), browser_(browser) {}

  ShellFlags& flags() override { return flags_; }
  Clip& GAME_MC() override { return main_; }
  void Main_DisabledFunc() override { main_.setTapsEnabled(false); }
  void Main_EnabledFunc() override { main_.setTapsEnabled(true); }
  void playSound(std::string_view name) override { sound_.play(name); }
  void rateBtnFun() override { playSound("Button"); }
  void Level_next() override { ++levelNext; }
  void HINT_CHECK_FUN() override {
    if (!flags_.HINT_PRESSED) return;
    flags_.HINT_PRESSED = false;
    browser_.open(flags_.LEVEL_NUM == 2 ? "https://example.org/level2" : "https://example.org/level1");
  }
  void preloadInterstitialAd() override { ++preloads; }
  void disposeInterstitial() override { ++disposals; }
  void destroyAd() override { ++bannerDisposals; }
  void banner_new() override { ++bannerLoads; }
  void dropLevel(LevelObject& level) override {
    ++drops;
    level.retire();
  }

  ShellFlags flags_;
  int levelNext = 0, preloads = 0, disposals = 0, bannerDisposals = 0, bannerLoads = 0, drops = 0;

 private:
  Clip& main_;
  SoundService& sound_;
  Browser& browser_;
};

// Network interfaces as a test sets them; each change notifies, as the system does.
class TestNetwork : public NetworkStatus {
 public:
  std::vector<NetworkInterface> interfaces() const override { return list_; }
  void set(std::vector<NetworkInterface> list) {
    list_ = std::move(list);
    notify();
  }
  void up() { set({{"wlan0", true}}); }
  void down() { set({{"wlan0", false}}); }

 private:
  std::vector<NetworkInterface> list_{{"wlan0", true}};
};

// One level object of level 1 or 2 with everything it needs. `device` is what the stores have
// flushed: a second world over the same device finds the records as a restarted game does.
class LevelWorld {
 public:
  using ArtBuilder = std::function<void(ClipLibrary&, const LevelConfig&)>;
  using LevelMaker = std::function<std::unique_ptr<Level>(Clip&, Shell&, Services&, const LevelConfig&)>;

  // On the small hand-built level clip of addLevelSymbols, with the symbols `art` adds first.
  explicit LevelWorld(int levelNumber, std::shared_ptr<MemoryDevice> device = std::make_shared<MemoryDevice>(),
                      const ArtBuilder& art = {}, LevelMaker maker = {})
      : LevelWorld(levelNumber == 1 ? level1Config() : level2Config(), std::move(device), art, std::move(maker)) {}
  // The same for a level's values of the test's own (which must outlive the world).
  LevelWorld(const LevelConfig& levelConfig, std::shared_ptr<MemoryDevice> device, const ArtBuilder& art,
             LevelMaker maker)
      : LevelWorld(levelConfig, std::move(device), std::move(maker)) {
    if (art) art(library, config);
    addLevelSymbols(library, config);
    start("Main", "a5");
  }
  ~LevelWorld() {
    level.reset();
    stage.setRoot(nullptr);
  }

  // A new level object on the level clip; its start page comes up at the end of the step.
  void open() {
    step([&] {
      Clip& clip = *main->find("StartGameMc/MainGameMc");
      if (makeLevel)
        level = makeLevel(clip, *shell, services, config);
      else if (config.levelNumber == 1)
        level = std::make_unique<Level1>(clip, *shell, services);
      else
        level = std::make_unique<Level2>(clip, *shell, services);
    });
  }
  void step(const std::function<void()>& fn) { stage.step(fn); }
  // Runs an operation of the level as the game runs it: inside a step.
  template <class Fn>
  void run(Fn fn) {
    step([&] { fn(*level); });
  }
  // A completed tap on the clip at `path` of the level clip: its tap handlers run in one step.
  // Fails the test when the clip is missing or hidden or nothing is wired to it.
  void tap(const std::string& path) {
    Clip* target = levelClip().find(path);
    ASSERT_NE(target, nullptr) << path << " is not on the level clip's current frame";
    ASSERT_TRUE(target->shownOnStage()) << path << " is hidden";
    ASSERT_TRUE(target->hasTapHandlers()) << path << " is not wired";
    step([&] {
      for (const Handler& h : std::vector<Handler>(target->tapHandlers())) {
        TapEvent e{*target, *target, target->visibleStageBounds().centre()};
        h(e);
      }
    });
  }
  void press(const std::string& path) {
    Clip* target = levelClip().find(path);
    ASSERT_NE(target, nullptr) << path;
    ASSERT_TRUE(target->hasPressHandlers()) << path << " has no press handler";
    step([&] {
      for (const Handler& h : std::vector<Handler>(target->pressHandlers())) {
        TapEvent e{*target, *target, target->visibleStageBounds().centre()};
        h(e);
      }
    });
  }
  // Network changes reach the game as events of their own, each in a step.
  void networkUp() { step([&] { network.up(); }); }
  void networkDown() { step([&] { network.down(); }); }
  void networkSet(std::vector<NetworkInterface> list) { step([&] { network.set(std::move(list)); }); }
  void wait(int ms) { scheduler.advanceBy(static_cast<Micros>(ms) * kMillis); }

  Clip& levelClip() const { return *main->find("StartGameMc/MainGameMc"); }
  Clip* at(const std::string& path) const { return levelClip().find(path); }
  std::string text(const std::string& path) const {
    const Clip* field = at(path);
    return field ? field->text() : "<missing " + path + ">";
  }
  const LevelTables& tables() const { return level->tables(); }
  LocalStore& store() { return stores.open(config.storeName); }
  ShellFlags& flags() { return shell->flags_; }

  const LevelConfig& config;
  Stage stage;
  Scheduler scheduler{stage};
  ClipLibrary library;
  RecordingSound sound{scheduler, library};
  MemoryStoreProvider stores;
  TestNetwork network;
  RecordingBrowser browser;
  AppEvents events;
  Services services{stage, scheduler, library, sound, stores, network, browser, nullptr, events};
  Clip::Ptr main;
  std::unique_ptr<FakeShell> shell;
  std::unique_ptr<Level> level;
  LevelMaker makeLevel;

 protected:
  // The services and the fake shell's flags, with no art yet: the derived world fills the
  // library and then calls start().
  LevelWorld(const LevelConfig& levelConfig, std::shared_ptr<MemoryDevice> device, LevelMaker maker)
      : config(levelConfig),
        stores(std::move(device)),
        makeLevel(std::move(maker)) {}
  // The main clip of `mainSymbol` on the stage, at `mainLabel` when one is given, and the shell on it.
  void start(const std::string& mainSymbol, const std::string& mainLabel) {
    main = library.create(stage, mainSymbol, "root");
    stage.setRoot(main);
    if (!mainLabel.empty()) step([&] { main->stopAt(mainLabel); });
    shell = std::make_unique<FakeShell>(*main, sound, browser);
    shell->flags_.LEVEL_NUM = config.levelNumber;
  }
};

// The level class with the fields a test of its content looks at brought into reach.
template <class LevelClass>
class ProbeOf : public LevelClass {
 public:
  using LevelClass::LevelClass;
  LevelTables& mutableTables() { return *this; }
};

// A level of either number on the game's shipped art: the level clip of the art folder under a
// small main clip of its own. Taps and presses go through the stage's hit test at the centre of
// what they aim at, so a picture covering a spot fails the test.
class RealLevelWorld : public LevelWorld {
 public:
  explicit RealLevelWorld(int levelNumber, std::shared_ptr<MemoryDevice> device = std::make_shared<MemoryDevice>())
      : LevelWorld(levelNumber == 1 ? level1Config() : level2Config(), std::move(device), makeProbe) {
    for (const ArtError& e : loadArt(openAssetFolder(LOCKROOM_ART_DIR), library)) ADD_FAILURE() << e.describe();
    // Frame 2 of the holder is the level select screen: coming back to frame 1 makes a fresh
    // level clip, as showing the game screen again does.
    library.add(symbol("TestLevelHolder", 2, {{"a1", 1}}, {instance("MainGameMc", config.symbol, 0, 0, 1, 1)}));
    library.add(symbol("TestMain", 1, {}, {instance("StartGameMc", "TestLevelHolder", 0, 0, 1, 1)}));
    start("TestMain", "");
  }

  void newGame() {
    open();
    tap("play_btn");
  }
  // The level object dropped and a new one continuing from the saved record.
  void saveAndContinue() {
    step([&] { level->SAVE_FUN(); });
    step([&] {
      level.reset();
      Clip* holder = main->child("StartGameMc");
      holder->stopAt(2);
      holder->stopAt(1);
    });
    open();
    tap("loadbtn");
  }

  // Items in the panel, newest first, as if taken earlier in the game.
  void holding(const std::vector<int>& items) {
    step([&] {
      for (int n : items) t().OBJECTTAKE_ARR[static_cast<std::size_t>(n)] = 1;
      t().GAME_Arr = items;
      level->inventory().OBJ_ARRANGE_FUN();
    });
  }
  void setFlag(int f) { t().HIT_ARR[static_cast<std::size_t>(f)] = 1; }

  // A tap at the centre of the visible part of the clip at `path`; the hit test must find it.
  void tap(const std::string& path) {
    const auto p = aim(path);
    if (p) step([&] { stage.tap(*p); });
  }
  void press(const std::string& path) {
    const auto p = aim(path);
    if (!p) return;
    step([&] { stage.pointerDown(*p); });
    step([&] { stage.pointerUp(*p); });
  }
  void pressIcon(int item) { press("PAN_MC/CONT_MC/md" + std::to_string(item)); }
  // Time runs on until no clip plays any more (every animation of a window is under a second).
  void settle() {
    for (int i = 0; i < 200 && stage.anyAnimating(); ++i) wait(1000 / 24);
    wait(600);
  }

  Clip* window() const { return at("InWind"); }
  Clip* inner(int w) const { return at("InWind/in_" + std::to_string(w)); }
  std::string innerPath(int w) const { return "InWind/in_" + std::to_string(w); }
  Clip* md(int item) const { return at("PAN_MC/CONT_MC/md" + std::to_string(item)); }
  int flag(int f) const { return level->flag(f).value_or(-1); }
  bool taken(int item) const { return level->itemTaken(item).value_or(false); }
  std::vector<int> panel() const { return level->panel(); }
  bool inputOn() const { return stage.inputOn(); }
  template <class LevelClass = Level1>
  ProbeOf<LevelClass>& probe() { return static_cast<ProbeOf<LevelClass>&>(*level); }
  LevelTables& t() {
    return config.levelNumber == 1 ? probe<Level1>().mutableTables() : probe<Level2>().mutableTables();
  }

 private:
  static std::unique_ptr<Level> makeProbe(Clip& clip, Shell& shell, Services& services, const LevelConfig& c) {
    if (c.levelNumber == 1) return std::make_unique<ProbeOf<Level1>>(clip, shell, services);
    return std::make_unique<ProbeOf<Level2>>(clip, shell, services);
  }
  std::optional<Point> aim(const std::string& path) const {
    Clip* target = at(path);
    EXPECT_NE(target, nullptr) << path << " is not on the level clip's current frames";
    if (!target) return std::nullopt;
    EXPECT_TRUE(target->shownOnStage()) << path << " is hidden";
    const Rect r = target->visibleStageBounds();
    const Point p{r.x + r.w / 2, r.y + r.h / 2};
    const Clip* hit = stage.hitTest(p);
    bool inside = false;
    for (const Clip* c = hit; c; c = c->parent()) inside = inside || c == target;
    EXPECT_TRUE(inside) << path << " is covered at its centre by " << (hit ? hit->name() : std::string("nothing"));
    return p;
  }
};

}  // namespace lockroom::test
