#include "levels/levels.h"

#include "levels/level2/content.h"
#include "levels/level2/windows.h"

namespace lockroom {

const LevelConfig& level2Config() {
  static const LevelConfig config{
      .levelNumber = 2,
      .storeName = "Level22221",
      .GAME_Total = 32,
      .endFlag = &ShellFlags::GAME_LEVEL2_END,
      .completeAtStart = {{0, 0, 0, 0, 0},
                          {0, 0, 0, 0, 0, 0},
                          {0, 0, 0},
                          {0, 0, 0, 0, 0},
                          {0, 0, 0, 0}},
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
      .zoomConditions = {{{itemTaken(1), itemTaken(2)}, {itemTaken(3)}, {flagSet(12)}, {flagSet(20)},
                          {itemTaken(4), itemTaken(5)}},
                         {{itemTaken(6)}, {itemTaken(7)}, {itemTaken(8)}, {itemTaken(9)},
                          {itemTaken(10), itemTaken(11)}, {flagSet(13)}},
                         {{itemTaken(12)}, {itemTaken(13)}, {itemTaken(14)}},
                         {{itemTaken(15)}, {itemTaken(16)}, {itemTaken(30)}, {itemTaken(17)},
                          {itemTaken(18), itemTaken(19)}},
                         {{itemTaken(20)}, {itemTaken(22)}, {itemTaken(21)}, {itemTaken(31)}}},
      .openZoomBeforeRaise = false,
      .downSetForm = DownSetForm::SceneSetUp,
      .scenePickups = {{}, {}, {24, 23}, {32}, {}},
      .pickupsBeforeZoomShots = false,
      .sceneExtras = {},
      .GME_IN_WIN_ARR = {0, 11, 16, 5, 24, 3, 8, 22, 20, 17, 2},
      .GME_IN_WIN_OBJ_ARR = {{},           {{1}, {0}},  {{1}, {0}},  {{0}, {25}}, {{0}, {26}}, {{0}, {27}},
                             {{1}, {0}},   {{0}, {28}}, {{0}, {29}}, {{1}, {0}},  {{1}, {0}}},
      .windowPatterns = level2Windows(),
      .declareContent = declareLevel2Content,
  };
  return config;
}

}  // namespace lockroom
