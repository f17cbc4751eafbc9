// Scene 3, the seed shelves: a three-wheel lock gated by flag 41, the placement of items 30 and
// 31 followed by a four-wheel lock gated by flag 6 (item 13, the way out), and a free tap.

#include "level/stage_engine.h"
#include "levels/level2/flags.h"
#include "levels/level2/scenes.h"

namespace lockroom::level2 {
namespace {

constexpr int kScene = 3;

// HITFUN23 with its check check_fun_1: items 30 (flag 17, markers s1 and t1) and 31 (flag 18,
// markers s2 and t2), in either order, on the one target; then the clip plays on from "p".
const PlacementStep kPlacement{.spot = "hitMc",
                               .handler = "HITFUN23",
                               .items = {Item{30}, Item{31}},
                               .itemFlags = {flag::kItem30Placed, flag::kItem31Placed},
                               .flag = flag::kBothPlaced,
                               .playFrom = "p"};

const std::vector<std::string> kMarkers{"s1", "t1", "s2", "t2"};

}  // namespace

void declareScene3(LevelContent& content) {
  auto& views = content.closeUps;
  views.push_back(std::move(zoomView(kScene, 1)
                                .completeWhen({itemTaken(Item{12})})
                                .closedLooks({{"a1"}, {"a3", flag::kShelfLockOpen}})
                                .drawing({Item{12}})
                                .stages(wheelLockWithLamp(wheelLock({.wheels = 3,
                                                                  .answer = {2, 4, 3},
                                                                  .gateFlag = flag::kPlantTagSeen,
                                                                  .solvedFlag = flag::kShelfLockOpen,
                                                                  .reward = {Item{12}},
                                                                  .clickHandler = "Z_1_CLIP3_CLICK",
                                                                  .wheelHandler = "CLICK_FUNCTION13",
                                                                  .delayMs = kWheelDelayMs,
                                                                  .retires = Item{2}})))));
  // The lock plays on from "a3", where it stands, so that its "a4" sets flag 20.
  auto lock = wheelLock(
      {.wheels = 4,
       .answer = {1, 3, 4, 2},
       .gateFlag = flag::kItem14Used,
       .wheelHandler = "CLICK_FUNCTION23",
       .delayMs = kWheelDelayMs});
  auto markers = [](StageEngine& engine, Clip& clip) { engine.showPlaced(clip, kPlacement); };
  views.push_back(std::move(
      zoomView(kScene, 2)
          .completeWhen({itemTaken(Item{13})})
          .closedLooks(
              {ClosedLook("a1").drawing(markers, kMarkers), {"a4", flag::kBothPlaced}, {"a3", flag::kSeedLockOpen}})
          .drawing({Item{13}})
          .stages({subViewEntryStage("clickmc", "Z_2_CLIP3_CLICK", "a2").showing(markers, kMarkers), kPlacement,
                   animationStage(), wheelFace(lock), animationStage(flag::kSeedLockOpen), lastStage({Item{13}})},
                  {"a1", "a2", "p", "a3", "a4", "a5"})));
  views.push_back(std::move(zoomView(kScene, 3)
                                .completeWhen({itemTaken(Item{14})})
                                .closedLooks({{"a1"}, {"a3", flag::kSeedBoxOpen}})
                                .drawing({Item{14}})
                                .stages({tapStage("clickmc", "Z_3_CLIP3_CLICK", "a2"),
                                         animationStage(flag::kSeedBoxOpen), lastStage({Item{14}})})));
}

}  // namespace lockroom::level2
