#include "levels/level2/level2.h"

namespace lockroom {

const LevelConfig& level2Config() {
  static const LevelConfig config{
      .className = "Level2",
      .levelNumber = 2,
      .symbol = "Level2Clip",
      .clipPath = "Main@a5/StartGameMc@a2/MainGameMc2",
      .storeName = "Level22221",
      .GAME_Total = 32,
      .flagCount = 50,
      .endFlag = &ShellFlags::GAME_LEVEL2_END,
      .completeAtStart = {{0, 0, 0, 0, 0},
                          {0, 0, 0, 0, 0, 0},
                          {0, 0, 0},
                          {0, 0, 0, 0, 0},
                          {0, 0, 0, 0}},
      .sharedItemUse = false,
      // Arriving at scene 1 leaves the in-level controls as they are.
      .scenesWithoutControls = {1},
  };
  return config;
}

Level2::Level2(Clip& levelClip, Shell& shell, Services& services)
    : Level(levelClip, shell, services, level2Config()) {}

}  // namespace lockroom
