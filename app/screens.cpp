// The five screens of the main clip, the level launch and the shell's small buttons.

#include <string>

#include "app/main_class.h"
#include "app/settings.h"
#include "platform/runtime/report.h"

namespace lockroom {
namespace {

// StartGameMc shows level n on its label "a<n>".
std::string levelLabel(const ShellLevel& level) { return "a" + std::to_string(level.number); }

}  // namespace

void MainClass::GAME_START_FUN() {
  // The main clip stands on "a1", so the loader's action runs at the end of this step.
  GAME_MC_->bindLabel("a1", [this] { MAIN_LOADER_FUN(); });
  GAME_MC_->bindLabel("a2", [this] { PLAY_PAGE_FUN(); });
  GAME_MC_->bindLabel("a3", [this] { INSTRUCTION_PAGE_FUN(); });
  GAME_MC_->bindLabel("a4", [this] { LEVEL_SELECT_PAGE_FUN(); });
  GAME_MC_->bindLabel("a5", [this] { GAME_PROCESS_FUN(); });
}

// --- loader ("a1") ---

void MainClass::MAIN_LOADER_FUN() {
  GAME_MC_->stopAt("a1");
  Clip* loader = loaderClip();
  if (!loader) return;
  loader->bindLabel("a1", [this] { loader_FUN1(); });
  loader->bindLabel("a2", [this] { loader_FUN2(); });
  loader->bindLabel("a3", [this] { loader_FUN3(); });
  loader->bindLabel("a4", [this] { loader_FUN4(); });
}

void MainClass::loader_FUN1() {
  preloadInterstitialAd();
  Clip* loader = loaderClip();
  if (!loader) return;
  loader->stopAt("a1");
  if (flags_.onLoaderStart) return;
  // The first frame stays up for a second before the animation runs.
  std::weak_ptr<Clip> ref = loader->shared_from_this();
  tasks_.after(1000, [ref] {
    if (auto clip = ref.lock(); clip && clip->attached()) clip->playFrom("a2");
  });
}

void MainClass::loader_FUN2() {
  flags_.onLoaderStart = true;  // from here on the back key opens the exit flow
  Main_DisabledFunc();
}

void MainClass::loader_FUN3() {
  // The loader advertisement; the animation plays on meanwhile.
  if (!flags_.isBackground && !flags_.BackPressed && !flags_.GAME_DEACTIVE) showPendingInterstitial();
}

void MainClass::loader_FUN4() {
  Main_EnabledFunc();
  disposeInterstitial();
  GAME_MC_->stopAt("a2");
  InterstitialAdFun();
}

// --- play page ("a2") ---

void MainClass::PLAY_PAGE_FUN() {
  GAME_MC_->stopAt("a2");
  disposeInterstitial();
  Main_EnabledFunc();
  wireButton(mainChild("play_btn"), Handler(this, &MainClass::PLAY_FUN));
  wireButton(mainChild("rateBtn"), Handler(this, &MainClass::rateBtnFun));
}

void MainClass::PLAY_FUN() {
  playSound("Button");
  unwireButton(mainChild("play_btn"), Handler(this, &MainClass::PLAY_FUN));
  GAME_MC_->stopAt("a3");
}

// --- instructions ("a3") ---

void MainClass::INSTRUCTION_PAGE_FUN() {
  GAME_MC_->stopAt("a3");
  wireButton(mainChild("next_btns"), Handler(this, &MainClass::NEXT_FUN));
  wireButton(mainChild("rateBtn"), Handler(this, &MainClass::rateBtnFun));
  wireButton(mainChild("PrivacyClip"), Handler(this, &MainClass::PrivacyBtnFun));
}

void MainClass::NEXT_FUN() {
  services_.sound.stopAll();
  playSound("Button");
  unwireButton(mainChild("next_btns"), Handler(this, &MainClass::NEXT_FUN));
  GAME_MC_->stopAt("a4");
}

void MainClass::PrivacyBtnFun() {
  playSound("Button");
  services_.browser.open(settings::kPrivacyPolicyPage);
}

// --- level select ("a4") ---

void MainClass::LEVEL_SELECT_PAGE_FUN() {
  GAME_MC_->stopAt("a4");
  flags_.GAME_STARTED = false;
  if (!flags_.GAME_ONCE) {
    flags_.GAME_ONCE = true;
    banner_new();
  }
  if (flags_.addisposed) {
    flags_.addisposed = false;
    preloadInterstitialAd();
  }
  for (const ShellLevel& level : levels_) {
    Clip* button = mainChild(level.button);
    if (!button) continue;
    // Frame 2 is the locked look; the unlock lasts for this run only.
    button->setButtonLook(true);
    button->stopAt(level.lockedBehindReward && !flags_.LevelAdShow2 ? 2 : 1);
    button->setProp("num", static_cast<double>(level.number));
    button->addTap(Handler(this, &MainClass::SELECT_LEVEL_FUN));
  }
}

void MainClass::SELECT_LEVEL_FUN(TapEvent& event) {
  Clip& button = event.current;
  SELECT_CLIP_ = button.shared_from_this();
  selectedNum_ = button.integer("num");
  flags_.LEVEL_NUM = selectedNum_;
  const ShellLevel* level = levelRow(flags_.LEVEL_NUM);
  if (!level) {
    reportOnce("the level select button " + button.name() + " names level " + std::to_string(flags_.LEVEL_NUM) +
               ", which the game does not have");
    return;
  }
  // A locked button takes taps as an open one does: the lock is its look plus the dialog.
  if (!level->lockedBehindReward || flags_.LevelAdShow2)
    GAME_MC_->stopAt("a5");
  else
    Ad_Show_Func();
}

void MainClass::Level_next() {
  GAME_MC_->stopAt("a4");
  flags_.LEVEL_NUM = selectedNum_ + 1;
  const bool hasNext = flags_.LEVEL_NUM <= static_cast<int>(levels_.size());
  if (Clip* next = hasNext ? mainChild(levels_[static_cast<std::size_t>(flags_.LEVEL_NUM - 1)].button) : nullptr) {
    SELECT_CLIP_ = next->shared_from_this();
    selectedNum_ = flags_.LEVEL_NUM;
    next->setProp("num", static_cast<double>(flags_.LEVEL_NUM));
  }
}

// --- game screen ("a5") ---

void MainClass::GAME_PROCESS_FUN() {
  GAME_MC_->stopAt("a5");
  if (Clip* loadPan = mainChild("Loadpan_mc")) {
    LOADPANCLIP_ = loadPan->shared_from_this();
    loadPan->stopAt("a1");
  }
  GAMELEVEL_START_FUN();
  GAME_AD_FUN();
}

void MainClass::GAMELEVEL_START_FUN() {
  Clip* container = mainChild("StartGameMc");
  if (!container) return;
  GAME_MC_SUB_ = container->shared_from_this();
  // Binding to the frame it stands on runs that level's action once, at the end of this step.
  container->stopAt(flags_.LEVEL_NUM);
  for (const ShellLevel& level : levels_)
    container->bindLabel(levelLabel(level), [this, &level] { launchLevel(level); });
}

void MainClass::launchLevel(const ShellLevel& level) {
  auto container = GAME_MC_SUB_.lock();
  if (!container || !container->attached()) return;
  container->stopAt(levelLabel(level));
  std::unique_ptr<LevelObject>& held = Obj_.at(static_cast<std::size_t>(level.number - 1));
  if (held) dropLevel(*held);  // every arrival gets a fresh level object
  Clip* levelClip = container->child(level.clip);
  if (!levelClip) {
    reportOnce("the game screen has no level clip \"" + level.clip + "\" for " + level.name +
               "; the level does not start");
    return;
  }
  if (level.make) held = level.make(*levelClip, *this, services_);
  if (!held) reportOnce("the game made no level object for " + level.name + "; the level does not start");
}

// --- sounds, rate, hint ---

void MainClass::playSound(std::string_view name) { services_.sound.play(name); }

void MainClass::rateBtnFun() { playSound("Button"); }

void MainClass::HINT_CHECK_FUN() {
  if (!flags_.HINT_PRESSED) return;
  flags_.HINT_PRESSED = false;
  const int level = flags_.LEVEL_NUM;
  if (level >= 1 && level < static_cast<int>(settings::WalkIdArr.size()))
    services_.browser.open(settings::WalkIdArr[static_cast<std::size_t>(level)]);
}

}  // namespace lockroom
