/*
 * Sets up a scene each time the level clip arrives at its label, and runs the arrows and zoom
 * views within it. An arrival finds the arrows, records the scene, then either reopens the zoom
 * view that LevelTables names or arms the scene's views for tapping, before extras, pickups and
 * added routines get their turn. Tapping a view records its number and stacking index and leaves
 * Down as the one arrow shown; backing out restores the stacking and usually runs the arrival
 * again. Clips are held weakly, so each use first checks that the clip still exists.
 */
#include "level/scenes.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "level/controls.h"
#include "level/inventory.h"
#include "level/item_use.h"
#include "platform/runtime/button.h"
#include "platform/runtime/report.h"

namespace lockroom {
namespace {

constexpr int kClosedFrame = 1;
constexpr int kOpenFrame = 2;

std::string zoomName(int k) { return "m" + std::to_string(k); }

// A scene may lack the field, in which case nothing is written.
void showNumber(Clip* field, long long number) {
  if (field) field->setText(number);
}

}  // namespace

LevelScenes::LevelScenes(const LevelProbe& progress, LevelLabels& labels, Clip& levelClip, const LevelConfig& config,
                         LevelTables& tables, LevelControls& controls, LevelInventory& inventory,
                         LevelItemUse& itemUse)
    : progress_(progress),
      labels_(labels),
      levelClip_(levelClip),
      config_(config),
      tables_(tables),
      controls_(controls),
      inventory_(inventory),
      itemUse_(itemUse) {}

void LevelScenes::bindSceneLabels() {
  // FRAME_<s>_FUN for every scene the level has, however many.
  for (int s = 1; s <= config_.sceneCount(); ++s) levelClip_.bindLabel(sceneLabel(s), [this, s] { sceneArrival(s); });
}

void LevelScenes::collectArrows() {
  static constexpr const char* kArrows[] = {"LeftBtn", "RightBtn", "UpBtn", "DownBtn"};
  // The order matches the columns of BTN_Array and Btn_Nav_Array; other methods rely on index 3
  // being Down.
  for (std::size_t i = 0; i < ARROW_BTN_ARRAY.size(); ++i) {
    Clip* arrow = part(kArrows[i]);
    ARROW_BTN_ARRAY[i] = arrow ? arrow->weak_from_this() : std::weak_ptr<Clip>{};
  }
}

void LevelScenes::setDownClip(Clip* clip) { DOWN_CLIP = clip ? clip->weak_from_this() : std::weak_ptr<Clip>{}; }

void LevelScenes::FRAME_1_FUN() { sceneArrival(1); }
void LevelScenes::FRAME_2_FUN() { sceneArrival(2); }
void LevelScenes::FRAME_3_FUN() { sceneArrival(3); }
void LevelScenes::FRAME_4_FUN() { sceneArrival(4); }
void LevelScenes::FRAME_5_FUN() { sceneArrival(5); }

Clip* LevelScenes::sceneContainer() const { return container(tables_.CFRAME); }

// Returns null after the report, so callers have to check before they touch the scene.
Clip* LevelScenes::container(int scene) const {
  const std::string name = "Clip" + std::to_string(scene);
  Clip* found = part(name);
  if (!found)
    reportOnce(config_.className + ": the level clip has no scene container \"" + name + "\" on its label \"" +
               levelClip_.currentLabel() + "\"; scene " + std::to_string(scene) + " is not set up");
  return found;
}

void LevelScenes::addZoomShot(int scene, std::function<void()> routine) {
  zoomShots_[scene].push_back(std::move(routine));
}

void LevelScenes::ZOOM_SHOTS_FUN(int scene) {
  const auto found = zoomShots_.find(scene);
  if (found == zoomShots_.end()) return;
  // A routine may add others; run the list as it stood when the set-up began.
  const std::vector<std::function<void()>> routines = found->second;
  for (const auto& routine : routines) routine();
}

void LevelScenes::sceneArrival(int scene) {
  levelClip_.stopAt(sceneLabel(scene));
  collectArrows();
  // The scene is taken from the frame actually reached, one less than its number: frame 4 is scene
  // 3.
  tables_.CFRAME = levelClip_.currentFrame() - 1;
  // The scene's own copies of the clock fields show where play stands (their first text would
  // otherwise be the art's until the next tick).
  showNumber(part("TimeTxt"), tables_.TIMECNT);
  showNumber(part("Scoretxt"), tables_.Score);

  // Comes before the zoom handling, because an open view then hides three of these arrows and
  // takes Down over for itself.
  NAVIGATION_FUN();
  Clip* container = sceneContainer();
  if (tables_.GME_TOPCOUNT > 0) {
    // The open view is known only by its number, which may come from a save record, so its clip is
    // looked up by name at each arrival.
    Clip* open = container ? container->child(zoomName(tables_.GME_TOPCOUNT)) : nullptr;
    GME_CLIP = open ? open->weak_from_this() : std::weak_ptr<Clip>{};
    if (!open) {
      // A record naming a zoom view this scene does not draw: the scene opens closed.
      tables_.GME_TOPCOUNT = 0;
      tables_.GME_ID = 0;
    }
  }
  // Asked again because the block above may just have cleared the count. While a view is open the
  // others are not armed here; that happens in the arrival that follows its closing.
  if (tables_.GME_TOPCOUNT > 0) {
    ZOOM_RE_SET_FUN();
  } else if (container) {
    ZOOM_CALL_FUN(*container, tables_.CFRAME, 1, config_.zoomCount(tables_.CFRAME));
  }

  for (const SceneExtra& extra : config_.sceneExtras) {
    if (extra.scene != tables_.CFRAME || !container) continue;
    // The extra shows unless its flag is exactly 1.
    if (Clip* clip = container->child(extra.name)) clip->setVisible(progress_.flag(extra.hiddenByFlag.number()) != 1);
  }

  const auto offerPickups = [&] {
    const auto& lying = config_.scenePickups;
    if (container && tables_.CFRAME >= 1 && tables_.CFRAME <= static_cast<int>(lying.size()))
      inventory_.SINGLE_OBJECT_PROC_FUN(*container, lying[static_cast<std::size_t>(tables_.CFRAME - 1)]);
  };
  if (config_.pickupsBeforeZoomShots) {
    offerPickups();
    ZOOM_SHOTS_FUN(tables_.CFRAME);
  } else {
    ZOOM_SHOTS_FUN(tables_.CFRAME);
    offerPickups();
  }

  const auto& skipped = config_.scenesWithoutControls;
  if (std::find(skipped.begin(), skipped.end(), scene) == skipped.end()) controls_.HINT_HOME_FUN();
}

// --- arrows ---

void LevelScenes::NAVIGATION_FUN() {
  if (config_.sharedItemUse) itemUse_.clearArmedTarget();
  const auto& rows = config_.BTN_Array;
  // For a scene outside the table every arrow is hidden instead of reading past its end.
  const bool known = tables_.CFRAME >= 1 && tables_.CFRAME <= static_cast<int>(rows.size());
  const Handler navigate(this, &LevelScenes::BTN_NAVIGATE_FUN);
  for (std::size_t i = 0; i < ARROW_BTN_ARRAY.size(); ++i) {
    auto arrow = ARROW_BTN_ARRAY[i].lock();
    if (!arrow) continue;
    if (known && rows[static_cast<std::size_t>(tables_.CFRAME - 1)][i] == 1) {
      arrow->show();
      // The column number travels on the arrow itself, and BTN_NAVIGATE_FUN reads it back to
      // choose the label.
      arrow->setProp("num", static_cast<double>(i));
      wireButton(arrow.get(), navigate);
    } else {
      arrow->hide();
    }
  }
}

void LevelScenes::BTN_NAVIGATE_FUN(TapEvent& e) {
  controls_.playSound1("Button");
  BTN_CLIP = e.current.weak_from_this();
  const auto& rows = config_.Btn_Nav_Array;
  // An arrow without `num` yields -1 and is turned away by the range test below. With `num` 1 in
  // scene 2, the label is the RightBtn entry of the second row.
  const int position = e.current.integer("num", -1);
  if (tables_.CFRAME < 1 || tables_.CFRAME > static_cast<int>(rows.size()) || position < 0 || position > 3) return;
  const std::string& label = rows[static_cast<std::size_t>(tables_.CFRAME - 1)][static_cast<std::size_t>(position)];
  if (!label.empty()) levelClip_.stopAt(label);
}

// --- zoom views ---

void LevelScenes::ZOOM_CALL_FUN(Clip& container, int scene, int first, int last) {
  const Handler press(this, &LevelScenes::ZOOM_PRESS_FUN);
  for (int k = first; k <= last; ++k) {
    Clip* view = container.child(zoomName(k));
    if (!view) continue;
    view->stop();
    view->setProp("num", static_cast<double>(k));
    // The stacking index has to be noted while the view is still in its resting place; after
    // raising it, backOut has no other source for it.
    view->setProp("ind", static_cast<double>(container.childIndex(*view)));
    // Must come before the status is read, so that a view completed since the last set-up is
    // disarmed in this same pass.
    ZOOM_CHECK_FUN(scene, k);
    if (progress_.zoom(scene, k) == 0) {
      wireButton(view, press);
    } else {
      unwireButton(*view, press);
    }
  }
}

void LevelScenes::unlockZoomView(int scene, int view) {
  // Element 0 of both tables is a placeholder, so scene and view must be at least 1. A number
  // outside the tables changes nothing.
  if (scene >= 1 && static_cast<std::size_t>(scene) < tables_.COMPLETE_ARR.size()) {
    auto& row = tables_.COMPLETE_ARR[static_cast<std::size_t>(scene)];
    if (view >= 1 && static_cast<std::size_t>(view) < row.size()) row[static_cast<std::size_t>(view)] = 0;
  }
  // Arms the scene's views afresh, so the new status takes effect without waiting for the next
  // arrival.
  if (Clip* sceneClip = container(scene)) ZOOM_CALL_FUN(*sceneClip, scene, 1, config_.zoomCount(scene));
}

void LevelScenes::ZOOM_CHECK_FUN(int scene, int k) {
  const auto& scenes = config_.zoomConditions;
  if (scene < 1 || scene > static_cast<int>(scenes.size()) || !progress_.zoom(scene, k)) return;
  const auto& views = scenes[static_cast<std::size_t>(scene - 1)];
  if (k < 1 || k > static_cast<int>(views.size())) return;
  const auto& conditions = views[static_cast<std::size_t>(k - 1)];
  const auto holds = [this](const ZoomCondition& c) {
    return c.kind == ZoomCondition::Kind::ItemTaken ? progress_.itemTaken(c.number) == true : progress_.flag(c.number) == 1;
  };
  const auto count = std::count_if(conditions.begin(), conditions.end(), holds);
  // Never back to 0: a locked view stays locked until its content frees it.
  if (count != 0 && count == static_cast<long>(conditions.size()))
    tables_.COMPLETE_ARR[static_cast<std::size_t>(scene)][static_cast<std::size_t>(k)] = 1;
}

void LevelScenes::ZOOM_PRESS_FUN(TapEvent& e) {
  Clip& view = e.current;
  GME_CLIP = view.weak_from_this();
  // An open view must not react to its own opening tap again; the arrival after closing arms it
  // anew.
  unwireButton(view, Handler(this, &LevelScenes::ZOOM_PRESS_FUN));
  // Level 1 shows the close-up before it records and raises it; its open action sees the view
  // still at its place in the container.
  if (config_.openZoomBeforeRaise) view.stopAt(kOpenFrame);
  tables_.GME_TOPCOUNT = view.integer("num");
  tables_.GME_ID = view.integer("ind");
  if (Clip* container = view.parent()) container->raiseToTop(view);
  if (!config_.openZoomBeforeRaise) view.stopAt(kOpenFrame);
  BTN_VISIBLE_FUN();
}

// Down changes its meaning here, from leading to another scene to closing the view.
void LevelScenes::BTN_VISIBLE_FUN() {
  if (auto down = ARROW_BTN_ARRAY[3].lock()) {
    down->show();
    wireButton(down.get(), Handler(this, &LevelScenes::DownBtn_fun));
  }
  for (std::size_t i = 0; i < 3; ++i)
    if (auto arrow = ARROW_BTN_ARRAY[i].lock()) arrow->hide();
}

void LevelScenes::DownBtn_fun() { backOut(true); }
void LevelScenes::DOWN_SET_FUN() { backOut(false); }

// Each call backs out one step. If a sub-view is registered, only that closes and the zoom view
// stays open, so a second call is needed to leave the view.
void LevelScenes::backOut(bool byDownButton) {
  if (auto sub = DOWN_CLIP.lock()) {
    sub->stopAt("a1");  // its action brings the inner clip back to its resting state
    DOWN_CLIP.reset();
    if (config_.sharedItemUse) itemUse_.clearArmedTarget();
    return;
  }
  DOWN_CLIP.reset();
  auto view = GME_CLIP.lock();
  if (!view) return;
  // Undoes the raise made on opening, and so has to happen before GME_ID is cleared.
  if (Clip* container = view->parent()) container->setChildIndex(*view, tables_.GME_ID);
  view->stopAt(kClosedFrame);
  // Cleared before sceneArrival runs below; an arrival that still found a count above 0 would open
  // the view again.
  tables_.GME_TOPCOUNT = 0;
  tables_.GME_ID = 0;
  GME_CLIP.reset();
  if (config_.sharedItemUse) itemUse_.clearArmedTarget();

  if (!byDownButton && config_.downSetForm == DownSetForm::RebindLabels) {
    // The scene's frame action runs again at the end of this step, through the binding rule.
    BTN_VISIBLE_FUN();
    labels_.bindLevelLabels();
    return;
  }
  if (byDownButton)
    if (auto down = ARROW_BTN_ARRAY[3].lock()) down->hide();
  NAVIGATION_FUN();
  sceneArrival(tables_.CFRAME);
}

// Opens a view that is already recorded. GME_ID is left alone, since the view is raised here and
// its index would then be the top one and not its resting place.
void LevelScenes::ZOOM_RE_SET_FUN() {
  auto view = GME_CLIP.lock();
  if (!view) return;
  unwireButton(*view, Handler(this, &LevelScenes::ZOOM_PRESS_FUN));
  view->stopAt(kOpenFrame);
  if (Clip* container = view->parent()) container->raiseToTop(*view);
  BTN_VISIBLE_FUN();
}

}  // namespace lockroom
