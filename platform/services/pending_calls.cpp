#include "platform/services/pending_calls.h"

#include <algorithm>

namespace lockroom {

void PendingCalls::post(const void* owner, std::function<void()> call) {
  bool wasEmpty = false;
  {
    const std::lock_guard lock(mutex_);
    wasEmpty = calls_.empty();
    calls_.push_back(Call{owner, std::move(call)});
  }
  // One wake-up per batch: the game thread takes the whole queue at once.
  if (wasEmpty && wake_) wake_();
}

std::size_t PendingCalls::runAll() {
  {
    const std::lock_guard lock(mutex_);
    running_.swap(calls_);
  }
  // Each call runs outside the lock: it may post again, or destroy a service that discards
  // the rest of its calls, this round's included.
  std::size_t ran = 0;
  for (std::size_t i = 0;; ++i) {
    std::function<void()> fn;
    {
      const std::lock_guard lock(mutex_);
      if (i >= running_.size()) {
        running_.clear();
        break;
      }
      fn = std::move(running_[i].fn);
    }
    if (!fn) continue;
    ++ran;
    fn();
  }
  return ran;
}

void PendingCalls::discard(const void* owner) {
  const std::lock_guard lock(mutex_);
  std::erase_if(calls_, [owner](const Call& c) { return c.owner == owner; });
  for (auto& c : running_)
    if (c.owner == owner) c.fn = nullptr;
}

bool PendingCalls::empty() const {
  const std::lock_guard lock(mutex_);
  return calls_.empty();
}

}  // namespace lockroom
