// Scene 3, the seed shelves: a three-wheel lock gated by flag 41, the placement of items 30 and
// 31 followed by a four-wheel lock gated by flag 6 (item 13, the way out), and a free tap.

#include "levels/level2/scenes.h"

namespace lockroom::level2 {
namespace {

constexpr int kScene = 3;
constexpr int kFirstPlaced = 17;   // item 30
constexpr int kSecondPlaced = 18;  // item 31
constexpr int kBothPlaced = 19;
constexpr int kOpened = 20;

// The markers s1, t1 (item 30) and s2, t2 (item 31) show what has been placed.
void showPlaced(StageEngine& engine, Clip& clip) {
  for (int n = 1; n <= 2; ++n) {
    const bool placed = engine.isSet(n == 1 ? kFirstPlaced : kSecondPlaced);
    for (const char* marker : {"s", "t"})
      if (Clip* m = clip.child(marker + std::to_string(n))) placed ? m->show() : m->hide();
  }
}

// HITFUN23 with its check check_fun_1: either item, in either order, on the one target.
void armPlacement(StageEngine& engine, Clip& inner) {
  showPlaced(engine, inner);
  Clip* spot = inner.child("hitMc");
  if (!spot) return;
  std::weak_ptr<Clip> kept = inner.weak_from_this();
  StageEngine::arm(*spot, engine.handler("HITFUN23", [&engine, kept](TapEvent& e) {
    auto clip = kept.lock();
    if (!clip) return;
    for (const auto& [item, flag] : {std::pair{30, kFirstPlaced}, std::pair{31, kSecondPlaced}}) {
      if (!engine.selected(item) || engine.isSet(flag)) continue;
      engine.setFlag(flag);
      showPlaced(engine, *clip);
      engine.level().OBJECT_SPLICE_FUN(item);
    }
    if (!engine.isSet(kFirstPlaced) || !engine.isSet(kSecondPlaced)) return;
    engine.setFlag(kBothPlaced);
    engine.setDownClip(nullptr);
    engine.disarm(e.current, "HITFUN23");
    clip->playFrom("p");
  }));
}

}  // namespace

void declareScene3(StageEngine& engine) {
  engine.addZoomView(zoomView(kScene, 1)
                         .closedLooks({{"a1"}, {"a3", 16}})
                         .drawing({12})
                         .stages(engine.wheelLockSteps(wheelLock({.wheels = 3,
                                                                  .answer = {2, 4, 3},
                                                                  .gateFlag = 41,
                                                                  .solvedFlag = 16,
                                                                  .reward = {12},
                                                                  .clickHandler = "Z_1_CLIP3_CLICK",
                                                                  .wheelHandler = "CLICK_FUNCTION13",
                                                                  .retires = 2}))));
  // The lock plays on from "a3", where it stands, so that its "a4" sets flag 20.
  auto lock = wheelLock({.wheels = 4,
                         .positions = 0,
                         .answer = {1, 3, 4, 2},
                         .gateFlag = 6,
                         .solvedFlag = 0,
                         .reward = {},
                         .clickHandler = {},
                         .wheelHandler = "CLICK_FUNCTION23"});
  auto markers = [&engine](Clip& clip) { showPlaced(engine, clip); };
  engine.addZoomView(
      zoomView(kScene, 2)
          .closedLooks({{"a1", 0, markers}, {"a4", kBothPlaced}, {"a3", kOpened}})
          .drawing({13})
          .stages({subViewEntryStage("clickmc", "Z_2_CLIP3_CLICK", "a2").skipWhen(kBothPlaced, "a3").showing(markers),
                   faceStage([&engine](Clip& inner) { armPlacement(engine, inner); }).skipWhen(kBothPlaced, "a3"),
                   animationStage().at("p"), engine.wheelFace(lock).skipWhen(kOpened, "a5").at("a3"),
                   animationStage(kOpened).at("a4"), lastStage({13}).at("a5")}));
  engine.addZoomView(zoomView(kScene, 3)
                         .closedLooks({{"a1"}, {"a3", 21}})
                         .drawing({14})
                         .stages({tapStage("clickmc", "Z_3_CLIP3_CLICK", "a2").skipWhen(21, "a3"),
                                  animationStage(21), lastStage({14})}));
}

}  // namespace lockroom::level2
