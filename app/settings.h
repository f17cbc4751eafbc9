#pragma once

// The app shell's settings. There is no configuration file: the addresses and the advertising
// identifiers are part of the build (the identifiers are LOCKROOM_AD_* of app/CMakeLists.txt,
// which the Android build sets from its Gradle properties).

#include <array>
#include <string_view>

namespace lockroom::settings {

// Given to the advertising service when it starts.
inline constexpr std::string_view kAdAppId = LOCKROOM_AD_APP_ID;
// Advertising units: banner, interstitial, rewarded video.
inline constexpr std::string_view bta = LOCKROOM_AD_BANNER_UNIT;
inline constexpr std::string_view ita = LOCKROOM_AD_INTERSTITIAL_UNIT;
inline constexpr std::string_view rta = LOCKROOM_AD_REWARD_UNIT;

inline constexpr std::string_view kPrivacyPolicyPage = "https://lockroom.example/privacy";

// Walkthrough pages by level number; element 0 stays empty so that LEVEL_NUM indexes it.
inline constexpr std::array<std::string_view, 3> WalkIdArr = {
    "",
    "https://lockroom.example/walkthrough/level-1",
    "https://lockroom.example/walkthrough/level-2",
};

}  // namespace lockroom::settings
