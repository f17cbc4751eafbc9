#pragma once

// One declaration function per scene of level 1 (scene1.cpp .. scene4.cpp).

#include "level/stage_engine.h"

namespace lockroom::level1 {

void declareScene1(StageEngine& engine);
void declareScene2(StageEngine& engine);
void declareScene3(StageEngine& engine);
void declareScene4(StageEngine& engine);

}  // namespace lockroom::level1
