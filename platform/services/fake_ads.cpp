/*
 * Requests only change recorded state; no ad loads or fails until deliver() says so, updating the
 * loaded flag before it calls the listener. The service calls also pass through count(), which
 * feeds the totals and the ordered log. start() must come first, since deliver() refuses to act
 * without a listener. The stage and listener are held as plain pointers, so the listener must
 * outlive every delivery.
 */
#include "platform/services/fake_ads.h"

namespace lockroom {

void FakeAds::count(std::string_view call) {
  auto it = calls_.find(call);
  if (it == calls_.end()) it = calls_.emplace(std::string(call), 0).first;
  ++it->second;
  log_.emplace_back(call);
}

int FakeAds::calls(std::string_view call) const {
  const auto it = calls_.find(call);
  return it == calls_.end() ? 0 : it->second;
}

void FakeAds::start(Stage& stage, const std::string& appId, AdListener& listener) {
  count("start");
  stage_ = &stage;
  appId_ = appId;
  listener_ = &listener;
}

void FakeAds::setUpBanner(const std::string& unitId) {
  count("banner-setup");
  bannerUnit_ = unitId;
}

void FakeAds::loadBanner() {
  // A fresh request replaces whatever banner was there until the new one loads.
  count("banner-load");
  // The placement survives a reload; only disposeBanner() clears it.
  bannerLoaded_ = false;
}

void FakeAds::disposeBanner() {
  count("banner-dispose");
  bannerLoaded_ = false;
  placement_.reset();
}

void FakeAds::placeBanner(double x, double y) {
  count("banner-place");
  placement_ = Placement{x, y};
}

void FakeAds::setUpInterstitial(const std::string& unitId) {
  count("interstitial-setup");
  interstitialUnit_ = unitId;
}

void FakeAds::loadInterstitial() {
  count("interstitial-load");
  interstitialLoaded_ = false;
}

void FakeAds::showInterstitial() {
  count("interstitial-show");
  // A show uses up the loaded ad: after one "loaded", two shows in a row raise emptyShows_ by 1,
  // for the second.
  if (!interstitialLoaded_) ++emptyShows_;
  interstitialLoaded_ = false;
}

void FakeAds::disposeInterstitial() {
  count("interstitial-dispose");
  interstitialLoaded_ = false;
}

void FakeAds::loadReward(const std::string& unitId) {
  count("reward-load");
  rewardUnit_ = unitId;
  rewardLoaded_ = false;
}

void FakeAds::showReward() {
  count("reward-show");
  if (!rewardLoaded_) ++emptyShows_;
  rewardLoaded_ = false;
}

bool FakeAds::deliver(AdKind kind, std::string_view event) {
  if (!listener_) return false;
  bool* loaded = kind == AdKind::Banner         ? &bannerLoaded_
                 : kind == AdKind::Interstitial ? &interstitialLoaded_
                                                : &rewardLoaded_;
  if (event == "loaded") {
    *loaded = true;
    // The flag is already set here, so a handler that shows the ad at once is not counted as an
    // empty show.
    listener_->onAdLoaded(kind);
  } else if (event == "failed") {
    *loaded = false;
    listener_->onAdFailed(kind);
  } else if (event == "closed") {
    // Closing leaves the loaded flag as it is, because the show requests have their own reset.
    listener_->onAdClosed(kind);
  } else if (event == "finished" && kind == AdKind::Reward) {
    listener_->onRewardFinished();
  } else {
    return false;
  }
  return true;
}

std::optional<AdKind> adKindFromName(std::string_view name) {
  if (name == "banner") return AdKind::Banner;
  if (name == "interstitial") return AdKind::Interstitial;
  if (name == "reward") return AdKind::Reward;
  return std::nullopt;
}

}  // namespace lockroom
