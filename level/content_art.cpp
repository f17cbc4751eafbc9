/*
 * Turns a level's declared content into requirements on its art. declareContentArt walks the
 * close-ups, staged clips and scene animations, opens a requirement for each clip's path, has
 * Numbers check the flags and items named, and adds the labels, frames and children the
 * declaration relies on. No art is read here: the functions only record into the ArtRequirements
 * passed in, and a wrong number, scene or view is recorded as a declaration problem on the clip
 * concerned. childOn hands back the child's own requirement, so a nested clip is described by
 * passing that result on.
 */
#include "level/content_art.h"

#include <variant>

namespace lockroom {
namespace {

std::string pickup(ItemId item) { return pickupName(item); }

// Every flag and item a declaration names must be one of its level's: one that is not is a
// problem of the declaration, reported at the clip that declares it.
class Numbers {
 public:
  Numbers(const LevelConfig& level, ClipRequirement& at) : level_(level), at_(at) {}

  void flag(FlagId f) { declared(f, level_.declaredFlags); }
  // None (0) means that no flag is named and passes; a negative number is not none and is still
  // reported.
  void optionalFlag(FlagId f) {
    if (!f.none()) flag(f);
  }
  void item(ItemId i) { declared(i, level_.GAME_Total); }
  void optionalItem(ItemId i) {
    if (!i.none()) item(i);
  }
  void items(const std::vector<ItemId>& list) {
    for (ItemId i : list) item(i);
  }

  // Trigger and own flag are mandatory, so one left at none is reported; only the freed flag may
  // be none.
  void animation(const ClosedAnimation& a) {
    flag(a.triggerFlag);
    flag(a.ownFlag);
    items(a.offers);
    optionalFlag(a.frees.flag);
  }

  // The visitor has one lambda per step type and no catch-all, so a step type added to the variant
  // does not compile until it is handled here.
  void chain(const StageChain& chain) {
    for (const StageStep& step : chain.steps)
      std::visit(Overloaded{
                     [](const TapStep&) {},
                     [](const SubViewEntryStep&) {},
                     [&](const SubViewStep& s) { optionalFlag(s.flag); },
                     [&](const UseStep& s) { item(s.item); },
                     [&](const OwnUseStep& s) {
                       item(s.item);
                       flag(s.flag);
                     },
                     [&](const FaceStep& s) { optionalFlag(s.solvedFlag); },
                     [&](const PlacementStep& s) {
                       items(s.items);
                       for (FlagId f : s.itemFlags) flag(f);
                       optionalFlag(s.flag);
                     },
                     [&](const AnimationStep& s) {
                       optionalFlag(s.flag);
                       optionalItem(s.removes);
                     },
                     [&](const LastStep& s) { items(s.reward); },
                     [&](const AutoCloseStep& s) { flag(s.flag); },
                 },
                 step);
  }

  void closeUp(const CloseUp& c) {
    // The condition holds a bare number whose meaning depends on its kind: 7 with ItemTaken is
    // checked as item 7, with another kind as flag 7.
    for (const ZoomCondition& condition : c.completion)
      condition.kind == ZoomCondition::Kind::ItemTaken ? item(ItemId(condition.number))
                                                       : flag(FlagId(condition.number));
    for (const ClosedLook& look : c.looks) {
      optionalFlag(look.flag);
      optionalItem(look.item);
      items(look.offers);
      optionalFlag(look.frees.flag);
      if (look.animation) animation(*look.animation);
    }
    items(c.drawn);
    chain(c.chain);
    if (c.ending) {
      flag(c.ending->trigger);
      flag(c.ending->started);
    }
  }

 private:
  template <class Kind>
  void declared(NumberOf<Kind> n, int count) {
    // Numbers count from 1, so with a count of 5, 1 and 5 pass while 0 and 6 are reported. None is
    // 0 and fails too, which is why the optional variants filter it out first.
    if (n.number() < 1 || n.number() > count)
      at_.declarationProblem(describe(n) + " is not one of " + level_.className + "'s " + Kind::kWord + "s (1 to " +
                             std::to_string(count) + ")");
  }

