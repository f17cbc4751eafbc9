#pragma once

// One declaration function per scene of level 2 (scene1.cpp .. scene5.cpp), and the shapes the
// scenes share.

#include <memory>
#include <string>
#include <vector>

#include "level/stage_engine.h"

namespace lockroom::level2 {

// A solved wheel lock waits this long before its clip plays on.
inline constexpr int kWheelDelayMs = 100;

// Zoom view k of scene s, its closed looks drawn by its own labels.
ZoomViewDecl zoomView(int scene, int view);
// A view of one use: `handler` takes `item` on hitMc, sets `flag`, and the end offers `reward`.
void declareSingleUse(StageEngine& engine, int scene, int view, const std::string& handler, int item, int flag,
                      std::vector<int> reward);
std::shared_ptr<const WheelLock> wheelLock(WheelLock lock);

void declareScene1(StageEngine& engine);
void declareScene2(StageEngine& engine);
void declareScene3(StageEngine& engine);
void declareScene4(StageEngine& engine);
void declareScene5(StageEngine& engine);

}  // namespace lockroom::level2
