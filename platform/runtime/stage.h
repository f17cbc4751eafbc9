#pragma once

// The stage: the root of the display tree, the place every step of the game runs through, and
// the hit test. One thread runs everything; a "step" is one input event, one timer, delay or
// tween completion, or one frame tick. Actions deferred by rule 3 of the timeline run at the end
// of the outermost step.

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/runtime/clip.h"
#include "platform/runtime/faults.h"
#include "platform/runtime/geometry.h"

namespace lockroom {

class Stage {
 public:
  Stage() = default;
  ~Stage();
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  void setRoot(Clip::Ptr root);
  Clip* root() const { return root_.get(); }

  // Runs fn as one step, then (if it is the outermost) every deferred action. An exception from
  // fn ends fn only (see faults.h); `what` names it in the report.
  void step(const std::function<void()>& fn, const char* what = "an event");
  bool inStep() const { return depth_ > 0; }

  // Input of the whole stage is the main clip's tap switch.
  bool inputOn() const;

  // The clip that takes a tap at p (stage coordinates): the topmost shown picture or text there.
  // nullptr if nothing is there or input is off.
  Clip* hitTest(Point p) const;
  // The clip a tap at p belongs to: the hit clip, or the clip that draws the hit picture or text.
  Clip* ownerAt(Point p) const;
  // A finger going down at p runs the press handlers of the hit clip and then of each ancestor;
  // lifting it runs the tap handlers the same way, if it comes up on the clip it went down on.
  void pointerDown(Point p);
  void pointerUp(Point p);
  // A completed tap: down and up at p.
  void tap(Point p);
  // The clip under p that would show a hand pointer (itself or an ancestor has the button look).
  bool buttonAt(Point p) const;

  // One frame tick: every playing clip of the tree advances one frame, in tree order.
  void tick();
  // A clip that is not a decorative loop is playing somewhere in the tree.
  bool anyPlaying() const;
  // Anything is playing (decorative loops count): the display will change on the next tick.
  bool anyAnimating() const;

  // Set whenever something visible may have changed; the front end clears it after drawing.
  bool dirty() const { return dirty_; }
  void markDirty() { dirty_ = true; }
  void clearDirty() { dirty_ = false; }

  // Every exception game code threw in a step of this stage, caught where it was thrown.
  FaultLog& faults() { return faults_; }
  const FaultLog& faults() const { return faults_; }

 private:
  friend class Clip;
  void defer(const std::shared_ptr<Clip>& clip, int frame);
  void flushDeferred();
  void dispatch(Clip& target, Point p, bool press);

  Clip::Ptr root_;
  int depth_ = 0;
  struct Deferred {
    std::weak_ptr<Clip> clip;
    int frame;
  };
  std::deque<Deferred> deferred_;
  std::weak_ptr<Clip> downTarget_;
  bool dirty_ = true;
  FaultLog faults_;
};

}  // namespace lockroom
