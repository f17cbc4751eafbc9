#include "app/main_class.h"

#include <utility>

#include "app/shell_flag_table.h"

namespace lockroom {

MainClass::MainClass(Services& services, LevelFactory levelFactory)
    : services_(services),
      ads_(services.ads),
      levelFactory_(std::move(levelFactory)),
      tasks_(services.scheduler) {}

MainClass::~MainClass() {
  // Nothing of the platform may call back into a shell that is gone.
  services_.events.onActivate({});
  services_.events.onDeactivate({});
  services_.events.onStageActivate({});
  services_.events.onKey({});
  tasks_.cancelAll();
  Obj1_.reset();
  Obj2_.reset();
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
  for (auto* held : {&Obj1_, &Obj2_}) {
    if (held->get() != &level) continue;
    level.retire();
    dropped_.push_back(std::move(*held));
    held->reset();
    // The level may still be inside its own handler; it goes once this step is over.
    tasks_.after(0, [this] { dropped_.clear(); });
  }
}

LevelObject* MainClass::heldLevel() const { return Obj1_ ? Obj1_.get() : Obj2_.get(); }

LevelObject* MainClass::levelOf(int levelNum) const {
  if (levelNum == 1) return Obj1_.get();
  if (levelNum == 2) return Obj2_.get();
  return nullptr;
}

void MainClass::saveHeldLevel() {
  if (LevelObject* level = heldLevel()) level->SAVE_FUN();
}

// --- driver probes ---

std::optional<std::string> MainClass::shellFlag(std::string_view name) const {
  if (name == "Obj1") return std::string(Obj1_ ? "true" : "false");
  if (name == "Obj2") return std::string(Obj2_ ? "true" : "false");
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

void MainClass::wireButton(Clip* button, Handler handler) {
  if (!button) return;
  button->setButtonLook(true);
  button->addTap(std::move(handler));
}

void MainClass::unwire(Clip* button, const Handler& handler) {
  if (button) button->removeTap(handler);
}

void MainClass::parkDialog(Clip* dialog) {
  if (dialog) dialog->setPosition(0, -800);
}

void MainClass::showDialog(Clip* dialog) {
  if (dialog) dialog->setPosition(0, 0);
}

}  // namespace lockroom
