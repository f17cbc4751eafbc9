#pragma once

// The stage engine: zoom views told as data. A zoom view m<k> of a scene container shows its
// closed look on "a1" and its inner clip m<k>_1 on "a2"; the inner clip's labels are the view's
// stages. The closed looks are labels of the closed picture m<k>_2 (level 1) or of the zoom view
// itself (level 2, whose "a3" then hides the items taken). A declaration gives the closed looks
// (which flag or taken item selects which label) and one StageStep per inner label; the engine
// binds the frame actions, arms the targets (through the shared use check or a use's own
// handler), reads the flags again at every label and runs the shared puzzle kinds (wheel lock,
// order puzzle) and the closed-picture animations. One-off puzzles plug in as a Face step with
// their own arming.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "level/level.h"
#include "platform/runtime/clip.h"

namespace lockroom {

// One label of a staged clip, in label order "a1", "a2", ...
struct StageStep {
  enum class Kind {
    Tap,           // resting: the spot un-arms itself and plays on from `to`
    SubViewEntry,  // resting: the spot un-arms itself, sets DOWN_CLIP and stops at the sub-view `to`
    SubView,       // resting: a sub-view that sets `flag` when shown
    ItemUse,       // resting: `spot` armed with HitCheckFun for `item`
    OwnItemUse,    // resting: `spot` armed with the use's own handler for `item`, `flag`, playing from `to`
    Face,          // resting: `arm` sets up a puzzle's pieces
    Animation,     // passed while playing: input off, `flag` set
    Last,          // resting, last: `reward` offered; an auto-close flag closes the view
  };
  Kind kind = Kind::Face;
  std::string label;    // empty: "a<n>" by its place in the chain
  std::string spot;     // clickmc, clickmc1, hitMc, hitMc1
  std::string handler;  // the tap handler's name on the spot
  std::string to;       // Tap: the label it plays from; SubViewEntry: the sub-view's label
  int item = 0;
  int flag = 0;
  // Resting: when this flag is set the step is done; stop at `skipTo` instead.
  int skipFlag = 0;
  std::string skipTo;
  bool clearsDown = false;  // clears DOWN_CLIP on arrival
  int removes = 0;          // Animation: the item that has served leaves the inventory on arrival
  std::vector<int> reward;
  // Last: the view closes itself 300 ms after it rests here while this flag is 0, and sets it.
  int autoCloseFlag = 0;
  bool autoCloseInputOn = true;
  // The flag is set on arrival rather than at the closing, so that a game saved in between
  // still knows the view has done its part.
  bool autoCloseFlagAtOnce = false;
  // Last: the label leaves input as it is (an auto-close view, reopened).
  bool keepsInput = false;
  std::function<void(Clip& clip)> arm;  // Face; with any other resting kind, run before it arms

