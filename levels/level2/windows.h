#pragma once

// Level 2's ten inspect windows: the glass flask, the journal, the envelope, the pouch, the
// walnut, the torch, the wired crate, the mason jar, the photo and the plant tag.

#include <vector>

#include "level/window_patterns.h"

namespace lockroom {

const std::vector<WindowPattern>& level2Windows();

}  // namespace lockroom
