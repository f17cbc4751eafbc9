// Losing and regaining the focus, the device keys and the exit dialog.

#include "app/main_class.h"

namespace lockroom {

void MainClass::handleActivate() { services_.events.setKeepAwake(true); }

void MainClass::handleDeactivate() {
  flags_.GAME_DEACTIVE = true;  // level timers pause; no interstitial loads or shows
  disposeInterstitial();
  if (onScreen("a5") && adsClipAtA2()) {
    if (Clip* ins = adsSubClip()) ins->stop();
  }
  if (Clip* loader = loaderClip()) {
    // Only the stretch between "a2" and "a3" freezes; it must not run on unseen.
    if (loader->currentLabel() == "a2" && loader->currentFrame() >= 2) {
      flags_.OnLoaderComplete = true;
      loader->stop();
    }
  }
  if (onScreen("a5")) {
    saveHeldLevel();
    services_.sound.stopAll();
  }
}

void MainClass::onResume() {
  flags_.GAME_DEACTIVE = false;
  flags_.isBackground = false;
  flags_.BackPressed = false;
  if (onScreen("a5") && adsClipAtA2()) {
    if (Clip* ins = adsSubClip()) ins->play();
  }
  if (onScreen("a5") && !adsClipAtA2() && flags_.addisposed && !flags_.LevelCompletbg) {
    flags_.addisposed = false;
    preloadInterstitialAd();
  }
  if (Clip* loader = loaderClip(); loader && flags_.OnLoaderComplete) {
    flags_.OnLoaderComplete = false;
    loader->play();
  }
  if (onScreen("a5") && flags_.GAME_STARTED) {
    // The music starts again from its beginning (the level keeps it off when muted).
    if (LevelObject* level = heldLevel()) {
      services_.sound.stopAll();
      level->soundFun();
    }
  }
}

void MainClass::handleKeys(KeyEvent& event) {
  if (flags_.onLoaderStart) {
    event.suppressed = true;
    destroyAd();
    ExitAdFun();
    return;
  }
  // Before the loader animation has begun only the back key acts, and it leaves at once.
  if (event.key == DeviceKey::Back) services_.events.exit();
}

void MainClass::ExitAdFun() {
  flags_.BackPressed = true;
  // Without an advertising service no show request can lead on to the dialog, so the dialog
  // opens at once there, as it does wherever no interstitial is due.
  if (ads_ && onScreen("a5") && !flags_.LevelCompletbg && !flags_.FinalAdShow) {
    flags_.ExitAdShow = true;
    showPendingInterstitial();  // PlayGoFun opens the dialog 700 ms later
    return;
  }
  disposeInterstitial();
  ETween1();
}

void MainClass::ETween1() {
  if (Clip* loader = loaderClip(); loader && loader->currentFrame() >= 2) {
    flags_.LoadOnce = true;
    loader->stop();
  }
  if (onScreen("a5") && adsClipAtA2()) {
    if (Clip* ins = adsSubClip()) ins->stop();
  }
  if (onScreen("a5")) {
    saveHeldLevel();
    services_.sound.stopAll();
  }
  flags_.isBackground = true;
  flags_.GAME_DEACTIVE = true;  // play pauses behind the dialog
  services_.sound.stopAll();

  Clip* dialog = mainChild("ext_level");
  showDialog(dialog);
  // The dialog must answer even in the middle of a sequence that switched input off.
  Main_EnabledFunc();
  if (dialog) {
    wireButton(dialog->child("exYes"), Handler(this, &MainClass::ETween2));
    wireButton(dialog->child("exNo"), Handler(this, &MainClass::ETween3));
  }
}

void MainClass::ETween2() {
  flags_.isBackground = false;
  flags_.onLoaderStart = false;
  flags_.BackPressed = false;
  Clip* dialog = mainChild("ext_level");
  if (dialog) unwireButton(dialog->child("exYes"), Handler(this, &MainClass::ETween2));
  parkDialog(dialog);
  if (onScreen("a5")) {
    for (const auto& held : Obj_)
      if (held) held->SAVE_FUN();
  }
  services_.events.exit();
}

void MainClass::ETween3() {
  flags_.GAME_DEACTIVE = false;
  flags_.isBackground = false;
  flags_.BackPressed = false;
  // The key press disposed the banner; it comes back where a banner belongs.
  if (onScreen("a4") || onScreen("a5")) banner_new();
  if (onScreen("a5") && !adsClipAtA2() && flags_.addisposed && !flags_.LevelCompletbg) {
    flags_.addisposed = false;
    preloadInterstitialAd();
  }
  if (Clip* loader = loaderClip(); loader && flags_.LoadOnce) {
    flags_.LoadOnce = false;
    loader->play();
  }
  if (onScreen("a5") && adsClipAtA2()) {
    if (Clip* ins = adsSubClip()) ins->play();
  }
  Clip* dialog = mainChild("ext_level");
  if (dialog) unwireButton(dialog->child("exNo"), Handler(this, &MainClass::ETween3));
  parkDialog(dialog);
}

}  // namespace lockroom
