// Scenes and zoom views: the frame action of each scene label of the level clip (the scene
// set-up), the arrows of the scene graph, opening and retiring zoom views, and Down backing out
// of a sub-view and then of the close-up.

#include <algorithm>
#include <string>

#include "level/level.h"

namespace lockroom {
namespace {

constexpr int kClosedFrame = 1;
constexpr int kOpenFrame = 2;

std::string zoomName(int k) { return "m" + std::to_string(k); }

}  // namespace

void Level::FRAME_1_FUN() { sceneArrival(1); }
void Level::FRAME_2_FUN() { sceneArrival(2); }
void Level::FRAME_3_FUN() { sceneArrival(3); }
void Level::FRAME_4_FUN() { sceneArrival(4); }
void Level::FRAME_5_FUN() { sceneArrival(5); }

Clip* Level::sceneContainer() const { return part("Clip" + std::to_string(CFRAME)); }

void Level::addZoomShot(int scene, std::function<void()> routine) {
  zoomShots_[scene].push_back(std::move(routine));
}

void Level::ZOOM_SHOTS_FUN(int scene) {
  const auto found = zoomShots_.find(scene);
  if (found == zoomShots_.end()) return;
  // A routine may add others; run the list as it stood when the set-up began.
  const std::vector<std::function<void()>> routines = found->second;
  for (const auto& routine : routines) routine();
}

void Level::sceneArrival(int scene) {
  GAME_LEVEL->stopAt(sceneLabel(scene));
  collectArrows();
  CFRAME = GAME_LEVEL->currentFrame() - 1;
  // The scene's own copies of the clock fields show where play stands (their first text would
  // otherwise be the art's until the next tick).
  showText(part("TimeTxt"), TIMECNT);
  showText(part("Scoretxt"), Score);

  NAVIGATION_FUN();
  Clip* container = sceneContainer();
  if (GME_TOPCOUNT > 0) {
    Clip* open = container ? container->child(zoomName(GME_TOPCOUNT)) : nullptr;
    GME_CLIP = open ? open->weak_from_this() : std::weak_ptr<Clip>{};
    if (!open) {
      // A record naming a zoom view this scene does not draw: the scene opens closed.
      GME_TOPCOUNT = 0;
      GME_ID = 0;
    }
  }
  if (GME_TOPCOUNT > 0) {
    ZOOM_RE_SET_FUN();
  } else if (container) {
    ZOOM_CALL_FUN(*container, CFRAME, 1, config_.zoomCount(CFRAME));
  }

  for (const SceneExtra& extra : config_.sceneExtras) {
    if (extra.scene != CFRAME || !container) continue;
    if (Clip* clip = container->child(extra.name)) clip->setVisible(!isFlagSet(extra.hiddenByFlag));
  }

  const auto offerPickups = [&] {
    const auto& lying = config_.scenePickups;
    if (container && CFRAME >= 1 && CFRAME <= static_cast<int>(lying.size()))
      inventory_.SINGLE_OBJECT_PROC_FUN(*container, lying[static_cast<std::size_t>(CFRAME - 1)]);
  };
  if (config_.pickupsBeforeZoomShots) {
    offerPickups();
    ZOOM_SHOTS_FUN(CFRAME);
  } else {
    ZOOM_SHOTS_FUN(CFRAME);
    offerPickups();
  }

  const auto& skipped = config_.scenesWithoutControls;
  if (std::find(skipped.begin(), skipped.end(), scene) == skipped.end()) controls_.HINT_HOME_FUN();
}

// --- arrows ---

void Level::NAVIGATION_FUN() {
  if (config_.sharedItemUse) itemUse_.clearArmedTarget();
  const auto& rows = config_.BTN_Array;
  const bool known = CFRAME >= 1 && CFRAME <= static_cast<int>(rows.size());
  const Handler navigate(this, &Level::BTN_NAVIGATE_FUN);
  for (std::size_t i = 0; i < ARROW_BTN_ARRAY.size(); ++i) {
    auto arrow = ARROW_BTN_ARRAY[i].lock();
    if (!arrow) continue;
    if (known && rows[static_cast<std::size_t>(CFRAME - 1)][i] == 1) {
      arrow->show();
      arrow->setProp("num", static_cast<double>(i));
      wire(arrow.get(), navigate);
    } else {
      arrow->hide();
    }
  }
}

void Level::BTN_NAVIGATE_FUN(TapEvent& e) {
  controls_.playSound1("Button");
  BTN_CLIP = e.current.weak_from_this();
  const auto& rows = config_.Btn_Nav_Array;
  const int position = e.current.integer("num", -1);
  if (CFRAME < 1 || CFRAME > static_cast<int>(rows.size()) || position < 0 || position > 3) return;
  const std::string& label = rows[static_cast<std::size_t>(CFRAME - 1)][static_cast<std::size_t>(position)];
  if (!label.empty()) GAME_LEVEL->stopAt(label);
}

// --- zoom views ---

void Level::ZOOM_CALL_FUN(Clip& container, int scene, int first, int last) {
  const Handler press(this, &Level::ZOOM_PRESS_FUN);
  for (int k = first; k <= last; ++k) {
    Clip* view = container.child(zoomName(k));
    if (!view) continue;
    view->stop();
    view->setProp("num", static_cast<double>(k));
    view->setProp("ind", static_cast<double>(container.childIndex(*view)));
    ZOOM_CHECK_FUN(scene, k);
    if (zoom(scene, k) == 0) {
      wire(view, press);
    } else {
      unwire(*view, press);
    }
  }
}

void Level::unlockZoomView(int scene, int view) {
  if (scene >= 1 && static_cast<std::size_t>(scene) < COMPLETE_ARR.size()) {
    auto& row = COMPLETE_ARR[static_cast<std::size_t>(scene)];
    if (view >= 1 && static_cast<std::size_t>(view) < row.size()) row[static_cast<std::size_t>(view)] = 0;
  }
  if (Clip* container = part("Clip" + std::to_string(scene)))
    ZOOM_CALL_FUN(*container, scene, 1, config_.zoomCount(scene));
}

void Level::ZOOM_CHECK_FUN(int scene, int k) {
  const auto& scenes = config_.zoomConditions;
  if (scene < 1 || scene > static_cast<int>(scenes.size()) || !zoom(scene, k)) return;
  const auto& views = scenes[static_cast<std::size_t>(scene - 1)];
  if (k < 1 || k > static_cast<int>(views.size())) return;
  const auto& conditions = views[static_cast<std::size_t>(k - 1)];
  const auto holds = [this](const ZoomCondition& c) {
    return c.kind == ZoomCondition::Kind::ItemTaken ? isTaken(c.number) : isFlagSet(c.number);
  };
  const auto count = std::count_if(conditions.begin(), conditions.end(), holds);
  // Never back to 0: a locked view stays locked until its content frees it.
  if (count != 0 && count == static_cast<long>(conditions.size()))
    COMPLETE_ARR[static_cast<std::size_t>(scene)][static_cast<std::size_t>(k)] = 1;
}

void Level::ZOOM_PRESS_FUN(TapEvent& e) {
  Clip& view = e.current;
  GME_CLIP = view.weak_from_this();
  unwire(view, Handler(this, &Level::ZOOM_PRESS_FUN));
  // Level 1 shows the close-up before it records and raises it; its open action sees the view
  // still at its place in the container.
  if (config_.openZoomBeforeRaise) view.stopAt(kOpenFrame);
  GME_TOPCOUNT = view.integer("num");
  GME_ID = view.integer("ind");
  if (Clip* container = view.parent()) container->raiseToTop(view);
  if (!config_.openZoomBeforeRaise) view.stopAt(kOpenFrame);
  BTN_VISIBLE_FUN();
}

void Level::BTN_VISIBLE_FUN() {
  if (auto down = ARROW_BTN_ARRAY[3].lock()) {
    down->show();
    wire(down.get(), Handler(this, &Level::DownBtn_fun));
  }
  for (std::size_t i = 0; i < 3; ++i)
    if (auto arrow = ARROW_BTN_ARRAY[i].lock()) arrow->hide();
}

void Level::DownBtn_fun() { backOut(true); }
void Level::DOWN_SET_FUN() { backOut(false); }

void Level::backOut(bool byDownButton) {
  if (auto sub = DOWN_CLIP.lock()) {
    sub->stopAt("a1");  // its action brings the inner clip back to its resting state
    DOWN_CLIP.reset();
    if (config_.sharedItemUse) itemUse_.clearArmedTarget();
    return;
  }
  DOWN_CLIP.reset();
  auto view = GME_CLIP.lock();
  if (!view) return;
  if (Clip* container = view->parent()) container->setChildIndex(*view, GME_ID);
  view->stopAt(kClosedFrame);
  GME_TOPCOUNT = 0;
  GME_ID = 0;
  GME_CLIP.reset();
  if (config_.sharedItemUse) itemUse_.clearArmedTarget();

  if (!byDownButton && config_.downSetForm == DownSetForm::RebindLabels) {
    // The scene's frame action runs again at the end of this step, through the binding rule.
    BTN_VISIBLE_FUN();
    bindLevelLabels();
    return;
  }
  if (byDownButton)
    if (auto down = ARROW_BTN_ARRAY[3].lock()) down->hide();
  NAVIGATION_FUN();
  sceneArrival(CFRAME);
}

void Level::ZOOM_RE_SET_FUN() {
  auto view = GME_CLIP.lock();
  if (!view) return;
  unwire(*view, Handler(this, &Level::ZOOM_PRESS_FUN));
  view->stopAt(kOpenFrame);
  if (Clip* container = view->parent()) container->raiseToTop(*view);
  BTN_VISIBLE_FUN();
}

}  // namespace lockroom
