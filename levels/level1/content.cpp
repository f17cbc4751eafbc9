// The shapes level 1's scenes share.

#include "levels/level1/scenes.h"

namespace lockroom::level1 {

CloseUp useView(int scene, int view, Item item, Flag flag, std::vector<ItemId> reward) {
  return std::move(CloseUp(scene, view)
                       .closedLooks({{"a1"}, {"a2", flag}})
                       .stages({itemUseStage("hitMc", item), animationStage(flag), lastStage(std::move(reward))}));
}

}  // namespace lockroom::level1
