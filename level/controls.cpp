// The in-level controls: the sound dialog, the home dialog, the hint, the no-connection notice,
// and the level's two sound players (the background music and the click sound).

#include <algorithm>

#include "level/controls.h"

#include "level/inventory.h"
#include "platform/runtime/button.h"

namespace lockroom {
namespace {

constexpr int kMusicLoops = 2147483647;  // without end in practice
constexpr int kNoticeDelayMs = 1000;

// The top bar's sound button shows frame 2, struck through, while music and clicks are both off.
void showAllMuted(Clip* muteButton, bool allMuted) {
  if (muteButton) muteButton->stopAt(allMuted ? 2 : 1);
}

}  // namespace

LevelControls::LevelControls(LevelObject& level, Clip& levelClip, Shell& shell, Services& services, TaskScope& delays)
    : level_(level), levelClip_(levelClip), shell_(shell), services_(services), delays_(delays) {}

void LevelControls::retire() {
  noticeDelays_.clear();
  services_.network.unsubscribe(this);
}

void LevelControls::HINT_HOME_FUN() {
  wireButton(part("MUTE_BTN"), Handler(this, &LevelControls::MUTE_CLICK_FUN));
  wireButton(part("MuteMc/bg_snd"), Handler(this, &LevelControls::bg_snd_FUN));
  wireButton(part("MuteMc/e_snd"), Handler(this, &LevelControls::e_snd_FUN));
  wireButton(part("MuteMc/cls"), Handler(this, &LevelControls::cls_FUN));
  wireButton(part("MuteMc/rateBtn"), Handler(&shell_, &Shell::rateBtnFun));
  // The switches show frame 1 for on and 2 for off, also on a scene's fresh copy of the dialog.
  if (Clip* music = part("MuteMc/bg_snd")) music->stopAt(bg_mut ? 2 : 1);
  if (Clip* clicks = part("MuteMc/e_snd")) clicks->stopAt(ef_mut ? 2 : 1);
  showAllMuted(part("MUTE_BTN"), bg_mut && ef_mut);
  wireButton(part("HOME_BTN"), Handler(this, &LevelControls::HOME_CLICK_FUN));
  wireButton(part("HomeMc/hmeYesBtn"), Handler(this, &LevelControls::HOME_YES_FUN));
  wireButton(part("HomeMc/hmeNoBtn"), Handler(this, &LevelControls::HOME_NO_FUN));
  wireButton(part("HINT_BTN"), Handler(this, &LevelControls::HINT_CLICK_FUN));
  INTERNETCHECKFUN();
  isConnectionOn();
}

// --- sound ---

void LevelControls::soundFun() {
  if (bg_mut) return;
  services_.sound.stopAll();
  services_.sound.play("bgSound", kMusicLoops);
}

void LevelControls::playSound1(std::string_view name) {
  if (!ef_mut) services_.sound.play(name);
}

void LevelControls::MUTE_CLICK_FUN() {
  playSound1("Button");
  flags().MUTE_PRESSED = true;
  if (Clip* dialog = part("MuteMc")) dialog->show();
}

void LevelControls::cls_FUN() {
  playSound1("Button");
  flags().MUTE_PRESSED = false;
  if (Clip* dialog = part("MuteMc")) dialog->hide();
}

void LevelControls::bg_snd_FUN() {
  Clip* toggle = part("MuteMc/bg_snd");
  if (!bg_mut) {
    bg_mut = true;
    services_.sound.stopAll();
    if (toggle) toggle->stopAt(2);
  } else {
    bg_mut = false;
    if (toggle) toggle->stopAt(1);
    soundFun();
  }
  showAllMuted(part("MUTE_BTN"), bg_mut && ef_mut);
}

void LevelControls::e_snd_FUN() {
  ef_mut = !ef_mut;
  if (Clip* toggle = part("MuteMc/e_snd")) toggle->stopAt(ef_mut ? 2 : 1);
  showAllMuted(part("MUTE_BTN"), bg_mut && ef_mut);
}

// --- home dialog ---

void LevelControls::HOME_CLICK_FUN() {
  playSound1("Button");
  flags().HOME_PRESSED = true;
  if (Clip* dialog = part("HomeMc")) dialog->show();
}

void LevelControls::HOME_YES_FUN() {
  playSound1("Button");
  services_.sound.stopAll();
  level_.SAVE_FUN();
  if (Clip* dialog = part("HomeMc")) dialog->hide();
  flags().HOME_PRESSED = false;
  flags().GAME_STARTED = false;
  shell_.dropLevel(level_);  // Obj1 / Obj2 = null; this object stays valid until the step ends
  shell_.GAME_MC().stopAt("a4");
}

void LevelControls::HOME_NO_FUN() {
  playSound1("Button");
  soundFun();
  flags().HOME_PRESSED = false;
  if (Clip* dialog = part("HomeMc")) dialog->hide();
}

// --- hint ---

void LevelControls::HINT_CLICK_FUN() {
  playSound1("Button");
  flags().HINT_PRESSED = true;
  shell_.HINT_CHECK_FUN();
  if (Clip* picture = part("watch_vid")) picture->hide();
}

// --- connectivity ---

void LevelControls::INTERNETCHECKFUN() {
  if (Clip* notice = part("popUp")) notice->hide();
  wireButton(part("popUp/okBtn"), Handler(this, &LevelControls::okBtnFun));
  // The same (owner, name) again changes nothing: scene arrivals do not multiply notifications.
  services_.network.subscribe(this, "onNetwork_ChangeHandler", [this] { onNetwork_ChangeHandler(); });
}

void LevelControls::onNetwork_ChangeHandler() { isConnectionOn(); }

void LevelControls::isConnectionOn() {
  // No list (or an empty one) leaves the previous result.
  for (const NetworkInterface& net : services_.network.interfaces()) {
    hasWifi = net.active;
    if (hasWifi) break;
  }
  if (hasWifi) {
    for (TaskId id : noticeDelays_) services_.scheduler.cancel(id);
    noticeDelays_.clear();
    if (Clip* notice = part("popUp")) notice->hide();
    if (flags().gameInterPause) {
      flags().gameInterPause = false;
      shell_.destroyAd();
      shell_.banner_new();
      if (flags().GAME_STARTED) soundFun();
    }
    return;
  }
  if (levelClip_.currentFrame() < 2) return;  // on the start page a missing connection does nothing
  flags().gameInterPause = true;
  const TaskId id = delays_.after(kNoticeDelayMs, [this] {
    // The connection may have come back within the second: then play runs on, unnoticed.
    if (!flags().gameInterPause) return;
    services_.sound.stopAll();
    if (Clip* notice = part("popUp")) notice->show();
  });
  std::erase_if(noticeDelays_, [this](TaskId old) { return !services_.scheduler.pending(old); });
  noticeDelays_.push_back(id);
}

void LevelControls::okBtnFun() {
  playSound1("Button");
  services_.events.exit();
}

}  // namespace lockroom
