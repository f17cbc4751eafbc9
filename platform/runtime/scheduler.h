#pragma once

// One clock for everything: repeating timers, one-shot delays, tweens and the frame tick at
// 24 frames a second. The scheduler never reads a real clock: the desktop loop advances it to
// the wall-clock time, the driver and the tests advance it by script. Events due at the same
// instant run in the order they were scheduled; a frame tick due at that instant runs first.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <set>
#include <vector>

#include "platform/runtime/clip.h"

namespace lockroom {

class Stage;

// Virtual time in microseconds since the application started.
using Micros = std::int64_t;
inline constexpr Micros kMillis = 1000;
inline constexpr int kFramesPerSecond = 24;

enum class Easing {
  QuadOut,  // the default: fast start, gentle stop
  SineIn,   // slow start, used by the fly-to of picked-up items
  Linear,
};
double ease(Easing easing, double t);  // t in 0..1

enum class Axis { X, Y };

using TaskId = std::uint64_t;

class Scheduler {
 public:
  explicit Scheduler(Stage& stage) : stage_(stage) {}
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  Micros now() const { return now_; }

  // A one-shot delay; cancelled delays never run.
  TaskId after(int ms, std::function<void()> fn);
  // Moves clip's x or y to `to` over ms; a newer tween of the same clip and axis replaces an
  // older one, whose completion then never runs.
  TaskId tween(Clip& clip, Axis axis, double to, int ms, Easing easing = Easing::QuadOut,
               std::function<void()> onComplete = {});
  // Repeating: runs every ms from now until cancelled.
  TaskId every(int ms, std::function<void()> fn);
  void cancel(TaskId id);
  bool pending(TaskId id) const;

  // Runs everything due up to and including t, in order, then stands at t.
  void advanceTo(Micros t);
  void advanceBy(Micros d) { advanceTo(now_ + d); }
  // Time of the next thing that will happen: a queued event, or a frame tick while something
  // animates. Repeating timers count only when includeRepeating is set.
  std::optional<Micros> nextDue(bool includeRepeating = true) const;
  Micros nextFrameTick() const;

  bool delaysPending() const;  // a one-shot delay is waiting
  bool tweening() const { return !tweens_.empty(); }

 private:
  struct Event {
    Micros due;
    std::uint64_t seq;
    TaskId id;
    bool operator<(const Event& o) const { return due != o.due ? due < o.due : seq < o.seq; }
  };
  enum class Kind { Delay, Repeat, TweenEnd };
  struct Task {
    Kind kind;
    std::function<void()> fn;
    Micros period = 0;  // a timer's period, a delay's length
    Micros due = 0;
    std::uint64_t seq = 0;
  };
  struct Tween {
    std::shared_ptr<Clip> clip;
    Axis axis;
    double from, to;
    Micros start, duration;
    Easing easing;
  };

  void queue(TaskId id, Micros due);
  void runFrameTick(Micros t);
  void runTask(TaskId id);
  bool animating() const;

  Stage& stage_;
  Micros now_ = 0;
  Micros lastTick_ = 0;
  std::uint64_t nextSeq_ = 0;
  TaskId nextId_ = 1;
  std::set<Event> queue_;
  std::map<TaskId, Task> tasks_;
  std::map<TaskId, Tween> tweens_;  // ordered by start: older tweens update first
};

// Time of frame tick k, rounded up to the microsecond, so that tick k is the last one at or
// before any t with t * 24 / 1000000 == k.
inline Micros frameTime(std::int64_t k) { return (k * 1000000 + kFramesPerSecond - 1) / kFramesPerSecond; }

// A repeating timer that can be stopped and started again, as the level's countdown needs.
class Timer {
 public:
  Timer(Scheduler& scheduler, int periodMs, std::function<void()> tick)
      : scheduler_(scheduler), periodMs_(periodMs), tick_(std::move(tick)) {}
  ~Timer() { stop(); }
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  void start();     // no effect while running
  void stop();
  void restart() { stop(); start(); }  // the next tick is a full period away
  bool running() const { return id_ != 0; }

 private:
  Scheduler& scheduler_;
  int periodMs_;
  std::function<void()> tick_;
  TaskId id_ = 0;
};

// Cancels what it holds when it goes away, so that nothing scheduled by an object outlives it.
class TaskScope {
 public:
  explicit TaskScope(Scheduler& scheduler) : scheduler_(scheduler) {}
  ~TaskScope() { cancelAll(); }
  TaskScope(const TaskScope&) = delete;
  TaskScope& operator=(const TaskScope&) = delete;

  TaskId after(int ms, std::function<void()> fn) { return keep(scheduler_.after(ms, std::move(fn))); }
  TaskId tween(Clip& clip, Axis axis, double to, int ms, Easing easing = Easing::QuadOut,
               std::function<void()> onComplete = {}) {
    return keep(scheduler_.tween(clip, axis, to, ms, easing, std::move(onComplete)));
  }
  void cancelAll();
  Scheduler& scheduler() { return scheduler_; }

 private:
  TaskId keep(TaskId id);
  Scheduler& scheduler_;
  std::vector<TaskId> ids_;
};

}  // namespace lockroom
