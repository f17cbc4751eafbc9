#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <poll.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/services/linux_network.h"
#include "platform/services/scripted_network.h"

namespace lockroom {
namespace {

// A hand-made getifaddrs list: one node per (name, flags), linked in order.
class IfaddrsList {
 public:
  IfaddrsList(std::initializer_list<std::pair<const char*, unsigned>> entries) {
    for (const auto& [name, flags] : entries) {
      names_.emplace_back(name);
      nodes_.push_back(ifaddrs{});
      nodes_.back().ifa_flags = flags;
    }
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
      nodes_[i].ifa_name = names_[i].data();
      nodes_[i].ifa_next = i + 1 < nodes_.size() ? &nodes_[i + 1] : nullptr;
    }
  }
  const ifaddrs* head() const { return nodes_.empty() ? nullptr : &nodes_.front(); }

 private:
  std::vector<std::string> names_;
  std::vector<ifaddrs> nodes_;
};

constexpr unsigned kUpRunning = IFF_UP | IFF_RUNNING;

TEST(LinuxNetworkList, MergesEntriesLeavesOutLoopbackAndNeedsUpAndRunning) {
  const IfaddrsList list{
      {"lo", kUpRunning | IFF_LOOPBACK},
      {"eth0", IFF_UP},             // up without a carrier
      {"wlan0", 0},                 // down
      {"eth0", kUpRunning},         // the same interface, another address: makes it active
      {"wlan0", IFF_RUNNING},       // running but not up
      {"lo", kUpRunning | IFF_LOOPBACK},
      {"usb0", kUpRunning},
      {"eth0", IFF_UP},             // a later inactive entry does not undo an active one
  };
  const auto found = interfacesFrom(list.head());
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0].name, "eth0");
  EXPECT_TRUE(found[0].active);
  EXPECT_EQ(found[1].name, "wlan0");
  EXPECT_FALSE(found[1].active);
  EXPECT_EQ(found[2].name, "usb0");
  EXPECT_TRUE(found[2].active);
}

TEST(LinuxNetworkList, EmptyOrLoopbackOnlyListsNothing) {
  EXPECT_TRUE(interfacesFrom(nullptr).empty());
  const IfaddrsList loopbackOnly{{"lo", kUpRunning | IFF_LOOPBACK}};
  EXPECT_TRUE(interfacesFrom(loopbackOnly.head()).empty());
}

TEST(LinuxNetworkStatus, ListsThisMachineWithoutLoopbackOnePerName) {
  LinuxNetworkStatus network;
  const auto found = network.interfaces();
  std::set<std::string> names;
  for (const auto& i : found) {
    EXPECT_FALSE(i.name.empty());
    EXPECT_NE(i.name, "lo");
    EXPECT_TRUE(names.insert(i.name).second) << i.name << " listed twice";
  }
  // Every non-loopback interface the system reports is listed.
  ifaddrs* raw = nullptr;
  ASSERT_EQ(getifaddrs(&raw), 0);
  for (const ifaddrs* e = raw; e; e = e->ifa_next) {
    if (!(e->ifa_flags & IFF_LOOPBACK)) {
      EXPECT_TRUE(names.contains(e->ifa_name)) << e->ifa_name;
    }
  }
  freeifaddrs(raw);
}

TEST(LinuxNetworkStatus, ChangeSocketIsNonBlockingOrAbsent) {
  LinuxNetworkStatus network;
  int notified = 0;
  network.subscribe(&notified, "change", [&] { ++notified; });
  const int fd = network.pollFd();
  if (fd < 0) {
    EXPECT_EQ(fd, -1);
  } else {
    const int flags = fcntl(fd, F_GETFL);
    ASSERT_NE(flags, -1);
    EXPECT_TRUE(flags & O_NONBLOCK);
    EXPECT_TRUE(fcntl(fd, F_GETFD) & FD_CLOEXEC);
  }
  // Nothing pending (or no socket): both calls return at once. If this blocked, the test would
  // hang here and time out.
  network.readChanges();
  network.readChanges();
  if (fd >= 0) {
    // After draining, the socket has nothing left that poll would report at once...
    pollfd p{fd, POLLIN, 0};
    const int ready = poll(&p, 1, 0);
    // ...unless the machine's network really changed just now, which then must notify on read.
    if (ready > 0) {
      network.readChanges();
      EXPECT_GE(notified, 1);
    }
  }
}

