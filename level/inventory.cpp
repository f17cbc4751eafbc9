// The inventory panel as the level start needs it: icons prepared, scroll buttons armed, the
// panel laid out from the taken list, and an icon press selecting its item. Taking and using
// items come with the scenes' pickups and targets.

#include <algorithm>
#include <string>

#include "level/level.h"

namespace lockroom {
namespace {

constexpr double kPageStep = 340;       // four 85-pixel slots
constexpr double kLastPageAbove = -2690;  // scrolling up stops at -2720
constexpr int kScrollMs = 300;

}  // namespace

void Level::Inventrys_Fun() {
  const Handler press(this, &Level::pannalscontentclicks);
  for (int n = 1; n <= config_.GAME_Total; ++n) {
    Clip* md = icon(n);
    if (!md) continue;
    md->setProp("id", static_cast<double>(n));
    md->setButtonLook(true);
    md->addPress(press);  // selection reacts to the finger going down
  }
}

void Level::SCROLL_FUN() {
  wire(part("PAN_MC/Up_Arr"), Handler(this, &Level::Up_ARR_FUN));
  wire(part("PAN_MC/Down_Arr"), Handler(this, &Level::Down_ARR_FUN));
}

void Level::Up_ARR_FUN() {
  Clip* content = part("PAN_MC/CONT_MC");
  if (!content || content->y() <= kLastPageAbove) return;
  DisabledFunc();
  delays_.tween(*content, Axis::Y, content->y() - kPageStep, kScrollMs, Easing::QuadOut,
                [this] { EnabledFunc(); });
}

void Level::Down_ARR_FUN() {
  Clip* content = part("PAN_MC/CONT_MC");
  if (!content || content->y() >= 0) return;
  DisabledFunc();
  delays_.tween(*content, Axis::Y, content->y() + kPageStep, kScrollMs, Easing::QuadOut,
                [this] { EnabledFunc(); });
}

void Level::OBJECT_PROC_FUN() {
  GAME_Arr.clear();
  for (int n = 1; n < static_cast<int>(OBJECTTAKE_ARR.size()); ++n)
    if (OBJECTTAKE_ARR[static_cast<std::size_t>(n)] == 1) GAME_Arr.insert(GAME_Arr.begin(), n);
  OBJ_ARRANGE_FUN();
}

void Level::OBJ_ARRANGE_FUN() {
  for (std::size_t i = 0; i < GAME_Arr.size(); ++i) {
    Clip* md = icon(GAME_Arr[i]);
    Clip* slot = part("PAN_MC/CONT_MC/nn" + std::to_string(i));
    if (!md) continue;
    if (slot) md->setPosition(slot->x(), slot->y());
    md->stopAt(1);
  }
}

void Level::OBJ_ARRANGE_FUN1() { OBJ_ARRANGE_FUN(); }

void Level::pannalscontentclicks(TapEvent& e) {
  Clip& pressed = e.current;
  DUMMY_CLIP = pressed.weak_from_this();
  if (Clip* called = part("called")) called->stopAt(pressed.integer("id"));
  if (pressed.currentFrame() == 1) {
    pressed.stopAt(2);
    for (int n = 1; n <= config_.GAME_Total; ++n) {
      Clip* md = icon(n);
      if (md && md != &pressed) md->stopAt(1);
    }
  } else if (pressed.currentFrame() == 2) {
    pressed.stopAt(1);
  }
  // Still to come with the inspect window: an inspectable item (GME_IN_WIN_ARR) pressed while
  // the window stands at "empty" is deselected and opens the window on its frame, with
  // CloseBtn shown; level 1 first puts its armed target aside (TEMP_HIT_PARENT_CLIP).
}

}  // namespace lockroom
