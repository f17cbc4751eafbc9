#pragma once

// The inspect window of one level object: the window clip and its Close button, each window's
// frame action with the content's inner clip, opening on the press of an inspectable item,
// closing (level 1 arms again the close-up's target it put aside), and the automatic removal of
// an inspected item once the item it revealed has been taken.

#include <functional>
#include <map>
#include <memory>
#include <string_view>

#include "app/probes.h"
#include "level/level_config.h"
#include "platform/runtime/clip.h"

namespace lockroom {

class LevelInventory;

class LevelWindow {
 public:
  // `armedTarget` is the level's HIT_PARENT_CLIP, which level 1's window puts aside while open.
  // `progress` reads the taken marks; `inventory` takes a window's item out.
  LevelWindow(const LevelProbe& progress, LevelInventory& inventory, Clip& levelClip, const LevelConfig& config,
              std::weak_ptr<Clip>& armedTarget);
  LevelWindow(const LevelWindow&) = delete;
  LevelWindow& operator=(const LevelWindow&) = delete;

  // What window w's frame action does once the window stands at its label.
  void setWindowContent(int window, std::function<void(Clip& inner)> bindInner);
  void IN_WIN_PAN_FUN();
  void CLOSE_BTN();
  void CLOSE_BTN_FUN();
  void IN_WIN_FUN(int window);  // IN_WIN_<window>_FUN, the window's frame action
  void IN_WIN_OBJ_FUN();
  // The icon `pressed` in the panel: an inspectable item pressed while the window is closed
  // opens its window, and stays unselected.
  void openFor(Clip& pressed);
  // A new game: no window chosen, no target put aside.
  void reset();

  // Level 1: the close-up's target put aside while the window is open.
  std::weak_ptr<Clip> TEMP_HIT_PARENT_CLIP;

 private:
  Clip* part(std::string_view path) const { return levelClip_.find(path); }

  const LevelProbe& progress_;
  LevelInventory& inventory_;
  Clip& levelClip_;
  const LevelConfig& config_;
  std::weak_ptr<Clip>& HIT_PARENT_CLIP;
  std::weak_ptr<Clip> Z_IN_WIN_CLIP;  // the window clip
  int GME_IN_WIN_NUM = 0;
  std::map<int, std::function<void(Clip&)>> windowContent_;
};

}  // namespace lockroom
