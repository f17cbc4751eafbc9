#pragma once

// The advertising service as the app shell's adapter sees it. Only Android has a real one; the
// desktop has a simulated one and the driver a recording fake. Where there is none, the app
// shell holds a null AdService and does nothing.

#include <string>

namespace lockroom {

class Stage;

enum class AdKind { Banner, Interstitial, Reward };

class AdListener {
 public:
  virtual ~AdListener() = default;
  virtual void onAdClosed(AdKind kind) = 0;
  virtual void onAdFailed(AdKind kind) = 0;
  virtual void onAdLoaded(AdKind kind) = 0;
  virtual void onAdLeftApplication(AdKind) {}
  virtual void onAdOpened(AdKind) {}
  virtual void onBannerSized(double /*width*/, double /*height*/) {}
  virtual void onRewardStarted() {}
  virtual void onRewardFinished() = 0;
  virtual void onRewardDelivered() {}
};

class AdService {
 public:
  virtual ~AdService() = default;
  virtual void start(Stage& stage, const std::string& appId, AdListener& listener) = 0;

  virtual void setUpBanner(const std::string& unitId) = 0;  // adaptive size
  virtual void loadBanner() = 0;                            // with a fresh request
  virtual void disposeBanner() = 0;
  virtual void placeBanner(double x, double y) = 0;
  virtual double bannerHeight() const = 0;

  virtual void setUpInterstitial(const std::string& unitId) = 0;
  virtual void loadInterstitial() = 0;
  virtual void showInterstitial() = 0;
  virtual void disposeInterstitial() = 0;

  virtual void loadReward(const std::string& unitId) = 0;
  virtual void showReward() = 0;
};

}  // namespace lockroom
