/*
 * Rebuilds a level's zoom start states and completion rules from its declared close-ups, sizing
 * both tables by the arrow table so that a scene without close-ups still has a row.
 */
#include "level/level_config.h"

#include <algorithm>
#include <cassert>

#include "platform/runtime/report.h"

namespace lockroom {

LevelConfig withCloseUps(LevelConfig config) {
  const std::size_t scenes = config.BTN_Array.size();
  config.completeAtStart.assign(scenes, {});
  config.zoomConditions.assign(scenes, {});
  if (!config.content) return config;
  for (const CloseUp& c : config.content->closeUps) {
    if (c.scene < 1 || static_cast<std::size_t>(c.scene) > scenes || c.view < 1) {
      // The art check names the close-up too; a level that ships with one is a programmer's error.
      reportOnce(config.className + ": close-up m" + std::to_string(c.view) + " of scene " + std::to_string(c.scene) +
                 " lies outside the level's " + std::to_string(scenes) + " scenes; it is left out");
      assert(false && "a close-up names a scene or a zoom view the level does not have");
      continue;
    }
    const auto s = static_cast<std::size_t>(c.scene - 1);
    const auto k = static_cast<std::size_t>(c.view);
    auto& start = config.completeAtStart[s];
    auto& rules = config.zoomConditions[s];
    // Close-ups may come in any order, so a row only grows: declaring view 3 first gives it three
    // entries, and a view no close-up declares keeps state 0 and an empty rule.
    start.resize(std::max(start.size(), k), 0);
    rules.resize(std::max(rules.size(), k));
    start[k - 1] = c.locked ? 1 : 0;
    rules[k - 1] = c.completion;
  }
  return config;
}

}  // namespace lockroom
