#pragma once

// The size of the advertising banner on the stage, worked out once for every place that needs
// it: the simulated and the recording services report it, and the art is laid out to keep
// everything a player taps above the band it covers.
//
// On the phone the banner is an anchored adaptive banner as wide as the screen. The service
// picks its height: never less than 50 dp, never more than 15% of the screen's height or 90 dp,
// whichever is smaller. The stage fills the screen, so a banner of h dp on a landscape screen
// H dp high covers h * 720 / H stage pixels. Landscape phones are 320 dp (the least a phone
// screen may measure across) to 600 dp (where tablets begin) high. Between 334 and 600 dp the
// banner is exactly 15% of the screen; below that the 50 dp floor makes it deeper, so the
// deepest band is on the smallest screen: 50 * 720 / 320 = 112.5 stage pixels.

#include <algorithm>

#include "platform/runtime/geometry.h"

namespace lockroom::banner {

inline constexpr double kMinDp = 50;
inline constexpr double kMaxDp = 90;
inline constexpr double kMaxShareOfHeight = 0.15;
inline constexpr int kSmallestPhoneHeightDp = 320;
inline constexpr int kLargestPhoneHeightDp = 600;

// The adaptive banner's height on a screen `screenHeightDp` high.
constexpr double heightDp(double screenHeightDp) {
  return std::max(kMinDp, std::min(kMaxDp, kMaxShareOfHeight * screenHeightDp));
}

// The same banner in stage pixels, the stage filling the screen's height.
constexpr double stageHeight(double screenHeightDp) { return heightDp(screenHeightDp) * kStageHeight / screenHeightDp; }

// The deepest band over every landscape phone height.
constexpr double deepestStageHeight() {
  double deepest = 0;
  for (int h = kSmallestPhoneHeightDp; h <= kLargestPhoneHeightDp; ++h) deepest = std::max(deepest, stageHeight(h));
  return deepest;
}

}  // namespace lockroom::banner

namespace lockroom {

// The largest banner: the stage's width by the deepest band, at the bottom of the stage.
inline constexpr double kBannerWidth = kStageWidth;
inline constexpr double kBannerHeight = banner::deepestStageHeight();
inline constexpr double kBannerBandTop = kStageHeight - kBannerHeight;

}  // namespace lockroom
