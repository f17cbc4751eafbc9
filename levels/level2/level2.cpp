/*
 * Builds level 2's content and its configuration, each once, on first use, and hands out
 * references to the kept objects. The configuration takes the address of the content, so asking
 * for it first builds the close-ups and windows. Building the content must therefore never ask for
 * the configuration, or the two initialisations would wait on each other.
 */
#include "levels/level2/level2.h"

#include "levels/level2/scenes.h"
#include "levels/level2/windows.h"

namespace lockroom {

const LevelContent& level2Content() {
  static const LevelContent content = [] {
    LevelContent c;
    // Each scene appends to the same closeUps list, so the order of these calls is the order of
    // the views.
    level2::declareScene1(c);
    level2::declareScene2(c);
    level2::declareScene3(c);
    level2::declareScene4(c);
    level2::declareScene5(c);
    c.windows = level2Windows();
    return c;
  }();
  return content;
}

const LevelConfig& level2Config() {
  // Tables that belong together must change together. Scene 1's BTN_Array row {0, 1, 0, 0} matches
  // "a2" in the second column of its Btn_Nav_Array row. The GME_IN_WIN tables both start with a
  // filler entry, so window 3 is found at index 3: 5 in one, {{0}, {25}} in the other.
  static const LevelConfig config = withCloseUps({
      .levelNumber = 2,
      .storeName = "Level22221",
      .GAME_Total = 32,
      .endFlag = &ShellFlags::GAME_LEVEL2_END,
      .sharedItemUse = false,
      .OBJ_HIT_ARR = {},
      // Arriving at scene 1 leaves the in-level controls as they are.
      .scenesWithoutControls = {1},
      .BTN_Array = {{0, 1, 0, 0}, {1, 1, 0, 0}, {1, 1, 0, 0}, {1, 1, 0, 0}, {1, 0, 0, 0}},
      .Btn_Nav_Array = {{{"", "a2", "", ""}},
                        {{"a1", "a3", "", ""}},
                        {{"a2", "a4", "", ""}},
                        {{"a3", "a5", "", ""}},
                        {{"a4", "", "", ""}}},
      .openZoomBeforeRaise = false,
      .downSetForm = DownSetForm::SceneSetUp,
      .scenePickups = {{}, {}, {24, 23}, {32}, {}},
      .pickupsBeforeZoomShots = false,
      .sceneExtras = {},
      .GME_IN_WIN_ARR = {0, 11, 16, 5, 24, 3, 8, 22, 20, 17, 2},
      .GME_IN_WIN_OBJ_ARR = {{},
                             {{1}, {0}},
                             {{1}, {0}},
                             {{0}, {25}},
                             {{0}, {26}},
                             {{0}, {27}},
                             {{1}, {0}},
                             {{0}, {28}},
                             {{0}, {29}},
                             {{1}, {0}},
                             {{1}, {0}}},
      .content = &level2Content(),
  });
  return config;
}

}  // namespace lockroom
