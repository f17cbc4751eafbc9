#pragma once

// Every clip, label and frame of a level clip that the level runtime relies on, for the art
// check. Called once per level with that level's values.

#include "level/level_config.h"
#include "platform/art/art_requirements.h"

namespace lockroom {

void declareLevelArt(ArtRequirements& need, const LevelConfig& level);

}  // namespace lockroom
