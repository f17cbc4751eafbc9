#pragma once

// The game as the front ends start it.

#include <memory>

#include "platform/application.h"
#include "platform/art/art_requirements.h"

namespace lockroom {

std::unique_ptr<Application> createGame(Services& services);

// Every clip, label and frame that the game's code relies on, for the art check.
void declareArtRequirements(ArtRequirements& need);

}  // namespace lockroom
