/*
 * Drives a fake ad service from both sides. The shell's calls are logged and counted by name,
 * while deliver() plays the ad network and passes events to the listener. A load is only a
 * request: an ad becomes ready, or a banner shows, once "loaded" is delivered for it. start()
 * hands over the stage, the app id and the listener, and has to come before any delivery. The
 * fixture is built anew for each test, so counts and loaded state begin empty.
 */
#include "platform/services/fake_ads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/stage.h"

namespace lockroom {
namespace {

// Writes down each notification as "name kind".
class ListenerLog : public AdListener {
 public:
  void onAdClosed(AdKind kind) override { add("closed", kind); }
  void onAdFailed(AdKind kind) override { add("failed", kind); }
  void onAdLoaded(AdKind kind) override { add("loaded", kind); }
  void onRewardFinished() override { log.push_back("finished reward"); }
  std::vector<std::string> log;

 private:
  void add(const char* what, AdKind kind) {
    // Indexed by the enum's numeric value, so the names must stay in the order of AdKind; a new
    // kind needs an entry here, or the lookup reads past the end.
    static const char* const kNames[] = {"banner", "interstitial", "reward"};
    log.push_back(std::string(what) + ' ' + kNames[static_cast<int>(kind)]);
  }
};

class FakeAdsTest : public ::testing::Test {
 protected:
  // Called by each test rather than from SetUp, because one test needs a service that has not
  // started and another starts it with its own listener.
  void start() { ads.start(stage, "app-id", listener); }
  // The service keeps the stage's address, so the stage and the listener are declared before it
  // and are destroyed after it.
  Stage stage;
  ListenerLog listener;
  FakeAds ads;
};

TEST_F(FakeAdsTest, CountsEachCallByName) {
  start();
  ads.setUpBanner("bta");
  ads.setUpBanner("bta");
  ads.setUpInterstitial("ita");
  ads.loadBanner();
  ads.loadInterstitial();
  ads.loadInterstitial();
  ads.loadReward("rta");
  ads.disposeBanner();
  ads.disposeInterstitial();
  ads.showInterstitial();
  ads.showReward();
  ads.showReward();

  // Calls are looked up by text. A name that was not called, or does not exist, counts 0 rather
  // than failing.
  const std::pair<const char*, int> expected[] = {
      {"banner-load", 1},          {"interstitial-load", 2}, {"reward-load", 1},
      {"banner-dispose", 1},       {"interstitial-dispose", 1}, {"interstitial-show", 1},
      {"reward-show", 2},          {"banner-setup", 2},      {"interstitial-setup", 1},
      {"start", 1},                {"banner-place", 0},      {"no-such-call", 0},
  };
  for (const auto& [call, n] : expected) EXPECT_EQ(ads.calls(call), n) << call;
  // One entry for each call above, repeats included: start, 3 set-ups, 4 loads, 2 disposals and 3
  // shows make 13.
  EXPECT_EQ(ads.log().size(), 13u);
  EXPECT_EQ(ads.log().front(), "start");
  EXPECT_EQ(ads.log().back(), "reward-show");
}

TEST_F(FakeAdsTest, KeepsWhatTheShellGaveIt) {
  start();
  ads.setUpBanner("bta");
  ads.setUpInterstitial("ita");
  ads.loadReward("rta");
  EXPECT_TRUE(ads.started());
  EXPECT_EQ(ads.stage(), &stage);
  EXPECT_EQ(ads.appId(), "app-id");
  EXPECT_EQ(ads.bannerUnit(), "bta");
  EXPECT_EQ(ads.interstitialUnit(), "ita");
  EXPECT_EQ(ads.rewardUnit(), "rta");
  EXPECT_GT(ads.bannerHeight(), 0);
}

TEST_F(FakeAdsTest, NothingIsDeliveredBeforeStart) {
  EXPECT_FALSE(ads.started());
  // An early event is refused outright: it neither reaches the listener nor marks the interstitial
  // as ready.
  EXPECT_FALSE(ads.deliver(AdKind::Interstitial, "loaded"));
  EXPECT_FALSE(ads.interstitialReady());
  EXPECT_TRUE(listener.log.empty());
}

TEST_F(FakeAdsTest, DeliversEachEventToTheMatchingHandler) {
  start();
  struct Case {
    AdKind kind;
    const char* event;
    bool delivered;
    const char* logged;  // nullptr: nothing reaches the listener
  };
  // Event words must match exactly, so "Loaded" and the empty word are refused. A refused event
  // returns false and leaves the listener's log empty.
  const Case cases[] = {
      {AdKind::Banner, "loaded", true, "loaded banner"},
      {AdKind::Interstitial, "loaded", true, "loaded interstitial"},
      {AdKind::Reward, "failed", true, "failed reward"},
      {AdKind::Banner, "failed", true, "failed banner"},
      {AdKind::Interstitial, "closed", true, "closed interstitial"},
      {AdKind::Reward, "closed", true, "closed reward"},
      {AdKind::Reward, "finished", true, "finished reward"},
      {AdKind::Interstitial, "finished", false, nullptr},  // only a video finishes playing
      {AdKind::Banner, "finished", false, nullptr},
      {AdKind::Banner, "opened", false, nullptr},
      {AdKind::Banner, "", false, nullptr},
      {AdKind::Reward, "Loaded", false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.event);
    // Cleared for each row, so that a notification left from the row before cannot pass for this
    // one.
    listener.log.clear();
    EXPECT_EQ(ads.deliver(c.kind, c.event), c.delivered);
    if (c.logged)
      EXPECT_EQ(listener.log, std::vector<std::string>{c.logged});
    else
      EXPECT_TRUE(listener.log.empty());
  }
}

TEST_F(FakeAdsTest, ShowWithNothingLoadedIsAcceptedAndCounted) {
  start();
  ads.setUpInterstitial("ita");
  ads.showInterstitial();
  ads.showReward();
  EXPECT_EQ(ads.calls("interstitial-show"), 1);
  EXPECT_EQ(ads.calls("reward-show"), 1);
  // Shows without a loaded ad are counted here as well as under their own names, one for the
  // interstitial and one for the reward.
  EXPECT_EQ(ads.emptyShows(), 2);

  ads.loadInterstitial();
  ads.deliver(AdKind::Interstitial, "loaded");
  EXPECT_TRUE(ads.interstitialReady());
  ads.showInterstitial();  // this one had something to show, and uses it up
  EXPECT_EQ(ads.emptyShows(), 2);
  EXPECT_FALSE(ads.interstitialReady());
}

TEST_F(FakeAdsTest, LoadedStateFollowsLoadsFailuresAndDisposal) {
  start();
  // A loaded notification alone never shows an interstitial.
  ads.loadInterstitial();
  ads.deliver(AdKind::Interstitial, "loaded");
  EXPECT_TRUE(ads.interstitialReady());
  EXPECT_EQ(ads.calls("interstitial-show"), 0);
  // Disposal discards a loaded ad, so a new load and a new "loaded" are needed before the next one
  // is ready.
  ads.disposeInterstitial();
  EXPECT_FALSE(ads.interstitialReady());

  ads.loadInterstitial();
  // A failure answers the load without making anything ready.
  ads.deliver(AdKind::Interstitial, "failed");
  EXPECT_FALSE(ads.interstitialReady());

  ads.loadReward("rta");
  ads.deliver(AdKind::Reward, "loaded");
  EXPECT_TRUE(ads.rewardReady());
  ads.loadReward("rta");  // a fresh request replaces the loaded one until it loads in turn
  EXPECT_FALSE(ads.rewardReady());
}

TEST_F(FakeAdsTest, BannerShowsOnceLoadedWhereItWasPlacedUntilDisposed) {
  start();
  ads.setUpBanner("bta");
  ads.loadBanner();
  // The load has been requested but not answered, so there is no banner yet, nor a position, since
  // none was given.
  EXPECT_FALSE(ads.bannerShowing());
  EXPECT_FALSE(ads.bannerPlacement());
  ads.deliver(AdKind::Banner, "loaded");
  EXPECT_TRUE(ads.bannerShowing());
  ads.placeBanner(0, 720 - ads.bannerHeight());
  ASSERT_TRUE(ads.bannerPlacement());
  EXPECT_EQ(ads.bannerPlacement()->x, 0);
  // Compared with the shared constant, so the height the service reports must equal the band kept
  // clear on the stage: 720 - 112.5 = 607.5.
  EXPECT_EQ(ads.bannerPlacement()->y, 720 - kBannerHeight);
  EXPECT_EQ(ads.calls("banner-place"), 1);

  ads.disposeBanner();
  EXPECT_FALSE(ads.bannerShowing());
  // The position goes with the banner, so the next one has to be placed again.
  EXPECT_FALSE(ads.bannerPlacement());
}

TEST_F(FakeAdsTest, ListenerMayCallBackIntoTheService) {
  // The shell answers a failure with a new load at once, from inside the notification.
  struct Retry : ListenerLog {
    FakeAds* ads = nullptr;
    void onAdFailed(AdKind kind) override {
      // The base class still records the failure; the calls that follow re-enter the service while
      // its deliver() has not yet returned.
      ListenerLog::onAdFailed(kind);
      ads->disposeBanner();
      ads->setUpBanner("bta");
      ads->loadBanner();
    }
  } retry;
  retry.ads = &ads;
  // Started directly, not through the fixture's start(), so that events go to the retrying
  // listener.
  ads.start(stage, "app-id", retry);
  // A load does not itself deliver an event, so each failure causes exactly one retry and the
  // exchange cannot run on endlessly. Three failures give three loads and three disposals.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(ads.deliver(AdKind::Banner, "failed"));
  EXPECT_EQ(ads.calls("banner-load"), 3);
  EXPECT_EQ(ads.calls("banner-dispose"), 3);
  EXPECT_EQ(retry.log.size(), 3u);
}

TEST(AdKindNames, ParseTheDriversWords) {
  EXPECT_EQ(adKindFromName("banner"), AdKind::Banner);
  EXPECT_EQ(adKindFromName("interstitial"), AdKind::Interstitial);
  EXPECT_EQ(adKindFromName("reward"), AdKind::Reward);
  // Only the exact lower-case words are known; a different case, another word or empty text gives
  // none.
  EXPECT_FALSE(adKindFromName("Banner"));
  EXPECT_FALSE(adKindFromName("video"));
  EXPECT_FALSE(adKindFromName(""));
}

}  // namespace
}  // namespace lockroom
