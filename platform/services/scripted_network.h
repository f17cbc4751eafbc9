#pragma once

// Network status of headless runs and tests: one wireless interface, up or down as told.

#include <vector>

#include "platform/services/network_status.h"

namespace lockroom {

class ScriptedNetwork : public NetworkStatus {
 public:
  static constexpr const char* kInterfaceName = "wlan0";

  explicit ScriptedNetwork(bool up) : up_(up) {}

  std::vector<NetworkInterface> interfaces() const override;
  // Changes the state and delivers a change notification, even when the state stays the same,
  // as a system may notify without a visible change.
  void set(bool up);
  bool up() const { return up_; }

 private:
  bool up_;
};

}  // namespace lockroom
