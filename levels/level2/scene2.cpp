// Scene 2, the glass cabinet: two uses in a row, a free item, a four-wheel lock gated by flag 5,
// and zoom view 6, where item 13 ends the level.

#include "levels/level2/scenes.h"

namespace lockroom::level2 {
namespace {

constexpr int kScene = 2;
constexpr int kUsed = 13;      // item 13 used
constexpr int kClosed = 14;    // the inner clip has reached its end
constexpr int kStarted = 15;   // the ending animation runs

// Z_6_CLIP2_FUN_1 .. 6: "a3" starts the ending once the inner clip has closed the view, "a4"
// plays it with the arrows hidden, "a5" hands over to the app shell's end-of-level advertisement
// and "a6" (a game continued during the ending) goes straight to the final page.
void declareEnding(StageEngine& engine) {
  auto solved = [&engine](Clip& zoom) {
    zoom.stopAt("a3");
    if (!engine.isSet(kClosed) || engine.isSet(kStarted)) return;
    engine.inputOff();
    engine.setFlag(kStarted);
    zoom.playFrom("a4");
  };
  auto ending = [&engine](Clip& zoom) {
    engine.winLevel();
    zoom.play();  // on from "a4", where it stands
  };
  auto advertisement = [&engine](Clip& zoom) {
    zoom.stopAt("a5");
    engine.startEndOfLevelAd();
  };
  auto finalPage = [&engine](Clip& zoom) {  // LEVEL_SO_2 cleared first
    zoom.stopAt("a6");
    engine.clearRecord();
    engine.goToFinalPage();
  };
  engine.addZoomView(zoomView(kScene, 6)
                         .closedLooks({{"a1"}, {"a3", kUsed}, {"a6", kStarted}})
                         .labelActions({{"a3", solved}, {"a4", ending}, {"a5", advertisement}, {"a6", finalPage}})
                         .stages({ownUseStage("hitMc", "HITFUN62", 13, kUsed, "a2").skipWhen(kUsed, "a3"),
                                  animationStage(), autoCloseStage(kClosed, false, true)}));  // nex62
  // A game continued during the ending ends inside the scene's set-up, so that continue finds
  // the final page and stops there instead of starting play on it.
  engine.addSceneRoutine(kScene, [&engine](Clip& container) {
    Clip* zoom = container.child("m6");
    if (zoom && engine.isSet(kStarted) && zoom->currentFrame() == 1) zoom->stopAt("a6");
  });
}

}  // namespace

void declareScene2(StageEngine& engine) {
  engine.addZoomView(zoomView(kScene, 1)
                         .closedLooks({{"a1"}, {"a4", 8}, {"a3", 9}})
                         .drawing({6})
                         .stages({ownUseStage("hitMc", "HITFUN12", 4, 8, "a2").skipWhen(8, "a3"), animationStage(),
                                  ownUseStage("hitMc", "HITFUN122", 25, 9, "a4").skipWhen(9, "a5"),
                                  animationStage(), lastStage({6})}));
  declareSingleUse(engine, kScene, 2, "HITFUN22", 26, 10, {7});
  engine.addZoomView(
      zoomView(kScene, 3).closedLooks({{"a1"}, ClosedLook::whenTaken("a3", 8)}).stages({lastStage({8})}));
  declareSingleUse(engine, kScene, 4, "HITFUN42", 15, 11, {9});
  engine.addZoomView(zoomView(kScene, 5)
                         .closedLooks({{"a1"}, {"a3", 12}})
                         .drawing({10, 11})
                         .stages(engine.wheelLockSteps(wheelLock({.wheels = 4,
                                                                  .answer = {6, 9, 5, 7},
                                                                  .gateFlag = 5,
                                                                  .solvedFlag = 12,
                                                                  .reward = {10, 11},
                                                                  .clickHandler = "Z_5_CLIP2_CLICK",
                                                                  .wheelHandler = "CLICK_FUNCTION52"}))));
  declareEnding(engine);
}

}  // namespace lockroom::level2
