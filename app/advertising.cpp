// The adapter over the advertising service: banner, interstitial and rewarded video. Where the
// system has no service (ads_ is null) no call reaches one; the bookkeeping flags still move, so
// the flows read the same everywhere.

#include <string>

#include "app/main_class.h"
#include "app/settings.h"
#include "platform/runtime/geometry.h"

namespace lockroom {

void MainClass::PromoExample() {
  if (!ads_) return;
  // Subscribing is handing the service this listener; the notifications that the shell does not
  // need (left the application, opened, banner sized, reward started or delivered) do nothing.
  ads_->start(services_.stage, std::string(settings::kAdAppId), *this);
  LOAD_BANNER();
}

// --- banner ---

void MainClass::LOAD_BANNER() {
  if (ads_) ads_->setUpBanner(std::string(settings::bta));
}

void MainClass::showSmartBanner() {
  // It shows as soon as it has loaded; there is no separate show step.
  if (ads_ && !flags_.isBackground) ads_->loadBanner();
}

void MainClass::banner_new() {
  LOAD_BANNER();
  showSmartBanner();
}

void MainClass::destroyAd() {
  if (ads_) ads_->disposeBanner();
}

// --- interstitial ---

void MainClass::preloadInterstitialAd() {
  if (!ads_) return;
  ads_->setUpInterstitial(std::string(settings::ita));
  if (!flags_.OnLoaderComplete && !flags_.isBackground && !flags_.GAME_DEACTIVE) ads_->loadInterstitial();
}

void MainClass::showPendingInterstitial() {
  if (!ads_ || flags_.isBackground || flags_.GAME_DEACTIVE) return;  // and PlayGoFun does not run
  // Whether one has loaded or not: the sequence goes on as if it had been shown.
  ads_->showInterstitial();
  flags_.OnAdComplete = true;
  PlayGoFun();
}

void MainClass::disposeInterstitial() {
  flags_.addisposed = true;
  flags_.OnAdComplete = true;
  if (ads_) ads_->disposeInterstitial();
}

void MainClass::InterstitialAdFun() {
  Main_EnabledFunc();
  // After a dispose both flags are set, and both reloads run.
  if (flags_.OnAdComplete) {
    flags_.OnAdComplete = false;
    preloadInterstitialAd();
  }
  if (flags_.addisposed) {
    flags_.addisposed = false;
    preloadInterstitialAd();
  }
}

// --- rewarded video ---

void MainClass::preloadRewardAd() {
  if (ads_) ads_->loadReward(std::string(settings::rta));
}

void MainClass::showPendingReward() {
  if (ads_) ads_->showReward();
}

void MainClass::onAdEndPlayiing() { flags_.LevelAdShow = true; }

// --- notifications ---

void MainClass::onAdClosed(AdKind kind) {
  switch (kind) {
    case AdKind::Interstitial:
      if (onScreen("a5")) {
        if (Clip* nMc = adsClip()) nMc->stopAt("a1");
      }
      preloadInterstitialAd();
      break;
    case AdKind::Reward:
      preloadRewardAd();
      flags_.LevelAdShow = false;
      break;
    case AdKind::Banner:
      break;
  }
}

void MainClass::onAdFailed(AdKind kind) {
  switch (kind) {
    case AdKind::Banner:
      // Straight away and without a limit: a banner that fails is asked for again.
      destroyAd();
      LOAD_BANNER();
      showSmartBanner();
      break;
    case AdKind::Interstitial:
      preloadInterstitialAd();
      break;
    case AdKind::Reward:
      preloadRewardAd();
      break;
  }
}

void MainClass::onAdLoaded(AdKind kind) {
  // An interstitial that has loaded is never shown for that; only the banner acts.
  if (kind == AdKind::Banner && ads_) ads_->placeBanner(0, kStageHeight - ads_->bannerHeight());
}

}  // namespace lockroom
