// Scene 2, the glass cabinet: two uses in a row, a free item, a four-wheel lock gated by flag 5,
// and zoom view 6, where item 13 ends the level.

#include "levels/level2/flags.h"
#include "levels/level2/scenes.h"

namespace lockroom::level2 {
namespace {

constexpr int kScene = 2;

}  // namespace

void declareScene2(LevelContent& content) {
  auto& views = content.closeUps;
  views.push_back(std::move(
      zoomView(kScene, 1)
          .completeWhen({itemTaken(Item{6})})
          .closedLooks({{"a1"}, {"a4", flag::kItem4Used}, {"a3", flag::kItem25Used}})
          .drawing({Item{6}})
          .stages({ownUseStage("hitMc", "HITFUN12", Item{4}, flag::kItem4Used, "a2"), animationStage(),
                   ownUseStage("hitMc", "HITFUN122", Item{25}, flag::kItem25Used, "a4"), animationStage(), lastStage({Item{6}})})));
  views.push_back(singleUse(kScene, 2, "HITFUN22", Item{26}, flag::kItem26Used, {Item{7}}));
  views.push_back(std::move(zoomView(kScene, 3)
                                .completeWhen({itemTaken(Item{8})})
                                .closedLooks({{"a1"}, ClosedLook::whenTaken("a3", Item{8})})
                                .stages({lastStage({Item{8}})})));
  views.push_back(singleUse(kScene, 4, "HITFUN42", Item{15}, flag::kItem15Used, {Item{9}}));
  views.push_back(std::move(zoomView(kScene, 5)
                                .completeWhen(allTaken({Item{10}, Item{11}}))
                                .closedLooks({{"a1"}, {"a3", flag::kCabinetLockOpen}})
                                .drawing({Item{10}, Item{11}})
                                .stages(wheelLockSteps(wheelLock({.wheels = 4,
                                                                  .answer = {6, 9, 5, 7},
                                                                  .gateFlag = flag::kItem19Used,
                                                                  .solvedFlag = flag::kCabinetLockOpen,
                                                                  .reward = {Item{10}, Item{11}},
                                                                  .clickHandler = "Z_5_CLIP2_CLICK",
                                                                  .wheelHandler = "CLICK_FUNCTION52",
                                                                  .delayMs = kWheelDelayMs})))));
  // Z_6_CLIP2_FUN_1 .. 6: "a3" starts the ending once the inner clip has closed the view (nex62),
  // "a4" plays it with the arrows hidden, "a5" hands over to the app shell's end-of-level
  // advertisement and "a6" clears the store (LEVEL_SO_2) and goes to the final page.
  views.push_back(std::move(zoomView(kScene, 6)
                                .completeWhen({flagSet(flag::kItem13Used)})
                                .closedLooks({{"a1"}, {"a3", flag::kItem13Used}, {"a6", flag::kEndingStarted}})
                                .stages({ownUseStage("hitMc", "HITFUN62", Item{13}, flag::kItem13Used, "a2"),
                                         animationStage(), autoCloseStage(flag::kExitViewClosed, false, true)})
                                .endingTheLevel({.trigger = flag::kExitViewClosed,
                                                 .started = flag::kEndingStarted,
                                                 .decide = "a3",
                                                 .start = "a4",
                                                 .advertisement = "a5",
                                                 .finalPage = "a6",
                                                 .clearsRecord = true})));
}

}  // namespace lockroom::level2