  bool resting() const { return kind != Kind::Animation; }
  StageStep& skipWhen(int f, std::string target) {
    skipFlag = f;
    skipTo = std::move(target);
    return *this;
  }
  StageStep& clearingDown() {
    clearsDown = true;
    return *this;
  }
  StageStep& removing(int n) {
    removes = n;
    return *this;
  }
  StageStep& at(std::string l) {
    label = std::move(l);
    return *this;
  }
  StageStep& showing(std::function<void(Clip&)> fn) {
    arm = std::move(fn);
    return *this;
  }
};

StageStep tapStage(std::string spot, std::string handler, std::string playFrom);
StageStep subViewEntryStage(std::string spot, std::string handler, std::string subView);
StageStep subViewStage(int flag);
StageStep itemUseStage(std::string spot, int item);
// A use with its own handler (HITFUN21, ...): it sets `flag` itself and plays on from `playFrom`.
StageStep ownUseStage(std::string spot, std::string handler, int item, int flag, std::string playFrom);
StageStep faceStage(std::function<void(Clip&)> arm);
StageStep animationStage(int flag = 0);
StageStep lastStage(std::vector<int> reward = {});
StageStep autoCloseStage(int flag, bool inputOn = true, bool flagAtOnce = false);

// A look of the closed picture: shown when `flag` is set, or `item` taken (the last such look
// wins; a look with neither always holds).
struct ClosedLook {
  ClosedLook(std::string l, int f = 0, std::function<void(Clip& closed)> shown = {})
      : label(std::move(l)), flag(f), onShown(std::move(shown)) {}
  static ClosedLook whenTaken(std::string l, int n) {
    ClosedLook look(std::move(l));
    look.item = n;
    return look;
  }
  std::string label;
  int flag = 0;
  int item = 0;
  std::function<void(Clip& closed)> onShown;  // an animation to bind, a pickup, an unlock
};

// Zoom view `view` of scene `scene`, told by its closed looks and its stages.
struct ZoomViewDecl {
  ZoomViewDecl(int s, int k) : scene(s), view(k) {}
  ZoomViewDecl& closedLooks(std::vector<ClosedLook> l) {
    looks = std::move(l);
    return *this;
  }
  ZoomViewDecl& drawing(std::vector<int> items) {
    drawn = std::move(items);
    return *this;
  }
  ZoomViewDecl& stages(std::vector<StageStep> s) {
    steps = std::move(s);
    return *this;
  }
  // The closed looks are labels of the zoom view itself, and its "a3" hides what has been taken.
  ZoomViewDecl& closedByOwnLabels() {
    ownLabels = true;
    return *this;
  }
  // Actions of the content's own for labels of the zoom view ("a3" replaces the solved look).
  ZoomViewDecl& labelActions(std::vector<std::pair<std::string, std::function<void(Clip& zoom)>>> a) {
    actions = std::move(a);
    return *this;
  }

  int scene = 0;
  int view = 0;
  // Empty: the closed look never changes and "a1" only stops.
  std::vector<ClosedLook> looks;
  bool ownLabels = false;        // false: the looks are labels of the closed picture m<k>_2
  std::vector<std::pair<std::string, std::function<void(Clip& zoom)>>> actions;
  std::vector<int> drawn;        // pickups obj<n>_0 drawn in the looks, hidden once taken
  std::vector<StageStep> steps;  // the inner clip's labels "a1" .. "a<n>"
};

// A clip that plays once when its trigger flag is set and then stays at its end.
struct ClosedAnimation {
  ClosedAnimation(std::string n, int trigger, int own) : name(std::move(n)), triggerFlag(trigger), ownFlag(own) {}
  std::string name;  // "rain"
  int triggerFlag = 0;
  int ownFlag = 0;
  std::string endLabel = "a3";  // where "a1" goes once the own flag is set
  bool inputOffAtStart = true;
  std::function<void()> onStart;      // "a2", after the own flag is set
  std::function<void(Clip&)> onRest;  // "a3": the yield
  bool inputOnAtRest = true;
  std::function<void()> onEnd;  // endLabel when it is not "a3"
};

// Wheels c1..cN with P positions each; solved when every wheel stands on its answer and the
// gate flag is set.
struct WheelLock {
  int wheels = 0;
  int positions = 0;  // 0: as many as the wheel clip has frames
  std::vector<int> answer;
  int gateFlag = 0;
  int solvedFlag = 0;
  std::vector<int> reward;
  std::string clickHandler;  // Z_3_CLIP1_CLICK
  std::string wheelHandler;  // Z_3_CLIP1_NUM_CHANGE_FUN_1
  int delayMs = 300;         // from the right combination to the play on
  int retires = 0;           // the item that led to the gate, taken out when the lock opens
  std::string playFrom = "a3";
};

// Buttons c1..cB tapped in the order of `answer`; one wrong tap spoils the attempt until the
// reset face is shown again.
struct OrderPuzzle {
  int buttons = 0;
  std::vector<int> answer;
  int gateFlag = 0;
  int solvedFlag = 0;
  std::string playFrom;      // the label played 300 ms after the last right tap
  std::string clickHandler;  // Z4_ORDER_CLICK; the 300 ms un-highlight is checkFun (checkFun1, checkFun3)
  Glow glow{};               // the tapped button's highlight
  std::function<void()> onSolved;
  // The attempt: the button last tapped and the two counts (Z4_ORDER_CLIP, Z4_ORDER_COUNT,
  // Z4_CLICK_COUNT); never saved.
  std::weak_ptr<Clip> ORDER_CLIP;
  int ORDER_COUNT = 0;
  int CLICK_COUNT = 0;
};

class StageEngine : public std::enable_shared_from_this<StageEngine> {
 public:
  static constexpr int kDelayMs = 300;

