#pragma once

// What makes one level differ from the other to the level runtime. Everything else about a
// level's lifecycle, scenes, inventory, item use, inspect window, controls and save record is
// the same machine for both.

#include <array>
#include <string>
#include <vector>

#include "app/shell.h"
#include "level/close_up.h"
#include "level/flags_and_items.h"

namespace lockroom {

// A scene child shown or hidden by one flag at every arrival at the scene.
struct SceneExtra {
  int scene = 0;
  std::string name;   // a child of the scene container, "pot"
  FlagId hiddenByFlag;
};

// An inspect window's auto-removal condition as two parallel lists: kind 0 holds when the item
// in `values` has been taken, kind 1 (no item) never holds. It holds when at least one entry
// holds and every entry does.
struct InWindowRemoval {
  std::vector<int> kinds;
  std::vector<ItemId> values;
};

// How DOWN_SET_FUN ends once it has closed a zoom view.
enum class DownSetForm {
  RebindLabels,  // Down alone shown, the level clip's labels bound again: the scene set-up runs
                 // at the end of the step
  SceneSetUp,    // the scene set-up runs inside, as after the Down button
};

struct LevelConfig {
  int levelNumber = 0;     // LEVEL_NUM of this level
  std::string storeName;   // the level save record's store, "Game221"
  // The names that follow from the level's number.
  std::string className = "Level" + std::to_string(levelNumber);
  std::string symbol = "Level" + std::to_string(levelNumber) + "Clip";  // the level clip's symbol
  std::string clipPath =  // where the game places the level clip
      "Main@a5/StartGameMc@a" + std::to_string(levelNumber) + "/MainGameMc" + std::to_string(levelNumber);
  // From the level's declaration of its flags and items (flags_and_items.h).
  int GAME_Total = 0;      // items, and inventory icons md1..md<GAME_Total>
  int flagCount = 0;       // entries of HIT_ARR
  int declaredFlags = 0;   // flags 1..declaredFlags are the level's; the entries beyond are never used
  bool ShellFlags::*endFlag = nullptr;  // GAME_LEVEL<n>_END
  // Zoom status of every zoom view at a new game: element s - 1 is scene s, one entry per zoom
  // view from zoom view 1. Its length is the number of scenes. Derived from the close-ups.
  std::vector<std::vector<int>> completeAtStart = {};
  // Level 1 arms item use through shared fields (HIT_ID, HIT_PARENT_CLIP, ...), clears the armed
  // target on every scene set-up and Down, puts it aside while the inspect window is open, and
  // has the placement target whose progress the record keeps in MHitArr and Folwercount.
  bool sharedItemUse = false;
  // Level 1's placement target: the two items it takes, at [1] and [2] ([0] a placeholder).
  std::vector<ItemId> OBJ_HIT_ARR;
  // Scenes whose arrival does not set up the in-level controls (level 2's scene 1).
  std::vector<int> scenesWithoutControls;

  // --- scene graph: element s - 1 is scene s; arrows in the order LeftBtn, RightBtn, UpBtn, DownBtn ---
  std::vector<std::array<int, 4>> BTN_Array;              // 1 = the arrow shows in the scene
  std::vector<std::array<std::string, 4>> Btn_Nav_Array;  // the scene label it leads to; "" = none

  // --- zoom views ---
  // Completion conditions: element s - 1 is scene s, then one list per zoom view from view 1.
  // Derived from the close-ups.
  std::vector<std::vector<std::vector<ZoomCondition>>> zoomConditions = {};
  // Level 1 opens a tapped zoom view (its open frame's action runs) before it records and raises
  // it; level 2 records and raises it first.
  bool openZoomBeforeRaise = false;
  DownSetForm downSetForm = DownSetForm::SceneSetUp;

  // --- scenes' own items and extras ---
  std::vector<std::vector<ItemId>> scenePickups;  // element s - 1: items lying in scene s, in offer order
  // Level 1 offers a scene's pickups before its zoom set-up routines, level 2 after them.
  bool pickupsBeforeZoomShots = false;
  std::vector<SceneExtra> sceneExtras;

  // --- inspect window: element 0 of both tables is a placeholder, window w at [w] ---
  std::vector<ItemId> GME_IN_WIN_ARR;               // the item window w shows
  std::vector<InWindowRemoval> GME_IN_WIN_OBJ_ARR;  // its auto-removal condition
  // The level's close-ups, staged scene clips and inspect windows: the stage engine runs them
  // on every level object, the art check derives what they need of the art.
  const LevelContent* content = nullptr;

  int sceneCount() const { return static_cast<int>(completeAtStart.size()); }
  // Zoom views of scene s (1-based); 0 for a scene the level does not have.
  int zoomCount(int scene) const {
    return scene >= 1 && scene <= sceneCount() ? static_cast<int>(completeAtStart[scene - 1].size()) : 0;
  }
  int windowCount() const { return GME_IN_WIN_ARR.empty() ? 0 : static_cast<int>(GME_IN_WIN_ARR.size()) - 1; }
};

// `config` with its zoom tables taken from its content: one row per scene of the scene graph,
// each zoom view with the start state and completion rule its close-up declares.
LevelConfig withCloseUps(LevelConfig config);

// "a1", "a2", ...: the label of scene n on the level clip, also the label pattern of clip stages.
inline std::string sceneLabel(int scene) { return "a" + std::to_string(scene); }

}  // namespace lockroom
