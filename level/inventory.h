#pragma once

// The inventory panel of one level object: icons prepared, scroll buttons armed, the panel laid
// out from the taken list, pickups offered and taken with the picture flying into the panel, an
// icon press selecting its item or opening the inspect window on it, and a used item taken out.

#include <memory>
#include <string>
#include <vector>

#include "app/probes.h"
#include "level/level_config.h"
#include "level/level_parts.h"
#include "level/save_record.h"
#include "platform/runtime/clip.h"
#include "platform/runtime/scheduler.h"

namespace lockroom {

class LevelWindow;

class LevelInventory {
 public:
  // `tables` are the level's (GAME_Arr, OBJECTTAKE_ARR); `delays` its task scope.
  LevelInventory(LevelInput& input, const LevelProbe& progress, Clip& levelClip, const LevelConfig& config,
                 LevelTables& tables, TaskScope& delays, LevelWindow& window);
  LevelInventory(const LevelInventory&) = delete;
  LevelInventory& operator=(const LevelInventory&) = delete;

  void Inventrys_Fun();
  void SCROLL_FUN();
  void Up_ARR_FUN();
  void Down_ARR_FUN();
  void OBJECT_PROC_FUN();
  void OBJ_ARRANGE_FUN();
  void OBJ_ARRANGE_FUN1();
  void SINGLE_OBJECT_PROC_FUN(Clip& container, const std::vector<ItemId>& items);
  void S_CLIP_FUN(TapEvent& e);
  void zoomfun1();
  void pannalscontentclicks(TapEvent& e);
  void OBJECT_SPLICE_FUN(int item);
  // The panel's signs of more items on the pages after and before the one shown: each shows
  // exactly while such items lie there. Run after every layout and every scroll.
  void showMoreSigns();
  // Play has ended: the icons are no longer buttons and take no presses.
  void releaseIcons();

  Clip* icon(int item) const;  // md<item> in the panel
  bool selected(int item) const;  // md<item> stands on frame 2
  std::weak_ptr<Clip> DUMMY_CLIP;  // the icon pressed last

 private:
  Clip* part(std::string_view path) const { return levelClip_.find(path); }

  LevelInput& input_;
  const LevelProbe& progress_;
  Clip& levelClip_;
  const LevelConfig& config_;
  LevelTables& tables_;
  TaskScope& delays_;
  LevelWindow& window_;
};

}  // namespace lockroom
