#pragma once

// A level clip on the shipped art without the level's code, for the tests of its layout: what a
// player can tap must not lie under the banner, the top bar or the Down button. Scenes and
// frames are shown the way the game shows them; every box is a whole visible box in stage
// pixels.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "levels/level1/level1.h"
#include "levels/level2/level2.h"
#include "platform/art/art_loader.h"
#include "platform/runtime/stage.h"
#include "platform/assets/sdl/rwops_source.h"

namespace lockroom::test {

// Something tappable found where it must not be.
struct Misplaced {
  std::string where;
  Rect box;
};

inline std::string describe(const Rect& r) {
  std::ostringstream os;
  os << "(" << r.x << ", " << r.y << ") .. (" << r.x + r.w << ", " << r.y + r.h << ")";
  return os.str();
}

class LevelLayout {
 public:
  explicit LevelLayout(const LevelConfig& config, const std::string& artFolder = LOCKROOM_ART_DIR)
      : config_(config) {
    for (const ArtError& e : loadArt(openAssetFolder(artFolder), library_)) ADD_FAILURE() << e.describe();
    level_ = library_.create(stage_, config.symbol, "level");
    stage_.setRoot(level_);
  }
  ~LevelLayout() { stage_.setRoot(nullptr); }

  const LevelConfig& config() const { return config_; }
  Clip& level() { return *level_; }
  const ClipLibrary& library() const { return library_; }
  const std::string& name() const { return config_.symbol; }

  // Shows scene n and returns its container Clip<n> (null, with a failure, if the art lacks it).
  Clip* scene(int n) {
    stage_.step([&] { level_->stopAt("a" + std::to_string(n)); });
    Clip* container = level_->child("Clip" + std::to_string(n));
    if (!container) ADD_FAILURE() << name() << " has no Clip" << n;
    return container;
  }

  void show(Clip& clip, int frame) {
    stage_.step([&] { clip.stopAt(frame); });
  }

  // Runs fn with the clip standing on each of its frames in turn, `where` naming the frame.
  void eachFrame(Clip& clip, const std::string& where, const std::function<void(const std::string&)>& fn) {
    for (int frame = 1; frame <= clip.totalFrames(); ++frame) {
      show(clip, frame);
      fn(clip.totalFrames() > 1 ? where + "@" + std::to_string(frame) : where);
    }
  }

 private:
  const LevelConfig& config_;
  ClipLibrary library_;
  Stage stage_;
  std::shared_ptr<Clip> level_;
};

inline const LevelConfig& levelConfig(int n) { return n == 1 ? level1Config() : level2Config(); }

inline std::string levelTestName(const ::testing::TestParamInfo<int>& p) { return "Level" + std::to_string(p.param); }

}  // namespace lockroom::test
