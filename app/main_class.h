#pragma once

// MainClass, the app shell: it owns the main clip from start-up to exit, drives its five
// screens, launches the level objects, handles focus, device keys and the exit dialog, and runs
// every advertisement. Its public state is the shell flags it shares with the level objects.
// Which file holds which behaviour: the README's map of the code.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell.h"
#include "app/shell_levels.h"
#include "platform/application.h"
#include "platform/runtime/button.h"
#include "platform/runtime/clip.h"
#include "platform/runtime/scheduler.h"
#include "platform/services/ads.h"
#include "platform/services/app_events.h"

namespace lockroom {

class MainClass : public Application, public GameProbes, public Shell, private AdListener {
 public:
  // `levels` are the game's levels, one row each (shell_levels.h); a table that is not sound
  // is reported at once, and in a debug build stops the game.
  MainClass(Services& services, ShellLevels levels);
  ~MainClass() override;
  MainClass(const MainClass&) = delete;
  MainClass& operator=(const MainClass&) = delete;

  // --- Application ---
  void start() override;
  // --- GameProbes ---
  std::optional<std::string> shellFlag(std::string_view name) const override;
  const LevelProbe* runningLevel() const override;

  // --- Shell: what a level object may use ---
  ShellFlags& flags() override { return flags_; }
  Clip& GAME_MC() override { return *GAME_MC_; }
  void Main_DisabledFunc() override;
  void Main_EnabledFunc() override;
  void playSound(std::string_view name) override;
  void rateBtnFun() override;
  void Level_next() override;
  void HINT_CHECK_FUN() override;
  void preloadInterstitialAd() override;
  void disposeInterstitial() override;
  void destroyAd() override;
  void banner_new() override;
  void dropLevel(LevelObject& level) override;

  const ShellFlags& flags() const { return flags_; }
  // Obj<number>: the level object of that level while the shell holds it.
  LevelObject* Obj(int number) const;

  // --- focus, keys and the exit dialog ---
  void handleActivate();
  void handleDeactivate();
  void onResume();
  void handleKeys(KeyEvent& event);
  void ExitAdFun();
  void ETween1();
  void ETween2();
  void ETween3();

  // --- advertising adapter ---
  void PromoExample();
  void LOAD_BANNER();
  void showSmartBanner();
  void showPendingInterstitial();
  void InterstitialAdFun();
  void preloadRewardAd();
  void showPendingReward();

  // --- advertisement flows ---
  void PlayGoFun();
  void Ad_Show_Func();
  void Yes_Tween();
  void No_Tween();

 private:
  // Start-up, once the main clip is on the stage.
  void StageInit();
  void onFirstOrLaterActivation();

  // Screens.
  void GAME_START_FUN();
  void MAIN_LOADER_FUN();
  void loader_FUN1();
  void loader_FUN2();
  void loader_FUN3();
  void loader_FUN4();
  void PLAY_PAGE_FUN();
  void PLAY_FUN();
  void INSTRUCTION_PAGE_FUN();
  void NEXT_FUN();
  void PrivacyBtnFun();
  void LEVEL_SELECT_PAGE_FUN();
  void SELECT_LEVEL_FUN(TapEvent& event);
  void GAME_PROCESS_FUN();
  void GAMELEVEL_START_FUN();
  // LEVEL_<n>_FUN: the level's own label of StartGameMc is shown.
  void launchLevel(const ShellLevel& level);

  // End-of-level advertisement.
  void GAME_AD_FUN();
  void ADSCLIP_1();
  void ADSCLIP_2();
  void ADS_SUBCLIP_1();
  void ADS_SUBCLIP_2();
  void ADS_SUBCLIP_3();
  void ADS_SUBCLIP_4();
  void endLevelOf(int levelNum);  // REMOVE_LIST then FINAL_PAGE_FUN on that level's object

  // AdListener: the service's notifications.
  void onAdClosed(AdKind kind) override;
  void onAdFailed(AdKind kind) override;
  void onAdLoaded(AdKind kind) override;
  void onRewardFinished() override { onAdEndPlayiing(); }
  void onAdEndPlayiing();

  // --- small helpers ---
  bool onScreen(std::string_view label) const;
  Clip* mainChild(std::string_view name) const;
  Clip* loaderClip() const;      // mainloadmc, while the loader screen is shown
  Clip* adsClip() const;         // ADSCLIP (nMc) while it is in view
  Clip* adsSubClip() const;      // ADS_SUBCLIP (ins) while it is in view
  bool adsClipAtA2() const;      // nMc stands under its label "a2"
  LevelObject* heldLevel() const;  // the first Obj<n> that is set
  LevelObject* levelOf(int levelNum) const;
  const ShellLevel* levelRow(int levelNum) const;  // nullptr for a number no row has
  void saveHeldLevel();
  static void parkDialog(Clip* dialog);
  static void showDialog(Clip* dialog);

  Services& services_;
  AdService* ads_;  // null: no advertising service, every advertising call does nothing
  ShellLevels levels_;
  ShellFlags flags_;
  TaskScope tasks_;
  bool activatedOnce_ = false;
  bool finalContinuationDue_ = false;  // the end-of-level continuation is scheduled, not yet run

  Clip::Ptr GAME_MC_;
  // References taken when their screen comes up; they lapse when their clip leaves view.
  std::weak_ptr<Clip> SELECT_CLIP_;
  int selectedNum_ = 0;  // SELECT_CLIP's num, which outlives the button leaving view
  std::weak_ptr<Clip> GAME_MC_SUB_, LOADPANCLIP_, ADSCLIP_, ADS_SUBCLIP_;

  std::vector<std::unique_ptr<LevelObject>> Obj_;  // Obj_[n - 1] is Obj<n>
  // Dropped level objects stay alive until the step that dropped them has ended.
  std::vector<std::unique_ptr<LevelObject>> dropped_;
};

}  // namespace lockroom
