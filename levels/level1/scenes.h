#pragma once

// One declaration function per scene of level 1 (scene1.cpp .. scene4.cpp): each adds the
// scene's close-ups, staged clips and animations to the level's content.

#include <memory>
#include <utility>
#include <vector>

#include "level/close_up.h"
#include "level/puzzles.h"
#include "levels/level1/flags.h"

namespace lockroom::level1 {

void declareScene1(LevelContent& content);
void declareScene2(LevelContent& content);
void declareScene3(LevelContent& content);
void declareScene4(LevelContent& content);

// A view of one use: `item` on its spot hitMc plays the animation that sets `flag`, whose closed
// picture then shows "a2"; its last stage offers `reward`. Its completion rule and drawn pickups
// are the caller's.
CloseUp useView(int scene, int view, Item item, Flag flag, std::vector<ItemId> reward = {});

}  // namespace lockroom::level1
