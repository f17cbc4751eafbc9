#pragma once

// Small scenes for the level runtime's play inside a level: every scene container holds three
// zoom views m1..m3 (plus the locked views m5 of scene 3 and m9 of scene 4), the pickups the
// level's config says lie there, and a `pot`; each zoom view opens on an inner clip m<k>_1 with
// a resting label, an animation, a second resting label that reveals item 7, and a sub-view.
// The inspect window has one inner clip per window; a window whose auto-removal waits for an
// item reveals that item at its label "a3".
//
//   zoom view m<k>:  a1 closed (1) | a2 open (2) | a3 a later closed look (3)
//   inner m<k>_1:    a1 rest, clickmc (1) | a2 animation (2..3) | a3 rest, obj7_0 (4) |
//                    a4 sub-view (5); hitMc, s20 and s21 (two frames) on every frame
//   window in_<w>:   a1 rest, clickmc (1) | a2 animation (2) | a3 rest, obj<revealed>_0 (3)

#include <string>
#include <vector>

#include "level/level.h"
#include "tests/level/level_world.h"

namespace lockroom::test {

inline Placement box(std::string name, int from, int to, double x, double y, double w = 60, double h = 60) {
  Placement p;
  p.kind = Placement::Kind::Picture;
  p.name = std::move(name);
  p.file = "box.svg";
  p.bounds = {0, 0, w, h};
  p.from = from;
  p.to = to;
  p.x = x;
  p.y = y;
  return p;
}

// A clip with a picture of its own, so that it has a place on the stage.
inline void addPictured(ClipLibrary& library, const std::string& name, int frames = 1,
                        std::vector<FrameLabel> labels = {}) {
  library.add(symbol(name, frames, std::move(labels), {box({}, 1, frames, 0, 0)}));
}

inline void addSceneArt(ClipLibrary& library, const LevelConfig& config) {
  addPictured(library, "Spot");
  addPictured(library, "Placed", 2);
  library.add(symbol("Inner", 5, {{"a1", 1}, {"a2", 2}, {"a3", 4}, {"a4", 5}},
                       {box({}, 1, 5, 0, 0, 600, 400), instance("hitMc", "Spot", 100, 100, 1, 5),
                        instance("clickmc", "Spot", 300, 100, 1, 1), instance("obj7_0", "Spot", 200, 200, 4, 4),
                        instance("s20", "Placed", 400, 300, 1, 5), instance("s21", "Placed", 480, 300, 1, 5)}));
  for (int k = 1; k <= 9; ++k) {
    const std::string n = std::to_string(k);
    library.add(symbol("Zoom" + n, 3, {{"a1", 1}, {"a2", 2}, {"a3", 3}},
                         {box({}, 1, 1, 0, 0, 80, 80), box({}, 3, 3, 0, 0, 80, 80),
                          instance("m" + n + "_1", "Inner", 0, 0, 2, 2)}));
  }
  for (int s = 1; s <= config.sceneCount(); ++s) {
    std::vector<Placement> layers{box({}, 1, 1, 140, 0, 1140, 720)};
    std::vector<int> views{1, 2, 3};
    if (s == 3) views.push_back(5);
    if (s == 4) views.push_back(9);
    for (int k : views) layers.push_back(instance("m" + std::to_string(k), "Zoom" + std::to_string(k), 100.0 * k + 200, 300, 1, 1));
    for (ItemId item : config.scenePickups[static_cast<std::size_t>(s - 1)])
      layers.push_back(instance(pickupName(item), "Spot", 300 + 70.0 * item.number(), 600, 1, 1));
    layers.push_back(instance("pot", "Spot", 900, 500, 1, 1));
    library.add(symbol("Room" + std::to_string(s), 1, {}, std::move(layers)));
  }

  const int windows = config.windowCount();
  std::vector<FrameLabel> labels;
  std::vector<Placement> pages;
  for (int w = 1; w <= windows; ++w) {
    const std::string n = std::to_string(w);
    std::vector<Placement> inner{box({}, 1, 3, 0, 0, 400, 400), instance("clickmc", "Spot", 50, 50, 1, 1),
                                 instance("hitMc", "Spot", 150, 50, 1, 1)};
    const InWindowRemoval& removal = config.GME_IN_WIN_OBJ_ARR[static_cast<std::size_t>(w)];
    if (!removal.kinds.empty() && removal.kinds[0] == 0)
      inner.push_back(instance(pickupName(removal.values[0]), "Spot", 200, 200, 3, 3));
    library.add(symbol("WinInner" + n, 3, {{"a1", 1}, {"a2", 2}, {"a3", 3}}, std::move(inner)));
    labels.push_back({"a" + n, w});
    pages.push_back(instance("in_" + n, "WinInner" + n, 426, 126, w, w));
  }
  labels.push_back({"empty", windows + 1});
  library.add(symbol("Window", windows + 1, std::move(labels), std::move(pages)));
}

// The level object with the fields content works with brought into reach of the tests.
class ProbeLevel : public Level {
 public:
  ProbeLevel(Clip& clip, Shell& shell, Services& services, const LevelConfig& config)
      : Level(clip, shell, services, config) {}
  LevelTables& mutableTables() { return *this; }
};

// A level of either number on the small scenes, started with a new game.
class SceneWorld : public LevelWorld {
 public:
  explicit SceneWorld(int levelNumber, std::shared_ptr<MemoryDevice> device = std::make_shared<MemoryDevice>())
      : SceneWorld(levelNumber == 1 ? level1Config() : level2Config(), std::move(device)) {}
  // On a level's values of the test's own, such as a content of its own (they must outlive the world).
  explicit SceneWorld(const LevelConfig& levelConfig,
                      std::shared_ptr<MemoryDevice> device = std::make_shared<MemoryDevice>())
      : LevelWorld(levelConfig, std::move(device), addSceneArt,
                   [](Clip& clip, Shell& s, Services& services_, const LevelConfig& c) {
                     return std::make_unique<ProbeLevel>(clip, s, services_, c);
                   }) {
    open();
  }
  // With symbols of the test's own, which take the place of the small scenes' of the same name.
  SceneWorld(const LevelConfig& levelConfig, const ArtBuilder& ownArt)
      : LevelWorld(levelConfig, std::make_shared<MemoryDevice>(),
                   [ownArt](ClipLibrary& art, const LevelConfig& c) {
                     ownArt(art, c);
                     addSceneArt(art, c);
                   },
                   [](Clip& clip, Shell& s, Services& services_, const LevelConfig& c) {
                     return std::make_unique<ProbeLevel>(clip, s, services_, c);
                   }) {
    open();
  }
  ProbeLevel& probe() { return static_cast<ProbeLevel&>(*level); }
  LevelTables& t() { return probe().mutableTables(); }

  void newGame() { tap("play_btn"); }
  // A pickup taken with its fly-to finished.
  void take(const std::string& path) {
    tap(path);
    wait(500);
  }
  Clip& zoomView(int scene, int k) { return *at("Clip" + std::to_string(scene) + "/m" + std::to_string(k)); }
  std::string zoomPath(int k) const { return "Clip" + std::to_string(tables().CFRAME) + "/m" + std::to_string(k); }
  std::string innerPath(int k) const { return zoomPath(k) + "/m" + std::to_string(k) + "_1"; }
  Clip* md(int item) { return at("PAN_MC/CONT_MC/md" + std::to_string(item)); }
  // Which arrows show, in the order LeftBtn, RightBtn, UpBtn, DownBtn.
  std::vector<int> arrows() {
    std::vector<int> shown;
    for (const char* name : {"LeftBtn", "RightBtn", "UpBtn", "DownBtn"}) shown.push_back(at(name)->visible() ? 1 : 0);
    return shown;
  }
};

}  // namespace lockroom::test
