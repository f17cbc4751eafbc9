#include "tests/app/shell_harness.h"

#include <algorithm>

#include "driver/clip_paths.h"
#include "driver/tap_aim.h"
#include "tests/support/symbols.h"

namespace lockroom::test {


ClipLibrary makeShellArt(ShellArtTiming t) {
  ClipLibrary lib;
  lib.add(symbol("Button", 1, {}, {picture(120, 60)}));
  lib.add(symbol("LevelButton", 2, {}, {picture(200, 200, 1, 2)}));
  lib.add(symbol("Loader", t.loaderA4, {{"a1", 1}, {"a2", 2}, {"a3", t.loaderA3}, {"a4", t.loaderA4}},
                 {picture(400, 40, 1, t.loaderA4)}));
  // Dialogs: a veil over the whole stage under their two buttons.
  lib.add(symbol("ExitDialog", 1, {},
                 {picture(1280, 720), instance("exYes", "Button", 480, 400), instance("exNo", "Button", 680, 400)}));
  lib.add(symbol("UnlockDialog", 1, {},
                 {picture(1280, 720), instance("levelYes", "Button", 480, 400),
                  instance("levelNo", "Button", 680, 400)}));
  lib.add(symbol("LoadPan", 2, {{"a1", 1}}, {picture(1280, 720, 1, 2)}));
  lib.add(symbol("LevelClip", 1, {}, {picture(1280, 720)}));
  lib.add(symbol("LevelContainer", 2, {{"a1", 1}, {"a2", 2}},
                 {instance("MainGameMc1", "LevelClip", 0, 0, 1, 1), instance("MainGameMc2", "LevelClip", 0, 0, 2, 2)}));
  lib.add(symbol("Ins", t.insA4, {{"a1", 1}, {"a2", 2}, {"a3", t.insA3}, {"a4", t.insA4}},
                 {picture(300, 300, 1, t.insA4)}));
  lib.add(symbol("AdClip", 2, {{"a1", 1}, {"a2", 2}}, {instance("ins", "Ins", 490, 210, 2, 2)}));
  // The last two numbers of an instance are the first and last frame it exists on: play_btn is
  // there at a2 only, ext_level on all five screens. Both dialogs start at y -800, wholly above
  // the 720-high stage.
  lib.add(symbol("Main", 5, {{"a1", 1}, {"a2", 2}, {"a3", 3}, {"a4", 4}, {"a5", 5}},
                 {
                     picture(1280, 720, 1, 5),
                     instance("mainloadmc", "Loader", 440, 600, 1, 1),
                     instance("play_btn", "Button", 580, 400, 2, 2),
                     instance("rateBtn", "Button", 1100, 620, 2, 3),
                     instance("next_btns", "Button", 1100, 500, 3, 3),
                     instance("PrivacyClip", "Button", 40, 620, 3, 3),
                     instance("L1", "LevelButton", 300, 250, 4, 4),
                     instance("L2", "LevelButton", 780, 250, 4, 4),
                     instance("level_ad", "UnlockDialog", 0, -800, 4, 4),
                     instance("Loadpan_mc", "LoadPan", 0, 0, 5, 5),
                     instance("StartGameMc", "LevelContainer", 0, 0, 5, 5),
                     instance("nMc", "AdClip", 0, 0, 5, 5),
                     instance("ext_level", "ExitDialog", 0, -800, 1, 5),
                 }));
  lib.addSound({"Button", "sounds/button.wav", 100, "shell stand-in"});
  lib.addSound({"bgSound", "sounds/bgsound.wav", 8000, "shell stand-in"});
  return lib;
}

int LevelRecord::count(std::string_view call) const {
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

void ShellHarness::build(bool withAds, ShellArtTiming timing) {
  // A test may build more than once; the old run goes first, newest part first.
  shell_.reset();
  services_.reset();
  ads_.reset();
  sound_.reset();
  scheduler_.reset();
  stage_.reset();
  made_.clear();
  events_ = AppEvents();
  library_ = std::make_unique<ClipLibrary>(makeShellArt(timing));
  stage_ = std::make_unique<Stage>();
  scheduler_ = std::make_unique<Scheduler>(*stage_);
  sound_ = std::make_unique<RecordingSound>(*scheduler_, *library_);
  if (withAds) ads_ = std::make_unique<FakeAds>();
  services_ = std::make_unique<Services>(Services{*stage_, *scheduler_, *library_, *sound_, stores_, network_,
                                                  browser_, ads_.get(), events_});
  auto make = [this](int level, Clip& clip) -> std::unique_ptr<LevelObject> {
    auto record = std::make_shared<LevelRecord>();
    record->level = level;
    record->clipName = clip.name();
    made_.push_back(record);
    return std::make_unique<FakeLevel>(record);
  };
  shell_ = std::make_unique<MainClass>(*services_, twoLevels(make));
}

ShellLevels twoLevels(const std::function<std::unique_ptr<LevelObject>(int level, Clip& clip)>& make) {
  ShellLevels levels;
  for (int n : {1, 2}) {
    ShellLevel level{.name = "Level" + std::to_string(n),
                     .number = n,
                     .button = "L" + std::to_string(n),
                     .clip = "MainGameMc" + std::to_string(n),
                     .endFlag = n == 1 ? &ShellFlags::GAME_LEVEL1_END : &ShellFlags::GAME_LEVEL2_END,
                     .store = n == 1 ? "Game221" : "Level22221",
                     .lockedBehindReward = n == 2,
                     .make = {}};
    if (make) level.make = [make, n](Clip& clip, Shell&, Services&) { return make(n, clip); };
    levels.push_back(std::move(level));
  }
  return levels;
}

// The shell goes first, while the services it uses still exist. The check on stage_ allows a call
// before anything was built, as a test that rebuilds in a loop makes.
void ShellHarness::TearDown() {
  shell_.reset();
  if (stage_) stage_->setRoot(nullptr);
}

void ShellHarness::startShell() {
  inStep([&] { shell_->start(); });
  inStep([&] { events_.activate(); });
}

bool ShellHarness::waitForLabel(std::string_view path, std::string_view label) {
  // This is 60 s of virtual time. Going tick by tick keeps a label that lasts a single frame from
  // being jumped over, and a label already showing returns without moving time.
  const Micros limit = scheduler().now() + 60 * 1000 * kMillis;
  while (scheduler().now() < limit) {
    if (labelOf(path) == label) return true;
    scheduler().advanceTo(scheduler().nextFrameTick());
  }
  return false;
}

Clip* ShellHarness::at(std::string_view path) const { return resolveClipPath(stage_->root(), path).clip; }

std::string ShellHarness::labelOf(std::string_view path) const {
  Clip* c = at(path);
  return c ? c->currentLabel() : "(absent)";
}

void ShellHarness::tap(std::string_view path) {
  Clip* c = at(path);
  // A fatal assertion leaves only this helper, and the calling test carries on. That is why
  // toLevelSelect() and enterLevel1() check the screen label after tapping.
  ASSERT_NE(c, nullptr) << path << " is not there";
  const TapAim aim = aimStrictTap(*stage_, *c);
  ASSERT_TRUE(aim.point) << "tap " << path << ": " << aim.problem;
  stage_->tap(*aim.point);
}

void ShellHarness::key(DeviceKey k) {
  inStep([&] { events_.key(k); });
}

void ShellHarness::focusLost() {
  inStep([&] { events_.deactivate(); });
}

// Regaining focus takes two notifications in separate steps, application first and stage second,
// whereas startShell() sends the first one only.
void ShellHarness::focusGained() {
  inStep([&] { events_.activate(); });
  inStep([&] { events_.stageActivate(); });
}

void ShellHarness::toLevelSelect() {
  ASSERT_TRUE(waitForLabel(".", "a2"));
  tap("play_btn");
  ASSERT_EQ(labelOf("."), "a3");
  tap("next_btns");
  ASSERT_EQ(labelOf("."), "a4");
}

void ShellHarness::enterLevel1() {
  tap("L1");
  ASSERT_EQ(labelOf("."), "a5");
  ASSERT_NE(shell_->Obj(1), nullptr);
}

LevelRecord& ShellHarness::lastLevel() {
  if (made_.empty()) {
    ADD_FAILURE() << "no level object was made";
    // A reference must be returned even after the failure, so an empty static record serves, and
    // the test can go on without touching an empty list.
    static LevelRecord none;
    return none;
  }
  return *made_.back();
}

}  // namespace lockroom::test
