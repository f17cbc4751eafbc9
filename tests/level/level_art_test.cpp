// The game's art has every clip, label and frame the level runtime touches, for both levels.

#include <gtest/gtest.h>

#include <sstream>

#include "level/level_art.h"
#include "levels/level1/level1.h"
#include "levels/level2/level2.h"
#include "platform/art/art_requirements.h"
#include "platform/assets/sdl/rwops_source.h"

namespace lockroom {
namespace {

TEST(LevelArt, TheGamesArtHasEveryNameTheLevelRuntimeUses) {
  ArtRequirements need;
  declareLevelArt(need, level1Config());
  declareLevelArt(need, level2Config());
  std::ostringstream report;
  EXPECT_TRUE(checkArt(openAssetFolder(LOCKROOM_ART_DIR), need, report)) << report.str();
}

}  // namespace
}  // namespace lockroom
