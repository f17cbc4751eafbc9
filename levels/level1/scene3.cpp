// Scene 3, the window wall: the rain that washes the pot away, the train that frees zoom view 5,
// the tyre that rolls out with the answer of scene 2 zoom view 6, a switch lock and an order
// puzzle.

#include <memory>

#include "levels/level1/flags.h"
#include "levels/level1/scenes.h"

namespace lockroom::level1 {
namespace {

// The unnamed namespace keeps this constant local to the file; scene4.cpp defines its own kScene,
// with the value 4, in the same level1 namespace.
constexpr int kScene = 3;

}  // namespace

// Adds seven close-ups in view order, then one animation that belongs to the scene itself. Views
// 1, 2, 3 and 5 yield items 9 to 12 and complete when those are taken; views 4, 6 and 7 have no
// reward stage and complete on a flag instead.
void declareScene3(LevelContent& content) {
  auto& views = content.closeUps;
  // Item 14 comes from scene 4 zoom view 1, so that view has to be finished before this one can
  // be.
  views.push_back(std::move(useView(kScene, 1, Item{14}, flag::kItem14Used, {Item{9}})
                                .completeWhen({itemTaken(Item{9})})
                                .drawing({Item{9}})));
  // Four switches with two positions each: the answer 1, 2, 2, 1 puts the outer two in the first
  // position and the inner two in the second. The gate kSwitchSketchSeen is set by the sub-view of
  // scene 2 zoom view 1, and solving this lock completes that view in turn. Scene 4 zoom view 2
  // has the same answer but its own gate and solved flag, so neither lock opens the other.
  views.push_back(std::move(CloseUp(kScene, 2)
                                .completeWhen({itemTaken(Item{10})})
                                .closedLooks({{"a1"}, {"a2", flag::kSwitchLockOpen}})
                                .drawing({Item{10}})
                                .stages(wheelLockSteps(wheelLock({.wheels = 4,
                                                                  .positions = 2,
                                                                  .answer = {1, 2, 2, 1},  // Z_2_CLIP3_FIN_ARR
                                                                  .gateFlag = flag::kSwitchSketchSeen,
                                                                  .solvedFlag = flag::kSwitchLockOpen,
                                                                  .reward = {Item{10}},
                                                                  .clickHandler = "Z_2_CLIP3_CLICK",
                                                                  .wheelHandler = "Z_2_CLIP3_NUM_CHANGE_FUN_1"})))));
  // The puzzle is held by a shared pointer so that it can outlive this local variable once the
  // stage has been built from it. Its answer presses each of the four buttons once, in the order
  // 3, 2, 4, 1. The solved flag is named only here; the animationStage() that follows the order
  // face is given none.
  auto Z3_ORDER = std::make_shared<const OrderPuzzle>(OrderPuzzle{.buttons = 4,
                                                                  .answer = {3, 2, 4, 1},  // Z3_ORDER_ARR
                                                                  .gateFlag = flag::kItem22Used,
                                                                  .solvedFlag = flag::kWindowOrderSolved,
                                                                  .playFrom = "a2",
                                                                  .clickHandler = "Z3_ORDER_CLICK"});
  // No sub-view: the face is "a1", and its closed look never changes.
  views.push_back(std::move(CloseUp(kScene, 3)
                                .completeWhen({itemTaken(Item{11})})
                                .stages({orderFace(Z3_ORDER), animationStage(), lastStage({Item{11}})})));
  // The rain (Z_4_CLIP3_TRAIN_FUN_1 .. 3) washes out item 24.
  views.push_back(std::move(
      CloseUp(kScene, 4)
          .completeWhen({flagSet(flag::kRainLetOut)})
          .closedLooks(
              {{"a1"},
               ClosedLook("a2", flag::kRainLetOut)
                   .playing(
                       {.name = "rain", .triggerFlag = flag::kRainLetOut, .ownFlag = flag::kRainRan, .offers = {Item{24}}})})
          .stages({itemUseStage("hitMc", Item{1}), animationStage(flag::kItem1Used), autoCloseStage(flag::kRainLetOut)})));
  // The view starts locked and is opened by the train of zoom view 6, whose .frees entry names
  // view 5. The closed looks are listed in the order in which the stages set their flags: "a2" for
  // the first cover, "a3" for the second, "a4" for item 18. The "a4" given to the second tap is a
  // separate label from the closed look "a4", which waits for kItem18Used.
  views.push_back(std::move(
      CloseUp(kScene, 5)
          .completeWhen({itemTaken(Item{12})})
          .lockedAtStart()
          .closedLooks(
              {{"a1"}, {"a2", flag::kFirstCoverOpen}, {"a3", flag::kSecondCoverOpen}, {"a4", flag::kItem18Used}})
          .drawing({Item{12}})
          .stages({tapStage("clickmc", "Z_5_CLIP3_CLICK", "a2"), animationStage(flag::kFirstCoverOpen),
                   tapStage("clickmc1", "Z_5_CLIP3_CLICK1", "a4"), animationStage(flag::kSecondCoverOpen),
                   itemUseStage("hitMc", Item{18}), animationStage(flag::kItem18Used), lastStage({Item{12}})})));
  // The train (Z_6_CLIP3_TRAIN_FUN_1 .. 3): the first time it has run, zoom view 5 opens from
  // this very visit on.
  views.push_back(
      std::move(CloseUp(kScene, 6)
                    .completeWhen({flagSet(flag::kTrainViewClosed)})
                    .closedLooks({{"a1"},
                                  ClosedLook("a2", flag::kTrainViewClosed)
                                      .playing({.name = "train",
                                                .triggerFlag = flag::kTrainViewClosed,
                                                .ownFlag = flag::kTrainRan,
                                                .frees = {.flag = flag::kCoverViewFreed, .view = 5}})})
                    .stages({itemUseStage("hitMc", Item{15}), animationStage(flag::kItem15Used),
                             tapStage("clickmc", "Z_6_CLIP3_CLICK", "a4"), animationStage(flag::kTrainStarted),
                             autoCloseStage(flag::kTrainViewClosed)})));
  // Three flags follow one another. Using item 3 leads to kItem3Used, the auto-close sets
  // kTyreViewClosed, and that triggers the scene animation declared below, whose own flag is
  // kTyreRolled. The stages here never set kTyreRolled, so without that animation the view could
  // not complete and the lock of scene 2 zoom view 6 would keep its gate shut.
  views.push_back(std::move(CloseUp(kScene, 7)
                                .completeWhen({flagSet(flag::kTyreRolled)})
                                .closedLooks({{"a1"}, {"a2", flag::kTyreViewClosed}})
                                .stages({itemUseStage("hitMc", Item{3}), animationStage(flag::kItem3Used),
                                         autoCloseStage(flag::kTyreViewClosed)})));
  // The tyre belongs to the scene: bound at every set-up (tyer_FUN_1 .. 3), it rolls once flag 29
  // is set.
  content.animations.push_back(
      {kScene,
       {.name = "tyer", .triggerFlag = flag::kTyreViewClosed, .ownFlag = flag::kTyreRolled, .inputOffAtStart = false}});
}

}  // namespace lockroom::level1
