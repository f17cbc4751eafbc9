/*
 * Opens, fills and closes the level's inspect window. IN_WIN_PAN_FUN has to run first: it stores
 * the window clip and binds the window labels to IN_WIN_FUN, which hands the inner clip to the
 * content set for that window. The label "empty" is the closed state, which openFor requires
 * before it opens a window and at which IN_WIN_OBJ_FUN does nothing. With sharedItemUse, openFor
 * puts the armed target aside and CLOSE_BTN_FUN arms it again.
 */
#include "level/inspect_window.h"

#include <string>

#include "level/inventory.h"
#include "platform/runtime/button.h"

namespace lockroom {

LevelWindow::LevelWindow(const LevelProbe& progress, LevelInventory& inventory, Clip& levelClip,
                         const LevelConfig& config, std::weak_ptr<Clip>& armedTarget)
    : progress_(progress),
      inventory_(inventory),
      levelClip_(levelClip),
      config_(config),
      HIT_PARENT_CLIP(armedTarget) {}

void LevelWindow::reset() {
  GME_IN_WIN_NUM = 0;
  TEMP_HIT_PARENT_CLIP.reset();
}

void LevelWindow::setWindowContent(int window, std::function<void(Clip& inner)> bindInner) {
  windowContent_[window] = std::move(bindInner);
}

void LevelWindow::IN_WIN_PAN_FUN() {
  Clip* window = part("InWind");
  // Held weakly, so once the clip is gone the other methods find null and return.
  Z_IN_WIN_CLIP = window ? window->weak_from_this() : std::weak_ptr<Clip>{};
  if (!window) return;
  for (int w = 1; w <= config_.windowCount(); ++w) window->bindLabel(sceneLabel(w), [this, w] { IN_WIN_FUN(w); });
}

void LevelWindow::IN_WIN_FUN(int window) {
  auto clip = Z_IN_WIN_CLIP.lock();
  if (!clip) return;
  clip->stopAt(sceneLabel(window));
  Clip* inner = clip->child("in_" + std::to_string(window));
  const auto content = windowContent_.find(window);
  // The inner clip has just come into view on its frame 1: binding runs that frame's action.
  if (inner && content != windowContent_.end() && content->second) content->second(*inner);
}

void LevelWindow::CLOSE_BTN() {
  Clip* close = part("CloseBtn");
  if (!close) return;
  close->hide();
  wireButton(close, Handler(this, &LevelWindow::CLOSE_BTN_FUN));
}

void LevelWindow::CLOSE_BTN_FUN() {
  if (config_.sharedItemUse) {
    // The close-up's target put aside when the window opened is armed again.
    if (auto putAside = TEMP_HIT_PARENT_CLIP.lock()) HIT_PARENT_CLIP = putAside;
    // Cleared even when the target no longer exists; HIT_PARENT_CLIP then keeps what it has.
    TEMP_HIT_PARENT_CLIP.reset();
  }
  if (Clip* close = part("CloseBtn")) close->hide();
  if (Clip* window = part("InWind")) window->stopAt("empty");
}

void LevelWindow::IN_WIN_OBJ_FUN() {
  auto window = Z_IN_WIN_CLIP.lock();
  if (!window || window->currentLabel() == "empty") return;
  // The frame number doubles as the window number, so window w must stand on frame w; openFor
  // relies on this too.
  const int w = window->currentFrame();
  if (w < 1 || w > config_.windowCount() || w >= static_cast<int>(config_.GME_IN_WIN_OBJ_ARR.size())) return;
  const InWindowRemoval& removal = config_.GME_IN_WIN_OBJ_ARR[static_cast<std::size_t>(w)];
  // Only entries of kind 0 can count, and all entries must: with two items revealed, one taken
  // gives 1 of 2 and the inspected item stays, both taken removes it. An empty list removes
  // nothing.
  std::size_t holding = 0;
  for (std::size_t i = 0; i < removal.kinds.size() && i < removal.values.size(); ++i)
    if (removal.kinds[i] == 0 && progress_.itemTaken(removal.values[i].number()) == true) ++holding;
  // The window stays open on its last view.
  if (holding != 0 && holding == removal.kinds.size())
    inventory_.OBJECT_SPLICE_FUN(config_.GME_IN_WIN_ARR[static_cast<std::size_t>(w)].number());
}

void LevelWindow::openFor(Clip& pressed) {
  GME_IN_WIN_NUM = 0;
  auto window = Z_IN_WIN_CLIP.lock();
  const int id = pressed.integer("id");
  for (int w = 1; w <= config_.windowCount(); ++w) {
    if (id == config_.GME_IN_WIN_ARR[static_cast<std::size_t>(w)].number() && window && window->currentLabel() == "empty") {
      // Takes back the selection pannalscontentclicks may just have made.
      pressed.stopAt(1);
      GME_IN_WIN_NUM = w;
    }
  }
  if (GME_IN_WIN_NUM == 0 || !window) return;
  if (config_.sharedItemUse)
    if (auto armed = HIT_PARENT_CLIP.lock()) TEMP_HIT_PARENT_CLIP = armed;
  window->stopAt(GME_IN_WIN_NUM);
  if (Clip* close = part("CloseBtn")) close->show();
}

}  // namespace lockroom