  // The level keeps the engine alive through the set-up routines the engine adds to it.
  static std::shared_ptr<StageEngine> create(Level& level) {
    return std::shared_ptr<StageEngine>(new StageEngine(level));
  }
  StageEngine(const StageEngine&) = delete;
  StageEngine& operator=(const StageEngine&) = delete;

  Level& level() { return level_; }

  // Adds Z_<k>_FUN<s> to the scene's set-up list: it keeps the zoom clip and binds its "a1" and
  // "a2" actions, so that each set-up redraws the closed look from the flags.
  void addZoomView(ZoomViewDecl decl);
  // Adds a routine of the content's own (a hotspot, a scene animation) to the scene's set-up list.
  void addSceneRoutine(int scene, std::function<void(Clip& container)> routine);

  // Binds `steps` to the labels "a1".. of `clip`; the clip then stands on its frame 1.
  void bindStages(Clip& clip, std::shared_ptr<const std::vector<StageStep>> steps);
  // Binds an animation's labels; it stands on "a1", whose action decides.
  void bindAnimation(Clip& clip, std::shared_ptr<const ClosedAnimation> animation);

  // The steps of a wheel lock: sub-view entry "a1", face "a2", animation "a3", reward "a4".
  std::vector<StageStep> wheelLockSteps(std::shared_ptr<const WheelLock> lock);
  // The wheels' face alone, for a lock that is one stage of a longer chain.
  StageStep wheelFace(std::shared_ptr<const WheelLock> lock);
  // The face of an order puzzle (its reset label).
  StageStep orderFace(std::shared_ptr<OrderPuzzle> puzzle);

  // --- what steps and one-offs do to the level ---
  bool isSet(int flag) const { return level_.flag(flag) == 1; }
  bool isTaken(int item) const { return level_.itemTaken(item) == true; }
  bool selected(int item) const;
  void setFlag(int flag);
  void setZoom(int scene, int view, int value);
  void inputOff() { level_.DisabledFunc(); }
  void inputOn() { level_.EnabledFunc(); }
  void clearRecord() { level_.LEVEL_SO.clear(); }
  void setDownClip(Clip* clip);
  void setHitParent(Clip* clip);
  void setHitId(int item);
  TaskScope& delays();
  Clip& levelClip();
  ShellFlags& shellFlags();
  Clip* mainClip();  // the app shell's main clip, where nMc lives
  // The level's ending: the won level without its side arrows; the main clip's end-of-level ad
  // clip nMc shown on "a2" with its ADS_SUBCLIP playing; and, for a game continued after the
  // win, the final page at once, without advertisement.
  void winLevel();
  void startEndOfLevelAd();
  void goToFinalPage();
  // Makes `clip` a button wired to `handler` / a clip no longer wired to the handler `name`.
  static void arm(Clip& clip, const Handler& handler);
  void disarm(Clip& clip, const std::string& name);
  Handler handler(const std::string& name, std::function<void(TapEvent&)> fn) {
    return Handler(this, name, std::move(fn));
  }

 private:
  explicit StageEngine(Level& level) : level_(level) {}
  void closedAction(const ZoomViewDecl& decl, const std::weak_ptr<Clip>& zoom);
  void solvedAction(const ZoomViewDecl& decl, const std::weak_ptr<Clip>& zoom);
  void openAction(const std::shared_ptr<const ZoomViewDecl>& decl, const std::weak_ptr<Clip>& zoom);
  void stageAction(const std::weak_ptr<Clip>& clip, const std::vector<StageStep>& steps, std::size_t index);
  void rest(Clip& clip, const StageStep& step);
  void animationAction(const std::weak_ptr<Clip>& clip, const ClosedAnimation& animation, int label);
  void wheelTap(Clip& wheel, const WheelLock& lock);
  void orderTap(Clip& button, OrderPuzzle& puzzle);

  Level& level_;
};

}  // namespace lockroom
