#pragma once

// What a level's content needs of the art, derived from its declarations (close_up.h): a
// close-up's closed looks, inner clip labels, spots, pieces, pickups, animations and ending, a
// staged clip's and an inspect window's labels and children. A declaration that names a clip, a
// label or a frame the art lacks fails the art check with the declaring close-up named.

#include <string>

#include "level/level_config.h"
#include "platform/art/art_requirements.h"

namespace lockroom {

// The labels and children a chain of steps relies on, on the clip it is bound to.
void declareChainArt(ClipRequirement& clip, const StageChain& chain);
// A problem at `clip` for each flag or item of `chain` that is not one of `level`'s.
void declareChainNumbers(ClipRequirement& clip, const LevelConfig& level, const StageChain& chain);
// Everything `level.content` relies on below the level clip.
void declareContentArt(ArtRequirements& need, const LevelConfig& level);
// "close-up m2 of scene 1 of Level1", as art problems name it.
std::string closeUpName(const LevelConfig& level, const CloseUp& closeUp);

}  // namespace lockroom
