#pragma once

// Where the driver's taps land. A strict tap aims at the centre of the visible part of its clip
// and is refused unless the hit test there finds that clip or something inside it, so that a
// script proves every control it uses can really be tapped.

#include <optional>
#include <string>

#include "platform/runtime/clip.h"
#include "platform/runtime/geometry.h"
#include "platform/runtime/stage.h"

namespace lockroom {

struct TapAim {
  std::optional<Point> point;  // set when the tap may go ahead
  std::string problem;         // otherwise, why not
};

// The point of a strict tap on `target`, or why it would not reach it.
TapAim aimStrictTap(const Stage& stage, const Clip& target);

// The point a tap on `target` aims at whatever it reaches: the centre of its visible part, or
// of the place it would take if it were shown. Nothing when it draws nothing at all.
std::optional<Point> aimLooseTap(const Clip& target);

}  // namespace lockroom
