/*
 * Keeps the game's list of networks up to date from the reports of a Java connectivity channel. A
 * report enters through the native function, is copied out of its Java arrays on the calling
 * thread, and is then queued, so that the list changes and the observers are notified when the
 * pending calls run. The exception is a report made while the constructor is attaching, which is
 * stored directly.
 */
#include "platform/android/android_network.h"

#include <cstdint>
#include <string>

#include "platform/runtime/report.h"

namespace lockroom {

namespace {

constexpr const char* kChannelClass = "org/lockroom/game/NetworkChannel";

// names[i] is a network's interface name, active[i] whether it reaches the internet.
std::vector<NetworkInterface> listOf(JNIEnv* env, jobjectArray names, jbooleanArray active) {
  std::vector<NetworkInterface> list;
  if (!names || !active) return list;
  const jsize n = env->GetArrayLength(names);
  if (env->GetArrayLength(active) != n) {
    reportOnce("a network report whose names and states differ in number was dropped");
    return list;
  }
  // The states are copied in one call into a buffer of our own, so there is no array access to
  // release afterwards.
  std::vector<jboolean> states(static_cast<std::size_t>(n));
  env->GetBooleanArrayRegion(active, 0, n, states.data());
  for (jsize i = 0; i < n; ++i) {
    auto name = static_cast<jstring>(env->GetObjectArrayElement(names, i));
    list.push_back(NetworkInterface{textOf(env, name), states[static_cast<std::size_t>(i)] == JNI_TRUE});
    // Each name is a new local reference; deleting it per round keeps a long list from filling the
    // local reference table.
    if (name) env->DeleteLocalRef(name);
  }
  return list;
}

void JNICALL nativeNetworkChanged(JNIEnv* env, jclass, jlong handle, jobjectArray names, jbooleanArray active) {
  if (!handle) return;
  reinterpret_cast<AndroidNetworkStatus*>(static_cast<std::intptr_t>(handle))->received(listOf(env, names, active));
}

}  // namespace

AndroidNetworkStatus::AndroidNetworkStatus(JNIEnv* env, jobject channel, PendingCalls& pending)
    : peer_(env, channel), pending_(pending) {
  static const JNINativeMethod kNatives[] = {
      {const_cast<char*>("nativeNetworkChanged"), const_cast<char*>("(J[Ljava/lang/String;[Z)V"),
       reinterpret_cast<void*>(&nativeNetworkChanged)},
  };
  if (!channel || !registerNatives(env, kChannelClass, kNatives, 1)) {
    reportOnce("no network status: the connectivity channel is missing");
    return;
  }
  // The channel holds its lock while attaching, so no other report can come in meanwhile.
  attaching_ = true;
  // A report made inside this call finds attaching_ set and fills interfaces_ before the
  // constructor returns.
  attached_ = peer_.call("attach", "(J)V", {javaArg(static_cast<jlong>(reinterpret_cast<std::intptr_t>(this)))});
  attaching_ = false;
}

AndroidNetworkStatus::~AndroidNetworkStatus() {
  // Detaching first stops new reports; discarding then removes those already queued, which would
  // otherwise run on a destroyed object.
  if (attached_) peer_.call("detach", "()V");
  pending_.discard(this);
}

void AndroidNetworkStatus::received(std::vector<NetworkInterface> list) {
  if (attaching_) {
    interfaces_ = std::move(list);
    return;
  }
  // The lambda is mutable so that the captured list can be moved out again. The list is replaced
  // before notify(), so whoever is notified reads the new one.
  pending_.post(this, [this, list = std::move(list)]() mutable {
    interfaces_ = std::move(list);
    notify();
  });
}

}  // namespace lockroom
