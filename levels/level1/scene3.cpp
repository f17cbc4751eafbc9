// Scene 3, the window wall: the rain that washes the pot away, the train that frees zoom view 5,
// the tyre that rolls out with the answer of scene 2 zoom view 6, a switch lock and an order
// puzzle.

#include <memory>

#include "levels/level1/scenes.h"

namespace lockroom::level1 {
namespace {

constexpr int kScene = 3;
constexpr int kZoomViews = 7;

void declareRain(StageEngine& engine) {
  ClosedAnimation rainSteps("rain", 19, 50);
  rainSteps.onRest = [&engine](Clip& clip) { engine.level().SINGLE_OBJECT_PROC_FUN(clip, {24}); };
  auto rain = std::make_shared<const ClosedAnimation>(std::move(rainSteps));
  engine.addZoomView(
      ZoomViewDecl(kScene, 4)
          .closedLooks({{"a1"},
                        {"a2", 19,
                         [&engine, rain](Clip& closed) {  // Z_4_CLIP3_TRAIN_FUN_1 .. 3
                           if (Clip* clip = closed.child(rain->name)) engine.bindAnimation(*clip, rain);
                         }}})
          .stages({itemUseStage("hitMc", 1).skipWhen(18, "a3"), animationStage(18), autoCloseStage(19)}));
}

void declareTrain(StageEngine& engine) {
  // The first time the train has run, zoom view 5 opens from this very visit on.
  ClosedAnimation trainSteps("train", 25, 26);
  trainSteps.onRest = [&engine](Clip&) {
    if (engine.isSet(27)) return;
    engine.setFlag(27);
    engine.setZoom(kScene, 5, 0);
    if (Clip* container = engine.levelClip().child("Clip3"))
      engine.level().ZOOM_CALL_FUN(*container, kScene, 1, kZoomViews);
  };
  auto train = std::make_shared<const ClosedAnimation>(std::move(trainSteps));
  engine.addZoomView(ZoomViewDecl(kScene, 6)
                         .closedLooks({{"a1"},
                                       {"a2", 25,
                                        [&engine, train](Clip& closed) {  // Z_6_CLIP3_TRAIN_FUN_1 .. 3
                                          if (Clip* clip = closed.child(train->name))
                                            engine.bindAnimation(*clip, train);
                                        }}})
                         .stages({itemUseStage("hitMc", 15).skipWhen(23, "a3"), animationStage(23),
                                  tapStage("clickmc", "Z_6_CLIP3_CLICK", "a4").skipWhen(24, "a5"), animationStage(24),
                                  autoCloseStage(25)}));
}

// The tyre belongs to the scene: bound at every set-up, it rolls once flag 29 is set.
void Tyer_Fun(StageEngine& engine) {
  ClosedAnimation tyreSteps("tyer", 29, 30);
  tyreSteps.inputOffAtStart = false;
  auto tyre = std::make_shared<const ClosedAnimation>(std::move(tyreSteps));
  engine.addSceneRoutine(kScene, [&engine, tyre](Clip& container) {
    if (Clip* clip = container.child(tyre->name)) engine.bindAnimation(*clip, tyre);  // tyer_FUN_1 .. 3
  });
}

}  // namespace

void declareScene3(StageEngine& engine) {
  engine.addZoomView(ZoomViewDecl(kScene, 1)
                         .closedLooks({{"a1"}, {"a2", 15}})
                         .drawing({9})
                         .stages({itemUseStage("hitMc", 14).skipWhen(15, "a3"), animationStage(15), lastStage({9})}));
  engine.addZoomView(ZoomViewDecl(kScene, 2)
                         .closedLooks({{"a1"}, {"a2", 16}})
                         .drawing({10})
                         .stages(engine.wheelLockSteps(std::make_shared<const WheelLock>(
                             WheelLock{.wheels = 4,
                                       .positions = 2,
                                       .answer = {1, 2, 2, 1},  // Z_2_CLIP3_FIN_ARR
                                       .gateFlag = 9,
                                       .solvedFlag = 16,
                                       .reward = {10},
                                       .clickHandler = "Z_2_CLIP3_CLICK",
                                       .wheelHandler = "Z_2_CLIP3_NUM_CHANGE_FUN_1"}))));
  auto Z3_ORDER = std::make_shared<OrderPuzzle>();
  Z3_ORDER->buttons = 4;
  Z3_ORDER->answer = {3, 2, 4, 1};  // Z3_ORDER_ARR
  Z3_ORDER->gateFlag = 6;
  Z3_ORDER->solvedFlag = 17;
  Z3_ORDER->playFrom = "a2";
  Z3_ORDER->clickHandler = "Z3_ORDER_CLICK";
  // No sub-view: the face is "a1", and its closed look never changes.
  engine.addZoomView(ZoomViewDecl(kScene, 3).stages(
      {engine.orderFace(Z3_ORDER).skipWhen(17, "a3"), animationStage(), lastStage({11})}));
  declareRain(engine);
  engine.addZoomView(ZoomViewDecl(kScene, 5)
                         .closedLooks({{"a1"}, {"a2", 20}, {"a3", 21}, {"a4", 22}})
                         .drawing({12})
                         .stages({tapStage("clickmc", "Z_5_CLIP3_CLICK", "a2").skipWhen(20, "a3"), animationStage(20),
                                  tapStage("clickmc1", "Z_5_CLIP3_CLICK1", "a4").skipWhen(21, "a5"), animationStage(21),
                                  itemUseStage("hitMc", 18).skipWhen(22, "a7"), animationStage(22), lastStage({12})}));
  declareTrain(engine);
  engine.addZoomView(
      ZoomViewDecl(kScene, 7)
          .closedLooks({{"a1"}, {"a2", 29}})
          .stages({itemUseStage("hitMc", 3).skipWhen(28, "a3"), animationStage(28), autoCloseStage(29)}));
  Tyer_Fun(engine);
}

}  // namespace lockroom::level1