  // Both are references: a Numbers must not outlive the level or the clip requirement, and is used
  // here as a temporary for one call.
  const LevelConfig& level_;
  ClipRequirement& at_;
};

// The offered pickups are required on a3 alone, not on a1 or a2.
void declareAnimationArt(ClipRequirement& clip, const ClosedAnimation& animation) {
  clip.labels({"a1", "a2", "a3"});
  for (ItemId n : animation.offers) clip.childOn("a3", pickup(n));
}

// The caller picks the clip that carries these four labels: the close-up itself or the ending's
// own clip.
void declareEndingArt(ClipRequirement& clip, const LevelEnding& ending) {
  for (const std::string* label : {&ending.decide, &ending.start, &ending.advertisement, &ending.finalPage})
    clip.label(*label);
}

// What shows with a look, on the clip whose label the look is.
void declareLookArt(ClipRequirement& closed, const ClosedLook& look) {
  closed.label(look.label);
  for (const std::string& name : look.shown) closed.childOn(look.label, name);
  if (look.animation) declareAnimationArt(closed.childOn(look.label, look.animation->name), *look.animation);
  for (ItemId n : look.offers) closed.childOn(look.label, pickup(n));
}

// View 2 of scene 1 gives a path ending in "/Clip1/m2". Its chain lies in the child m2_1 on frame
// 2, and its closed looks in the child m2_2 on frame 1, unless ownLabels puts the looks on m2
// itself.
void declareCloseUpArt(ArtRequirements& need, const LevelConfig& level, const CloseUp& c) {
  const std::string k = std::to_string(c.view);
  const std::string scene = level.clipPath + "@" + sceneLabel(c.scene) + "/Clip" + std::to_string(c.scene);
  ClipRequirement& zoom = need.clip(scene + "/m" + k).ownedBy(closeUpName(level, c));
  if (c.scene < 1 || c.scene > level.sceneCount())
    zoom.declarationProblem("scene " + std::to_string(c.scene) + " is not one of " + level.className +
                            "'s scenes (1 to " + std::to_string(level.sceneCount()) + ")");
  if (c.view < 1) zoom.declarationProblem("zoom view " + k + " does not exist (zoom views count from 1)");
  Numbers(level, zoom).closeUp(c);
  zoom.label("a1", 1).label("a2", 2);
  ClipRequirement& closed = c.ownLabels ? zoom : zoom.childOn(1, "m" + k + "_2");
  for (const ClosedLook& look : c.looks) declareLookArt(closed, look);
  // Level 1 hides the taken pickups in whichever look shows, level 2 on its solved look "a3".
  const std::string drawnOn = c.ownLabels ? "a3" : (c.looks.empty() ? "" : c.looks.back().label);
  // Without a look there is no label to name, so the pickup is required of the clip as a whole.
  for (ItemId n : c.drawn) drawnOn.empty() ? closed.child(pickup(n)) : closed.childOn(drawnOn, pickup(n));
  // An ending without a clip of its own puts its four labels on the close-up clip, and a3 is then
  // not asked for separately.
  if (c.ownLabels && !(c.ending && c.ending->clip.empty())) zoom.label("a3");
  if (c.ending) {
    if (c.ending->clip.empty())
      declareEndingArt(zoom, *c.ending);
    else
      declareEndingArt(closed.childOn(c.ending->look, c.ending->clip), *c.ending);
  }
  declareChainArt(zoom.childOn(2, "m" + k + "_1"), c.chain);
}

}  // namespace

std::string closeUpName(const LevelConfig& level, const CloseUp& closeUp) {
  return "close-up m" + std::to_string(closeUp.view) + " of scene " + std::to_string(closeUp.scene) + " of " +
         level.className;
}

// Numbers is local to this file; this gives other files the same check for a chain.
void declareChainNumbers(ClipRequirement& clip, const LevelConfig& level, const StageChain& chain) {
  Numbers(level, clip).chain(chain);
}

// What a step shows is required on that step's own label, chain.label(i). Flag and item numbers
// are not checked here, so a caller also needs declareChainNumbers or Numbers.
void declareChainArt(ClipRequirement& clip, const StageChain& chain) {
  for (std::size_t i = 0; i < chain.steps.size(); ++i) {
    const std::string label = chain.label(i);
    // The clip stands on its frame 1 as the chain is bound, and the first label's action runs.
    if (i == 0)
      clip.label(label, 1);
    else
      clip.label(label);
    const auto on = [&](const std::string& name) { clip.childOn(label, name); };
    std::visit(Overloaded{
                   [&](const TapStep& s) {
                     on(s.spot);
                     // Asked for without a test for empty, unlike in OwnUseStep and PlacementStep:
                     // a tap step has to name its label.
                     clip.label(s.playFrom);
                   },
                   [&](const SubViewEntryStep& s) {
                     on(s.spot);
                     clip.label(s.subView);
                     // These children are required on the step's label, not on the subView label.
                     for (const std::string& name : s.shown) on(name);
                   },
                   [&](const SubViewStep&) {},
                   [&](const UseStep& s) {
                     // Only a use that opens the chain fixes a frame: its own label is on frame 1,
                     // so the next step's must be on frame 2. A later use leaves the position
                     // open.
                     on(s.spot);
                     // The use plays on from the frame after the one it rests on.
                     if (i == 0 && chain.steps.size() > 1) clip.label(chain.label(1), 2);
                   },
                   [&](const OwnUseStep& s) {
                     on(s.spot);
                     if (!s.playFrom.empty()) clip.label(s.playFrom);
                   },
                   [&](const FaceStep& s) {
                     for (const std::string& name : s.pieces) on(name);
                   },
                   [&](const PlacementStep& s) {
                     on(s.spot);
                     if (!s.playFrom.empty()) clip.label(s.playFrom);
                     for (std::size_t n = 1; n <= s.items.size(); ++n) {
                       // Without item flags a piece is named by its item number and needs two
                       // frames; with them, pieces are named by position. Items 7 and 9 need s7
                       // and s9 in the first case, and s1, t1, s2 and t2 in the second.
                       if (s.itemFlags.empty()) {
                         clip.childOn(label, "s" + std::to_string(s.items[n - 1].number())).frames(2);
                       } else {
                         on("s" + std::to_string(n));
                         on("t" + std::to_string(n));
                       }
                     }
                   },
                   [&](const AnimationStep&) {},
                   [&](const LastStep& s) {
                     for (ItemId n : s.reward) on(pickup(n));
                   },
                   [&](const AutoCloseStep&) {},
               },
               chain.steps[i]);
  }
}

void declareContentArt(ArtRequirements& need, const LevelConfig& level) {
  if (!level.content) return;
  const LevelContent& content = *level.content;
  // declareCloseUpArt builds the same path by itself, so the two have to change together.
  const auto scene = [&](int s) { return level.clipPath + "@" + sceneLabel(s) + "/Clip" + std::to_string(s); };
  for (const CloseUp& c : content.closeUps) declareCloseUpArt(need, level, c);
  for (const StagedClip& staged : content.stagedClips) {
    ClipRequirement& clip = need.clip(scene(staged.scene) + "/" + staged.name)
                                .ownedBy(staged.name + " of scene " + std::to_string(staged.scene) + " of " +
                                         level.className);
    Numbers(level, clip).chain(staged.chain);
    // A staged clip carries the chain's labels itself, while a close-up has them on an inner clip.
    declareChainArt(clip, staged.chain);
  }
  for (const SceneAnimation& a : content.animations) {
    ClipRequirement& clip = need.clip(scene(a.scene) + "/" + a.animation.name)
                                .ownedBy(a.animation.name + " of scene " + std::to_string(a.scene) + " of " +
                                         level.className);
    Numbers(level, clip).animation(a.animation);
    declareAnimationArt(clip, a.animation);
  }
}

}  // namespace lockroom
