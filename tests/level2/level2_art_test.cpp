// The shipped art holds every clip, label and child that level 2's zoom views rely on.

#include <gtest/gtest.h>

#include <sstream>

#include "levels/level2/content.h"
#include "platform/art/art_requirements.h"

namespace lockroom::test {
namespace {

TEST(Level2ContentArt, ShippedArtHasEveryNameTheContentUses) {
  ArtRequirements need;
  declareLevel2ContentArt(need);
  std::ostringstream report;
  EXPECT_TRUE(checkArt(LOCKROOM_ART_DIR, need, report)) << report.str();
}

}  // namespace
}  // namespace lockroom::test
