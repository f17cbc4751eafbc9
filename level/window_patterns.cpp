// The three patterns of an inspect window's inner clip, written once: resting labels that move
// past finished steps or arm their spot, animation labels that switch input off, and the last
// resting label that switches input on and offers what the window reveals.

#include <memory>
#include <string>

#include "level/level.h"

namespace lockroom {
namespace {

std::string restLabel(std::size_t step) { return sceneLabel(static_cast<int>(2 * step + 1)); }
std::string animationLabel(std::size_t step) { return sceneLabel(static_cast<int>(2 * step + 2)); }

}  // namespace

void Level::setWindowPattern(const WindowPattern& pattern) {
  auto shared = std::make_shared<const WindowPattern>(pattern);
  setWindowContent(pattern.window, [this, shared](Clip& inner) { bindWindowPattern(inner, shared); });
}

void Level::setFlag(int f) {
  if (f >= 1 && f < static_cast<int>(HIT_ARR.size())) HIT_ARR[static_cast<std::size_t>(f)] = 1;
}

void Level::bindWindowPattern(Clip& inner, const std::shared_ptr<const WindowPattern>& pattern) {
  Clip* clip = &inner;  // the actions are the inner clip's own, so they never outlive it
  if (pattern->steps.empty()) {
    inner.bindLabel("a1", [this, clip, flag = pattern->viewedFlag] {
      clip->stopAt("a1");
      setFlag(flag);
      EnabledFunc();
    });
    return;
  }
  // Bound in label order, "a1" first; the inner clip stands on "a1", whose action runs once
  // every label is bound.
  for (std::size_t i = 0; i <= pattern->steps.size(); ++i) {
    inner.bindLabel(restLabel(i), [this, clip, pattern, i] { windowRest(*clip, *pattern, i); });
    if (i < pattern->steps.size())
      inner.bindLabel(animationLabel(i), [this, pattern, i] { windowAnimation(*pattern, i); });
  }
}

void Level::windowRest(Clip& inner, const WindowPattern& pattern, std::size_t step) {
  inner.stopAt(restLabel(step));
  EnabledFunc();
  if (step == pattern.steps.size()) {
    if (!pattern.revealed.empty()) SINGLE_OBJECT_PROC_FUN(inner, pattern.revealed);
    return;
  }
  const WindowStep& s = pattern.steps[step];
  // A step already done: on to the next resting label, whose action runs now.
  if (isFlagSet(s.flag)) {
    inner.stopAt(restLabel(step + 1));
    return;
  }
  armWindowStep(inner, s, animationLabel(step));
}

void Level::windowAnimation(const WindowPattern& pattern, std::size_t step) {
  DisabledFunc();
  // Level 1's shared form leaves the flag to the animation it plays into.
  const WindowStep& s = pattern.steps[step];
  if (s.kind == WindowStep::Kind::SharedUse) setFlag(s.flag);
}

void Level::armWindowStep(Clip& inner, const WindowStep& step, const std::string& animation) {
  Clip* spot = inner.child(step.spot);
  if (!spot) return;
  switch (step.kind) {
    case WindowStep::Kind::Tap: {
      std::weak_ptr<Clip> target = inner.weak_from_this();
      wire(spot, Handler(this, step.handler,
                         [this, target, flag = step.flag, name = step.handler, animation](TapEvent& e) {
                           auto clip = target.lock();
                           if (!clip || isFlagSet(flag)) return;
                           setFlag(flag);
                           e.current.removeTap(Handler(this, name, {}));
                           e.current.setButtonLook(false);
                           clip->playFrom(animation);  // its action switches input off
                         }));
      break;
    }
    case WindowStep::Kind::OwnUse:
      wire(spot, ownUseHandler({step.handler, step.item, step.flag, inner.weak_from_this(),
                                step.playOnFromRest ? std::string{} : animation}));
      break;
    case WindowStep::Kind::SharedUse:
      HIT_ID = step.item;
      HIT_PARENT_CLIP = inner.weak_from_this();
      wire(spot, HitCheckFun(step.item, inner));
      break;
  }
}

}  // namespace lockroom
