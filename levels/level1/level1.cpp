#include "levels/level1/level1.h"

namespace lockroom {

const LevelConfig& level1Config() {
  static const LevelConfig config{
      .className = "Level1",
      .levelNumber = 1,
      .symbol = "Level1Clip",
      .clipPath = "Main@a5/StartGameMc@a1/MainGameMc1",
      .storeName = "Game221",
      .GAME_Total = 25,
      .flagCount = 50,
      .endFlag = &ShellFlags::GAME_LEVEL1_END,
      // Scene 3's zoom view 5 and scene 4's zoom view 9 start locked until their puzzles free them.
      .completeAtStart = {{0, 0, 0, 0, 0},
                          {0, 0, 0, 0, 0, 0},
                          {0, 0, 0, 0, 1, 0, 0},
                          {0, 0, 0, 0, 0, 0, 0, 0, 1}},
      .sharedItemUse = true,
      .scenesWithoutControls = {},
  };
  return config;
}

Level1::Level1(Clip& levelClip, Shell& shell, Services& services)
    : Level(levelClip, shell, services, level1Config()) {}

}  // namespace lockroom
