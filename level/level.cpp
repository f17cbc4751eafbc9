/*
 * Runs one visit of a level, from the start page through play to the final page. Frame actions
 * bound by label drive the pages: the start page loads a stored record into the inherited tables,
 * new game or continue moves to a scene and calls INITFUN, and two one-second timers then count
 * the time and the score while playActive allows it. The controls, inventory, item use, window and
 * scenes work on those same tables and the same level clip. Since part() searches the current
 * frame, the clip must be moved to its label before its buttons and text fields are wired or
 * filled.
 */
#include "level/level.h"

#include <algorithm>
#include <cassert>
#include <iterator>

#include "level/stage_engine.h"
#include "platform/runtime/report.h"
#include "platform/store/store_report.h"

namespace lockroom {
namespace {

constexpr int kTickMs = 1000;

// Everything the level object bound or wired in the level clip, gone: a dropped level object
// must never run again, even if its clip is still on the stage.
void disarm(Clip& clip) {
  // Frames count from 1. Nested clips can hold bindings of their own, so the same is done down
  // through the children.
  for (int frame = 1; frame <= clip.totalFrames(); ++frame) clip.unbindFrame(frame);
  clip.removeAllHandlers();
  for (const Clip::Ptr& child : clip.children()) disarm(*child);
}

void hide(Clip* clip) {
  if (clip) clip->hide();
}

}  // namespace

// Members are built in the order the class declares them, so inventory_ receives a reference to
// window_ before window_ exists; its constructor may store that reference but not use it.
Level::Level(Clip& levelClip, Shell& shell, Services& services, const LevelConfig& config)
    : config_(config),
      shell_(shell),
      services_(services),
      record_(config),
      GAME_LEVEL(levelClip.shared_from_this()),
      LEVEL_SO(services.stores.open(config.storeName)),
      gid(services.scheduler, kTickMs, [this] { gametimer(); }),
      tInt(services.scheduler, kTickMs, [this] { timerFun(); }),
      delays_(services.scheduler),
      controls_(*this, levelClip, shell, services, delays_),
      inventory_(*this, *this, levelClip, config, *this, delays_, window_),
      itemUse_(*this, *this, inventory_, config, *this, inventory_.DUMMY_CLIP),
      window_(*this, inventory_, levelClip, config, itemUse_.HIT_PARENT_CLIP),
      scenes_(*this, *this, levelClip, config, *this, controls_, inventory_, itemUse_) {
  assert(config.GAME_Total > 0 && config.declaredFlags > 0 && "a level declares its items and flags");
  assert(config.flagCount >= config.declaredFlags && "HIT_ARR holds every declared flag");
  assert(config.endFlag && "a level names the shell flag that records it finished");
  assert(!config.storeName.empty() && "a level names its save store");
  record_.reset(*this);
  scenes_.collectArrows();
  bindLevelLabels();
  // Created last, because it is handed references to the parts built above.
  engine_ = StageEngine::create(
      {*this, *this, *this, *this, scenes_, inventory_, itemUse_, window_, *this, delays_, *GAME_LEVEL});
  if (config_.content) engine_->declare(*config_.content);
}

Level::~Level() { retire(); }

void Level::bindLevelLabels() {
  GAME_LEVEL->bindLabel("StartPage", [this] { START_PAGE_FUN(); });
  scenes_.bindSceneLabels();
  GAME_LEVEL->bindLabel("FinalPage", [this] { FINAL_PAGE_FUN(); });
}

// Can be called again, as the destructor does. The clip is stripped only the first time: a later
// pass would also remove whatever another level object had bound to the same clip by then.
void Level::retire() {
  gid.stop();
  tInt.stop();
  delays_.cancelAll();
  controls_.retire();
  if (!retired_) {
    retired_ = true;
    disarm(*GAME_LEVEL);
  }
}

// --- helpers ---


bool Level::playActive() const {
  const ShellFlags& f = flags();
  return f.GAME_STARTED && !f.HINT_PRESSED && !f.GAME_DEACTIVE && !f.HOME_PRESSED && !f.gameInterPause &&
         !f.MUTE_PRESSED;
}

void Level::setFlag(FlagId f) {
  // Slot 0 is no flag. HIT_ARR may be longer than the declared flags: with 12 declared, flag 13 is
  // reported even if a slot for it exists.
  if (f.number() >= 1 && f.number() <= config_.declaredFlags && f.number() < static_cast<int>(HIT_ARR.size())) {
    HIT_ARR[static_cast<std::size_t>(f.number())] = 1;
    return;
  }
  reportOnce(config_.className + " has no " + describe(f) + " (it declares flags 1 to " +
             std::to_string(config_.declaredFlags) + "); it stays unset");
}

void Level::showText(Clip* field, long long number) {
  if (field) field->setText(number);
}

// --- start page, new game, continue ---

void Level::START_PAGE_FUN() {
  GAME_LEVEL->stopAt("StartPage");
  wireButton(part("play_btn"), Handler(this, &Level::PLAYBTN_FUN));
  wireButton(part("rateBtn"), Handler(&shell_, &Shell::rateBtnFun));
  // hasRecord() is asked first, so an empty store is not reported as a bad record. A successful
  // load already fills the tables here, before continue is pressed.
  const bool stored = LEVEL_SO.hasRecord() && LOAD_FUN();
  Clip* load = part("loadbtn");
  if (!load) return;
  const Handler loadHandler(this, &Level::LOADBTN_FUN);
  // A finished level offers no continue, even with a readable record. Frame 1 of the button is its
  // enabled look, frame 2 the disabled one.
  if (stored && !(flags().*config_.endFlag)) {
    load->stopAt(1);
    wireButton(load, loadHandler);
  } else {
    load->stopAt(2);
    unwireButton(*load, loadHandler);
  }
}

void Level::PLAYBTN_FUN() {
  LEVEL_SO.clear();
  // The start page may have loaded a saved game into the tables; without this reset a new game
  // would begin with its progress.
  RESET_FUN();
  TIMECNT = kCountdownSeconds;
  Score = 0;
  flags().LevelCompletbg = false;
  flags().*config_.endFlag = false;
  GAME_LEVEL->stopAt(sceneLabel(1));
  INITFUN();
  inventory_.OBJECT_PROC_FUN();
}

void Level::LOADBTN_FUN() {
  // Copied so that the check after the jump compares with the scene asked for, even if a frame
  // action changes CFRAME.
  const int scene = CFRAME;  // as the store holds it: LOAD_FUN took it at the start page
  GAME_LEVEL->stopAt(sceneLabel(scene));
  // A game saved during the level ending can go from its scene straight to the final page;
  // play must not start again there.
  if (GAME_LEVEL->currentLabel() != sceneLabel(scene)) return;
  showText(part("sizetxt"), scene);
  INITFUN();
  inventory_.OBJ_ARRANGE_FUN1();
}

// Expects the level clip to stand on a scene already, since the parts it hides and wires are
// looked up there.
void Level::INITFUN() {
  flags().GAME_STARTED = true;
  hide(part("MuteMc"));
  hide(part("watch_vid"));
  hide(part("HomeMc"));
  hide(part("popUp"));
  if (Clip* window = part("InWind")) window->stopAt("empty");
  hide(part("CloseBtn"));
  scenes_.collectArrows();
  inventory_.SCROLL_FUN();
  window_.IN_WIN_PAN_FUN();
  window_.CLOSE_BTN();
  controls_.HINT_HOME_FUN();
  // Fresh timers: the first tick comes a full second after play starts.
  gid.restart();
  tInt.restart();
  controls_.soundFun();
  inventory_.Inventrys_Fun();
}

// --- the two timers ---

void Level::timerFun() {
  // The timer keeps running during a pause and its ticks are simply dropped.
  if (!playActive()) return;
  --TIMECNT;
  // From 1 the count goes to 0 and is refilled at once, so the field shows the full period and
  // never 0.
  if (TIMECNT <= 0) {
    // The countdown never ends the game: it starts another round with a fresh period.
    TIMECNT = kCountdownSeconds;
    tInt.restart();
  }
  showText(part("TimeTxt"), TIMECNT);
}

void Level::gametimer() {
  if (!playActive()) return;
  // Compared before adding, so the sum can neither pass kMostScore nor overflow; a score exactly
  // kScorePerSecond below the limit lands on it.
  Score = Score > kMostScore - kScorePerSecond ? kMostScore : Score + kScorePerSecond;
  showText(part("Scoretxt"), Score);
}

// --- end of play and the final page ---

void Level::REMOVE_LIST() {
  gid.stop();
  tInt.stop();
  flags().GAME_STARTED = false;
  inventory_.releaseIcons();
  services_.sound.stopAll();
}

void Level::FINAL_PAGE_FUN() {
  // Called directly, the jump runs this same action first; every run repeats the same steps.
  GAME_LEVEL->stopAt("FinalPage");
  flags().*config_.endFlag = true;
  flags().LevelCompletbg = true;
  shell_.disposeInterstitial();
  EnabledFunc();
  shell_.closeLevelEnd();
  hide(part("HomeMc"));
  // Shown before RESET_FUN touches the tables, so the total is the score of the game just ended.
  showText(part("total_txt"), Score);
  TIMECNT = kCountdownSeconds;
  RESET_FUN();
  LEVEL_SO.clear();
  gid.stop();
  services_.sound.stopAll();
  wireButton(part("again_btn"), Handler(this, &Level::AGAINBTN_FUN));
  wireButton(part("HOME_BTN"), Handler(&controls_, &LevelControls::HOME_CLICK_FUN));
  wireButton(part("HomeMc/hmeYesBtn"), Handler(&controls_, &LevelControls::HOME_YES_FUN));
  wireButton(part("HomeMc/hmeNoBtn"), Handler(&controls_, &LevelControls::HOME_NO_FUN));
  wireButton(part("rateBtn"), Handler(&shell_, &Shell::rateBtnFun));
  wireButton(part("NextLevel"), Handler(this, &Level::NextLevelFun));
}

// What play again and next level both do first: a fresh level with a cleared store.
void Level::endPlayAfresh() {
  // Comes before the countdown and score are set, so those values stand whatever the reset writes.
  RESET_FUN();
  TIMECNT = kCountdownSeconds;
  Score = 0;
  LEVEL_SO.clear();
  gid.stop();
  services_.sound.stopAll();
}

void Level::AGAINBTN_FUN() {
  endPlayAfresh();
  // The label's action runs START_PAGE_FUN. The store has been cleared by then, so the finished
  // game is not offered again.
  GAME_LEVEL->stopAt("StartPage");
}

void Level::NextLevelFun() {
  endPlayAfresh();
  controls_.playSound1("Button");
  flags().HOME_PRESSED = false;
  flags().GAME_STARTED = false;
  shell_.dropLevel(*this);  // Obj1 / Obj2 = null; this object stays valid until the step ends
  shell_.Level_next();
}

void Level::winLevel() {
  for (const char* arrow : {"LeftBtn", "RightBtn"})
    if (Clip* a = part(arrow)) a->hide();
  flags().LevelCompletbg = true;
}

void Level::endToFinalPage(bool clearStore) {
  if (clearStore) LEVEL_SO.clear();
  EnabledFunc();
  // Done before the jump, while the scene and its panel icons are still on show.
  REMOVE_LIST();
  GAME_LEVEL->stopAt("FinalPage");  // its action clears the store and the level's tables
}

void Level::addZoomShot(int scene, std::function<void()> routine) {
  scenes_.addZoomShot(scene, std::move(routine));
}

void Level::soundFun() { controls_.soundFun(); }

void Level::DisabledFunc() { shell_.Main_DisabledFunc(); }
void Level::EnabledFunc() { shell_.Main_EnabledFunc(); }

// --- save record ---

void Level::SAVE_FUN() { record_.write(*this, LEVEL_SO); }

bool Level::LOAD_FUN() {
  std::string problem;
  // Read into a separate object, so a record that fails its checks leaves the live tables
  // untouched.
  std::optional<LevelTables> stored = record_.read(LEVEL_SO, problem);
  if (!stored) {
    reportStoreProblem("record of " + config_.className + " in store " + quotedName(config_.storeName) +
                       " not used (" + problem + "); continue stays disabled");
    return false;
  }
  static_cast<LevelTables&>(*this) = std::move(*stored);
  return true;
}

// Resets the tables through the record; armed uses and the window follow only under sharedItemUse.
// Callers set TIMECNT and Score themselves.
void Level::RESET_FUN() {
  shell_.preloadInterstitialAd();
  record_.reset(*this);
  if (config_.sharedItemUse) {
    itemUse_.reset();
    window_.reset();
  }
}

// --- LevelProbe ---

namespace {
// Tables are used from slot 1: one of size 5 answers for 1 to 4 and gives nullopt for 0, negatives
// and 5 upwards.
std::optional<int> entry(const std::vector<int>& table, int index) {
  if (index < 1 || static_cast<std::size_t>(index) >= table.size()) return std::nullopt;
  return table[static_cast<std::size_t>(index)];
}
}  // namespace

std::optional<int> Level::flag(int n) const { return entry(HIT_ARR, n); }

std::optional<bool> Level::itemTaken(int n) const {
  if (auto mark = entry(OBJECTTAKE_ARR, n)) return *mark == 1;
  return std::nullopt;
}

std::vector<int> Level::panel() const { return GAME_Arr; }

// Both numbers are checked, the scene here and k in entry(), so an unknown view gives nullopt
// rather than 0.
std::optional<int> Level::zoom(int scene, int k) const {
  if (scene < 1 || static_cast<std::size_t>(scene) >= COMPLETE_ARR.size()) return std::nullopt;
  return entry(COMPLETE_ARR[static_cast<std::size_t>(scene)], k);
}

}  // namespace lockroom
