// On a phone the advertising banner sits across the bottom of the stage while a level is played,
// so nothing a player must tap in a room may sit under it: every closed look of a zoom view, and
// every item lying in a room, has its middle above the banner's band.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/level1/level1.h"
#include "levels/level2/level2.h"
#include "platform/art/art_loader.h"
#include "platform/runtime/stage.h"
#include "platform/services/fake_ads.h"

namespace lockroom::test {
namespace {

// The top of the band the banner covers: the stage's height less the banner's.
constexpr double kBandTop = kStageHeight - FakeAds::kBannerHeight;

struct Covered {
  std::string where;
  Point middle;
};

std::vector<Covered> underTheBanner(const LevelConfig& config) {
  ClipLibrary library(LOCKROOM_ART_DIR);
  for (const ArtError& e : loadArtFolder(LOCKROOM_ART_DIR, library)) ADD_FAILURE() << e.describe();
  Stage stage;
  auto level = library.create(stage, config.symbol, "level");
  stage.setRoot(level);
  std::vector<Covered> found;
  auto check = [&](const Clip& c, const std::string& where) {
    const Rect seen = c.visibleStageBounds();
    if (!seen.empty() && seen.centre().y >= kBandTop) found.push_back({where, seen.centre()});
  };
  for (int scene = 1; scene <= config.sceneCount(); ++scene) {
    stage.step([&] { level->stopAt("a" + std::to_string(scene)); });
    const std::string name = "Clip" + std::to_string(scene);
    Clip* container = level->child(name);
    if (!container) {
      ADD_FAILURE() << config.symbol << " has no " << name;
      continue;
    }
    for (const auto& child : container->children()) {
      const std::string where = config.symbol + "@a" + std::to_string(scene) + "/" + name + "/" + child->name();
      if (child->name().starts_with("obj")) check(*child, where);
      if (!child->name().starts_with("m")) continue;
      // Every closed look: all frames but the open close-up on frame 2.
      for (int frame = 1; frame <= child->totalFrames(); ++frame) {
        if (frame == 2) continue;
        stage.step([&] { child->stopAt(frame); });
        check(*child, where + "@" + std::to_string(frame));
      }
    }
  }
  return found;
}

class BannerBand : public testing::TestWithParam<int> {};

TEST_P(BannerBand, NothingToTapInARoomLiesUnderTheBanner) {
  const LevelConfig& config = GetParam() == 1 ? level1Config() : level2Config();
  for (const Covered& c : underTheBanner(config))
    ADD_FAILURE() << c.where << ": its middle (" << c.middle.x << ", " << c.middle.y
                  << ") is under the banner, whose band starts at y " << kBandTop;
}

INSTANTIATE_TEST_SUITE_P(Levels, BannerBand, testing::Values(1, 2),
                         [](const testing::TestParamInfo<int>& p) { return "Level" + std::to_string(p.param); });

}  // namespace
}  // namespace lockroom::test
