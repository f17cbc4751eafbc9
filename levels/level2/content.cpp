#include "levels/level2/content.h"

#include "levels/level2/scenes.h"

namespace lockroom {

void declareLevel2Content(Level& level) {
  const auto engine = StageEngine::create(level);
  for (auto* declare : {level2::declareScene1, level2::declareScene2, level2::declareScene3, level2::declareScene4,
                        level2::declareScene5})
    declare(*engine);
}

namespace level2 {

ZoomViewDecl zoomView(int scene, int view) { return ZoomViewDecl(scene, view).closedByOwnLabels(); }

void declareSingleUse(StageEngine& engine, int scene, int view, const std::string& handler, int item, int flag,
                      std::vector<int> reward) {
  engine.addZoomView(zoomView(scene, view)
                         .closedLooks({{"a1"}, {"a3", flag}})
                         .drawing(reward)
                         .stages({ownUseStage("hitMc", handler, item, flag, "a2").skipWhen(flag, "a3"),
                                  animationStage(), lastStage(reward)}));
}

std::shared_ptr<const WheelLock> wheelLock(WheelLock lock) {
  lock.delayMs = kWheelDelayMs;
  return std::make_shared<const WheelLock>(std::move(lock));
}

}  // namespace level2
}  // namespace lockroom
