#pragma once

// A level object of level 1 or 2 on the game's real art: the level clip of the art folder under a
// small main clip of its own, with the recording services and the fake app shell of
// level_world.h. Taps and presses go through the stage's hit test at the centre of what they
// aim at, so a picture covering a spot fails the test.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/art/art_loader.h"
#include "tests/level/level_world.h"
#include "platform/assets/sdl/rwops_source.h"

namespace lockroom::test {

// The level class with the fields a test of its content looks at brought into reach.
template <class LevelClass>
class ProbeOf : public LevelClass {
 public:
  using LevelClass::LevelClass;
  using Level::HIT_PARENT_CLIP;
  using Level::TEMP_HIT_PARENT_CLIP;
  LevelTables& mutableTables() { return *this; }
};

class RealLevelWorld {
 public:
  explicit RealLevelWorld(int levelNumber, std::shared_ptr<MemoryDevice> device = std::make_shared<MemoryDevice>())
      : config(levelNumber == 1 ? level1Config() : level2Config()), stores(std::move(device)) {
    const auto errors = loadArt(openAssetFolder(LOCKROOM_ART_DIR), library);
    for (const ArtError& e : errors) ADD_FAILURE() << e.describe();
    // Frame 2 of the holder is the level select screen: coming back to frame 1 makes a fresh
    // level clip, as showing the game screen again does.
    library.add(symbol("TestLevelHolder", 2, {{"a1", 1}}, {instance("MainGameMc", config.symbol, 0, 0, 1, 1)}));
    library.add(symbol("TestMain", 1, {}, {instance("StartGameMc", "TestLevelHolder", 0, 0, 1, 1)}));
    main = library.create(stage, "TestMain", "root");
    stage.setRoot(main);
    shell = std::make_unique<FakeShell>(*main, sound, browser);
    shell->flags_.LEVEL_NUM = levelNumber;
  }
  ~RealLevelWorld() {
    level.reset();
    stage.setRoot(nullptr);
  }

  // A new level object on the level clip; its start page comes up at the end of the step.
  void open() {
    stage.step([&] {
      Clip& clip = levelClip();
      if (config.levelNumber == 1)
        level = std::make_unique<ProbeOf<Level1>>(clip, *shell, services);
      else
        level = std::make_unique<ProbeOf<Level2>>(clip, *shell, services);
    });
  }
  void newGame() {
    open();
    tap("play_btn");
  }
  // The level object dropped and a new one continuing from the saved record.
  void saveAndContinue() {
    stage.step([&] { level->SAVE_FUN(); });
    stage.step([&] {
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
    stage.step([&] {
      for (int n : items) t().OBJECTTAKE_ARR[static_cast<std::size_t>(n)] = 1;
      t().GAME_Arr = items;
      level->OBJ_ARRANGE_FUN();
    });
  }
  void setFlag(int f) { t().HIT_ARR[static_cast<std::size_t>(f)] = 1; }

  // A tap at the centre of the visible part of the clip at `path`; the hit test must find it.
  void tap(const std::string& path) {
    const auto p = aim(path);
    if (p) stage.step([&] { stage.tap(*p); });
  }
  void press(const std::string& path) {
    const auto p = aim(path);
    if (!p) return;
    stage.step([&] { stage.pointerDown(*p); });
    stage.step([&] { stage.pointerUp(*p); });
  }
  void pressIcon(int item) { press("PAN_MC/CONT_MC/md" + std::to_string(item)); }
  // Time runs on until no clip plays any more (every animation of a window is under a second).
  void settle() {
    for (int i = 0; i < 200 && stage.anyAnimating(); ++i) wait(1000 / 24);
    wait(600);
  }
  void wait(int ms) { scheduler.advanceBy(static_cast<Micros>(ms) * kMillis); }

  Clip& levelClip() const { return *main->find("StartGameMc/MainGameMc"); }
  Clip* at(const std::string& path) const { return levelClip().find(path); }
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

 private:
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
