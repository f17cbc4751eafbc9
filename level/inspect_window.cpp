// The inspect window: preparing the window clip and its Close button, each window's frame action
// with the content's inner clip, closing (level 1 arms again the target it put aside), and the
// automatic removal of an inspected item once the item it revealed has been taken.

#include <string>

#include "level/level.h"

namespace lockroom {

void Level::setWindowContent(int window, std::function<void(Clip& inner)> bindInner) {
  windowContent_[window] = std::move(bindInner);
}

void Level::IN_WIN_PAN_FUN() {
  Clip* window = part("InWind");
  Z_IN_WIN_CLIP = window ? window->weak_from_this() : std::weak_ptr<Clip>{};
  if (!window) return;
  for (int w = 1; w <= config_.windowCount(); ++w) window->bindLabel(sceneLabel(w), [this, w] { IN_WIN_FUN(w); });
}

void Level::IN_WIN_FUN(int window) {
  auto clip = Z_IN_WIN_CLIP.lock();
  if (!clip) return;
  clip->stopAt(sceneLabel(window));
  Clip* inner = clip->child("in_" + std::to_string(window));
  const auto content = windowContent_.find(window);
  // The inner clip has just come into view on its frame 1: binding runs that frame's action.
  if (inner && content != windowContent_.end() && content->second) content->second(*inner);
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

void Level::IN_WIN_OBJ_FUN() {
  auto window = Z_IN_WIN_CLIP.lock();
  if (!window || window->currentLabel() == "empty") return;
  const int w = window->currentFrame();
  if (w < 1 || w > config_.windowCount() || w >= static_cast<int>(config_.GME_IN_WIN_OBJ_ARR.size())) return;
  const InWindowRemoval& removal = config_.GME_IN_WIN_OBJ_ARR[static_cast<std::size_t>(w)];
  std::size_t holding = 0;
  for (std::size_t i = 0; i < removal.kinds.size() && i < removal.values.size(); ++i)
    if (removal.kinds[i] == 0 && isTaken(removal.values[i])) ++holding;
  // The window stays open on its last view.
  if (holding != 0 && holding == removal.kinds.size())
    OBJECT_SPLICE_FUN(config_.GME_IN_WIN_ARR[static_cast<std::size_t>(w)]);
}

}  // namespace lockroom
