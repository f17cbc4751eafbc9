#pragma once

// Item use on targets for one level object, in its two forms: level 1 arms one target at a time
// (HIT_ID, HIT_PARENT_CLIP) and advances it by one frame, with the placement target that takes
// two items in either order; level 2 gives each use its own handler that sets the use's flag and
// plays its target on from a label.

#include <memory>
#include <string>
#include <vector>

#include "app/probes.h"
#include "level/level_config.h"
#include "level/level_parts.h"
#include "level/save_record.h"
#include "platform/runtime/clip.h"

namespace lockroom {

class LevelInventory;

class LevelItemUse {
 public:
  // `tables` are the level's (MHitArr, Folwercount); `lastPressed` is its DUMMY_CLIP, the icon
  // pressed last.
  // `progress` reads the level's flags, `flags` sets them, `inventory` selects and takes out.
  LevelItemUse(const LevelProbe& progress, LevelFlagSetter& flags, LevelInventory& inventory, const LevelConfig& config,
               LevelTables& tables, std::weak_ptr<Clip>& lastPressed);
  LevelItemUse(const LevelItemUse&) = delete;
  LevelItemUse& operator=(const LevelItemUse&) = delete;

  // --- level 1 ---
  // A tap handler for the use spot that tries a use of `item` on the armed target.
  Handler HitCheckFun(int item, Clip& target);
  void HitProcessFun(int item, Clip* target);
  // `target` armed for a use of `item`; the use spot's handler.
  Handler armUse(int item, Clip& target);
  // The placement target, with the icon pressed last.
  void armPlacement(Clip& target);
  void MultiFun();
  void MultiHitProcessFun(int item, Clip* target, std::vector<int>& marks, int position);
  // No target armed.
  void clearArmedTarget();
  // A new game: nothing armed, nothing chosen.
  void reset();

  // --- level 2 ---
  // `name` is the handler's own name (HITFUN21, ...). A tap with `item` selected and `flag` clear
  // detaches it from the use spot, sets the flag, takes the item out of the panel and plays
  // `target` on from `label` (from where it stands when the label is empty).
  struct OwnUse {
    std::string name;
    ItemId item;
    FlagId flag;
    std::weak_ptr<Clip> target;
    std::string label;
  };
  Handler ownUseHandler(OwnUse use);

  int HIT_ID = 0;  // level 1's armed use
  int HIT_OBJ_ID = 0;
  std::weak_ptr<Clip> HIT_PARENT_CLIP;

 private:
  const LevelProbe& progress_;
  LevelFlagSetter& flags_;
  LevelInventory& inventory_;
  const LevelConfig& config_;
  LevelTables& tables_;
  std::weak_ptr<Clip>& DUMMY_CLIP;
};

}  // namespace lockroom
