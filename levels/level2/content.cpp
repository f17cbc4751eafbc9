// The shapes level 2's scenes share.

#include "levels/level2/scenes.h"

#include <variant>

#include "level/stage_engine.h"

namespace lockroom::level2 {

CloseUp zoomView(int scene, int view) { return std::move(CloseUp(scene, view).closedByOwnLabels()); }

// The reward list supplies the completion rule, the drawn pickups and the last stage. An empty
// list gives no completion conditions, so scene 1 zoom view 4 adds its own.
CloseUp singleUse(int scene, int view, const std::string& handler, Item item, Flag flag, std::vector<ItemId> reward) {
  return std::move(zoomView(scene, view)
                       .completeWhen(allTaken(reward))
                       .closedLooks({{"a1"}, {"a3", flag}})
                       .drawing(reward)
                       .stages({ownUseStage("hitMc", handler, item, flag, "a2"), animationStage(), lastStage(reward)}));
}

std::vector<StageStep> withGateLamp(std::vector<StageStep> steps, FlagId gateFlag) {
  for (StageStep& step : steps) {
    auto* face = std::get_if<FaceStep>(&step);
    if (!face) continue;
    // The previous arm function is moved into the new one and still runs, after the lamp is set.
    // The flag is read at each arming: frame 2 if the gate is open, otherwise 1. A face without a
    // "gate" clip just skips the lamp.
    face->arm = [arm = std::move(face->arm), gateFlag](StageEngine& engine, Clip& inner) {
      if (Clip* lamp = StageEngine::partOf(inner, "gate")) lamp->stopAt(engine.isSet(gateFlag) ? 2 : 1);
      arm(engine, inner);
    };
    face->pieces.push_back("gate");
  }
  return steps;
}

std::vector<StageStep> wheelLockWithLamp(const std::shared_ptr<const WheelLock>& lock) {
  return withGateLamp(wheelLockSteps(lock), lock->gateFlag);
}

std::vector<ZoomCondition> allTaken(const std::vector<ItemId>& items) {
  std::vector<ZoomCondition> all;
  for (ItemId n : items) all.push_back(itemTaken(n));
  return all;
}

}  // namespace lockroom::level2
