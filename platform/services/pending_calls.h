#pragma once

// Notifications that a system service receives on threads of its own (a phone's advertising or
// connectivity callbacks), held until the game thread runs them. Any thread may post; only the
// game thread runs them, between frame actions and taps, in the order they were posted.

#include <functional>
#include <mutex>
#include <vector>

namespace lockroom {

class PendingCalls {
 public:
  // wake is called, on the posting thread, when a call arrives in an empty queue: it should get
  // the game thread to runAll() soon (on a phone, by pushing an event into its loop).
  explicit PendingCalls(std::function<void()> wake = {}) : wake_(std::move(wake)) {}

  // Any thread. owner tags the call so that discard(owner) can drop it before it runs.
  void post(const void* owner, std::function<void()> call);
  // Game thread: runs every call posted so far; calls posted meanwhile wait for the next round.
  // The number of calls run.
  std::size_t runAll();
  // Drops the calls of owner not yet run; after it returns none of them will run.
  void discard(const void* owner);
  bool empty() const;

 private:
  struct Call {
    const void* owner;
    std::function<void()> fn;
  };
  std::function<void()> wake_;
  mutable std::mutex mutex_;
  std::vector<Call> calls_;
  std::vector<Call> running_;  // the round runAll() is in; discard() reaches these too
};

}  // namespace lockroom
