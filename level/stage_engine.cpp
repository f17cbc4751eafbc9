/*
 * Turns declared level content into actions bound to clips. Set-up routines are queued per scene;
 * when one runs it finds the zoom view or clip it serves and binds its frames or labels, and the
 * clip's arrival on those does the rest. A stage chain advances by labels: an action either plays
 * on, jumps past a finished stage or stops and arms a spot, whose tap moves the clip to the next
 * label. Progress is carried in the level's flags, so a clip shown afresh finds its place again
 * from them. The bound actions hold references into the content, so the content must outlive the
 * bindings.
 */
#include "level/stage_engine.h"

#include <algorithm>
#include <string>
#include <variant>

#include "platform/runtime/report.h"

namespace lockroom {
namespace {

constexpr int kClosedFrame = 1;
// Frame 2 holds the open picture; arriving there binds the stage chain again.
constexpr int kOpenFrame = 2;

// View 3 is the clip "m3", with its closed picture in "m3_2" and its open one in "m3_1".
std::string zoomName(int view) { return "m" + std::to_string(view); }

}  // namespace

// Registration order matters, because a scene runs its routines in the order they were added: a
// scene's close-ups are set up before its staged clips, and those before its animations.
void StageEngine::declare(const LevelContent& content) {
  for (const CloseUp& closeUp : content.closeUps) addCloseUp(closeUp);
  for (const StagedClip& staged : content.stagedClips)
    addSceneRoutine(staged.scene, [this, &staged](Clip& container) {
      if (Clip* clip = partOf(container, staged.name)) bindStages(*clip, staged.chain);
    });
  for (const SceneAnimation& animation : content.animations)
    addSceneRoutine(animation.scene, [this, &animation](Clip& container) {
      if (Clip* clip = partOf(container, animation.animation.name))
        bindAnimation(*clip, animation.animation, animation.scene);
    });
  // A window is not tied to a scene, so its callback holds the engine itself. shared_from_this
  // needs an engine owned by a shared_ptr, which create() guarantees.
  for (const InspectWindow& window : content.windows)
    level_.window.setWindowContent(window.window, [self = shared_from_this(), &window](Clip& inner) {
      self->bindStages(inner, window.chain);
    });
}

// --- the level's fields ---

bool StageEngine::selected(ItemId item) const { return level_.inventory.selected(item.number()); }

void StageEngine::setFlag(FlagId flag) { level_.flags.setFlag(flag); }

void StageEngine::setDownClip(Clip* clip) { level_.scenes.setDownClip(clip); }

TaskScope& StageEngine::delays() { return level_.delays; }

Clip& StageEngine::levelClip() { return level_.levelClip; }

// Returns nullptr for a missing child, so callers test the result and leave out just that part.
// The report names the frame because a child may exist on some frames only.
Clip* StageEngine::partOf(Clip& parent, const std::string& name) {
  Clip* child = parent.child(name);
  if (!child)
    reportOnce("symbol \"" + parent.symbol().name + "\" (instance \"" + parent.name() + "\") has no child \"" + name +
               "\" on frame " + std::to_string(parent.currentFrame()));
  return child;
}

// The flag records that the view was freed, so redrawing the same look at a later set-up does not
// unlock it a second time. Without a flag there is nothing to free.
void StageEngine::freeZoomView(int scene, const FreedZoomView& freed) {
  if (freed.flag.none() || isSet(freed.flag)) return;
  setFlag(freed.flag);
  level_.scenes.unlockZoomView(scene, freed.view);
}

// The handler built here has no function: owner and name are what identify the wired one, so the
// name must be the one used when wiring.
void StageEngine::disarm(Clip& clip, const std::string& name) { unwireButton(clip, Handler(this, name, {})); }

// --- close-ups ---

void StageEngine::addCloseUp(const CloseUp& closeUp) {
  addSceneRoutine(closeUp.scene, [this, &closeUp](Clip& container) {
    Clip* zoom = partOf(container, zoomName(closeUp.view));
    if (!zoom) return;
    // The actions are stored on the clip itself, so a strong pointer here would make the clip keep
    // itself alive.
    std::weak_ptr<Clip> kept = zoom->weak_from_this();  // Z_<k>_CLIP<s>
    zoom->bindFrame(kClosedFrame, [this, &closeUp, kept] { closedAction(closeUp, kept); });
    zoom->bindFrame(kOpenFrame, [this, &closeUp, kept] { openAction(closeUp, kept); });
    if (!closeUp.ownLabels) return;
    // An ending with an empty clip name plays on the zoom view itself; one with a name is bound in
    // lookShown, on the look that contains it.
    if (closeUp.ending && closeUp.ending->clip.empty())
      bindEnding(*zoom, *closeUp.ending);  // its labels take the place of the solved look
    else
      zoom->bindLabel("a3", [this, &closeUp, kept] { solvedAction(closeUp, kept); });
  });
  // Added after the routine above, so the zoom view's labels are already bound when
  // continuedEnding moves it to the final page.
  if (closeUp.ending)
    addSceneRoutine(closeUp.scene, [this, &closeUp](Clip& container) { continuedEnding(closeUp, container); });
}

void StageEngine::addSceneRoutine(int scene, std::function<void(Clip&)> routine) {
  // The stored routine owns the engine, which keeps the plain `this` captured by the inner
  // routines valid. The container is looked up at each set-up, not kept.
  level_.scenes.addZoomShot(scene, [self = shared_from_this(), scene, routine = std::move(routine)] {
    if (Clip* container = self->level_.scenes.container(scene)) routine(*container);
  });
}

void StageEngine::closedAction(const CloseUp& closeUp, const std::weak_ptr<Clip>& kept) {
  auto zoom = kept.lock();
  if (!zoom) return;
  zoom->stopAt(kClosedFrame);
  if (closeUp.looks.empty()) return;
  // With its own labels the looks are labels of the zoom view itself; otherwise they belong to the
  // child "m<k>_2".
  Clip* closed = closeUp.ownLabels ? zoom.get() : partOf(*zoom, zoomName(closeUp.view) + "_2");
  if (!closed) return;
  const ClosedLook* shown = &closeUp.looks.front();
  // The last matching look wins, so looks are listed from earliest to latest progress. With looks
  // for no condition, flag A and flag B, and both flags set, the third is shown. If none matches,
  // the first one stays.
  for (const ClosedLook& look : closeUp.looks)
    if ((look.flag.none() && look.item.none()) || (!look.flag.none() && isSet(look.flag)) ||
        (!look.item.none() && isTaken(look.item)))
      shown = &look;
  closed->stopAt(shown->label);  // on the zoom view itself, that label's action runs now
  if (!closeUp.ownLabels)
    for (ItemId n : closeUp.drawn)
      if (isTaken(n))
        if (Clip* pickup = closed->descendant(pickupName(n))) pickup->hide();
  lookShown(closeUp, *shown, *closed);
}

// Runs after the closed picture has stopped on its look, so the parts searched for here are those
// of that look's frame.
void StageEngine::lookShown(const CloseUp& closeUp, const ClosedLook& look, Clip& closed) {
  if (look.shows) look.shows(*this, closed);
  if (look.animation)
    if (Clip* clip = partOf(closed, look.animation->name)) bindAnimation(*clip, *look.animation, closeUp.scene);
  if (!look.offers.empty()) level_.inventory.SINGLE_OBJECT_PROC_FUN(closed, look.offers);
  freeZoomView(closeUp.scene, look.frees);
  // The ending is bound only on the look that contains its clip; on other looks the lookup would
  // report a missing child.
  const auto& ending = closeUp.ending;
  if (ending && !ending->clip.empty() && look.label == ending->look)
    if (Clip* clip = partOf(closed, ending->clip)) bindEnding(*clip, *ending);
}

void StageEngine::solvedAction(const CloseUp& closeUp, const std::weak_ptr<Clip>& kept) {
  auto zoom = kept.lock();
  if (!zoom) return;
  zoom->stopAt("a3");
  // The solved picture still has the pick-ups drawn in, so those already taken are hidden at each
  // arrival.
  for (ItemId n : closeUp.drawn)
    if (isTaken(n))
      if (Clip* pickup = zoom->descendant(pickupName(n))) pickup->hide();
}

void StageEngine::openAction(const CloseUp& closeUp, const std::weak_ptr<Clip>& kept) {
  auto zoom = kept.lock();
  if (!zoom) return;
  zoom->stopAt(kOpenFrame);
  // Binding at each opening lets the chain start over from its first label and skip forward by the
  // flags.
  if (Clip* inner = partOf(*zoom, zoomName(closeUp.view) + "_1")) bindStages(*inner, closeUp.chain);
}

// A game continued after the ending has started ends inside the scene's set-up: the clip that
// plays it goes to its final page label at once rather than at the end of the step, so that
// continue finds the final page and stops there instead of starting play on it.
void StageEngine::continuedEnding(const CloseUp& closeUp, Clip& container) {
  // The dereference relies on addCloseUp adding this routine only for a close-up that has an
  // ending.
  const LevelEnding& ending = *closeUp.ending;
  Clip* zoom = container.child(zoomName(closeUp.view));
  // Uses child() rather than partOf(), as the close-up's own routine has already reported a
  // missing zoom view. A view that is not on its closed frame is left alone.
  if (!isSet(ending.started) || !zoom || zoom->currentFrame() != kClosedFrame) return;
  if (ending.clip.empty()) {
    zoom->stopAt(ending.finalPage);
    return;
  }
  Clip* closed = zoom->child(zoomName(closeUp.view) + "_2");
  // The closed picture goes to the ending's look first, because the clip is then looked up among
  // that look's children.
  if (closed) closed->stopAt(ending.look);
  Clip* clip = closed ? closed->child(ending.clip) : nullptr;
  // Only a clip shown afresh: one that is playing the ending already goes on with it.
  if (!clip || clip->currentFrame() != 1) return;
  // Bound before the move, so that arriving at the final page runs endingAction.
  bindEnding(*clip, ending);
  clip->stopAt(ending.finalPage);
}

// --- stages ---

void StageEngine::bindStages(Clip& clip, const StageChain& chain) {
  std::weak_ptr<Clip> kept = clip.weak_from_this();
  // Step i answers to chain.label(i). Only the index and a reference to the chain are captured, so
  // the chain must stay in place while the clip can still reach its labels.
  for (std::size_t i = 0; i < chain.steps.size(); ++i)
    clip.bindLabel(chain.label(i), [this, kept, &chain, i] { stageAction(kept, chain, i); });
}

void StageEngine::stageAction(const std::weak_ptr<Clip>& kept, const StageChain& chain, std::size_t index) {
  auto clip = kept.lock();
  if (!clip) return;
  const StageStep& step = chain.steps[index];
  if (const auto* animation = std::get_if<AnimationStep>(&step)) {
    // Input stays off while the animation plays; a later resting step switches it on again. The
    // flag is set at the start, so leaving halfway still counts the step as done.
    inputOff();
    if (!animation->flag.none()) setFlag(animation->flag);
    if (animation->clearsDown) setDownClip(nullptr);
    if (!animation->removes.none()) level_.inventory.OBJECT_SPLICE_FUN(animation->removes.number());
    return;  // plays on
  }
  const StageChain::Skip skip = chain.skipOf(index);
  // Finished stages are passed one after another: the label jumped to runs its own action, which
  // may skip again. Returning here keeps the clip from being pulled back to this step's label.
  if (!skip.flag.none() && isSet(skip.flag)) {
    clip->stopAt(skip.to);  // that label's action runs
    return;
  }
  clip->stopAt(chain.label(index));
  rest(*clip, step);
}

// The clip already stands on the step's label here, so the spots looked up are those of that
// frame. Kinds that wait for the player switch input on first, since an animation may have led
// here with input off.
void StageEngine::rest(Clip& clip, const StageStep& step) {
  std::weak_ptr<Clip> kept = clip.weak_from_this();
  std::visit(
      Overloaded{
          [&](const TapStep& s) {
            inputOn();
            if (Clip* spot = partOf(clip, s.spot))
              wireButton(*spot, handler(s.handler, [this, kept, name = s.handler, to = s.playFrom](TapEvent& e) {
                    // Disarmed before playing, so a second tap cannot start the same move again.
                    disarm(e.current, name);
                    if (auto c = kept.lock()) c->playFrom(to);
                  }));
          },
          [&](const SubViewEntryStep& s) {
            if (s.clearsDown) setDownClip(nullptr);
            inputOn();
            if (s.shows) s.shows(*this, clip);
            if (Clip* spot = partOf(clip, s.spot))
              wireButton(*spot, handler(s.handler, [this, kept, name = s.handler, to = s.subView](TapEvent& e) {
                    disarm(e.current, name);
                    auto c = kept.lock();
                    if (!c) return;
                    // Set before the clip moves, so Down backs out of the sub-view before it
                    // closes the close-up.
                    setDownClip(c.get());
                    c->stopAt(to);
                  }));
          },
          [&](const SubViewStep& s) {
            inputOn();
            if (!s.flag.none()) setFlag(s.flag);
          },
          [&](const UseStep& s) {
            inputOn();
            // Armed even when the spot is missing; only the wiring depends on the spot.
            const Handler use = level_.itemUse.armUse(s.item.number(), clip);
            if (Clip* spot = partOf(clip, s.spot)) wireButton(*spot, use);
          },
          [&](const OwnUseStep& s) {
            inputOn();
            if (Clip* spot = partOf(clip, s.spot))
              wireButton(*spot, level_.itemUse.ownUseHandler({s.handler, s.item, s.flag, kept, s.playFrom}));
          },
          [&](const FaceStep& s) {
            inputOn();
            if (s.arm) s.arm(*this, clip);
          },
          [&](const PlacementStep& s) {
            inputOn();
            place(clip, s);
          },
          [&](const AnimationStep&) {},
          [&](const LastStep& s) {
            inputOn();
            if (!s.reward.empty()) level_.inventory.SINGLE_OBJECT_PROC_FUN(clip, s.reward);
          },
          [&](const AutoCloseStep& s) {
            // Input stays as it is: the view may be one opened again after it closed itself.
            if (isSet(s.flag)) return;
            // Setting the flag now keeps the progress if the player leaves within the 300 ms; the
            // delayed call then sets it again. Without this, the flag waits for the delay.
            if (s.flagAtOnce) setFlag(s.flag);
            // The flag is set before DOWN_SET_FUN backs out, so a closed look redrawn by that step
            // already reads it.
            delays().after(kDelayMs, [this, flag = s.flag, on = s.inputOn] {
              setFlag(flag);
              if (on) inputOn();
              level_.scenes.DOWN_SET_FUN();
            });
          },
      },
      step);
}

// --- placement ---

void StageEngine::showPlaced(Clip& clip, const PlacementStep& placement) {
  // Two ways of marking: without item flags the shared hit table decides, with them each item's
  // own flag does.
  const std::size_t count = placement.items.size();
  if (placement.itemFlags.empty()) {
    const auto& placed = level_.tables.MHitArr;
    // The table counts from 1 and the items from 0. If placed[2] is 1 and items[1] is item 7,
    // marker "s7" goes to its frame 2.
    for (std::size_t l = 1; l < placed.size() && l <= count; ++l)
      if (placed[l] == 1)
        if (Clip* marker = partOf(clip, "s" + std::to_string(placement.items[l - 1].number()))) marker->stopAt(2);
    return;
  }
  // Here markers are numbered by position, not by item: the first pair drives "s1" and "t1".
  // Unplaced ones are hidden explicitly, so the drawing is right whatever was shown before.
  for (std::size_t i = 0; i < count && i < placement.itemFlags.size(); ++i) {
    const bool placed = isSet(placement.itemFlags[i]);
    for (const char* marker : {"s", "t"})
      if (Clip* m = partOf(clip, marker + std::to_string(i + 1))) placed ? m->show() : m->hide();
  }
}

void StageEngine::place(Clip& inner, const PlacementStep& placement) {
  // Drawn before arming, so a target opened again shows what was placed earlier.
  showPlaced(inner, placement);
  Clip* spot = partOf(inner, placement.spot);
  if (placement.itemFlags.empty()) {
    // Level 1: the target armed through the shared fields, the icon pressed last tried on it.
    level_.itemUse.armPlacement(inner);
    if (spot) wireButton(*spot, handler(placement.handler, [this](TapEvent&) { level_.itemUse.MultiFun(); }));
    return;
  }
  if (!spot) return;
  std::weak_ptr<Clip> kept = inner.weak_from_this();
  wireButton(*spot, handler(placement.handler, [this, kept, &placement](TapEvent& e) {  // with its check check_fun_1
    auto clip = kept.lock();
    if (!clip) return;
    bool all = true;
    for (std::size_t i = 0; i < placement.items.size() && i < placement.itemFlags.size(); ++i) {
      const ItemId item = placement.items[i];
      const FlagId flag = placement.itemFlags[i];
      // The selected item is placed only if its flag is still clear, so it is taken from the
      // inventory once.
      if (selected(item) && !isSet(flag)) {
        setFlag(flag);
        showPlaced(*clip, placement);
        level_.inventory.OBJECT_SPLICE_FUN(item.number());
      }
      // Reads the flag again after it may have been set above, so the tap that places the last
      // item also solves the target. With flags 1 and 2 of three set, placing the third item
      // leaves `all` true.
      all = all && isSet(flag);
    }
    if (!all) return;
    // The solved flag is recorded before play starts, and the sub-view is cleared so that Down no
    // longer backs out into it.
    setFlag(placement.flag);
    setDownClip(nullptr);
    disarm(e.current, placement.handler);
    clip->playFrom(placement.playFrom);
  }));
}

// --- closed-picture animations ---

void StageEngine::bindAnimation(Clip& clip, const ClosedAnimation& animation, int scene) {
  std::weak_ptr<Clip> kept = clip.weak_from_this();
  for (int l = 1; l <= 3; ++l)
    clip.bindLabel(sceneLabel(l), [this, kept, &animation, l, scene] { animationAction(kept, animation, l, scene); });
}

void StageEngine::animationAction(const std::weak_ptr<Clip>& kept, const ClosedAnimation& a, int label, int scene) {
  auto clip = kept.lock();
  if (!clip) return;
  switch (label) {
    case 1:
      // The own flag is tested before the trigger, because the trigger stays set after the
      // animation has played and would otherwise start it again.
      if (isSet(a.ownFlag)) {
        clip->stopAt("a3");
      } else if (isSet(a.triggerFlag)) {
        if (a.inputOffAtStart) inputOff();
        clip->playFrom("a2");
      } else {
        clip->stopAt("a1");
      }
      break;
    case 2:
      // Reached while playing and does not stop the clip. Recording the flag here, not at the end,
      // makes an interrupted animation show its end picture next time.
      inputOff();
      setFlag(a.ownFlag);
      break;
    default:
      // Reached both by playing through and by the jump from "a1", so input comes back on and the
      // offers are made in either case.
      clip->stopAt("a3");
      inputOn();
      if (!a.offers.empty()) level_.inventory.SINGLE_OBJECT_PROC_FUN(*clip, a.offers);
      freeZoomView(scene, a.frees);
      break;
  }
}

// --- the level's ending ---

void StageEngine::bindEnding(Clip& clip, const LevelEnding& ending) {
  std::weak_ptr<Clip> kept = clip.weak_from_this();
  // The captured pointer refers to a string inside `ending`, not to the loop variable, so it stays
  // valid as long as the ending does.
  for (const std::string* label : {&ending.decide, &ending.start, &ending.advertisement, &ending.finalPage})
    clip.bindLabel(*label, [this, kept, &ending, label] { endingAction(kept, ending, *label); });
}

void StageEngine::endingAction(const std::weak_ptr<Clip>& kept, const LevelEnding& e, const std::string& label) {
  auto clip = kept.lock();
  if (!clip) return;
  if (label == e.decide) {
    // An ending already started goes straight to its final page; otherwise the trigger starts it,
    // and with neither set the clip waits here for the next set-up.
    if (isSet(e.started)) {
      clip->stopAt(e.finalPage);
    } else if (isSet(e.trigger)) {
      inputOff();
      clip->playFrom(e.start);
    } else {
      clip->stopAt(e.decide);
    }
  } else if (label == e.start) {
    inputOff();
    // Recorded before winLevel, so a game continued from this point is recognised by
    // continuedEnding.
    setFlag(e.started);
    level_.ending.winLevel();
    // Played on from here: the scene set-up that follows the closing stops every zoom view, and
    // binding this label again runs this action once more.
    clip->play();
  } else if (label == e.advertisement) {
    clip->stopAt(e.advertisement);
    level_.ending.beginLevelEnd();
  } else {
    // The remaining bound label is the final page, reached by playing through or directly in a
    // continued game.
    clip->stopAt(e.finalPage);
    level_.ending.endToFinalPage(e.clearsRecord);
  }
}

}  // namespace lockroom
