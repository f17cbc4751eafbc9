#pragma once

// Level 1, the wooden study: four scenes, 25 items, store "Game221". The shared level runtime
// told level 1's values, which carry its content.

#include "level/level.h"
#include "level/level_config.h"

namespace lockroom {

// Level 1's values for the level runtime (also what the art check declares for it).
const LevelConfig& level1Config();
// Its close-ups, hotspot, animations and inspect windows (scene1.cpp .. scene4.cpp, windows.cpp).
const LevelContent& level1Content();

class Level1 : public Level {
 public:
  Level1(Clip& levelClip, Shell& shell, Services& services) : Level(levelClip, shell, services, level1Config()) {}
};

}  // namespace lockroom
