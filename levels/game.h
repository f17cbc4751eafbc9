#pragma once

// The game as the front ends start it.

#include <memory>

#include "app/shell_levels.h"
#include "platform/application.h"
#include "platform/art/art_requirements.h"

namespace lockroom {

// The game's levels, one row each (levels/game.cpp): adding a level is its folder under levels/
// and a row there.
ShellLevels gameLevels();

std::unique_ptr<Application> createGame(Services& services);

// Every clip, label and frame that the game's code relies on, for the art check.
void declareArtRequirements(ArtRequirements& need);

}  // namespace lockroom
