#pragma once

// What the app shell shares with the level objects: the shell flags, and the few operations a
// level may call on the shell. A level object reaches the shell through its level clip's
// grandparent in the game's design; here it is handed this interface instead, which is the same
// reach and no more.

#include <string>
#include <string_view>

#include <functional>
#include <memory>

#include "app/probes.h"
#include "platform/application.h"
#include "platform/runtime/clip.h"

namespace lockroom {

// The public state of the app shell. None of it is stored: every run starts with these values.
struct ShellFlags {
  bool GAME_STARTED = false;
  bool GAME_DEACTIVE = false;
  bool HOME_PRESSED = false;
  bool HINT_PRESSED = false;
  bool MUTE_PRESSED = false;
  bool gameInterPause = false;
  bool GAME_LEVEL1_END = false;
  bool GAME_LEVEL2_END = false;
  bool LevelCompletbg = false;
  int LEVEL_NUM = 0;
  bool onLoaderStart = false;
  bool OnLoaderComplete = false;
  bool LoadOnce = false;
  bool isBackground = false;
  bool BackPressed = false;
  bool ExitAdShow = false;
  bool FinalAdShow = false;
  bool OnAdComplete = false;
  bool addisposed = false;
  bool GAME_ONCE = false;
  bool LevelAdShow2 = false;
  bool LevelAdShow = false;
};

// What the app shell calls on a level object. The driver reads the level through LevelProbe.
class LevelObject : public LevelProbe {
 public:
  virtual void SAVE_FUN() = 0;
  virtual void soundFun() = 0;
  virtual void REMOVE_LIST() = 0;
  virtual void FINAL_PAGE_FUN() = 0;
  // Stops the object's timers, delays and subscriptions: a dropped level never acts again.
  virtual void retire() = 0;
};

// What a level object may use of the app shell.
class Shell {
 public:
  virtual ~Shell() = default;

  virtual ShellFlags& flags() = 0;
  // The main clip (`GAME_MC`).
  virtual Clip& GAME_MC() = 0;

  // The end-of-level handover: the advertisement clip nMc shown on "a2", whose action prepares
  // ADS_SUBCLIP, with that sub-clip playing from its "a2".
  void beginLevelEnd();
  // The final page is up: nMc back at rest on "a1", shown.
  void closeLevelEnd();

  virtual void Main_DisabledFunc() = 0;
  virtual void Main_EnabledFunc() = 0;
  virtual void playSound(std::string_view name) = 0;
  virtual void rateBtnFun() = 0;
  virtual void Level_next() = 0;
  virtual void HINT_CHECK_FUN() = 0;
  virtual void preloadInterstitialAd() = 0;
  virtual void disposeInterstitial() = 0;
  virtual void destroyAd() = 0;
  virtual void banner_new() = 0;

  // `Obj1` / `Obj2` = null for this level object: the shell calls its retire() and stops
  // holding it; the object itself goes away once the step that dropped it has ended.
  virtual void dropLevel(LevelObject& level) = 0;
};

}  // namespace lockroom
