#include "levels/level1/windows.h"

namespace lockroom {

const std::vector<WindowPattern>& level1Windows() {
  static const std::vector<WindowPattern> windows{
      // The music sheet: looking at it is enough; the tune is the clue of the music box.
      viewedWindow(1, "IN_WIN_1_FUN_1", 46),
      // The wooden box: the clasp opens the lid, the false bottom hides the blue ribbon.
      {.window = 2,
       .actions = {"IN_WIN_2_FUN_1", "IN_WIN_2_FUN_2", "IN_WIN_2_FUN_3", "IN_WIN_2_FUN_4", "IN_WIN_2_FUN_5"},
       .steps = {tapStep("clickmc", 47, "Z_IN_WIN_CLIP_CLICK1"), tapStep("clickmc1", 48, "Z_IN_WIN_CLIP_CLICK2")},
       .revealed = {22}},
      // The screwed tin: the screwdriver takes out its screws; the golden door key lies inside.
      {.window = 3,
       .actions = {"IN_WIN_3_FUN_1", "IN_WIN_3_FUN_2", "IN_WIN_3_FUN_3"},
       .steps = {sharedUseStep(2, 49)},
       .revealed = {23}},
  };
  return windows;
}

}  // namespace lockroom
