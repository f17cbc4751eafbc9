#pragma once

// The stage engine: a level's content (close_up.h) run on one level object. It adds each
// close-up's set-up routine to its scene's list (the routine keeps the zoom clip and binds its
// closed and open frames, so that each set-up redraws the closed look from the flags), binds
// stage chains to their clips' labels, arms the spots, reads the flags again at every label and
// runs the shared puzzles (puzzles.h), the closed-picture animations and the level's ending.
// One-off puzzles plug in as faces, with their attempt kept by the engine (state()).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/probes.h"
#include "level/close_up.h"
#include "level/inspect_window.h"
#include "level/inventory.h"
#include "level/item_use.h"
#include "level/level_parts.h"
#include "level/puzzles.h"
#include "level/save_record.h"
#include "level/scenes.h"
#include "platform/runtime/button.h"
#include "platform/runtime/clip.h"

namespace lockroom {

class StageEngine : public std::enable_shared_from_this<StageEngine> {
 public:
  static constexpr int kDelayMs = 300;

  // What the engine reaches of the level object it runs on: its tables to read, its flags to
  // set, its input switch, its parts, its delays and clip, and its ending.
  struct Reach {
    const LevelProbe& progress;
    LevelFlagSetter& flags;
    LevelInput& input;
    LevelEnd& ending;
    LevelScenes& scenes;
    LevelInventory& inventory;
    LevelItemUse& itemUse;
    LevelWindow& window;
    const LevelTables& tables;
    TaskScope& delays;
    Clip& levelClip;
  };

  // The level keeps the engine alive through the set-up routines the engine adds to it.
  static std::shared_ptr<StageEngine> create(const Reach& level) {
    return std::shared_ptr<StageEngine>(new StageEngine(level));
  }
  StageEngine(const StageEngine&) = delete;
  StageEngine& operator=(const StageEngine&) = delete;

  // Registers every close-up, staged clip, animation and inspect window of `content`.
  void declare(const LevelContent& content);
  // Adds Z_<k>_FUN<s> to the scene's set-up list (and, for a close-up that ends the level, the
  // continued game's way to the final page).
  void addCloseUp(const CloseUp& closeUp);
  // Adds a routine of the content's own to the scene's set-up list.
  void addSceneRoutine(int scene, std::function<void(Clip& container)> routine);

  // Binds `chain` to the labels of `clip`; the clip then stands on its frame 1, whose action
  // runs at the end of the step.
  void bindStages(Clip& clip, const StageChain& chain);
  // Binds an animation's labels; it stands on "a1", whose action decides. `scene` is where it
  // plays, for the zoom view it frees.
  void bindAnimation(Clip& clip, const ClosedAnimation& animation, int scene);
  void bindEnding(Clip& clip, const LevelEnding& ending);

  // --- what steps and one-offs do to the level ---
  bool isSet(FlagId flag) const { return level_.progress.flag(flag.number()) == 1; }
  bool isTaken(ItemId item) const { return level_.progress.itemTaken(item.number()) == true; }
  bool selected(ItemId item) const;
  void setFlag(FlagId flag);
  void inputOff() { level_.input.DisabledFunc(); }
  void inputOn() { level_.input.EnabledFunc(); }
  void setDownClip(Clip* clip);
  TaskScope& delays();
  Clip& levelClip();
  // The child `name` of `parent`, reported once when the art lacks it.
  static Clip* partOf(Clip& parent, const std::string& name);
  // Zoom view `view` of `scene` freed once (recorded by `flag`): the scene's views are made
  // tappable again at once, so that it opens in this very visit.
  void freeZoomView(int scene, const FreedZoomView& freed);
  // A clip no longer wired to the handler `name` (wired with wireButton, platform/runtime/button.h).
  void disarm(Clip& clip, const std::string& name);
  Handler handler(const std::string& name, std::function<void(TapEvent&)> fn) {
    return Handler(this, name, std::move(fn));
  }

  // What a puzzle keeps between taps, one object per key for the life of the level object.
  template <class T>
  std::shared_ptr<T> state(const void* key) {
    auto& kept = states_[key];
    if (!kept) {
      if constexpr (std::is_constructible_v<T, StageEngine&>)
        kept = std::make_shared<T>(*this);
      else
        kept = std::make_shared<T>();
    }
    return std::static_pointer_cast<T>(kept);
  }

  // The markers of what has been placed on `placement`'s target, drawn on `clip`: level 1's
  // s<item> on their frame 2, level 2's s<n> and t<n> shown.
  void showPlaced(Clip& clip, const PlacementStep& placement);
  // A puzzle solved on `board`: `handler` off each of its `pieces`, input off, and `delayMs`
  // later the board plays on from `playFrom` (its next label's action switches input back on).
  void solvedPlayOn(Clip& board, const std::vector<std::string>& pieces, const std::string& handler, int delayMs,
                    const std::string& playFrom);
  // The wheels and buttons of the shared puzzles (puzzles.cpp).
  void armWheels(Clip& inner, const std::shared_ptr<const WheelLock>& lock);
  void armButtons(Clip& inner, const std::shared_ptr<const OrderPuzzle>& puzzle);

 private:
  explicit StageEngine(const Reach& level) : level_(level) {}
  void closedAction(const CloseUp& closeUp, const std::weak_ptr<Clip>& zoom);
  void solvedAction(const CloseUp& closeUp, const std::weak_ptr<Clip>& zoom);
  void openAction(const CloseUp& closeUp, const std::weak_ptr<Clip>& zoom);
  void lookShown(const CloseUp& closeUp, const ClosedLook& look, Clip& closed);
  void continuedEnding(const CloseUp& closeUp, Clip& container);
  void stageAction(const std::weak_ptr<Clip>& clip, const StageChain& chain, std::size_t index);
  void rest(Clip& clip, const StageStep& step);
  void animationAction(const std::weak_ptr<Clip>& clip, const ClosedAnimation& animation, int label, int scene);
  void endingAction(const std::weak_ptr<Clip>& clip, const LevelEnding& ending, const std::string& label);
  void place(Clip& inner, const PlacementStep& placement);
  void wheelTap(Clip& wheel, const WheelLock& lock);
  struct OrderAttempt;
  void orderTap(Clip& button, const OrderPuzzle& puzzle, OrderAttempt& attempt);

  Reach level_;
  std::map<const void*, std::shared_ptr<void>> states_;
};

}  // namespace lockroom
