#include "platform/services/linux_network.h"

#include <ifaddrs.h>
#include <net/if.h>
#if __has_include(<linux/netlink.h>)
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#define LOCKROOM_NETLINK 1
#endif
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/runtime/report.h"

namespace lockroom {

LinuxNetworkStatus::LinuxNetworkStatus() {
#ifdef LOCKROOM_NETLINK
  const int fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, NETLINK_ROUTE);
  if (fd < 0) {
    reportOnce(std::string("network changes will not be noticed: netlink socket: ") + std::strerror(errno));
    return;
  }
  sockaddr_nl address{};
  address.nl_family = AF_NETLINK;
  address.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR;
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    reportOnce(std::string("network changes will not be noticed: netlink bind: ") + std::strerror(errno));
    ::close(fd);
    return;
  }
  fd_ = fd;
#else
  // A system without netlink (a browser's) tells of no changes: the interfaces are read anew
  // whenever they are asked for.
  reportOnce("network changes will not be noticed: this system has no netlink");
#endif
}

LinuxNetworkStatus::~LinuxNetworkStatus() {
  if (fd_ >= 0) ::close(fd_);
}

std::vector<NetworkInterface> interfacesFrom(const ifaddrs* list) {
  std::vector<NetworkInterface> result;
  for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
    if (!entry->ifa_name || (entry->ifa_flags & IFF_LOOPBACK)) continue;
    const bool active = (entry->ifa_flags & IFF_UP) && (entry->ifa_flags & IFF_RUNNING);
    const std::string_view name(entry->ifa_name);
    const auto known = std::ranges::find(result, name, &NetworkInterface::name);
    if (known == result.end())
      result.push_back({std::string(name), active});
    else
      known->active = known->active || active;
  }
  return result;
}

std::vector<NetworkInterface> LinuxNetworkStatus::interfaces() const {
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return {};
  auto result = interfacesFrom(list);
  ::freeifaddrs(list);
  return result;
}

void LinuxNetworkStatus::readChanges() {
  if (fd_ < 0) return;
#ifdef LOCKROOM_NETLINK
  bool changed = false;
  // Messages are only a hint that something changed; their content is read anew from
  // getifaddrs by whoever is notified, so the buffer only needs to drain the socket.
  alignas(nlmsghdr) char buffer[8192];
  for (;;) {
    const ssize_t n = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n > 0) {
      changed = true;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // ENOBUFS: the kernel dropped messages because we were slow; the state may have changed.
    if (n < 0 && errno == ENOBUFS) {
      changed = true;
      continue;
    }
    break;  // EAGAIN (drained), an orderly 0, or an error we cannot act on
  }
  if (changed) notify();
#endif
}

}  // namespace lockroom
