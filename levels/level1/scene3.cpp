// Scene 3, the window wall: the rain that washes the pot away, the train that frees zoom view 5,
// the tyre that rolls out with the answer of scene 2 zoom view 6, a switch lock and an order
// puzzle.

#include <memory>

#include "levels/level1/scenes.h"

namespace lockroom::level1 {
namespace {

constexpr int kScene = 3;

}  // namespace

void declareScene3(LevelContent& content) {
  auto& views = content.closeUps;
  views.push_back(std::move(CloseUp(kScene, 1)
                                .completeWhen({itemTaken(9)})
                                .closedLooks({{"a1"}, {"a2", 15}})
                                .drawing({9})
                                .stages({itemUseStage("hitMc", 14), animationStage(15), lastStage({9})})));
  views.push_back(std::move(CloseUp(kScene, 2)
                                .completeWhen({itemTaken(10)})
                                .closedLooks({{"a1"}, {"a2", 16}})
                                .drawing({10})
                                .stages(wheelLockSteps(std::make_shared<const WheelLock>(
                                    WheelLock{.wheels = 4,
                                              .positions = 2,
                                              .answer = {1, 2, 2, 1},  // Z_2_CLIP3_FIN_ARR
                                              .gateFlag = 9,
                                              .solvedFlag = 16,
                                              .reward = {10},
                                              .clickHandler = "Z_2_CLIP3_CLICK",
                                              .wheelHandler = "Z_2_CLIP3_NUM_CHANGE_FUN_1"})))));
  auto Z3_ORDER = std::make_shared<const OrderPuzzle>(OrderPuzzle{.buttons = 4,
                                                                  .answer = {3, 2, 4, 1},  // Z3_ORDER_ARR
                                                                  .gateFlag = 6,
                                                                  .solvedFlag = 17,
                                                                  .playFrom = "a2",
                                                                  .clickHandler = "Z3_ORDER_CLICK"});
  // No sub-view: the face is "a1", and its closed look never changes.
  views.push_back(std::move(CloseUp(kScene, 3)
                                .completeWhen({itemTaken(11)})
                                .stages({orderFace(Z3_ORDER), animationStage(), lastStage({11})})));
  // The rain (Z_4_CLIP3_TRAIN_FUN_1 .. 3) washes out item 24.
  views.push_back(std::move(
      CloseUp(kScene, 4)
          .completeWhen({flagSet(19)})
          .closedLooks({{"a1"}, ClosedLook("a2", 19).playing({.name = "rain", .triggerFlag = 19, .ownFlag = 50,
                                                              .offers = {24}})})
          .stages({itemUseStage("hitMc", 1), animationStage(18), autoCloseStage(19)})));
  views.push_back(std::move(CloseUp(kScene, 5)
                                .completeWhen({itemTaken(12)})
                                .lockedAtStart()
                                .closedLooks({{"a1"}, {"a2", 20}, {"a3", 21}, {"a4", 22}})
                                .drawing({12})
                                .stages({tapStage("clickmc", "Z_5_CLIP3_CLICK", "a2"), animationStage(20),
                                         tapStage("clickmc1", "Z_5_CLIP3_CLICK1", "a4"), animationStage(21),
                                         itemUseStage("hitMc", 18), animationStage(22), lastStage({12})})));
  // The train (Z_6_CLIP3_TRAIN_FUN_1 .. 3): the first time it has run, zoom view 5 opens from
  // this very visit on.
  views.push_back(std::move(
      CloseUp(kScene, 6)
          .completeWhen({flagSet(25)})
          .closedLooks({{"a1"}, ClosedLook("a2", 25).playing({.name = "train", .triggerFlag = 25, .ownFlag = 26,
                                                              .frees = {.flag = 27, .view = 5}})})
          .stages({itemUseStage("hitMc", 15), animationStage(23), tapStage("clickmc", "Z_6_CLIP3_CLICK", "a4"),
                   animationStage(24), autoCloseStage(25)})));
  views.push_back(std::move(CloseUp(kScene, 7)
                                .completeWhen({flagSet(30)})
                                .closedLooks({{"a1"}, {"a2", 29}})
                                .stages({itemUseStage("hitMc", 3), animationStage(28), autoCloseStage(29)})));
  // The tyre belongs to the scene: bound at every set-up (tyer_FUN_1 .. 3), it rolls once flag 29
  // is set.
  content.animations.push_back(
      {kScene, {.name = "tyer", .triggerFlag = 29, .ownFlag = 30, .inputOffAtStart = false}});
}

}  // namespace lockroom::level1
