#pragma once

// The step kinds of a staged clip (a close-up's inner clip, an inspect window's inner clip, a
// scene's hotspot): one record per kind, holding only what that kind uses. A chain of steps is
// bound to the clip's labels "a1", "a2", ... in order; the stage engine runs them.
//
// A resting step knows when it is done, so nobody writes its skip by hand: it is done once the
// flag it sets itself is set (a use with its own handler, a puzzle that sets its solved flag),
// or else the flag of the first animation after it. A done step stops at the label after that
// animation instead of resting.

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "level/flags_and_items.h"

namespace lockroom {

class Clip;
class StageEngine;

// What a step of the content's own does to its clip, on the engine of the running level.
using ClipAction = std::function<void(StageEngine& engine, Clip& clip)>;

// Resting: the spot un-arms itself and the clip plays on from `playFrom`.
struct TapStep {
  std::string spot;     // clickmc, clickmc1
  std::string handler;  // the tap handler's name on the spot
  std::string playFrom;
};

// Resting: the spot un-arms itself, sets DOWN_CLIP and the clip stops at the sub-view.
struct SubViewEntryStep {
  std::string spot;
  std::string handler;
  std::string subView;
  bool clearsDown = false;  // DOWN_CLIP cleared on arrival
  ClipAction shows;         // drawn before the spot is armed (markers of what has been placed)
  std::vector<std::string> shown;  // the children `shows` draws, for the art check

  SubViewEntryStep clearingDown() && {
    clearsDown = true;
    return std::move(*this);
  }
  SubViewEntryStep showing(ClipAction action, std::vector<std::string> children) && {
    shows = std::move(action);
    shown = std::move(children);
    return std::move(*this);
  }
};

// Resting: a sub-view whose showing sets `flag` (a clue seen).
struct SubViewStep {
  FlagId flag;
};

// Resting: level 1's shared use: `spot` armed with HitCheckFun for `item`; the clip plays on
// from the next frame, whose animation sets the use's flag.
struct UseStep {
  std::string spot;
  ItemId item;
};

// Resting: a use with its own handler (HITFUN21, bootele_fun, ...): with `item` selected and
// `flag` clear it sets the flag, takes the item out and plays on from `playFrom` (from where the
// clip stands when empty).
struct OwnUseStep {
  std::string spot;
  std::string handler;
  ItemId item;
  FlagId flag;
  std::string playFrom;
};

// Resting: a puzzle's face; `arm` sets up its pieces.
struct FaceStep {
  ClipAction arm;
  std::vector<std::string> pieces;  // the children `arm` works with, for the art check
  FlagId solvedFlag = {};           // set by the puzzle itself; none: by the animation after it
};

// Resting: a target that takes several items in either order, each once; once every item is
// on it, the clip plays on.
struct PlacementStep {
  std::string spot = {};
  std::string handler = {};     // callfun, HITFUN23
  std::vector<ItemId> items = {};  // in the order of their markers
  // Level 2: the flag each placed item sets, and `flag` once every one is placed; the clip then
  // plays on from `playFrom`. None (level 1): the record's MHitArr and Folwercount keep the
  // progress (Level::MultiFun) and the clip plays on from its next frame.
  std::vector<FlagId> itemFlags = {};
  FlagId flag = {};
  std::string playFrom = {};
};

// Passed while playing: input off, `flag` set.
struct AnimationStep {
  FlagId flag = {};
  bool clearsDown = false;  // DOWN_CLIP cleared on arrival
  ItemId removes = {};      // the item that has served leaves the inventory on arrival

  AnimationStep clearingDown() && {
    clearsDown = true;
    return std::move(*this);
  }
  AnimationStep removing(ItemId item) && {
    removes = item;
    return std::move(*this);
  }
};

// Resting, last: `reward` offered.
struct LastStep {
  std::vector<ItemId> reward;
};

// Resting, last: the view closes itself 300 ms after it rests here while `flag` is 0, and sets
// it; input is left as it is (the view may be opened again after).
struct AutoCloseStep {
  FlagId flag;
  bool inputOn = true;      // input back on at the closing
  // The flag is set on arrival rather than at the closing, so that a game saved in between
  // still knows the view has done its part.
  bool flagAtOnce = false;
};

using StageStep = std::variant<TapStep, SubViewEntryStep, SubViewStep, UseStep, OwnUseStep, FaceStep, PlacementStep,
                               AnimationStep, LastStep, AutoCloseStep>;

inline bool resting(const StageStep& step) { return !std::holds_alternative<AnimationStep>(step); }

// The steps of one staged clip, on its labels.
struct StageChain {
  std::vector<StageStep> steps;
  // The labels of the steps, in order; empty: "a1" .. "a<n>".
  std::vector<std::string> labels;

  std::string label(std::size_t index) const;
  // Resting step `index` is done once `flag` is set, and then stops at `to` instead.
  struct Skip {
    FlagId flag;
    std::string to;
    bool operator==(const Skip&) const = default;
  };
  Skip skipOf(std::size_t index) const;
};

inline TapStep tapStage(std::string spot, std::string handler, std::string playFrom) {
  return {std::move(spot), std::move(handler), std::move(playFrom)};
}
inline SubViewEntryStep subViewEntryStage(std::string spot, std::string handler, std::string subView) {
  return {std::move(spot), std::move(handler), std::move(subView), false, {}, {}};
}
inline SubViewStep subViewStage(FlagId flag) { return {flag}; }
inline UseStep itemUseStage(std::string spot, ItemId item) { return {std::move(spot), item}; }
inline OwnUseStep ownUseStage(std::string spot, std::string handler, ItemId item, FlagId flag, std::string playFrom) {
  return {std::move(spot), std::move(handler), item, flag, std::move(playFrom)};
}
inline FaceStep faceStage(ClipAction arm, std::vector<std::string> pieces = {}, FlagId solvedFlag = {}) {
  return {std::move(arm), std::move(pieces), solvedFlag};
}
inline AnimationStep animationStage(FlagId flag = {}) { return {flag, false, {}}; }
inline LastStep lastStage(std::vector<ItemId> reward = {}) { return {std::move(reward)}; }
inline AutoCloseStep autoCloseStage(FlagId flag, bool inputOn = true, bool flagAtOnce = false) {
  return {flag, inputOn, flagAtOnce};
}

// One visitor of a step out of a lambda per kind.
template <class... Fns>
struct Overloaded : Fns... {
  using Fns::operator()...;
};
// Written out for clang before 17, which does not deduce an aggregate's arguments by itself.
template <class... Fns>
Overloaded(Fns...) -> Overloaded<Fns...>;

// "c1" .. "c<n>", the pieces of a lock or a puzzle.
std::vector<std::string> numberedNames(const std::string& prefix, int count);

}  // namespace lockroom
