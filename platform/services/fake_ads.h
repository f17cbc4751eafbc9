#pragma once

// A recording advertising service for the driver and the tests. It counts the calls the app
// shell makes, keeps the state a phone's service would keep (units set up, what has loaded,
// where the banner stands), and delivers the service's notifications when told to.
//
// Call names: banner-load, interstitial-load, reward-load, banner-dispose,
// interstitial-dispose, interstitial-show, reward-show. Setting a unit up is not a load and is
// counted apart (banner-setup, interstitial-setup), as is placing the banner (banner-place).

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/ads.h"
#include "platform/services/banner_size.h"

namespace lockroom {

class FakeAds : public AdService {
 public:
  struct Placement {
    double x = 0, y = 0;
  };

  void start(Stage& stage, const std::string& appId, AdListener& listener) override;

  void setUpBanner(const std::string& unitId) override;
  void loadBanner() override;
  void disposeBanner() override;
  void placeBanner(double x, double y) override;
  double bannerHeight() const override { return kBannerHeight; }

  void setUpInterstitial(const std::string& unitId) override;
  void loadInterstitial() override;
  void showInterstitial() override;
  void disposeInterstitial() override;

  void loadReward(const std::string& unitId) override;
  void showReward() override;

  // How often the named call was made since construction (0 for a name never called).
  int calls(std::string_view call) const;
  // Every call in order, by name.
  const std::vector<std::string>& log() const { return log_; }

  // Delivers a notification of the service to the listener given to start(). event: loaded,
  // failed, closed, finished (reward only). False when not started, for an unknown event, or
  // for "finished" of a kind other than reward.
  bool deliver(AdKind kind, std::string_view event);

  bool started() const { return listener_ != nullptr; }
  const std::string& appId() const { return appId_; }
  Stage* stage() const { return stage_; }
  const std::string& bannerUnit() const { return bannerUnit_; }
  const std::string& interstitialUnit() const { return interstitialUnit_; }
  const std::string& rewardUnit() const { return rewardUnit_; }

  // The banner shows as soon as it has loaded, until it is disposed.
  bool bannerShowing() const { return bannerLoaded_; }
  // Last place the app shell put the banner; reset when the banner is disposed.
  std::optional<Placement> bannerPlacement() const { return placement_; }
  // An interstitial has loaded and was neither shown nor disposed since.
  bool interstitialReady() const { return interstitialLoaded_; }
  bool rewardReady() const { return rewardLoaded_; }
  // A show request met nothing loaded: the phone's service accepts it and shows nothing.
  int emptyShows() const { return emptyShows_; }

 private:
  void count(std::string_view call);

  Stage* stage_ = nullptr;
  AdListener* listener_ = nullptr;
  std::string appId_;
  std::string bannerUnit_, interstitialUnit_, rewardUnit_;
  bool bannerLoaded_ = false;
  bool interstitialLoaded_ = false;
  bool rewardLoaded_ = false;
  int emptyShows_ = 0;
  std::optional<Placement> placement_;
  std::map<std::string, int, std::less<>> calls_;
  std::vector<std::string> log_;
};

// Parses a kind as the driver writes it: banner, interstitial, reward.
std::optional<AdKind> adKindFromName(std::string_view name);

}  // namespace lockroom
