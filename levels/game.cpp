/*
 * Joins the levels to the application: one function hands it a factory that builds a level object
 * by number, the other declares the art of the shell and both levels, so a new level needs an
 * entry in each.
 */
#include "levels/game.h"

#include "app/main_class.h"
#include "app/shell_art.h"
#include "level/level_art.h"
#include "levels/level1/level1.h"
#include "levels/level2/level2.h"

namespace lockroom {

std::unique_ptr<Application> createGame(Services& services) {
  LevelFactory levels = [](int level, Clip& levelClip, Shell& shell,
                           Services& s) -> std::unique_ptr<LevelObject> {
    if (level == 1) return std::make_unique<Level1>(levelClip, shell, s);
    if (level == 2) return std::make_unique<Level2>(levelClip, shell, s);
    // Any number other than 1 or 2 gives null.
    return nullptr;
  };
  return std::make_unique<MainClass>(services, std::move(levels));
}

void declareArtRequirements(ArtRequirements& need) {
  declareShellArt(need);
  declareLevelArt(need, level1Config());
  declareLevelArt(need, level2Config());
}

}  // namespace lockroom
