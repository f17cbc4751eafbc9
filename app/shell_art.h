#pragma once

#include "app/shell_levels.h"
#include "platform/art/art_requirements.h"

namespace lockroom {

// Every clip, label and frame of the shell's art that MainClass relies on, nested as the main
// clip places them.
void declareShellArt(ArtRequirements& need, const ShellLevels& levels);

}  // namespace lockroom
