#include "levels/levels.h"

#include "levels/level1/windows.h"
#include "levels/level1/content.h"

namespace lockroom {

const LevelConfig& level1Config() {
  static const LevelConfig config{
      .levelNumber = 1,
      .storeName = "Game221",
      .GAME_Total = 25,
      .endFlag = &ShellFlags::GAME_LEVEL1_END,
      // Scene 3's zoom view 5 and scene 4's zoom view 9 start locked until their puzzles free them.
      .completeAtStart = {{0, 0, 0, 0, 0},
                          {0, 0, 0, 0, 0, 0},
                          {0, 0, 0, 0, 1, 0, 0},
                          {0, 0, 0, 0, 0, 0, 0, 0, 1}},
      .sharedItemUse = true,
      .OBJ_HIT_ARR = {0, 20, 21},
      .scenesWithoutControls = {},
      .BTN_Array = {{0, 1, 0, 0}, {1, 1, 0, 0}, {1, 1, 0, 0}, {1, 0, 0, 0}},
      .Btn_Nav_Array = {{{"", "a2", "", ""}}, {{"a1", "a3", "", ""}}, {{"a2", "a4", "", ""}}, {{"a3", "", "", ""}}},
      .zoomConditions = {{{itemTaken(1)}, {flagSet(33)}, {itemTaken(2)}, {itemTaken(3)}, {flagSet(17)}},
                         {{flagSet(16)}, {flagSet(1)}, {itemTaken(6)}, {itemTaken(7)}, {flagSet(34)}, {itemTaken(8)}},
                         {{itemTaken(9)}, {itemTaken(10)}, {itemTaken(11)}, {flagSet(19)}, {itemTaken(12)},
                          {flagSet(25)}, {flagSet(30)}},
                         {{itemTaken(14)}, {itemTaken(15)}, {itemTaken(16), itemTaken(17)}, {flagSet(35)},
                          {itemTaken(18)}, {flagSet(39)}, {flagSet(11)}, {flagSet(42)}, {flagSet(3)}}},
      .openZoomBeforeRaise = true,
      .downSetForm = DownSetForm::RebindLabels,
      .scenePickups = {{5}, {}, {13}, {20, 21}},
      .pickupsBeforeZoomShots = true,
      // The plant pot of scene 3 is gone once the rain has been let out (flag 19).
      .sceneExtras = {{.scene = 3, .name = "pot", .hiddenByFlag = 19}},
      .GME_IN_WIN_ARR = {0, 12, 6, 9},
      .GME_IN_WIN_OBJ_ARR = {{}, {{1}, {0}}, {{0}, {22}}, {{0}, {23}}},
      .windowPatterns = level1Windows(),
      .declareContent = declareLevel1Content,
  };
  return config;
}

}  // namespace lockroom
