// Scene 2, the bookcase wall: three clue views (the switch sketch, the slide answer, the button
// order) and two wheel locks, and the trade of item 13 for item 7.

#include "levels/level1/flags.h"
#include "levels/level1/scenes.h"

namespace lockroom::level1 {

// Adds the six close-ups in view order, 1 to 6. The views depend on each other through flags and
// items: view 4 yields item 7, using that item in scene 4 zoom view 7 sets kItem7Used, and that
// flag is the gate of the lock in view 3. Changing a flag or item here therefore affects views
// declared in other scenes.
void declareScene2(LevelContent& content) {
  // This has to stay a reference: a plain auto would copy the list, and the views pushed below
  // would be lost when the function returns.
  auto& views = content.closeUps;
  // Item 19, then the sub-view with the switch positions of scene 3 zoom view 2 (flag 9).
  views.push_back(std::move(CloseUp(2, 1)
                                .completeWhen({flagSet(flag::kSwitchLockOpen)})
                                .closedLooks({{"a1"}, {"a2", flag::kItem19Used}})
                                .stages({itemUseStage("hitMc", Item{19}), animationStage(flag::kItem19Used),
                                         subViewEntryStage("clickmc", "Z_1_CLIP2_CLICK", "a4").clearingDown(),
                                         subViewStage(flag::kSwitchSketchSeen)})));
  // A tap uncovers the slide puzzle's answer (flag 10).
  views.push_back(std::move(CloseUp(2, 2)
                                .completeWhen({flagSet(flag::kSlideSolved)})
                                .closedLooks({{"a1"}, {"a2", flag::kSlideAnswerSeen}})
                                .stages({tapStage("clickmc", "Z_2_CLIP2_CLICK", "a2"),
                                         animationStage(flag::kSlideAnswerSeen), lastStage()})));
  // The view completes when item 6 is taken, not when the lock opens, so a solved lock with the
  // item still inside counts as unfinished. The lock itself sets kShelfLockOpen, which also
  // completes scene 4 zoom view 7, where the gate flag kItem7Used is set.
  views.push_back(std::move(CloseUp(2, 3)
                                .completeWhen({itemTaken(Item{6})})
                                .closedLooks({{"a1"}, {"a2", flag::kShelfLockOpen}})
                                .drawing({Item{6}})
                                .stages(wheelLockSteps(wheelLock({.wheels = 3,
                                                                  .positions = 7,
                                                                  .answer = {3, 2, 6},  // Z_3_CLIP2_FIN_ARR
                                                                  .gateFlag = flag::kItem7Used,
                                                                  .solvedFlag = flag::kShelfLockOpen,
                                                                  .reward = {Item{6}},
                                                                  .clickHandler = "Z_3_CLIP2_CLICK",
                                                                  .wheelHandler = "Z_3_CLIP2_NUM_CHANGE_FUN_1"})))));
  // Item 7 is named three times and the three must agree: as the reward offered by the last stage,
  // as the completion rule and as the drawn pickup. useView only handles the first.
  views.push_back(std::move(useView(2, 4, Item{13}, flag::kItem13Traded, {Item{7}})
                                .completeWhen({itemTaken(Item{7})})
                                .drawing({Item{7}})));
  // Item 4 lights the order of scene 4 zoom view 3 (flag 13).
  views.push_back(
      std::move(useView(2, 5, Item{4}, flag::kDoorOrderLit).completeWhen({flagSet(flag::kDoorOrderSolved)})));
  // Wheel positions count from 1, so the 5 in the answer 5, 1, 3 is the last of the five
  // positions, and a smaller count would put it out of reach. The gate is kTyreRolled, the own
  // flag of scene 3's tyre animation, and not kTyreViewClosed, which merely triggers that
  // animation.
  views.push_back(std::move(CloseUp(2, 6)
                                .completeWhen({itemTaken(Item{8})})
                                .closedLooks({{"a1"}, {"a2", flag::kCabinetLockOpen}})
                                .drawing({Item{8}})
                                .stages(wheelLockSteps(wheelLock({.wheels = 3,
                                                                  .positions = 5,
                                                                  .answer = {5, 1, 3},  // Z_6_CLIP2_FIN_ARR
                                                                  .gateFlag = flag::kTyreRolled,
                                                                  .solvedFlag = flag::kCabinetLockOpen,
                                                                  .reward = {Item{8}},
                                                                  .clickHandler = "Z_6_CLIP2_CLICK",
                                                                  .wheelHandler = "Z_6_CLIP2_NUM_CHANGE_FUN_1"})))));
}

}  // namespace lockroom::level1
