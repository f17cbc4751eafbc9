// Scene 2, the glass cabinet: two uses in a row, a free item, a four-wheel lock gated by flag 5,
// and zoom view 6, where item 13 ends the level.

#include "levels/level2/scenes.h"

namespace lockroom::level2 {
namespace {

constexpr int kScene = 2;
constexpr int kUsed = 13;      // item 13 used
constexpr int kClosed = 14;    // the inner clip has reached its end
constexpr int kStarted = 15;   // the ending animation runs

}  // namespace

void declareScene2(LevelContent& content) {
  auto& views = content.closeUps;
  views.push_back(std::move(zoomView(kScene, 1)
                                .completeWhen({itemTaken(6)})
                                .closedLooks({{"a1"}, {"a4", 8}, {"a3", 9}})
                                .drawing({6})
                                .stages({ownUseStage("hitMc", "HITFUN12", 4, 8, "a2"), animationStage(),
                                         ownUseStage("hitMc", "HITFUN122", 25, 9, "a4"), animationStage(),
                                         lastStage({6})})));
  views.push_back(singleUse(kScene, 2, "HITFUN22", 26, 10, {7}));
  views.push_back(std::move(zoomView(kScene, 3)
                                .completeWhen({itemTaken(8)})
                                .closedLooks({{"a1"}, ClosedLook::whenTaken("a3", 8)})
                                .stages({lastStage({8})})));
  views.push_back(singleUse(kScene, 4, "HITFUN42", 15, 11, {9}));
  views.push_back(std::move(zoomView(kScene, 5)
                                .completeWhen(allTaken({10, 11}))
                                .closedLooks({{"a1"}, {"a3", 12}})
                                .drawing({10, 11})
                                .stages(wheelLockSteps(wheelLock({.wheels = 4,
                                                                  .answer = {6, 9, 5, 7},
                                                                  .gateFlag = 5,
                                                                  .solvedFlag = 12,
                                                                  .reward = {10, 11},
                                                                  .clickHandler = "Z_5_CLIP2_CLICK",
                                                                  .wheelHandler = "CLICK_FUNCTION52"})))));
  // Z_6_CLIP2_FUN_1 .. 6: "a3" starts the ending once the inner clip has closed the view (nex62),
  // "a4" plays it with the arrows hidden, "a5" hands over to the app shell's end-of-level
  // advertisement and "a6" clears the store (LEVEL_SO_2) and goes to the final page.
  views.push_back(std::move(zoomView(kScene, 6)
                                .completeWhen({flagSet(13)})
                                .closedLooks({{"a1"}, {"a3", kUsed}, {"a6", kStarted}})
                                .stages({ownUseStage("hitMc", "HITFUN62", 13, kUsed, "a2"), animationStage(),
                                         autoCloseStage(kClosed, false, true)})
                                .endingTheLevel({.trigger = kClosed,
                                                 .started = kStarted,
                                                 .decide = "a3",
                                                 .start = "a4",
                                                 .advertisement = "a5",
                                                 .finalPage = "a6",
                                                 .clearsRecord = true})));
}

}  // namespace lockroom::level2
