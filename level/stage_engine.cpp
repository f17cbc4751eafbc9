#include "level/stage_engine.h"

#include <algorithm>
#include <string>

namespace lockroom {
namespace {

constexpr int kClosedFrame = 1;
constexpr int kOpenFrame = 2;

std::string stageLabel(const std::vector<StageStep>& steps, std::size_t index) {
  return steps[index].label.empty() ? "a" + std::to_string(index + 1) : steps[index].label;
}

}  // namespace

// --- step builders ---

StageStep tapStage(std::string spot, std::string handler, std::string playFrom) {
  StageStep s;
  s.kind = StageStep::Kind::Tap;
  s.spot = std::move(spot);
  s.handler = std::move(handler);
  s.to = std::move(playFrom);
  return s;
}

StageStep subViewEntryStage(std::string spot, std::string handler, std::string subView) {
  StageStep s = tapStage(std::move(spot), std::move(handler), std::move(subView));
  s.kind = StageStep::Kind::SubViewEntry;
  return s;
}

StageStep subViewStage(int flag) {
  StageStep s;
  s.kind = StageStep::Kind::SubView;
  s.flag = flag;
  return s;
}

StageStep itemUseStage(std::string spot, int item) {
  StageStep s;
  s.kind = StageStep::Kind::ItemUse;
  s.spot = std::move(spot);
  s.handler = "HitCheckFun";
  s.item = item;
  return s;
}

StageStep ownUseStage(std::string spot, std::string handler, int item, int flag, std::string playFrom) {
  StageStep s = itemUseStage(std::move(spot), item);
  s.kind = StageStep::Kind::OwnItemUse;
  s.handler = std::move(handler);
  s.flag = flag;
  s.to = std::move(playFrom);
  return s;
}

StageStep faceStage(std::function<void(Clip&)> arm) {
  StageStep s;
  s.kind = StageStep::Kind::Face;
  s.arm = std::move(arm);
  return s;
}

StageStep animationStage(int flag) {
  StageStep s;
  s.kind = StageStep::Kind::Animation;
  s.flag = flag;
  return s;
}

StageStep lastStage(std::vector<int> reward) {
  StageStep s;
  s.kind = StageStep::Kind::Last;
  s.reward = std::move(reward);
  return s;
}

StageStep autoCloseStage(int flag, bool inputOn, bool flagAtOnce) {
  StageStep s = lastStage();
  s.autoCloseFlag = flag;
  s.autoCloseInputOn = inputOn;
  s.autoCloseFlagAtOnce = flagAtOnce;
  s.keepsInput = true;
  return s;
}

// --- the level's fields ---

bool StageEngine::selected(int item) const { return level_.selected(item); }

void StageEngine::setFlag(int flag) {
  auto& flags = level_.HIT_ARR;
  if (flag >= 1 && static_cast<std::size_t>(flag) < flags.size()) flags[static_cast<std::size_t>(flag)] = 1;
}

void StageEngine::setZoom(int scene, int view, int value) {
  auto& complete = level_.COMPLETE_ARR;
  if (scene < 1 || static_cast<std::size_t>(scene) >= complete.size()) return;
  auto& row = complete[static_cast<std::size_t>(scene)];
  if (view >= 1 && static_cast<std::size_t>(view) < row.size()) row[static_cast<std::size_t>(view)] = value;
}

void StageEngine::setDownClip(Clip* clip) {
  level_.DOWN_CLIP = clip ? clip->weak_from_this() : std::weak_ptr<Clip>{};
}

void StageEngine::setHitParent(Clip* clip) {
  level_.HIT_PARENT_CLIP = clip ? clip->weak_from_this() : std::weak_ptr<Clip>{};
}

void StageEngine::setHitId(int item) { level_.HIT_ID = item; }

TaskScope& StageEngine::delays() { return level_.delays_; }

Clip& StageEngine::levelClip() { return *level_.GAME_LEVEL; }

ShellFlags& StageEngine::shellFlags() { return level_.flags(); }

Clip* StageEngine::mainClip() {
  // The level clip sits in StartGameMc, which sits in the main clip.
  Clip* start = levelClip().parent();
  return start ? start->parent() : nullptr;
}

void StageEngine::winLevel() {
  for (const char* arrow : {"LeftBtn", "RightBtn"})
    if (Clip* clip = levelClip().child(arrow)) clip->hide();
  shellFlags().LevelCompletbg = true;
}

void StageEngine::startEndOfLevelAd() {
  Clip* main = mainClip();
  if (Clip* nMc = main ? main->child("nMc") : nullptr) {
    nMc->show();
    nMc->stopAt("a2");  // its action prepares ADS_SUBCLIP
    if (Clip* ins = nMc->child("ins")) ins->playFrom("a2");
  }
}

void StageEngine::goToFinalPage() {
  inputOn();
  level_.REMOVE_LIST();
  levelClip().stopAt("FinalPage");
}

void StageEngine::arm(Clip& clip, const Handler& handler) {
  clip.setButtonLook(true);
  clip.addTap(handler);
}

void StageEngine::disarm(Clip& clip, const std::string& name) {
  clip.removeTap(Handler(this, name, {}));
  clip.setButtonLook(false);
}

// --- zoom views ---

void StageEngine::addZoomView(ZoomViewDecl decl) {
  auto view = std::make_shared<const ZoomViewDecl>(std::move(decl));
  addSceneRoutine(view->scene, [this, view](Clip& container) {
    Clip* zoom = container.child("m" + std::to_string(view->view));
    if (!zoom) return;
    std::weak_ptr<Clip> kept = zoom->weak_from_this();  // Z_<k>_CLIP<s>
    zoom->bindFrame(kClosedFrame, [this, view, kept] { closedAction(*view, kept); });
    zoom->bindFrame(kOpenFrame, [this, view, kept] { openAction(view, kept); });
    const bool ownSolved = std::any_of(view->actions.begin(), view->actions.end(),
                                       [](const auto& a) { return a.first == "a3"; });
    if (view->ownLabels && !ownSolved) zoom->bindLabel("a3", [this, view, kept] { solvedAction(*view, kept); });
    for (std::size_t i = 0; i < view->actions.size(); ++i)
      zoom->bindLabel(view->actions[i].first, [view, kept, i] {
        if (auto z = kept.lock()) view->actions[i].second(*z);
      });
  });
}

void StageEngine::addSceneRoutine(int scene, std::function<void(Clip&)> routine) {
  level_.addZoomShot(scene, [self = shared_from_this(), scene, routine = std::move(routine)] {
    if (Clip* container = self->levelClip().child("Clip" + std::to_string(scene))) routine(*container);
  });
}

void StageEngine::closedAction(const ZoomViewDecl& decl, const std::weak_ptr<Clip>& kept) {
  auto zoom = kept.lock();
  if (!zoom) return;
  zoom->stopAt(kClosedFrame);
  Clip* closed = decl.ownLabels ? zoom.get() : zoom->child("m" + std::to_string(decl.view) + "_2");
  if (!closed || decl.looks.empty()) return;
  const ClosedLook* shown = &decl.looks.front();
  for (const ClosedLook& look : decl.looks)
    if ((look.flag == 0 && look.item == 0) || (look.flag != 0 && isSet(look.flag)) ||
        (look.item != 0 && isTaken(look.item)))
      shown = &look;
  closed->stopAt(shown->label);  // on the zoom view itself, that label's action runs now
  if (decl.ownLabels) {
    if (shown->onShown) shown->onShown(*closed);
    return;
  }
  for (int n : decl.drawn)
    if (isTaken(n))
      if (Clip* pickup = closed->descendant("obj" + std::to_string(n) + "_0")) pickup->hide();
  if (shown->onShown) shown->onShown(*closed);
}

void StageEngine::solvedAction(const ZoomViewDecl& decl, const std::weak_ptr<Clip>& kept) {
  auto zoom = kept.lock();
  if (!zoom) return;
  zoom->stopAt("a3");
  for (int n : decl.drawn)
    if (isTaken(n))
      if (Clip* pickup = zoom->descendant("obj" + std::to_string(n) + "_0")) pickup->hide();
}

void StageEngine::openAction(const std::shared_ptr<const ZoomViewDecl>& decl, const std::weak_ptr<Clip>& kept) {
  auto zoom = kept.lock();
  if (!zoom) return;
  zoom->stopAt(kOpenFrame);
  Clip* inner = zoom->child("m" + std::to_string(decl->view) + "_1");
  if (!inner) return;
  // The steps live as long as their declaration.
  bindStages(*inner, std::shared_ptr<const std::vector<StageStep>>(decl, &decl->steps));
}

void StageEngine::bindStages(Clip& clip, std::shared_ptr<const std::vector<StageStep>> steps) {
  std::weak_ptr<Clip> kept = clip.weak_from_this();
  for (std::size_t i = 0; i < steps->size(); ++i)
    clip.bindLabel(stageLabel(*steps, i), [this, kept, steps, i] { stageAction(kept, *steps, i); });
}

void StageEngine::stageAction(const std::weak_ptr<Clip>& kept, const std::vector<StageStep>& steps, std::size_t index) {
  auto clip = kept.lock();
  if (!clip) return;
  const StageStep& step = steps[index];
  if (!step.resting()) {
    inputOff();
    if (step.flag != 0) setFlag(step.flag);
    if (step.clearsDown) setDownClip(nullptr);
    if (step.removes != 0) level_.OBJECT_SPLICE_FUN(step.removes);
    return;  // plays on
  }
  if (step.skipFlag != 0 && isSet(step.skipFlag) && !step.skipTo.empty()) {
    clip->stopAt(step.skipTo);  // that label's action runs
    return;
  }
  const std::string label = stageLabel(steps, index);
  clip->stopAt(label);
  rest(*clip, step);
}

void StageEngine::rest(Clip& clip, const StageStep& step) {
  if (step.clearsDown) setDownClip(nullptr);
  if (!step.keepsInput) inputOn();
  std::weak_ptr<Clip> kept = clip.weak_from_this();
  Clip* spot = step.spot.empty() ? nullptr : clip.child(step.spot);
  if (step.arm && step.kind != StageStep::Kind::Face) step.arm(clip);
  switch (step.kind) {
    case StageStep::Kind::Tap:
      if (spot)
        arm(*spot, handler(step.handler, [this, kept, name = step.handler, to = step.to](TapEvent& e) {
          disarm(e.current, name);
          if (auto c = kept.lock()) c->playFrom(to);
        }));
      break;
    case StageStep::Kind::SubViewEntry:
      if (spot)
        arm(*spot, handler(step.handler, [this, kept, name = step.handler, to = step.to](TapEvent& e) {
          disarm(e.current, name);
          auto c = kept.lock();
          if (!c) return;
          setDownClip(c.get());
          c->stopAt(to);
        }));
      break;
    case StageStep::Kind::SubView:
      if (step.flag != 0) setFlag(step.flag);
      break;
    case StageStep::Kind::ItemUse:
      setHitId(step.item);
      setHitParent(&clip);
      if (spot) arm(*spot, level_.HitCheckFun(step.item, clip));
      break;
    case StageStep::Kind::OwnItemUse:
      if (spot) arm(*spot, level_.ownUseHandler({step.handler, step.item, step.flag, kept, step.to}));
      break;
    case StageStep::Kind::Face:
      if (step.arm) step.arm(clip);
      break;
    case StageStep::Kind::Last:
      if (step.autoCloseFlag != 0) {
        if (isSet(step.autoCloseFlag)) break;
        const int flag = step.autoCloseFlag;
        const bool on = step.autoCloseInputOn;
        if (step.autoCloseFlagAtOnce) setFlag(flag);
        delays().after(kDelayMs, [this, flag, on] {
          setFlag(flag);
          if (on) inputOn();
          level_.DOWN_SET_FUN();
        });
        break;
      }
      if (!step.reward.empty()) level_.SINGLE_OBJECT_PROC_FUN(clip, step.reward);
      break;
    case StageStep::Kind::Animation:
      break;
  }
}

// --- closed-picture animations ---

void StageEngine::bindAnimation(Clip& clip, std::shared_ptr<const ClosedAnimation> animation) {
  std::weak_ptr<Clip> kept = clip.weak_from_this();
  const int labels = animation->endLabel == "a4" ? 4 : 3;
  for (int l = 1; l <= labels; ++l)
    clip.bindLabel("a" + std::to_string(l), [this, kept, animation, l] { animationAction(kept, *animation, l); });
}

void StageEngine::animationAction(const std::weak_ptr<Clip>& kept, const ClosedAnimation& a, int label) {
  auto clip = kept.lock();
  if (!clip) return;
  switch (label) {
    case 1:
      if (isSet(a.ownFlag)) {
        clip->stopAt(a.endLabel);
      } else if (isSet(a.triggerFlag)) {
        if (a.inputOffAtStart) inputOff();
        clip->playFrom("a2");
      } else {
        clip->stopAt("a1");
      }
      break;
    case 2:
      inputOff();
      setFlag(a.ownFlag);
      if (a.onStart) a.onStart();
      break;
    case 3:
      clip->stopAt("a3");
      if (a.inputOnAtRest) inputOn();
      if (a.onRest) a.onRest(*clip);
      break;
    default:
      clip->stopAt(a.endLabel);
      if (a.onEnd) a.onEnd();
      break;
  }
}

// --- wheel lock ---

std::vector<StageStep> StageEngine::wheelLockSteps(std::shared_ptr<const WheelLock> lock) {
  const int solved = lock->solvedFlag;
  return {subViewEntryStage("clickmc", lock->clickHandler, "a2").skipWhen(solved, "a4"),
          wheelFace(lock).skipWhen(solved, "a4"), animationStage(solved).clearingDown().removing(lock->retires),
          lastStage(lock->reward)};
}

StageStep StageEngine::wheelFace(std::shared_ptr<const WheelLock> lock) {
  return faceStage([this, lock](Clip& inner) {
    for (int i = 1; i <= lock->wheels; ++i) {
      Clip* wheel = inner.child("c" + std::to_string(i));
      if (!wheel) continue;
      wheel->setProp("num", static_cast<double>(i));
      wheel->stopAt(1);
      arm(*wheel, handler(lock->wheelHandler, [this, lock](TapEvent& e) { wheelTap(e.current, *lock); }));
    }
  });
}

void StageEngine::wheelTap(Clip& wheel, const WheelLock& lock) {
  const int positions = lock.positions > 0 ? lock.positions : wheel.totalFrames();
  wheel.stopAt(wheel.currentFrame() >= positions ? 1 : wheel.currentFrame() + 1);
  Clip* inner = wheel.parent();
  if (!inner) return;
  int right = 0;
  for (int i = 1; i <= lock.wheels; ++i) {
    const Clip* c = inner->child("c" + std::to_string(i));
    const auto at = static_cast<std::size_t>(i - 1);
    if (c && at < lock.answer.size() && c->currentFrame() == lock.answer[at] && isSet(lock.gateFlag)) ++right;
  }
  if (right != lock.wheels) return;
  for (int i = 1; i <= lock.wheels; ++i)
    if (Clip* c = inner->child("c" + std::to_string(i))) disarm(*c, lock.wheelHandler);
  inputOff();
  std::weak_ptr<Clip> kept = inner->weak_from_this();
  delays().after(lock.delayMs, [kept, from = lock.playFrom] {
    if (auto c = kept.lock()) c->playFrom(from);
  });
}

// --- order puzzle ---

StageStep StageEngine::orderFace(std::shared_ptr<OrderPuzzle> puzzle) {
  return faceStage([this, puzzle](Clip& inner) {
    puzzle->ORDER_COUNT = 0;
    puzzle->CLICK_COUNT = 0;
    for (int b = 1; b <= puzzle->buttons; ++b) {
      Clip* button = inner.child("c" + std::to_string(b));
      if (!button) continue;
      button->stopAt(1);
      button->setProp("num", static_cast<double>(b));
      arm(*button, handler(puzzle->clickHandler, [this, puzzle](TapEvent& e) { orderTap(e.current, *puzzle); }));
    }
  });
}

void StageEngine::orderTap(Clip& button, OrderPuzzle& puzzle) {
  inputOff();
  button.setFilters({puzzle.glow});
  puzzle.ORDER_CLIP = button.weak_from_this();
  std::weak_ptr<Clip> tapped = button.weak_from_this();
  delays().after(kDelayMs, [this, tapped] {  // checkFun, checkFun1, checkFun3
    inputOn();
    if (auto b = tapped.lock()) b->clearFilters();
  });
  ++puzzle.CLICK_COUNT;
  const auto at = static_cast<std::size_t>(puzzle.CLICK_COUNT - 1);
  if (at < puzzle.answer.size() && puzzle.answer[at] == button.integer("num") && isSet(puzzle.gateFlag))
    ++puzzle.ORDER_COUNT;
  const int length = static_cast<int>(puzzle.answer.size());
  if (puzzle.ORDER_COUNT != length || puzzle.CLICK_COUNT != length) return;
  Clip* inner = button.parent();
  if (!inner) return;
  for (int b = 1; b <= puzzle.buttons; ++b)
    if (Clip* c = inner->child("c" + std::to_string(b))) disarm(*c, puzzle.clickHandler);
  setFlag(puzzle.solvedFlag);
  if (puzzle.onSolved) puzzle.onSolved();
  inputOff();
  std::weak_ptr<Clip> kept = inner->weak_from_this();
  delays().after(kDelayMs, [kept, from = puzzle.playFrom] {
    if (auto c = kept.lock()) c->playFrom(from);
  });
}

}  // namespace lockroom
