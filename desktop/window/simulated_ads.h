#pragma once

// A stand-in for the phone's advertising service, for trying the advertising flows on the
// desktop (`--ads simulated`). It behaves as the phone's service does, on the game's clock:
// loads succeed a moment after they are asked for, a loaded banner shows until it is disposed,
// and an interstitial or a rewarded video covers the game until the player closes it, taking
// the focus from the game meanwhile. Everything it draws is plainly labelled as a test.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "desktop/render/renderer.h"
#include "platform/runtime/geometry.h"
#include "platform/runtime/scheduler.h"
#include "platform/services/ads.h"
#include "platform/services/banner_size.h"

namespace lockroom {

class SimulatedAds : public AdService {
 public:
  static constexpr int kLoadMs = 300;       // from a load request to "loaded"
  static constexpr int kOpenMs = 100;       // from a show request to the advertisement covering the game
  static constexpr int kRewardSeconds = 5;  // length of the rewarded "video"
  // The banner is the largest a phone shows (banner_size.h), so the desktop shows what it hides.
  static constexpr std::uint32_t kBannerColour = 0xF4D35E;
  static constexpr std::uint32_t kBannerText = 0x2B2B2B;
  static constexpr std::uint32_t kCoverColour = 0x16324F;
  static constexpr std::uint32_t kCoverText = 0xFFFFFF;

  explicit SimulatedAds(Scheduler& scheduler);
  ~SimulatedAds() override;
  SimulatedAds(const SimulatedAds&) = delete;
  SimulatedAds& operator=(const SimulatedAds&) = delete;

  // Told false when a full-screen advertisement takes the focus from the game and true when it
  // gives it back; the window turns this into the game's deactivation and activation.
  void onFocus(std::function<void(bool hasFocus)> fn) { focus_ = std::move(fn); }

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

  // --- what the window shows, and where its input goes ---
  enum class Showing { Nothing, Interstitial, Reward };
  Showing showing() const { return showing_; }
  bool fullScreen() const { return showing_ != Showing::Nothing; }
  bool bannerShowing() const { return bannerLoaded_; }
  bool interstitialReady() const { return interstitial_.loaded; }
  bool rewardReady() const { return reward_.loaded; }
  bool rewardFinished() const { return rewardFinished_; }
  int rewardSecondsLeft() const { return secondsLeft_; }
  // Stage rectangles: the banner where it stands, the close button of a full-screen one.
  Rect bannerRect() const;
  static Rect closeButton();

  // A tap at p (stage coordinates) that lands here never reaches the game.
  bool covers(Point p) const;
  bool buttonAt(Point p) const;
  void pointerDown(Point p);
  void pointerUp(Point p);
  // The back key closes a full-screen advertisement; returns whether it was taken.
  bool back();

  // Draws over the stage, which is drawn through this transform (at this scale).
  void draw(Renderer& renderer, const Transform& stageToOutput) const;
  void draw(Renderer& renderer, double scaleX, double scaleY) const { draw(renderer, Transform{scaleX, scaleY, 0, 0}); }
  bool dirty() const { return dirty_; }
  void clearDirty() { dirty_ = false; }

 private:
  // A full-screen unit: the interstitial and the rewarded video load and show alike.
  struct FullScreenUnit {
    Showing shows;
    TaskId load = 0;
    bool loaded = false;
  };
  void load(FullScreenUnit& unit);
  void show(FullScreenUnit& unit);

  void notify(const std::function<void(AdListener&)>& fn);
  void cancel(TaskId& id);
  void open(Showing what);
  void close();
  void tickReward();

  Scheduler& scheduler_;
  Stage* stage_ = nullptr;
  AdListener* listener_ = nullptr;
  std::function<void(bool)> focus_;

  std::string bannerUnit_, interstitialUnit_, rewardUnit_;
  TaskId bannerLoad_ = 0, opening_ = 0, rewardTick_ = 0;
  bool bannerLoaded_ = false;
  FullScreenUnit interstitial_{Showing::Interstitial}, reward_{Showing::Reward};
  std::optional<Point> bannerPlace_;
  Showing showing_ = Showing::Nothing;
  int secondsLeft_ = 0;
  bool rewardFinished_ = false;
  bool closePressed_ = false;
  bool dirty_ = false;
};

}  // namespace lockroom
