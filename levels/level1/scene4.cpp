// Scene 4, the door wall: two item uses that free item 14, a switch lock, a seven-button order
// puzzle, the door that ends the level, and zoom view 9, freed by zoom view 8, with the wheel
// positions of scene 1 zoom view 3.

#include <memory>

#include "levels/level1/scenes.h"

namespace lockroom::level1 {
namespace {

constexpr int kScene = 4;
constexpr int kZoomViews = 9;

// The door: its "a2" wins the level, its "a3" hands over to the app shell's end-of-level
// advertisement, and its "a4" (a game continued after the win) goes straight to the final page.
void declareDoor(StageEngine& engine) {
  ClosedAnimation doorSteps("door", 36, 37);
  doorSteps.endLabel = "a4";
  doorSteps.onStart = [&engine] { engine.winLevel(); };
  doorSteps.onRest = [&engine](Clip&) { engine.startEndOfLevelAd(); };
  doorSteps.inputOnAtRest = false;
  // The final page's own action clears the store ("Game221") and the level's tables.
  doorSteps.onEnd = [&engine] { engine.goToFinalPage(); };
  auto door = std::make_shared<const ClosedAnimation>(std::move(doorSteps));
  engine.addZoomView(
      ZoomViewDecl(kScene, 4)
          .closedLooks({{"a1"},
                        {"a2", 36,
                         [&engine, door](Clip& closed) {  // Z_4_CLIP4_DOOR_FUN_1 .. 4
                           if (Clip* clip = closed.child(door->name)) engine.bindAnimation(*clip, door);
                         }}})
          .stages({itemUseStage("hitMc", 23).skipWhen(35, "a3"), animationStage(35), autoCloseStage(36, false)}));
  // A game continued after the win ends inside the scene's set-up: the door goes to its "a4" at
  // once rather than at the end of the step, so that continue finds the final page and stops
  // there instead of starting play on it.
  engine.addSceneRoutine(kScene, [&engine, door](Clip& container) {
    Clip* zoom = container.child("m4");
    if (!engine.isSet(door->ownFlag) || !zoom || zoom->currentFrame() != 1) return;
    Clip* closed = zoom->child("m4_2");
    if (closed) closed->stopAt("a2");
    Clip* clip = closed ? closed->child(door->name) : nullptr;
    // Only a door shown afresh: one that is playing the ending already goes on with it.
    if (!clip || clip->currentFrame() != 1) return;
    engine.bindAnimation(*clip, door);
    clip->stopAt(door->endLabel);
  });
}

}  // namespace

void declareScene4(StageEngine& engine) {
  engine.addZoomView(ZoomViewDecl(kScene, 1)
                         .closedLooks({{"a1"}, {"a2", 31}, {"a3", 32}})
                         .drawing({14})
                         .stages({itemUseStage("hitMc", 16).skipWhen(31, "a3"), animationStage(31),
                                  itemUseStage("hitMc1", 17).skipWhen(32, "a5"), animationStage(32), lastStage({14})}));
  engine.addZoomView(ZoomViewDecl(kScene, 2)
                         .closedLooks({{"a1"}, {"a2", 33}})
                         .drawing({15})
                         .stages(engine.wheelLockSteps(std::make_shared<const WheelLock>(
                             WheelLock{.wheels = 4,
                                       .positions = 2,
                                       .answer = {1, 2, 2, 1},  // Z_2_CLIP4_FIN_ARR
                                       .gateFlag = 2,
                                       .solvedFlag = 33,
                                       .reward = {15},
                                       .clickHandler = "Z_2_CLIP4_CLICK",
                                       .wheelHandler = "Z_2_CLIP4_NUM_CHANGE_FUN_1"}))));
  auto Z_3_CLIP4_ORDER = std::make_shared<OrderPuzzle>();
  Z_3_CLIP4_ORDER->buttons = 7;
  Z_3_CLIP4_ORDER->answer = {3, 6, 7};  // Z_3_CLIP4_ORDER_ARR
  Z_3_CLIP4_ORDER->gateFlag = 13;
  Z_3_CLIP4_ORDER->solvedFlag = 34;
  Z_3_CLIP4_ORDER->playFrom = "a3";
  Z_3_CLIP4_ORDER->clickHandler = "Z_3_CLIP4_ORDER_CLICK";
  engine.addZoomView(ZoomViewDecl(kScene, 3)
                         .closedLooks({{"a1"}, {"a2", 34}})
                         .drawing({16, 17})
                         .stages({subViewEntryStage("clickmc", "Z_3_CLIP4_CLICK", "a2").skipWhen(34, "a4"),
                                  engine.orderFace(Z_3_CLIP4_ORDER).skipWhen(34, "a4"),
                                  animationStage(34).clearingDown(), lastStage({16, 17})}));
  declareDoor(engine);
  engine.addZoomView(ZoomViewDecl(kScene, 5)
                         .closedLooks({{"a1"}, {"a2", 38}})
                         .stages({itemUseStage("hitMc", 5).skipWhen(38, "a3"), animationStage(38), lastStage({18})}));
  // Once it has closed itself the closed picture offers item 19 in the scene.
  engine.addZoomView(
      ZoomViewDecl(kScene, 6)
          .closedLooks(
              {{"a1"}, {"a2", 39, [&engine](Clip& closed) { engine.level().SINGLE_OBJECT_PROC_FUN(closed, {19}); }}})
          .stages({itemUseStage("hitMc", 8).skipWhen(39, "a3"), animationStage(39), autoCloseStage(40)}));
  engine.addZoomView(ZoomViewDecl(kScene, 7)
                         .closedLooks({{"a1"}, {"a2", 41}})
                         .stages({itemUseStage("hitMc", 7).skipWhen(41, "a3"), animationStage(41), lastStage()}));
  // Its done look, first shown right after its auto-close, frees zoom view 9 in the same visit.
  engine.addZoomView(
      ZoomViewDecl(kScene, 8)
          .closedLooks({{"a1"},
                        {"a2", 42,
                         [&engine](Clip&) {
                           if (engine.isSet(44)) return;
                           engine.setFlag(44);
                           engine.setZoom(kScene, 9, 0);
                           if (Clip* container = engine.levelClip().child("Clip4"))
                             engine.level().ZOOM_CALL_FUN(*container, kScene, 1, kZoomViews);
                         }}})
          .stages({itemUseStage("hitMc", 11).skipWhen(42, "a3"), animationStage(42), autoCloseStage(43)}));
  // Merely opening it shows the wheel positions of scene 1 zoom view 3 (flag 45). In the room it
  // shows the lantern's red light once the lantern is lit.
  engine.addZoomView(ZoomViewDecl(kScene, 9).closedLooks({{"a1"}, {"a2", 42}}).stages({subViewStage(45)}));
}

}  // namespace lockroom::level1
