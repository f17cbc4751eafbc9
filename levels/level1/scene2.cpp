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

void declareScene2(StageEngine& engine) {
  // Item 19, then the sub-view with the switch positions of scene 3 zoom view 2 (flag 9).
  engine.addZoomView(
      ZoomViewDecl(2, 1)
          .closedLooks({{"a1"}, {"a2", 8}})
          .stages({itemUseStage("hitMc", 19).skipWhen(8, "a3"), animationStage(8),
                   subViewEntryStage("clickmc", "Z_1_CLIP2_CLICK", "a4").clearingDown(), subViewStage(9)}));
  // A tap uncovers the slide puzzle's answer (flag 10).
  engine.addZoomView(
      ZoomViewDecl(2, 2)
          .closedLooks({{"a1"}, {"a2", 10}})
          .stages({tapStage("clickmc", "Z_2_CLIP2_CLICK", "a2").skipWhen(10, "a3"), animationStage(10), lastStage()}));
  engine.addZoomView(ZoomViewDecl(2, 3)
                         .closedLooks({{"a1"}, {"a2", 11}})
                         .drawing({6})
                         .stages(engine.wheelLockSteps(wheelLock({.wheels = 3,
                                                                  .positions = 7,
                                                                  .answer = {3, 2, 6},  // Z_3_CLIP2_FIN_ARR
                                                                  .gateFlag = 41,
                                                                  .solvedFlag = 11,
                                                                  .reward = {6},
                                                                  .clickHandler = "Z_3_CLIP2_CLICK",
                                                                  .wheelHandler = "Z_3_CLIP2_NUM_CHANGE_FUN_1"}))));
  engine.addZoomView(ZoomViewDecl(2, 4)
                         .closedLooks({{"a1"}, {"a2", 12}})
                         .drawing({7})
                         .stages({itemUseStage("hitMc", 13).skipWhen(12, "a3"), animationStage(12), lastStage({7})}));
  // Item 4 lights the order of scene 4 zoom view 3 (flag 13).
  engine.addZoomView(ZoomViewDecl(2, 5)
                         .closedLooks({{"a1"}, {"a2", 13}})
                         .stages({itemUseStage("hitMc", 4).skipWhen(13, "a3"), animationStage(13), lastStage()}));
  engine.addZoomView(ZoomViewDecl(2, 6)
                         .closedLooks({{"a1"}, {"a2", 14}})
                         .drawing({8})
                         .stages(engine.wheelLockSteps(wheelLock({.wheels = 3,
                                                                  .positions = 5,
                                                                  .answer = {5, 1, 3},  // Z_6_CLIP2_FIN_ARR
                                                                  .gateFlag = 30,
                                                                  .solvedFlag = 14,
                                                                  .reward = {8},
                                                                  .clickHandler = "Z_6_CLIP2_CLICK",
                                                                  .wheelHandler = "Z_6_CLIP2_NUM_CHANGE_FUN_1"}))));
}

}  // namespace lockroom::level1
