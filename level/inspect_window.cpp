// The inspect window's frame of the level runtime: preparing the window clip and its Close
// button, and closing it. Each window's own frame actions belong to the level's content.

#include "level/level.h"

namespace lockroom {

void Level::IN_WIN_PAN_FUN() {
  Clip* window = part("InWind");
  Z_IN_WIN_CLIP = window ? window->weak_from_this() : std::weak_ptr<Clip>{};
  // Still to come with the inspect window's content: IN_WIN_<w>_FUN bound to label "a<w>" of
  // the window for every window of the level.
}

void Level::CLOSE_BTN() {
  Clip* close = part("CloseBtn");
  if (!close) return;
  close->hide();
  wire(close, Handler(this, &Level::CLOSE_BTN_FUN));
}

void Level::CLOSE_BTN_FUN() {
  if (config_.sharedItemUse) {
    // The close-up's target put aside when the window opened is armed again.
    if (auto putAside = TEMP_HIT_PARENT_CLIP.lock()) HIT_PARENT_CLIP = putAside;
    TEMP_HIT_PARENT_CLIP.reset();
  }
  if (Clip* close = part("CloseBtn")) close->hide();
  if (Clip* window = part("InWind")) window->stopAt("empty");
}

}  // namespace lockroom
