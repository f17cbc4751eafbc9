#pragma once

// The in-level controls of one level object: the sound dialog, the home dialog, the hint, the
// no-connection notice, and the level's two sound players (the background music and the click
// sound). Both sounds are on in every new level object; nothing of this is saved.

#include <string_view>
#include <vector>

#include "app/shell.h"
#include "platform/application.h"
#include "platform/runtime/clip.h"
#include "platform/runtime/scheduler.h"

namespace lockroom {


class LevelControls {
 public:
  // `delays` is the level object's: its retirement cancels a pending notice.
  // `level` is what the shell holds: home saves it and has the shell drop it.
  LevelControls(LevelObject& level, Clip& levelClip, Shell& shell, Services& services, TaskScope& delays);
  LevelControls(const LevelControls&) = delete;
  LevelControls& operator=(const LevelControls&) = delete;

  // Wires the controls of the scene shown (and of the final page's home dialog).
  void HINT_HOME_FUN();
  void soundFun();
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
  // No notice pending, no network notifications any more.
  void retire();

 private:
  Clip* part(std::string_view path) const { return levelClip_.find(path); }
  ShellFlags& flags() { return shell_.flags(); }

  LevelObject& level_;
  Clip& levelClip_;
  Shell& shell_;
  Services& services_;
  TaskScope& delays_;
  bool bg_mut = false;
  bool ef_mut = false;
  bool hasWifi = false;
  std::vector<TaskId> noticeDelays_;  // pending shows of the no-connection notice
};

}  // namespace lockroom
