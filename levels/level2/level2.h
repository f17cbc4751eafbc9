#pragma once

// Level 2, the greenhouse: five scenes, 32 items, store "Level22221". The shared level runtime
// told level 2's values, which carry its content.

#include "level/level.h"
#include "level/level_config.h"

namespace lockroom {

// Level 2's values for the level runtime (also what the art check declares for it).
const LevelConfig& level2Config();
// Its close-ups and inspect windows (scene1.cpp .. scene5.cpp, windows.cpp).
const LevelContent& level2Content();

class Level2 : public Level {
 public:
  Level2(Clip& levelClip, Shell& shell, Services& services) : Level(levelClip, shell, services, level2Config()) {}
};

}  // namespace lockroom
