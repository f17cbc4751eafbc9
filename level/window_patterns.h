#pragma once

// What an inspect window's inner clip does, told as data: every window follows one of three
// patterns, so a level declares each window by its values and the level runtime runs them
// (Level::setWindowPattern).
//
//   Viewed:              "a1" rests and sets a flag.
//   Tapped open:         "a1" rests with a tap spot; the tap sets the flag and plays "a2"
//                        (input off) on to "a3", which rests and offers the revealed items.
//   Worked with an item: as Tapped open, with a use of an item on the use spot.
//
// A window may chain steps: step i rests on "a<2i-1>", animates from "a<2i>", and the last
// resting label "a<2n+1>" ends it. A resting label whose step's flag is already set moves on at
// once, so a finished window opens on its last view.

#include <string>
#include <vector>

namespace lockroom {

struct WindowStep {
  enum class Kind {
    Tap,        // a tap on the spot sets the flag, disarms the spot and plays the animation label
    OwnUse,     // level 2's own handler: the item selected and the flag clear
    SharedUse,  // level 1's HitCheckFun on the inner clip; the animation label sets the flag
  };
  Kind kind = Kind::Tap;
  std::string spot;     // the inner clip's child that takes the tap: clickmc, clickmc1, hitMc
  int flag = 0;
  int item = 0;         // the item a use wants
  std::string handler;  // the tap handler's name; a shared use goes through HitCheckFun
  // The use lets the inner clip play on from the resting frame instead of from the animation
  // label (level 2 window 1's second use); the animation label must follow it directly.
  bool playOnFromRest = false;
};

struct WindowPattern {
  int window = 0;
  // Names of the inner clip's frame actions on "a1", "a2", ...: one per label, so 1 for a Viewed
  // window and 2 * steps + 1 otherwise.
  std::vector<std::string> actions;
  int viewedFlag = 0;  // Viewed: the flag "a1" sets every time it is shown
  std::vector<WindowStep> steps;
  std::vector<int> revealed;  // pickups obj<n>_0 offered at the last resting label

  // The inner clip's label count the pattern drives.
  int labelCount() const { return 2 * static_cast<int>(steps.size()) + 1; }
};

inline WindowStep tapStep(std::string spot, int flag, std::string handler) {
  return {WindowStep::Kind::Tap, std::move(spot), flag, 0, std::move(handler), false};
}
inline WindowStep ownUseStep(int item, int flag, std::string handler, bool playOnFromRest = false) {
  return {WindowStep::Kind::OwnUse, "hitMc", flag, item, std::move(handler), playOnFromRest};
}
inline WindowStep sharedUseStep(int item, int flag) {
  return {WindowStep::Kind::SharedUse, "hitMc", flag, item, "HitCheckFun", false};
}

inline WindowPattern viewedWindow(int window, std::string action, int flag) {
  return {window, {std::move(action)}, flag, {}, {}};
}

}  // namespace lockroom
