// On a phone the advertising banner sits across the bottom of the stage while a level is played,
// so nothing a player must tap in a room may reach into the band the largest banner covers:
// every look of a closed zoom view, every item lying in a room, the arrows and the buttons of
// the level, and the inventory panel's scroll buttons and slots, each with its whole box.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/banner_size.h"
#include "tests/level/level_layout.h"

namespace lockroom::test {
namespace {

std::vector<Misplaced> underTheBanner(LevelLayout& layout) {
  std::vector<Misplaced> found;
  auto check = [&](const Clip& c, const std::string& where) {
    const Rect seen = c.visibleStageBounds();
    if (!seen.empty() && seen.y + seen.h > kBannerBandTop) found.push_back({where, seen});
  };
  Clip& level = layout.level();
  for (int scene = 1; scene <= layout.config().sceneCount(); ++scene) {
    Clip* container = layout.scene(scene);
    if (!container) continue;
    const std::string at = layout.name() + "@a" + std::to_string(scene) + "/";
    for (const auto& child : level.children())
      if (child->buttonLook()) check(*child, at + child->name());
    if (Clip* panel = level.child("PAN_MC"))
      for (const auto& part : panel->children()) {
        if (part->buttonLook()) check(*part, at + "PAN_MC/" + part->name());
        if (part->name() == "CONT_MC")
          for (const auto& slot : part->children())
            if (slot->name().starts_with("nn")) check(*slot, at + "PAN_MC/CONT_MC/" + slot->name());
      }
    for (const auto& child : container->children()) {
      const std::string where = at + container->name() + "/" + child->name();
      if (child->name().starts_with("obj")) check(*child, where);
      if (!child->name().starts_with("m")) continue;
      // Every closed look: each frame but the open close-up on frame 2, and on each of them every
      // frame of the closed picture m<k>_2 where there is one.
      layout.eachFrame(*child, where, [&](const std::string& look) {
        if (child->currentFrame() == 2) return;
        Clip* closed = child->child(child->name() + "_2");
        if (!closed) return check(*child, look);
        layout.eachFrame(*closed, look + "/" + closed->name(), [&](const std::string& w) { check(*child, w); });
      });
    }
  }
  return found;
}

class BannerBand : public testing::TestWithParam<int> {};

TEST_P(BannerBand, NothingToTapInARoomReachesUnderTheBanner) {
  LevelLayout layout(levelConfig(GetParam()));
  for (const Misplaced& m : underTheBanner(layout))
    ADD_FAILURE() << m.where << ": its box " << describe(m.box) << " reaches under the banner, whose band starts at y "
                  << kBannerBandTop;
}

INSTANTIATE_TEST_SUITE_P(Levels, BannerBand, testing::Values(1, 2), levelTestName);

}  // namespace
}  // namespace lockroom::test
