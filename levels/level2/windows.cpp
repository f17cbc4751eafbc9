#include "levels/level2/windows.h"

#include <string>
#include <utility>

namespace lockroom {
namespace {

// Windows 3 to 8 name their frame actions Z_IN_WIN_CLIP_IN_<w>_1 to _3.
std::vector<std::string> innerActions(int window) {
  const std::string base = "Z_IN_WIN_CLIP_IN_" + std::to_string(window) + "_";
  return {base + "1", base + "2", base + "3"};
}

WindowPattern tappedOpen(int window, int flag, std::vector<int> revealed) {
  return {.window = window,
          .actions = innerActions(window),
          .steps = {tapStep("clickmc", flag, "Z_in_" + std::to_string(window) + "_CLICK")},
          .revealed = std::move(revealed)};
}

WindowPattern workedWith(int window, int item, int flag, std::vector<int> revealed) {
  return {.window = window,
          .actions = innerActions(window),
          .steps = {ownUseStep(item, flag, "IN_" + std::to_string(window) + "_HITFUN1")},
          .revealed = std::move(revealed)};
}

}  // namespace

const std::vector<WindowPattern>& level2Windows() {
  static const std::vector<WindowPattern> windows{
      // The glass flask: the sunflower seed, then the beaker of water, and the flower grows.
      {.window = 1,
       .actions = {"IN_WIN_1_FUN_1", "IN_WIN_1_FUN_2", "IN_WIN_1_FUN_3", "IN_WIN_1_FUN_4", "IN_WIN_1_FUN_5"},
       .steps = {ownUseStep(27, 31, "IN_1_HITFUN1"), ownUseStep(32, 32, "IN_1_HITFUN11", true)},
       .revealed = {}},
      // The journal opens on the page with the order of the buttons.
      {.window = 2,
       .actions = {"IN_WIN_2_FUN_1", "IN_WIN_2_FUN_2", "IN_WIN_2_FUN_3"},
       .steps = {tapStep("clickmc", 33, "Z_in_2_CLICK")},
       .revealed = {}},
      tappedOpen(3, 34, {25}),       // the envelope: the punched ticket
      tappedOpen(4, 35, {26}),       // the pouch: the silver coin
      tappedOpen(5, 36, {27}),       // the walnut: the sunflower seed
      workedWith(6, 28, 37, {}),     // the torch with the 9 V battery shines the colours
      workedWith(7, 7, 38, {28}),    // the wired crate cut open with the pliers: the battery
      tappedOpen(8, 39, {29}),       // the mason jar: the glass fuse
      viewedWindow(9, "Z_IN_WIN_CLIP_IN_9_1", 40),    // the photo
      viewedWindow(10, "Z_IN_WIN_CLIP_IN_10_1", 41),  // the plant tag
  };
  return windows;
}

}  // namespace lockroom
