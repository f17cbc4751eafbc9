#include "levels/level1/windows.h"

#include "levels/level1/flags.h"

namespace lockroom {

namespace flag = level1::flag;
using level1::Item;

std::vector<InspectWindow> level1Windows() {
  return {
      // The music sheet (IN_WIN_1_FUN_1): looking at it is enough; the tune is the clue of the
      // music box.
      {1, {{subViewStage(flag::kTuneSeen)}, {}}},
      // The wooden box (IN_WIN_2_FUN_1 .. 5): the clasp opens the lid, the false bottom hides the
      // blue ribbon.
      {2,
       {{tapStage("clickmc", "Z_IN_WIN_CLIP_CLICK1", "a2"), animationStage(flag::kBoxClaspOpen),
         tapStage("clickmc1", "Z_IN_WIN_CLIP_CLICK2", "a4"), animationStage(flag::kBoxBottomOpen), lastStage({Item{22}})},
        {}}},
      // The screwed tin (IN_WIN_3_FUN_1 .. 3): the screwdriver takes out its screws; the golden
      // door key lies inside.
      {3, {{itemUseStage("hitMc", Item{2}), animationStage(flag::kTinOpen), lastStage({Item{23}})}, {}}},
  };
}

}  // namespace lockroom
