#include "platform/services/network_status.h"

#include <algorithm>

namespace lockroom {

void NetworkStatus::subscribe(const void* owner, std::string name, Listener fn) {
  for (const auto& e : listeners_)
    if (e->owner == owner && e->name == name) return;
  listeners_.push_back(std::make_shared<Entry>(Entry{owner, std::move(name), std::move(fn)}));
}

void NetworkStatus::unsubscribe(const void* owner) {
  std::erase_if(listeners_, [owner](const auto& e) {
    if (e->owner != owner) return false;
    e->removed = true;
    return true;
  });
}

void NetworkStatus::notify() {
  // A listener may subscribe or unsubscribe while we call round: call those subscribed when the
  // round began, skipping any that were unsubscribed since (their owner may be gone).
  const auto snapshot = listeners_;
  for (const auto& e : snapshot)
    if (!e->removed) e->fn();
}

}  // namespace lockroom
