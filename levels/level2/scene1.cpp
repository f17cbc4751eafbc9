// Scene 1, the potting bench: a three-wheel lock gated by the seed-packet clue (flag 37), two
// uses that yield items, and two views that only set the gates of later locks (flags 5 and 6).

#include "levels/level2/flags.h"
#include "levels/level2/scenes.h"

namespace lockroom::level2 {

void declareScene1(LevelContent& content) {
  auto& views = content.closeUps;
  views.push_back(std::move(zoomView(1, 1)
                                .completeWhen(allTaken({Item{1}, Item{2}}))
                                .closedLooks({{"a1"}, {"a3", flag::kBenchLockOpen}})
                                .drawing({Item{1}, Item{2}})
                                .stages(wheelLockWithLamp(wheelLock({.wheels = 3,
                                                                  .answer = {4, 1, 3},
                                                                  .gateFlag = flag::kTorchLit,
                                                                  .solvedFlag = flag::kBenchLockOpen,
                                                                  .reward = {Item{1}, Item{2}},
                                                                  .clickHandler = "Z_1_CLIP1_CLICK",
                                                                  .wheelHandler = "CLICK_FUNCTION11",
                                                                  .delayMs = kWheelDelayMs,
                                                                  .retires = Item{8}})))));
  views.push_back(singleUse(1, 2, "HITFUN21", Item{10}, flag::kItem10Used, {Item{3}}));
  // Item 18, a tap, then item 19: the gate of scene 2's four-wheel lock (flag 5).
  views.push_back(std::move(
      zoomView(1, 3)
          .completeWhen({flagSet(flag::kCabinetLockOpen)})
          .closedLooks({{"a1"}, {"a4", flag::kItem18Used}, {"a5", flag::kBenchDrawerOpen}, {"a3", flag::kItem19Used}})
          .stages({ownUseStage("hitMc", "HITFUN31", Item{18}, flag::kItem18Used, "a2"), animationStage(),
                   tapStage("clickmc", "Z_3_CLIP1_CLICK", "a4"), animationStage(flag::kBenchDrawerOpen),
                   ownUseStage("hitMc", "HITFUN312", Item{19}, flag::kItem19Used, "a6"), animationStage(), lastStage()})));
  views.push_back(
      std::move(singleUse(1, 4, "HITFUN41", Item{14}, flag::kItem14Used, {}).completeWhen({flagSet(flag::kSeedLockOpen)})));
  views.push_back(singleUse(1, 5, "HITFUN51", Item{12}, flag::kItem12Used, {Item{4}, Item{5}}));
}

}  // namespace lockroom::level2
