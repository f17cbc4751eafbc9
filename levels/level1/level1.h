#pragma once

// Level 1, the wooden study: four scenes, 25 items, its record in the store "Game221".

#include "level/level.h"
#include "level/level_config.h"

namespace lockroom {

// Level 1's values for the level runtime (also what the art check declares for it).
const LevelConfig& level1Config();

class Level1 : public Level {
 public:
  Level1(Clip& levelClip, Shell& shell, Services& services);
};

}  // namespace lockroom
