// Scene 1, the potting bench: a three-wheel lock gated by the seed-packet clue (flag 37), two
// uses that yield items, and two views that only set the gates of later locks (flags 5 and 6).

#include "levels/level2/scenes.h"

namespace lockroom::level2 {

void declareScene1(LevelContent& content) {
  auto& views = content.closeUps;
  views.push_back(std::move(zoomView(1, 1)
                                .completeWhen(allTaken({1, 2}))
                                .closedLooks({{"a1"}, {"a3", 1}})
                                .drawing({1, 2})
                                .stages(wheelLockSteps(wheelLock({.wheels = 3,
                                                                  .answer = {4, 1, 3},
                                                                  .gateFlag = 37,
                                                                  .solvedFlag = 1,
                                                                  .reward = {1, 2},
                                                                  .clickHandler = "Z_1_CLIP1_CLICK",
                                                                  .wheelHandler = "CLICK_FUNCTION11",
                                                                  .retires = 8})))));
  views.push_back(singleUse(1, 2, "HITFUN21", 10, 2, {3}));
  // Item 18, a tap, then item 19: the gate of scene 2's four-wheel lock (flag 5).
  views.push_back(std::move(zoomView(1, 3)
                                .completeWhen({flagSet(12)})
                                .closedLooks({{"a1"}, {"a4", 3}, {"a5", 4}, {"a3", 5}})
                                .stages({ownUseStage("hitMc", "HITFUN31", 18, 3, "a2"), animationStage(),
                                         tapStage("clickmc", "Z_3_CLIP1_CLICK", "a4"), animationStage(4),
                                         ownUseStage("hitMc", "HITFUN312", 19, 5, "a6"), animationStage(),
                                         lastStage()})));
  views.push_back(std::move(singleUse(1, 4, "HITFUN41", 14, 6, {}).completeWhen({flagSet(20)})));
  views.push_back(singleUse(1, 5, "HITFUN51", 12, 7, {4, 5}));
}

}  // namespace lockroom::level2
