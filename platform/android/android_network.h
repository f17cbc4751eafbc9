#pragma once

// Network status of a phone: the platform's connectivity callbacks, reached through JNI. A Java
// object of class org.lockroom.game.NetworkChannel (on the phone, NetworkWatcher, fed by
// ConnectivityManager.NetworkCallback) reports the whole list of networks, by interface name
// and whether each can reach the internet, every time it changes. Reports arrive on Java
// threads; the list the game reads and the change notification move on the game thread, when
// it runs the PendingCalls.

#include <jni.h>

#include <atomic>
#include <vector>

#include "platform/android/java_peer.h"
#include "platform/services/network_status.h"
#include "platform/services/pending_calls.h"

namespace lockroom {

class AndroidNetworkStatus : public NetworkStatus {
 public:
  // channel: an instance of org.lockroom.game.NetworkChannel. Registers its native method and
  // attaches; the channel's latest report becomes the list at once, without a notification.
  AndroidNetworkStatus(JNIEnv* env, jobject channel, PendingCalls& pending);
  ~AndroidNetworkStatus() override;
  AndroidNetworkStatus(const AndroidNetworkStatus&) = delete;
  AndroidNetworkStatus& operator=(const AndroidNetworkStatus&) = delete;

  bool attached() const { return attached_; }
  std::vector<NetworkInterface> interfaces() const override { return interfaces_; }

  // Any thread: a report of the channel.
  void received(std::vector<NetworkInterface> list);

 private:
  JavaPeer peer_;
  PendingCalls& pending_;
  bool attached_ = false;
  std::atomic<bool> attaching_{false};  // the report made inside attach() is taken as it comes
  std::vector<NetworkInterface> interfaces_;
};

}  // namespace lockroom
