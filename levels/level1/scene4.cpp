// Scene 4, the door wall: two item uses that free item 14, a switch lock, a seven-button order
// puzzle, the door that ends the level, and zoom view 9, freed by zoom view 8, with the wheel
// positions of scene 1 zoom view 3.

#include <memory>

#include "levels/level1/flags.h"
#include "levels/level1/scenes.h"

namespace lockroom::level1 {
namespace {

constexpr int kScene = 4;

}  // namespace

void declareScene4(LevelContent& content) {
  auto& views = content.closeUps;
  views.push_back(
      std::move(CloseUp(kScene, 1)
                    .completeWhen({itemTaken(Item{14})})
                    .closedLooks({{"a1"}, {"a2", flag::kItem16Used}, {"a3", flag::kItem17Used}})
                    .drawing({Item{14}})
                    .stages({itemUseStage("hitMc", Item{16}), animationStage(flag::kItem16Used), itemUseStage("hitMc1", Item{17}),
                             animationStage(flag::kItem17Used), lastStage({Item{14}})})));
  views.push_back(std::move(CloseUp(kScene, 2)
                                .completeWhen({itemTaken(Item{15})})
                                .closedLooks({{"a1"}, {"a2", flag::kDoorWallLockOpen}})
                                .drawing({Item{15}})
                                .stages(wheelLockSteps(wheelLock({.wheels = 4,
                                                                  .positions = 2,
                                                                  .answer = {1, 2, 2, 1},  // Z_2_CLIP4_FIN_ARR
                                                                  .gateFlag = flag::kItem24Used,
                                                                  .solvedFlag = flag::kDoorWallLockOpen,
                                                                  .reward = {Item{15}},
                                                                  .clickHandler = "Z_2_CLIP4_CLICK",
                                                                  .wheelHandler = "Z_2_CLIP4_NUM_CHANGE_FUN_1"})))));
  auto Z_3_CLIP4_ORDER = std::make_shared<const OrderPuzzle>(OrderPuzzle{.buttons = 7,
                                                                         .answer = {3, 6, 7},  // Z_3_CLIP4_ORDER_ARR
                                                                         .gateFlag = flag::kDoorOrderLit,
                                                                         .solvedFlag = flag::kDoorOrderSolved,
                                                                         .playFrom = "a3",
                                                                         .clickHandler = "Z_3_CLIP4_ORDER_CLICK"});
  views.push_back(
      std::move(CloseUp(kScene, 3)
                    .completeWhen({itemTaken(Item{16}), itemTaken(Item{17})})
                    .closedLooks({{"a1"}, {"a2", flag::kDoorOrderSolved}})
                    .drawing({Item{16}, Item{17}})
                    .stages({subViewEntryStage("clickmc", "Z_3_CLIP4_CLICK", "a2"), orderFace(Z_3_CLIP4_ORDER),
                             animationStage(flag::kDoorOrderSolved).clearingDown(), lastStage({Item{16}, Item{17}})})));
  // The door (Z_4_CLIP4_DOOR_FUN_1 .. 4): its "a2" wins the level, its "a3" hands over to the app
  // shell's end-of-level advertisement, and its "a4" goes to the final page, whose own action
  // clears the store ("Game221") and the level's tables.
  views.push_back(std::move(
      CloseUp(kScene, 4)
          .completeWhen({flagSet(flag::kItem23Used)})
          .closedLooks({{"a1"}, {"a2", flag::kDoorViewClosed}})
          .stages({itemUseStage("hitMc", Item{23}), animationStage(flag::kItem23Used),
                   autoCloseStage(flag::kDoorViewClosed, false)})
          .endingTheLevel(
              {.trigger = flag::kDoorViewClosed, .started = flag::kDoorOpened, .clip = "door", .look = "a2"})));
  views.push_back(
      std::move(useView(kScene, 5, Item{5}, flag::kItem5Used, {Item{18}}).completeWhen({itemTaken(Item{18})})));
  // Once it has closed itself the closed picture offers item 19 in the scene.
  views.push_back(std::move(CloseUp(kScene, 6)
                                .completeWhen({flagSet(flag::kItem8Used)})
                                .closedLooks({{"a1"}, ClosedLook("a2", flag::kItem8Used).offering({Item{19}})})
                                .stages({itemUseStage("hitMc", Item{8}), animationStage(flag::kItem8Used),
                                         autoCloseStage(flag::kDrawerViewClosed)})));
  views.push_back(
      std::move(useView(kScene, 7, Item{7}, flag::kItem7Used).completeWhen({flagSet(flag::kShelfLockOpen)})));
  // Its done look, first shown right after its auto-close, frees zoom view 9 in the same visit.
  views.push_back(
      std::move(CloseUp(kScene, 8)
                    .completeWhen({flagSet(flag::kItem11Used)})
                    .closedLooks({{"a1"}, ClosedLook("a2", flag::kItem11Used).freeing(flag::kWheelHintViewFreed, 9)})
                    .stages({itemUseStage("hitMc", Item{11}), animationStage(flag::kItem11Used),
                             autoCloseStage(flag::kLastViewClosed)})));
  // Merely opening it shows the wheel positions of scene 1 zoom view 3 (flag 45). In the room it
  // shows the lantern's red light once the lantern is lit.
  views.push_back(std::move(CloseUp(kScene, 9)
                                .completeWhen({flagSet(flag::kDeskLockOpen)})
                                .lockedAtStart()
                                .closedLooks({{"a1"}, {"a2", flag::kItem11Used}})
                                .stages({subViewStage(flag::kWheelHintSeen)})));
}

}  // namespace lockroom::level1
