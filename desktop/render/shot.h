#pragma once

// Pictures of the current view without a window: the driver's `shot` and the tests.

#include <string>

#include "platform/runtime/clip.h"
#include "platform/runtime/clip_library.h"

namespace lockroom {

// Background of the stage where no picture covers it.
inline constexpr Color kStageBackground{0x202225, 1};

// Renders root at stage size (1280 x 720) on a software renderer into a PNG file. Needs no
// display. False, with the reason in `error`, when the picture cannot be made or written.
bool renderShot(const Clip& root, const ClipLibrary& library, const std::string& pngPath,
                std::string& error);

// The same at width x height pixels: the stage stretched to fill the picture in each direction,
// as a screen of that shape shows it (0, 0: the stage's size). At most 8192 pixels a side.
bool renderShotSized(const Clip& root, const ClipLibrary& library, const std::string& pngPath, int width,
                     int height, std::string& error);

}  // namespace lockroom
