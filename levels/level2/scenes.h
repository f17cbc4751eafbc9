#pragma once

// One declaration function per scene of level 2 (scene1.cpp .. scene5.cpp), each adding the
// scene's close-ups to the level's content, and the shapes the scenes share.

#include <memory>
#include <string>
#include <vector>

#include "level/close_up.h"
#include "level/puzzles.h"
#include "levels/level2/flags.h"

namespace lockroom::level2 {

// A solved wheel lock waits this long before its clip plays on.
inline constexpr int kWheelDelayMs = 100;

// Zoom view k of scene s, its closed looks drawn by its own labels.
CloseUp zoomView(int scene, int view);
// A view of one use: `handler` takes `item` on hitMc, sets `flag`, and the end offers `reward`;
// the view is complete once the reward is taken.
CloseUp singleUse(int scene, int view, const std::string& handler, Item item, Flag flag, std::vector<ItemId> reward);
// The puzzle faces among `steps` also show the lamp `gate`, which stands on its frame 1 (unlit)
// while `gateFlag` is clear and on its frame 2 (lit) once the clue it waits for has been seen.
std::vector<StageStep> withGateLamp(std::vector<StageStep> steps, FlagId gateFlag);
// The steps of a wheel lock whose face shows the lamp of its gate.
std::vector<StageStep> wheelLockWithLamp(const std::shared_ptr<const WheelLock>& lock);
// The completion rule "every one of these items taken".
std::vector<ZoomCondition> allTaken(const std::vector<ItemId>& items);

void declareScene1(LevelContent& content);
void declareScene2(LevelContent& content);
void declareScene3(LevelContent& content);
void declareScene4(LevelContent& content);
void declareScene5(LevelContent& content);

}  // namespace lockroom::level2
