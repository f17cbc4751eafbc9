/*
 * Exercises SimulatedAds with no window and no sleeping: time passes only when a test moves the
 * scheduler forward, so delays can be checked to the millisecond. The listener's callbacks and the
 * focus hook write into one shared log, which lets a test compare the order of focus changes and
 * ad notifications. Requests go to the ads object, the scheduler is advanced, and then the log and
 * the object's state are compared. The last test draws into a surface in memory and reads its
 * pixels back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "desktop/render/renderer.h"
#include "desktop/render/sdl_handles.h"
#include "desktop/window/simulated_ads.h"
#include "platform/assets/sdl/rwops_source.h"
#include "platform/runtime/stage.h"

namespace lockroom {
namespace {

class Listener : public AdListener {
 public:
  std::vector<std::string> log;
  void onAdClosed(AdKind k) override { note("closed", k); }
  void onAdFailed(AdKind k) override { note("failed", k); }
  void onAdLoaded(AdKind k) override { note("loaded", k); }
  void onAdOpened(AdKind k) override { note("opened", k); }
  void onRewardStarted() override { log.push_back("started"); }
  void onRewardFinished() override { log.push_back("finished"); }
  void onRewardDelivered() override { log.push_back("delivered"); }

 private:
  void note(const char* what, AdKind k) {
    static const char* names[] = {"banner", "interstitial", "reward"};
    // The kind's numeric value is the index, so the table must keep AdKind's order: Interstitial
    // is 1 and gives, for example, "closed interstitial".
    log.push_back(std::string(what) + " " + names[static_cast<int>(k)]);
  }
};

class SimulatedAdsTest : public ::testing::Test {
 protected:
  SimulatedAdsTest() {
    ads_.onFocus([this](bool has) { listener_.log.push_back(has ? "focus back" : "focus taken"); });
    ads_.start(stage_, "app", listener_);
  }
  // Advances the scheduler by hand instead of sleeping; kMillis turns milliseconds into the
  // scheduler's unit.
  void wait(int ms) { scheduler_.advanceBy(ms * kMillis); }
  std::vector<std::string>& log() { return listener_.log; }
  void tapClose() {
    const Point p = SimulatedAds::closeButton().centre();
    ads_.pointerDown(p);
    ads_.pointerUp(p);
  }

  // Members are built in this order and destroyed in reverse: the scheduler is given the stage and
  // the ads are given the scheduler, so neither may move above what it is given.
  Stage stage_;
  Scheduler scheduler_{stage_};
  Listener listener_;
  SimulatedAds ads_{scheduler_};
};

using Log = std::vector<std::string>;

TEST_F(SimulatedAdsTest, LoadsSucceedAfterAShortDelay) {
  ads_.setUpBanner("b");
  ads_.setUpInterstitial("i");
  ads_.loadBanner();
  ads_.loadInterstitial();
  ads_.loadReward("r");
  wait(SimulatedAds::kLoadMs - 1);
  EXPECT_TRUE(log().empty());
  EXPECT_FALSE(ads_.bannerShowing());
  EXPECT_FALSE(ads_.interstitialReady());
  wait(1);
  EXPECT_EQ(log(), (Log{"loaded banner", "loaded interstitial", "loaded reward"}));
  EXPECT_TRUE(ads_.bannerShowing());
  EXPECT_TRUE(ads_.interstitialReady());
  EXPECT_TRUE(ads_.rewardReady());
}

TEST_F(SimulatedAdsTest, BannerStandsWherePlacedUntilDisposed) {
  ads_.loadBanner();
  wait(SimulatedAds::kLoadMs);
  EXPECT_EQ(ads_.bannerRect(), (Rect{0, kStageHeight - ads_.bannerHeight(), kBannerWidth,
                                     kBannerHeight}));
  ads_.placeBanner(100, 200);
  EXPECT_EQ(ads_.bannerRect().x, 100);
  EXPECT_EQ(ads_.bannerRect().y, 200);
  // Placed at y 200 and 112.5 high, the banner reaches down to 312.5, so y 250 is on it and y 150
  // is above it.
  EXPECT_TRUE(ads_.covers({150, 250}));
  EXPECT_FALSE(ads_.covers({150, 150}));
  ads_.disposeBanner();
  EXPECT_FALSE(ads_.bannerShowing());
  EXPECT_FALSE(ads_.covers({150, 250}));
  // A load that is disposed before it completes never shows.
  ads_.loadBanner();
  ads_.disposeBanner();
  wait(1000);
  EXPECT_FALSE(ads_.bannerShowing());
  EXPECT_EQ(log(), (Log{"loaded banner"}));
}

TEST_F(SimulatedAdsTest, InterstitialCoversTheGameUntilClosed) {
  ads_.loadInterstitial();
  wait(SimulatedAds::kLoadMs);
  log().clear();
  ads_.showInterstitial();
  EXPECT_FALSE(ads_.fullScreen());
  wait(SimulatedAds::kOpenMs);
  ASSERT_TRUE(ads_.fullScreen());
  EXPECT_EQ(log(), (Log{"focus taken", "opened interstitial"}));
  EXPECT_TRUE(ads_.covers({10, 10}));
  EXPECT_FALSE(ads_.interstitialReady());  // shown once per load
  // A press that leaves the button before it is released closes nothing.
  ads_.pointerDown(SimulatedAds::closeButton().centre());
  ads_.pointerUp({640, 360});
  EXPECT_TRUE(ads_.fullScreen());
  tapClose();
  EXPECT_FALSE(ads_.fullScreen());
  // The focus comes back before the close is reported, so a listener told of the close already has
  // it.
  EXPECT_EQ(log(), (Log{"focus taken", "opened interstitial", "focus back", "closed interstitial"}));
  // Shown again without a new load: accepted, nothing shows.
  ads_.showInterstitial();
  wait(1000);
  EXPECT_FALSE(ads_.fullScreen());
}

TEST_F(SimulatedAdsTest, ShowRequestWithNothingLoadedShowsNothing) {
  ads_.showInterstitial();
  ads_.showReward();
  ads_.loadInterstitial();
  ads_.disposeInterstitial();  // the load is dropped
  wait(1000);
  ads_.showInterstitial();
  wait(1000);
  EXPECT_FALSE(ads_.fullScreen());
  // Neither the dropped load nor the show requests leave an entry, not even a failure.
  EXPECT_TRUE(log().empty());
}

TEST_F(SimulatedAdsTest, RewardedVideoCountsDownThenFinishes) {
  ads_.loadReward("r");
  wait(SimulatedAds::kLoadMs);
  log().clear();
  ads_.showReward();
  wait(SimulatedAds::kOpenMs);
  ASSERT_EQ(ads_.showing(), SimulatedAds::Showing::Reward);
  EXPECT_EQ(ads_.rewardSecondsLeft(), SimulatedAds::kRewardSeconds);
  wait(1000);
  EXPECT_EQ(ads_.rewardSecondsLeft(), SimulatedAds::kRewardSeconds - 1);
  // One second is already spent, so this brings the countdown exactly to zero.
  wait((SimulatedAds::kRewardSeconds - 1) * 1000);
  EXPECT_TRUE(ads_.rewardFinished());
  wait(3000);
  EXPECT_TRUE(ads_.fullScreen());  // stays until closed
  EXPECT_TRUE(ads_.back());
  EXPECT_EQ(log(), (Log{"focus taken", "opened reward", "started", "finished", "delivered", "focus back",
                        "closed reward"}));
  EXPECT_FALSE(ads_.back());  // nothing left to close
}

TEST_F(SimulatedAdsTest, RewardedVideoClosedEarlyDoesNotFinish) {
  ads_.loadReward("r");
  wait(SimulatedAds::kLoadMs);
  ads_.showReward();
  wait(SimulatedAds::kOpenMs + 2000);
  tapClose();
  // Time goes on after the close, so a countdown still running would have the chance to log its
  // end.
  wait(10000);
  EXPECT_EQ(std::count(log().begin(), log().end(), "finished"), 0);
  EXPECT_EQ(log().back(), "closed reward");
}

// --- drawing ---

int brightPixels(const SDL_Surface& s, const SDL_Rect& area) {
  // Counts by the lowest byte alone, which is blue: white has 0xFF there and counts, while a
  // letter's softened edge at 0xC0 or below does not. The area must lie inside the surface, as
  // nothing here clips it.
  int n = 0;
  for (int y = area.y; y < area.y + area.h; ++y)
    for (int x = area.x; x < area.x + area.w; ++x)
      if ((pixelAt(s, x, y) & 0xFF) > 0xC0) ++n;
  return n;
}

TEST_F(SimulatedAdsTest, BannerAndAdvertisementAreDrawnPlainlyLabelled) {
  SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 640, 360, 32, kPixelFormat));
  // Declared after the surface it draws into, so it is destroyed first.
  RendererPtr sdl(SDL_CreateSoftwareRenderer(target.get()));
  ClipLibrary library;
  library.useAssets(openAssetFolder(LOCKROOM_ART_DIR).source);  // the labels' font
  Renderer renderer(sdl.get(), library);
  auto drawn = [&] {
    SDL_SetRenderDrawColor(sdl.get(), 0, 0, 0, 255);
    SDL_RenderClear(sdl.get());
    ads_.draw(renderer, 0.5, 0.5);
    // SDL may hold drawing commands back in a batch; the pixels are read straight from the
    // surface, so the commands must be carried out first.
    SDL_RenderFlush(sdl.get());
  };
  drawn();
  EXPECT_EQ(pixelAt(*target, 10, 350) & 0xFFFFFF, 0u);  // nothing loaded, nothing drawn

  ads_.loadBanner();
  wait(SimulatedAds::kLoadMs);
  drawn();
  // Half scale: the banner spans the width, its top at half of 720 - 112.5.
  EXPECT_EQ(pixelAt(*target, 5, 355) & 0xFFFFFF, SimulatedAds::kBannerColour);
  EXPECT_EQ(pixelAt(*target, 630, 355) & 0xFFFFFF, SimulatedAds::kBannerColour);
  // Row 302 is just above the banner's top, which falls at 607.5 / 2 = 303.75.
  EXPECT_EQ(pixelAt(*target, 5, 302) & 0xFFFFFF, 0u);

  ads_.loadInterstitial();
  wait(SimulatedAds::kLoadMs);
  ads_.showInterstitial();
  wait(SimulatedAds::kOpenMs);
  drawn();
  EXPECT_EQ(pixelAt(*target, 5, 5) & 0xFFFFFF, SimulatedAds::kCoverColour);
  EXPECT_EQ(pixelAt(*target, 5, 355) & 0xFFFFFF, SimulatedAds::kCoverColour);  // over the banner
  // The title's white letters in their band, and the close button.
  EXPECT_GT(brightPixels(*target, {100, 115, 440, 55}), 300);
  const Rect close = SimulatedAds::closeButton();
  // Halving takes the button from stage units to surface pixels; two pixels further in keeps the
  // sample off its edge.
  EXPECT_EQ(pixelAt(*target, static_cast<int>(close.x / 2) + 2, static_cast<int>(close.y / 2) + 2) & 0xFFFFFF,
            SimulatedAds::kCoverText);
}

}  // namespace
}  // namespace lockroom
