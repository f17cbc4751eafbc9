/*
 * Asks the host activity for its two channel objects and builds the advertising and network
 * services on them. A channel that cannot be had is passed on as null, and the service's own
 * constructor deals with that.
 */
#include "platform/android/android_services.h"

#include "platform/android/java_peer.h"

namespace lockroom {

namespace {

// The host's channel: `name()` returning the given class; a local reference, or null.
jobject channelOf(JNIEnv* env, jobject host, const char* name, const char* signature) {
  jclass cls = env->GetObjectClass(host);
  jmethodID method = env->GetMethodID(cls, name, signature);
  env->DeleteLocalRef(cls);
  if (!method) {
    // A failed lookup leaves a Java exception pending, which must be cleared before the next JNI
    // call.
    clearJavaException(env, std::string("looking up ") + name);
    return nullptr;
  }
  jobject channel = env->CallObjectMethod(host, method);
  if (clearJavaException(env, name)) return nullptr;
  return channel;
}

}  // namespace

AndroidServices androidServicesOf(JNIEnv* env, jobject host, PendingCalls& pending) {
  jobject ads = host ? channelOf(env, host, "adChannel", "()Lorg/lockroom/game/AdChannel;") : nullptr;
  jobject network = host ? channelOf(env, host, "networkChannel", "()Lorg/lockroom/game/NetworkChannel;") : nullptr;
  AndroidServices services;
  services.ads = std::make_unique<AndroidAds>(env, ads, pending);
  // The game takes a null pointer as having no advertising, so a service that did not attach is
  // dropped. The network service stays either way, with an empty list.
  if (!services.ads->attached()) services.ads.reset();
  services.network = std::make_unique<AndroidNetworkStatus>(env, network, pending);
  // The services hold global references of their own, so these local ones are no longer needed.
  if (ads) env->DeleteLocalRef(ads);
  if (network) env->DeleteLocalRef(network);
  return services;
}

}  // namespace lockroom
