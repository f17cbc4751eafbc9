/*
 * Keeps virtual time and runs delayed, repeating and tweened work against it. Scheduling stores a
 * task by id and puts an event in a queue ordered by due time, then by order of queueing; a tween
 * also keeps its motion under the same id. advanceTo works through the queue up to a given time
 * and mixes in frame ticks while something animates, moving the clock to each item before running
 * it. Callbacks run inside stage steps, where an exception is recorded and the loop goes on.
 */
#include "platform/runtime/scheduler.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/runtime/stage.h"

namespace lockroom {

double ease(Easing easing, double t) {
  t = std::clamp(t, 0.0, 1.0);
  switch (easing) {
    case Easing::QuadOut: return 1 - (1 - t) * (1 - t);
    case Easing::SineIn: return 1 - std::cos(t * std::numbers::pi / 2);
    case Easing::Linear: return t;
  }
  return t;
}

namespace {
// The frame tick that falls at or before t.
std::int64_t frameIndexAtOrBefore(Micros t) { return t * kFramesPerSecond / 1000000; }

std::string millis(Micros t) { return std::to_string(t / kMillis) + " ms"; }
}  // namespace

TaskId Scheduler::after(int ms, std::function<void()> fn) {
  const TaskId id = nextId_++;
  tasks_[id] = Task{Kind::Delay, std::move(fn), std::max(ms, 0) * kMillis};
  queue(id, now_ + std::max(ms, 0) * kMillis);
  return id;
}

TaskId Scheduler::every(int ms, std::function<void()> fn) {
  const TaskId id = nextId_++;
  // At least 1 ms: with a period of zero, runTask would queue the timer for the same instant again
  // and advanceTo would never get past it.
  const Micros period = std::max(ms, 1) * kMillis;
  tasks_[id] = Task{Kind::Repeat, std::move(fn), period};
  queue(id, now_ + period);
  return id;
}

TaskId Scheduler::tween(Clip& clip, Axis axis, double to, int ms, Easing easing,
                        std::function<void()> onComplete) {
  auto target = clip.shared_from_this();
  // A newer tween of the same property takes over; the older one never completes.
  for (auto it = tweens_.begin(); it != tweens_.end();) {
    if (it->second.clip == target && it->second.axis == axis) {
      // Step past the entry first: cancel erases it from tweens_, which would leave the iterator
      // invalid.
      const TaskId old = it->first;
      ++it;
      cancel(old);
    } else {
      ++it;
    }
  }
  const TaskId id = nextId_++;
  // Read where the clip stands now, so that a tween replacing another carries on from the point it
  // had reached.
  const double from = axis == Axis::X ? clip.x() : clip.y();
  const Micros duration = std::max(ms, 0) * kMillis;
  if (duration > 0 && !animating()) lastTick_ = frameTime(frameIndexAtOrBefore(now_));
  tweens_[id] = Tween{target, axis, from, to, now_, duration, easing};
  tasks_[id] = Task{Kind::TweenEnd, std::move(onComplete)};
  queue(id, now_ + duration);
  return id;
}

void Scheduler::cancel(TaskId id) {
  auto it = tasks_.find(id);
  if (it == tasks_.end()) return;
  queue_.erase(Event{it->second.due, it->second.seq, id});
  tasks_.erase(it);
  tweens_.erase(id);
}

bool Scheduler::pending(TaskId id) const { return tasks_.count(id) != 0; }

bool Scheduler::delaysPending() const {
  return std::any_of(tasks_.begin(), tasks_.end(), [](const auto& t) { return t.second.kind == Kind::Delay; });
}

void Scheduler::queue(TaskId id, Micros due) {
  Task& task = tasks_.at(id);
  task.due = due;
  task.seq = nextSeq_++;
  queue_.insert(Event{due, task.seq, id});
}

bool Scheduler::animating() const { return !tweens_.empty() || stage_.anyAnimating(); }

Micros Scheduler::nextFrameTick() const {
  // While nothing animates, ticks are not kept up; the next one is the first after now.
  const Micros base = std::max(lastTick_, frameTime(frameIndexAtOrBefore(now_)));
  // With now_ at 50000 and no later tick run, the index is 1, base is 41667 and the result is
  // 83334.
  return frameTime(frameIndexAtOrBefore(base) + 1);
}

std::optional<Micros> Scheduler::nextDue(bool includeRepeating) const {
  std::optional<Micros> next;
  for (const auto& e : queue_) {
    if (!includeRepeating && tasks_.at(e.id).kind == Kind::Repeat) continue;
    next = e.due;
    break;
  }
  if (animating()) {
    const Micros tick = nextFrameTick();
    if (!next || tick < *next) next = tick;
  }
  return next;
}

void Scheduler::advanceTo(Micros t) {
  while (true) {
    const Micros tick = animating() ? nextFrameTick() : -1;
    const bool haveEvent = !queue_.empty() && queue_.begin()->due <= t;
    const bool haveTick = tick >= 0 && tick <= t;
    if (!haveEvent && !haveTick) break;
    // A frame tick at the same instant as an event runs first.
    if (haveTick && (!haveEvent || tick <= queue_.begin()->due)) {
      now_ = std::max(now_, tick);
      runFrameTick(tick);
      continue;
    }
    const Event e = *queue_.begin();
    queue_.erase(queue_.begin());
    now_ = std::max(now_, e.due);
    runTask(e.id);
  }
  now_ = std::max(now_, t);
  if (!animating()) lastTick_ = std::max(lastTick_, frameTime(frameIndexAtOrBefore(now_)));
}

void Scheduler::runFrameTick(Micros t) {
  lastTick_ = t;
  stage_.step([&] {
    for (auto& [id, tw] : tweens_) {
      // A zero-length tween would divide by zero below; its TweenEnd task places the clip instead.
      if (tw.duration <= 0) continue;
      // A QuadOut move from 0 to 100 over 500 ms, at a tick 250 ms in, gives k = 0.75 and v = 75.
      const double k = ease(tw.easing, double(t - tw.start) / double(tw.duration));
      const double v = tw.from + (tw.to - tw.from) * k;
      if (tw.axis == Axis::X)
        tw.clip->setX(v);
      else
        tw.clip->setY(v);
    }
  });
  stage_.tick();
}

void Scheduler::runTask(TaskId id) {
  auto it = tasks_.find(id);
  if (it == tasks_.end()) return;
  Task& task = it->second;
  switch (task.kind) {
    case Kind::Repeat: {
      auto fn = task.fn;  // the timer may be cancelled from inside its own tick
      const Micros period = task.period;
      // Queued before the callback runs, so that cancelling from inside removes the next run too;
      // counting from due, not from now_, keeps the period from drifting.
      queue(id, task.due + period);
      stage_.step([&] { stage_.faults().shield(fn, [&] { return "a repeating timer of " + millis(period); }); });
      break;
    }
    case Kind::Delay: {
      auto fn = std::move(task.fn);
      const Micros length = task.period;
      // Gone before the callback runs, so pending(id) is already false inside it; task dangles
      // from here on, hence the copies above.
      tasks_.erase(it);
      stage_.step([&] { stage_.faults().shield(fn, [&] { return "a delay of " + millis(length); }); });
      break;
    }
    case Kind::TweenEnd: {
      auto fn = std::move(task.fn);
      auto tw = tweens_.at(id);
      // Both entries go first, so that a completion which tweens the same clip and axis finds
      // nothing to replace; tw keeps the clip alive meanwhile.
      tweens_.erase(id);
      tasks_.erase(it);
      stage_.step([&] {
        if (tw.axis == Axis::X)
          tw.clip->setX(tw.to);
        else
          tw.clip->setY(tw.to);
        if (fn) stage_.faults().shield(fn, [&] { return "the end of a tween of " + clipPath(*tw.clip); });
      });
      break;
    }
  }
}

// --- Timer ---

void Timer::start() {
  // Task ids start at 1, so 0 can mean stopped.
  if (id_ != 0) return;
  id_ = scheduler_.every(periodMs_, [this] { tick_(); });
}

void Timer::stop() {
  if (id_ == 0) return;
  scheduler_.cancel(id_);
  id_ = 0;
}

// --- TaskScope ---

TaskId TaskScope::keep(TaskId id) {
  // Ids of finished tasks are dropped here, or the list would grow with each call.
  std::erase_if(ids_, [this](TaskId old) { return !scheduler_.pending(old); });
  ids_.push_back(id);
  return id;
}

void TaskScope::cancelAll() {
  for (TaskId id : ids_) scheduler_.cancel(id);
  ids_.clear();
}

}  // namespace lockroom
