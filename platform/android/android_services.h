#pragma once

// The phone's system services as the activity hands them over when the game starts: it
// implements org.lockroom.game.ChannelHost, whose channels the services attach to.

#include <jni.h>

#include <memory>

#include "platform/android/android_ads.h"
#include "platform/android/android_network.h"
#include "platform/services/pending_calls.h"

namespace lockroom {

struct AndroidServices {
  std::unique_ptr<AndroidAds> ads;                // null: no advertising on this run
  std::unique_ptr<AndroidNetworkStatus> network;  // never null; without a channel it lists nothing
};

// host: the activity (a ChannelHost). Whatever is missing is reported once.
AndroidServices androidServicesOf(JNIEnv* env, jobject host, PendingCalls& pending);

}  // namespace lockroom
