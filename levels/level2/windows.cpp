#include "levels/level2/windows.h"

#include <string>
#include <utility>

#include "levels/level2/flags.h"

namespace lockroom {
namespace {

namespace flag = level2::flag;
using level2::Flag;
using level2::Item;

// Windows 3 to 8 name their frame actions Z_IN_WIN_CLIP_IN_<w>_1 to _3.
InspectWindow tappedOpen(int window, Flag flag, std::vector<ItemId> revealed) {
  return {window,
          {{tapStage("clickmc", "Z_in_" + std::to_string(window) + "_CLICK", "a2"), animationStage(flag),
            lastStage(std::move(revealed))},
           {}}};
}

InspectWindow workedWith(int window, Item item, Flag flag, std::vector<ItemId> revealed) {
  return {window,
          {{ownUseStage("hitMc", "IN_" + std::to_string(window) + "_HITFUN1", item, flag, "a2"), animationStage(),
            lastStage(std::move(revealed))},
           {}}};
}

}  // namespace

std::vector<InspectWindow> level2Windows() {
  return {
      // The glass flask (IN_WIN_1_FUN_1 .. 5): the sunflower seed, then the beaker of water, and
      // the flower grows; the water plays on from where it rests.
      {1,
       {{ownUseStage("hitMc", "IN_1_HITFUN1", Item{27}, flag::kSeedSown, "a2"), animationStage(),
         ownUseStage("hitMc", "IN_1_HITFUN11", Item{32}, flag::kFlowerWatered, ""), animationStage(), lastStage()},
        {}}},
      // The journal (IN_WIN_2_FUN_1 .. 3) opens on the page with the order of the buttons.
      {2, {{tapStage("clickmc", "Z_in_2_CLICK", "a2"), animationStage(flag::kJournalRead), lastStage()}, {}}},
      tappedOpen(3, flag::kEnvelopeOpen, {Item{25}}),         // the envelope: the punched ticket
      tappedOpen(4, flag::kPouchOpen, {Item{26}}),            // the pouch: the silver coin
      tappedOpen(5, flag::kWalnutOpen, {Item{27}}),           // the walnut: the sunflower seed
      workedWith(6, Item{28}, flag::kTorchLit, {}),           // the torch with the 9 V battery shines the colours
      workedWith(7, Item{7}, flag::kCrateOpen, {Item{28}}),         // the wired crate cut open with the pliers: the battery
      tappedOpen(8, flag::kJarOpen, {Item{29}}),              // the mason jar: the glass fuse
      {9, {{subViewStage(flag::kPhotoSeen)}, {}}},      // the photo (Z_IN_WIN_CLIP_IN_9_1)
      {10, {{subViewStage(flag::kPlantTagSeen)}, {}}},  // the plant tag (Z_IN_WIN_CLIP_IN_10_1)
  };
}

}  // namespace lockroom
