#pragma once

// The levels as the app shell knows them: one row each, in the table the game is put together
// with (levels/game.cpp). The shell has no level of its own: its level select buttons, the
// level clips it launches, the level objects it holds (Obj1, Obj2, ...) and the art it expects
// all come from the rows, so that adding a level is a folder of content and one row.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/shell.h"

namespace lockroom {

// Creates a level's object on its level clip.
using LevelMaker = std::function<std::unique_ptr<LevelObject>(Clip& levelClip, Shell& shell, Services& services)>;

struct ShellLevel {
  std::string name;                      // "Level1", as reports name it
  int number = 0;                        // LEVEL_NUM; StartGameMc's label "a<number>" shows it
  std::string button;                    // its button on the level select screen, "L1"
  std::string clip;                      // its level clip in StartGameMc, "MainGameMc1"
  bool ShellFlags::*endFlag = nullptr;   // the shell flag that records it finished, GAME_LEVEL1_END
  std::string store;                     // its save record's store, "Game221"
  bool lockedBehindReward = false;       // opens once the player agrees to a rewarded video
  LevelMaker make;
};

using ShellLevels = std::vector<ShellLevel>;

// What is wrong with a table, one line a fault: the rows must be numbered 1, 2, ... in order,
// each complete. Empty when it is sound.
std::vector<std::string> levelTableProblems(const ShellLevels& levels);

}  // namespace lockroom
