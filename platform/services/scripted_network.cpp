/*
 * Reports one scripted interface, storing its state before notifying so that listeners read the
 * new value.
 */
#include "platform/services/scripted_network.h"

namespace lockroom {

std::vector<NetworkInterface> ScriptedNetwork::interfaces() const {
  return {NetworkInterface{kInterfaceName, up_}};
}

void ScriptedNetwork::set(bool up) {
  up_ = up;
  notify();
}

}  // namespace lockroom
