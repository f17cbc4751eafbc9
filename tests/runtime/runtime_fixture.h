#pragma once

// Builds small symbol libraries in code, so that each test shows the shape it relies on.

#include <string>
#include <vector>

#include "platform/runtime/clip.h"
#include "platform/runtime/clip_library.h"
#include "platform/runtime/scheduler.h"
#include "platform/runtime/stage.h"

namespace lockroom::test {

inline Placement instance(std::string name, std::string symbol, int from, int to, double x = 0,
                          double y = 0) {
  Placement p;
  p.kind = Placement::Kind::Instance;
  p.name = std::move(name);
  p.symbol = std::move(symbol);
  p.from = from;
  p.to = to;
  p.x = x;
  p.y = y;
  return p;
}

inline Placement picture(Rect box, int from = 1, int to = 1, std::string name = {}) {
  Placement p;
  p.kind = Placement::Kind::Picture;
  p.name = std::move(name);
  p.file = "box.svg";
  p.bounds = box;
  p.from = from;
  p.to = to;
  return p;
}

inline SymbolDef symbol(std::string name, int frames, std::vector<FrameLabel> labels = {},
                        std::vector<Placement> placements = {}) {
  SymbolDef def;
  def.name = std::move(name);
  def.frames = frames;
  def.labels = std::move(labels);
  def.placements = std::move(placements);
  return def;
}

// A stage, a scheduler and a library; `make` puts an instance of a symbol on the stage as root.
struct World {
  Stage stage;
  Scheduler scheduler{stage};
  ClipLibrary library;

  void add(SymbolDef def) { library.add(std::move(def)); }
  Clip& make(const std::string& symbolName) {
    auto root = library.create(stage, symbolName, "root");
    stage.setRoot(root);
    return *root;
  }
  // Runs fn as one step of the game, as the front ends do with every event.
  void step(const std::function<void()>& fn) { stage.step(fn); }
};

}  // namespace lockroom::test
