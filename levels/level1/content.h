#pragma once

// Level 1's zoom views, hotspot, animations and ending, declared on the stage engine.

#include "level/level.h"
#include "platform/art/art_requirements.h"

namespace lockroom {

// Registers every scene's set-up routines (ZOOM_SHOTS_FUN_1 .. ZOOM_SHOTS_FUN_4) on the level.
void declareLevel1Content(Level& level);
// The clips, labels and children those routines rely on, for the art check.
void declareLevel1ContentArt(ArtRequirements& need);

}  // namespace lockroom
