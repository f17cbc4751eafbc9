#pragma once

// The phone's advertising service, reached through JNI. Every call of the game goes to a Java
// object of class org.lockroom.game.AdChannel (on the phone, AdBridge, which drives the mobile
// advertising SDK on the UI thread). The SDK's notifications come back on Java threads as
// AdChannel's native calls; they are posted to the game's PendingCalls and reach the
// listener only when the game thread runs those.
//
// Positions cross as fractions of the game's view, which the stage fills exactly: the Java
// side knows the view's pixels, the game only its stage units.

#include <jni.h>

#include "platform/android/java_peer.h"
#include "platform/services/ads.h"
#include "platform/services/pending_calls.h"

namespace lockroom {

// The codes AdChannel's notifications carry; AdChannel.java declares the same values.
namespace ad_channel {
// Kinds.
inline constexpr int kBanner = 0, kInterstitial = 1, kReward = 2;
// Events.
inline constexpr int kLoaded = 0, kFailed = 1, kClosed = 2, kOpened = 3, kLeftApplication = 4, kRewardStarted = 5,
                     kRewardFinished = 6, kRewardDelivered = 7;
}  // namespace ad_channel

class AndroidAds : public AdService {
 public:
  // channel: an instance of org.lockroom.game.AdChannel. Registers AdChannel's native methods
  // and attaches this service to the channel; env belongs to the game thread.
  AndroidAds(JNIEnv* env, jobject channel, PendingCalls& pending);
  ~AndroidAds() override;
  AndroidAds(const AndroidAds&) = delete;
  AndroidAds& operator=(const AndroidAds&) = delete;

  // Whether the native methods were registered and the channel took this service.
  bool attached() const { return attached_; }

  void start(Stage& stage, const std::string& appId, AdListener& listener) override;

  void setUpBanner(const std::string& unitId) override;
  void loadBanner() override;
  void disposeBanner() override;
  void placeBanner(double x, double y) override;
  // In stage units; 0 until the banner's size has been measured.
  double bannerHeight() const override { return bannerHeight_; }

  void setUpInterstitial(const std::string& unitId) override;
  void loadInterstitial() override;
  void showInterstitial() override;
  void disposeInterstitial() override;

  void loadReward(const std::string& unitId) override;
  void showReward() override;

  // Any thread: what AdChannel's native methods hand on. Unknown codes are reported and dropped.
  void received(int kind, int event);
  void receivedBannerSize(double widthFraction, double heightFraction);

 private:
  void deliver(AdKind kind, int event);
  void callWithText(const char* name, const std::string& text);

  JavaPeer peer_;
  PendingCalls& pending_;
  bool attached_ = false;
  AdListener* listener_ = nullptr;
  double bannerHeight_ = 0;
};

}  // namespace lockroom
