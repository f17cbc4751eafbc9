// Scene 5, the pump room: a free item, a use and a tap that yield item 22, a two-wheel lock
// gated by flag 40, and the five-button order puzzle gated by flag 33.

#include <memory>

#include "levels/level2/flags.h"
#include "levels/level2/scenes.h"

namespace lockroom::level2 {
namespace {

constexpr int kScene = 5;

}  // namespace

void declareScene5(LevelContent& content) {
  auto& views = content.closeUps;
  views.push_back(std::move(zoomView(kScene, 1)
                                .completeWhen({itemTaken(Item{20})})
                                .closedLooks({{"a1"}, ClosedLook::whenTaken("a3", Item{20})})
                                .stages({lastStage({Item{20}})})));
  views.push_back(std::move(zoomView(kScene, 2)
                                .completeWhen({itemTaken(Item{22})})
                                .closedLooks({{"a1"}, {"a4", flag::kItem23Used}, {"a3", flag::kPumpCoverOpen}})
                                .drawing({Item{22}})
                                .stages({ownUseStage("hitMc", "HITFUN25", Item{23}, flag::kItem23Used, "a2"),
                                         animationStage(), tapStage("clickmc", "Z_2_CLIP5_CLICK", "a4"),
                                         animationStage(flag::kPumpCoverOpen), lastStage({Item{22}})})));
  views.push_back(std::move(zoomView(kScene, 3)
                                .completeWhen({itemTaken(Item{21})})
                                .closedLooks({{"a1"}, {"a3", flag::kPumpLockOpen}})
                                .drawing({Item{21}})
                                .stages(wheelLockWithLamp(wheelLock({.wheels = 2,
                                                                  .answer = {3, 5},
                                                                  .gateFlag = flag::kPhotoSeen,
                                                                  .solvedFlag = flag::kPumpLockOpen,
                                                                  .reward = {Item{21}},
                                                                  .clickHandler = "Z_3_CLIP5_CLICK",
                                                                  .wheelHandler = "CLICK_FUNCTION35",
                                                                  .delayMs = kWheelDelayMs,
                                                                  .retires = Item{17}})))));
  // The order 1, 3, 5; its flag 43 is set by "a2", which also retires item 16.
  auto Z5_ORDER = std::make_shared<const OrderPuzzle>(OrderPuzzle{
      .buttons = 5,
      .answer = {1, 3, 5},  // Z5_ORDER_ARR
      .gateFlag = flag::kJournalRead,
      .playFrom = "a2",
      .clickHandler = "Z4_ORDER_CLICK",
      .glow = {.color = {0x00FF00, 1}, .blurX = 15, .blurY = 15, .strength = 5, .quality = 1, .inner = true}});
  views.push_back(std::move(
      zoomView(kScene, 4)
          .completeWhen({itemTaken(Item{31})})
          .closedLooks({{"a1"}, {"a3", flag::kPumpOrderSolved}})
          .drawing({Item{31}})
          .stages(withGateLamp({orderFace(Z5_ORDER), animationStage(flag::kPumpOrderSolved).removing(Item{16}),
                                lastStage({Item{31}})},
                               flag::kJournalRead))));
}

}  // namespace lockroom::level2
