/*
 * Switches nMc between rest and the level-end sequence.
 */
#include "app/shell.h"

namespace lockroom {

void Shell::beginLevelEnd() {
  Clip* nMc = GAME_MC().child("nMc");
  if (!nMc) return;
  nMc->show();
  nMc->stopAt("a2");
  // Fetched after stopAt, since arriving at "a2" brings a fresh ins.
  if (Clip* ins = nMc->child("ins")) ins->playFrom("a2");
}

void Shell::closeLevelEnd() {
  Clip* nMc = GAME_MC().child("nMc");
  if (!nMc) return;
  nMc->stopAt("a1");
  // PlayGoFun's delayed step may have hidden it.
  nMc->show();
}

}  // namespace lockroom
