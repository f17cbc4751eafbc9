#include "app/main_class.h"

#include <cassert>
#include <utility>

#include "app/shell_flag_table.h"
#include "platform/runtime/report.h"

namespace lockroom {

MainClass::MainClass(Services& services, ShellLevels levels)
    : services_(services), ads_(services.ads), levels_(std::move(levels)), tasks_(services.scheduler) {
  const auto problems = levelTableProblems(levels_);
  for (const std::string& problem : problems) reportOnce("the game's table of levels: " + problem);
  assert(problems.empty() && "the game's table of levels is sound");
  Obj_.resize(levels_.size());
}

MainClass::~MainClass() {
  // Nothing of the platform may call back into a shell that is gone.
  services_.events.onActivate({});
  services_.events.onDeactivate({});
  services_.events.onStageActivate({});
  services_.events.onKey({});
  tasks_.cancelAll();
  for (auto& held : Obj_) held.reset();
  dropped_.clear();
  // The main clip's actions and handlers call into this object; taking it off the stage
  // drops them with it.
  if (GAME_MC_ && services_.stage.root() == GAME_MC_.get()) services_.stage.setRoot(nullptr);
}

// --- start-up ---

void MainClass::start() {
  if (GAME_MC_) return;
  GAME_MC_ = services_.library.create(services_.stage, "Main", "Main");
  if (!GAME_MC_) return;  // the art check names what is missing
  GAME_MC_->stopAt(1);
  GAME_MC_->setPosition(0, 0);
  services_.stage.setRoot(GAME_MC_);
  StageInit();
}

void MainClass::StageInit() {
  // The front ends scale the stage to fill the screen in both directions, aligned top left.
  AppEvents& events = services_.events;
  events.onStageActivate([this] { onResume(); });
  events.onActivate([this] { onFirstOrLaterActivation(); });
  events.onDeactivate([this] { handleDeactivate(); });
  events.onKey([this](KeyEvent& e) { handleKeys(e); });

  PromoExample();
  preloadInterstitialAd();
  preloadRewardAd();

  GAME_START_FUN();
}

void MainClass::onFirstOrLaterActivation() {
  handleActivate();
  // The system reports the stage's activation only on later returns to the front; the first
  // activation after start-up counts as one.
  if (!activatedOnce_) {
    activatedOnce_ = true;
    onResume();
  }
}

// --- input ---

void MainClass::Main_DisabledFunc() {
  if (GAME_MC_) GAME_MC_->setTapsEnabled(false);
}

void MainClass::Main_EnabledFunc() {
  if (GAME_MC_) GAME_MC_->setTapsEnabled(true);
}

// --- level objects ---

void MainClass::dropLevel(LevelObject& level) {
  for (auto& held : Obj_) {
    if (held.get() != &level) continue;
    level.retire();
    dropped_.push_back(std::move(held));
    held.reset();
    // The level may still be inside its own handler; it goes once this step is over.
    tasks_.after(0, [this] { dropped_.clear(); });
  }
}

LevelObject* MainClass::heldLevel() const {
  for (const auto& held : Obj_)
    if (held) return held.get();
  return nullptr;
}

LevelObject* MainClass::Obj(int number) const {
  return number >= 1 && number <= static_cast<int>(Obj_.size()) ? Obj_[static_cast<std::size_t>(number - 1)].get()
                                                                : nullptr;
}

LevelObject* MainClass::levelOf(int levelNum) const { return Obj(levelNum); }

const ShellLevel* MainClass::levelRow(int levelNum) const {
  for (const ShellLevel& level : levels_)
    if (level.number == levelNum) return &level;
  return nullptr;
}

void MainClass::saveHeldLevel() {
  if (LevelObject* level = heldLevel()) level->SAVE_FUN();
}

// --- driver probes ---

std::optional<std::string> MainClass::shellFlag(std::string_view name) const {
  for (const ShellLevel& level : levels_)
    if (name == "Obj" + std::to_string(level.number)) return std::string(Obj(level.number) ? "true" : "false");
  return shellFlagText(flags_, name);
}

const LevelProbe* MainClass::runningLevel() const { return heldLevel(); }

// --- helpers ---

bool MainClass::onScreen(std::string_view label) const {
  return GAME_MC_ && GAME_MC_->currentLabel() == label;
}

Clip* MainClass::mainChild(std::string_view name) const { return GAME_MC_ ? GAME_MC_->child(name) : nullptr; }

Clip* MainClass::loaderClip() const { return onScreen("a1") ? mainChild("mainloadmc") : nullptr; }

namespace {
Clip* inView(const std::weak_ptr<Clip>& ref) {
  auto clip = ref.lock();
  return clip && clip->attached() ? clip.get() : nullptr;
}
}  // namespace

Clip* MainClass::adsClip() const { return inView(ADSCLIP_); }

Clip* MainClass::adsSubClip() const { return inView(ADS_SUBCLIP_); }

bool MainClass::adsClipAtA2() const {
  Clip* nMc = adsClip();
  return nMc && nMc->currentLabel() == "a2";
}

void MainClass::parkDialog(Clip* dialog) {
  if (dialog) dialog->setPosition(0, -800);
}

void MainClass::showDialog(Clip* dialog) {
  if (dialog) dialog->setPosition(0, 0);
}

}  // namespace lockroom
