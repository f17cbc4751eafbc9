/*
 * Searches the declarations in order for the first match; the pointer dangles once its vector
 * reallocates, null means none.
 */
#include "level/close_up.h"

namespace lockroom {

const CloseUp* LevelContent::closeUp(int scene, int view) const {
  for (const CloseUp& c : closeUps)
    if (c.scene == scene && c.view == view) return &c;
  return nullptr;
}

const InspectWindow* LevelContent::window(int w) const {
  for (const InspectWindow& window : windows)
    if (window.window == w) return &window;
  return nullptr;
}

}  // namespace lockroom
