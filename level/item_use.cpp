/*
 * Spends a selected inventory item on a target clip and lets that clip play on. On level 1 a
 * target has to be armed in HIT_PARENT_CLIP before the tap arrives: HitProcessFun then uses one
 * item on it, while MultiFun matches the icon pressed last against OBJ_HIT_ARR and gathers
 * placements in MHitArr and Folwercount until the set is complete. On level 2 a handler carries
 * its own item, flag and target and uses none of that armed state. Without the item selected, a
 * tap changes nothing.
 */
#include "level/item_use.h"

#include <cstdint>
#include <string>

#include "level/inventory.h"
#include "platform/runtime/button.h"

namespace lockroom {
namespace {

// The armed target plays on from the frame after the one it rests on: its animation label.
void playOnFromNextFrame(Clip& target) { target.playFrom(target.currentFrame() + 1); }

}  // namespace

LevelItemUse::LevelItemUse(const LevelProbe& progress, LevelFlagSetter& flags, LevelInventory& inventory,
                           const LevelConfig& config, LevelTables& tables, std::weak_ptr<Clip>& lastPressed)
    : progress_(progress),
      flags_(flags),
      inventory_(inventory), config_(config), tables_(tables), DUMMY_CLIP(lastPressed) {}

// HIT_OBJ_ID keeps its value here, unlike in reset().
void LevelItemUse::clearArmedTarget() {
  HIT_ID = 0;
  HIT_PARENT_CLIP.reset();
}

void LevelItemUse::reset() {
  HIT_ID = 0;
  HIT_OBJ_ID = 0;
  HIT_PARENT_CLIP.reset();
}

// --- level 1 ---

Handler LevelItemUse::armUse(int item, Clip& target) {
  HIT_ID = item;
  HIT_PARENT_CLIP = target.weak_from_this();
  return HitCheckFun(item, target);
}

void LevelItemUse::armPlacement(Clip& target) { HIT_PARENT_CLIP = target.weak_from_this(); }

Handler LevelItemUse::HitCheckFun(int item, Clip& target) {
  // Held weakly, so a wired handler does not keep the clip alive.
  std::weak_ptr<Clip> remembered = target.weak_from_this();
  // One identity per item and target: arming the same use again on every visit wires it once.
  const std::string name = "HitCheckFun:" + std::to_string(item) + ":" +
                           std::to_string(reinterpret_cast<std::uintptr_t>(&target));
  return Handler(this, name, [this, item, remembered](TapEvent&) {
    auto t = remembered.lock();
    HitProcessFun(item, t.get());
  });
}

void LevelItemUse::HitProcessFun(int item, Clip* target) {
  auto armed = HIT_PARENT_CLIP.lock();
  // Both clips must still exist, but the one that plays on is the armed clip, not the handler's
  // own.
  if (!inventory_.selected(item) || !target || !armed) return;
  inventory_.OBJECT_SPLICE_FUN(item);
  playOnFromNextFrame(*armed);  // its animation label's action sets the use's flag
  clearArmedTarget();
}

void LevelItemUse::MultiFun() {
  auto last = DUMMY_CLIP.lock();
  if (!last) return;
  const auto& items = config_.OBJ_HIT_ARR;
  // Slot 0 is skipped in both lists: a match at l in OBJ_HIT_ARR marks slot l of MHitArr.
  for (int l = 1; l < static_cast<int>(items.size()); ++l) {
    if (last->integer("id") != items[static_cast<std::size_t>(l)].number()) continue;
    HIT_OBJ_ID = l;
    HIT_ID = last->integer("id");
    auto target = HIT_PARENT_CLIP.lock();
    MultiHitProcessFun(HIT_ID, target.get(), tables_.MHitArr, l);
    return;
  }
}

void LevelItemUse::MultiHitProcessFun(int item, Clip* target, std::vector<int>& marks, int position) {
  if (item == 0 || !inventory_.selected(item) || !target) return;
  // Checked before the item is spent, because the position was found in another list than the one
  // it indexes here.
  if (position < 1 || position >= static_cast<int>(marks.size())) return;
  inventory_.OBJECT_SPLICE_FUN(item);
  int& mark = marks[static_cast<std::size_t>(position)];
  // A slot already marked is not counted twice, so Folwercount stays in step with the marks.
  if (mark == 0) {
    mark = 1;
    ++tables_.Folwercount;
  }
  if (Clip* shown = target->child("s" + std::to_string(item))) shown->stopAt(2);
  HIT_ID = 0;
  bool allPlaced = true;
  for (std::size_t l = 1; l < marks.size(); ++l) allPlaced = allPlaced && marks[l] == 1;
  // With three marks, slot 0 being unused, this needs a count of 2 and both marks[1] and marks[2]
  // at 1, in whichever order they were placed.
  if (tables_.Folwercount == static_cast<int>(marks.size()) - 1 && allPlaced) {
    playOnFromNextFrame(*target);
    HIT_PARENT_CLIP.reset();
    tables_.Folwercount = 0;
  }
}

// --- level 2 ---

Handler LevelItemUse::ownUseHandler(OwnUse use) {
  const std::string name = use.name;
  return Handler(this, name, [this, use](TapEvent& e) {
    if (!inventory_.selected(use.item.number()) || progress_.flag(use.flag.number()) == 1) return;
    // Tested before anything changes, so a flag outside HIT_ARR does not cost the player the item.
    if (use.flag.number() < 1 || use.flag.number() >= static_cast<int>(tables_.HIT_ARR.size())) return;
    // The handler with no function stands for the wired one: owner and name identify it.
    unwireButton(e.current, Handler(this, use.name, {}));
    flags_.setFlag(use.flag);
    inventory_.OBJECT_SPLICE_FUN(use.item.number());
    // Flag and item are settled by now; a clip that has gone loses only its animation.
    auto target = use.target.lock();
    if (!target) return;
    if (use.label.empty())
      target->play();
    else
      target->playFrom(use.label);  // its action switches input off
  });
}

}  // namespace lockroom
