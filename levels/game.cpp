#include "levels/game.h"

#include <string>
#include <vector>

#include "app/main_class.h"
#include "app/shell_art.h"
#include "level/level_art.h"
#include "levels/level1/level1.h"
#include "levels/level2/level2.h"

namespace lockroom {
namespace {

// A level's row of the shell's table, from its own values: its number, clip, end flag and store
// are the level's, so that the shell and the level cannot disagree.
template <class LevelClass>
ShellLevel row(const LevelConfig& config, std::string button, bool lockedBehindReward = false) {
  return {.name = config.className,
          .number = config.levelNumber,
          .button = std::move(button),
          .clip = config.clipPath.substr(config.clipPath.rfind('/') + 1),
          .endFlag = config.endFlag,
          .store = config.storeName,
          .lockedBehindReward = lockedBehindReward,
          .make = [](Clip& levelClip, Shell& shell, Services& services) -> std::unique_ptr<LevelObject> {
            return std::make_unique<LevelClass>(levelClip, shell, services);
          }};
}

// The game's levels: a level's values with its row of the shell's table.
struct GameLevel {
  const LevelConfig& config;
  ShellLevel shell;
};

std::vector<GameLevel> levels() {
  return {
      {level1Config(), row<Level1>(level1Config(), "L1")},
      // Level 2 opens once the player agrees to watch a rewarded video.
      {level2Config(), row<Level2>(level2Config(), "L2", true)},
  };
}

}  // namespace

ShellLevels gameLevels() {
  ShellLevels table;
  for (GameLevel& level : levels()) table.push_back(std::move(level.shell));
  return table;
}

std::unique_ptr<Application> createGame(Services& services) {
  return std::make_unique<MainClass>(services, gameLevels());
}

void declareArtRequirements(ArtRequirements& need) {
  declareShellArt(need, gameLevels());
  for (const GameLevel& level : levels()) declareLevelArt(need, level.config);
}

}  // namespace lockroom
