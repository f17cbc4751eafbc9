#pragma once

// Network status of a Linux desktop. The interfaces come from getifaddrs; changes come from a
// non-blocking NETLINK_ROUTE socket subscribed to link and address events. Nothing here runs on
// a thread of its own: the front end waits for pollFd() to become readable and then calls
// readChanges() on the game thread, so notifications arrive on the one game thread.

#include <vector>

#include "platform/services/network_status.h"

struct ifaddrs;

namespace lockroom {

// One entry per interface name of a getifaddrs list (which has one entry per address), in
// order of first appearance, loopback left out; active if any entry is up and running.
std::vector<NetworkInterface> interfacesFrom(const ifaddrs* list);

class LinuxNetworkStatus : public NetworkStatus {
 public:
  LinuxNetworkStatus();
  ~LinuxNetworkStatus() override;
  LinuxNetworkStatus(const LinuxNetworkStatus&) = delete;
  LinuxNetworkStatus& operator=(const LinuxNetworkStatus&) = delete;

  // Every interface but loopback, in the order the system lists them, one entry a name; active
  // means up and running. Empty if the system cannot list them.
  std::vector<NetworkInterface> interfaces() const override;

  // The netlink socket to poll for readability, or -1 when change notification is unavailable.
  int pollFd() const { return fd_; }
  // Drains every pending netlink message without blocking and notifies once if any arrived.
  void readChanges();

 private:
  int fd_ = -1;
};

}  // namespace lockroom
