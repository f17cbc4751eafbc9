/*
 * Creates one stage engine for the level and has the four scenes declare themselves on it in
 * order.
 */
#include "levels/level1/content.h"

#include "levels/level1/scenes.h"

namespace lockroom {

void declareLevel1Content(Level& level) {
  const auto engine = StageEngine::create(level);
  level1::declareScene1(*engine);
  level1::declareScene2(*engine);
  level1::declareScene3(*engine);
  level1::declareScene4(*engine);
}

}  // namespace lockroom
