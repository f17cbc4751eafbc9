#pragma once

// Level 2, the greenhouse laboratory: five scenes, 32 items, its record in the store
// "Level22221".

#include "level/level.h"
#include "level/level_config.h"

namespace lockroom {

// Level 2's values for the level runtime (also what the art check declares for it).
const LevelConfig& level2Config();

class Level2 : public Level {
 public:
  Level2(Clip& levelClip, Shell& shell, Services& services);
};

}  // namespace lockroom
