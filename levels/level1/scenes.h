#pragma once

// One declaration function per scene of level 1 (scene1.cpp .. scene4.cpp): each adds the
// scene's close-ups, staged clips and animations to the level's content.

#include <memory>
#include <utility>

#include "level/close_up.h"
#include "level/puzzles.h"
#include "levels/level1/flags.h"

namespace lockroom::level1 {

void declareScene1(LevelContent& content);
void declareScene2(LevelContent& content);
void declareScene3(LevelContent& content);
void declareScene4(LevelContent& content);

// A wheel lock of level 1, shared by the steps that drive it (on the engine's own delays).
inline std::shared_ptr<const WheelLock> wheelLock(WheelLock lock) {
  return std::make_shared<const WheelLock>(std::move(lock));
}

}  // namespace lockroom::level1
