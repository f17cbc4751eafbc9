#pragma once

// The two levels: each is the shared level runtime told its own values, which carry its content.
// Level 1 is the wooden study (four scenes, 25 items, store "Game221"); level 2 the greenhouse
// (five scenes, 32 items, store "Level22221").

#include "level/level.h"
#include "level/level_config.h"

namespace lockroom {

// Each level's values for the level runtime (also what the art check declares for it).
const LevelConfig& level1Config();
const LevelConfig& level2Config();

class Level1 : public Level {
 public:
  Level1(Clip& levelClip, Shell& shell, Services& services) : Level(levelClip, shell, services, level1Config()) {}
};

class Level2 : public Level {
 public:
  Level2(Clip& levelClip, Shell& shell, Services& services) : Level(levelClip, shell, services, level2Config()) {}
};

}  // namespace lockroom
