// The shipped art holds every clip, label, frame and child that the whole game relies on: the
// app shell, both level frames and both levels' content (what `lockroom --check-art` checks).

#include <gtest/gtest.h>

#include <sstream>

#include "levels/game.h"
#include "platform/art/art_requirements.h"
#include "platform/assets/sdl/rwops_source.h"

namespace lockroom::test {
namespace {

TEST(GameArt, ShippedArtHasEveryNameTheGameUses) {
  ArtRequirements need;
  declareArtRequirements(need);
  std::ostringstream report;
  EXPECT_TRUE(checkArt(openAssetFolder(LOCKROOM_ART_DIR), need, report)) << report.str();
}

}  // namespace
}  // namespace lockroom::test
