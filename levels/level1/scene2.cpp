// Scene 2, the bookcase wall: three clue views (the switch sketch, the slide answer, the button
// order) and two wheel locks, and the trade of item 13 for item 7.

#include <memory>

#include "levels/level1/scenes.h"

namespace lockroom::level1 {
namespace {

std::shared_ptr<const WheelLock> wheelLock(WheelLock lock) {
  return std::make_shared<const WheelLock>(std::move(lock));
}

}  // namespace

void declareScene2(LevelContent& content) {
  auto& views = content.closeUps;
  // Item 19, then the sub-view with the switch positions of scene 3 zoom view 2 (flag 9).
  views.push_back(std::move(CloseUp(2, 1)
                                .completeWhen({flagSet(16)})
                                .closedLooks({{"a1"}, {"a2", 8}})
                                .stages({itemUseStage("hitMc", 19), animationStage(8),
                                         subViewEntryStage("clickmc", "Z_1_CLIP2_CLICK", "a4").clearingDown(),
                                         subViewStage(9)})));
  // A tap uncovers the slide puzzle's answer (flag 10).
  views.push_back(std::move(CloseUp(2, 2)
                                .completeWhen({flagSet(1)})
                                .closedLooks({{"a1"}, {"a2", 10}})
                                .stages({tapStage("clickmc", "Z_2_CLIP2_CLICK", "a2"), animationStage(10),
                                         lastStage()})));
  views.push_back(std::move(CloseUp(2, 3)
                                .completeWhen({itemTaken(6)})
                                .closedLooks({{"a1"}, {"a2", 11}})
                                .drawing({6})
                                .stages(wheelLockSteps(wheelLock({.wheels = 3,
                                                                  .positions = 7,
                                                                  .answer = {3, 2, 6},  // Z_3_CLIP2_FIN_ARR
                                                                  .gateFlag = 41,
                                                                  .solvedFlag = 11,
                                                                  .reward = {6},
                                                                  .clickHandler = "Z_3_CLIP2_CLICK",
                                                                  .wheelHandler = "Z_3_CLIP2_NUM_CHANGE_FUN_1"})))));
  views.push_back(std::move(CloseUp(2, 4)
                                .completeWhen({itemTaken(7)})
                                .closedLooks({{"a1"}, {"a2", 12}})
                                .drawing({7})
                                .stages({itemUseStage("hitMc", 13), animationStage(12), lastStage({7})})));
  // Item 4 lights the order of scene 4 zoom view 3 (flag 13).
  views.push_back(std::move(CloseUp(2, 5)
                                .completeWhen({flagSet(34)})
                                .closedLooks({{"a1"}, {"a2", 13}})
                                .stages({itemUseStage("hitMc", 4), animationStage(13), lastStage()})));
  views.push_back(std::move(CloseUp(2, 6)
                                .completeWhen({itemTaken(8)})
                                .closedLooks({{"a1"}, {"a2", 14}})
                                .drawing({8})
                                .stages(wheelLockSteps(wheelLock({.wheels = 3,
                                                                  .positions = 5,
                                                                  .answer = {5, 1, 3},  // Z_6_CLIP2_FIN_ARR
                                                                  .gateFlag = 30,
                                                                  .solvedFlag = 14,
                                                                  .reward = {8},
                                                                  .clickHandler = "Z_6_CLIP2_CLICK",
                                                                  .wheelHandler = "Z_6_CLIP2_NUM_CHANGE_FUN_1"})))));
}

}  // namespace lockroom::level1
