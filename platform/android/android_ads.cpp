/*
 * Turns the game's advertising calls into void calls on a Java channel object and carries the
 * channel's notifications back to the game's listener. Outgoing calls go straight through the
 * peer. Incoming ones enter through two native functions whose handle is the address of the
 * service, and are queued under that address until the pending calls are run. The listener is
 * known only from start on, so what is delivered earlier goes to nobody.
 */
#include "platform/android/android_ads.h"

#include <cstdint>
#include <optional>
#include <string>

#include "platform/runtime/geometry.h"
#include "platform/runtime/report.h"

namespace lockroom {

namespace {

constexpr const char* kChannelClass = "org/lockroom/game/AdChannel";

// The handle is the AndroidAds the channel was attached to; a detached channel calls nothing.
AndroidAds* adsOf(jlong handle) { return reinterpret_cast<AndroidAds*>(static_cast<std::intptr_t>(handle)); }

void JNICALL nativeAdEvent(JNIEnv*, jclass, jlong handle, jint kind, jint event) {
  if (handle) adsOf(handle)->received(kind, event);
}

void JNICALL nativeBannerSized(JNIEnv*, jclass, jlong handle, jfloat widthFraction, jfloat heightFraction) {
  if (handle) adsOf(handle)->receivedBannerSize(widthFraction, heightFraction);
}

// Codes come from the Java side as plain ints, so one outside the three kinds gives nullopt
// instead of being cast to an AdKind.
std::optional<AdKind> kindOf(int code) {
  switch (code) {
    case ad_channel::kBanner:
      return AdKind::Banner;
    case ad_channel::kInterstitial:
      return AdKind::Interstitial;
    case ad_channel::kReward:
      return AdKind::Reward;
    default:
      return std::nullopt;
  }
}

// A range test, which works because the event codes run without gaps from kLoaded (0) to
// kRewardDelivered (7). An event added after the last one needs this bound moved too.
bool knownEvent(int event) { return event >= ad_channel::kLoaded && event <= ad_channel::kRewardDelivered; }

}  // namespace

AndroidAds::AndroidAds(JNIEnv* env, jobject channel, PendingCalls& pending) : peer_(env, channel), pending_(pending) {
  static const JNINativeMethod kNatives[] = {
      {const_cast<char*>("nativeAdEvent"), const_cast<char*>("(JII)V"), reinterpret_cast<void*>(&nativeAdEvent)},
      {const_cast<char*>("nativeBannerSized"), const_cast<char*>("(JFF)V"),
       reinterpret_cast<void*>(&nativeBannerSized)},
  };
  // A null channel stops here before any registration. attached_ then stays false, so the
  // destructor sends no detach.
  if (!channel || !registerNatives(env, kChannelClass, kNatives, 2)) {
    reportOnce("no advertising: the advertising channel is missing");
    return;
  }
  // Attaching comes after registering, because the channel may notify as soon as it holds the
  // handle. The address travels as a jlong and adsOf turns it back.
  attached_ = peer_.call("attach", "(J)V", {javaArg(static_cast<jlong>(reinterpret_cast<std::intptr_t>(this)))});
}

AndroidAds::~AndroidAds() {
  // Once detach returns the channel calls no native method with this handle; what it posted
  // before must not run either.
  if (attached_) peer_.call("detach", "()V");
  pending_.discard(this);
}

void AndroidAds::callWithText(const char* name, const std::string& text) {
  JNIEnv* env = peer_.env();
  if (!env) return;
  // The Java string must outlive the call, and its local reference goes when s leaves the scope.
  // If it could not be made, the call is skipped.
  const JavaString s(env, text);
  if (s.get()) peer_.call(name, "(Ljava/lang/String;)V", {javaArg(s.get())});
}

void AndroidAds::start(Stage&, const std::string& appId, AdListener& listener) {
  listener_ = &listener;
  callWithText("start", appId);
}

void AndroidAds::setUpBanner(const std::string& unitId) { callWithText("setUpBanner", unitId); }
void AndroidAds::loadBanner() { peer_.call("loadBanner", "()V"); }
void AndroidAds::disposeBanner() { peer_.call("disposeBanner", "()V"); }

void AndroidAds::placeBanner(double x, double y) {
  peer_.call("placeBanner", "(FF)V",
             {javaArg(static_cast<jfloat>(x / kStageWidth)), javaArg(static_cast<jfloat>(y / kStageHeight))});
}

void AndroidAds::setUpInterstitial(const std::string& unitId) { callWithText("setUpInterstitial", unitId); }
void AndroidAds::loadInterstitial() { peer_.call("loadInterstitial", "()V"); }
void AndroidAds::showInterstitial() { peer_.call("showInterstitial", "()V"); }
void AndroidAds::disposeInterstitial() { peer_.call("disposeInterstitial", "()V"); }

void AndroidAds::loadReward(const std::string& unitId) { callWithText("loadReward", unitId); }
void AndroidAds::showReward() { peer_.call("showReward", "()V"); }

// Runs on the notifying thread, so it only checks the codes and queues. The listener is touched in
// deliver, when the queue runs.
void AndroidAds::received(int kind, int event) {
  const auto k = kindOf(kind);
  if (!k || !knownEvent(event)) {
    reportOnce("unknown advertising notification " + std::to_string(kind) + "/" + std::to_string(event));
    return;
  }
  pending_.post(this, [this, k = *k, event] { deliver(k, event); });
}

void AndroidAds::receivedBannerSize(double widthFraction, double heightFraction) {
  pending_.post(this, [this, widthFraction, heightFraction] {
    // Written inside the queued call, so the height changes on the thread that reads it. It is set
    // before the listener is told, so bannerHeight() already gives the new value there, and it is
    // kept even without a listener.
    bannerHeight_ = heightFraction * kStageHeight;
    if (listener_) listener_->onBannerSized(widthFraction * kStageWidth, bannerHeight_);
  });
}

void AndroidAds::deliver(AdKind kind, int event) {
  if (!listener_) return;  // not started: nobody listens yet
  using namespace ad_channel;
  switch (event) {
    case kLoaded:
      listener_->onAdLoaded(kind);
      break;
    case kFailed:
      listener_->onAdFailed(kind);
      break;
    case kClosed:
      listener_->onAdClosed(kind);
      break;
    case kOpened:
      listener_->onAdOpened(kind);
      break;
    case kLeftApplication:
      listener_->onAdLeftApplication(kind);
      break;
    case kRewardStarted:
      listener_->onRewardStarted();
      break;
    case kRewardFinished:
      listener_->onRewardFinished();
      break;
    case kRewardDelivered:
      listener_->onRewardDelivered();
      break;
    default:
      break;
  }
}

}  // namespace lockroom
