/*
 * Runs the item panel: taking pickups, listing their icons in slots, scrolling and selecting.
 * OBJECTTAKE_ARR marks taken items by number, while GAME_Arr lists what the panel holds, a new
 * pickup in front; OBJ_ARRANGE_FUN places the icons from that list and has to follow a change to
 * it. A pickup runs from S_CLIP_FUN through the flight to zoomfun1. Input is disabled during a
 * scroll or flight and enabled again when the tween ends, so a path without that callback must
 * enable it itself.
 */
#include "level/inventory.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "level/inspect_window.h"
#include "platform/runtime/button.h"

namespace lockroom {
namespace {

constexpr double kPageStep = 340;       // four 85-pixel slots
constexpr int kSlotsPerPage = 4;
// Pages rest at multiples of 340: a step from -2380 still runs and ends at -2720, where the test
// against -2690 refuses another, even if y is slightly off.
constexpr double kLastPageAbove = -2690;  // scrolling up stops at -2720
constexpr int kScrollMs = 300;
constexpr int kBackToTopMs = 200;
constexpr int kFlyMs = 500;
constexpr Point kFlyTarget{45, 95};   // slot 0, in the level clip's coordinates
constexpr Point kCalledParked{1000, 800};
constexpr Point kIconParked{1500, 1000};  // in CONT_MC's coordinates, outside the mask

}  // namespace

LevelInventory::LevelInventory(LevelInput& input, const LevelProbe& progress, Clip& levelClip,
                               const LevelConfig& config, LevelTables& tables, TaskScope& delays, LevelWindow& window)
    : input_(input),
      progress_(progress),
      levelClip_(levelClip),
      config_(config),
      tables_(tables),
      delays_(delays),
      window_(window) {}

Clip* LevelInventory::icon(int item) const { return part("PAN_MC/CONT_MC/md" + std::to_string(item)); }

bool LevelInventory::selected(int item) const {
  const Clip* md = icon(item);
  return md && md->currentFrame() == 2;  // the icon's selected look
}

// The handler is built from the same object and method as in Inventrys_Fun, so that it matches the
// one added there.
void LevelInventory::releaseIcons() {
  const Handler press(this, &LevelInventory::pannalscontentclicks);
  for (int n = 1; n <= config_.GAME_Total; ++n) {
    if (Clip* md = icon(n)) {
      md->setButtonLook(false);
      md->removePress(press);
    }
  }
}

void LevelInventory::Inventrys_Fun() {
  const Handler press(this, &LevelInventory::pannalscontentclicks);
  for (int n = 1; n <= config_.GAME_Total; ++n) {
    Clip* md = icon(n);
    if (!md) continue;
    // pannalscontentclicks and the window's openFor read the item number back from this property.
    md->setProp("id", static_cast<double>(n));
    md->setButtonLook(true);
    md->addPress(press);  // selection reacts to the finger going down
  }
}

void LevelInventory::SCROLL_FUN() {
  wireButton(part("PAN_MC/Up_Arr"), Handler(this, &LevelInventory::Up_ARR_FUN));
  wireButton(part("PAN_MC/Down_Arr"), Handler(this, &LevelInventory::Down_ARR_FUN));
}

void LevelInventory::Up_ARR_FUN() {
  Clip* content = part("PAN_MC/CONT_MC");
  if (!content || content->y() <= kLastPageAbove) return;
  // A second press during the tween would start from a y between two pages and leave the content
  // off the 340 grid.
  input_.DisabledFunc();
  delays_.tween(*content, Axis::Y, content->y() - kPageStep, kScrollMs, Easing::QuadOut, [this] {
    input_.EnabledFunc();
    showMoreSigns();
  });
}

void LevelInventory::Down_ARR_FUN() {
  Clip* content = part("PAN_MC/CONT_MC");
  if (!content || content->y() >= 0) return;
  input_.DisabledFunc();
  delays_.tween(*content, Axis::Y, content->y() + kPageStep, kScrollMs, Easing::QuadOut, [this] {
    input_.EnabledFunc();
    showMoreSigns();
  });
}

void LevelInventory::OBJECT_PROC_FUN() {
  tables_.GAME_Arr.clear();
  // Inserting in front lists the highest number first: marks on 2, 5 and 7 give 7, 5, 2. The order
  // in which the items were picked up is not restored.
  for (int n = 1; n < static_cast<int>(tables_.OBJECTTAKE_ARR.size()); ++n)
    if (tables_.OBJECTTAKE_ARR[static_cast<std::size_t>(n)] == 1) tables_.GAME_Arr.insert(tables_.GAME_Arr.begin(), n);
  OBJ_ARRANGE_FUN();
}

void LevelInventory::OBJ_ARRANGE_FUN() {
  for (std::size_t i = 0; i < tables_.GAME_Arr.size(); ++i) {
    Clip* md = icon(tables_.GAME_Arr[i]);
    Clip* slot = part("PAN_MC/CONT_MC/nn" + std::to_string(i));
    if (!md) continue;
    if (slot) md->setPosition(slot->x(), slot->y());
    // Arranging also deselects: a listed icon goes back to frame 1.
    md->stopAt(1);
  }
  showMoreSigns();
}

void LevelInventory::showMoreSigns() {
  const Clip* content = part("PAN_MC/CONT_MC");
  if (!content) return;
  // A y of -340 is page 1, counted from 0. With 9 items listed, 9 > 8 shows more_after; with 8 it
  // is hidden.
  const auto page = static_cast<long>(std::lround(-content->y() / kPageStep));
  const auto listed = static_cast<long>(tables_.GAME_Arr.size());
  if (Clip* after = part("PAN_MC/more_after")) after->setVisible(listed > (page + 1) * kSlotsPerPage);
  if (Clip* before = part("PAN_MC/more_before")) before->setVisible(page > 0 && listed > 0);
}

void LevelInventory::OBJ_ARRANGE_FUN1() { OBJ_ARRANGE_FUN(); }

void LevelInventory::SINGLE_OBJECT_PROC_FUN(Clip& container, const std::vector<ItemId>& items) {
  const Handler take(this, &LevelInventory::S_CLIP_FUN);
  for (ItemId n : items) {
    Clip* pickup = container.descendant(pickupName(n));
    if (!pickup) continue;
    if (progress_.itemTaken(n.number()) == true) {
      pickup->hide();
    } else {
      // S_CLIP_FUN identifies the tapped pickup by this property.
      pickup->setProp("num", static_cast<double>(n.number()));
      wireButton(pickup, take);  // visibility stays as the art draws it
    }
  }
}

void LevelInventory::S_CLIP_FUN(TapEvent& e) {
  Clip& pickup = e.current;
  const int n = pickup.integer("num");
  if (n < 1 || n >= static_cast<int>(tables_.OBJECTTAKE_ARR.size())) return;
  const Point finger = e.point;
  pickup.hide();
  // The mark has to be set before IN_WIN_OBJ_FUN, which checks whether the items an inspected one
  // revealed are taken.
  tables_.OBJECTTAKE_ARR[static_cast<std::size_t>(n)] = 1;
  window_.IN_WIN_OBJ_FUN();
  input_.DisabledFunc();
  auto& panel = tables_.GAME_Arr;
  // An item already listed keeps its place and is not entered twice.
  if (std::find(panel.begin(), panel.end(), n) == panel.end()) panel.insert(panel.begin(), n);
  Clip* called = part("called");
  if (called) {
    called->stopAt(n);
    const Point at = levelClip_.stageTransform().invert(finger);
    called->setPosition(at.x, at.y);
  }
  // The new item goes to slot 0, so the first page is brought back; its 200 ms end before the 500
  // ms flight does.
  if (Clip* content = part("PAN_MC/CONT_MC"))
    delays_.tween(*content, Axis::Y, 0, kBackToTopMs, Easing::QuadOut, [this] { showMoreSigns(); });
  // With no clip to fly, no tween would reach zoomfun1, and the input would stay disabled.
  if (!called) {
    zoomfun1();
    return;
  }
  // Both axes take equally long, and only the Y tween has the callback, so zoomfun1 runs once.
  delays_.tween(*called, Axis::X, kFlyTarget.x, kFlyMs, Easing::SineIn);
  delays_.tween(*called, Axis::Y, kFlyTarget.y, kFlyMs, Easing::SineIn, [this] { zoomfun1(); });
}

void LevelInventory::zoomfun1() {
  if (Clip* called = part("called")) called->setPosition(kCalledParked.x, kCalledParked.y);
  input_.EnabledFunc();
  OBJ_ARRANGE_FUN();
}

// Takes the item out of the list only; its mark in OBJECTTAKE_ARR is left as it is. An item not
// listed changes nothing.
void LevelInventory::OBJECT_SPLICE_FUN(int item) {
  const auto at = std::find(tables_.GAME_Arr.begin(), tables_.GAME_Arr.end(), item);
  if (at == tables_.GAME_Arr.end()) return;
  if (Clip* md = icon(item)) md->setPosition(kIconParked.x, kIconParked.y);
  tables_.GAME_Arr.erase(at);
  OBJ_ARRANGE_FUN();
}

void LevelInventory::pannalscontentclicks(TapEvent& e) {
  Clip& pressed = e.current;
  // Remembered on every press, also on one that deselects the icon.
  DUMMY_CLIP = pressed.weak_from_this();
  if (Clip* called = part("called")) called->stopAt(pressed.integer("id"));
  // Frame 1 is unselected, 2 selected. Selecting an icon resets the others, so at most one is
  // selected; pressing it again clears it.
  if (pressed.currentFrame() == 1) {
    pressed.stopAt(2);
    for (int n = 1; n <= config_.GAME_Total; ++n) {
      Clip* md = icon(n);
      if (md && md != &pressed) md->stopAt(1);
    }
  } else if (pressed.currentFrame() == 2) {
    pressed.stopAt(1);
  }

  // An inspectable item pressed while the window is closed opens the window instead of staying
  // selected; while it is open, the same press only selects, so the item can be used inside.
  window_.openFor(pressed);
}

}  // namespace lockroom
