#pragma once

// The app shell's settings. There is no configuration file: the addresses and the advertising
// identifiers are part of the build.

#include <array>
#include <string_view>

namespace lockroom::settings {

// Given to the advertising service when it starts.
inline constexpr std::string_view kAdAppId = "lockroom-android~0001";
// Advertising units: banner, interstitial, rewarded video.
inline constexpr std::string_view bta = "lockroom-banner-bottom~0001";
inline constexpr std::string_view ita = "lockroom-interstitial~0001";
inline constexpr std::string_view rta = "lockroom-rewarded-unlock~0001";

inline constexpr std::string_view kPrivacyPolicyPage = "https://lockroom.example/privacy";

// Walkthrough pages by level number; element 0 stays empty so that LEVEL_NUM indexes it.
inline constexpr std::array<std::string_view, 3> WalkIdArr = {
    "",
    "https://lockroom.example/walkthrough/level-1",
    "https://lockroom.example/walkthrough/level-2",
};

}  // namespace lockroom::settings
