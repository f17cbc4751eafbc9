/*
 * Plays the part of an advertising service with timers on the game's scheduler. A load request
 * sets a timer that marks the unit loaded and tells the listener; a show request uses up that load
 * and, after a short delay, opens the cover, takes the focus and, for a rewarded video, starts a
 * countdown. The close button and the back key both end in close, which gives the focus back.
 * Listener calls go through notify, and start must come first or they are dropped. Changes to the
 * picture set dirty_, which stays set until clearDirty.
 */
#include "desktop/window/simulated_ads.h"

#include "platform/runtime/stage.h"

namespace lockroom {

namespace {

// Nothing would come out as Interstitial, so callers pass only a unit's own kind or, in close, one
// already checked.
AdKind kindOf(SimulatedAds::Showing s) {
  return s == SimulatedAds::Showing::Reward ? AdKind::Reward : AdKind::Interstitial;
}

TextStyle style(double size, std::uint32_t rgb, bool bold = false) {
  TextStyle s;
  s.size = size;
  s.color = {rgb, 1};
  s.align = TextAlign::Centre;
  s.bold = bold;
  return s;
}

}  // namespace

SimulatedAds::SimulatedAds(Scheduler& scheduler) : scheduler_(scheduler) {}

SimulatedAds::~SimulatedAds() {
  // The timers' callbacks hold this object's address, so none may stay scheduled after it is gone.
  // The scheduler must therefore outlive this object.
  for (TaskId* id : {&bannerLoad_, &interstitial_.load, &reward_.load, &opening_, &rewardTick_}) cancel(*id);
}

void SimulatedAds::cancel(TaskId& id) {
  if (id) scheduler_.cancel(id);
  // Zero stands for no task. Timers that run once also zero their own id as they fire, so a later
  // cancel does not touch a finished task.
  id = 0;
}

void SimulatedAds::notify(const std::function<void(AdListener&)>& fn) {
  if (!listener_) return;
  // With a stage, the listener runs inside one of its steps.
  if (stage_)
    stage_->step([&] { fn(*listener_); });
  else
    fn(*listener_);
}

void SimulatedAds::start(Stage& stage, const std::string&, AdListener& listener) {
  stage_ = &stage;
  listener_ = &listener;
}

// --- banner ---

void SimulatedAds::setUpBanner(const std::string& unitId) { bannerUnit_ = unitId; }

void SimulatedAds::loadBanner() {
  // A second request restarts the delay instead of adding a timer. A banner already loaded stays
  // up meanwhile.
  cancel(bannerLoad_);
  bannerLoad_ = scheduler_.after(kLoadMs, [this] {
    bannerLoad_ = 0;
    bannerLoaded_ = true;
    dirty_ = true;
    notify([](AdListener& l) { l.onBannerSized(kBannerWidth, kBannerHeight); });
    notify([](AdListener& l) { l.onAdLoaded(AdKind::Banner); });
  });
}

void SimulatedAds::disposeBanner() {
  cancel(bannerLoad_);
  if (bannerLoaded_) dirty_ = true;
  bannerLoaded_ = false;
  // The place is forgotten too, so the next banner starts at the bottom left until it is placed
  // again.
  bannerPlace_.reset();
}

void SimulatedAds::placeBanner(double x, double y) {
  bannerPlace_ = Point{x, y};
  dirty_ = true;
}

Rect SimulatedAds::bannerRect() const {
  const Point at = bannerPlace_.value_or(Point{0, kStageHeight - kBannerHeight});
  return {at.x, at.y, kBannerWidth, kBannerHeight};
}

// --- interstitial ---

void SimulatedAds::setUpInterstitial(const std::string& unitId) { interstitialUnit_ = unitId; }

void SimulatedAds::loadInterstitial() { load(interstitial_); }

void SimulatedAds::showInterstitial() { show(interstitial_); }

void SimulatedAds::disposeInterstitial() {
  // Stops a load under way and drops a finished one, but leaves alone an advertisement that is
  // already opening or open.
  cancel(interstitial_.load);
  interstitial_.loaded = false;
}

// --- rewarded video ---

void SimulatedAds::loadReward(const std::string& unitId) {
  rewardUnit_ = unitId;
  load(reward_);
}

void SimulatedAds::showReward() { show(reward_); }

void SimulatedAds::tickReward() {
  if (showing_ != Showing::Reward || rewardFinished_) return;
  --secondsLeft_;
  dirty_ = true;
  // Starting from 5, the fifth tick reaches 0 and ends the video. The cover stays up until the
  // player closes it.
  if (secondsLeft_ > 0) return;
  rewardFinished_ = true;
  cancel(rewardTick_);
  notify([](AdListener& l) { l.onRewardFinished(); });
  notify([](AdListener& l) { l.onRewardDelivered(); });
}

// --- full-screen advertisements ---

void SimulatedAds::load(FullScreenUnit& unit) {
  cancel(unit.load);
  unit.loaded = false;
  // The reference to the unit stays valid because both units are members and the destructor
  // cancels this timer.
  unit.load = scheduler_.after(kLoadMs, [this, &unit] {
    unit.load = 0;
    unit.loaded = true;
    notify([kind = kindOf(unit.shows)](AdListener& l) { l.onAdLoaded(kind); });
  });
}

void SimulatedAds::show(FullScreenUnit& unit) {
  // As on the phone, a show request with nothing loaded is accepted and shows nothing.
  if (!unit.loaded || fullScreen() || opening_) return;
  // Each load is good for one showing. Until the cover opens, showing_ is still Nothing, so
  // opening_ is what turns away a second request.
  unit.loaded = false;
  opening_ = scheduler_.after(kOpenMs, [this, what = unit.shows] { open(what); });
}

void SimulatedAds::open(Showing what) {
  opening_ = 0;
  showing_ = what;
  closePressed_ = false;
  dirty_ = true;
  if (focus_) focus_(false);
  notify([what](AdListener& l) { l.onAdOpened(kindOf(what)); });
  if (what == Showing::Reward) {
    secondsLeft_ = kRewardSeconds;
    rewardFinished_ = false;
    notify([](AdListener& l) { l.onRewardStarted(); });
    rewardTick_ = scheduler_.every(1000, [this] { tickReward(); });
  }
}

void SimulatedAds::close() {
  const Showing was = showing_;
  if (was == Showing::Nothing) return;
  // The state is cleared before the callbacks, so a listener already finds the screen free and may
  // ask for another showing. Stopping the tick means a video closed early never reports its
  // reward.
  showing_ = Showing::Nothing;
  closePressed_ = false;
  cancel(rewardTick_);
  dirty_ = true;
  if (focus_) focus_(true);
  notify([was](AdListener& l) { l.onAdClosed(kindOf(was)); });
}

// 190 from the right edge less the width of 166 leaves a margin of 24, the same as at the top.
Rect SimulatedAds::closeButton() { return {kStageWidth - 190, 24, 166, 64}; }

bool SimulatedAds::covers(Point p) const {
  return fullScreen() || (bannerLoaded_ && bannerRect().contains(p));
}

bool SimulatedAds::buttonAt(Point p) const { return fullScreen() && closeButton().contains(p); }

void SimulatedAds::pointerDown(Point p) { closePressed_ = buttonAt(p); }

void SimulatedAds::pointerUp(Point p) {
  // Press and release must both be on the button; sliding off it before letting go cancels the
  // tap.
  const bool tapped = closePressed_ && buttonAt(p);
  closePressed_ = false;
  if (tapped) close();
}

bool SimulatedAds::back() {
  if (!fullScreen()) return false;
  close();
  return true;
}

void SimulatedAds::draw(Renderer& renderer, const Transform& t) const {
  const double sy = t.sy;
  if (bannerLoaded_ && !fullScreen()) {
    const Rect b = bannerRect();
    renderer.fillRect(t.apply(b), {kBannerColour, 1});
    renderer.fillRect(t.apply(Rect{b.x, b.y, b.w, 3}), {kBannerText, 1});
    // Text sizes follow the vertical scale alone, even where the stage is stretched: 34 units at a
    // scale of 0.5 are drawn at 17.
    renderer.drawText(t.apply(b), "Test banner", style(34 * sy, kBannerText, true));
  }
  if (!fullScreen()) return;
  renderer.fillRect(t.apply(Rect{0, 0, kStageWidth, kStageHeight}), {kCoverColour, 1});
  renderer.drawText(t.apply(Rect{0, 230, kStageWidth, 110}), "Test advertisement",
                    style(72 * sy, kCoverText, true));
  std::string line = "Interstitial";
  if (showing_ == Showing::Reward)
    line = rewardFinished_ ? "Rewarded video: finished"
                           : "Rewarded video: " + std::to_string(secondsLeft_) + " s";
  renderer.drawText(t.apply(Rect{0, 360, kStageWidth, 60}), line, style(36 * sy, kCoverText));
  const Rect close = closeButton();
  renderer.fillRect(t.apply(close), {kCoverText, 1});
  renderer.drawText(t.apply(close), "Close", style(32 * sy, kCoverColour, true));
}

}  // namespace lockroom
