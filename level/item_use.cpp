// Item use on targets, in its two forms: level 1 arms one target at a time through shared fields
// (HIT_ID, HIT_PARENT_CLIP) and advances it by one frame, with the placement target that takes
// two items in either order; level 2 gives each use its own handler that sets the use's flag and
// plays its target on from a label.

#include <cstdint>
#include <string>

#include "level/level.h"

namespace lockroom {
namespace {

constexpr int kSelectedFrame = 2;

// The armed target plays on from the frame after the one it rests on: its animation label.
void playOnFromNextFrame(Clip& target) { target.playFrom(target.currentFrame() + 1); }

}  // namespace

bool Level::selected(int item) const {
  const Clip* md = icon(item);
  return md && md->currentFrame() == kSelectedFrame;
}

bool Level::isFlagSet(int f) const { return flag(f) == 1; }

bool Level::isTaken(int item) const { return itemTaken(item) == true; }

void Level::clearArmedTarget() {
  HIT_ID = 0;
  HIT_PARENT_CLIP.reset();
}

// --- level 1 ---

Handler Level::armUse(int item, Clip& target) {
  HIT_ID = item;
  HIT_PARENT_CLIP = target.weak_from_this();
  return HitCheckFun(item, target);
}

void Level::armPlacement(Clip& target) { HIT_PARENT_CLIP = target.weak_from_this(); }

Handler Level::HitCheckFun(int item, Clip& target) {
  std::weak_ptr<Clip> remembered = target.weak_from_this();
  // One identity per item and target: arming the same use again on every visit wires it once.
  const std::string name = "HitCheckFun:" + std::to_string(item) + ":" +
                           std::to_string(reinterpret_cast<std::uintptr_t>(&target));
  return Handler(this, name, [this, item, remembered](TapEvent&) {
    auto t = remembered.lock();
    HitProcessFun(item, t.get());
  });
}

void Level::HitProcessFun(int item, Clip* target) {
  auto armed = HIT_PARENT_CLIP.lock();
  if (!selected(item) || !target || !armed) return;
  OBJECT_SPLICE_FUN(item);
  playOnFromNextFrame(*armed);  // its animation label's action sets the use's flag
  clearArmedTarget();
}

void Level::MultiFun() {
  auto last = DUMMY_CLIP.lock();
  if (!last) return;
  const auto& items = config_.OBJ_HIT_ARR;
  for (int l = 1; l < static_cast<int>(items.size()); ++l) {
    if (last->integer("id") != items[static_cast<std::size_t>(l)]) continue;
    HIT_OBJ_ID = l;
    HIT_ID = last->integer("id");
    auto target = HIT_PARENT_CLIP.lock();
    MultiHitProcessFun(HIT_ID, target.get(), MHitArr, l);
    return;
  }
}

void Level::MultiHitProcessFun(int item, Clip* target, std::vector<int>& marks, int position) {
  if (item == 0 || !selected(item) || !target) return;
  if (position < 1 || position >= static_cast<int>(marks.size())) return;
  OBJECT_SPLICE_FUN(item);
  int& mark = marks[static_cast<std::size_t>(position)];
  if (mark == 0) {
    mark = 1;
    ++Folwercount;
  }
  if (Clip* shown = target->child("s" + std::to_string(item))) shown->stopAt(2);
  HIT_ID = 0;
  bool allPlaced = true;
  for (std::size_t l = 1; l < marks.size(); ++l) allPlaced = allPlaced && marks[l] == 1;
  if (Folwercount == static_cast<int>(marks.size()) - 1 && allPlaced) {
    playOnFromNextFrame(*target);
    HIT_PARENT_CLIP.reset();
    Folwercount = 0;
  }
}

// --- level 2 ---

Handler Level::ownUseHandler(OwnUse use) {
  const std::string name = use.name;
  return Handler(this, name, [this, use](TapEvent& e) {
    if (!selected(use.item) || isFlagSet(use.flag)) return;
    if (use.flag < 1 || use.flag >= static_cast<int>(HIT_ARR.size())) return;
    unwire(e.current, Handler(this, use.name, {}));
    setFlag(use.flag);
    OBJECT_SPLICE_FUN(use.item);
    auto target = use.target.lock();
    if (!target) return;
    if (use.label.empty())
      target->play();
    else
      target->playFrom(use.label);  // its action switches input off
  });
}

}  // namespace lockroom
