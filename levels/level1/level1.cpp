/*
 * Builds level 1's content and its configuration, each on first use, and keeps both until the
 * program ends. The configuration points at the content, so asking for it first builds the content
 * as well. Callers get references to the same two objects each time.
 */
#include "levels/level1/level1.h"

#include "levels/level1/windows.h"
#include "levels/level1/flags.h"
#include "levels/level1/scenes.h"

namespace lockroom {

using level1::Item;

const LevelContent& level1Content() {
  static const LevelContent content = [] {
    // One content object passes through all four scenes, which add their views to it; the windows
    // are set last.
    LevelContent c;
    level1::declareScene1(c);
    level1::declareScene2(c);
    level1::declareScene3(c);
    level1::declareScene4(c);
    c.windows = level1Windows();
    return c;
  }();
  return content;
}

// The content is built while this static is still being initialised, so scene and window
// declarations must not call level1Config(): re-entering the initialisation is undefined
// behaviour.
const LevelConfig& level1Config() {
  static const LevelConfig config = withCloseUps({
      .levelNumber = 1,
      .storeName = "Game221",
      .GAME_Total = level1::Item::kCount,
      .flagCount = level1::Flag::kEntries,
      .declaredFlags = level1::Flag::kCount,
      .endFlag = &ShellFlags::GAME_LEVEL1_END,
      .sharedItemUse = true,
      .OBJ_HIT_ARR = {ItemId{}, Item{20}, Item{21}},
      .scenesWithoutControls = {},
      .BTN_Array = {{0, 1, 0, 0}, {1, 1, 0, 0}, {1, 1, 0, 0}, {1, 0, 0, 0}},
      .Btn_Nav_Array = {{{"", "a2", "", ""}}, {{"a1", "a3", "", ""}}, {{"a2", "a4", "", ""}}, {{"a3", "", "", ""}}},
      .openZoomBeforeRaise = true,
      .downSetForm = DownSetForm::RebindLabels,
      .scenePickups = {{Item{5}}, {}, {Item{13}}, {Item{20}, Item{21}}},
      .pickupsBeforeZoomShots = true,
      // The plant pot of scene 3 is gone once the rain has been let out (flag 19).
      .sceneExtras = {{.scene = 3, .name = "pot", .hiddenByFlag = level1::flag::kRainLetOut}},
      .GME_IN_WIN_ARR = {ItemId{}, Item{12}, Item{6}, Item{9}},
      .GME_IN_WIN_OBJ_ARR = {{}, {{1}, {ItemId{}}}, {{0}, {Item{22}}}, {{0}, {Item{23}}}},
      .content = &level1Content(),
  });
  return config;
}

}  // namespace lockroom