TEST(LinuxNetworkStatus, ClosesItsSocket) {
  int fd = -1;
  {
    LinuxNetworkStatus network;
    fd = network.pollFd();
  }
  if (fd >= 0) {
    EXPECT_EQ(fcntl(fd, F_GETFD), -1);
  }
}

TEST(ScriptedNetwork, ReportsOneWirelessInterface) {
  ScriptedNetwork network(true);
  ASSERT_EQ(network.interfaces().size(), 1u);
  EXPECT_EQ(network.interfaces()[0].name, "wlan0");
  EXPECT_TRUE(network.interfaces()[0].active);
  EXPECT_TRUE(network.anyActive());

  ScriptedNetwork down(false);
  ASSERT_EQ(down.interfaces().size(), 1u);
  EXPECT_FALSE(down.interfaces()[0].active);
  EXPECT_FALSE(down.anyActive());
}

class ScriptedNetworkNotify : public ::testing::Test {
 protected:
  ScriptedNetwork network{true};
  int a = 0, b = 0;  // their addresses serve as owners
  std::vector<std::string> calls;
  // What the listener saw when it was called: the new state must be in place already.
  std::vector<bool> seen;
};

TEST_F(ScriptedNetworkNotify, SetChangesStateThenNotifiesEveryTime) {
  network.subscribe(&a, "onNetwork_ChangeHandler", [&] { seen.push_back(network.anyActive()); });
  network.set(false);
  network.set(false);  // same state: still a notification
  network.set(true);
  EXPECT_EQ(seen, (std::vector<bool>{false, false, true}));
  EXPECT_TRUE(network.up());
}

TEST_F(ScriptedNetworkNotify, SameOwnerAndNameSubscribesOnce) {
  network.subscribe(&a, "handler", [&] { calls.push_back("a1"); });
  network.subscribe(&a, "handler", [&] { calls.push_back("a2"); });  // ignored: first one stays
  network.subscribe(&a, "other", [&] { calls.push_back("a-other"); });
  network.subscribe(&b, "handler", [&] { calls.push_back("b"); });
  EXPECT_EQ(network.subscriberCount(), 3u);
  network.set(false);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "a-other", "b"}));
}

TEST_F(ScriptedNetworkNotify, UnsubscribeRemovesEverythingOfThatOwnerOnly) {
  network.subscribe(&a, "handler", [&] { calls.push_back("a"); });
  network.subscribe(&a, "other", [&] { calls.push_back("a-other"); });
  network.subscribe(&b, "handler", [&] { calls.push_back("b"); });
  network.unsubscribe(&a);
  EXPECT_EQ(network.subscriberCount(), 1u);
  network.set(false);
  EXPECT_EQ(calls, std::vector<std::string>{"b"});

  // Once gone, the same owner and name may subscribe again.
  network.subscribe(&a, "handler", [&] { calls.push_back("a again"); });
  calls.clear();
  network.set(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"b", "a again"}));
}

TEST_F(ScriptedNetworkNotify, ListenerUnsubscribedDuringARoundIsNotCalled) {
  // The first listener drops the second owner (as a level object going away would); the
  // second must not be called in that round, and a listener added in the round waits for the next.
  network.subscribe(&a, "handler", [&] {
    calls.push_back("a");
    network.unsubscribe(&b);
    network.subscribe(&a, "late", [&] { calls.push_back("late"); });
  });
  network.subscribe(&b, "handler", [&] { calls.push_back("b"); });
  network.set(false);
  EXPECT_EQ(calls, std::vector<std::string>{"a"});
  calls.clear();
  network.set(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "late"}));
}

TEST_F(ScriptedNetworkNotify, ListenerMayUnsubscribeItself) {
  network.subscribe(&a, "handler", [&] {
    calls.push_back("a");
    network.unsubscribe(&a);
  });
  network.set(false);
  network.set(true);
  EXPECT_EQ(calls, std::vector<std::string>{"a"});
}

}  // namespace
}  // namespace lockroom
