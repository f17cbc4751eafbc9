#pragma once

// A small stand-in for the shell's art and a level object, and the services around one
// MainClass, so that each test drives the shell on virtual time without the real art.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_class.h"
#include "platform/runtime/clip_library.h"
#include "platform/runtime/scheduler.h"
#include "platform/runtime/stage.h"
#include "platform/services/app_events.h"
#include "platform/services/fake_ads.h"
#include "platform/services/recording_browser.h"
#include "platform/services/recording_sound.h"
#include "platform/services/scripted_network.h"
#include "platform/store/memory_store.h"

namespace lockroom::test {

// Frames of the stand-in loader and end-of-level clip: "a1" 1, "a2" 2, then "a3" and "a4".
struct ShellArtTiming {
  int loaderA3 = 12;
  int loaderA4 = 48;  // 36 frames at 24 a second: 1.5 s after "a3"
  int insA3 = 8;
  int insA4 = 40;
};

// The main clip with its five screens and every named child the shell uses.
ClipLibrary makeShellArt(ShellArtTiming timing = {});
// The game's two levels as the shell's table has them, each made by `make` (none: no object).
ShellLevels twoLevels(const std::function<std::unique_ptr<LevelObject>(int level, Clip& clip)>& make = {});

// What one level object was asked to do; it outlives the object.
struct LevelRecord {
  int level = 0;
  std::string clipName;
  std::vector<std::string> calls;
  bool retired = false;
  bool destroyed = false;
  bool actedAfterRetire = false;
  int count(std::string_view call) const;
};

// A level object that only records what the shell asks of it.
class FakeLevel : public LevelObject {
 public:
  FakeLevel(std::shared_ptr<LevelRecord> record) : record_(std::move(record)) {}
  ~FakeLevel() override { record_->destroyed = true; }

  void SAVE_FUN() override { note("SAVE_FUN"); }
  void soundFun() override { note("soundFun"); }
  void REMOVE_LIST() override { note("REMOVE_LIST"); }
  void FINAL_PAGE_FUN() override { note("FINAL_PAGE_FUN"); }
  void retire() override { record_->retired = true; }

  std::optional<int> flag(int) const override { return std::nullopt; }
  std::optional<bool> itemTaken(int) const override { return std::nullopt; }
  std::vector<int> panel() const override { return {}; }
  std::optional<int> zoom(int, int) const override { return std::nullopt; }

 private:
  void note(std::string call) {
    if (record_->retired) record_->actedAfterRetire = true;
    record_->calls.push_back(std::move(call));
  }
  std::shared_ptr<LevelRecord> record_;
};

class ShellHarness : public ::testing::Test {
 protected:
  // Builds the services and the shell; `withAds` gives it the recording advertising service.
  void build(bool withAds, ShellArtTiming timing = {});
  // Start-up and the first activation, as a front end brings the application up.
  void startShell();

  // Runs fn as one step, as input and notifications do.
  void inStep(const std::function<void()>& fn) { stage().step(fn); }
  void waitMs(int ms) { scheduler().advanceBy(ms * kMillis); }
  // Advances frame by frame until the clip at path stands under `label`; false after 60 s.
  bool waitForLabel(std::string_view path, std::string_view label);

  Clip* at(std::string_view path) const;
  std::string labelOf(std::string_view path) const;
  // A strict tap at the centre of the clip at path: fails the test if it would not reach it.
  void tap(std::string_view path);
  void key(DeviceKey k);
  void focusLost();
  void focusGained();

  // Loader through to level select, with every screen's button.
  void toLevelSelect();
  // From level select into level 1's game screen.
  void enterLevel1();

  Stage& stage() { return *stage_; }
  Scheduler& scheduler() { return *scheduler_; }
  MainClass& shell() { return *shell_; }
  ShellFlags& flags() { return shell_->flags(); }
  FakeAds* ads() { return ads_.get(); }
  // The record of the level object made last; fails the test when none was made.
  LevelRecord& lastLevel();

  std::unique_ptr<ClipLibrary> library_;
  std::unique_ptr<Stage> stage_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<RecordingSound> sound_;
  MemoryStoreProvider stores_;
  ScriptedNetwork network_{true};
  RecordingBrowser browser_;
  std::unique_ptr<FakeAds> ads_;
  AppEvents events_;
  std::unique_ptr<Services> services_;
  std::unique_ptr<MainClass> shell_;

  // Every level object the factory made, in order.
  std::vector<std::shared_ptr<LevelRecord>> made_;

  void TearDown() override;
};

}  // namespace lockroom::test
