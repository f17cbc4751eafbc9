#pragma once

// What makes one level differ from the other to the level runtime. Everything else about a
// level's lifecycle, controls and save record is the same machine for both.

#include <string>
#include <vector>

#include "app/shell.h"

namespace lockroom {

struct LevelConfig {
  std::string className;   // "Level1"
  int levelNumber = 1;     // LEVEL_NUM of this level
  std::string symbol;      // the level clip's symbol, "Level1Clip"
  std::string clipPath;    // where the game places the level clip, "Main@a5/StartGameMc@a1/MainGameMc1"
  std::string storeName;   // the level save record's store, "Game221"
  int GAME_Total = 25;     // items, and inventory icons md1..md<GAME_Total>
  int flagCount = 50;      // entries of HIT_ARR
  bool ShellFlags::*endFlag = &ShellFlags::GAME_LEVEL1_END;
  // Zoom status of every zoom view at a new game: element s - 1 is scene s, one entry per zoom
  // view from zoom view 1. Its length is the number of scenes.
  std::vector<std::vector<int>> completeAtStart;
  // Level 1 arms item use through shared fields (HIT_ID, HIT_PARENT_CLIP, ...) and has the
  // placement target whose progress the record keeps in MHitArr and Folwercount.
  bool sharedItemUse = false;
  // Scenes whose arrival does not set up the in-level controls (level 2's scene 1).
  std::vector<int> scenesWithoutControls;

  int sceneCount() const { return static_cast<int>(completeAtStart.size()); }
  // Zoom views of scene s (1-based); 0 for a scene the level does not have.
  int zoomCount(int scene) const {
    return scene >= 1 && scene <= sceneCount() ? static_cast<int>(completeAtStart[scene - 1].size()) : 0;
  }
};

// "a1", "a2", ...: the label of scene n on the level clip, also the label pattern of clip stages.
inline std::string sceneLabel(int scene) { return "a" + std::to_string(scene); }

}  // namespace lockroom
