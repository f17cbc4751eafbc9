// The banner's band on the stage follows the adaptive banner's height rule on every landscape
// phone, and the band the art keeps clear is the deepest of them.

#include <gtest/gtest.h>

#include "platform/services/banner_size.h"

namespace lockroom::test {
namespace {

struct Screen {
  double heightDp;
  double bannerDp;     // 50 dp at least, at most 15% of the height or 90 dp
  double stagePixels;  // the same banner on the 720-pixel stage
};

TEST(BannerSize, FollowsTheAdaptiveHeightRule) {
  const Screen screens[] = {
      {320, 50, 112.5},  // 15% would be 48 dp: the floor holds
      {360, 54, 108},    // 15%
      {400, 60, 108},
      {600, 90, 108},    // 15% and 90 dp meet
      {800, 90, 81},     // capped at 90 dp
  };
  for (const Screen& s : screens) {
    EXPECT_DOUBLE_EQ(banner::heightDp(s.heightDp), s.bannerDp) << s.heightDp << " dp";
    EXPECT_DOUBLE_EQ(banner::stageHeight(s.heightDp), s.stagePixels) << s.heightDp << " dp";
  }
}

TEST(BannerSize, TheBandIsTheDeepestOverLandscapePhones) {
  for (int h = banner::kSmallestPhoneHeightDp; h <= banner::kLargestPhoneHeightDp; ++h)
    EXPECT_LE(banner::stageHeight(h), kBannerHeight) << h << " dp";
  EXPECT_DOUBLE_EQ(kBannerHeight, 112.5);
  EXPECT_DOUBLE_EQ(kBannerBandTop, 607.5);
  EXPECT_DOUBLE_EQ(kBannerWidth, kStageWidth);
}

}  // namespace
}  // namespace lockroom::test
