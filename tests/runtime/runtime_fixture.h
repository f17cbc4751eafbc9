#pragma once

// Builds small symbol libraries in code, so that each test shows the shape it relies on.

#include <string>
#include <vector>

#include "platform/runtime/clip.h"
#include "platform/runtime/clip_library.h"
#include "platform/runtime/scheduler.h"
#include "platform/runtime/stage.h"
#include "tests/support/symbols.h"

namespace lockroom::test {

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
