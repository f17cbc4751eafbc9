#pragma once

// The level runtime: one machine for both levels, told each level's values by a LevelConfig.
// A level object runs one visit of a level on its level clip: the start page, new game or
// continue, the countdown and the score, the in-level controls, the save record and the final
// page. Its operations carry the game's names. What happens inside scenes (navigation, zoom
// views, pickups, item use) builds on the hooks marked in scenes.cpp and inventory.cpp.
//
// Every operation runs inside a step of the stage (a frame action, a tap, a timer tick).

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell.h"
#include "level/level_config.h"
#include "level/save_record.h"
#include "platform/application.h"
#include "platform/runtime/clip.h"
#include "platform/runtime/scheduler.h"

namespace lockroom {

class Level : public LevelObject, protected LevelTables {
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

  // --- lifecycle (level.cpp) ---
  void START_PAGE_FUN();
  void PLAYBTN_FUN();
  void LOADBTN_FUN();
  void INITFUN();
  void timerFun();
  void gametimer();
  void AGAINBTN_FUN();
  void NextLevelFun();
  void DisabledFunc();
  void EnabledFunc();

  // --- save record ---
  // Takes the stored record into the level object; false (and nothing changed) when the store
  // holds no record that passes the checks.
  bool LOAD_FUN();
  void RESET_FUN();

  // --- scene arrivals (scenes.cpp) ---
  void FRAME_1_FUN();
  void FRAME_2_FUN();
  void FRAME_3_FUN();
  void FRAME_4_FUN();
  void FRAME_5_FUN();

  // --- inventory panel (inventory.cpp) ---
  void Inventrys_Fun();
  void SCROLL_FUN();
  void Up_ARR_FUN();
  void Down_ARR_FUN();
  void OBJECT_PROC_FUN();
  void OBJ_ARRANGE_FUN();
  void OBJ_ARRANGE_FUN1();
  void pannalscontentclicks(TapEvent& e);

  // --- inspect window (inspect_window.cpp) ---
  void IN_WIN_PAN_FUN();
  void CLOSE_BTN();
  void CLOSE_BTN_FUN();

  // --- in-level controls (controls.cpp) ---
  void HINT_HOME_FUN();
  void playSound1(std::string_view name);
  void MUTE_CLICK_FUN();
  void cls_FUN();
  void bg_snd_FUN();
  void e_snd_FUN();
  void HOME_CLICK_FUN();
  void HOME_YES_FUN();
  void HOME_NO_FUN();
  void HINT_CLICK_FUN();
  void INTERNETCHECKFUN();
  void isConnectionOn();
  void onNetwork_ChangeHandler();
  void okBtnFun();

 protected:
  // The level clip's child (or deeper descendant) at `path` on its current frame.
  Clip* part(std::string_view path) const { return GAME_LEVEL->find(path); }
  Clip* icon(int item) const;  // md<item> in the panel
  ShellFlags& flags() { return shell_.flags(); }
  const ShellFlags& flags() const { return shell_.flags(); }
  // The timers count only while all six shell flags allow.
  bool playActive() const;
  // Makes `clip` a button wired to `handler`; nothing when the clip is not there.
  static void wire(Clip* clip, const Handler& handler);
  static void showText(Clip* field, long long number);
  // Takes the four navigation arrows into ARROW_BTN_ARRAY.
  void collectArrows();
  // The common part of every scene's frame action.
  void sceneArrival(int scene);
  // Binds the level clip's frame actions by label (Level1_process / Level2_process).
  void bindLevelLabels();

  const LevelConfig& config_;
  Shell& shell_;
  Services& services_;
  SaveRecord record_;
  Clip::Ptr GAME_LEVEL;   // the level clip (GAME_LEVEL_1 / GAME_LEVEL_2)
  LocalStore& LEVEL_SO;   // the level save record's store (LEVEL_SO_1 / LEVEL_SO_2)

  Timer gid;   // the score, every second
  Timer tInt;  // the countdown, every second
  TaskScope delays_;
  std::vector<TaskId> noticeDelays_;  // pending shows of the no-connection notice

  // In-level controls: both sounds on in every new level object; not saved.
  bool bg_mut = false;
  bool ef_mut = false;
  bool hasWifi = false;

  // Scene, inventory and item-use state that is not saved.
  std::array<std::weak_ptr<Clip>, 4> ARROW_BTN_ARRAY;  // LeftBtn, RightBtn, UpBtn, DownBtn
  std::weak_ptr<Clip> DUMMY_CLIP;            // the icon pressed last
  std::weak_ptr<Clip> Z_IN_WIN_CLIP;         // the inspect window
  int GME_IN_WIN_NUM = 0;
  int HIT_ID = 0;                            // level 1's armed use
  int HIT_OBJ_ID = 0;
  std::weak_ptr<Clip> HIT_PARENT_CLIP;
  std::weak_ptr<Clip> TEMP_HIT_PARENT_CLIP;

 private:
  bool retired_ = false;
};

}  // namespace lockroom
