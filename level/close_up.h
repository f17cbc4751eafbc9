#pragma once

// A level's content as declarations: each close-up (zoom view) is one record holding its
// completion rule, its start state, its closed looks, its stages and its ending, and from that
// one record the stage engine runs it, the level runtime completes and locks it, and the art
// check derives what the art must hold for it (content_art.cpp). A staged clip of a scene (a
// hotspot), a scene's animation and each inspect window are declared the same way.
//
// A zoom view m<k> of a scene container shows its closed look on "a1" and its inner clip m<k>_1
// on "a2"; the inner clip's labels are its stages. The closed looks are labels of the closed
// picture m<k>_2 (level 1) or of the zoom view itself (level 2, whose "a3" then hides the items
// taken).

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "level/flags_and_items.h"
#include "level/stage_steps.h"

namespace lockroom {

// One condition of a zoom view's completion.
struct ZoomCondition {
  enum class Kind { ItemTaken, FlagSet };
  Kind kind = Kind::ItemTaken;
  int number = 0;  // the item or the flag
};
inline ZoomCondition itemTaken(ItemId item) { return {ZoomCondition::Kind::ItemTaken, item.number()}; }
inline ZoomCondition flagSet(FlagId flag) { return {ZoomCondition::Kind::FlagSet, flag.number()}; }

// Zoom view `view` of the same scene, locked at a new game, freed once: `flag` records that it
// has been, and the scene's zoom views are made tappable again at once.
struct FreedZoomView {
  FlagId flag = {};
  int view = 0;
};

// A clip that plays once when its trigger flag is set and then stays at its end: "a1" decides,
// "a2" sets its own flag (input off), "a3" rests (input back on) and offers what it yields.
struct ClosedAnimation {
  std::string name = {};  // "rain"
  FlagId triggerFlag = {};
  FlagId ownFlag = {};
  bool inputOffAtStart = true;
  std::vector<ItemId> offers = {};  // pickups inside it, offered at its rest
  FreedZoomView frees = {};      // a zoom view freed at its rest
};

// The level's ending, on the clip that plays it: `decide` starts it once `trigger` is set,
// `start` wins the level (input off, `started` set, the side arrows gone), `advertisement`
// hands over to the app shell's end-of-level advertisement, and `finalPage` goes to the final
// page. A game continued after the start finds the final page at once, inside the scene set-up.
struct LevelEnding {
  FlagId trigger = {};
  FlagId started = {};
  // The clip that plays it: the child `clip` of the closed picture on the look `look` (level 1's
  // door), or the zoom view itself on its own labels when `clip` is empty.
  std::string clip = {};
  std::string look = {};
  std::string decide = "a1";
  std::string start = "a2";
  std::string advertisement = "a3";
  std::string finalPage = "a4";
  bool clearsRecord = false;  // the store is cleared before the final page is shown
};

// A look of the closed picture: shown when `flag` is set, or `item` taken (the last such look
// wins; a look with neither always holds); what comes with it once shown.
struct ClosedLook {
  ClosedLook(std::string l, FlagId f = {}) : label(std::move(l)), flag(f) {}

  std::string label;
  FlagId flag;
  ItemId item;
  std::optional<ClosedAnimation> animation;  // a child clip bound to play once
  std::vector<ItemId> offers;                // pickups in the look, offered
  FreedZoomView frees;
  ClipAction shows;                // drawn on it (markers of what has been placed)
  std::vector<std::string> shown;  // the children `shows` draws

  static ClosedLook whenTaken(std::string label, ItemId item) {
    ClosedLook look(std::move(label));
    look.item = item;
    return look;
  }
  ClosedLook playing(ClosedAnimation a) && {
    animation = std::move(a);
    return std::move(*this);
  }
  ClosedLook offering(std::vector<ItemId> items) && {
    offers = std::move(items);
    return std::move(*this);
  }
  ClosedLook freeing(FlagId recordFlag, int zoomView) && {
    frees = {recordFlag, zoomView};
    return std::move(*this);
  }
  ClosedLook drawing(ClipAction action, std::vector<std::string> children) && {
    shows = std::move(action);
    shown = std::move(children);
    return std::move(*this);
  }
};

// Zoom view `view` of scene `scene`, the whole of it.
struct CloseUp {
  CloseUp(int s, int k) : scene(s), view(k) {}

  // Complete (no longer tappable) once every condition holds.
  CloseUp& completeWhen(std::vector<ZoomCondition> all) {
    completion = std::move(all);
    return *this;
  }
  // Not tappable at a new game, until the content frees it.
  CloseUp& lockedAtStart() {
    locked = true;
    return *this;
  }
  CloseUp& closedLooks(std::vector<ClosedLook> l) {
    looks = std::move(l);
    return *this;
  }
  // The closed looks are labels of the zoom view itself, and its "a3" hides what has been taken.
  CloseUp& closedByOwnLabels() {
    ownLabels = true;
    return *this;
  }
  // Pickups obj<n>_0 drawn in the closed looks, hidden once taken.
  CloseUp& drawing(std::vector<ItemId> items) {
    drawn = std::move(items);
    return *this;
  }
  CloseUp& stages(std::vector<StageStep> steps) {
    chain.steps = std::move(steps);
    return *this;
  }
  CloseUp& stages(std::vector<StageStep> steps, std::vector<std::string> labels) {
    chain.steps = std::move(steps);
    chain.labels = std::move(labels);
    return *this;
  }
  CloseUp& endingTheLevel(LevelEnding e) {
    ending = std::move(e);
    return *this;
  }

  int scene = 0;
  int view = 0;
  std::vector<ZoomCondition> completion;
  bool locked = false;
  std::vector<ClosedLook> looks;  // empty: the closed look never changes and "a1" only stops
  bool ownLabels = false;         // false: the looks are labels of the closed picture m<k>_2
  std::vector<ItemId> drawn;
  StageChain chain;  // the inner clip's labels
  std::optional<LevelEnding> ending;
};

// A child of a scene container whose own labels are stages (a hotspot beside the zoom views).
struct StagedClip {
  int scene = 0;
  std::string name;  // "m6"
  StageChain chain;
};

// A child of a scene container that plays once (the tyre), bound at every set-up of the scene.
struct SceneAnimation {
  int scene = 0;
  ClosedAnimation animation;
};

// Inspect window w's inner clip in_<w>, a staged clip.
struct InspectWindow {
  int window = 0;
  StageChain chain;
};

// Everything a level declares on the stage engine. Each scene's set-up runs its close-ups in
// order, then its staged clips, then its animations.
struct LevelContent {
  std::vector<CloseUp> closeUps;
  std::vector<StagedClip> stagedClips;
  std::vector<SceneAnimation> animations;
  std::vector<InspectWindow> windows;

  const CloseUp* closeUp(int scene, int view) const;
  const InspectWindow* window(int w) const;
};

}  // namespace lockroom
