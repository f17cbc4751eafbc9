#pragma once

// The level runtime: one machine for both levels, told each level's values by a LevelConfig.
// A level object runs one visit of a level on its level clip: the start page, new game or
// continue, the countdown and the score, the in-level controls, the save record and the final
// page, and inside play the scenes with their zoom views, the inventory panel, item use and the
// inspect window. Its operations carry the game's names. A level's content (LevelConfig::content)
// is run by the level object's stage engine, which plugs it in through two hooks: the zoom
// set-up routines of each scene, and what each inspect window does with its inner clip; the
// engine reaches the level through the few operations named for it below.
//
// Every operation runs inside a step of the stage (a frame action, a tap, a timer tick).

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell.h"
#include "level/controls.h"
#include "level/inspect_window.h"
#include "level/inventory.h"
#include "level/item_use.h"
#include "level/scenes.h"
#include "level/level_config.h"
#include "level/level_parts.h"
#include "level/save_record.h"
#include "platform/application.h"
#include "platform/runtime/button.h"
#include "platform/runtime/clip.h"
#include "platform/runtime/scheduler.h"

namespace lockroom {

class StageEngine;

class Level : public LevelObject,
              public LevelInput,
              public LevelFlagSetter,
              public LevelLabels,
              public LevelEnd,
              protected LevelTables {
 public:
  // Binds the level clip's frame actions; the start page comes up at the end of the step.
  Level(Clip& levelClip, Shell& shell, Services& services, const LevelConfig& config);
  ~Level() override;
  Level(const Level&) = delete;
  Level& operator=(const Level&) = delete;

  const LevelConfig& config() const { return config_; }
  const LevelTables& tables() const { return *this; }

  // --- what the app shell calls ---
  void SAVE_FUN() override;
  void soundFun() override;
  void REMOVE_LIST() override;
  void FINAL_PAGE_FUN() override;
  void retire() override;

  // --- LevelProbe ---
  std::optional<int> flag(int n) const override;
  std::optional<bool> itemTaken(int n) const override;
  std::vector<int> panel() const override;
  std::optional<int> zoom(int scene, int k) const override;

  // --- content hooks ---
  // Appends a zoom set-up routine (Z_<k>_FUN<s>) to ZOOM_SHOTS_FUN_<scene>; each scene set-up
  // runs its routines in the order they were added.
  void addZoomShot(int scene, std::function<void()> routine);
  // What window w's frame action does once the window stands at its label: bind the frame
  // actions of its inner clip in_<w> (which then stands on its frame 1).
  void setWindowContent(int window, std::function<void(Clip& inner)> bindInner) {
    window_.setWindowContent(window, std::move(bindInner));
  }

  // --- lifecycle (level.cpp) ---
  void START_PAGE_FUN();
  void PLAYBTN_FUN();
  void LOADBTN_FUN();
  void INITFUN();
  void timerFun();
  void gametimer();
  void AGAINBTN_FUN();
  void NextLevelFun();
  void endPlayAfresh();
  void DisabledFunc() override;
  void EnabledFunc() override;

  // --- save record ---
  // Takes the stored record into the level object; false (and nothing changed) when the store
  // holds no record that passes the checks.
  bool LOAD_FUN();
  void RESET_FUN();

  // --- scenes, navigation and zoom views (scenes.h) ---
  LevelScenes& scenes() { return scenes_; }
  // Binds the level clip's frame actions by label (Level1_process / Level2_process).
  void bindLevelLabels() override;

  // --- inventory panel (inventory.h) ---
  LevelInventory& inventory() { return inventory_; }

  // --- item use on targets (item_use.h) ---
  LevelItemUse& itemUse() { return itemUse_; }

  // --- inspect window (inspect_window.h) ---
  LevelWindow& window() { return window_; }

  // --- what the content does to the level (the stage engine's reach) ---
  // Flag `f` set; a number outside the level's flags is reported (once) and changes nothing.
  void setFlag(FlagId f) override;
  bool selected(int item) const { return inventory_.selected(item); }
  // The won level: its side arrows gone, LevelCompletbg set.
  void winLevel() override;
  // The app shell's end-of-level advertisement takes over.
  void beginLevelEnd() override { shell_.beginLevelEnd(); }
  // From the ending to the final page: input back on, play stopped; the store is cleared first
  // when `clearStore` (the final page's own action clears it anyway).
  void endToFinalPage(bool clearStore) override;
  TaskScope& delays() { return delays_; }
  Clip& levelClip() { return *GAME_LEVEL; }

  // --- in-level controls (controls.h) ---
  LevelControls& controls() { return controls_; }


 protected:
  // The level clip's child (or deeper descendant) at `path` on its current frame.
  Clip* part(std::string_view path) const { return GAME_LEVEL->find(path); }
  ShellFlags& flags() { return shell_.flags(); }
  const ShellFlags& flags() const { return shell_.flags(); }
  // The timers count only while all six shell flags allow.
  bool playActive() const;
  static void showText(Clip* field, long long number);
  const LevelConfig& config_;
  Shell& shell_;
  Services& services_;
  SaveRecord record_;
  Clip::Ptr GAME_LEVEL;   // the level clip (GAME_LEVEL_1 / GAME_LEVEL_2)
  LocalStore& LEVEL_SO;   // the level save record's store (LEVEL_SO_1 / LEVEL_SO_2)

  Timer gid;   // the score, every second
  Timer tInt;  // the countdown, every second
  TaskScope delays_;
  LevelControls controls_;
  LevelInventory inventory_;
  LevelItemUse itemUse_;
  LevelWindow window_;
  LevelScenes scenes_;

 private:
  // Runs the level's content; created with the level object.
  std::shared_ptr<StageEngine> engine_;

  bool retired_ = false;
};

}  // namespace lockroom
