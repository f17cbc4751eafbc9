// Scene arrivals: the frame action of each scene label of the level clip. It runs each time the
// level clip arrives at the scene, from new game, continue, and (later) the arrows and Down.

#include <algorithm>

#include "level/level.h"

namespace lockroom {

void Level::FRAME_1_FUN() { sceneArrival(1); }
void Level::FRAME_2_FUN() { sceneArrival(2); }
void Level::FRAME_3_FUN() { sceneArrival(3); }
void Level::FRAME_4_FUN() { sceneArrival(4); }
void Level::FRAME_5_FUN() { sceneArrival(5); }

void Level::sceneArrival(int scene) {
  GAME_LEVEL->stopAt(sceneLabel(scene));
  collectArrows();
  CFRAME = GAME_LEVEL->currentFrame() - 1;
  // The scene's own copies of the clock fields show where play stands (their first text would
  // otherwise be the art's until the next tick).
  showText(part("TimeTxt"), TIMECNT);
  showText(part("Scoretxt"), Score);

  // Scene set-up still to come with navigation, zoom views and pickups: NAVIGATION_FUN; the
  // open zoom view again (GME_TOPCOUNT > 0, ZOOM_RE_SET_FUN) or ZOOM_CALL_FUN over the scene's
  // zoom views; the scene extras; the scene's pickups and ZOOM_SHOTS_FUN_<scene> in the level's
  // order.

  const auto& skipped = config_.scenesWithoutControls;
  if (std::find(skipped.begin(), skipped.end(), scene) == skipped.end()) HINT_HOME_FUN();
}

}  // namespace lockroom
