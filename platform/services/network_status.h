#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lockroom {

struct NetworkInterface {
  std::string name;
  bool active = false;
};

class NetworkStatus {
 public:
  using Listener = std::function<void()>;
  virtual ~NetworkStatus() = default;
  // Every interface but loopback, with its active state.
  virtual std::vector<NetworkInterface> interfaces() const = 0;
  bool anyActive() const {
    for (const auto& i : interfaces())
      if (i.active) return true;
    return false;
  }
  // Notifies when the network may have changed. Subscribing the same (owner, name) again has no
  // further effect; unsubscribe(owner) removes everything that owner subscribed.
  void subscribe(const void* owner, std::string name, Listener fn);
  void unsubscribe(const void* owner);
  std::size_t subscriberCount() const { return listeners_.size(); }

 protected:
  void notify();

 private:
  struct Entry {
    const void* owner;
    std::string name;
    Listener fn;
    bool removed = false;  // unsubscribed during a notification round
  };
  std::vector<std::shared_ptr<Entry>> listeners_;
};

}  // namespace lockroom
