#pragma once

// The scenes of one level object: the frame action of each scene label of the level clip (the
// scene set-up), the arrows of the scene graph, opening and retiring zoom views, and Down
// backing out of a sub-view and then of the close-up. The content's set-up routines of each
// scene (ZOOM_SHOTS_FUN_<s>) run at every set-up.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "app/probes.h"
#include "level/level_config.h"
#include "level/level_parts.h"
#include "level/save_record.h"
#include "platform/runtime/clip.h"

namespace lockroom {

class LevelControls;
class LevelInventory;
class LevelItemUse;

class LevelScenes {
 public:
  // `tables` are the level's (CFRAME, GME_TOPCOUNT, GME_ID, COMPLETE_ARR, the clock fields).
  // `progress` reads the level's flags, items and zoom states; `labels` binds the level clip's
  // frame actions again.
  LevelScenes(const LevelProbe& progress, LevelLabels& labels, Clip& levelClip, const LevelConfig& config,
              LevelTables& tables, LevelControls& controls, LevelInventory& inventory, LevelItemUse& itemUse);
  LevelScenes(const LevelScenes&) = delete;
  LevelScenes& operator=(const LevelScenes&) = delete;

  // Appends a zoom set-up routine (Z_<k>_FUN<s>) to ZOOM_SHOTS_FUN_<scene>; each scene set-up
  // runs its routines in the order they were added.
  void addZoomShot(int scene, std::function<void()> routine);
  // Binds the scene labels "a1".. of the level clip to their scene's frame action, for every
  // scene the level has.
  void bindSceneLabels();
  // Takes the four navigation arrows into ARROW_BTN_ARRAY.
  void collectArrows();

  void FRAME_1_FUN();
  void FRAME_2_FUN();
  void FRAME_3_FUN();
  void FRAME_4_FUN();
  void FRAME_5_FUN();
  void ZOOM_SHOTS_FUN(int scene);  // ZOOM_SHOTS_FUN_<scene>
  void NAVIGATION_FUN();
  void BTN_NAVIGATE_FUN(TapEvent& e);
  void ZOOM_CALL_FUN(Clip& container, int scene, int first, int last);
  void ZOOM_CHECK_FUN(int scene, int k);
  void ZOOM_PRESS_FUN(TapEvent& e);
  void BTN_VISIBLE_FUN();
  void DownBtn_fun();
  void DOWN_SET_FUN();
  void ZOOM_RE_SET_FUN();

  // The open sub-view that Down backs out of first (DOWN_CLIP); nullptr for none.
  void setDownClip(Clip* clip);
  // Zoom view `view` of `scene` no longer locked, and the scene's views tappable again at once.
  void unlockZoomView(int scene, int view);
  // Clip<scene> on the level clip; its absence is reported (once).
  Clip* container(int scene) const;

  std::array<std::weak_ptr<Clip>, 4> ARROW_BTN_ARRAY;  // LeftBtn, RightBtn, UpBtn, DownBtn
  std::weak_ptr<Clip> BTN_CLIP;   // the arrow tapped last
  std::weak_ptr<Clip> GME_CLIP;   // the open zoom view
  std::weak_ptr<Clip> DOWN_CLIP;  // the open sub-view (set and cleared by content)

 private:
  Clip* part(std::string_view path) const { return levelClip_.find(path); }
  // The common part of every scene's frame action.
  void sceneArrival(int scene);
  // Down's backing-out step, shared by DownBtn_fun and DOWN_SET_FUN.
  void backOut(bool byDownButton);
  Clip* sceneContainer() const;

  const LevelProbe& progress_;
  LevelLabels& labels_;
  Clip& levelClip_;
  const LevelConfig& config_;
  LevelTables& tables_;
  LevelControls& controls_;
  LevelInventory& inventory_;
  LevelItemUse& itemUse_;
  std::map<int, std::vector<std::function<void()>>> zoomShots_;
};

}  // namespace lockroom
